#pragma once
// The engine's field types, how each is stored in SQLite, and the conversions between stored
// values and Variants. Storage: CURRENCY as INTEGER ten-thousandths, DATETIME as REAL days on a
// linear scale (equal to the date serial from 1899-12-30 on), YESNO as -1/0, TEXT and MEMO as
// TEXT in the one collation.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

struct sqlite3_stmt;
typedef struct Mem sqlite3_value;  // as SQLite declares it
namespace rt { class Variant; }

namespace dao {

enum class JetType { Untyped, Byte, Short, Long, Counter, Currency, Single, Double, DateTime, Text, Memo, YesNo };

// The collation of every text column.
inline constexpr const char* kCollation = "JET";

// A value as SQLite holds it.
struct SqlValue {
    enum Kind { Null, Int, Real, Text } kind = Null;
    std::int64_t i = 0;
    double d = 0;
    QByteArray text;  // UTF-8

    static SqlValue null() { return {}; }
    static SqlValue ofInt(std::int64_t v) { SqlValue s; s.kind = Int; s.i = v; return s; }
    static SqlValue ofReal(double v) { SqlValue s; s.kind = Real; s.d = v; return s; }
    static SqlValue ofText(const QString& v) { SqlValue s; s.kind = Text; s.text = v.toUtf8(); return s; }
    bool isNull() const { return kind == Null; }
};
using SqlRow = QVector<SqlValue>;

// The type keyword of a column definition (BYTE, TEXT, COUNTER, INTEGER, MONEY...) and the type
// written into the SQLite schema for it. Unknown keywords give Untyped.
JetType jetTypeFromKeyword(const QString& keyword);
QString declaredType(JetType type, int size);
// Back from a declared type as SQLite reports it (column decltype); size of TEXT (n) into *size.
JetType jetTypeFromDeclared(const char* declared, int* size = nullptr);

// Dates: serial (days from 1899-12-30, time as the fraction) <-> the stored linear day number,
// which orders correctly also before 1899-12-30 and is exact in both directions.
double serialToStored(double serial);
double storedToSerial(double stored);

// Bytes of `text` in code page 936; a character that code page lacks counts two.
int byteLength936(const QString& text);
int byteLength936Utf8(const char* utf8, int bytes);

// The stored form of a Variant for a field of `type` (size: TEXT (n)). Raises 3163 (text too
// long), 3349 (number out of range), 3421 (no conversion); `field` names the field in messages.
SqlValue toStored(const rt::Variant& value, JetType type, int size, const QString& field);
// The stored form of a Variant bound where no field type is known (parameters, seeks on rowid).
SqlValue toStoredUntyped(const rt::Variant& value);
// The Variant of a stored value read from a field of `type`.
rt::Variant fromStored(const SqlValue& value, JetType type);

SqlValue readColumn(sqlite3_stmt* stmt, int column);
// The same into an existing value, keeping the memory its text had.
void readColumnInto(sqlite3_stmt* stmt, int column, SqlValue& into);
SqlValue readValue(sqlite3_value* value);
void bindValue(sqlite3_stmt* stmt, int index, const SqlValue& value);

} // namespace dao
