#include "pelora/register/modAccountRegister_Order.h"

#include "pelora/modGlobal.h"
#include "platform/runtime/Convert.h"
#include "zel/ZelBalanceRules.h"
#include "zel/ZelEnums.h"

#include <iterator>

namespace {

rt::Date lastDayOfMonth(rt::Date day) {
    return rt::DateSerial(rt::Year(day), rt::Month(day), rt::DaysInMonth(rt::Year(day), rt::Month(day)));
}

// today - days + 1 .. today, or nothing when the first day would lie before the first valid date.
std::optional<rt::Date> daysBefore(rt::Date today, long days) {
    const double serial = today.serial - double(days - 1);
    if (serial < rt::Date::MinSerial) return std::nullopt;
    return rt::Date(serial);
}

const QString kRangeBeforeFirstDate =
    QStringLiteral("日期范围的起始日期将早于最早的有效日期（100年1月1日），请输入一个较小的数字。");

} // namespace

std::optional<rt::Date> FirstDayOfMonthBefore(rt::Date today, int months) {
    // Months counted from year 0, so that the carry into earlier years is one division.
    const long index = long(rt::Year(today)) * 12 + (rt::Month(today) - 1) - months;
    const long year = index / 12;
    if (index < 0 || year < 100) return std::nullopt;
    return rt::DateSerial(int(year), int(index % 12) + 1, 1);
}

RegisterDateRange GetRegisterDateRange(int dateRangeType, rt::Date today, rt::Date minDate, rt::Date maxDate) {
    // Each of the register's ranges is one of the library's date range types (the last 7 days is
    // the last n days with n = 7), so the register and the find dialog compute dates alike.
    struct Same { int findType; long count; };
    static const Same kSame[] = {
        {zelDRTAllDates, 0},   {zelDRTLastSeveralDays, 7}, {zelDRTLast30Days, 0},   {zelDRTLast3Months, 0},
        {zelDRTLast6Months, 0}, {zelDRTLast12Months, 0},   {zelDRTCurrentMonth, 0}, {zelDRTCurrentYear, 0},
        {zelDRTPreviousMonth, 0}, {zelDRTPreviousYear, 0},
    };
    if (dateRangeType <= 0 || dateRangeType >= int(std::size(kSame))) return {true, minDate, maxDate, {}};
    const Same same = kSame[dateRangeType];
    const FindDateRange r = GetFindDateRange(same.findType, same.count, today);
    if (!r.ok) return {false, minDate, maxDate, r.message};
    return {true, r.fromDate.value_or(minDate), r.toDate.value_or(maxDate), {}};
}

FindDateRange GetFindDateRange(int dateRangeType, long count, rt::Date today) {
    FindDateRange r;
    const int year = rt::Year(today);
    const int month = rt::Month(today);
    auto refuse = [&] { r = {false, std::nullopt, std::nullopt, kRangeBeforeFirstDate}; };
    auto fromMonthsBack = [&](long months, rt::Date to) {
        if (months > 12L * 10000) return refuse();
        if (const auto first = FirstDayOfMonthBefore(today, int(months))) {
            r.fromDate = *first;
            r.toDate = to;
        } else {
            refuse();
        }
    };
    switch (dateRangeType) {
    case zelDRTAllToDate: r.toDate = today; break;
    case zelDRTCurrentMonth: r = {true, rt::DateSerial(year, month, 1), lastDayOfMonth(today), {}}; break;
    case zelDRTCurrentYear: r = {true, rt::DateSerial(year, 1, 1), rt::DateSerial(year, 12, 31), {}}; break;
    case zelDRTMonthToDate: r = {true, rt::DateSerial(year, month, 1), today, {}}; break;
    case zelDRTYearToDate: r = {true, rt::DateSerial(year, 1, 1), today, {}}; break;
    case zelDRTPreviousMonth:
        fromMonthsBack(1, today);
        if (r.ok) r.toDate = lastDayOfMonth(*r.fromDate);
        break;
    case zelDRTPreviousYear:
        if (year > 100) r = {true, rt::DateSerial(year - 1, 1, 1), rt::DateSerial(year - 1, 12, 31), {}};
        else refuse();
        break;
    case zelDRTLast30Days: r = {true, daysBefore(today, 30), today, {}}; if (!r.fromDate) refuse(); break;
    case zelDRTLast3Months: fromMonthsBack(2, today); break;
    case zelDRTLast6Months: fromMonthsBack(5, today); break;
    case zelDRTLast12Months: fromMonthsBack(11, today); break;
    case zelDRTLastSeveralDays:
        r.toDate = today;
        r.fromDate = daysBefore(today, count);
        if (!r.fromDate) refuse();
        break;
    case zelDRTLastSeveralMonths: fromMonthsBack(count - 1, today); break;
    default: break;  // all dates, one date, custom dates: the rule writes no date
    }
    return r;
}

