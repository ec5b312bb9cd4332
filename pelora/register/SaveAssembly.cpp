/*
 * Turns a snapshot of the entry row into either the arguments of one transaction write or a
 * refusal that carries a message and the field to focus. An Assembler runs fixed steps in order.
 * Each step reads the snapshot and fills the shared write record along with the working amount,
 * account and other-account values. Later steps rely on earlier ones: the type decides which lists
 * are read, the category step can turn the row into a transfer, and the negative step reverses
 * type, sign and sides. The first refusal ends the chain. The helpers at the end build the write's
 * other messages.
 */
#include "pelora/register/SaveAssembly.h"

#include "pelora/fields/EntryChecks.h"
#include "zel/clsZel.h"

namespace {

const QString kChooseTypeMessage = QStringLiteral("您必须选择一种交易类型。");
const QString kChooseFromAccount = QStringLiteral("您必须选择一个转出帐户。");
const QString kChooseToAccount = QStringLiteral("您必须选择一个转入帐户。");
const QString kSameAccountMessage = QStringLiteral("转出帐户与转入帐户不能为同一个帐户。");
const QString kLiabilityMessage = QStringLiteral("负债或债权帐户不能转帐到负债或债权帐户。");
const QString kNoDateMessage = QStringLiteral("您必须输入交易的日期。");

// Only these three types have two account sides: the negative step swaps their sides, and the
// transfer checks apply to them alone.
bool isTransferType(int32_t t) { return t == zelTTTransfer || t == zelTTTransferTo || t == zelTTTransferFrom; }
bool isLiabilityKind(int32_t accountType) { return accountType == zelATLiability || accountType == zelATCreditorRights; }
// An unselected list line gives a null key rather than a zero.
rt::Variant keyOf(const std::optional<int32_t>& v) { return v ? rt::Variant(int(*v)) : rt::Variant::null(); }
// A null or empty answer from the library gives the fallback, so a missing reverse type or
// direction reads as none.
int32_t longOr(const rt::Variant& v, int32_t fallback) { return v.isNull() || v.isEmpty() ? fallback : v.toLong(); }

// The steps share their working values; each refusal ends the assembly at once.
struct Assembler {
    const EntryRowSnapshot& row;
    _clsZel& zel;
    const EntryAccountLookup& lookup;
    SaveAssembly out;
    // w is a reference into out, so every step writes straight into the result AssembleSave
    // returns; out must stay declared before it for the binding to be valid.
    TransactionWrite& w = out.write;
    bool fund = (row.accountFlags & zelBATFund) != 0;
    // Stays zero when neither the total box nor the deposit box has text.
    rt::Currency amount{};
    // Set when the amount came from the deposit column. It decides the direction of a transfer by
    // category outside the edit area.
    bool depositColumn = false;
    // account starts as the register's account and other as null. The account, other, subcategory,
    // direction and negative steps may overwrite or swap them before transferChecks copies them
    // into w.
    rt::Variant account{}, other = rt::Variant::null();
    int32_t fundDirection = zelIODTNone; // the fund direction question of a transfer by category

    // Returning false lets a step return this call directly, which stops the chain in run.
    bool refuse(const QString& message, EntryField field) {
        out.outcome = SaveAssembly::Refuse;
        out.message = message;
        out.field = field;
        return false;
    }

    // A box's number as the field check left it; a text that does not read refuses the save.
    bool money(const QString& text, int box, rt::Currency& value) {
        const NumberEntry e = CheckNumberText(NumberField::Amount, text, true);
        if (!e.accepted)
            return refuse(InvalidNumberMessage(NumberField::Amount, fund ? 0 : 1, true), TextField(box));
        value = e.money;
        return true;
    }
    bool number(NumberField kind, const QString& text, int box, double& value) {
        const NumberEntry e = CheckNumberText(kind, text);
        if (!e.accepted)
            return refuse(InvalidNumberMessage(kind), TextField(box));
        value = e.number;
        return true;
    }

    bool run() {
        // editState 1 writes a new record with record number 0; any other value edits the record
        // number kept in the snapshot.
        w.mode = row.editState == 1 ? zelMTRTNew : zelMTRTEdit;
        w.recordNumber = row.editState == 1 ? 0 : row.recordNumber;
        // The && chain stops at the first step that returns false. A refusal therefore leaves
        // every later field of w unwritten and out.outcome set to Refuse.
        return amountStep() && typeStep() && accountStep() && itemStep() && recordTypeStep() && dateStep() &&
               otherStep() && categoryStep() && subCategoryStep() && quantityStep() && directionStep() &&
               negativeStep() && transferChecks() && flagStep();
    }

