#include "zel/modZel.h"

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
    static const QString code = QStringLiteral("Lm7#Zq");
    return code;
}

} // namespace modZel
