// ModifyTempSplitTransactionRecord: the temporary split rows (the working copy of a split while it
// is edited) and their saved snapshot, filled, copied, cleared, moved to another account and
// finally attached to their parent as its split parts.
#include "zel/ZelLedger.h"
#include "zel/clsZel.h"

using namespace zel::ledger;

namespace {

// Clears every row of record type 32, the set that copyRows refills with zelTRTTempSplit copies.
const QString kDeleteTemp = QStringLiteral("DELETE * FROM TransactionRecord WHERE TransactionRecordType= 32");
// Clears every row of record type 64, the set that copyRows refills with zelTRTSaveTempSplit
// copies.
const QString kDeleteSaved = QStringLiteral("DELETE * FROM TransactionRecord WHERE TransactionRecordType= 64");

// Writes the current row of `source` as a new row of `recordType`, through the whole write of a
// new transaction; `newNumber` receives its record number.
void CopyTransactionRecord(_clsZel& zel, const dao::DatabasePtr& db, dao::RecordsetPtr& rec,
                           rt::Variant& newNumber, const dao::RecordsetPtr& source, int32_t recordType)
{
    auto f = [&](const char* name) { return source->Fields(QString::fromLatin1(name)); };
    // The copy goes through the full new-transaction write, with its checks. Schedule and
    // view-order arguments are passed as missing or none, so no schedule row is written and no
    // view order is given.
    zel.ModifyTransactionRecordTableRecord(
        zelMTRTNew, db, rec, newNumber, f("TransactionType").toLong(), f("AccountNumber"),
        f("AccountItemNumber"), recordType, f("TransactionDate"), f("TransactionNumber"),
        f("ToOrFundAccountNumber"), f("PayeeNumber"), f("CategoryNumber"), f("SubCategoryNumber"),
        f("Classification1ItemNumber"), f("Classification1SubItemNumber"),
        f("Classification2ItemNumber"), f("Classification2SubItemNumber"),
        f("TransactionFlagType").toLong(), f("Quantity"), f("Price"), f("Total"), f("Comment"),
        rt::Variant::missing(), zelFTNone, rt::Variant::missing(), rt::Variant::missing(),
        zelFTVOTNone);
}

// Replaces the rows of one set by copies of the rows that `sql` selects.
void copyRows(_clsZel& zel, const dao::DatabasePtr& db, dao::RecordsetPtr& rec, const QString& clear,
              const QString& sql, int32_t recordType)
{
    // The target set is cleared before the source snapshot is opened. Each caller pairs different
    // record types, so the source is never the set that was just cleared.
    exec(db, clear);
    ScopedRecordset rs(db->OpenRecordset(sql, dao::dbOpenSnapshot));
    for (; !rs->EOF_(); rs->MoveNext()) {
        // A fresh variant is used for each row. The new record number is not used afterwards.
        rt::Variant newNumber;
        CopyTransactionRecord(zel, db, rec, newNumber, rs.get(), recordType);
    }
}

void changeParentAccount(const dao::DatabasePtr& db, const rt::Variant& oldAccount, const rt::Variant& newAccount)
{
    // Both accounts must convert to numbers, because they are written into the SQL text as
    // literals.
    const QString o = num(toLong(oldAccount));
    const QString n = num(toLong(newAccount));
    const QString temp = QStringLiteral(" WHERE TransactionRecordType= 32 AND ");
    const QString toNull = QStringLiteral(",ToOrFundAccountNumber=NULL,CategoryNumber=NULL,SubCategoryNumber=NULL ");
    // This is the same ordered rewrite that followEditedParent applies to a parent's parts, here
    // applied only to rows of type 32 with literal account numbers. Statements 2 and 4 exclude the
    // rows that statements 3 and 5 convert, so those later statements still find them.
    const QString statements[] = {
        QStringLiteral("UPDATE TransactionRecord SET AccountNumber=") + n + temp + QStringLiteral("(TransactionType= 10 OR TransactionType= 11)"),
        QStringLiteral("UPDATE TransactionRecord SET AccountNumber=") + n + temp +
            QStringLiteral("TransactionType= 12 AND AccountNumber=") + o + QStringLiteral(" AND ToOrFundAccountNumber<>") + n,
        QStringLiteral("UPDATE TransactionRecord SET TransactionType= 11,AccountNumber=") + n + toNull + temp +
            QStringLiteral("TransactionType= 12 AND AccountNumber=") + o + QStringLiteral(" AND ToOrFundAccountNumber=") + n,
        QStringLiteral("UPDATE TransactionRecord SET ToOrFundAccountNumber=") + n + temp +
            QStringLiteral("TransactionType= 12 AND AccountNumber<>") + n + QStringLiteral(" AND ToOrFundAccountNumber=") + o,
        QStringLiteral("UPDATE TransactionRecord SET TransactionType= 10,AccountNumber=") + n + toNull + temp +
            QStringLiteral("TransactionType= 12 AND AccountNumber=") + n + QStringLiteral(" AND ToOrFundAccountNumber=") + o,
        QStringLiteral("UPDATE TransactionRecord SET ToOrFundAccountNumber=") + n + temp +
            QStringLiteral("(TransactionType<> 10 AND TransactionType<> 11 AND TransactionType<> 12)"),
    };
    for (const QString& sql : statements)
        exec(db, sql);
}

// Makes the temporary rows the split parts of `parent`, in place of its former parts.
void attachTemporaryRows(_clsZel& zel, const dao::DatabasePtr& db, dao::RecordsetPtr& rec,
                         const rt::Variant& parentArgument, int32_t viewOrder)
{
    const int32_t parent = toLong(parentArgument);
    // The shared table recordset is moved to the parent's row through the primary index.
    rec->setIndex(QStringLiteral("PrimaryIndex"));
    rec->Seek(QStringLiteral("="), parent);
    if (rec->NoMatch())
        fail(zelENInvalidPara);
    const int parentRecordType = rec->Fields(QStringLiteral("TransactionRecordType")).toLong();
    if (!canBeParentRecordType(parentRecordType))
        fail(zelENInvalidPara);
    const rt::Variant category = rec->Fields(QStringLiteral("CategoryNumber"));
    if (category.isNull() || !isSplitCategory(db, category.toLong()))
        fail(zelENInvalidPara);
    // The temporary rows take the parent's record type plus zelTRTSplit, the type attachPart
    // demands.
    const int32_t partRecordType = parentRecordType + zelTRTSplit;

    const rt::Variant m = rt::Variant::missing();
    // The parent is edited through the full edit path with only its category changed, and it gets
    // the view order the edit needs.
    auto editParent = [&](const rt::Variant& categoryNumber) {
        rt::Variant number(parent);
        zel.ModifyTransactionRecordTableRecord(zelMTRTEdit, db, rec, number, zelTTNone, m, m, zelTRTNone, m, m, m,
                                               m, categoryNumber, m, m, m, m, m, zelTFTNone, m, m, m, m, m,
                                               zelFTNone, m, m, viewOrder);
    };
    // The parent's category is cleared and then set back to the same split category before any
    // temporary row is attached. The order is fixed: the second edit depends on the first.
    editParent(rt::Variant::null());
    editParent(category);

    // The snapshot is taken before the edits, so rows keep being visited after their record type
    // stops being 32. Each edit sees a stored temporary row becoming a part, which triggers
    // attachPart through splitSteps.
    ScopedRecordset rs(db->OpenRecordset(QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType= 32"),
                                         dao::dbOpenSnapshot));
    for (; !rs->EOF_(); rs->MoveNext()) {
        rt::Variant number = rs->Fields(QStringLiteral("TransactionRecordNumber"));
        zel.ModifyTransactionRecordTableRecord(zelMTRTEdit, db, rec, number, zelTTNone, m, m, partRecordType, m, m, m,
                                               m, m, m, m, m, m, m, zelTFTNone, m, m, m, m, parent, zelFTNone, m, m,
                                               viewOrder);
    }
}

} // namespace

bool clsZel::ModifyTempSplitTransactionRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    const rt::Variant& varParentTransactionRecordNumber,
    const rt::Variant& varOldParentAccountNumber,
    const rt::Variant& varParentAccountNumber,
    int32_t lngFundViewOrderType)
{
    // The modify type must lie between the first and last constants, so any value out of range is
    // refused before the database is touched.
    if (lngModifyType < zelMTSTRTCopyFromSplit || lngModifyType > zelMTSTRTSetParentTransactionRecordNumber)
        fail(zelENInvalidPara);
    if (!dbZel)
        fail(zelENInvalidPara);
    // Copying from a split and attaching to a parent both need a non-null parent number. Attaching
    // also needs a view order, which it passes to every edit.
    const bool needsParent = lngModifyType == zelMTSTRTCopyFromSplit || lngModifyType == zelMTSTRTSetParentTransactionRecordNumber;
    if (needsParent) {
        if (!given(varParentTransactionRecordNumber))
            fail(zelENWantingPara);
        if (varParentTransactionRecordNumber.isNull())
            fail(zelENInvalidPara);
        if (lngModifyType == zelMTSTRTSetParentTransactionRecordNumber && lngFundViewOrderType == zelFTVOTNone)
            fail(zelENInvalidPara);
    }
    if (lngModifyType == zelMTSTRTChangeParentAccountNumber) {
        if (!given(varOldParentAccountNumber) || !given(varParentAccountNumber))
            fail(zelENWantingPara);
        if (varOldParentAccountNumber.isNull() || varParentAccountNumber.isNull())
            fail(zelENInvalidPara);
    }

    inTransaction([&] {
        // One table recordset is shared by every copy and edit in the switch, and closeRec closes
        // it when the block ends.
        dao::RecordsetPtr rec = dbZel->OpenRecordset(QStringLiteral("TransactionRecord"), dao::dbOpenTable);
        ScopedRecordset closeRec(rec);
        switch (lngModifyType) {
        case zelMTSTRTCopyFromSplit: {
            const int32_t parent = toLong(varParentTransactionRecordNumber);
            copyRows(*this, dbZel, rec, kDeleteTemp,
                     QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 WHERE "
                                    "T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND T2.TransactionRecordNumber=") + num(parent),
                     zelTRTTempSplit);
            break;
        }
        case zelMTSTRTCopyFromSaveTempSplit:
            copyRows(*this, dbZel, rec, kDeleteTemp,
                     QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType= 64"), zelTRTTempSplit);
            break;
        case zelMTSTRTCopyToSaveTempSplit:
            copyRows(*this, dbZel, rec, kDeleteSaved,
                     QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType= 32"), zelTRTSaveTempSplit);
            break;
        case zelMTSTRTDelAllTempSplit:
            exec(dbZel, kDeleteTemp);
            break;
        case zelMTSTRTDelAllSaveTempSplit:
            exec(dbZel, kDeleteSaved);
            break;
        case zelMTSTRTChangeParentAccountNumber:
            changeParentAccount(dbZel, varOldParentAccountNumber, varParentAccountNumber);
            break;
        // This branch is reached by zelMTSTRTSetParentTransactionRecordNumber and by any other
        // in-range value not listed above.
        default:
            attachTemporaryRows(*this, dbZel, rec, varParentTransactionRecordNumber, lngFundViewOrderType);
            break;
        }
    });
    // Every failure leaves through fail, so a return always reports true.
    return true;
}
