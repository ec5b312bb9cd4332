/*
 * Registers on an SQLite connection the text collation, a replacement for SQLite's two-argument
 * like(), and the dialect's scalar functions under jet_ names. Each of these is a thin adapter
 * that reads sqlite3_value arguments into Qt or runtime types, calls the runtime, and writes the
 * result back. installCollationAndFunctions has to run on each connection before its SQL uses
 * them. functionFor maps a dialect name to a registered name or to a built-in SQLite one.
 */
#include "platform/db/Collation.h"
#include "platform/db/JetTypes.h"
#include "platform/db/LikePattern.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Text.h"

#include <sqlcipher/sqlite3.h>

#include <QString>
#include <cmath>
#include <cstring>

namespace dao {

namespace {

QString argText(sqlite3_value* v) {
    // Text is read before its byte count, so the count is that of the UTF-8 form; a NULL or empty
    // value gives an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p ? p : "", sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with u at return.
    sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

int collate(void*, int n1, const void* s1, int n2, const void* s2) {
    // SQLite passes byte lengths for strings that need not end in a NUL, hence the explicit
    // lengths.
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    return rt::StrComp936(a, b);
}

void lenB(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Like every adapter here except iif, NULL in any argument gives NULL out.
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, byteLength936Utf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                              sqlite3_value_bytes(argv[0])));
}

void iif(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULL, or a value that reads as zero, is false, and text such as 'abc' reads as zero; the
    // chosen branch is returned as it stands, NULL or not.
    const bool truth = sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_double(argv[0]) != 0;
    sqlite3_result_value(ctx, truth ? argv[1] : argv[2]);
}

// Mid(s, start[, length]), Left(s, n), Right(s, n): 1-based, in characters.
void mid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = argText(argv[0]);
    // A start below 1 counts as 1 and a negative length as 0; with no length, -1 makes
    // QString::mid run to the end. Mid('abcdef', 2, 3) takes mid(1, 3), giving 'bcd'; Mid('abc',
    // 0) gives 'abc'. Positions count UTF-16 units.
    const int start = std::max(1, sqlite3_value_int(argv[1]));
    const int len = argc > 2 ? std::max(0, sqlite3_value_int(argv[2])) : -1;
    resultText(ctx, s.mid(start - 1, len));
}
void left(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // A negative count gives an empty string.
    resultText(ctx, argText(argv[0]).left(std::max(0, sqlite3_value_int(argv[1]))));
}
void right(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).right(std::max(0, sqlite3_value_int(argv[1]))));
}

template <QString (*Fn)(const QString&)> void textFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, Fn(argText(argv[0])));
}
QString upper(const QString& s) { return s.toUpper(); }
QString lower(const QString& s) { return s.toLower(); }
QString trimBoth(const QString& s) {
    // Only spaces are trimmed; tabs and other white space stay.
    int a = 0, b = s.size();
    while (a < b && s[a] == u' ') ++a;
    while (b > a && s[b - 1] == u' ') --b;
    return s.mid(a, b - a);
}
QString trimLeft(const QString& s) {
    int a = 0;
    while (a < s.size() && s[a] == u' ') ++a;
    return s.mid(a);
}
QString trimRight(const QString& s) {
    int b = s.size();
    while (b > 0 && s[b - 1] == u' ') --b;
    return s.left(b);
}

rt::Date argDate(sqlite3_value* v) { return rt::Date(storedToSerial(sqlite3_value_double(v))); }

template <int (*Part)(rt::Date)> void datePart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, Part(argDate(argv[0])));
}

void dateSerial(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // An invalid date thrown by rt::DateSerial becomes an SQL error instead of leaving the
    // callback.
    try {
        const rt::Date d = rt::DateSerial(sqlite3_value_int(argv[0]), sqlite3_value_int(argv[1]),
                                          sqlite3_value_int(argv[2]));
        sqlite3_result_double(ctx, serialToStored(d.serial));
    } catch (...) {
        sqlite3_result_error(ctx, "DateSerial: invalid date", -1);
    }
}

