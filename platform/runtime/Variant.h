#pragma once
// The platform's variant: Missing (an optional argument that was not passed), Empty (never
// given a value), Null (no valid data) or a value of one of the platform's types, including
// arrays of one or two dimensions with explicit bounds such as (1 To n, 1 To m).
//
// Missing, Empty and Null are three different states; a library operation's optional parameter
// is declared `const rt::Variant& x = rt::Variant::missing()` and tells them apart with
// isMissing() / isNull() / isEmpty().
//
// Storage lives in Variant.cpp, the comparison rules in VariantCompare.cpp and the conversion
// rules in VariantConvert.cpp.
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace rt {

// The platform's type codes as VarType reports them.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Variant = 12,
    Byte = 17,
    Array = 8192,  // a flag added to the element type; arrays here hold Variants (8204)
};

// How strings compare: binary (UTF-16 code units) or text (case-insensitive).
enum class CompareMethod { Binary = 0, Text = 1 };

class VariantArray;

class Variant {
public:
    Variant() = default;  // Empty
    Variant(bool value);
    Variant(unsigned char value);  // Byte
    Variant(short value);          // Integer (16 bits)
    Variant(int value);            // Long (32 bits)
    Variant(long value);           // Long; error 6 beyond 32 bits
    Variant(long long value);      // Long; error 6 beyond 32 bits
    Variant(float value);          // Single
    Variant(double value);
    Variant(Currency value);
    Variant(Date value);
    Variant(const QString& value);
    Variant(QString&& value);
    Variant(const char* utf8);
    // No other pointer converts (it would silently become a Boolean).
    template <typename T>
    Variant(T*) = delete;

    static Variant empty() { return {}; }
    static Variant null();
    static Variant missing();
    static Variant error(long code);
    // A one- or two-dimensional array of Empty elements; error 9 when an upper bound lies more
    // than one below its lower bound (upper = lower - 1 gives an array without elements).
    static Variant array(int lower, int upper);
    static Variant array(int lower1, int upper1, int lower2, int upper2);
    // An array that was declared but never dimensioned: its bounds raise error 9.
    static Variant undimensionedArray();

    VarType vartype() const;  // Array elements are Variants: vartype() of an array is Array
    int vartypeCode() const;  // the number VarType gives, e.g. 8204 for an array of Variants
    bool isMissing() const;
    bool isEmpty() const;
    bool isNull() const;
    bool isError() const;
    bool isArray() const;
    bool isString() const;
    // Boolean, Byte, Integer, Long, Single, Double or Currency (not Date, not Empty).
    bool isNumber() const;
    long errorCode() const;  // error 13 when the value is not an Error value

    // Conversions with the platform's rules (these are what CBool, CByte, CInt, CLng, CSng,
    // CDbl, CCur, CDate and CStr do): Null raises 94, Missing/Error/arrays 13, text that is no
    // number 13, a value outside the target type 6; whole numbers round half to even.
    bool toBool() const;
    uint8_t toByte() const;
    int16_t toInteger() const;
    int32_t toLong() const;
    float toSingle() const;
    double toDouble() const;
    Currency toCurrency() const;
    Date toDate() const;
    QString toString() const;

    // Array access; an index outside the bounds raises 9, a value that is no array 13.
    int dimensions() const;  // 0 for an undimensioned array
    int lbound(int dimension = 1) const;
    int ubound(int dimension = 1) const;
    const Variant& at(int index) const;
    Variant& at(int index);
    const Variant& at(int index1, int index2) const;
    Variant& at(int index1, int index2);
    const Variant& operator()(int index) const { return at(index); }
    Variant& operator()(int index) { return at(index); }
    const Variant& operator()(int index1, int index2) const { return at(index1, index2); }
    Variant& operator()(int index1, int index2) { return at(index1, index2); }
    // ReDim Preserve: a new upper bound of the last dimension, keeping the elements.
    void redimPreserve(int newUpper);

    // Comparison operators follow the platform's If statement: any comparison with Null is
    // false (also !=). See compare().
    friend bool operator==(const Variant& a, const Variant& b);
    friend bool operator!=(const Variant& a, const Variant& b);
    friend bool operator<(const Variant& a, const Variant& b);
    friend bool operator<=(const Variant& a, const Variant& b);
    friend bool operator>(const Variant& a, const Variant& b);
    friend bool operator>=(const Variant& a, const Variant& b);

    // Read access to the stored value (for code that switches on vartype()).
    template <typename T>
    const T* get() const { return std::get_if<T>(&m_value); }

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct ErrorValue {
        long code;
        bool operator==(const ErrorValue&) const = default;
    };
    using Storage = std::variant<std::monostate, NullTag, ErrorValue, bool, uint8_t, int16_t, int32_t, float,
                                 double, Currency, Date, QString, std::shared_ptr<VariantArray>>;

    const VariantArray& arrayRef() const;
    VariantArray& arrayForWrite();

    Storage m_value;
};

// The platform's variant comparison, nullopt when either side is Null:
// - numbers (Boolean, Byte, Integer, Long, Single, Double, Currency, Date) compare numerically;
// - texts compare as texts (binary or case-insensitive);
// - a number is less than a text (no conversion of the text);
// - Empty is 0 against a number, "" against a text, and equal to Empty;
// - Missing, Error values and arrays raise error 13.
// Returns <0, 0 or >0.
std::optional<int> compare(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);

bool IsMissing(const Variant& value);
bool IsEmpty(const Variant& value);
bool IsNull(const Variant& value);
bool IsArray(const Variant& value);
int LBound(const Variant& array, int dimension = 1);
int UBound(const Variant& array, int dimension = 1);

} // namespace rt
