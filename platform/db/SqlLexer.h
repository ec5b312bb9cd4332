#pragma once
// Splits an SQL text in the engine's dialect into tokens and writes tokens back as SQLite text.
#include <QString>
#include <QVector>

namespace dao::sql {

enum class Tok {
    Ident,     // a bare word (keywords included); text as written
    Quoted,    // [name] or `name`; text without the brackets
    String,    // '...' or "..."; text is the value
    Number,    // 12, 1.5, 1e3; text as written
    Date,      // #...#; text between the signs
    Param,     // ? ; text is "?" until numbered
    Op,        // operators and punctuation: ( ) , . ; * + - / = < > <= >= <> & etc.
};

struct Token {
    Tok kind;
    QString text;

    bool isOp(const char* op) const { return kind == Tok::Op && text == QLatin1String(op); }
    // A bare word equal to `word` without regard to case.
    bool isWord(const char* word) const {
        return kind == Tok::Ident && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isName() const { return kind == Tok::Ident || kind == Tok::Quoted; }
};

using Tokens = QVector<Token>;

// Raises 3075 for an unterminated string, bracket or date literal.
Tokens tokenize(const QString& text);

// SQLite text of the tokens: names quoted with "", strings with ''.
QString render(const Tokens& tokens);
QString render(const Tokens& tokens, int from, int to);  // tokens [from, to)

// A token that names an identifier, quoted for SQLite.
QString quoteName(const QString& name);
QString quoteString(const QString& value);

// Index of the ")" that closes the "(" at `open`, or -1.
int matchingParen(const Tokens& t, int open);
// Index of the first token at paren depth 0 from `from` satisfying `pred`, or t.size().
template <class Pred> int findTop(const Tokens& t, int from, Pred pred, int to = -1) {
    if (to < 0) to = t.size();
    int depth = 0;
    for (int i = from; i < to; ++i) {
        if (t[i].isOp("(")) ++depth;
        else if (t[i].isOp(")")) --depth;
        else if (depth == 0 && pred(t[i])) return i;
        if (depth < 0) return to;
    }
    return to;
}

} // namespace dao::sql
