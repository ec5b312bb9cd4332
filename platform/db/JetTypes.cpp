/*
 * Maps the engine's field types to SQLite declared type names and back, and converts values
 * between rt::Variant and SqlValue. toStored is the write path: it uses the runtime's conversions,
 * turns their errors into field errors through convert, and checks integer ranges and TEXT lengths
 * in code-page-936 bytes. fromStored is the read path: it uses the field type when the stored kind
 * fits it and otherwise falls back to the stored kind. Dates pass through serialToStored and
 * storedToSerial so that stored reals order as a straight line. The read and bind helpers move
 * SqlValues in and out of SQLite statements.
 */
#include "platform/db/JetTypes.h"
#include "platform/db/DaoErrors.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/Variant.h"

#include <sqlcipher/sqlite3.h>

#include <QHash>
#include <cmath>
#include <cstring>

namespace dao {

namespace {

// SQLite picks a column's affinity from substrings of the declared name: "INT" gives integer
// affinity, then "TEXT", then "REAL". So "CURRENCY_INT" stores integers and "DATETIME_REAL" stores
// reals.
struct TypeSpelling {
    JetType type;
    const char* declared;  // what the SQLite schema holds; its affinity follows from the name
};

// Declared types carry the field type through SQLite's schema and query results. "INTEGER" is
// kept for COUNTER, which SQLite makes the row number only under that exact name.
const TypeSpelling kSpellings[] = {
    {JetType::Byte, "BYTE_INT"},         {JetType::Short, "SHORT_INT"},   {JetType::Long, "LONG_INT"},
    {JetType::Counter, "INTEGER"},       {JetType::Currency, "CURRENCY_INT"},
    {JetType::Single, "SINGLE_REAL"},    {JetType::Double, "DOUBLE_REAL"},
    {JetType::DateTime, "DATETIME_REAL"}, {JetType::Memo, "MEMO_TEXT"},   {JetType::YesNo, "YESNO_INT"},
};

struct Range {
    std::int64_t lo, hi;
};

// Only Byte, Short, Long and Counter get a range, and Counter shares Long's 32-bit range. Every
// other type returns false and is handled by toStored's switch.
bool integerRange(JetType t, Range* r) {
    switch (t) {
    case JetType::Byte: *r = {0, 255}; return true;
    case JetType::Short: *r = {-32768, 32767}; return true;
    case JetType::Long:
    case JetType::Counter: *r = {INT32_MIN, INT32_MAX}; return true;
    default: return false;
    }
}

// Runs a runtime conversion, turning its errors into the engine's field errors.
template <class Fn> auto convert(Fn fn, const QString& field) -> decltype(fn()) {
    // Only rt::Error is caught. Overflow becomes 3349 and any other runtime error number becomes
    // 3421, both naming the field.
    try {
        return fn();
    } catch (const rt::Error& e) {
        if (e.number() == rt::err::Overflow) err::raise(err::NumericOverflow, field);
        err::raise(err::ConversionError, field);
    }
}

} // namespace

JetType jetTypeFromKeyword(const QString& keyword) {
    static const QHash<QString, JetType> words = {
        {"BYTE", JetType::Byte},         {"TINYINT", JetType::Byte},      {"INTEGER1", JetType::Byte},
        {"SHORT", JetType::Short},       {"SMALLINT", JetType::Short},    {"INTEGER2", JetType::Short},
        {"LONG", JetType::Long},         {"INT", JetType::Long},          {"INTEGER", JetType::Long},
        {"INTEGER4", JetType::Long},     {"COUNTER", JetType::Counter},   {"AUTOINCREMENT", JetType::Counter},
        {"CURRENCY", JetType::Currency}, {"MONEY", JetType::Currency},    {"SINGLE", JetType::Single},
        {"REAL", JetType::Single},       {"FLOAT4", JetType::Single},     {"DOUBLE", JetType::Double},
        {"FLOAT", JetType::Double},      {"FLOAT8", JetType::Double},     {"NUMBER", JetType::Double},
        {"DATETIME", JetType::DateTime}, {"DATE", JetType::DateTime},     {"TIME", JetType::DateTime},
        {"TIMESTAMP", JetType::DateTime}, {"TEXT", JetType::Text},        {"CHAR", JetType::Text},
        {"VARCHAR", JetType::Text},      {"ALPHANUMERIC", JetType::Text}, {"STRING", JetType::Text},
        {"MEMO", JetType::Memo},         {"LONGTEXT", JetType::Memo},     {"LONGCHAR", JetType::Memo},
        {"NOTE", JetType::Memo},         {"YESNO", JetType::YesNo},       {"BIT", JetType::YesNo},
        {"LOGICAL", JetType::YesNo},     {"LOGICAL1", JetType::YesNo},    {"BOOLEAN", JetType::YesNo},
    };
    // The lookup is case-insensitive, so "integer" gives Long. The keyword INTEGER means Long, not
    // Counter, even though Counter is the one declared as "INTEGER".
    return words.value(keyword.toUpper(), JetType::Untyped);
}

QString declaredType(JetType type, int size) {
    // TEXT carries its size in the declared name, so Text with size 50 gives "TEXT(50)". Untyped
    // has no spelling and gives an empty string.
    if (type == JetType::Text) return QStringLiteral("TEXT(%1)").arg(size);
    for (const TypeSpelling& s : kSpellings)
        if (s.type == type) return QLatin1String(s.declared);
    return {};
}

JetType jetTypeFromDeclared(const char* declared, int* size) {
    if (!declared) return JetType::Untyped;
    const QByteArray d = QByteArray(declared).toUpper();
    if (d.startsWith("TEXT(")) {
        // The size is whatever lies between "TEXT(" and the last character: "TEXT(20)" gives
        // mid(5, 2), which is "20". Text that is not a number reads as 0.
        if (size) *size = d.mid(5, d.size() - 6).toInt();
        return JetType::Text;
    }
    for (const TypeSpelling& s : kSpellings)
        if (d == s.declared) return s.type;
    return JetType::Untyped;
}

// Before 1899-12-30 a serial's fraction counts forward from its negative whole day (-1.25 is
// 1899-12-29 06:00); the stored number is that moment on a straight line (-0.75).
double serialToStored(double serial) {
    // Example: -1.25 has whole part -1, so the result is -1 + 0.25 = -0.75.
    if (serial >= 0) return serial;
    const double whole = std::trunc(serial);
    return whole + (whole - serial);
}

// This reverses serialToStored. For -0.75, floor gives -1 and the fraction is 0.25, so the result
// is -1.25. Whole days such as -2 come back unchanged.
double storedToSerial(double stored) {
    if (stored >= 0) return stored;
    const double whole = std::floor(stored);
    const double fraction = stored - whole;
    return fraction == 0 ? whole : whole - fraction;
}

namespace {

// ASCII takes one byte and the unified ideographs U+4E00..U+9FA5 two, all of them in the code
// page: most texts are measured without converting them.
constexpr bool isCommonIdeograph(char32_t c) { return c >= 0x4E00 && c <= 0x9FA5; }

} // namespace

int byteLength936(const QString& text) {
    // This pass works over UTF-16 units without any conversion: "ab中" counts 1 + 1 + 2 = 4. The
    // first unit outside both classes, including either half of a surrogate pair, stops it.
    int quick = 0;
    bool plain = true;
    for (QChar c : text) {
        if (c.unicode() < 0x80) ++quick;
        else if (isCommonIdeograph(c.unicode())) quick += 2;
        else { plain = false; break; }
    }
    if (plain) return quick;
    // tryLenB936 gives no value when some character lacks a mapping. Only then is the text
    // measured one character at a time.
    if (const auto whole = rt::tryLenB936(text)) return *whole;
    // A character the code page lacks is kept as it is and counted as a double-byte one.
    int bytes = 0;
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is measured as one character of width 2, so an unmappable pair counts 2
        // bytes, not 4.
        const int width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        bytes += rt::tryLenB936(QStringView(text).mid(i, width)).value_or(2);
        i += width - 1;
    }
    return bytes;
}

