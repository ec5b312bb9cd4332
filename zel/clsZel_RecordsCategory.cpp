// Income and expense categories and their subcategories. Reserved rows (attribute not 0 or type
// 2) are never changed or deleted here; a subcategory never stands under a reserved category.
#include "zel/clsZel.h"
#include "zel/ZelRecordFrame.h"

using namespace zel;

namespace {

const QString kCategory = QStringLiteral("Category");
const QString kPrimary = QStringLiteral("PrimaryIndex");

// Looks the category up; a number that names no category raises zelENInvalidPara, a reserved
// category zelENRecordIsReserved.
void requireOrdinaryCategory(RecordFrame& f, long categoryNumber)
{
    // Seeks the number on the primary index of a freshly opened Category table, so the current row
    // of the caller's recordset is not moved.
    auto rs = f.openTable(kCategory);
    rs->setIndex(kPrimary);
    rs->Seek(QStringLiteral("="), rt::Variant(categoryNumber));
    if (rs->NoMatch())
        fail(zelENInvalidPara);
    // Reserved means an attribute other than zelCACommon or the type zelCTReserved, the same test
    // isReservedRow applies to the frame's current row.
    const bool reserved = (rs->Fields(QStringLiteral("CategoryAttr"))).toLong() != zelCACommon ||
                          (rs->Fields(QStringLiteral("CategoryType"))).toLong() == zelCTReserved;
    if (reserved)
        fail(zelENRecordIsReserved);
}

bool isReservedRow(const RecordFrame& f)
{
    return (f.field(QStringLiteral("CategoryAttr"))).toLong() != zelCACommon ||
           (f.field(QStringLiteral("CategoryType"))).toLong() == zelCTReserved;
}

} // namespace

// Fills a RecordSpec for the Category table and passes it, the frame, lngModifyType and
// outNumber(varCategoryNumber) to runRecordOperation, whose result this method returns.
bool clsZel::ModifyCategoryTableRecord(int32_t lngModifyType, const dao::DatabasePtr& dbZel,
                                       dao::RecordsetPtr& recCategory,
                                       rt::Variant& varCategoryNumber, int32_t lngCategoryAttr,
                                       int32_t lngCategoryType, const rt::Variant& varCategoryName,
                                       const rt::Variant& varComment)
{
    RecordFrame f(dbZel, recCategory);
    RecordSpec spec;
    spec.table = kCategory;
    spec.keyField = QStringLiteral("CategoryNumber");
    spec.requireNew = [&] {
        // zelCTNone stands for a type that was not given, so a new category needs a real type as
        // well as a name.
        if (lngCategoryType == zelCTNone)
            fail(zelENInvalidPara);
        if (!given(varCategoryName))
            fail(zelENWantingPara);
    };
    // A new row starts with CategoryAttr 0 before the columns callback may write it again.
    spec.initNew = [&] { f.setField(QStringLiteral("CategoryAttr"), rt::Variant(0L)); };
    // A row that is found and is reserved raises zelENRecordIsReserved before any update or
    // delete.
    spec.checkFound = [&](long) {
        if (isReservedRow(f))
            fail(zelENRecordIsReserved);
    };
    // Statements that use the subs subquery come before DELETE FROM SubCategory, because after
    // that statement the subquery would find nothing.
    spec.deleteStatements = [](const QString& n) {
        const QString subs =
            QStringLiteral("(SELECT SubCategoryNumber FROM SubCategory WHERE CategoryNumber=") + n +
            QLatin1Char(')');
        // Budget rows and references to its subcategories from rows filed under another
        // category go first, so that the category and its subcategories can really go.
        return QStringList{
            QStringLiteral("UPDATE TransactionRecord SET CategoryNumber=NULL,SubCategoryNumber=NULL "
                           "WHERE CategoryNumber=") + n,
            QStringLiteral("UPDATE TransactionRecord SET SubCategoryNumber=NULL "
                           "WHERE SubCategoryNumber IN ") + subs,
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType= 4 AND "
                           "ChartReportSubTypeAttr= 29 AND Parameter2 IN ") + subs,
            QStringLiteral("DELETE FROM SubCategoryBudgetInfo WHERE SubCategoryNumber IN ") + subs,
            QStringLiteral("DELETE FROM SubCategory WHERE CategoryNumber=") + n,
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType= 4 AND "
                           "ChartReportSubTypeAttr= 29 AND Parameter1=") + n,
            QStringLiteral("DELETE FROM CategoryBudgetInfo WHERE CategoryNumber=") + n,
            QStringLiteral("DELETE FROM Category WHERE CategoryNumber=") + n};
    };
    spec.columns = [&](bool isNew, long number) {
        const long storedType = isNew ? -1 : (f.field(QStringLiteral("CategoryType"))).toLong();
        const QString storedName = isNew ? QString() : (f.field(QStringLiteral("CategoryName"))).toString();
        // zelCANone leaves the stored attribute alone. zelCACommon writes 0, and any other value
        // raises zelENInvalidPara.
        if (lngCategoryAttr != zelCANone) {
            if (lngCategoryAttr != zelCACommon)
                fail(zelENInvalidPara);
            f.setField(QStringLiteral("CategoryAttr"), rt::Variant(0L));
        }
        long type = storedType;
        // Only income or expense can be set. zelCTNone keeps the stored type, and for a new row
        // requireNew has already refused it.
        if (lngCategoryType != zelCTNone) {
            if (lngCategoryType != zelCTIncome && lngCategoryType != zelCTExpense)
                fail(zelENInvalidPara);
            type = lngCategoryType;
            f.setField(QStringLiteral("CategoryType"), rt::Variant(type));
        }
        if (given(varCategoryName)) {
            const QString name = argName(varCategoryName);
            // Names starting with kListPrefix are refused whether or not they change.
            if (name.startsWith(kListPrefix))
                fail(zelENPrefixIsReserved);
            // The name is checked only when it, the type or the row is new. It must be free within
            // its type and must not be the name of any zelCTReserved category, so an income or
            // expense category never takes a reserved category's name.
            if (isNew || name != storedName || type != storedType) {
                const QString index = QStringLiteral("CategoryType_CategoryNameIndex");
                f.requireKeyFree(kCategory, index, {rt::Variant(type), rt::Variant(name)},
                                 spec.keyField, ownKey(isNew, number));
                if (f.rowExists(kCategory, index,
                                {rt::Variant(long(zelCTReserved)), rt::Variant(name)}))
                    fail(zelENNameIsReserved);
            }
            f.setField(QStringLiteral("CategoryName"), name);
        }
        f.setTextColumns({{"Comment", &varComment}});
    };
    return runRecordOperation(f, lngModifyType, outNumber(varCategoryNumber), spec);
}

