#pragma once
// The engine's LIKE pattern language, matched by the layer itself rather than by SQLite's LIKE,
// which knows only "%" and "_": "*" any run of characters, "?" any one character, "#" one digit
// 0-9, "[a-z]" one character of a list or range, "[!x]" one character not in the list, "[*]" a
// pattern character taken literally, "[]" nothing at all. Letters match without regard to case,
// as the collation of every text column compares them; ranges run in the collation's order.
#include <QString>
#include <QStringView>
#include <vector>

namespace dao {

// What is wrong with a pattern: callers that build a condition from a user's text (a find
// dialog) check it first and say so in their own words.
enum class LikeFault {
    None,
    UnclosedBracket,  // a "[" without its "]"
    ReversedRange,    // a range whose first character sorts after its last, as "[z-a]"
};

struct LikeCheck {
    LikeFault fault = LikeFault::None;
    int position = -1;  // 0-based index of the "[" that opens the faulty list
    bool ok() const { return fault == LikeFault::None; }
};

class LikePattern {
public:
    // Raises dao::err::InvalidPattern when the pattern has a fault.
    explicit LikePattern(QStringView pattern);

    static LikeCheck check(QStringView pattern);
    bool matches(QStringView text) const;

private:
    enum class Kind { Star, Any, Digit, Char, List };
    struct Range { QChar first, last; };
    struct Token {
        Token(Kind k, QChar ch = {}) : kind(k), c(ch) {}
        Kind kind;
        QChar c;                    // Char
        bool negated = false;       // List
        std::vector<Range> ranges;  // List: single characters are ranges of one
    };
    bool matchesOne(const Token& t, QChar c) const;

    std::vector<Token> tokens_;
};

// `text LIKE pattern` in the engine's language (raises dao::err::InvalidPattern for a faulty one).
bool likeMatches(QStringView text, QStringView pattern);

} // namespace dao
