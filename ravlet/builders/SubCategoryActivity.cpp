#include "ravlet/builders/SubCategoryActivity.h"

#include "ravlet/builders/ActivityOverTime.h"

namespace ravlet {

void GetSubCategoryActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngSubCategoryNumber,
                                rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblData,
                                rt::Variant& strRowLabel)
{
    BuildActivityData(ravlet, dbZel,
                      {true, QStringLiteral(" AND SubCategoryNumber=") + NumberText(lngSubCategoryNumber), false},
                      dtmFromDate, dtmToDate, dblData, strRowLabel);
}

} // namespace ravlet
