/*
 * Each function passes its error number, a fixed Chinese message and, where given, the property or
 * path to rt::raise.
 */
#include "platform/chart/Errors.h"

#include "platform/runtime/Error.h"

namespace chart {

void raiseInvalidPropertyValue(const QString& property) {
    rt::raise(kErrInvalidPropertyValue, QStringLiteral("无效的属性值"), property);
}

void raiseFileAccessError(const QString& path) {
    rt::raise(kErrFileAccess, QStringLiteral("路径/文件访问错误"), path);
}

void raisePrinterError() { rt::raise(kErrPrinter, QStringLiteral("打印机错误")); }

} // namespace chart