int RegisterSideFlag(int transactionFlagType, bool ownRow) {
    int f = transactionFlagType;
    if (f >= zelTFTPriceRecordTransaction) f -= zelTFTPriceRecordTransaction;
    return ownRow ? (f & 15) : f / 16;
}

QString RegisterQueryText(long accountNumber, rt::Date fromDate, rt::Date toDate) {
    // Numbers as Str writes them: a blank before a number that is not negative.
    const auto n = [](long value) { return rt::Str(rt::Variant(value)); };
    const QString account = n(accountNumber);
    return QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionDate>=") + gZel.DateStr(fromDate).toString() +
           QStringLiteral(" AND TransactionDate<=") + gZel.DateStr(toDate).toString() +
           QStringLiteral(" AND (AccountNumber=") + account + QStringLiteral(" OR ToOrFundAccountNumber=") + account +
           QStringLiteral(") AND TransactionType<>") + n(zelTTSplitShares) +
           QStringLiteral(" AND (TransactionRecordType=") + n(zelTRTCommon) +
           QStringLiteral(" OR TransactionRecordType=") + n(zelTRTVoid) +
           QStringLiteral(" OR TransactionRecordType=") + n(zelTRTSplit) +
           QStringLiteral(" OR TransactionRecordType=") + n(zelTRTVoidSplit) + u')';
}

bool IsRegisterRowShown(const RegisterRowFacts& row, const RegisterRowFilter& filter) {
    const auto names = [&](const rt::Variant& account) {
        return !account.isNull() && account.toLong() == filter.accountNumber;
    };
    const bool ownRow = names(row.accountNumber);
    if (!ownRow && !names(row.toOrFundAccountNumber)) return false;
    if (row.transactionDate.serial < filter.fromDate.serial || row.transactionDate.serial > filter.toDate.serial)
        return false;
    if (row.transactionType == zelTTSplitShares) return false;
    switch (row.transactionRecordType) {
    case zelTRTCommon:
    case zelTRTVoid: break;
    case zelTRTSplit:
    case zelTRTVoidSplit:
        // In the parent's own register the parent stands for all its parts.
        if (!row.parentFound || row.parentAccountNumber.isNull() ||
            row.parentAccountNumber.toLong() == filter.accountNumber)
            return false;
        break;
    default: return false;
    }
    return !(filter.rangeType == 1 && RegisterSideFlag(row.transactionFlagType, ownRow) == zelTFTReconciled);
}

int CompareRegisterRows(const RegisterSortKeys& a, const RegisterSortKeys& b, bool fundAccount, int orderType) {
    if (orderType < 0 || orderType > 2) return 0;
    const auto threeWay = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
    // The keys compared as compareOrderKeys compares them, without making a Variant of each: a
    // sort of twenty thousand rows compares some three hundred thousand pairs.
    const auto byKind = [&](int kind) {
        switch (kind) {
        case zelFTVOTByDate: return threeWay(a.transactionDate.serial, b.transactionDate.serial);
        case zelFTVOTByNumber:
            return fundAccount ? zel::balance::compareNumberTexts(a.transactionNumber, b.transactionNumber)
                               : threeWay(a.transactionType, b.transactionType);
        default: return threeWay(int32_t(a.transactionRecordNumber), int32_t(b.transactionRecordNumber));
        }
    };
    // A fund register sorts exactly as the library keeps its running balances; the register of any
    // other account puts the transaction type where a fund register has the number.
    for (const int kind : zel::balance::orderKeySequence(orderType))
        if (const int c = byKind(kind)) return c;
    return 0;
}