template <double (*Fn)(double)> void numberFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, Fn(sqlite3_value_double(argv[0])));
}
// INT floors and FIX truncates: -2.5 gives -3 and -2 respectively.
double floorFn(double x) { return std::floor(x); }
double truncFn(double x) { return std::trunc(x); }

// `x LIKE pattern` is SQLite's like(pattern, x): the engine's pattern language in place of
// SQLite's. The read pattern is kept with the statement, so a query reads it once, not per row.
constexpr const char* kInvalidPatternMessage = "jet_like: invalid pattern";

void like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // SQLite calls like(pattern, x), so argv[0] is the pattern; auxdata slot 0 holds its parsed
    // form across the statement's rows.
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        // Checked before parsing so that the error carries kInvalidPatternMessage, which
        // isInvalidPatternMessage later recognises.
        if (!LikePattern::check(argText(argv[0])).ok())
            return sqlite3_result_error(ctx, kInvalidPatternMessage, -1);
        pattern = new LikePattern(argText(argv[0]));
        // The destructor frees the pattern whenever SQLite drops it, possibly already inside this
        // call.
        sqlite3_set_auxdata(ctx, 0, pattern, [](void* p) { delete static_cast<LikePattern*>(p); });
        // SQLite may drop the kept pattern at once (a pattern that is no constant): read it again then.
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            const LikePattern once(argText(argv[0]));
            return sqlite3_result_int(ctx, once.matches(argText(argv[1])) ? 1 : 0);
        }
    }
    sqlite3_result_int(ctx, pattern->matches(argText(argv[1])) ? 1 : 0);
}

struct Function {
    const char* jetName;
    const char* sqlName;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

// MID appears twice because SQLite registers a function once per argument count; functionFor
// returns the first matching row, and both rows map to jet_mid.
const Function kFunctions[] = {
    {"IIF", "jet_iif", 3, iif},
    {"MID", "jet_mid", 2, mid},
    {"MID", "jet_mid", 3, mid},
    {"LEFT", "jet_left", 2, left},
    {"RIGHT", "jet_right", 2, right},
    {"UCASE", "jet_ucase", 1, textFn<upper>},
    {"LCASE", "jet_lcase", 1, textFn<lower>},
    {"TRIM", "jet_trim", 1, textFn<trimBoth>},
    {"LTRIM", "jet_ltrim", 1, textFn<trimLeft>},
    {"RTRIM", "jet_rtrim", 1, textFn<trimRight>},
    {"YEAR", "jet_year", 1, datePart<rt::Year>},
    {"MONTH", "jet_month", 1, datePart<rt::Month>},
    {"DAY", "jet_day", 1, datePart<rt::Day>},
    {"DATESERIAL", "jet_dateserial", 3, dateSerial},
    {"INT", "jet_int", 1, numberFn<floorFn>},
    {"FIX", "jet_fix", 1, numberFn<truncFn>},
    {"LENB936", "jet_lenb", 1, lenB},
};

// Dialect names that SQLite already knows under another name.
const struct { const char* jetName; const char* sqlName; } kRenames[] = {
    {"NZ", "ifnull"}, {"LEN", "length"},
};

} // namespace

void installCollationAndFunctions(sqlite3* db) {
    sqlite3_create_collation(db, kCollation, SQLITE_UTF8, nullptr, collate);
    // Registering like with two arguments replaces SQLite's own LIKE operator on this connection;
    // SQLITE_DETERMINISTIC lets SQLite treat calls with constant arguments as constant.
    sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, like, nullptr, nullptr);
    for (const Function& f : kFunctions)
        sqlite3_create_function(db, f.sqlName, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.fn, nullptr,
                                nullptr);
}

const char* functionFor(const char* jetName) {
    // Names compare without regard to case, and kFunctions is searched before kRenames.
    for (const Function& f : kFunctions)
        if (qstricmp(f.jetName, jetName) == 0) return f.sqlName;
    for (const auto& r : kRenames)
        if (qstricmp(r.jetName, jetName) == 0) return r.sqlName;
    return nullptr;
}

bool isInvalidPatternMessage(const QString& sqliteMessage) {
    // A substring test, so the message still matches when other text surrounds it.
    return sqliteMessage.contains(QLatin1String(kInvalidPatternMessage));
}

} // namespace dao