    bool amountStep() {
        // The total box (5) wins over the deposit box. With the total empty and the deposit box
        // visible, the row counts as a deposit even when that box is empty too, and the amount
        // stays zero.
        if (!row.totalText.isEmpty())
            return money(row.totalText, 5, amount);
        if (row.depositVisible) {
            depositColumn = true;
            return row.depositText.isEmpty() || money(row.depositText, 6, amount);
        }
        return true;
    }

    bool typeStep() {
        // The type has three sources. A fund register with the edit area shown uses the pressed
        // activity button. An investment account must have a line chosen in list 11. Any other
        // register takes it from the column used: an empty total means an increase.
        if (fund && row.editAreaShown) {
            w.transactionType = row.activityType;
        } else if (row.accountFlags & zelBATInvestment) {
            if (!row.selected[11])
                return refuse(kChooseTypeMessage, ListField(11));
            w.transactionType = *row.selected[11];
        } else {
            w.transactionType = row.totalText.isEmpty() ? zelTTIncrease : zelTTDecrease;
        }
        return true;
    }

    bool accountStep() {
        account = rt::Variant(int(row.accountNumber));
        // Only a Transfer or TransferFrom in the edit area takes its account from list 1. For a
        // fund register with a negative amount the message asks for the to-account, because the
        // negative step later swaps the sides of a transfer.
        if ((w.transactionType == zelTTTransfer || w.transactionType == zelTTTransferFrom) && row.editAreaShown) {
            if (!row.selected[1])
                return refuse(fund && amount < rt::Currency() ? kChooseToAccount : kChooseFromAccount, ListField(1));
            account = rt::Variant(int(*row.selected[1]));
        }
        return true;
    }

