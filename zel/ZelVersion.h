#pragma once
// The data-file library's version information: written into the identity row of every file it
// creates, and the newest file version it accepts.
#include "platform/runtime/MsgBox.h"

#include <QString>

namespace zel {

inline constexpr int ZelVersionMajor = 1;
inline constexpr int ZelVersionMinor = 58;
inline constexpr int ZelVersionRevision = 0;

// The product name: the title of the library's own message boxes.
inline QString ZelProductName() { return rt::ProductName; }
inline QString ZelCompanyName() { return QString(); }

} // namespace zel
