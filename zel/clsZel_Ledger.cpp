// ModifyTransactionRecordTableRecord: the modes, the engine transaction around the write, the
// stored row of an Edit or Delete, the whole of Delete, and the one failure path.
#include "zel/ZelLedger.h"
#include "zel/clsZel.h"

using namespace zel::ledger;

// All arguments are packed into one LedgerArgs and handled by a single LedgerWrite.
// varTransactionRecordNumber is passed by reference because a new row hands its number back
// through it. Errors leave as exceptions once run() has cancelled any pending row and rolled back
// the transaction.
bool clsZel::ModifyTransactionRecordTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recTransactionRecord,
    rt::Variant& varTransactionRecordNumber,
    int32_t lngTransactionType,
    const rt::Variant& varAccountNumber,
    const rt::Variant& varAccountItemNumber,
    int32_t lngTransactionRecordType,
    const rt::Variant& varTransactionDate,
    const rt::Variant& varTransactionNumber,
    const rt::Variant& varToOrFundAccountNumber,
    const rt::Variant& varPayeeNumber,
    const rt::Variant& varCategoryNumber,
    const rt::Variant& varSubCategoryNumber,
    const rt::Variant& varClassification1ItemNumber,
    const rt::Variant& varClassification1SubItemNumber,
    const rt::Variant& varClassification2ItemNumber,
    const rt::Variant& varClassification2SubItemNumber,
    int32_t lngTransactionFlagType,
    const rt::Variant& varQuantity,
    const rt::Variant& varPrice,
    const rt::Variant& varTotal,
    const rt::Variant& varComment,
    const rt::Variant& varParentTransactionRecordNumber,
    int32_t lngFrequencyType,
    const rt::Variant& varFrequencyExtInfo,
    const rt::Variant& varLastDueDate,
    int32_t lngFundViewOrderType)
{
    const LedgerArgs args{lngModifyType, dbZel, recTransactionRecord, varTransactionRecordNumber,
                          lngTransactionType, varAccountNumber, varAccountItemNumber,
                          lngTransactionRecordType, varTransactionDate, varTransactionNumber,
                          varToOrFundAccountNumber, varPayeeNumber, varCategoryNumber,
                          varSubCategoryNumber, varClassification1ItemNumber,
                          varClassification1SubItemNumber, varClassification2ItemNumber,
                          varClassification2SubItemNumber, lngTransactionFlagType, varQuantity,
                          varPrice, varTotal, varComment, varParentTransactionRecordNumber,
                          lngFrequencyType, varFrequencyExtInfo, varLastDueDate,
                          lngFundViewOrderType};
    return LedgerWrite(*this, args).run();
}

