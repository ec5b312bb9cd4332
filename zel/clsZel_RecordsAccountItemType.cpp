// Account-item types with their two lists: the price types that apply to their items (always
// with the system price type) and the transaction types their items allow (always with buy,
// sell, increase, decrease and transfer).
#include "zel/clsZel.h"
#include "zel/ZelRecordFrame.h"

using namespace zel;

namespace {

// The items of a list argument (an array; an undimensioned array is an empty list). Anything
// else raises zelENInvalidPara.
QList<rt::Variant> listItems(const rt::Variant& list)
{
    // Only a one-dimensional array or an undimensioned array passes. For example, bounds 2..4
    // yield the three items at 2, 3 and 4, in that order.
    if (!list.isArray() || list.dimensions() > 1)
        fail(zelENInvalidPara);
    QList<rt::Variant> items;
    if (list.dimensions() == 1)
        for (int i = list.lbound(); i <= list.ubound(); ++i)
            items << list.at(i);
    return items;
}

// Puts `front` before the items of the caller's list, in the caller's list itself (it keeps its
// lower bound; an undimensioned list starts at 0); gives the items.
QList<rt::Variant> extendList(rt::Variant& list, const QList<long>& front)
{
    // Prepending from the back keeps front's order: front {1, 2} and list items {7} give {1, 2,
    // 7}.
    QList<rt::Variant> items = listItems(list);
    for (auto it = front.rbegin(); it != front.rend(); ++it)
        items.prepend(rt::Variant(*it));
    // For example, a caller's list with bounds 1..2 and one front item becomes an array 1..3. An
    // undimensioned list with two front items becomes 0..1.
    const int lower = list.dimensions() == 1 ? list.lbound() : 0;
    rt::Variant extended = rt::Variant::array(lower, lower + int(items.size()) - 1);
    for (int i = 0; i < items.size(); ++i)
        extended.at(lower + i) = items[i];
    // The caller's own variant is replaced, so it sees the front items added.
    list = extended;
    return items;
}

// A null pointer counts the same as a list that was not given.
bool givenList(const rt::Variant* list) { return list && given(*list); }

// Replaces the list of `typeNumber` in `table` (whose second key column is `column`) by the
// items, each checked by `check`, each pair written once.
void writeList(RecordFrame& f, const QString& table, const QString& column, long typeNumber,
               const QList<rt::Variant>& items, const std::function<void(long)>& check)
{
    // The whole stored list is deleted first, so afterwards the table holds exactly the given
    // items for this type.
    f.execute(QStringLiteral("DELETE FROM %1 WHERE AccountItemTypeNumber=").arg(table) +
              sqlNumber(typeNumber));
    for (const rt::Variant& item : items) {
        const long value = argLong(item);
        check(value);
        // Checking PrimaryIndex before inserting writes each pair only once. For example, items
        // {3, 5, 3}, or a caller list that repeats a front item, insert just one row per distinct
        // value.
        if (!f.rowExists(table, QStringLiteral("PrimaryIndex"),
                         {rt::Variant(typeNumber), rt::Variant(value)}))
            f.execute(QStringLiteral("INSERT INTO %1 (AccountItemTypeNumber,%2) VALUES (")
                          .arg(table, column) +
                      sqlNumber(typeNumber) + ',' + sqlNumber(value) + ')');
    }
}

// Reads the price type whose PriceTypeAttr is 1 and, if several match, uses the first row of the
// snapshot. If none matches, zelENFatalErr is raised.
long systemPriceType(RecordFrame& f)
{
    auto rs = f.db()->OpenRecordset(
        QStringLiteral("SELECT PriceTypeNumber FROM PriceType WHERE PriceTypeAttr= 1"),
        dao::dbOpenSnapshot);
    ScopedClose close(rs);
    if (rs->EOF_())
        fail(zelENFatalErr);
    return rs->Fields(QStringLiteral("PriceTypeNumber")).toLong();
}

} // namespace

