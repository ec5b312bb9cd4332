#include "platform/db/LikePattern.h"
#include "platform/db/DaoErrors.h"
#include "platform/runtime/Text.h"

namespace dao {

namespace {

// The collation folds letter case of the basic Latin letters only.
QChar fold(QChar c) { return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c; }

int order(QChar a, QChar b) { return rt::StrComp936(QStringView(&a, 1), QStringView(&b, 1)); }

// Reads the list that starts after the "[" at `open`; returns the index of its "]" or -1.
// Calls `add(first, last)` for every character or range of the list.
template <typename Add>
int readList(QStringView p, int open, bool& negated, LikeFault& fault, Add add) {
    int i = open + 1;
    negated = false;
    const int close = p.indexOf(u']', i);
    if (close < 0) {
        fault = LikeFault::UnclosedBracket;
        return -1;
    }
    // "!" opens a negated list only when something follows it: "[!]" is the character "!".
    if (p[i] == u'!' && i + 1 < close) {
        negated = true;
        ++i;
    }
    while (i < close) {
        const QChar first = p[i];
        // "-" between two characters makes a range; at the start or end of the list it is itself.
        if (i + 2 < close && p[i + 1] == u'-') {
            const QChar last = p[i + 2];
            if (order(first, last) > 0) {
                fault = LikeFault::ReversedRange;
                return -1;
            }
            add(first, last);
            i += 3;
        } else {
            add(first, first);
            ++i;
        }
    }
    return close;
}

} // namespace

LikeCheck LikePattern::check(QStringView p) {
    for (int i = 0; i < p.size(); ++i) {
        if (p[i] != u'[') continue;
        bool negated = false;
        LikeFault fault = LikeFault::None;
        const int close = readList(p, i, negated, fault, [](QChar, QChar) {});
        if (close < 0) return {fault, i};
        i = close;
    }
    return {};
}

LikePattern::LikePattern(QStringView p) {
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'*') {
            // Runs of "*" mean what one means.
            if (tokens_.empty() || tokens_.back().kind != Kind::Star) tokens_.push_back(Kind::Star);
        } else if (c == u'?') {
            tokens_.push_back(Kind::Any);
        } else if (c == u'#') {
            tokens_.push_back(Kind::Digit);
        } else if (c == u'[') {
            Token t(Kind::List);
            LikeFault fault = LikeFault::None;
            const int close = readList(p, i, t.negated, fault,
                                       [&](QChar first, QChar last) { t.ranges.push_back({first, last}); });
            if (close < 0) err::raise(err::InvalidPattern, p.toString());
            i = close;
            // "[]" stands for the empty text: it matches without taking a character.
            if (!t.ranges.empty()) tokens_.push_back(std::move(t));
        } else {
            tokens_.push_back(Token(Kind::Char, fold(c)));
        }
    }
}

bool LikePattern::matchesOne(const Token& t, QChar c) const {
    switch (t.kind) {
    case Kind::Any: return true;
    case Kind::Digit: return c >= u'0' && c <= u'9';
    case Kind::Char: return fold(c) == t.c;
    case Kind::List: {
        bool in = false;
        for (const Range& r : t.ranges) {
            if (r.first == r.last ? fold(c) == fold(r.first) : order(r.first, c) <= 0 && order(c, r.last) <= 0) {
                in = true;
                break;
            }
        }
        return in != t.negated;
    }
    case Kind::Star: break;
    }
    return false;
}

bool LikePattern::matches(QStringView text) const {
    // Every token but "*" takes exactly one character, so a mismatch only ever needs to go back
    // to the last "*" and let it take one character more: linear in practice, never exponential.
    const int n = int(tokens_.size());
    int ti = 0, si = 0, starTi = -1, starSi = 0;
    while (si < text.size()) {
        if (ti < n && tokens_[ti].kind == Kind::Star) {
            starTi = ti++;
            starSi = si;
        } else if (ti < n && matchesOne(tokens_[ti], text[si])) {
            ++ti;
            ++si;
        } else if (starTi >= 0) {
            ti = starTi + 1;
            si = ++starSi;
        } else {
            return false;
        }
    }
    while (ti < n && tokens_[ti].kind == Kind::Star) ++ti;
    return ti == n;
}

bool likeMatches(QStringView text, QStringView pattern) { return LikePattern(pattern).matches(text); }

} // namespace dao
