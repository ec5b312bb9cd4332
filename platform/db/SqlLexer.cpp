/*
 * Turns SQL text into a flat list of typed tokens, and tokens back into SQLite text. tokenize uses
 * readQuoted, which strips the delimiters, so render has to add SQLite's own quoting back: names
 * in double quotes, strings in single quotes, and dates kept between # signs. matchingParen and
 * the header's findTop walk the list by paren depth.
 */
#include "platform/db/SqlLexer.h"
#include "platform/db/DaoErrors.h"

namespace dao::sql {

namespace {

// Any character above ASCII counts as a letter, so names in other scripts read as one word. A $
// may appear inside a word but cannot start one.
bool isWordStart(QChar c) { return c.isLetter() || c == u'_' || c.unicode() > 127; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 127; }

// Reads a quoted run ending at `close`, where a doubled `close` stands for one.
QString readQuoted(const QString& s, int& i, QChar close, bool doubling) {
    QString out;
    // On entry `i` points at the opening delimiter; on return it is just past the closing one.
    // With doubling, 'it''s' reads as it's. Brackets, backquotes and dates have no escape, so the
    // first closing sign ends them.
    ++i;
    while (i < s.size()) {
        if (s[i] == close) {
            if (doubling && i + 1 < s.size() && s[i + 1] == close) {
                out += close;
                i += 2;
                continue;
            }
            ++i;
            return out;
        }
        out += s[i++];
    }
    // Reached only when the text ends before the closing delimiter.
    err::raise(err::SyntaxError, s);
}

} // namespace

Tokens tokenize(const QString& s) {
    Tokens out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == u'\'' || c == u'"') {
            out.push_back({Tok::String, readQuoted(s, i, c, true)});
        } else if (c == u'[') {
            out.push_back({Tok::Quoted, readQuoted(s, i, u']', false)});
        } else if (c == u'`') {
            out.push_back({Tok::Quoted, readQuoted(s, i, u'`', false)});
        } else if (c == u'#') {
            out.push_back({Tok::Date, readQuoted(s, i, u'#', false)});
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            // A run of digits and dots is taken whole. The exponent is taken only when a digit
            // follows e and its optional sign, so in 2e the e becomes a separate word.
            int j = i;
            while (j < n && (s[j].isDigit() || s[j] == u'.')) ++j;
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                int k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
                if (k < n && s[k].isDigit()) {
                    j = k;
                    while (j < n && s[j].isDigit()) ++j;
                }
            }
            out.push_back({Tok::Number, s.mid(i, j - i)});
            i = j;
        } else if (isWordStart(c)) {
            int j = i;
            while (j < n && isWordChar(s[j])) ++j;
            out.push_back({Tok::Ident, s.mid(i, j - i)});
            i = j;
        } else if (c == u'?') {
            out.push_back({Tok::Param, QStringLiteral("?")});
            ++i;
        } else {
            // Two-character operators are tried first, so <> stays one token. `i` then advances by
            // the operator's length.
            static const char* twoChar[] = {"<=", ">=", "<>", "!=", "||", "=="};
            QString op(c);
            if (i + 1 < n) {
                const QString two = s.mid(i, 2);
                for (const char* t : twoChar)
                    if (two == QLatin1String(t)) op = two;
            }
            out.push_back({Tok::Op, op});
            i += op.size();
        }
    }
    return out;
}

QString quoteName(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString quoteString(const QString& value) {
    QString q = value;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

QString render(const Tokens& t, int from, int to) {
    QString out;
    for (int i = from; i < to; ++i) {
        const Token& k = t[i];
        // No space is written on either side of a dot, so T . a renders as T.a and quoted parts
        // render as "T"."a".
        const bool glue = k.isOp(".") || (i > from && t[i - 1].isOp("."));
        if (i > from && !glue) out += u' ';
        switch (k.kind) {
        case Tok::Quoted: out += quoteName(k.text); break;
        case Tok::String: out += quoteString(k.text); break;
        case Tok::Date: out += u'#' + k.text + u'#'; break;
        default: out += k.text; break;
        }
    }
    return out;
}

QString render(const Tokens& t) { return render(t, 0, t.size()); }

// Counts depth from `open` and returns at the ) that brings it back to zero, or -1 when the list
// ends first.
int matchingParen(const Tokens& t, int open) {
    int depth = 0;
    for (int i = open; i < t.size(); ++i) {
        if (t[i].isOp("(")) ++depth;
        else if (t[i].isOp(")") && --depth == 0) return i;
    }
    return -1;
}

} // namespace dao::sql