// Fills a RecordSpec for the SubCategory table and passes it with lngModifyType and
// outNumber(varSubCategoryNumber) to runRecordOperation, whose result this method returns.
bool clsZel::ModifySubCategoryTableRecord(int32_t lngModifyType, const dao::DatabasePtr& dbZel,
                                          dao::RecordsetPtr& recSubCategory,
                                          rt::Variant& varSubCategoryNumber,
                                          const rt::Variant& varCategoryNumber,
                                          const rt::Variant& varSubCategoryName,
                                          const rt::Variant& varComment)
{
    RecordFrame f(dbZel, recSubCategory);
    RecordSpec spec;
    spec.table = QStringLiteral("SubCategory");
    spec.keyField = QStringLiteral("SubCategoryNumber");
    spec.requireNew = [&] {
        if (!given(varCategoryNumber) || !given(varSubCategoryName))
            fail(zelENWantingPara);
    };
    // A found subcategory whose category is missing or reserved is refused, so subcategories under
    // reserved categories are never changed or deleted here.
    spec.checkFound = [&](long) {
        requireOrdinaryCategory(f, (f.field(QStringLiteral("CategoryNumber"))).toLong());
    };
    // References from transactions, chart entries and budget rows go before the SubCategory row
    // itself is deleted.
    spec.deleteStatements = [](const QString& n) {
        return QStringList{
            QStringLiteral("UPDATE TransactionRecord SET SubCategoryNumber=NULL "
                           "WHERE SubCategoryNumber=") + n,
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType= 4 AND "
                           "ChartReportSubTypeAttr= 29 AND Parameter2=") + n,
            QStringLiteral("DELETE FROM SubCategoryBudgetInfo WHERE SubCategoryNumber=") + n,
            QStringLiteral("DELETE FROM SubCategory WHERE SubCategoryNumber=") + n};
    };
    spec.columns = [&](bool isNew, long number) {
        // A new row has no stored category, so storedCategory starts as 0 until the given category
        // replaces it.
        const long storedCategory =
            isNew ? 0 : (f.field(QStringLiteral("CategoryNumber"))).toLong();
        const QString storedName =
            isNew ? QString() : (f.field(QStringLiteral("SubCategoryName"))).toString();
        long category = storedCategory;
        if (given(varCategoryNumber)) {
            category = argLong(varCategoryNumber);
            // Both placing a new subcategory and moving an existing one require a category that
            // exists and is not reserved.
            requireOrdinaryCategory(f, category);
            f.setField(QStringLiteral("CategoryNumber"), rt::Variant(category));
        }
        if (given(varSubCategoryName)) {
            const QString name = argName(varSubCategoryName);
            // Names are unique within their category. Moving a subcategory to another category
            // under its old name still checks the name there.
            if (isNew || name != storedName || category != storedCategory) {
                f.requireKeyFree(spec.table, QStringLiteral("CategoryNumber_SubCategoryNameIndex"),
                                 {rt::Variant(category), rt::Variant(name)}, spec.keyField,
                                 ownKey(isNew, number));
            }
            f.setField(QStringLiteral("SubCategoryName"), name);
        }
        f.setTextColumns({{"Comment", &varComment}});
    };
    return runRecordOperation(f, lngModifyType, outNumber(varSubCategoryNumber), spec);
}
