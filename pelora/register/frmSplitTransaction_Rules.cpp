// The rules of the split lines: their signed amounts, what a line edit writes, and the texts under
// the grid. Pure over the data-file library's vocabulary, so they are tested without the dialog.
#include "pelora/register/frmSplitTransaction.h"

#include "platform/runtime/Format.h"
#include "zel/clsZel.h"
#include "zel/ZelEnums.h"

#include <algorithm>
#include <cmath>

// Asks the library whether the parent's transaction type is a decrease for an account of this
// type. SplitLineSignedAmount flips every line once more when it is, so a line's sign is read
// against the parent's direction rather than the account's.
bool SplitParentDecreases(_clsZel& zel, int32_t accountType, int32_t parentTransactionType) {
    return zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                 parentTransactionType, accountType)
               .toLong() == zelIODTDecrease;
}

rt::Currency SplitLineSignedAmount(_clsZel& zel, rt::Currency total, int32_t t, int32_t lineBasicType, bool ownAccount,
                                   int32_t accountType, int32_t parentTransactionType) {
    // The sign comes from two independent flips. The first is the line's own direction and the
    // second is the parent's. For example, a line of 100 that is itself a decrease, under a
    // decreasing parent, is negated twice and returns 100.
    rt::Currency v = total;
    bool negate = false;
    // A line whose basic type lacks the fund bit takes its direction from the basic-type table's
    // fund-side increase-or-decrease entry. A fund transfer line is negated exactly when
    // ownAccount is true. Any other fund line is negated when the fund-type table marks its type
    // as a decrease for this account type.
    if (!(lineBasicType & zelBATFund))
        negate = zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
                                                        t, lineBasicType)
                     .toLong() == zelIODTDecrease;
    else if (t == zelTTTransfer)
        negate = ownAccount;
    else
        negate = zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeIncreaseOrDecreaseType, t,
                                                       accountType)
                     .toLong() == zelIODTDecrease;
    if (negate)
        v = -v;
    if (SplitParentDecreases(zel, accountType, parentTransactionType))
        v = -v;
    return v;
}

SplitLineWrite SplitLineToWrite(rt::Currency v, bool transfer, int32_t accountNumber, int32_t otherAccount) {
    SplitLineWrite w;
    // Zero is not "out", so a zero line is written as an increase (or an incoming transfer) with a
    // total of 0.
    const bool out = v < rt::Currency();
    // Total is always the magnitude, and the direction moves into the type or the account pair.
    // For example, v = -25 gives Total 25 and a decrease, or a transfer from accountNumber to
    // otherAccount.
    w.Total = out ? -v : v;
    if (transfer) {
        w.TransactionType = zelTTTransfer;
        // Money leaving the parent account goes from it to the other account; money coming in
        // comes from the other account.
        w.AccountNumber = out ? accountNumber : otherAccount;
        w.ToOrFundAccountNumber = rt::Variant(out ? otherAccount : accountNumber);
    } else {
        w.TransactionType = out ? zelTTDecrease : zelTTIncrease;
        // ToOrFundAccountNumber keeps its default here: only a transfer sets it.
        w.AccountNumber = accountNumber;
    }
    return w;
}

// An unscheduled line names its type through the library's fund-type name. A scheduled decrease or
// increase uses fixed words that swap between liability and creditor-rights accounts, and a
// scheduled transfer uses the basic-type name. Any other type returns current unchanged.
QString SplitDescriptionCaption(_clsZel& zel, int32_t accountType, bool scheduled, int32_t t, const QString& current) {
    const QString a = zel.GetAccountTypeInfo(zelAccountTypeName, accountType).toString();
    const auto caption = [&](const QString& typeName) {
        return QStringLiteral("分解") + a + QStringLiteral("帐户的“") + typeName + QStringLiteral("”交易。");
    };
    if (!scheduled)
        return caption(zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeName, t, accountType).toString());
    if (t == zelTTDecrease)
        return caption(accountType == zelATLiability         ? QStringLiteral("增加")
                       : accountType == zelATCreditorRights ? QStringLiteral("减少")
                                                             : QStringLiteral("付款"));
    if (t == zelTTIncrease)
        return caption(accountType == zelATLiability         ? QStringLiteral("减少")
                       : accountType == zelATCreditorRights ? QStringLiteral("增加")
                                                             : QStringLiteral("收款"));
    if (t == zelTTTransfer) {
        const int32_t basic = zel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, accountType).toLong();
        return caption(zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeName, t, basic).toString());
    }
    return current;
}

SplitAmountTexts SplitUnassignedTexts(rt::Currency totalValue, int32_t parentEditType, rt::Currency splitTotal) {
    const auto money = [](rt::Currency c) { return rt::Format(rt::Variant(c), QStringLiteral("#,##0.00")); };
    // When the parent has an amount, or is being edited, the label shows what is still unassigned.
    // For example, a total of 100.00 with lines summing to 60.00 shows 40.00. Otherwise it shows
    // the lines' sum.
    if (totalValue != rt::Currency() || parentEditType == zelMTRTEdit)
        return {QStringLiteral("未指定金额:"), money(totalValue - splitTotal)};
    return {QStringLiteral("合计金额:"), money(splitTotal)};
}

double SplitCategoryBoxWidth(double cellWidth, double widestCategoryWidth) {
    // The result lies between half the cell (rounded) and three fifths (floored), and half wins if
    // the two cross. For example, cellWidth 1000 and widest 700.2 give min(701, 600) = 600, then
    // max(500, 600) = 600. A widest of 300 gives 500.
    const double half = std::floor(cellWidth / 2 + 0.5);
    const double most = std::floor(cellWidth * 3 / 5);
    return std::max(half, std::min(std::ceil(widestCategoryWidth), most));
}
