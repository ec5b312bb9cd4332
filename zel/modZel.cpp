/*
 * Holds the date format in a function-local static, empty until set; the access code is read once,
 * on its first request.
 */
#include "zel/modZel.h"

#include "zel/ZelAccessCode.h"

namespace modZel {

namespace {
QString& mstrDateFormat() {
    static QString format;
    return format;
}
} // namespace

const QString& dateFormat() {
    return mstrDateFormat();
}

void setDateFormat(const QString& strDateFormat) {
    mstrDateFormat() = strDateFormat;
}

const QString& accessCode() {
    static const QString code = zel::ZelAccessCode();
    return code;
}

} // namespace modZel