    bool itemStep() {
        if (row.selected[0]) {
            w.accountItem = rt::Variant(int(*row.selected[0]));
            return true;
        }
        // With no item chosen, the library decides whether this arranged type and account may be
        // saved without one. If not, the message names the account type's item, and list 0 gets
        // the focus.
        const bool canOK = zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeIfCanOK,
                                                                  row.editTransactionType, row.accountFlags,
                                                                  QString(), row.editHasAccountItem)
                               .toBool();
        if (!canOK)
            return refuse(QStringLiteral("您必须选择一个") +
                              zel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, row.accountFlags).toString() +
                              QStringLiteral("项目。"),
                          ListField(0));
        return true;
    }

    bool recordTypeStep() {
        w.recordType = row.voidChecked ? zelTRTVoid : zelTRTCommon;
        // A changed transaction keeps the split bit of its stored record type whether or not it is
        // marked void; a new one never gets it here.
        if (row.editState != 1 && (row.storedRecordType & zelTRTSplit))
            w.recordType += zelTRTSplit;
        return true;
    }

    // An ordinary transaction always has a date: an empty box would store the file's "no date"
    // bound, and the transaction would drop out of every dated view of the register.
    bool dateStep() {
        if (row.dateText.isEmpty())
            return refuse(kNoDateMessage, TextField(2));
        try {
            // ConvertToDate throws on text it cannot read; the refusal then quotes the program's
            // date display format.
            w.date = zel.ConvertToDate(row.dateText);
        } catch (const std::exception&) {
            return refuse(InvalidDateMessage(row.dateFormat), TextField(2));
        }
        w.number = row.numberText;
        return true;
    }

    bool otherStep() {
        const int32_t t = w.transactionType;
        // Transfer and TransferTo need their other side from list 2, with the fund sign rule of
        // the account step but the two messages exchanged. TransferFrom's other side is the
        // register's own account, since list 1 supplied the account.
        if (t == zelTTTransfer || t == zelTTTransferTo) {
            if (!row.selected[2])
                return refuse(fund && amount < rt::Currency() ? kChooseFromAccount : kChooseToAccount, ListField(2));
            other = rt::Variant(int(*row.selected[2]));
        } else if (t == zelTTTransferFrom) {
            other = rt::Variant(int(row.accountNumber));
        } else if (!fund) {
            if (row.listVisible[1])
                other = keyOf(row.selected[1]);
            else if (row.listVisible[2])
                other = keyOf(row.selected[2]);
        }
        w.payee = keyOf(row.selected[3]);
        return true;
    }

    bool categoryStep() {
        if (row.listVisible[4] && row.selected[4]) {
            // Choosing the reserved transfer category turns the row into a Transfer and leaves
            // category null. Both reserved names are compared only when they are non-empty, so an
            // empty name never matches.
            if (!row.transferCategoryName.isEmpty() && row.categoryText == row.transferCategoryName) {
                w.transfer = true;
                w.transactionType = zelTTTransfer;
            } else {
                w.category = rt::Variant(int(*row.selected[4]));
                w.split = !row.splitCategoryName.isEmpty() && row.categoryText == row.splitCategoryName;
            }
        }
        return true;
    }

    QString directionMessage() const {
        // Example: in the edit area, an amount of 100 with a Decrease direction, or -100 with
        // Increase, asks for the to-account. Outside the edit area, a non-negative total-column
        // amount or a negative deposit does.
        const bool zeroOrMore = amount >= rt::Currency();
        bool into;
        if (row.editAreaShown)
            into = (zeroOrMore && fundDirection == zelIODTDecrease) || (!zeroOrMore && fundDirection == zelIODTIncrease);
        else
            into = (zeroOrMore && !depositColumn) || (!zeroOrMore && depositColumn);
        return into ? kChooseToAccount : kChooseFromAccount;
    }

    bool subCategoryStep() {
        // The library is asked only for a transfer by category in the edit area; outside it, the
        // deposit column plays that part.
        if (w.transfer && row.editAreaShown)
            fundDirection = longOr(zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                                        row.editTransactionType, row.accountType),
                                   zelIODTNone);
        // For a transfer by category, list 5 holds the other account instead of a subcategory, and
        // it must have a line chosen whenever it is visible.
        if (row.listVisible[5]) {
            if (row.selected[5]) {
                if (w.transfer)
                    other = rt::Variant(int(*row.selected[5]));
                else
                    w.subCategory = rt::Variant(int(*row.selected[5]));
            } else if (w.transfer) {
                return refuse(directionMessage(), ListField(5));
            }
        }
        w.class1Item = keyOf(row.selected[6]);
        w.class1SubItem = keyOf(row.selected[7]);
        w.class2Item = keyOf(row.selected[8]);
        w.class2SubItem = keyOf(row.selected[9]);
        return true;
    }

    bool quantityStep() {
        // An empty quantity or price box is skipped and leaves w's zero. A text that does not read
        // refuses the save with box 3 or box 4.
        return (row.quantityText.isEmpty() || number(NumberField::Quantity, row.quantityText, 3, w.quantity)) &&
               (row.priceText.isEmpty() || number(NumberField::Price, row.priceText, 4, w.price));
    }

    // A transfer by category into the register's account: the money comes from the chosen account.
    bool directionStep() {
        // Example: a deposit-column transfer by category outside the edit area swaps the sides, so
        // account becomes the chosen account and other becomes the register's account.
        if (w.transfer && ((row.editAreaShown && fundDirection == zelIODTIncrease) || (!row.editAreaShown && depositColumn)))
            std::swap(account, other);
        return true;
    }

    bool negativeStep() {
        if (!(amount < rt::Currency()))
            return true;
        const int32_t t = w.transactionType;
        // The reverse type comes from the fund or the basic vocabulary, depending on the register.
        const int32_t reverse =
            fund ? longOr(zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeReverseTransactionType, t,
                                                                row.accountType),
                          zelTTNone)
                 : longOr(zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeReverseTransactionType, t,
                                                                 row.accountFlags, QString(), false),
                          zelTTNone);
        // With no reverse type, the refusal starts with the amount column's caption (asked for the
        // row's arranged type) and sends the focus to box 5.
        if (reverse == zelTTNone) {
            const QString caption =
                fund ? zel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeColumnString,
                                                             row.editTransactionType, row.accountType,
                                                             QStringLiteral("Total"))
                           .toString()
                     : zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeColumnString,
                                                              row.editTransactionType, row.accountFlags,
                                                              QStringLiteral("Total"), false)
                           .toString();
            return refuse(caption + QStringLiteral("不能输入负数。请重新输入。"), TextField(5));
        }
        // Example: -50 with account A and other B becomes the reverse type with 50, account B and
        // other A.
        if (isTransferType(t))
            std::swap(account, other);
        w.transactionType = reverse;
        amount = -amount;
        return true;
    }

    bool transferChecks() {
        // From here the working values are final. A non-transfer, or a transfer with no other
        // side, needs no further check.
        w.account = account.toLong();
        w.other = other;
        w.total = amount;
        w.comment = row.commentText;
        const int32_t t = w.transactionType;
        if (!isTransferType(t) || other.isNull())
            return true;
        // A refusal goes to list 1 when it is visible; otherwise to list 5 for a Transfer and to
        // list 2 for the other transfer types.
        const EntryField field = row.listVisible[1] ? ListField(1) : (t == zelTTTransfer ? ListField(5) : ListField(2));
        const int32_t otherNumber = other.toLong();
        if (otherNumber == w.account)
            return refuse(kSameAccountMessage, field);
        // An account the lookup does not find skips both the liability test and the notice.
        const std::optional<EntryAccount> a = lookup(w.account), b = lookup(otherNumber);
        if (a && b && isLiabilityKind(a->type) && isLiabilityKind(b->type))
            return refuse(kLiabilityMessage, field);
        // When neither side is the register's account, the notice names both accounts so the user
        // knows where the transaction can be seen.
        if (a && b && w.account != row.accountNumber && otherNumber != row.accountNumber) {
            const auto typeName = [&](const EntryAccount& x) {
                return zel.GetAccountTypeInfo(zelAccountTypeName, x.type, QString()).toString();
            };
            out.notice = QStringLiteral("交易将被存入") + typeName(*a) + QStringLiteral("帐户“") + a->name +
                         QStringLiteral("”。") + QStringLiteral("在当前帐户下您不能查看该交易，您可以转向") +
                         typeName(*a) + QStringLiteral("帐户“") + a->name + QStringLiteral("”或") + typeName(*b) +
                         QStringLiteral("帐户“") + b->name + QStringLiteral("”来查看该交易。");
        }
        return true;
    }

    // The chosen flag belongs to the register's account's side; the other side keeps its stored
    // flag. When the sides changed places since the row was stored, the stored halves change
    // places with them, so each account keeps its own reconcile state.
    bool flagStep() {
        // True when the register's account ended up as the other side, whose flag lives in the
        // upper half.
        const bool otherIsCurrent = !other.isNull() && other.toLong() == row.accountNumber;
        if (row.editState == 1) {
            // Example: a new row with chosen flag 2 writes 32 when the register's account is the
            // other side, and 2 otherwise.
            w.flag = otherIsCurrent ? row.chosenFlag * 16 : row.chosenFlag;
            return true;
        }
        int32_t stored = row.storedFlag;
        const bool swapped = !row.storedAccount.isNull() && !row.storedOther.isNull() && !other.isNull() &&
                             row.storedAccount.toLong() == other.toLong() &&
                             row.storedOther.toLong() == w.account && w.account != other.toLong();
        // Swaps the halves while keeping bit 128. Example: stored 33 (upper 2, lower 1) becomes
        // 18. Only the upper half's low three bits move down.
        if (swapped)
            stored = (stored & 128) | ((stored & 15) << 4) | ((stored >> 4) & 7);
        // Example: with chosen 3 and stored 18, the account side keeps the upper 16 and writes 19.
        // The other side writes 48 plus the lower 2, giving 50.
        w.flag = otherIsCurrent ? row.chosenFlag * 16 + (stored & 15) : (stored / 16) * 16 + row.chosenFlag;
        return true;
    }
};

} // namespace

SaveAssembly AssembleSave(const EntryRowSnapshot& row, _clsZel& zel, const EntryAccountLookup& account) {
    // The braced list sets row, zel, lookup and an empty out; every other member takes its
    // default, and w binds to this object's out.
    Assembler a{row, zel, account, {}};
    // run's result can be ignored: out.outcome already says Write or Refuse.
    a.run();
    return a.out;
}

QString NumberTooLongMessage(int32_t n) {
    // The second count is half of n by integer division, so n of 9 gives 9 and 4.
    return QStringLiteral("交易号码只能为%1个数字、字母或其他符号，或者为%2个汉字。请输入一个在此范围内的交易号码。")
        .arg(n)
        .arg(n / 2);
}

QString TableFullMessage() {
    return QStringLiteral("您已输入了很多的交易记录，因此已不能输入交易记录。") +
           QStringLiteral("您可以先删除其他交易记录，然后再输入此交易记录。");
}

QString WriteFailedMessage() { return QStringLiteral("不能输入交易记录。请与程序开发商联系。"); }
