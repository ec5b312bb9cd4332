// Monthly budget amounts of a category or subcategory: any subset of the twelve months of one
// row, the row created on first use, all or nothing inside one engine transaction.
#include <array>

#include "zel/ZelRecordFrame.h"
#include "zel/ZelWholeNumber.h"
#include "zel/clsZel.h"

using namespace zel;

namespace {

const QString kPrimary = QStringLiteral("PrimaryIndex");

using Months = std::array<const rt::Variant*, 12>;

// The table that the second key names and the key column of the budget table.
struct BudgetTarget {
    // Table whose PrimaryIndex must already hold the second key (Category or SubCategory);
    // otherwise the call fails with zelENInvalidPara.
    QString lookupTable;
    // Column that receives the second key on a new row; together with BudgetNumber it forms the
    // pair the primary-index seek looks up.
    QString keyField;
};

// The amount of one month: a currency value of zero or more.
rt::Currency monthAmount(const rt::Variant& value)
{
    const rt::Currency amount = argCurrency(value);
    // A negative amount fails with zelENInvalidPara, while zero passes, since zero is also what a
    // new row starts with.
    if (amount < rt::Currency())
        fail(zelENInvalidPara);
    return amount;
}

// Shared body of both public methods. It checks the mode, the handles and both keys, seeks the row
// by (budget, key), creates it with twelve zero months if it is absent, and then overwrites only
// the months that were passed.
bool writeBudgetRow(int32_t mode, const dao::DatabasePtr& db, const dao::RecordsetPtr& rec,
                    const BudgetTarget& target, const rt::Variant& varBudget,
                    const rt::Variant& varKey, const Months& months)
{
    // Order matches the Months array: index 0 is January, so callers must list varJan first.
    static const char* const kMonthColumns[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    RecordFrame f(db, rec);
    // No text column: an engine error passes on with its own number.
    return f.run(
        [&] {
            // Only the edit mode is accepted; any other mode, or a null database or recordset,
            // fails before anything is read.
            if (mode != zelMTRTEdit || !db || !rec)
                fail(zelENInvalidPara);
            const long budget = argWholeLong(varBudget);
            const long key = argWholeLong(varKey);
            // Both keys must name existing rows, in Budget and in the lookup table, before the
            // budget row is touched.
            if (!f.rowExists(QStringLiteral("Budget"), kPrimary, {rt::Variant(budget)}) ||
                !f.rowExists(target.lookupTable, kPrimary, {rt::Variant(key)}))
                fail(zelENInvalidPara);

            // The two-key seek below depends on the caller's recordset using PrimaryIndex,
            // whatever index it had before.
            rec->setIndex(kPrimary);
            seekKeys(rec, {rt::Variant(budget), rt::Variant(key)});
            // No row for this pair: the new row sets all twelve months to zero, so months left out
            // of the call read as 0 and not as Null.
            if (rec->NoMatch()) {
                f.beginNew(QStringLiteral("BudgetNumber"), budget);
                f.setField(target.keyField, rt::Variant(key));
                for (const char* column : kMonthColumns)
                    f.setField(QLatin1String(column), rt::Variant(rt::Currency()));
            } else {
                // Existing row: only months given below change, and the rest keep their stored
                // amounts.
                f.beginEdit();
            }
            for (size_t i = 0; i < months.size(); ++i) {
                const rt::Variant& value = *months[i];
                // A month not given, or given as Null, is skipped. For example, passing only March
                // = 120 on a new row stores 120 for March and 0 for the other eleven.
                if (given(value) && !value.isNull())
                    f.setField(QLatin1String(kMonthColumns[i]), rt::Variant(monthAmount(value)));
            }
            // A negative month fails before this point, so the row is left unchanged.
            f.updateAndCommit();
            return true;
        },
        false);
}

} // namespace

bool clsZel::ModifyCategoryBudgetInfoTableRecord(
    int32_t lngModifyType, const dao::DatabasePtr& dbZel, dao::RecordsetPtr& recCategoryBudgetInfo,
    const rt::Variant& varBudgetNumber, const rt::Variant& varCategoryNumber,
    const rt::Variant& varJan, const rt::Variant& varFeb, const rt::Variant& varMar,
    const rt::Variant& varApr, const rt::Variant& varMay, const rt::Variant& varJun,
    const rt::Variant& varJul, const rt::Variant& varAug, const rt::Variant& varSep,
    const rt::Variant& varOct, const rt::Variant& varNov, const rt::Variant& varDec)
{
    // Category budgets: the key is checked in Category and written to CategoryNumber.
    return writeBudgetRow(lngModifyType, dbZel, recCategoryBudgetInfo,
                          {QStringLiteral("Category"), QStringLiteral("CategoryNumber")},
                          varBudgetNumber, varCategoryNumber,
                          {&varJan, &varFeb, &varMar, &varApr, &varMay, &varJun, &varJul, &varAug,
                           &varSep, &varOct, &varNov, &varDec});
}

bool clsZel::ModifySubCategoryBudgetInfoTableRecord(
    int32_t lngModifyType, const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recSubCategoryBudgetInfo, const rt::Variant& varBudgetNumber,
    const rt::Variant& varSubCategoryNumber, const rt::Variant& varJan, const rt::Variant& varFeb,
    const rt::Variant& varMar, const rt::Variant& varApr, const rt::Variant& varMay,
    const rt::Variant& varJun, const rt::Variant& varJul, const rt::Variant& varAug,
    const rt::Variant& varSep, const rt::Variant& varOct, const rt::Variant& varNov,
    const rt::Variant& varDec)
{
    // Subcategory budgets: the key is checked in SubCategory and written to SubCategoryNumber.
    return writeBudgetRow(lngModifyType, dbZel, recSubCategoryBudgetInfo,
                          {QStringLiteral("SubCategory"), QStringLiteral("SubCategoryNumber")},
                          varBudgetNumber, varSubCategoryNumber,
                          {&varJan, &varFeb, &varMar, &varApr, &varMay, &varJun, &varJul, &varAug,
                           &varSep, &varOct, &varNov, &varDec});
}
