// Transaction-number types (the named special texts of the number field) and the check-number
// and ATM rules. Reserved rows (attribute not 0) are never changed or deleted here.
#include "zel/clsZel.h"
#include "zel/ZelNewNumber.h"
#include "zel/ZelRecordFrame.h"

using namespace zel;

// Forwards to IsCheckNumberText, the same test GetNextCheckNumber applies to a stored value.
bool clsZel::IsCheckNumber(const QString& strNumber) { return IsCheckNumberText(strNumber); }

// Answers true only when a row with the trimmed text exists and its attribute equals zelTNTAATM.
// No match gives false. A null recordset fails with zelENInvalidPara, and any rt::Error fails with
// zelENFatalErr. The recordset is left on the transaction-number index and on the matched row.
bool clsZel::IsATMNumber(dao::RecordsetPtr& recTransactionNumberType, const QString& strNumber)
{
    if (!recTransactionNumberType)
        fail(zelENInvalidPara);
    try {
        recTransactionNumberType->setIndex(
            QStringLiteral("TransactionNumberTypeTransactionNumberIndex"));
        // The text is trimmed before the seek, so blanks around it do not stop it matching a
        // stored text without them.
        recTransactionNumberType->Seek(QStringLiteral("="), rt::Variant(TrimBlanks(strNumber)));
        if (recTransactionNumberType->NoMatch())
            return false;
        return (recTransactionNumberType->Fields(
                   QStringLiteral("TransactionNumberTypeAttr"))).toLong() == zelTNTAATM;
    } catch (const rt::Error&) {
        fail(zelENFatalErr);
    }
}

// Seeks the account by primary key and reads NextCheckNumber. A null value gives an empty text,
// and a valid check number is returned as stored. Any other value is overwritten with null before
// an empty text is returned, so even a read may edit the row.
QString clsZel::GetNextCheckNumber(dao::RecordsetPtr& recAccount, int32_t lngAccountNumber)
{
    if (!recAccount)
        fail(zelENInvalidPara);
    try {
        recAccount->setIndex(QStringLiteral("PrimaryIndex"));
        recAccount->Seek(QStringLiteral("="), rt::Variant(lngAccountNumber));
        if (!recAccount->NoMatch()) {
            const rt::Variant stored = recAccount->Fields(QStringLiteral("NextCheckNumber"));
            if (stored.isNull())
                return {};
            const QString text = stored.toString();
            if (IsCheckNumberText(text))
                return text;
            // A stored value that is no check number is dropped.
            recAccount->Edit();
            recAccount->setField(QStringLiteral("NextCheckNumber"), rt::Variant::null());
            recAccount->Update();
            return {};
        }
    } catch (const rt::Error&) {
        // The error may have come before Edit, for example from Seek, so CancelUpdate may itself
        // throw. That is swallowed so that zelENFatalErr is still reported.
        try {
            recAccount->CancelUpdate();
        } catch (...) {
        }
        fail(zelENFatalErr);
    }
    // Reached only when no account row has the given number.
    fail(zelENInvalidPara);
}

// Builds the spec for user-defined transaction-number types. Both the name and the special text
// must be unique, each checked on its own index. A found row with any attribute but zelTNTAUser is
// refused.
bool clsZel::ModifyTransactionNumberTypeTableRecord(
    int32_t lngModifyType, const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recTransactionNumberType,
    rt::Variant& varTransactionNumberTypeNumber, int32_t lngTransactionNumberTypeAttr,
    const rt::Variant& varTransactionNumberTypeName,
    const rt::Variant& varTransactionNumberTypeTransactionNumber, const rt::Variant& varComment)
{
    RecordFrame f(dbZel, recTransactionNumberType);
    RecordSpec spec;
    spec.table = QStringLiteral("TransactionNumberType");
    spec.keyField = QStringLiteral("TransactionNumberTypeNumber");
    const QString attrField = QStringLiteral("TransactionNumberTypeAttr");
    const QString nameField = QStringLiteral("TransactionNumberTypeName");
    const QString textField = QStringLiteral("TransactionNumberTypeTransactionNumber");
    // A new type needs both its name and its special text. The comment is optional.
    spec.requireNew = [&] {
        if (!given(varTransactionNumberTypeName) ||
            !given(varTransactionNumberTypeTransactionNumber))
            fail(zelENWantingPara);
    };
    // A new row starts with attribute 0 before the columns are written.
    spec.initNew = [&] { f.setField(attrField, rt::Variant(0L)); };
    // A row whose stored attribute is not zelTNTAUser fails with zelENRecordIsReserved.
    spec.checkFound = [&](long) {
        if ((f.field(attrField)).toLong() != zelTNTAUser)
            fail(zelENRecordIsReserved);
    };
    // Only the type row is deleted. No other table is cleared here.
    spec.deleteStatements = [](const QString& n) {
        return QStringList{
            QStringLiteral("DELETE FROM TransactionNumberType WHERE TransactionNumberTypeNumber=") +
            n};
    };
    // The stored name and text are read before any setField, so the checks below compare against
    // the values before the edit. A new row compares against empty texts.
    spec.columns = [&](bool isNew, long number) {
        const QString storedName = isNew ? QString() : (f.field(nameField)).toString();
        const QString storedText = isNew ? QString() : (f.field(textField)).toString();
        // zelTNTANone leaves the attribute as it is. zelTNTAUser writes 0, and any other value
        // fails with zelENInvalidPara.
        if (lngTransactionNumberTypeAttr != zelTNTANone) {
            if (lngTransactionNumberTypeAttr != zelTNTAUser)
                fail(zelENInvalidPara);
            f.setField(attrField, rt::Variant(0L));
        }
        if (given(varTransactionNumberTypeName)) {
            const QString name = argName(varTransactionNumberTypeName);
            // Uniqueness is checked only when the name changes. ownKey lets the row's own key
            // pass. Keeping the name "A" skips the check, while renaming to a name held by another
            // row fails.
            if (name != storedName)
                f.requireKeyFree(spec.table, QStringLiteral("TransactionNumberTypeNameIndex"),
                                 {rt::Variant(name)}, spec.keyField, ownKey(isNew, number));
            f.setField(nameField, name);
        }
        if (given(varTransactionNumberTypeTransactionNumber)) {
            const QString text = argText(varTransactionNumberTypeTransactionNumber);
            // An empty text after argText is refused with its own error. The name has no such
            // check here.
            if (text.isEmpty())
                fail(zelENTransactionNumberTypeTransactionNumberCannotBeEmpty);
            // A duplicate special text reports
            // zelENTransactionNumberTypeTransactionNumberIsBeingUsed instead of the default error
            // of requireKeyFree.
            if (text != storedText)
                f.requireKeyFree(spec.table,
                                 QStringLiteral("TransactionNumberTypeTransactionNumberIndex"),
                                 {rt::Variant(text)}, spec.keyField, ownKey(isNew, number),
                                 zelENTransactionNumberTypeTransactionNumberIsBeingUsed);
            f.setField(textField, text);
        }
        f.setTextColumns({{"Comment", &varComment}});
    };
    return runRecordOperation(f, lngModifyType, outNumber(varTransactionNumberTypeNumber), spec);
}
