// Account items: investments of a given item type, named uniquely within their type. An item
// that transactions other than other income and other expense name cannot be deleted.
#include "zel/clsZel.h"
#include "zel/ZelRecordFrame.h"

using namespace zel;

// Fills a RecordSpec with callbacks for the AccountItem table and passes it, the frame,
// lngModifyType and outNumber(varAccountItemNumber) to runRecordOperation, whose result this
// method returns.
bool clsZel::ModifyAccountItemTableRecord(int32_t lngModifyType, const dao::DatabasePtr& dbZel,
                                          dao::RecordsetPtr& recAccountItem,
                                          rt::Variant& varAccountItemNumber,
                                          const rt::Variant& varAccountItemTypeNumber,
                                          const rt::Variant& varAccountItemName,
                                          const rt::Variant& varAccountItemCode,
                                          const rt::Variant& varParValue,
                                          const rt::Variant& varMaturityDate,
                                          const rt::Variant& varComment)
{
    RecordFrame f(dbZel, recAccountItem);
    RecordSpec spec;
    spec.table = QStringLiteral("AccountItem");
    spec.keyField = QStringLiteral("AccountItemNumber");
    // A new item must be given both its type and its name; if either is missing, zelENWantingPara
    // is raised.
    spec.requireNew = [&] {
        if (!given(varAccountItemTypeNumber) || !given(varAccountItemName))
            fail(zelENWantingPara);
    };
    spec.checkDelete = [&](long number) {
        // Only transactions of other types block deletion. Rows of the two excluded types stay,
        // and deleteStatements sets their AccountItemNumber to NULL.
        if (f.anyRow(QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionType<> 8 "
                                    "AND TransactionType<> 9 AND AccountItemNumber=") +
                     sqlNumber(number)))
            fail(zelENAccountItemHasTransaction);
    };
    // n is the item number already rendered for SQL. Price data and chart entries that name the
    // item are removed and transaction references are cleared before the AccountItem row itself is
    // deleted last.
    spec.deleteStatements = [](const QString& n) {
        return QStringList{
            QStringLiteral("DELETE FROM LatestPriceInfo WHERE AccountItemNumber=") + n,
            QStringLiteral("DELETE FROM PriceRecord WHERE AccountItemNumber=") + n,
            QStringLiteral("UPDATE TransactionRecord SET AccountItemNumber=NULL "
                           "WHERE AccountItemNumber=") + n,
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType= 4 AND "
                           "ChartReportSubTypeAttr= 27 AND Parameter1=") + n,
            QStringLiteral("DELETE FROM AccountItem WHERE AccountItemNumber=") + n};
    };
    spec.columns = [&](bool isNew, long number) {
        const QString typeField = QStringLiteral("AccountItemTypeNumber");
        const QString nameField = QStringLiteral("AccountItemName");
        // A new row has nothing stored yet, so storedType starts as -1 and storedName as empty;
        // the given arguments then fill type and name.
        const long storedType = isNew ? -1 : (f.field(typeField)).toLong();
        const QString storedName = isNew ? QString() : (f.field(nameField)).toString();
        long type = storedType;
        if (given(varAccountItemTypeNumber)) {
            type = argLong(varAccountItemTypeNumber);
            if (!f.rowExists(QStringLiteral("AccountItemType"), QStringLiteral("PrimaryIndex"),
                             {rt::Variant(type)}))
                fail(zelENInvalidPara);
            if (!isNew && type != storedType)
                fail(zelENInvalidPara);  // an item never changes its type
            f.setField(typeField, rt::Variant(type));
        }
        if (given(varAccountItemName)) {
            const QString name = argName(varAccountItemName);
            // The (type, name) index lookup is skipped when neither value changes. For example, an
            // update that passes the stored name and the same type writes the name without
            // checking for a clash.
            if (isNew || name != storedName || type != storedType)
                f.requireKeyFree(spec.table,
                                 QStringLiteral("AccountItemTypeNumber_AccountItemNameIndex"),
                                 {rt::Variant(type), rt::Variant(name)}, spec.keyField,
                                 ownKey(isNew, number));
            f.setField(nameField, name);
        }
        // AccountItemCode and Comment go through setTextColumns. ParValue and MaturityDate are
        // written only when given, through argCurrencyOrNull and argDateOrNull.
        f.setTextColumns({{"AccountItemCode", &varAccountItemCode}});
        if (given(varParValue))
            f.setField(QStringLiteral("ParValue"), argCurrencyOrNull(varParValue));
        if (given(varMaturityDate))
            f.setField(QStringLiteral("MaturityDate"), argDateOrNull(varMaturityDate));
        f.setTextColumns({{"Comment", &varComment}});
    };
    return runRecordOperation(f, lngModifyType, outNumber(varAccountItemNumber), spec);
}
