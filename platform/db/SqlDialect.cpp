#include "platform/db/SqlDialect.h"
#include "platform/db/Collation.h"
#include "platform/db/DaoErrors.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

#include <QRegularExpression>
#include <QSet>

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
            // The engine's joins of more than two tables nest in parentheses: "FROM ((A AS T1
            // INNER JOIN B AS T2 ON ...) LEFT JOIN C ...". The tables inside are sources too.
            while (j < t.size() && t[j].isOp("(")) ++j;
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
// note the parameter's field type. The indices of the literals scaled go into `scaled`.
void typeComparedValues(Tokens& t, const QVector<Source>& sources, Translated& out, QSet<int>& scaled) {
    for (int i = 0; i < t.size(); ++i) {
        const bool arithmetic = t[i].isOp("+") || t[i].isOp("-");
        if (!isComparison(t[i]) && !arithmetic) continue;
        // field op value
        if (const ColumnInfo* c = referenceEndingAt(t, i - 1, sources)) {
            int v = i + 1;
            if (!arithmetic && v < t.size() && t[v].isOp("-")) ++v;  // the sign stays a token of its own
            if (v < t.size() && t[v].kind == Tok::Number && c->type == JetType::Currency) {
                t[v].text = scaledCurrency(t[v].text);
                scaled.insert(v);
            } else if (v < t.size() && t[v].kind == Tok::Param) {
                noteParam(out, t[v], c->type);
            }
            continue;
        }
        // value op field
        if (const ColumnInfo* c = referenceStartingAt(t, i + 1, sources)) {
            int v = i - 1;
            if (v >= 0 && t[v].kind == Tok::Number && c->type == JetType::Currency && !scaled.contains(v)) {
                t[v].text = scaledCurrency(t[v].text);
                scaled.insert(v);
            } else if (v >= 0 && t[v].kind == Tok::Param) {
                noteParam(out, t[v], c->type);
            }
        }
    }
}

// ---- amounts in conditions ------------------------------------------------------------------
//
// A condition that puts an amount (a currency field, or an expression of one) beside literals must
// compare like with like: the stored value is in ten-thousandths, so every literal that stands for
// an amount is scaled, wherever the condition puts it (=, <, BETWEEN ... AND ..., IN (...)). Where
// the layer cannot tell what a literal stands for beside an amount, the condition is refused with
// 3075 rather than run on unscaled numbers, which would silently select other rows.

enum class Operand {
    Plain,     // numbers, parameters and Null joined by + and -: values written by the caller
    Amount,    // a currency field, an aggregate of one, or amounts and plain values added up
    Other,     // anything else (texts, dates, other fields, functions), with no amount in it
    Unknown,   // an amount inside something the layer does not read: cannot be judged
};

bool isBoundaryWord(const Token& k) {
    static const char* words[] = {"AND", "OR", "NOT", "WHERE", "ON", "HAVING", "WHEN", "THEN", "ELSE", "CASE",
                                  "END", "SELECT", "SET", "BY", "FROM", "ORDER", "GROUP", "UNION", "LIMIT",
                                  "BETWEEN", "IN", "LIKE", "IS", "AS", "JOIN", "VALUES"};
    for (const char* w : words)
        if (k.isWord(w)) return true;
    return false;
}

bool endsOperand(const Token& k) { return isBoundaryWord(k) || isComparison(k) || k.isOp(","); }

// The start of the operand that ends just before `end`.
int operandStart(const Tokens& t, int end) {
    int depth = 0;
    int i = end - 1;
    for (; i >= 0; --i) {
        if (t[i].isOp(")")) ++depth;
        else if (t[i].isOp("(")) {
            if (depth == 0) break;
            --depth;
        } else if (depth == 0 && endsOperand(t[i])) break;
    }
    return i + 1;
}

// The end (exclusive) of the operand that starts at `start`.
int operandEnd(const Tokens& t, int start) {
    int depth = 0;
    int i = start;
    for (; i < t.size(); ++i) {
        if (t[i].isOp("(")) ++depth;
        else if (t[i].isOp(")")) {
            if (depth == 0) break;
            --depth;
        } else if (depth == 0 && endsOperand(t[i])) break;
    }
    return i;
}

struct Term {
    int from;
    int to;  // exclusive
};

// Splits [from, to) at the top-level operators `a` or `b`; a sign at the start or after another
// operator belongs to its term.
QVector<Term> splitAt(const Tokens& t, int from, int to, const char* a, const char* b) {
    QVector<Term> parts;
    int depth = 0;
    int start = from;
    for (int i = from; i < to; ++i) {
        if (t[i].isOp("(")) ++depth;
        else if (t[i].isOp(")")) --depth;
        else if (depth == 0 && (t[i].isOp(a) || t[i].isOp(b)) && i > start && t[i - 1].kind != Tok::Op) {
            parts << Term{start, i};
            start = i + 1;
        } else if (depth == 0 && (t[i].isOp(a) || t[i].isOp(b)) && i > start && t[i - 1].isOp(")")) {
            parts << Term{start, i};
            start = i + 1;
        }
    }
    parts << Term{start, to};
    return parts;
}

