// Members not built yet: Budget amounts and chart-and-report definitions.
// Whoever builds one of them deletes its definition here and defines it in a file of their own.

#include "zel/clsZel.h"
#include "zel/pending/NotYetBuilt.h"

// Whatever lngModifyType asks for, the call raises zelENFatalErr with source
// clsZel.ModifyCategoryBudgetInfoTableRecord before the twelve month values or the recordset are
// touched, so the bool result never arrives.
bool clsZel::ModifyCategoryBudgetInfoTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recCategoryBudgetInfo,
    const rt::Variant& varBudgetNumber,
    const rt::Variant& varCategoryNumber,
    const rt::Variant& varJan,
    const rt::Variant& varFeb,
    const rt::Variant& varMar,
    const rt::Variant& varApr,
    const rt::Variant& varMay,
    const rt::Variant& varJun,
    const rt::Variant& varJul,
    const rt::Variant& varAug,
    const rt::Variant& varSep,
    const rt::Variant& varOct,
    const rt::Variant& varNov,
    const rt::Variant& varDec) {
    // The literal must stay equal to the member's name, since it becomes the source text of the
    // raised error.
    zel::notYetBuilt("ModifyCategoryBudgetInfoTableRecord");
}

// Behaves like the category variant: recSubCategoryBudgetInfo keeps whatever record it held, and
// the call ends in the raise.
bool clsZel::ModifySubCategoryBudgetInfoTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recSubCategoryBudgetInfo,
    const rt::Variant& varBudgetNumber,
    const rt::Variant& varSubCategoryNumber,
    const rt::Variant& varJan,
    const rt::Variant& varFeb,
    const rt::Variant& varMar,
    const rt::Variant& varApr,
    const rt::Variant& varMay,
    const rt::Variant& varJun,
    const rt::Variant& varJul,
    const rt::Variant& varAug,
    const rt::Variant& varSep,
    const rt::Variant& varOct,
    const rt::Variant& varNov,
    const rt::Variant& varDec) {
    zel::notYetBuilt("ModifySubCategoryBudgetInfoTableRecord");
}

// varChartReportSubTypeNumber is a non-const reference, yet it is never written: the raise comes
// first, so the caller keeps its old value.
bool clsZel::ModifyChartReportSubTypeTableRecord(
    int32_t lngModifyType,
    const dao::DatabasePtr& dbZel,
    dao::RecordsetPtr& recChartReportSubType,
    rt::Variant& varChartReportSubTypeNumber,
    int32_t lngChartReportSubTypeAttr,
    int32_t lngChartReportType,
    const rt::Variant& varChartReportSubTypeName,
    int32_t lngChartOrReportType,
    int32_t lngChartType,
    const rt::Variant& varLegend,
    const rt::Variant& varTitle,
    int32_t lngDateRangeType,
    const rt::Variant& varDateRangeExtInfo,
    const rt::Variant& varFromDate,
    const rt::Variant& varToDate,
    const rt::Variant& varParameter1,
    const rt::Variant& varParameter2,
    const rt::Variant& varComment) {
    // No return statement is needed after this call, because notYetBuilt is declared noreturn.
    zel::notYetBuilt("ModifyChartReportSubTypeTableRecord");
}
