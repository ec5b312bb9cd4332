#pragma once
// Text tables handed to the report writers as parallel String arrays (1 To n), one per column.
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "platform/runtime/Variant.h"

namespace ravlet {

// Column c of every row goes to `*columns[c]`; no rows give arrays without elements.
void toColumnArrays(const std::vector<QStringList>& rows, std::initializer_list<rt::Variant*> columns);

} // namespace ravlet
