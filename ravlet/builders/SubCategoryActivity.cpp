/*
 * Connects the subcategory activity to the shared monthly activity walk: one query condition on
 * the subcategory number feeds both the entry list and the chart or report arrays.
 */
#include "ravlet/builders/SubCategoryActivity.h"

#include "ravlet/builders/ActivityOverTime.h"
#include "ravlet/clsRavlet.h"

namespace ravlet {
namespace {

ActivityQuery ofSubCategory(long subCategoryNumber)
{
    // The condition begins with AND so that it follows the walk's other conditions.
    return {true, QStringLiteral(" AND SubCategoryNumber=") + NumberText(subCategoryNumber), false};
}

} // namespace

EntryList subCategoryActivity(const dao::DatabasePtr& db, _clsZel& zel, long subCategoryNumber, rt::Date from,
                              rt::Date to)
{
    return ActivityByMonth(zel, db, ofSubCategory(subCategoryNumber), from, to);
}

void GetSubCategoryActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngSubCategoryNumber,
                                rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblData,
                                rt::Variant& strRowLabel)
{
    BuildActivityData(ravlet, dbZel, ofSubCategory(lngSubCategoryNumber), dtmFromDate, dtmToDate, dblData,
                      strRowLabel);
}

} // namespace ravlet
