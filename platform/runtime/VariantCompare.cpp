// The comparison rules of rt::Variant.
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"

namespace rt {

namespace {

enum class Kind { Empty, Number, Text };

// Empty is tested first, so it never counts as text or number. Dates count as numbers, which lets
// a Date compare numerically with a Long or a Double.
Kind kindOf(const Variant& v) {
    if (v.isEmpty())
        return Kind::Empty;
    if (v.isString())
        return Kind::Text;
    if (v.isNumber() || v.vartype() == VarType::Date)
        return Kind::Number;
    raise(err::TypeMismatch);  // Missing, Error values and arrays have no order
}

// Whole numbers and currency compare exactly as currency; anything with a Single, Double or
// Date compares as double.
bool exact(const Variant& v) {
    // Long 3 against Currency 2.5 compares as currency, so no rounding of binary fractions enters.
    // Long 3 against Double 2.5 compares as doubles and gives 1.
    switch (v.vartype()) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Currency:
    case VarType::Empty: return true;
    default: return false;
    }
}

template <typename T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareNumbers(const Variant& a, const Variant& b) {
    if (exact(a) && exact(b))
        return threeWay(a.toCurrency(), b.toCurrency());
    return threeWay(a.toDouble(), b.toDouble());
}

int compareTexts(const QString& a, const QString& b, CompareMethod method) {
    const int c = QString::compare(a, b, method == CompareMethod::Text ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

std::optional<int> compare(const Variant& a, const Variant& b, CompareMethod method) {
    if (a.isNull() || b.isNull())
        return std::nullopt;
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    // Once either side is text, an Empty on the other side compares as an empty text. Two Empties
    // reach compareNumbers and come out equal, as 0 against 0.
    if (ka == Kind::Text || kb == Kind::Text) {
        if (ka == Kind::Number)
            return -1;  // a number sorts before any text
        if (kb == Kind::Number)
            return 1;
        return compareTexts(a.isEmpty() ? QString() : *a.get<QString>(),
                            b.isEmpty() ? QString() : *b.get<QString>(), method);
    }
    return compareNumbers(a, b);
}

// The operators always compare in binary. Because Null makes each of them false, a != b is not the
// same as !(a == b).
bool operator==(const Variant& a, const Variant& b) {
    const auto c = compare(a, b);
    return c && *c == 0;
}
bool operator!=(const Variant& a, const Variant& b) {
    const auto c = compare(a, b);
    return c && *c != 0;
}
bool operator<(const Variant& a, const Variant& b) {
    const auto c = compare(a, b);
    return c && *c < 0;
}
bool operator<=(const Variant& a, const Variant& b) {
    const auto c = compare(a, b);
    return c && *c <= 0;
}
bool operator>(const Variant& a, const Variant& b) {
    const auto c = compare(a, b);
    return c && *c > 0;
}
bool operator>=(const Variant& a, const Variant& b) {
    const auto c = compare(a, b);
    return c && *c >= 0;
}

} // namespace rt