int byteLength936Utf8(const char* utf8, int bytes) {
    int quick = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    // A lead byte of the form 1110xxxx starts a three-byte sequence, which is decoded into a code
    // point. The check i + 2 < bytes keeps both following bytes inside the buffer. Any other
    // non-ASCII sequence hands the whole buffer to the QString version.
    for (int i = 0; i < bytes;) {
        if (p[i] < 0x80) {
            ++quick;
            ++i;
        } else if ((p[i] & 0xF0) == 0xE0 && i + 2 < bytes &&
                   isCommonIdeograph(char32_t(p[i] & 0x0F) << 12 | char32_t(p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F))) {
            quick += 2;
            i += 3;
        } else {
            return byteLength936(QString::fromUtf8(utf8, bytes));
        }
    }
    return quick;
}

SqlValue toStored(const rt::Variant& v, JetType type, int size, const QString& field) {
    // Null is stored as SQL NULL for every type. Missing, Error and array values raise 3421.
    if (v.isNull()) return SqlValue::null();
    if (v.isMissing() || v.isError() || v.isArray()) err::raise(err::ConversionError, field);
    Range range;
    if (integerRange(type, &range)) {
        // Integer types convert through double and round half to even: 2.5 becomes 2 and 3.5
        // becomes 4. For Byte, 255.5 rounds to 256 and raises 3349. The negated comparison also
        // refuses NaN.
        const double d = convert([&] { return v.toDouble(); }, field);
        const double rounded = std::nearbyint(d);  // half to even, as the platform rounds
        if (!(rounded >= double(range.lo) && rounded <= double(range.hi))) err::raise(err::NumericOverflow, field);
        return SqlValue::ofInt(std::int64_t(rounded));
    }
    switch (type) {
    // The raw scaled integer is stored, so with ten-thousandths 1.5 is stored as 15000.
    case JetType::Currency: return SqlValue::ofInt(convert([&] { return v.toCurrency(); }, field).raw());
    case JetType::Single: return SqlValue::ofReal(convert([&] { return double(v.toSingle()); }, field));
    case JetType::Double: return SqlValue::ofReal(convert([&] { return v.toDouble(); }, field));
    case JetType::DateTime: return SqlValue::ofReal(serialToStored(convert([&] { return v.toDate(); }, field).serial));
    case JetType::YesNo: return SqlValue::ofInt(convert([&] { return v.toBool(); }, field) ? -1 : 0);
    case JetType::Text:
    case JetType::Memo: {
        const QString s = convert([&] { return v.toString(); }, field);
        // Length is counted in code-page-936 bytes against the declared size. TEXT(4) accepts "中文"
        // (4 bytes) but refuses "中文a" (5 bytes) with 3163; Memo has no limit.
        if (type == JetType::Text && byteLength936(s) > size) err::raise(err::FieldTooSmall, field);
        return SqlValue::ofText(s);
    }
    // An Untyped field stores the value by its own Variant kind.
    default: return toStoredUntyped(v);
    }
}

