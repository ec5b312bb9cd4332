// Members not built yet: Prices and balances.
// Whoever builds one of them deletes its definition here and defines it in a file of their own.

#include "zel/clsZel.h"
#include "zel/pending/NotYetBuilt.h"

// Every call raises zelENFatalErr with source clsZel.UpdatePrice; no argument is read and no bool
// is returned.
bool clsZel::UpdatePrice(
    int32_t lngUpdateType,
    const dao::DatabasePtr& dbZel,
    const rt::Variant& varTransactionRecordNumber,
    const rt::Variant& varAccountItemNumber,
    const rt::Variant& varDate,
    const rt::Variant& varPriceTypeNumber,
    int32_t lngPriceSourceType,
    const rt::Variant& varPrice) {
    zel::notYetBuilt("UpdatePrice");
}

// Raises the fatal error named clsZel.CalcBalance, whatever lngCalcType or account is passed.
bool clsZel::CalcBalance(
    int32_t lngCalcType,
    const dao::DatabasePtr& dbZel,
    const rt::Variant& varAccountNumber,
    int32_t lngFundViewOrderType,
    const rt::Variant& varPara,
    const rt::Variant& varAccountItemNumber) {
    zel::notYetBuilt("CalcBalance");
}

// No Currency value ever comes back; the call ends in the raised fatal error.
rt::Currency clsZel::AccountBalanceAsOfDate(
    const dao::DatabasePtr& dbZel,
    int32_t lngAccountNumber,
    rt::Date dtmToDate) {
    zel::notYetBuilt("AccountBalanceAsOfDate");
}

// dblData and strRowLabel are left exactly as the caller passed them, since the raise comes first.
void clsZel::AccountBalanceHistory(
    const dao::DatabasePtr& dbZel,
    int32_t lngAccountNumber,
    rt::Date dtmFromDate,
    rt::Date dtmToDate,
    rt::Variant& dblData,
    rt::Variant& strRowLabel) {
    zel::notYetBuilt("AccountBalanceHistory");
}

// recLatestPriceInfo is neither moved nor read; the error names clsZel.LatestPrice.
double clsZel::LatestPrice(dao::RecordsetPtr& recLatestPriceInfo, int32_t lngAccountItemNumber) {
    zel::notYetBuilt("LatestPrice");
}

// Raises at once, so even an empty dbZel gives the same fatal error.
double clsZel::TotalQuantity(
    const dao::DatabasePtr& dbZel,
    int32_t lngAccountNumber,
    int32_t lngAccountItemNumber) {
    zel::notYetBuilt("TotalQuantity");
}

// Both as-of-date queries raise before looking at dtmToDate.
double clsZel::LatestPriceAsOfDate(
    const dao::DatabasePtr& dbZel,
    int32_t lngAccountItemNumber,
    rt::Date dtmToDate) {
    zel::notYetBuilt("LatestPriceAsOfDate");
}

// Source text clsZel.TotalQuantityAsOfDate; no double is produced.
double clsZel::TotalQuantityAsOfDate(
    const dao::DatabasePtr& dbZel,
    int32_t lngAccountNumber,
    int32_t lngAccountItemNumber,
    rt::Date dtmToDate) {
    zel::notYetBuilt("TotalQuantityAsOfDate");
}
