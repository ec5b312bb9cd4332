#pragma once
// Readable values in GoogleTest failure messages: include this in a test to see Variants,
// currencies, dates and texts as text instead of bytes.
#include "platform/runtime/Variant.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace rt {

inline void PrintTo(const Currency& value, std::ostream* os) { *os << value.toString().toStdString(); }

inline void PrintTo(const Date& value, std::ostream* os) {
    *os << value.toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() << " (" << value.serial
        << ")";
}

inline void PrintTo(const Variant& value, std::ostream* os) {
    *os << "Variant(" << value.vartypeCode();
    if (value.isError())
        *os << ", error " << value.errorCode();
    else if (!value.isNull() && !value.isArray())
        *os << ", " << value.toString().toStdString();
    *os << ")";
}

} // namespace rt