// typedNameSpec supplies the table, key, attribute, name and comment handling. This method adds
// the deletion rules and, after the row is written, rewrites the price type and transaction type
// lists.
bool clsZel::ModifyAccountItemTypeTableRecord(
    int32_t lngModifyType, const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recAccountItemType,
    rt::Variant& varAccountItemTypeNumber, int32_t lngAccountItemTypeAttr, int32_t lngBasicAccountType,
    const rt::Variant& varAccountItemTypeName, const rt::Variant& varComment,
    rt::Variant* varAccountItemPriceType, rt::Variant* varAccountItemTransactionType)
{
    RecordFrame f(dbZel, recAccountItemType);
    const TypedNameColumns columns{QStringLiteral("AccountItemType"),
                                   QStringLiteral("AccountItemTypeNumber"),
                                   QStringLiteral("AccountItemTypeAttr"),
                                   QStringLiteral("AccountItemTypeName"),
                                   QStringLiteral("BasicAccountType_AccountItemTypeNameIndex")};
    RecordSpec spec = typedNameSpec(f, columns, lngAccountItemTypeAttr, lngBasicAccountType,
                                    varAccountItemTypeName, varComment);
    const QString itemsOf =
        QStringLiteral("(SELECT AccountItemNumber FROM AccountItem WHERE AccountItemTypeNumber=");
    // Deletion is refused when any item of this type has a transaction whose type is neither 8 nor
    // 9.
    spec.checkDelete = [&](long number) {
        if (f.anyRow(QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionType<> 8 "
                                    "AND TransactionType<> 9 AND AccountItemNumber IN ") +
                     itemsOf + sqlNumber(number) + ')'))
            fail(zelENAccountItemHasTransaction);
    };
    // Statements that use the items subquery run before AccountItem rows of the type are deleted.
    // Otherwise the subquery would find no items and their prices, chart entries and transaction
    // references would stay.
    spec.deleteStatements = [&](const QString& n) {
        const QString items = itemsOf + n + ')';
        return QStringList{
            QStringLiteral("DELETE FROM AccountItemPriceType WHERE AccountItemTypeNumber=") + n,
            QStringLiteral("DELETE FROM AccountItemTransactionType WHERE AccountItemTypeNumber=") + n,
            QStringLiteral("DELETE FROM LatestPriceInfo WHERE AccountItemNumber IN ") + items,
            QStringLiteral("DELETE FROM PriceRecord WHERE AccountItemNumber IN ") + items,
            QStringLiteral("UPDATE TransactionRecord SET AccountItemNumber=NULL "
                           "WHERE AccountItemNumber IN ") + items,
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType= 4 AND "
                           "ChartReportSubTypeAttr= 27 AND Parameter1 IN ") + items,
            QStringLiteral("DELETE FROM AccountItem WHERE AccountItemTypeNumber=") + n,
            QStringLiteral("DELETE FROM AccountItemType WHERE AccountItemTypeNumber=") + n};
    };
    spec.afterUpdate = [&](bool isNew, long number) {
        // Moves recAccountItemType to the row just added or updated, so the recordset rests on it
        // for the list writes and for the caller.
        recAccountItemType->setBookmark(recAccountItemType->LastModified());
        // The system price type is looked up on every add or update, even when no list is written,
        // so a database without one fails with zelENFatalErr here.
        const long systemPrice = systemPriceType(f);
        const QString priceTable = QStringLiteral("AccountItemPriceType");
        const QString transactionTable = QStringLiteral("AccountItemTransactionType");
        // A given list replaces the stored one, with the system price type put in front. With no
        // list, a new type gets just the system price type and an existing type keeps its list
        // unchanged.
        if (givenList(varAccountItemPriceType))
            writeList(f, priceTable, QStringLiteral("PriceTypeNumber"), number,
                      extendList(*varAccountItemPriceType, {systemPrice}), [&](long priceType) {
                          if (!f.rowExists(QStringLiteral("PriceType"),
                                           QStringLiteral("PrimaryIndex"), {rt::Variant(priceType)}))
                              fail(zelENInvalidPara);
                      });
        else if (isNew)
            writeList(f, priceTable, QStringLiteral("PriceTypeNumber"), number,
                      {rt::Variant(systemPrice)}, [](long) {});
        const QList<long> basic{zelTTBuy, zelTTSell, zelTTIncrease, zelTTDecrease, zelTTTransfer};
        // Accepted transaction types run from zelTTSplitShares through zelTTTransfer, both ends
        // included; anything else raises zelENInvalidPara.
        const auto checkType = [](long type) {
            if (type < zelTTSplitShares || type > zelTTTransfer)
                fail(zelENInvalidPara);
        };
        // Works like the price list: a given list is written with the five basic types in front,
        // and with no list a new type gets only the five basic types.
        if (givenList(varAccountItemTransactionType))
            writeList(f, transactionTable, QStringLiteral("TransactionType"), number,
                      extendList(*varAccountItemTransactionType, basic), checkType);
        else if (isNew) {
            QList<rt::Variant> items;
            for (long type : basic)
                items << rt::Variant(type);
            writeList(f, transactionTable, QStringLiteral("TransactionType"), number, items,
                      checkType);
        }
    };
    return runRecordOperation(f, lngModifyType, outNumber(varAccountItemTypeNumber), spec);
}
