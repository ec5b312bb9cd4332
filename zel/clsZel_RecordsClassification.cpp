// The classification hierarchy: classifications, their items and the items' sub-items. The
// three operations follow one rule and differ in their table, parent, reserved names and the
// rows a deletion clears.
#include "zel/clsZel.h"
#include "zel/ZelRecordFrame.h"

using namespace zel;

namespace {

// Describes one tier of the hierarchy: its table, key and name columns, the index that keeps names
// unique, and the parent table and column that the tier's rows point to.
struct Level {
    QString table;
    QString keyField;
    QString nameField;
    QString nameIndex;
    QString parentTable;  // empty for a classification
    QString parentField;
};

const Level kClassification{QStringLiteral("Classification"),
                            QStringLiteral("ClassificationNumber"),
                            QStringLiteral("ClassificationName"),
                            QStringLiteral("ClassificationNameIndex"), {}, {}};
const Level kItem{QStringLiteral("ClassificationItem"), QStringLiteral("ClassificationItemNumber"),
                  QStringLiteral("ClassificationItemName"),
                  QStringLiteral("ClassificationNumber_ClassificationItemNameIndex"),
                  QStringLiteral("Classification"), QStringLiteral("ClassificationNumber")};
const Level kSubItem{QStringLiteral("ClassificationSubItem"),
                     QStringLiteral("ClassificationSubItemNumber"),
                     QStringLiteral("ClassificationSubItemName"),
                     QStringLiteral("ClassificationItemNumber_ClassificationSubItemNameIndex"),
                     QStringLiteral("ClassificationItem"),
                     QStringLiteral("ClassificationItemNumber")};

// Holds the common start of the chart-entry deletion; each caller appends a Parameter1 or
// Parameter2 condition.
const QString kFavourite =
    QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType= 4 AND "
                   "ChartReportSubTypeAttr= 30 AND ");

// Clears both sides' references of transactions to the sub-items in `subs`, then to the items in
// `items` (each an SQL set such as "IN (SELECT ...)" or "= 5").
QStringList clearReferences(const QString& items, const QString& subs)
{
    // Produces four statements, for side 1 and then side 2. For example, items "=5" gives "...
    // WHERE Classification1ItemNumber =5". The sub-item statement of each side runs before its
    // item statement.
    QStringList statements;
    for (const char* side : {"1", "2"}) {
        statements << QStringLiteral("UPDATE TransactionRecord SET Classification%1SubItemNumber=NULL "
                                     "WHERE Classification%1SubItemNumber ").arg(side) + subs;
        statements << QStringLiteral("UPDATE TransactionRecord SET Classification%1ItemNumber=NULL,"
                                     "Classification%1SubItemNumber=NULL "
                                     "WHERE Classification%1ItemNumber ").arg(side) + items;
    }
    return statements;
}

QStringList deleteClassification(const QString& n)
{
    // subs is built on top of items, so both must be used before ClassificationSubItem and
    // ClassificationItem rows are deleted; the order below keeps that.
    const QString items = QStringLiteral("IN (SELECT ClassificationItemNumber FROM "
                                         "ClassificationItem WHERE ClassificationNumber=") + n + ')';
    const QString subs = QStringLiteral("IN (SELECT ClassificationSubItemNumber FROM "
                                        "ClassificationSubItem WHERE ClassificationItemNumber ") +
                         items + ')';
    return clearReferences(items, subs)
           << kFavourite + QStringLiteral("Parameter2 ") + subs
           << QStringLiteral("DELETE FROM ClassificationSubItem WHERE ClassificationItemNumber ") + items
           << kFavourite + QStringLiteral("Parameter1 ") + items
           << QStringLiteral("DELETE FROM ClassificationItem WHERE ClassificationNumber=") + n
           << QStringLiteral("DELETE FROM Classification WHERE ClassificationNumber=") + n;
}

// Besides the rows that name the item, rows that name one of its sub-items under another item
// lose that sub-item, so that the sub-items can really go.
QStringList deleteItem(const QString& n)
{
    const QString subs = QStringLiteral("IN (SELECT ClassificationSubItemNumber FROM "
                                        "ClassificationSubItem WHERE ClassificationItemNumber=") +
                         n + ')';
    // Prefixing '=' turns the number into an SQL set: n "5" gives "=5" for clearReferences.
    return clearReferences(QLatin1Char('=') + n, subs)
           << kFavourite + QStringLiteral("Parameter2 ") + subs
           << QStringLiteral("DELETE FROM ClassificationSubItem WHERE ClassificationItemNumber=") + n
           << kFavourite + QStringLiteral("Parameter1=") + n
           << QStringLiteral("DELETE FROM ClassificationItem WHERE ClassificationItemNumber=") + n;
}

QStringList deleteSubItem(const QString& n)
{
    // A sub-item has no children, so only its own references from both transaction sides and its
    // chart entries go before the row.
    return QStringList{
        QStringLiteral("UPDATE TransactionRecord SET Classification1SubItemNumber=NULL "
                       "WHERE Classification1SubItemNumber=") + n,
        QStringLiteral("UPDATE TransactionRecord SET Classification2SubItemNumber=NULL "
                       "WHERE Classification2SubItemNumber=") + n,
        kFavourite + QStringLiteral("Parameter2=") + n,
        QStringLiteral("DELETE FROM ClassificationSubItem WHERE ClassificationSubItemNumber=") + n};
}