// Empty and Null both become NULL. Byte, Integer and Long become integers. Any other kind raises
// 3421 with no field name in the message.
SqlValue toStoredUntyped(const rt::Variant& v) {
    switch (v.vartype()) {
    case rt::VarType::Empty:
    case rt::VarType::Null: return SqlValue::null();
    case rt::VarType::Boolean: return SqlValue::ofInt(v.toBool() ? -1 : 0);
    case rt::VarType::Byte:
    case rt::VarType::Integer:
    case rt::VarType::Long: return SqlValue::ofInt(v.toLong());
    case rt::VarType::Single:
    case rt::VarType::Double: return SqlValue::ofReal(v.toDouble());
    case rt::VarType::Currency: return SqlValue::ofInt(v.toCurrency().raw());
    case rt::VarType::Date: return SqlValue::ofReal(serialToStored(v.toDate().serial));
    case rt::VarType::String: return SqlValue::ofText(v.toString());
    default: err::raise(err::ConversionError);
    }
}

rt::Variant fromStored(const SqlValue& v, JetType type) {
    if (v.isNull()) return rt::Variant::null();
    const double number = v.kind == SqlValue::Int ? double(v.i) : v.d;
    const bool numeric = v.kind == SqlValue::Int || v.kind == SqlValue::Real;
    switch (type) {
    case JetType::Byte:
        // When the stored kind does not fit the field type, for example text that SQLite kept as
        // text in an integer column, the case breaks and the second switch returns the value by
        // its stored kind.
        if (v.kind == SqlValue::Int) return rt::Variant(static_cast<unsigned char>(v.i));
        break;
    case JetType::Short:
        if (v.kind == SqlValue::Int) return rt::Variant(static_cast<short>(v.i));
        break;
    case JetType::Long:
    case JetType::Counter:
        if (v.kind == SqlValue::Int) return rt::Variant(static_cast<int>(v.i));
        break;
    case JetType::Currency:
        if (v.kind == SqlValue::Int) return rt::Variant(rt::Currency::fromRaw(v.i));
        // A REAL in a currency column is read as a scaled number, so 15000.0 is divided by
        // rt::Currency::Scale.
        if (numeric) return rt::Variant(rt::Currency::fromDouble(v.d / double(rt::Currency::Scale)));
        break;
    case JetType::Single: if (numeric) return rt::Variant(float(number)); break;
    case JetType::Double: if (numeric) return rt::Variant(number); break;
    case JetType::DateTime: if (numeric) return rt::Variant(rt::Date(storedToSerial(number))); break;
    // Any nonzero number reads as true, so both -1 and 1 give true.
    case JetType::YesNo: if (numeric) return rt::Variant(number != 0); break;
    case JetType::Text:
    // A number stored in a text column has no text bytes, so it is formatted with
    // QByteArray::number instead.
    case JetType::Memo: return rt::Variant(QString::fromUtf8(v.text.isNull() && numeric ? QByteArray::number(number) : v.text));
    case JetType::Untyped: break;
    }
    switch (v.kind) {
    case SqlValue::Int:
        // Integers that fit 32 bits become Long Variants; wider ones become Double, so 3000000000
        // reads back as 3e9.
        if (v.i >= INT32_MIN && v.i <= INT32_MAX) return rt::Variant(static_cast<int>(v.i));
        return rt::Variant(double(v.i));
    case SqlValue::Real: return rt::Variant(v.d);
    case SqlValue::Text: return rt::Variant(QString::fromUtf8(v.text));
    default: return rt::Variant::null();
    }
}

