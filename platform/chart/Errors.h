#pragma once
// Errors the controls raise when a caller hands them a value they cannot take.
#include <QString>

#include "platform/forms/FormsError.h"

namespace chart {

constexpr long kErrInvalidPropertyValue = vbf::errInvalidPropertyValue;
constexpr long kErrFileAccess = 75;
constexpr long kErrPrinter = 482;

// Error 380, "invalid property value", with the property as the error's source.
[[noreturn]] void raiseInvalidPropertyValue(const QString& property);
// Error 75, "path/file access error", with the file as the error's source.
[[noreturn]] void raiseFileAccessError(const QString& path);
// Error 482, "printer error".
[[noreturn]] void raisePrinterError();

} // namespace chart
