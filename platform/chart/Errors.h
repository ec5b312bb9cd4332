#pragma once
// Errors the controls raise when a caller hands them a value they cannot take.
#include <QString>

namespace chart {

constexpr long kErrInvalidPropertyValue = 380;
constexpr long kErrFileAccess = 75;
constexpr long kErrPrinter = 482;

// Error 380, "invalid property value", naming the property.
[[noreturn]] void raiseInvalidPropertyValue(const QString& property);
// Error 75, "path/file access error", naming the file.
[[noreturn]] void raiseFileAccessError(const QString& path);
// Error 482, "printer error".
[[noreturn]] void raisePrinterError();

} // namespace chart
