#include "platform/db/SqlDialect.h"
#include "platform/db/Collation.h"
#include "platform/db/DaoErrors.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

#include <QRegularExpression>

namespace dao {

using sql::Tok;
using sql::Token;
using sql::Tokens;

namespace {

Token op(const QString& s) { return {Tok::Op, s}; }
Token word(const QString& s) { return {Tok::Ident, s}; }
Token quoted(const QString& s) { return {Tok::Quoted, s}; }

[[noreturn]] void syntax(const Tokens& t) { err::raise(err::SyntaxError, sql::render(t)); }

bool isComparison(const Token& k) {
    return k.kind == Tok::Op && (k.text == u"=" || k.text == u"<>" || k.text == u"<" || k.text == u">" ||
                                 k.text == u"<=" || k.text == u">=" || k.text == u"!=");
}

// ---- lexical rewrites ----------------------------------------------------------------------

int primaryStart(const Tokens& t, int end) {
    int j = end;
    if (j < 0) syntax(t);
    if (t[j].isOp(")")) {
        int depth = 0;
        for (; j >= 0; --j) {
            if (t[j].isOp(")")) ++depth;
            else if (t[j].isOp("(") && --depth == 0) break;
        }
        if (j < 0) syntax(t);
        if (j > 0 && t[j - 1].kind == Tok::Ident) --j;
        return j;
    }
    while (j >= 2 && t[j - 1].isOp(".") && t[j - 2].isName()) j -= 2;
    return j;
}

int primaryEnd(const Tokens& t, int start) {
    int j = start;
    if (j >= t.size()) syntax(t);
    if (t[j].kind == Tok::Ident && j + 1 < t.size() && t[j + 1].isOp("(")) ++j;
    if (t[j].isOp("(")) {
        const int close = sql::matchingParen(t, j);
        if (close < 0) syntax(t);
        return close;
    }
    while (j + 2 < t.size() && t[j + 1].isOp(".") && t[j + 2].isName()) j += 2;
    return j;
}

// a & b: text concatenation in which Null counts as the empty text.
void rewriteConcatenation(Tokens& t) {
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].isOp("&")) continue;
        const int ls = primaryStart(t, i - 1);
        const int re = primaryEnd(t, i + 1);
        Tokens out = t.mid(0, ls);
        out << word("ifnull") << op("(") << t.mid(ls, i - ls) << op(",") << Token{Tok::String, ""} << op(")");
        out << op("||");
        out << word("ifnull") << op("(") << t.mid(i + 1, re - i) << op(",") << Token{Tok::String, ""} << op(")");
        const int next = out.size();
        out << t.mid(re + 1);
        t = out;
        i = next - 1;
    }
}

// ISNULL(x) is a function of the dialect and a postfix operator of SQLite.
void rewriteIsNull(Tokens& t) {
    for (int i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].isWord("ISNULL") && t[i + 1].isOp("("))) continue;
        const int close = sql::matchingParen(t, i + 1);
        if (close < 0) syntax(t);
        Tokens out = t.mid(0, i);
        out << op("(") << t.mid(i + 1, close - i) << word("IS") << word("NULL") << op(")");
        out << t.mid(close + 1);
        t = out;
    }
}

} // namespace

