#pragma once
// The one answer of a member whose definition is still pending: the library's fatal error.

#include <QString>

#include "platform/runtime/Error.h"
#include "zel/ZelEnums.h"

namespace zel {

[[noreturn]] inline void notYetBuilt(const char* member) {
    rt::raise(zelENFatalErr, QStringLiteral("尚未实现"), QStringLiteral("clsZel.") + QLatin1String(member));
}

} // namespace zel