Operand classify(const Tokens& t, int from, int to, const QVector<Source>& sources);

// One factor: a literal, a parameter, a field, a bracketed expression or a function call.
Operand classifyFactor(const Tokens& t, int from, int to, const QVector<Source>& sources) {
    while (from < to && (t[from].isOp("-") || t[from].isOp("+"))) ++from;  // a sign
    if (from >= to) return Operand::Other;
    if (to - from == 1) {
        if (t[from].kind == Tok::Number || t[from].kind == Tok::Param || t[from].isWord("NULL")) return Operand::Plain;
        if (const ColumnInfo* c = referenceEndingAt(t, from, sources))
            return c->type == JetType::Currency ? Operand::Amount : Operand::Other;
        return Operand::Other;
    }
    if (to - from == 3 && t[from + 1].isOp(".")) {
        if (const ColumnInfo* c = referenceEndingAt(t, from + 2, sources))
            return c->type == JetType::Currency ? Operand::Amount : Operand::Other;
        return Operand::Other;
    }
    if (t[from].isOp("(") && sql::matchingParen(t, from) == to - 1) {
        if (t[from + 1].isWord("SELECT")) return Operand::Other;  // a subquery: its own conditions are read apart
        return classify(t, from + 1, to - 1, sources);
    }
    if (t[from].isName() && from + 1 < to && t[from + 1].isOp("(") && sql::matchingParen(t, from + 1) == to - 1) {
        const bool keepsAmount = t[from].isWord("SUM") || t[from].isWord("MIN") || t[from].isWord("MAX") ||
                                 t[from].isWord("AVG") || t[from].isWord("ABS");
        const int close = to - 1;
        bool amount = false;
        for (int start = from + 2;;) {
            const int end = sql::findTop(t, start, [](const Token& k) { return k.isOp(","); }, close);
            const Operand arg = classify(t, start, end, sources);
            if (arg == Operand::Unknown) return Operand::Unknown;
            amount = amount || arg == Operand::Amount;
            if (end >= close) break;
            start = end + 1;
        }
        // An amount that passes through another function (IIf(x, Total, 0)) is beyond this reading.
        if (amount) return keepsAmount && t[from].kind == Tok::Ident ? Operand::Amount : Operand::Unknown;
        return Operand::Other;
    }
    // A condition (a comparison inside IIf, say) is a truth value; its own comparisons are typed
    // where they stand.
    if (sql::findTop(t, from, [](const Token& k) { return isComparison(k) || isBoundaryWord(k); }, to) < to)
        return Operand::Other;
    // Anything longer: an amount anywhere inside makes it unreadable here.
    for (int i = from; i < to; ++i)
        if (const ColumnInfo* c = referenceEndingAt(t, i, sources); c && c->type == JetType::Currency)
            return Operand::Unknown;
    return Operand::Other;
}

// A term: factors joined by * and /. An amount times or over plain numbers stays an amount.
Operand classifyTerm(const Tokens& t, int from, int to, const QVector<Source>& sources) {
    const QVector<Term> factors = splitAt(t, from, to, "*", "/");
    int amounts = 0;
    bool plain = true;
    bool unknown = false;
    for (int k = 0; k < factors.size(); ++k) {
        const Operand f = classifyFactor(t, factors[k].from, factors[k].to, sources);
        if (f == Operand::Amount) {
            ++amounts;
            // An amount divides nothing into an amount: 1/Total is no amount.
            if (k > 0 && t[factors[k].from - 1].isOp("/")) unknown = true;
        } else if (f == Operand::Unknown) {
            unknown = true;
        } else if (f == Operand::Other) {
            plain = false;
        }
    }
    if (unknown || amounts > 1 || (amounts == 1 && !plain)) return Operand::Unknown;
    if (amounts == 1) return Operand::Amount;
    if (plain && factors.size() > 1) return Operand::Other;  // 2*3: a product of literals, not one amount
    return plain ? Operand::Plain : Operand::Other;
}

Operand classify(const Tokens& t, int from, int to, const QVector<Source>& sources) {
    if (from >= to) return Operand::Other;
    bool amount = false;
    bool other = false;
    for (const Term& term : splitAt(t, from, to, "+", "-")) {
        switch (classifyTerm(t, term.from, term.to, sources)) {
        case Operand::Amount: amount = true; break;
        case Operand::Unknown: return Operand::Unknown;
        case Operand::Other: other = true; break;
        case Operand::Plain: break;
        }
    }
    if (amount) return other ? Operand::Unknown : Operand::Amount;
    return other ? Operand::Other : Operand::Plain;
}

bool hasLiteral(const Tokens& t, int from, int to, const QSet<int>& scaled) {
    for (int i = from; i < to; ++i)
        if (t[i].kind == Tok::Number && !scaled.contains(i)) return true;
    return false;
}