double parseDateLiteral(const QString& text) {
    static const QRegularExpression us(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{1,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?)?\s*$)"));
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(\d{3,4})-(\d{1,2})-(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    int y, m, d, hh = 0, mm = 0, ss = 0;
    QString ampm;
    if (auto r = us.match(text); r.hasMatch()) {
        m = r.captured(1).toInt(); d = r.captured(2).toInt(); y = r.captured(3).toInt();
        hh = r.captured(4).toInt(); mm = r.captured(5).toInt(); ss = r.captured(6).toInt();
        ampm = r.captured(7).toUpper();
    } else if (auto r2 = iso.match(text); r2.hasMatch()) {
        y = r2.captured(1).toInt(); m = r2.captured(2).toInt(); d = r2.captured(3).toInt();
        hh = r2.captured(4).toInt(); mm = r2.captured(5).toInt(); ss = r2.captured(6).toInt();
    } else {
        err::raise(err::SyntaxError, u'#' + text + u'#');
    }
    if (ampm == u"PM" && hh < 12) hh += 12;
    if (ampm == u"AM" && hh == 12) hh = 0;
    if (m < 1 || m > 12 || d < 1 || hh > 23 || mm > 59 || ss > 59) err::raise(err::SyntaxError, u'#' + text + u'#');
    rt::Date date;
    try {
        date = rt::DateSerial(y, m, d);
    } catch (...) {
        err::raise(err::SyntaxError, u'#' + text + u'#');
    }
    if (d > rt::DaysInMonth(rt::Year(date), m)) err::raise(err::SyntaxError, u'#' + text + u'#');
    const double time = (hh * 3600 + mm * 60 + ss) / 86400.0;
    return date.serial < 0 ? date.serial - time : date.serial + time;
}

void rewriteExpressions(Tokens& t) {
    while (!t.isEmpty() && t.last().isOp(";")) t.removeLast();
    for (int i = 0; i < t.size(); ++i) {
        Token& k = t[i];
        const bool qualified = i > 0 && t[i - 1].isOp(".");
        const bool call = i + 1 < t.size() && t[i + 1].isOp("(");
        if (k.kind == Tok::Date) {
            k = {Tok::Number, QString::number(serialToStored(parseDateLiteral(k.text)), 'g', 17)};
        } else if (k.kind == Tok::Ident && !qualified && !call && (k.isWord("True") || k.isWord("False"))) {
            k = {Tok::Number, k.isWord("True") ? QStringLiteral("-1") : QStringLiteral("0")};
        } else if (k.isWord("DISTINCTROW")) {
            k.text = QStringLiteral("DISTINCT");
        } else if (k.kind == Tok::Ident && call && !qualified) {
            if (const char* fn = functionFor(k.text.toLatin1().constData())) k.text = QLatin1String(fn);
        } else if (k.isOp("/")) {
            // The dialect divides in floating point, also two whole numbers.
            t.insert(i, op("*"));
            t.insert(i + 1, {Tok::Number, QStringLiteral("1.0")});
            i += 2;
        }
    }
    rewriteIsNull(t);
    rewriteConcatenation(t);
}

namespace {

// ---- tables of a statement and the fields they name ----------------------------------------

struct Source {
    QString table;  // as the schema spells it
    QString alias;  // the name the statement uses for it (the table name when no alias)
    std::shared_ptr<const TableInfo> info;
    Tokens tokens;  // the item as written, for rendering it elsewhere
};

bool isClauseWord(const Token& k) {
    static const char* words[] = {"WHERE", "SET", "ON", "INNER", "LEFT", "RIGHT", "JOIN", "GROUP", "ORDER",
                                  "HAVING", "UNION", "VALUES", "SELECT", "OUTER", "LIMIT", "FROM"};
    for (const char* w : words)
        if (k.isWord(w)) return true;
    return false;
}

// One item of a FROM list: name [AS] [alias], starting at i; returns the index after it.
int readSource(const Tokens& t, int i, const TableLookup& tables, Source& s) {
    if (i >= t.size() || !t[i].isName()) syntax(t);
    const int start = i;
    s.table = t[i].text;
    s.alias = s.table;
    ++i;
    if (i < t.size() && t[i].isWord("AS")) ++i;
    if (i < t.size() && t[i].isName() && !isClauseWord(t[i])) s.alias = t[i++].text;
    s.info = tables(s.table);
    if (s.info) s.table = s.info->name;
    s.tokens = t.mid(start, i - start);
    return i;
}

// Every table named after FROM, JOIN, UPDATE or INTO anywhere in the statement, subqueries too.
QVector<Source> allSources(const Tokens& t, const TableLookup& tables) {
    QVector<Source> out;
    for (int i = 0; i < t.size(); ++i) {
        if (!(t[i].isWord("FROM") || t[i].isWord("JOIN") || t[i].isWord("UPDATE") || t[i].isWord("INTO"))) continue;
        int j = i + 1;
        for (;;) {
            if (j >= t.size() || !t[j].isName() || isClauseWord(t[j])) break;
            Source s;
            j = readSource(t, j, tables, s);
            out << s;
            if (j < t.size() && t[j].isOp(",") && !t[i].isWord("INTO")) ++j;
            else break;
        }
    }
    return out;
}

// The field a reference names: "alias.field" or a bare field of one of the statement's tables.
const ColumnInfo* fieldOf(const QVector<Source>& sources, const QString& qualifier, const QString& name) {
    for (const Source& s : sources) {
        if (!s.info) continue;
        if (!qualifier.isEmpty() && s.alias.compare(qualifier, Qt::CaseInsensitive) != 0 &&
            s.table.compare(qualifier, Qt::CaseInsensitive) != 0)
            continue;
        if (const ColumnInfo* c = s.info->column(name)) return c;
    }
    return nullptr;
}

// A field reference ending at `end` (name or qualifier.name); start into *start.
const ColumnInfo* referenceEndingAt(const Tokens& t, int end, const QVector<Source>& sources, int* start = nullptr) {
    if (end < 0 || !t[end].isName() || isClauseWord(t[end])) return nullptr;
    if (end + 1 < t.size() && t[end + 1].isOp("(")) return nullptr;
    if (end >= 2 && t[end - 1].isOp(".") && t[end - 2].isName()) {
        if (start) *start = end - 2;
        return fieldOf(sources, t[end - 2].text, t[end].text);
    }
    if (start) *start = end;
    return fieldOf(sources, {}, t[end].text);
}

const ColumnInfo* referenceStartingAt(const Tokens& t, int start, const QVector<Source>& sources) {
    if (start >= t.size() || !t[start].isName()) return nullptr;
    if (start + 2 < t.size() && t[start + 1].isOp(".")) return referenceEndingAt(t, start + 2, sources);
    if (start + 1 < t.size() && (t[start + 1].isOp("(") || t[start + 1].isOp("."))) return nullptr;
    return referenceEndingAt(t, start, sources);
}

// An amount written in a statement, in the stored ten-thousandths.
QString scaledCurrency(const QString& literal) {
    return QString::number(rt::Currency::fromDouble(literal.toDouble()).raw());
}

int paramNumber(const Token& k) { return k.text.mid(1).toInt(); }

void noteParam(Translated& out, const Token& k, JetType type) {
    const int n = paramNumber(k);
    if (n >= 1 && n <= out.paramTypes.size()) out.paramTypes[n - 1] = type;
}

// A value compared with a field, or added to or taken from one: scale currency literals and
// note the parameter's field type.
void typeComparedValues(Tokens& t, const QVector<Source>& sources, Translated& out) {
    for (int i = 0; i < t.size(); ++i) {
        const bool arithmetic = t[i].isOp("+") || t[i].isOp("-");
        if (!isComparison(t[i]) && !arithmetic) continue;
        // field op value
        if (const ColumnInfo* c = referenceEndingAt(t, i - 1, sources)) {
            int v = i + 1;
            if (!arithmetic && v < t.size() && t[v].isOp("-")) ++v;  // the sign stays a token of its own
            if (v < t.size() && t[v].kind == Tok::Number && c->type == JetType::Currency) {
                t[v].text = scaledCurrency(t[v].text);
            } else if (v < t.size() && t[v].kind == Tok::Param) {
                noteParam(out, t[v], c->type);
            }
            continue;
        }
        // value op field
        if (const ColumnInfo* c = referenceStartingAt(t, i + 1, sources)) {
            int v = i - 1;
            if (v >= 0 && t[v].kind == Tok::Number && c->type == JetType::Currency) {
                t[v].text = scaledCurrency(t[v].text);
            } else if (v >= 0 && t[v].kind == Tok::Param) {
                noteParam(out, t[v], c->type);
            }
        }
    }
}

// Replaces "alias." by the table's own name, for statements rewritten onto one table.
void renameQualifier(Tokens& t, const Source& target) {
    if (target.alias.compare(target.table, Qt::CaseInsensitive) == 0) return;
    for (int i = 0; i + 1 < t.size(); ++i)
        if (t[i].isName() && t[i + 1].isOp(".") && t[i].text.compare(target.alias, Qt::CaseInsensitive) == 0 &&
            (i == 0 || !t[i - 1].isOp(".")))
            t[i] = quoted(target.table);
}

bool mentionsOther(const Tokens& t, const QVector<Source>& others) {
    for (int i = 0; i + 1 < t.size(); ++i)
        if (t[i].isName() && t[i + 1].isOp("."))
            for (const Source& o : others)
                if (o.alias.compare(t[i].text, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QVector<Tokens> splitTop(const Tokens& t, const char* sep) {
    QVector<Tokens> parts;
    int start = 0;
    for (;;) {
        const int at = sql::findTop(t, start, [&](const Token& k) { return k.isOp(sep); });
        parts << t.mid(start, at - start);
        if (at >= t.size()) break;
        start = at + 1;
    }
    return parts;
}

int topWord(const Tokens& t, int from, const char* w) {
    return sql::findTop(t, from, [&](const Token& k) { return k.isWord(w); });
}

QVector<Source> parseSourceList(const Tokens& list, const TableLookup& tables) {
    QVector<Source> out;
    for (const Tokens& item : splitTop(list, ",")) {
        Source s;
        if (readSource(item, 0, tables, s) != item.size()) syntax(list);
        if (!s.info) err::raise(err::TableNotFound, s.table);
        out << s;
    }
    if (out.isEmpty()) syntax(list);
    return out;
}

QString renderSources(const QVector<Source>& sources) {
    QStringList parts;
    for (const Source& s : sources) parts << sql::render(s.tokens);
    return parts.join(u',');
}

// The rows of the target of a multi-table UPDATE or DELETE for which some rows of the other
// tables meet the condition, as a condition on the target's own rows. The engine reads the join
// in the order it finds cheapest, often starting from the few rows an index finds in another
// table, where a correlated EXISTS would test every row of the target.
QString joinedRowsCondition(const Source& target, const QVector<Source>& others, const Tokens& cond) {
    const bool aliased = target.alias.compare(target.table, Qt::CaseInsensitive) != 0;
    const QString qualifier = aliased ? target.alias : sql::quoteName(target.table);
    return QStringLiteral("rowid IN (SELECT %1.rowid FROM %2%3)")
        .arg(qualifier, renderSources(QVector<Source>{target} + others),
             cond.isEmpty() ? QString() : " WHERE " + sql::render(cond));
}

// ---- statements ----------------------------------------------------------------------------

// DELETE [*|T1.*] FROM T [AS T1][, T2 ...] [WHERE ...]
void translateDelete(const Tokens& t, const TableLookup& tables, Translated& out) {
    const int from = topWord(t, 1, "FROM");
    if (from >= t.size()) syntax(t);
    QString targetAlias;
    if (from >= 3 && t[from - 1].isOp("*") && t[from - 2].isOp(".")) targetAlias = t[from - 3].text;
    const int where = topWord(t, from + 1, "WHERE");
    QVector<Source> sources = parseSourceList(t.mid(from + 1, where - from - 1), tables);
    int target = 0;
    for (int i = 0; i < sources.size(); ++i)
        if (!targetAlias.isEmpty() && sources[i].alias.compare(targetAlias, Qt::CaseInsensitive) == 0) target = i;
    const Source tgt = sources.takeAt(target);
    Tokens cond = where < t.size() ? t.mid(where + 1) : Tokens();
    if (where < t.size() && cond.isEmpty()) syntax(t);
    out.kind = StatementKind::Delete;
    out.table = tgt.table;
    out.whereClause = sources.isEmpty() ? sql::render(cond) : joinedRowsCondition(tgt, sources, cond);
    out.sql = QStringLiteral("DELETE FROM %1").arg(sql::quoteName(out.table));
    if (!out.whereClause.isEmpty()) out.sql += " WHERE " + out.whereClause;
}

// UPDATE T [AS T1][, T2 ...] SET [T1.]a=..., ... [WHERE ...]
void translateUpdate(const Tokens& t, const TableLookup& tables, Translated& out) {
    const int set = topWord(t, 1, "SET");
    if (set >= t.size()) syntax(t);
    const int where = topWord(t, set + 1, "WHERE");
    QVector<Source> sources = parseSourceList(t.mid(1, set - 1), tables);
    const QVector<Tokens> assigns = splitTop(t.mid(set + 1, where - set - 1), ",");
    int target = 0;
    if (!assigns.isEmpty() && assigns[0].size() > 2 && assigns[0][1].isOp("."))
        for (int i = 0; i < sources.size(); ++i)
            if (sources[i].alias.compare(assigns[0][0].text, Qt::CaseInsensitive) == 0) target = i;
    const Source tgt = sources.takeAt(target);
    Tokens cond = where < t.size() ? t.mid(where + 1) : Tokens();
    if (where < t.size() && cond.isEmpty()) syntax(t);
    const Tokens joinCond = cond;
    renameQualifier(cond, tgt);
    const QString condText = cond.isEmpty() ? QString() : " WHERE " + sql::render(cond);
    QStringList sets;
    for (Tokens a : assigns) {
        const int eq = sql::findTop(a, 0, [](const Token& k) { return k.isOp("="); });
        if (eq < 1 || eq >= a.size()) syntax(t);
        const QString field = a[eq - 1].text;
        Tokens value = a.mid(eq + 1);
        renameQualifier(value, tgt);
        QString valueText = sql::render(value);
        if (!sources.isEmpty() && mentionsOther(value, sources))
            valueText = QStringLiteral("(SELECT %1 FROM %2%3 LIMIT 1)").arg(valueText, renderSources(sources), condText);
        sets << sql::quoteName(field) + " = " + valueText;
    }
    out.kind = StatementKind::Update;
    out.table = tgt.table;
    out.setClause = sets.join(u',');
    out.whereClause = sources.isEmpty() ? sql::render(cond) : joinedRowsCondition(tgt, sources, joinCond);
    out.sql = QStringLiteral("UPDATE %1 SET %2").arg(sql::quoteName(out.table), out.setClause);
    if (!out.whereClause.isEmpty()) out.sql += " WHERE " + out.whereClause;
}

// INSERT INTO T [(a, b)] VALUES (...) | SELECT ...
void translateInsert(Tokens& t, const TableLookup& tables, Translated& out) {
    if (t.size() < 3 || !t[1].isWord("INTO")) syntax(t);
    Source s;
    int i = readSource(t, 2, tables, s);
    if (!s.info) err::raise(err::TableNotFound, s.table);
    QStringList columns;
    if (i < t.size() && t[i].isOp("(")) {
        const int close = sql::matchingParen(t, i);
        if (close < 0) syntax(t);
        for (const Tokens& c : splitTop(t.mid(i + 1, close - i - 1), ",")) {
            if (c.size() != 1 || !c[0].isName()) syntax(t);
            columns << c[0].text;
        }
        i = close + 1;
    } else {
        for (const ColumnInfo& c : s.info->columns) columns << c.name;
    }
    QStringList quotedColumns;
    for (const QString& c : columns) quotedColumns << sql::quoteName(c);
    out.kind = StatementKind::Insert;
    out.table = s.info->name;
    out.insertHead = QStringLiteral("INSERT INTO %1 (%2)").arg(sql::quoteName(out.table), quotedColumns.join(u','));
    if (i < t.size() && t[i].isWord("VALUES")) {
        if (i + 1 >= t.size() || !t[i + 1].isOp("(")) syntax(t);
        const int close = sql::matchingParen(t, i + 1);
        if (close < 0) syntax(t);
        QVector<Tokens> values = splitTop(t.mid(i + 2, close - i - 2), ",");
        if (values.size() != columns.size()) syntax(t);
        QStringList rendered;
        for (int k = 0; k < values.size(); ++k) {
            Tokens& v = values[k];
            const ColumnInfo* c = s.info->column(columns[k]);
            const int last = v.size() - 1;
            if (c && last >= 0 && v[last].kind == Tok::Number && c->type == JetType::Currency &&
                (last == 0 || (last == 1 && v[0].isOp("-"))))
                v[last].text = scaledCurrency(v[last].text);
            if (c && v.size() == 1 && v[0].kind == Tok::Param) noteParam(out, v[0], c->type);
            rendered << sql::render(v);
        }
        out.sql = out.insertHead + " VALUES (" + rendered.join(u',') + u')';
    } else if (i < t.size() && t[i].isWord("SELECT")) {
        out.insertSelect = sql::render(t, i, t.size());
        out.sql = out.insertHead + u' ' + out.insertSelect;
    } else {
        syntax(t);
    }
}

// The type of a computed result column: a field, or SUM/MIN/MAX/AVG of a field, or sums and
// differences of such currency terms. Other arithmetic on a currency field is refused, since its
// stored ten-thousandths would give a wrong amount.
JetType resultType(const Tokens& item, const QVector<Source>& sources) {
    JetType type = JetType::Untyped;
    bool currencyInside = false;
    bool allCurrencyTerms = true;
    for (const Tokens& term : [&] {
             QVector<Tokens> terms;
             int start = 0;
             for (;;) {
                 const int at = sql::findTop(item, start, [](const Token& k) { return k.isOp("+") || k.isOp("-"); });
                 terms << item.mid(start, at - start);
                 if (at >= item.size()) break;
                 start = at + 1;
             }
             return terms;
         }()) {
        for (int i = 0; i < term.size(); ++i)
            if (const ColumnInfo* c = referenceEndingAt(term, i, sources); c && c->type == JetType::Currency)
                currencyInside = true;
        if (term.size() == 1 && term[0].kind == Tok::Number) continue;  // an amount, scaled above
        JetType termType = JetType::Untyped;
        if (term.size() >= 4 && term[0].kind == Tok::Ident && term[1].isOp("(") && term.last().isOp(")")) {
            const Tokens arg = term.mid(2, term.size() - 3);
            const bool agg = term[0].isWord("SUM") || term[0].isWord("MIN") || term[0].isWord("MAX") ||
                             term[0].isWord("AVG");
            int start = -1;
            const ColumnInfo* c = referenceEndingAt(arg, arg.size() - 1, sources, &start);
            if (agg && c && start == 0) termType = c->type;
            if (term[0].isWord("COUNT")) continue;
        } else if (int start = -1; const ColumnInfo* c = referenceEndingAt(term, term.size() - 1, sources, &start)) {
            if (start == 0) termType = c->type;
        }
        if (termType != JetType::Currency) allCurrencyTerms = false;
        if (type == JetType::Untyped) type = termType;
    }
    if (currencyInside) {
        if (!allCurrencyTerms) err::raise(err::SyntaxError, sql::render(item));
        return JetType::Currency;
    }
    return type;
}

void noteResultTypes(const Tokens& t, const QVector<Source>& sources, Translated& out) {
    int i = 1;
    if (i < t.size() && (t[i].isWord("DISTINCT") || t[i].isWord("ALL"))) ++i;
    const int from = topWord(t, i, "FROM");
    for (Tokens item : splitTop(t.mid(i, from - i), ",")) {
        QString name;
        if (item.size() >= 3 && item[item.size() - 2].isWord("AS")) {
            name = item.last().text;
            item.resize(item.size() - 2);
        } else {
            name = sql::render(item);
        }
        const JetType type = resultType(item, sources);
        if (type != JetType::Untyped) out.resultTypes.insert(name.toLower(), type);
    }
}

void moveTopToLimit(Tokens& t) {
    int i = 1;
    if (i < t.size() && (t[i].isWord("DISTINCT") || t[i].isWord("ALL"))) ++i;
    if (i + 1 < t.size() && t[i].isWord("TOP") && t[i + 1].kind == Tok::Number) {
        const Token n = t[i + 1];
        t.remove(i, 2);
        t << word("LIMIT") << n;
    }
}

} // namespace

Translated translate(const Tokens& input, const TableLookup& tables) {
    Tokens t = input;
    while (!t.isEmpty() && t.last().isOp(";")) t.removeLast();
    if (t.isEmpty()) err::raise(err::InvalidSqlStatement, QString());
    Translated out;
    int params = 0;
    for (Token& k : t)
        if (k.kind == Tok::Param) k.text = QStringLiteral("?%1").arg(++params);
    out.paramTypes.fill(JetType::Untyped, params);
    rewriteExpressions(t);
    const QVector<Source> sources = allSources(t, tables);
    typeComparedValues(t, sources, out);
    if (t[0].isWord("SELECT")) {
        moveTopToLimit(t);
        noteResultTypes(t, sources, out);
        out.kind = StatementKind::Read;
        out.sql = sql::render(t);
    } else if (t[0].isWord("DELETE")) {
        translateDelete(t, tables, out);
    } else if (t[0].isWord("UPDATE")) {
        translateUpdate(t, tables, out);
    } else if (t[0].isWord("INSERT")) {
        translateInsert(t, tables, out);
    } else {
        err::raise(err::InvalidSqlStatement, sql::render(input));
    }
    return out;
}

} // namespace dao
