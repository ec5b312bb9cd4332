// The save of the transaction edit dialog assembled from its fields: the checks in their order,
// each refusal with the field it sends the user back to, and the arguments of the store.
#include "pelora/register/frmEditTransaction.h"

#include "pelora/fields/FrequencyFields.h"

#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace {

// Answers true only for a liability or creditor-rights account type. An account whose type could
// not be read (nothing) counts as neither, so the liability-to-liability check of step 20 lets it
// pass.
bool liabilityKind(std::optional<int32_t> type) {
    return type && (*type == zelATLiability || *type == zelATCreditorRights);
}

// An absent pick is stored as a database null, never as record number 0.
rt::Variant orNull(const std::optional<int32_t>& v) { return v ? rt::Variant(*v) : rt::Variant::null(); }

// A number box's text as a double, 0 when empty or unreadable (the leave checks accepted it).
double numberOf(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0;
    try {
        return rt::CDbl(rt::Variant(text.trimmed()));
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

// For a fund account only AllowNegative is decided: the amount keeps AmountKind 0, and the
// commission is never recomputed. Negative is allowed exactly when the library names a reverse
// type, which matches step 18 of AssembleEditTransaction, where a negative amount without a
// reverse type is refused.
EditTotalRule EditTotalEntryRule(_clsZel& zel, int32_t basicAccountType, int32_t transactionType) {
    EditTotalRule r;
    if (basicAccountType & zelBATFund) {
        r.AllowNegative = zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeReverseTransactionType,
                                                                 transactionType, basicAccountType, QString(), false)
                              .toLong() != zelTTNone;
        return r;
    }
    // Outside fund accounts AllowNegative stays false, so an investment total is never negative.
    r.AmountKind = 1;
    r.RecomputeCommission = transactionType == zelTTBuy || transactionType == zelTTSell ||
                            transactionType == zelTTReinvestDivident || transactionType == zelTTReinvestInterest;
    return r;
}

bool EditQuantityRecomputes(int32_t transactionType) {
    return transactionType != zelTTIncrease && transactionType != zelTTDecrease && transactionType != zelTTTransfer;
}

// The own account's half is the low four bits and the other account's half is bits 4 to 6. They
// change places and the price-record bit is kept. For example, with the price-record bit clear,
// 0x21 (own 1, other 2) becomes 0x12.
int32_t SwapFlagSides(int32_t flagType) {
    const int32_t own = flagType & 15;
    const int32_t other = (flagType >> 4) & 7;
    return (flagType & zelTFTPriceRecordTransaction) | (own << 4) | other;
}

EditTransactionSave AssembleEditTransaction(const EditTransactionFields& f, _clsZel& zel,
                                            const std::function<std::optional<int32_t>(int32_t)>& accountType,
                                            const QString& transferCategoryName, const QString& splitCategoryName,
                                            const QString& buyInvestmentCategoryName) {
    // Each check below either fills part of s or returns through refuse. The first failing check
    // therefore wins. Whatever was already filled stays in the returned value, but the caller
    // stores nothing while Refusal is non-empty.
    EditTransactionSave s;
    const bool fund = (f.BasicAccountType & zelBATFund) != 0;
    const QString basicName = zel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, f.BasicAccountType).toString();
    const auto refuse = [&](const QString& message, EditField field) {
        s.Refusal = message;
        s.Focus = field;
        return s;
    };
    // On a negative fund transfer step 18 swaps the two accounts, so the from box really names the
    // account paid into. For that reason steps 6 and 11 pick these two messages by sign.
    const QString inAccount = QStringLiteral("您必须选择一个转入帐户。");
    const QString outAccount = QStringLiteral("您必须选择一个转出帐户。");

    // 4. the amount
    rt::Currency amount;
    // An empty total box is not refused: amount stays the zero default. Only text that CCur cannot
    // read sends the user back to the total.
    if (!f.TotalText.trimmed().isEmpty()) {
        try {
            amount = rt::CCur(rt::Variant(f.TotalText.trimmed()));
        } catch (const std::exception&) {
            return refuse(QStringLiteral("请输入一个有效的金额。"), EditField::Total);
        }
    }
    // The sign is taken once from the typed amount. Steps 6, 11, 14 and 18 all use it, even after
    // the type changes.
    const bool negative = amount < rt::Currency();
    // 5. the type
    if (fund) {
        // A fund register's type comes from the caller's member. Other registers must pick one in
        // the type list.
        s.TransactionType = f.TransactionType;
    } else {
        if (!f.InvestmentType)
            return refuse(QStringLiteral("您必须选择一种交易类型。"), EditField::TransactionType);
        s.TransactionType = *f.InvestmentType;
    }
    // 6. the account
    if (s.TransactionType == zelTTTransfer) {
        // A transfer is booked on its from-account, and the account list is not consulted.
        if (!f.FromAccount)
            return refuse(fund && negative ? inAccount : outAccount, EditField::FromAccount);
        s.Account = *f.FromAccount;
    } else {
        if (!f.Account)
            return refuse(QStringLiteral("您必须选择一个") + basicName + QStringLiteral("帐户。"), EditField::Account);
        s.Account = *f.Account;
    }
    // 7. the account item
    if (!zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeIfCanOK, f.LayoutTransactionType,
                                                f.BasicAccountType, QString(), f.LayoutHasAccountItem)
             .toBool())
        return refuse(QStringLiteral("您必须选择一个") + basicName +
                          zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeColumnString,
                                                                 f.LayoutTransactionType, f.BasicAccountType,
                                                                 QStringLiteral("AccountItem"), f.LayoutHasAccountItem)
                              .toString() +
                          QStringLiteral("。"),
                      EditField::AccountItem);
    // The library check above has already passed, so an item that is still absent is allowed and
    // stored as null.
    s.AccountItem = orNull(f.AccountItem);
    // 8. the record type
    s.RecordType = f.Scheduled ? zelTRTPaymentCalendar : (f.Void ? zelTRTVoid : zelTRTCommon);
    // 9. the date
    if (f.Date)
        s.Date = *f.Date;
    else if (f.Scheduled)
        return refuse(QStringLiteral("您必须输入下次到期日。"), EditField::Date);
    else
        s.Date = zel.zelMaxDate();
    // 10. the number
    s.Number = f.NumberShown ? f.Number : QString();
    // An empty or unreadable date refuses only a scheduled transaction; any other transaction gets
    // zelMaxDate. A number on a scheduled transaction is dropped without a refusal, and
    // NumberCleared lets the caller show the notice and empty the box.
    if (!s.Number.isEmpty() && f.Scheduled) {
        s.Number.clear();
        s.NumberCleared = true;
    }
    // 11. the to-or-fund account
    if (fund || s.TransactionType == zelTTTransfer) {
        // A fund non-transfer leaves ToOrFundAccount null. A transfer of either kind takes the
        // to-account and refuses without one.
        if (s.TransactionType == zelTTTransfer) {
            if (!f.ToAccount)
                return refuse(fund && negative ? outAccount : inAccount, EditField::ToAccount);
            s.ToOrFundAccount = rt::Variant(*f.ToAccount);
        }
    } else if (f.FromAccountShown) {
        // An investment non-transfer takes its fund account from whichever of the from/to boxes is
        // shown, trying the from box first.
        s.ToOrFundAccount = orNull(f.FromAccount);
    } else if (f.ToAccountShown) {
        s.ToOrFundAccount = orNull(f.ToAccount);
    }
    // 12. the payee
    s.Payee = orNull(f.Payee);
    // 13, 14. category and subcategory; the transfer entry makes a transfer to the account
    // chosen beside it
    bool transferByCategory = false;
    // The category counts only when its box is shown and a line is chosen. The buy-investment
    // refusal applies only to fund accounts, and only when a reserved name is passed; the default
    // empty name skips it.
    if (f.CategoryShown && f.Category) {
        if (fund && !buyInvestmentCategoryName.isEmpty() && f.CategoryText == buyInvestmentCategoryName)
            return refuse(QStringLiteral("买入投资只能在买入投资对话框中输入。请选择另外的收支类别。"), EditField::Category);
        // The transfer entry is not stored as a category. It turns the type into a transfer, and
        // the subcategory box then supplies the destination account.
        if (f.CategoryText == transferCategoryName) {
            transferByCategory = true;
            s.TransactionType = zelTTTransfer;
        } else {
            s.Category = rt::Variant(*f.Category);
            // The split entry is stored as a real category. Split tells the caller to attach the
            // split lines as its parts.
            s.Split = f.CategoryText == splitCategoryName;
        }
    }
    if (f.SubCategoryShown && f.SubCategory) {
        if (transferByCategory)
            s.ToOrFundAccount = rt::Variant(*f.SubCategory);
        else
            s.SubCategory = rt::Variant(*f.SubCategory);
    } else if (transferByCategory) {
        // A transfer by category whose subcategory box names no account is refused there. The
        // message is chosen by sign because step 18 will swap the accounts.
        return refuse(negative ? outAccount : inAccount, EditField::SubCategory);
    }
    // 15. the classifications
    s.Classification1Item = orNull(f.Classification1Item);
    s.Classification1SubItem = orNull(f.Classification1SubItem);
    s.Classification2Item = orNull(f.Classification2Item);
    s.Classification2SubItem = orNull(f.Classification2SubItem);
    // 16. the flag: the own account's half is the one chosen; the other account's half and the
    // price-record mark of a stored record stay
    if (f.Scheduled)
        s.FlagType = 0;
    else if (f.Edit)
        s.FlagType = (f.StoredFlagType / 16) * 16 + f.Flag;
    else
        s.FlagType = f.Flag;
    // 17. quantity and price
    s.Quantity = numberOf(f.QuantityText);
    // Unreadable quantity or price text becomes 0 here rather than a refusal.
    s.Price = numberOf(f.PriceText);
    // 18. a negative amount is stored as the reverse type
    if (negative) {
        // The reverse is looked up for the type as it stands now, so a transfer by category asks
        // for the transfer's reverse.
        const int32_t reverse = zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeReverseTransactionType,
                                                                       s.TransactionType, f.BasicAccountType, QString(),
                                                                       false)
                                    .toLong();
        if (reverse == zelTTNone)
            return refuse(zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeColumnString,
                                                                 f.LayoutTransactionType, f.BasicAccountType,
                                                                 QStringLiteral("Total"), f.LayoutHasAccountItem)
                                  .toString() +
                              QStringLiteral("不能输入负数。请重新输入。"),
                          EditField::Total);
        // Only a transfer with a to-account swaps sides. For example, if account 7 holds -50 to
        // account 9, the result is account 9 to account 7 holding 50, with the flag halves swapped
        // by SwapFlagSides.
        if (s.TransactionType == zelTTTransfer && !s.ToOrFundAccount.isNull()) {
            // The accounts change places, and each keeps its own reconcile state.
            const int32_t other = s.ToOrFundAccount.toLong();
            s.ToOrFundAccount = rt::Variant(s.Account);
            s.Account = other;
            s.FlagType = SwapFlagSides(s.FlagType);
        }
        // The type is replaced only after the swap test above, which still needs to see the
        // transfer type. Negating the amount makes the stored total positive.
        s.TransactionType = reverse;
        amount = -amount;
    }
    s.Total = amount;
    // 19. the comment
    s.Comment = f.Comment;
    // 20. the transfer checks
    if (s.TransactionType == zelTTTransfer) {
        // A refusal goes back to the from box when the transfer was made in the from/to boxes. For
        // a transfer by category, or when the from box is hidden, it goes to the subcategory box.
        const EditField at = f.FromAccountShown && !transferByCategory ? EditField::FromAccount : EditField::SubCategory;
        // This runs after any swap; swapping does not change whether the two accounts are equal.
        if (!s.ToOrFundAccount.isNull() && s.ToOrFundAccount.toLong() == s.Account)
            return refuse(QStringLiteral("转出帐户与转入帐户不能为同一个帐户。"), at);
        if (!s.ToOrFundAccount.isNull() && liabilityKind(accountType(s.Account)) &&
            liabilityKind(accountType(s.ToOrFundAccount.toLong())))
            return refuse(QStringLiteral("负债或债权帐户不能转帐到负债或债权帐户。"), at);
    }
    // 21. the schedule
    if (f.Scheduled) {
        // No chosen frequency means monthly. The every-N value stays 1 unless its box is open and
        // holds text.
        s.FrequencyType = f.FrequencyType.value_or(zelFTMonthly);
        s.FrequencyExtInfo = 1;
        if (f.FrequencyExtInfoOpen && !f.FrequencyExtInfoText.trimmed().isEmpty())
            s.FrequencyExtInfo = FrequencyExtInfoValue(f.FrequencyExtInfoText);
        // With the box closed, the last due date is the next due date itself. Open but empty means
        // no end (zelMaxDate). So the check below can refuse only a date typed into an open box
        // that is earlier than the next due date.
        s.LastDueDate = f.LastDueDateOpen ? f.LastDueDate.value_or(zel.zelMaxDate()) : s.Date;
        if (s.LastDueDate < s.Date)
            return refuse(QStringLiteral("截止日期不能早于下次到期日。"), EditField::LastDueDate);
    } else {
        // A transaction that is not scheduled gets no frequency, every-N 1, and zelMaxDate as its
        // end.
        s.FrequencyType = zelFTNone;
        s.FrequencyExtInfo = 1;
        s.LastDueDate = zel.zelMaxDate();
    }
    return s;
}