// Scales the literal terms added to or taken from amounts in [from, to) and notes the parameters
// among them as amounts.
void scaleAddedValues(Tokens& t, int from, int to, Translated& out, QSet<int>& scaled) {
    for (const Term& term : splitAt(t, from, to, "+", "-")) {
        int i = term.from;
        while (i < term.to && (t[i].isOp("-") || t[i].isOp("+"))) ++i;
        if (i + 1 != term.to) continue;  // not a single value
        if (t[i].kind == Tok::Number && !scaled.contains(i)) {
            t[i].text = scaledCurrency(t[i].text);
            scaled.insert(i);
        } else if (t[i].kind == Tok::Param) {
            noteParam(out, t[i], JetType::Currency);
        }
    }
}

// Inside an amount expression, the literals added to amounts are amounts too; bracketed and
// aggregated parts are read the same way.
void scaleInsideAmount(Tokens& t, int from, int to, const QVector<Source>& sources, Translated& out,
                       QSet<int>& scaled) {
    for (const Term& term : splitAt(t, from, to, "+", "-")) {
        if (classifyTerm(t, term.from, term.to, sources) == Operand::Plain) {
            scaleAddedValues(t, term.from, term.to, out, scaled);
            continue;
        }
        for (const Term& f : splitAt(t, term.from, term.to, "*", "/")) {
            int a = f.from;
            while (a < f.to && (t[a].isOp("-") || t[a].isOp("+"))) ++a;
            if (a < f.to && t[a].isOp("(") && sql::matchingParen(t, a) == f.to - 1) {
                if (classify(t, a + 1, f.to - 1, sources) == Operand::Amount)
                    scaleInsideAmount(t, a + 1, f.to - 1, sources, out, scaled);
            } else if (a + 1 < f.to && t[a].isName() && t[a + 1].isOp("(") && sql::matchingParen(t, a + 1) == f.to - 1) {
                if (classify(t, a + 2, f.to - 1, sources) == Operand::Amount)
                    scaleInsideAmount(t, a + 2, f.to - 1, sources, out, scaled);
            }
        }
    }
}

// One condition: the operands it compares. When one of them is an amount, the plain ones are
// amounts as well and are scaled; a literal in an operand the layer cannot judge is refused.
void typeCondition(Tokens& t, const QVector<Term>& operands, const QVector<Source>& sources, Translated& out,
                   QSet<int>& scaled) {
    QVector<Operand> kinds;
    bool amount = false;
    bool unknown = false;
    for (const Term& o : operands) {
        kinds << classify(t, o.from, o.to, sources);
        amount = amount || kinds.last() == Operand::Amount;
        unknown = unknown || kinds.last() == Operand::Unknown;
    }
    if (!amount && !unknown) return;
    for (int k = 0; k < operands.size(); ++k) {
        const Term& o = operands[k];
        switch (kinds[k]) {
        case Operand::Plain:
            if (unknown && hasLiteral(t, o.from, o.to, scaled)) err::raise(err::SyntaxError, sql::render(t));
            scaleAddedValues(t, o.from, o.to, out, scaled);
            break;
        case Operand::Amount:
            scaleInsideAmount(t, o.from, o.to, sources, out, scaled);
            break;
        case Operand::Unknown:
        case Operand::Other:
            // Numbers the layer cannot place (100*2 beside an amount) are not compared raw.
            if (hasLiteral(t, o.from, o.to, scaled)) err::raise(err::SyntaxError, sql::render(t));
            break;
        }
    }
}

// Every comparison, BETWEEN and IN (...) of the statement.
void typeConditions(Tokens& t, const QVector<Source>& sources, Translated& out, QSet<int>& scaled) {
    for (int i = 0; i < t.size(); ++i) {
        const bool between = t[i].isWord("BETWEEN");
        const bool in = t[i].isWord("IN") && i + 1 < t.size() && t[i + 1].isOp("(");
        if (!isComparison(t[i]) && !between && !in) continue;
        const int leftEnd = (between || in) && i > 0 && t[i - 1].isWord("NOT") ? i - 1 : i;
        QVector<Term> operands{{operandStart(t, leftEnd), leftEnd}};
        if (isComparison(t[i])) {
            operands << Term{i + 1, operandEnd(t, i + 1)};
        } else if (between) {
            const int low = operandEnd(t, i + 1);
            if (low >= t.size() || !t[low].isWord("AND")) syntax(t);
            operands << Term{i + 1, low} << Term{low + 1, operandEnd(t, low + 1)};
        } else {
            const int close = sql::matchingParen(t, i + 1);
            if (close < 0) syntax(t);
            if (i + 2 < close && t[i + 2].isWord("SELECT")) continue;  // a subquery gives stored values
            int start = i + 2;
            for (;;) {
                const int end = sql::findTop(t, start, [](const Token& k) { return k.isOp(","); }, close);
                operands << Term{start, end};
                if (end >= close) break;
                start = end + 1;
            }
        }
        typeCondition(t, operands, sources, out, scaled);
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
        // One row per statement: a second list of values would otherwise go unstored unnoticed.
        if (close < 0 || close + 1 < t.size()) syntax(t);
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
    QSet<int> scaled;
    typeComparedValues(t, sources, out, scaled);
    typeConditions(t, sources, out, scaled);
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
