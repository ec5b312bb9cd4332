#pragma once
// The activity of one subcategory: the net amount of its transactions (common rows and split
// parts) in each calendar month of a range that has any, signed by the common rule, each month
// captioned by its days within the range. A member of the activity family (ActivityOverTime.h);
// arrays without elements when nothing is in the range.
#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;

namespace ravlet {

void GetSubCategoryActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngSubCategoryNumber,
                                rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblData,
                                rt::Variant& strRowLabel);

} // namespace ravlet
