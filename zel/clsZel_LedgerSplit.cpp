// Split parts: attaching a part to its parent, dropping the parts of a transaction that is no
// longer split, parts following an edited parent, re-testing an edited part, and voiding or
// restoring parent and parts together.
#include "zel/ZelLedger.h"

namespace zel::ledger {

namespace {

// The part's flag: the parent's own reconcile state in the place of the parent's account, the
// part's own state in the other place, and the part's own price-record mark.
int partFlag(int written, int parentFlag, bool accountIsParents)
{
    // The high nibble is the reconcile state for the account place and the low nibble for the
    // other place. For example, written 33 with parent 5: in the parent's account this gives
    // 32+5=37; otherwise it gives 5*16+1=81.
    int flag = accountIsParents ? (written & 240) + (parentFlag & 15) : (parentFlag & 15) * 16 + (written & 15);
    // The price-record mark of the result is set or cleared to match the written flag, whatever
    // the nibble arithmetic produced.
    if (written >= zelTFTPriceRecordTransaction && flag < zelTFTPriceRecordTransaction)
        flag += zelTFTPriceRecordTransaction;
    else if (written < zelTFTPriceRecordTransaction && flag >= zelTFTPriceRecordTransaction)
        flag -= zelTFTPriceRecordTransaction;
    return flag;
}

// Whether a part of `type` with these accounts names the parent's account where a part that stays
// attached must: increases and decreases in their own account, transfers on either side, buys as
// their fund account. Any other part would be counted apart from its parent's amount.
bool partFitsParent(int type, int32_t account, bool hasOther, int32_t other, int32_t parentAccount)
{
    switch (type) {
    case zelTTIncrease:
    case zelTTDecrease:
        return account == parentAccount;
    case zelTTTransfer:
        return account == parentAccount || (hasOther && other == parentAccount);
    case zelTTBuy:
        return hasOther && other == parentAccount;
    default:
        return false;
    }
}

// The condition that joins a parent (T3) through its links (T2) to its parts (T1).
const char* const kPartsOfParent =
    " WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=T3.TransactionRecordNumber "
    "AND T3.TransactionRecordNumber=";

} // namespace

void LedgerWrite::splitSteps()
{
    // A part attaches when it is new, or when a temporary split row is edited into a part, which
    // is how attachTemporaryRows links its rows.
    const bool attaching = isPart(w.recordType) &&
                           (isNew() || (isEdit() && s.recordType == zelTRTTempSplit));
    if (attaching)
        attachPart();
    // The rest runs in this order only on an edit. retestEditedPart may lower w.recordType, so
    // voidOrRestoreSplit, which runs last, treats a detached part as a plain row.
    if (!isEdit())
        return;
    if (!isPart(w.recordType) && s.splitParent && !w.splitParent)
        dropFormerParts();
    if (!isPart(w.recordType) && w.splitParent)
        followEditedParent();
    if (isPart(w.recordType))
        retestEditedPart();
    voidOrRestoreSplit();
}

void LedgerWrite::attachPart()
{
    const int32_t parent = toLong(a.parent);
    ScopedRecordset p(seekPrimary(a.db, QStringLiteral("TransactionRecord"), parent));
    if (p->NoMatch())
        fail(zelENInvalidPara);
    const int parentRecordType = p->Fields(QStringLiteral("TransactionRecordType")).toLong();
    // The part's record type must be exactly the parent's record type plus zelTRTSplit, so a void
    // parent takes void parts.
    if (!canBeParentRecordType(parentRecordType) || w.recordType != parentRecordType + zelTRTSplit)
        fail(zelENInvalidPara);
    const int parentType = p->Fields(QStringLiteral("TransactionType")).toLong();
    if (parentType != zelTTIncrease && parentType != zelTTDecrease)
        fail(zelENInvalidPara);
    const rt::Variant parentAccount = p->Fields(QStringLiteral("AccountNumber"));
    if (parentAccount.isNull())
        fail(zelENFatalErr);
    const int32_t account = parentAccount.toLong();
    int parentAccountType = zelATNone;
    // The returned found-flag is ignored. An account that is not found keeps zelATNone and is not
    // treated as an investment account.
    findAccountType(a.db, account, parentAccountType);
    // The rule that keeps an edited part attached holds from the start: a part that it would
    // detach is refused here rather than left behind as a transaction of its own.
    if (isInvestment(parentAccountType) || !partFitsParent(w.type, w.account, w.hasOther, w.other, account))
        fail(zelENInvalidPara);
    // The part takes the parent's date and number into w, so every later step of this write sees
    // the parent's values.
    w.date = p->Fields(QStringLiteral("TransactionDate")).toDate();
    w.number = p->Fields(QStringLiteral("TransactionNumber")).toString();
    const rt::Variant category = p->Fields(QStringLiteral("CategoryNumber"));
    if (category.isNull() || !isSplitCategory(a.db, category.toLong()))
        fail(zelENInvalidPara);
    // The part is in the parent's account place when its own account is the parent's account.
    w.flag = partFlag(w.flag, p->Fields(QStringLiteral("TransactionFlagType")).toLong(), w.account == account);

    // A self-join copies the parent's date, number and payee onto the stored part and writes the
    // derived flag.
    exec(a.db, QStringLiteral("UPDATE TransactionRecord AS T1,TransactionRecord AS T2 SET T1.TransactionDate=T2.TransactionDate,"
                              "T1.TransactionNumber=T2.TransactionNumber,T1.PayeeNumber=T2.PayeeNumber,T1.TransactionFlagType=%1 "
                              "WHERE T1.TransactionRecordNumber=%2 AND T2.TransactionRecordNumber=%3")
                   .arg(num(w.flag), rec(), num(parent)));
    // Any old link of this part is removed first, so after the insert the part has exactly one
    // parent link.
    exec(a.db, QStringLiteral("DELETE * FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=") + rec());
    exec(a.db, QStringLiteral("INSERT INTO SplitTransactionInfo VALUES (%1,%2)").arg(num(parent), rec()));
}

void LedgerWrite::dropFormerParts()
{
    // Each former part is set to record type 128, the mark that removeMarkedRows clears away.
    exec(a.db, QStringLiteral("UPDATE TransactionRecord AS T1,SplitTransactionInfo AS T2 SET T1.TransactionRecordType= 128 "
                              "WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=") + rec());
    // Running balances and the register rows of the accounts go first, so no marked row stays.
    removeMarkedRows(a.db);
}

void LedgerWrite::followEditedParent()
{
    const QString where = QString::fromLatin1(kPartsOfParent) + rec();
    const QString head = QStringLiteral("UPDATE TransactionRecord AS T1,SplitTransactionInfo AS T2,TransactionRecord AS T3 SET ");
    const QString oldAccount = num(s.account);
    const QString newAccount = num(w.account);
    const QString toNull = QStringLiteral("T1.ToOrFundAccountNumber=NULL,T1.CategoryNumber=NULL,T1.SubCategoryNumber=NULL");
    const QString transfer = QStringLiteral(" AND T1.TransactionType= 12");
    // The statements run in order. Type 10 and 11 parts move to the parent's new account. A type
    // 12 part in the old account moves to the new one, or becomes type 11 with its other account
    // and categories cleared when its other side already is the new account. A type 12 part whose
    // other side is the old account points to the new one, or becomes type 10 when it already sits
    // in the new account. Every other type names the parent's account as its other account.
    // Finally the date, number and payee follow the parent.
    const QString statements[] = {
        head + QStringLiteral("T1.AccountNumber=T3.AccountNumber") + where +
            QStringLiteral(" AND (T1.TransactionType= 10 OR T1.TransactionType= 11)"),
        head + QStringLiteral("T1.AccountNumber=T3.AccountNumber") + where + transfer +
            QStringLiteral(" AND T1.AccountNumber=") + oldAccount + QStringLiteral(" AND T1.ToOrFundAccountNumber<>") + newAccount,
        head + QStringLiteral("T1.TransactionType= 11,T1.AccountNumber=T3.AccountNumber,") + toNull +
            where + transfer + QStringLiteral(" AND T1.AccountNumber=") + oldAccount +
            QStringLiteral(" AND T1.ToOrFundAccountNumber=") + newAccount,
        head + QStringLiteral("T1.ToOrFundAccountNumber=T3.AccountNumber") + where + transfer +
            QStringLiteral(" AND T1.AccountNumber<>") + newAccount + QStringLiteral(" AND T1.ToOrFundAccountNumber=") + oldAccount,
        head + QStringLiteral("T1.TransactionType= 10,T1.AccountNumber=T3.AccountNumber,") + toNull +
            where + transfer + QStringLiteral(" AND T1.AccountNumber=") + newAccount +
            QStringLiteral(" AND T1.ToOrFundAccountNumber=") + oldAccount,
        head + QStringLiteral("T1.ToOrFundAccountNumber=T3.AccountNumber") + where +
            QStringLiteral(" AND (T1.TransactionType<> 10 AND T1.TransactionType<> 11 AND T1.TransactionType<> 12)"),
        head + QStringLiteral("T1.TransactionDate=T3.TransactionDate,T1.TransactionNumber=T3.TransactionNumber,T1.PayeeNumber=T3.PayeeNumber") +
            where,
    };
    for (const QString& sql : statements)
        exec(a.db, sql);

    ScopedRecordset rs(a.db->OpenRecordset(
        QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 WHERE "
                       "T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=") + rec(),
        dao::dbOpenSnapshot));
    // Each part's flag is derived again from the parent's new flag. A part that names the parent's
    // account in neither place is a fatal error.
    for (; !rs->EOF_(); rs->MoveNext()) {
        const rt::Variant account = rs->Fields(QStringLiteral("AccountNumber"));
        const rt::Variant other = rs->Fields(QStringLiteral("ToOrFundAccountNumber"));
        const int stored = rs->Fields(QStringLiteral("TransactionFlagType")).toLong();
        if (account.isNull())
            fail(zelENFatalErr);
        const bool inParentsAccount = account.toLong() == w.account;
        if (!inParentsAccount && (other.isNull() || other.toLong() != w.account))
            fail(zelENFatalErr);
        int flag = partFlag(stored, w.flag, inParentsAccount);
        // A part with no other account keeps only its own price-record mark and the low nibble.
        if (other.isNull())
            flag = (stored >= zelTFTPriceRecordTransaction ? zelTFTPriceRecordTransaction : 0) + (flag & 15);
        exec(a.db, QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=%1 WHERE TransactionRecordNumber=%2")
                       .arg(num(flag), num(rs->Fields(QStringLiteral("TransactionRecordNumber")).toLong())));
    }
}