void checkReservedClassificationName(RecordFrame&, const QString& name)
{
    // Only these two exact names are refused; any other classification name passes.
    if (name == QStringLiteral("分类1") || name == QStringLiteral("分类2"))
        fail(zelENNameIsReserved);
}

void checkReservedItemName(RecordFrame& f, const QString& name)
{
    if (name.startsWith(kListPrefix))
        fail(zelENPrefixIsReserved);
    // An item name is refused when it matches the name of a category whose CategoryAttr is 9. The
    // name is passed as a bound parameter, not pasted into the SQL.
    if (f.anyRow(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr= 9 "
                                "AND CategoryName=?"),
                 {rt::Variant(name)}))
        fail(zelENNameIsReserved);
}

// Shared body of the three tiers. level picks the table and parent, checkReservedName may be null,
// and deleteStatements becomes the spec's deletion list.
bool modifyLevel(const Level& level, long kind, const dao::DatabasePtr& db,
                 const dao::RecordsetPtr& rec, rt::Variant& varNumber, const rt::Variant& varParent,
                 const rt::Variant& varName, const rt::Variant& varComment,
                 void (*checkReservedName)(RecordFrame&, const QString&),
                 QStringList (*deleteStatements)(const QString&))
{
    RecordFrame f(db, rec);
    // Only the classification tier has an empty parentTable, and for it varParent is never read.
    const bool hasParent = !level.parentTable.isEmpty();
    RecordSpec spec;
    spec.table = level.table;
    spec.keyField = level.keyField;
    spec.requireNew = [&] {
        // A new row needs a name, and also a parent when its tier has one.
        if ((hasParent && !given(varParent)) || !given(varName))
            fail(zelENWantingPara);
    };
    spec.deleteStatements = deleteStatements;
    spec.columns = [&](bool isNew, long number) {
        // A new row or a parentless tier uses 0, so a classification always compares parent 0 to
        // parent 0 and only a name change triggers the check.
        const long storedParent =
            (isNew || !hasParent) ? 0 : (f.field(level.parentField)).toLong();
        const QString storedName = isNew ? QString() : (f.field(level.nameField)).toString();
        long parent = storedParent;
        if (hasParent && given(varParent)) {
            parent = argLong(varParent);
            // A given parent must exist in the parent table, both for a new row and when moving an
            // existing one.
            if (!f.rowExists(level.parentTable, QStringLiteral("PrimaryIndex"),
                             {rt::Variant(parent)}))
                fail(zelENInvalidPara);
            f.setField(level.parentField, rt::Variant(parent));
        }
        if (given(varName)) {
            const QString name = argName(varName);
            // The sub-item tier passes nullptr, so sub-item names go through no reserved-name
            // check.
            if (checkReservedName)
                checkReservedName(f, name);
            if (isNew || name != storedName || parent != storedParent) {
                QList<rt::Variant> keys{rt::Variant(name)};
                // The key order (parent, name) matches the index name. For example, item "Red"
                // under classification 3 is looked up as {3, "Red"}.
                if (hasParent)
                    keys.prepend(rt::Variant(parent));
                f.requireKeyFree(level.table, level.nameIndex, keys, level.keyField,
                                 ownKey(isNew, number));
            }
            f.setField(level.nameField, name);
        }
        f.setTextColumns({{"Comment", &varComment}});
    };
    return runRecordOperation(f, kind, outNumber(varNumber), spec);
}

} // namespace

bool clsZel::ModifyClassificationTableRecord(int32_t lngModifyType, const dao::DatabasePtr& dbZel,
                                             dao::RecordsetPtr& recClassification,
                                             rt::Variant& varClassificationNumber,
                                             const rt::Variant& varClassificationName,
                                             const rt::Variant& varComment)
{
    // Classifications have no parent, so rt::Variant::missing() is passed and never read.
    return modifyLevel(kClassification, lngModifyType, dbZel, recClassification,
                       varClassificationNumber, rt::Variant::missing(), varClassificationName,
                       varComment, checkReservedClassificationName, deleteClassification);
}

bool clsZel::ModifyClassificationItemTableRecord(int32_t lngModifyType, const dao::DatabasePtr& dbZel,
                                                 dao::RecordsetPtr& recClassificationItem,
                                                 rt::Variant& varClassificationItemNumber,
                                                 const rt::Variant& varClassificationNumber,
                                                 const rt::Variant& varClassificationItemName,
                                                 const rt::Variant& varComment)
{
    // Items pass their classification as parent and get the prefix and category-name checks.
    return modifyLevel(kItem, lngModifyType, dbZel, recClassificationItem,
                       varClassificationItemNumber, varClassificationNumber,
                       varClassificationItemName, varComment, checkReservedItemName, deleteItem);
}

bool clsZel::ModifyClassificationSubItemTableRecord(
    int32_t lngModifyType, const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recClassificationSubItem,
    rt::Variant& varClassificationSubItemNumber, const rt::Variant& varClassificationItemNumber,
    const rt::Variant& varClassificationSubItemName, const rt::Variant& varComment)
{
    // Sub-items pass their item as parent and have no reserved-name check.
    return modifyLevel(kSubItem, lngModifyType, dbZel, recClassificationSubItem,
                       varClassificationSubItemNumber, varClassificationItemNumber,
                       varClassificationSubItemName, varComment, nullptr, deleteSubItem);
}
