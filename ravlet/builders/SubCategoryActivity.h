#pragma once
// The net amount of one subcategory's transactions in each calendar month of a range that has
// any, in date order, each month captioned by its days within the range. Common rows and split
// parts count; voided, scheduled and temporary rows never do. The amount is signed by the
// direction for the row's own account: what lowers a fund account (or, for an investment
// account, what its fund account pays) counts negative, everything else as stored.
//
// Nothing in the range is an empty result, not an error; a counted row without an account is
// refused with zelENCancel, and any database failure reaches the caller.
#include "ravlet/builders/BuilderConventions.h"

class clsRavlet;

namespace ravlet {

// One data entry per month met: the walk of the activity family (ActivityOverTime.h) with a
// condition on the subcategory.
EntryList subCategoryActivity(const dao::DatabasePtr& db, _clsZel& zel, long subCategoryNumber, rt::Date from,
                              rt::Date to);

// The arrays of the subcategory activity chart or report: amounts (1 To 1, 1 To n) and period
// texts (1 To n); arrays without elements when nothing is in the range.
void GetSubCategoryActivityData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, int32_t lngSubCategoryNumber,
                                rt::Date dtmFromDate, rt::Date dtmToDate, rt::Variant& dblData,
                                rt::Variant& strRowLabel);

} // namespace ravlet