SqlValue readColumn(sqlite3_stmt* s, int col) {
    // TEXT and BLOB columns both land in the default case and are read as text bytes.
    // sqlite3_column_text is called before sqlite3_column_bytes, so the count is the length of the
    // UTF-8 form. A null pointer is read as empty text.
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: return SqlValue::ofInt(sqlite3_column_int64(s, col));
    case SQLITE_FLOAT: return SqlValue::ofReal(sqlite3_column_double(s, col));
    case SQLITE_NULL: return SqlValue::null();
    default: {
        SqlValue v;
        v.kind = SqlValue::Text;
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
        v.text = QByteArray(p ? p : "", sqlite3_column_bytes(s, col));
        return v;
    }
    }
}

void readColumnInto(sqlite3_stmt* s, int col, SqlValue& v) {
    // One call into the statement for the column's value; the value's own readers are cheap, and
    // walks over many rows read several columns of each.
    sqlite3_value* value = sqlite3_column_value(s, col);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: v.kind = SqlValue::Int; v.i = sqlite3_value_int64(value); break;
    case SQLITE_FLOAT: v.kind = SqlValue::Real; v.d = sqlite3_value_double(value); break;
    case SQLITE_NULL: v.kind = SqlValue::Null; break;
    default: {
        v.kind = SqlValue::Text;
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int n = sqlite3_value_bytes(value);
        // Resizing keeps the buffer's existing capacity. When n is 0, memcpy is skipped because p
        // may be null.
        v.text.resize(n);
        if (n) memcpy(v.text.data(), p, size_t(n));
    }
    }
}

SqlValue readValue(sqlite3_value* val) {
    switch (sqlite3_value_type(val)) {
    case SQLITE_INTEGER: return SqlValue::ofInt(sqlite3_value_int64(val));
    case SQLITE_FLOAT: return SqlValue::ofReal(sqlite3_value_double(val));
    case SQLITE_NULL: return SqlValue::null();
    default: {
        SqlValue v;
        v.kind = SqlValue::Text;
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(val));
        v.text = QByteArray(p ? p : "", sqlite3_value_bytes(val));
        return v;
    }
    }
}

void bindValue(sqlite3_stmt* s, int index, const SqlValue& v) {
    switch (v.kind) {
    case SqlValue::Null: sqlite3_bind_null(s, index); break;
    case SqlValue::Int: sqlite3_bind_int64(s, index, v.i); break;
    case SqlValue::Real: sqlite3_bind_double(s, index, v.d); break;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `v` may be destroyed as soon as this call
    // returns.
    case SqlValue::Text: sqlite3_bind_text(s, index, v.text.constData(), v.text.size(), SQLITE_TRANSIENT); break;
    }
}

} // namespace dao