void LedgerWrite::retestEditedPart()
{
    // If the part has no link row, valid stays false and the part is detached below.
    bool valid = false;
    {
        ScopedRecordset link(a.db->OpenRecordset(QStringLiteral("SplitTransactionInfo"), dao::dbOpenTable));
        link->setIndex(QStringLiteral("SplitTransactionRecordNumberIndex"));
        link->Seek(QStringLiteral("="), w.record);
        if (!link->NoMatch()) {
            ScopedRecordset p(seekPrimary(a.db, QStringLiteral("TransactionRecord"),
                                          link->Fields(QStringLiteral("TransactionRecordNumber"))));
            const int parentRecordType = p->Fields(QStringLiteral("TransactionRecordType")).toLong();
            const int parentType = p->Fields(QStringLiteral("TransactionType")).toLong();
            const int32_t parentAccount = p->Fields(QStringLiteral("AccountNumber")).toLong();
            const rt::Variant category = p->Fields(QStringLiteral("CategoryNumber"));
            valid = !category.isNull() && isSplitCategory(a.db, category.toLong());
            if (valid) {
                int parentAccountType = zelATNone;
                findAccountType(a.db, parentAccount, parentAccountType);
                // These are the same tests that attachPart applies, so a part stays attached only
                // while it would still be accepted as new.
                valid = !isInvestment(parentAccountType) && canBeParentRecordType(parentRecordType) &&
                        (parentType == zelTTIncrease || parentType == zelTTDecrease) &&
                        partFitsParent(w.type, w.account, w.hasOther, w.other, parentAccount);
            }
        }
    }
    if (valid) {
        // A valid increase or decrease part returns with no syncing of date, number or payee.
        if (w.type == zelTTIncrease || w.type == zelTTDecrease)
            return;
        // Any other valid part pushes its date, number and payee to its parent here, then to every
        // part of that parent, itself included.
        exec(a.db, QStringLiteral("UPDATE TransactionRecord AS T1,SplitTransactionInfo AS T2,TransactionRecord AS T3 SET "
                                  "T1.TransactionDate=T3.TransactionDate,T1.TransactionNumber=T3.TransactionNumber,T1.PayeeNumber=T3.PayeeNumber "
                                  "WHERE T1.TransactionRecordNumber=T2.TransactionRecordNumber AND T2.SplitTransactionRecordNumber=T3.TransactionRecordNumber "
                                  "AND T3.TransactionRecordNumber=") + rec());
        exec(a.db, QStringLiteral("UPDATE TransactionRecord AS T1,SplitTransactionInfo AS T2,SplitTransactionInfo AS T3,TransactionRecord AS T4 SET "
                                  "T1.TransactionDate=T4.TransactionDate,T1.TransactionNumber=T4.TransactionNumber,T1.PayeeNumber=T4.PayeeNumber "
                                  "WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=T3.TransactionRecordNumber "
                                  "AND T3.SplitTransactionRecordNumber=T4.TransactionRecordNumber AND T4.TransactionRecordNumber=") + rec());
        return;
    }
    // An invalid part loses its link and its split record type, both in the table and in w, and
    // becomes a transaction of its own.
    exec(a.db, QStringLiteral("DELETE * FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=") + rec());
    exec(a.db, QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType=TransactionRecordType- 4 WHERE TransactionRecordNumber=") + rec());
    w.recordType -= zelTRTSplit;
}

void LedgerWrite::voidOrRestoreSplit()
{
    const bool voiding = !isVoid(s.recordType) && isVoid(w.recordType);
    // A temporary row is never restored here.
    const bool restoring = isVoid(s.recordType) && !isVoid(w.recordType) && !isTemporary(w.recordType);
    if (!voiding && !restoring)
        return;
    const QString partType = num(voiding ? zelTRTVoidSplit : zelTRTSplit);
    const QString parentType = num(voiding ? zelTRTVoid : zelTRTCommon);
    // A parent sets all its parts to the part type. A part sets its parent to the parent type and
    // then sets every part of that parent, itself included, to the part type.
    if (w.splitParent) {
        exec(a.db, QStringLiteral("UPDATE TransactionRecord AS T1,SplitTransactionInfo AS T2 SET T1.TransactionRecordType=%1 "
                                  "WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=%2")
                       .arg(partType, rec()));
    } else if (isPart(w.recordType)) {
        exec(a.db, QStringLiteral("UPDATE TransactionRecord AS T1,SplitTransactionInfo AS T2 SET T1.TransactionRecordType=%1 "
                                  "WHERE T1.TransactionRecordNumber=T2.TransactionRecordNumber AND T2.SplitTransactionRecordNumber=%2")
                       .arg(parentType, rec()));
        exec(a.db, QStringLiteral("UPDATE TransactionRecord AS T1,SplitTransactionInfo AS T2,SplitTransactionInfo AS T3 SET T1.TransactionRecordType=%1 "
                                  "WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=T3.TransactionRecordNumber "
                                  "AND T3.SplitTransactionRecordNumber=%2")
                       .arg(partType, rec()));
    }
}

} // namespace zel::ledger