namespace zel::ledger {

namespace {

// The transaction that covers a write is begun, committed and rolled back on this default
// workspace.
dao::Workspace& workspace() { return dao::DBEngine::Workspaces(0); }

bool isKnownMode(int32_t mode)
{
    switch (mode) {
    case zelMTRTNew: case zelMTRTEdit: case zelMTRTDel:
    case zelMTRTIfCanNew: case zelMTRTIfCanEdit: case zelMTRTIfCanDel:
        return true;
    default:
        return false;
    }
}

} // namespace

// Every exception goes through failurePath before it is rethrown, so no row is left in AddNew or
// Edit state and no transaction is left open. A FieldTooSmall error from the engine is reported as
// zelENDataIsTooBig.
bool LedgerWrite::run()
{
    try {
        return runSteps();
    } catch (const rt::Error& e) {
        failurePath();
        if (e.number() == dao::err::FieldTooSmall)
            fail(zelENDataIsTooBig);
        throw;
    } catch (...) {
        failurePath();
        throw;
    }
}

// The row is cancelled before the transaction is rolled back. Each flag is cleared, so a second
// call does nothing, and the engine's own failures are swallowed to keep this noexcept.
void LedgerWrite::failurePath() noexcept
{
    if (m_rowPending) {
        try {
            a.rec->CancelUpdate();
        } catch (...) {
        }
        m_rowPending = false;
    }
    if (m_transOpen) {
        try {
            workspace().Rollback();
        } catch (...) {
        }
        m_transOpen = false;
    }
}

void LedgerWrite::beginTrans()
{
    workspace().BeginTrans();
    m_transOpen = true;
}

void LedgerWrite::commit()
{
    // The flag is cleared only after CommitTrans returns. A commit that throws leaves it set, so
    // failurePath then rolls the transaction back.
    workspace().CommitTrans();
    m_transOpen = false;
}

bool LedgerWrite::runSteps()
{
    if (!isKnownMode(a.modifyType))
        fail(zelENInvalidPara);
    if (!a.db || !a.rec)
        fail(zelENInvalidPara);

    // These modes need an existing row; the seek leaves rec positioned on it. The IfCan modes stop
    // once the row is found, reading and writing nothing.
    if (a.modifyType == zelMTRTEdit || a.modifyType == zelMTRTDel ||
        a.modifyType == zelMTRTIfCanEdit || a.modifyType == zelMTRTIfCanDel) {
        findStoredRow();
        if (a.modifyType == zelMTRTIfCanEdit || a.modifyType == zelMTRTIfCanDel)
            return true;
        readStoredRow();
        beginTrans();
        // A delete takes its own path, which commits by itself, and skips the field and follow-up
        // steps below.
        if (a.modifyType == zelMTRTDel) {
            if (s.splitParent)
                noteSplitGroup();
            deleteStoredRow();
            return true;
        }
        // This check runs inside the transaction, so a broken row fails through failurePath's
        // rollback.
        checkStoredRowForEdit();
        if (s.splitParent || isPart(s.recordType) || isTemporary(s.recordType) || given(a.category))
            noteSplitGroup();
        a.rec->Edit();
        m_rowPending = true;
    } else {
        beginTrans();
        try {
            // Any engine error from AddNew is reported as a full table.
            a.rec->AddNew();
        } catch (const rt::Error&) {
            fail(zelENTableIsFull);
        }
        m_rowPending = true;
        // IfCanNew only tests that AddNew succeeds, then cancels the row and commits the empty
        // transaction.
        if (a.modifyType == zelMTRTIfCanNew) {
            a.rec->CancelUpdate();
            m_rowPending = false;
            commit();
            return true;
        }
        // These checks come after AddNew, so each failure also cancels the pending row. A missing
        // account gives zelENWantingPara, while a Null one gives zelENInvalidPara.
        if (a.transactionType == zelTTNone)
            fail(zelENInvalidPara);
        if (a.transactionType != zelTTSplitShares) {
            if (!given(a.account))
                fail(zelENWantingPara);
            if (a.account.isNull())
                fail(zelENInvalidPara);
        }
        if (isPart(a.recordType) && !given(a.parent))
            fail(zelENInvalidPara);
        if (a.recordType == zelTRTPaymentCalendar && a.frequency == zelFTNone)
            fail(zelENInvalidPara);
        // A new row starts from these values before its fields are written.
        setField("TransactionRecordType", zelTRTCommon);
        setField("TransactionDate", m_zel.zelMaxDate());
        setField("TransactionNumber", QString());
        setField("TransactionFlagType", 0);
        setField("Quantity", 0.0);
        setField("Price", 0.0);
        setField("Total", rt::Currency());
    }

    // The fields, split, schedule, check number and follow-up steps all run inside one
    // transaction, in this order, and are committed together.
    writeFields();
    splitSteps();
    writeSchedule();
    advanceCheckNumber();
    followUpWrite();
    commit();
    // Only a new row reports its number, and only when the caller passed the argument instead of
    // leaving it missing.
    if (isNew() && !a.recordNumber.isMissing())
        a.recordNumber = rt::Variant(w.record);
    return true;
}

void LedgerWrite::findStoredRow()
{
    if (!given(a.recordNumber))
        fail(zelENWantingPara);
    s.record = toLong(a.recordNumber);
    a.rec->setIndex(QStringLiteral("PrimaryIndex"));
    a.rec->Seek(QStringLiteral("="), s.record);
    if (a.rec->NoMatch())
        fail(zelENInvalidPara);
}

void LedgerWrite::readStoredRow()
{
    s = readRowValues(a.db, a.rec);
}

// A Null account leaves hasAccount false, and an account whose type is not found gets zelATNone.
// For a share split, Quantity and Price hold the share counts before and after. A value that does
// not fit an Integer sets both counts to 0, which checkStoredRowForEdit treats as broken.
RowValues readRowValues(const dao::DatabasePtr& db, const dao::RecordsetPtr& r)
{
    RowValues v;
    v.record = r->Fields(QStringLiteral("TransactionRecordNumber")).toLong();
    v.type = r->Fields(QStringLiteral("TransactionType")).toLong();
    const rt::Variant account = r->Fields(QStringLiteral("AccountNumber"));
    v.hasAccount = !account.isNull();
    if (v.hasAccount) {
        v.account = account.toLong();
        if (!findAccountType(db, v.account, v.accountType))
            v.accountType = zelATNone;
    }
    const rt::Variant item = r->Fields(QStringLiteral("AccountItemNumber"));
    v.hasItem = !item.isNull();
    v.item = v.hasItem ? item.toLong() : 0;
    v.recordType = r->Fields(QStringLiteral("TransactionRecordType")).toLong();
    v.date = r->Fields(QStringLiteral("TransactionDate")).toDate();
    v.number = r->Fields(QStringLiteral("TransactionNumber")).toString();
    const rt::Variant other = r->Fields(QStringLiteral("ToOrFundAccountNumber"));
    v.hasOther = !other.isNull();
    v.other = v.hasOther ? other.toLong() : 0;
    const rt::Variant category = r->Fields(QStringLiteral("CategoryNumber"));
    v.splitParent = !category.isNull() && isSplitCategory(db, category.toLong());
    v.flag = r->Fields(QStringLiteral("TransactionFlagType")).toLong();
    v.quantity = r->Fields(QStringLiteral("Quantity")).toDouble();
    v.price = r->Fields(QStringLiteral("Price")).toDouble();
    if (v.type == zelTTSplitShares) {
        try {
            v.sharesBefore = rt::Variant(v.quantity).toInteger();
            v.sharesAfter = rt::Variant(v.price).toInteger();
        } catch (const rt::Error&) {
            v.sharesBefore = v.sharesAfter = 0;
        }
    }
    return v;
}

// The stored row must obey the ledger's rules before an Edit builds on it.
void LedgerWrite::checkStoredRowForEdit() const
{
    const bool fundAccount = s.hasAccount && !isInvestment(s.accountType);
    // The row is broken if it lacks the account, item, share counts or other account its type
    // needs. It is also broken if it sits in a fund account with a type other than increase,
    // decrease or transfer, or if it is deleted. A split parent is broken unless it is an increase
    // or decrease in a fund account and is itself neither a part nor temporary.
    const bool broken =
        (s.type == zelTTSplitShares ? (!s.hasItem || s.sharesBefore < 1 || s.sharesAfter < 1) : !s.hasAccount) ||
        (s.type == zelTTTransfer && !s.hasOther) ||
        (s.type != zelTTSplitShares && fundAccount &&
         s.type != zelTTIncrease && s.type != zelTTDecrease && s.type != zelTTTransfer) ||
        s.recordType == zelTRTDelete ||
        (s.splitParent && (!fundAccount || (s.type != zelTTIncrease && s.type != zelTTDecrease) ||
                           isPart(s.recordType) || isTemporary(s.recordType)));
    if (broken)
        fail(zelENFatalErr);
}

void LedgerWrite::deleteStoredRow()
{
    // Undoing a share split swaps the counts: after, then before.
    if (s.type == zelTTSplitShares && s.hasItem && s.sharesBefore >= 1 && s.sharesAfter >= 1)
        adjustForShareSplit(s.sharesAfter, s.sharesBefore);
    const QString n = num(s.record);
    // The row and, through SplitTransactionInfo, each of its parts are given the same record type
    // before removeMarkedRows runs.
    exec(a.db, QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType= 128 WHERE TransactionRecordNumber=") + n);
    exec(a.db, QStringLiteral("UPDATE TransactionRecord AS T1,SplitTransactionInfo AS T2 SET T1.TransactionRecordType= 128 "
                              "WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=") + n);
    removeMarkedRows(a.db);
    // The follow-up runs before the commit, so the balances and prices it rewrites roll back with
    // the delete if it fails.
    followUpDelete();
    commit();
}

} // namespace zel::ledger
