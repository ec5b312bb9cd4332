/*
 * Builds the SQL condition text for the fund and investment find dialogs. Each builder starts from
 * the placeholder " AND 1=1" and appends one " AND" term for each setting that is switched on and
 * filled. If nothing was appended, finish turns the placeholder back into an empty condition. Both
 * builders share the date and memo terms, and a memo pattern that the LIKE checker rejects stops
 * the build with a message instead of text.
 */
#include "pelora/register/modAccountRegister_Find.h"

#include "pelora/modGlobal.h"
#include "platform/db/LikePattern.h"
#include "platform/runtime/Convert.h"

namespace {

// finish compares against this seed, so settings that add no term yield "" rather than a condition
// that matches every row.
const QString kNoCondition = QStringLiteral(" AND 1=1");

// Numbers are written as Str writes them: a blank before a number that is not negative.
QString number(long n) { return rt::Str(rt::Variant(n)); }
// Doubles each single quote so the text stays inside its SQL literal: O'Neil becomes O''Neil.
QString quoted(QString text) { return text.replace(u'\'', QStringLiteral("''")); }

void appendDates(QString& text, const FindDateAndMemo& s) {
    // With only one box filled, the other bound becomes the library's earliest or latest date, so
    // both comparisons are always written.
    if (!s.fromDate && !s.toDate) return;
    text += QStringLiteral(" AND TransactionDate>=") + gZel.DateStr(s.fromDate.value_or(gZel.zelMinDate())).toString() +
            QStringLiteral(" AND TransactionDate<=") + gZel.DateStr(s.toDate.value_or(gZel.zelMaxDate())).toString();
}

// The memo text keeps the meaning of the engine's pattern characters; a list left open or a
// reversed range is the user's to mend, so it gets its own message rather than the search's
// general one.
bool appendMemo(QString& text, const FindDateAndMemo& s, QString& message) {
    if (!s.memoContains || s.memo.isEmpty()) return true;
    // The memo is wrapped in '*' so it matches anywhere in the comment: "rent" becomes "*rent*".
    // The pattern is checked before its quotes are doubled.
    const QString pattern = u'*' + s.memo + u'*';
    switch (dao::LikePattern::check(pattern).fault) {
    case dao::LikeFault::None: break;
    case dao::LikeFault::UnclosedBracket:
        message = QStringLiteral("注释文字中的“[”没有与之配对的“]”。“[…]”表示其中的任一字符；若要查找“[”本身，请写作“[[]”。");
        return false;
    case dao::LikeFault::ReversedRange:
        message = QStringLiteral("注释文字中“[…]”里的字符范围无效：“-”前的字符不能排在“-”后的字符之后。");
        return false;
    }
    text += QStringLiteral(" AND Comment LIKE '") + quoted(pattern) + u'\'';
    return true;
}

FindCondition finish(const QString& text, bool ok, const QString& message) {
    if (!ok) return {false, {}, message};
    return {true, text == kNoCondition ? QString() : text, {}};
}

} // namespace

FindCondition BuildFindCondition(const FundFindSettings& s) {
    QString text = kNoCondition;
    // Row types 2 and 5 filter on CategoryNumber, and 3 and 6 on SubCategoryNumber. Any other
    // type, or no selected entry, adds nothing.
    if (s.categoryIs && s.categoryRowType) {
        switch (*s.categoryRowType) {
        case 2:
        case 5: text += QStringLiteral(" AND CategoryNumber=") + number(s.categoryItemData); break;
        case 3:
        case 6: text += QStringLiteral(" AND SubCategoryNumber=") + number(s.categoryItemData); break;
        default: break;
        }
    }
    appendDates(text, s);
    if (s.payeeIs && s.payeeNumber) text += QStringLiteral(" AND PayeeNumber=") + number(*s.payeeNumber);
    if (s.numberIs && !s.number.isEmpty())
        text += QStringLiteral(" AND TransactionNumber='") + quoted(s.number) + u'\'';
    QString message;
    const bool ok = appendMemo(text, s, message);
    return finish(text, ok, message);
}

FindCondition BuildFindCondition(const InvestmentFindSettings& s) {
    QString text = kNoCondition;
    appendDates(text, s);
    if (s.transactionTypeIs && s.transactionType)
        text += QStringLiteral(" AND TransactionType=") + number(*s.transactionType);
    if (s.investmentIs && s.accountItemNumber)
        text += QStringLiteral(" AND AccountItemNumber=") + number(*s.accountItemNumber);
    QString message;
    const bool ok = appendMemo(text, s, message);
    return finish(text, ok, message);
}
