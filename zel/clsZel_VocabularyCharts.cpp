// The groups of charts and reports, the chart types, and what each of the 59 built-in kinds of
// chart or report allows, with its defaults.
#include <array>

#include "zel/clsZel.h"
#include "zel/clsZel_Vocabulary.h"

using namespace zel::vocabulary;

namespace {

// A set of date ranges: every value (also one outside 0 to 15), or those of a bit mask.
struct DateRanges {
    // When true, every value is accepted and mask is ignored.
    bool any;
    uint32_t mask;
    // Values outside 0 to 31 are refused before shifting. With k1_12 the mask has bits 1 and 12,
    // so 12 is contained and 2 is not.
    bool contains(int32_t range) const { return any || (range >= 0 && range < 32 && (mask >> range) & 1u); }
};
constexpr DateRanges kAny{true, 0};
// Each value must be below 32, since it is used as a shift count.
constexpr DateRanges ranges(std::initializer_list<int> values) {
    uint32_t mask = 0;
    for (int v : values)
        mask |= 1u << v;
    return {false, mask};
}
// Contains no value at all. Kinds without a date range use it.
constexpr DateRanges kNoRange{false, 0};

// Whether a kind may be shown both ways or only as a report.
enum Ways { ChartOrReport, ReportOnly };
// NoChart allows no chart type, LineOnly only lines, and BarOrPie any type but line.
enum ChartTypes { NoChart, BarOrPie, LineOnly };

struct Kind {
    const char* title;
    int32_t shownAs;   // ChartOrReportTypeConstants
    int32_t chartType; // ChartTypeConstants, 255 for none
    bool legend;
    int32_t dateRange; // DateRangeTypeConstants, 255 for none
    Ways ways;
    ChartTypes chartTypes;
    DateRanges dateRanges;
    // The kinds of the reserved group (18 to 38), when judged as a reserved definition, are
    // charts only, keep their title and allow these ranges.
    bool reservedGroup;
    // Copied from dateRanges for plain kinds, so the reserved judgement gives the same answer for
    // them.
    DateRanges reservedDateRanges;
};

constexpr int32_t R = zelCORTReport, C = zelCORTChart, Bar = zelCHTBar, Line = zelCHTLine, NoType = zelCHTNone,
                  NoDr = zelDRTNone;
constexpr DateRanges k1_12 = ranges({1, 12}), kUpcoming = ranges({0, 2, 3, 15}), k0 = ranges({0}),
                     k0_1_12 = ranges({0, 1, 12});

// A kind outside the reserved group. Its reserved ranges equal its allowed ranges.
Kind plain(const char* title, int32_t shownAs, int32_t chartType, bool legend, int32_t dateRange, Ways ways,
           ChartTypes chartTypes, DateRanges allowed) {
    return {title, shownAs, chartType, legend, dateRange, ways, chartTypes, allowed, false, allowed};
}
// A reserved-group kind. Its default is always a chart and it may be shown either way unless
// judged as reserved.
Kind reserved(const char* title, int32_t chartType, bool legend, int32_t dateRange, ChartTypes chartTypes,
              DateRanges allowed, DateRanges whenReserved) {
    return {title, C, chartType, legend, dateRange, ChartOrReport, chartTypes, allowed, true, whenReserved};
}

// Indexed by ChartReportSubTypeAttrConstants 1 to 59 (element 0 unused).
const std::array<Kind, 60>& kinds() {
    // Built once on the first call. Element 0 is value-initialised with a null title and is never
    // returned by kind.
    static const std::array<Kind, 60> table = {{
        {},
        plain("钱用到哪些方面去了？", C, Bar, true, 8, ChartOrReport, BarOrPie, kAny),
        plain("钱到哪些人那儿去了？", C, Bar, true, 8, ChartOrReport, BarOrPie, kAny),
        plain("资金流量", R, Bar, true, 6, ChartOrReport, BarOrPie, kAny),
        plain("收支对比", R, Bar, true, 8, ChartOrReport, BarOrPie, kAny),
        plain("净资产", C, Bar, true, 1, ChartOrReport, BarOrPie, k1_12),
        plain("帐户余额", R, Bar, true, 1, ChartOrReport, BarOrPie, k1_12),
        plain("帐户详细资料", R, NoType, false, NoDr, ReportOnly, NoChart, kNoRange),
        plain("谁欠我的钱？", R, Bar, true, 1, ChartOrReport, BarOrPie, k1_12),
        plain("预期付款", R, NoType, false, 0, ReportOnly, NoChart, kUpcoming),
        plain("预期收付款", R, NoType, false, 2, ReportOnly, NoChart, kUpcoming),
        plain("信用卡透支额", C, Bar, true, 1, ChartOrReport, BarOrPie, k1_12),
        plain("我欠谁的钱？", R, Bar, true, 1, ChartOrReport, BarOrPie, k1_12),
        plain("按投资帐户统计投资价值", R, Bar, true, 0, ChartOrReport, BarOrPie, k0),
        plain("按投资类型统计投资价值", C, Bar, true, 0, ChartOrReport, BarOrPie, k0),
        plain("按投资帐户统计投资收益", R, Bar, true, 0, ChartOrReport, BarOrPie, k0),
        plain("按投资类型统计投资收益", R, Bar, true, 0, ChartOrReport, BarOrPie, k0),
        plain("投资项目价格变化情况", C, Line, true, 1, ChartOrReport, LineOnly, kAny),
        reserved("资产和负债", Bar, true, 1, BarOrPie, k0_1_12, ranges({1})),
        reserved("收入和支出", Bar, true, 8, BarOrPie, kAny, ranges({8})),
        reserved("当前资产", Bar, true, 1, BarOrPie, k0_1_12, ranges({1})),
        reserved("当前负债", Bar, true, 1, BarOrPie, k0_1_12, ranges({1})),
        reserved("上月收入", Bar, true, 6, BarOrPie, kAny, ranges({6})),
        reserved("上月支出", Bar, true, 6, BarOrPie, kAny, ranges({6})),
        reserved("投资总价值", Bar, true, 0, BarOrPie, k0, k0),
        reserved("余额变化情况", Line, false, 11, LineOnly, kAny, kAny),
        reserved("价格变化情况", Line, true, 11, LineOnly, kAny, kAny),
        reserved("价格变化情况", Line, false, 11, LineOnly, kAny, kAny),
        reserved("交易情况", Bar, true, 9, BarOrPie, kAny, kAny),
        reserved("交易情况", Bar, true, 9, BarOrPie, kAny, kAny),
        reserved("交易情况", Bar, true, 9, BarOrPie, kAny, kAny),
        reserved("当前资产和负债", Bar, true, 1, BarOrPie, k0_1_12, ranges({1})),
        reserved("上月收入和支出", Bar, true, 6, BarOrPie, kAny, ranges({6})),
        reserved("上30天收入和支出", Bar, true, 8, BarOrPie, kAny, ranges({8})),
        reserved("本月收入和支出", Bar, true, 2, BarOrPie, kAny, ranges({2})),
        reserved("上30天收入", Bar, true, 8, BarOrPie, kAny, ranges({8})),
        reserved("上30天支出", Bar, true, 8, BarOrPie, kAny, ranges({8})),
        reserved("本月收入", Bar, true, 2, BarOrPie, kAny, ranges({2})),
        reserved("本月支出", Bar, true, 2, BarOrPie, kAny, ranges({2})),
        plain("当前资产和负债", C, Bar, true, 1, ChartOrReport, BarOrPie, k0_1_12),
        plain("上月收入和支出", C, Bar, true, 6, ChartOrReport, BarOrPie, kAny),
        plain("上30天收入和支出", C, Bar, true, 8, ChartOrReport, BarOrPie, kAny),
        plain("本月收入和支出", C, Bar, true, 2, ChartOrReport, BarOrPie, kAny),
        plain("当前资产", C, Bar, true, 1, ChartOrReport, BarOrPie, k0_1_12),
        plain("当前负债", C, Bar, true, 1, ChartOrReport, BarOrPie, k0_1_12),
        plain("上月收入", C, Bar, true, 6, ChartOrReport, BarOrPie, kAny),
        plain("上月支出", C, Bar, true, 6, ChartOrReport, BarOrPie, kAny),
        plain("上30天收入", C, Bar, true, 8, ChartOrReport, BarOrPie, kAny),
        plain("上30天支出", C, Bar, true, 8, ChartOrReport, BarOrPie, kAny),
        plain("本月收入", C, Bar, true, 2, ChartOrReport, BarOrPie, kAny),
        plain("本月支出", C, Bar, true, 2, ChartOrReport, BarOrPie, kAny),
        plain("今天收入", C, Bar, true, 13, ChartOrReport, BarOrPie, kAny),
        plain("今天支出", C, Bar, true, 13, ChartOrReport, BarOrPie, kAny),
        plain("投资总价值", C, Bar, true, 0, ChartOrReport, BarOrPie, k0),
        plain("预期收款", R, NoType, false, 0, ReportOnly, NoChart, kUpcoming),
        plain("上月收支对比", R, Bar, true, 6, ChartOrReport, BarOrPie, kAny),
        plain("上30天收支对比", R, Bar, true, 8, ChartOrReport, BarOrPie, kAny),
        plain("本月收支对比", R, Bar, true, 2, ChartOrReport, BarOrPie, kAny),
        plain("我的预算", R, NoType, false, NoDr, ReportOnly, NoChart, kNoRange),
        plain("预算执行情况", R, NoType, false, 2, ReportOnly, NoChart, kAny),
    }};
    return table;
}

// Only attributes 1 to 59 give a row. Any other value gives nullptr, which the callers answer with
// False, None or "".
const Kind* kind(int32_t lngChartReportSubTypeAttr) {
    return lngChartReportSubTypeAttr >= 1 && lngChartReportSubTypeAttr <= 59 ? &kinds()[lngChartReportSubTypeAttr]
                                                                            : nullptr;
}

// The way a kind may be shown: the allowed way gives True, the other False, and any other value
// Empty; a kind that may be either answers True for any value.
rt::Variant canBeChartOrReport(const Kind& k, bool asReserved, int32_t lngPara) {
    // only stays -1 when nothing restricts the kind. A report-only kind asked about zelCORTChart
    // gives False, and asked about a value that is neither constant it gives Empty.
    int32_t only = -1;
    if (k.ways == ReportOnly)
        only = zelCORTReport;
    else if (k.reservedGroup && asReserved)
        only = zelCORTChart;
    if (only < 0)
        return boolean(true);
    if (lngPara != zelCORTChart && lngPara != zelCORTReport)
        return empty();
    return boolean(lngPara == only);
}

// NoChart gives False for any value, even one out of range. Otherwise a value outside zelCHTLine
// to zelCHTPie gives Empty. LineOnly accepts only line, and BarOrPie accepts every in-range type
// but line.
rt::Variant canBeChartType(const Kind& k, int32_t lngPara) {
    if (k.chartTypes == NoChart)
        return boolean(false);
    if (lngPara < zelCHTLine || lngPara > zelCHTPie)
        return empty();
    return boolean(k.chartTypes == LineOnly ? lngPara == zelCHTLine : lngPara != zelCHTLine);
}

// Indexed by the group constant up to zelCRTBudget. Element 5 is empty.
const char* const kGroupNames[] = {"消费习惯", "我有什么？", "我欠什么？", "投资", "我的最爱", "", "基本图表", "预算"};
const char* const kChartTypeNames[] = {"线型", "柱型", "饼型"};

} // namespace

rt::Variant clsZel::GetChartReportTypeInfo(int32_t lngGetInfoType, int32_t lngChartReportType) {
    switch (lngGetInfoType) {
    // The listed order is not numeric: Budget comes before the basic charts, and My Favorites is
    // last.
    case zelChartReportTypeCollection:
        // The groups in list order; the reserved group is never listed.
        return collection({zelCRTSpendingHabits, zelCRTWhatIHave, zelCRTWhatIOwe, zelCRTInvestments, zelCRTBudget,
                           zelCRTBasicChartReport, zelCRTMyFavorites});
    case zelChartReportTypeName:
        // A value outside 0 to zelCRTBudget gives "" instead of indexing past the table.
        return text(lngChartReportType >= 0 && lngChartReportType <= zelCRTBudget ? kGroupNames[lngChartReportType] : "");
    default: return empty();
    }
}

rt::Variant clsZel::GetChartTypeInfo(int32_t lngGetInfoType, int32_t lngChartType) {
    switch (lngGetInfoType) {
    case zelChartTypeCollection: return collection({zelCHTLine, zelCHTBar, zelCHTPie});
    case zelChartTypeName:
        // The constant indexes the name table directly once it lies between zelCHTLine and
        // zelCHTPie.
        return text(lngChartType >= zelCHTLine && lngChartType <= zelCHTPie ? kChartTypeNames[lngChartType] : "");
    default: return empty();
    }
}

// asReserved holds only when the kind is in the reserved group and the caller marks it reserved.
// For attribute 19, blnIsReserved true allows only date range 8, while false allows any range.
rt::Variant clsZel::GetChartReportSubTypeInfo(int32_t lngGetInfoType, int32_t lngChartReportSubTypeAttr,
                                              int32_t lngPara, bool blnIsReserved) {
    const Kind* k = kind(lngChartReportSubTypeAttr);
    const bool asReserved = k && k->reservedGroup && blnIsReserved;
    switch (lngGetInfoType) {
    case zelChartReportSubTypeIfCanBeChartOrReportType:
        return k ? canBeChartOrReport(*k, asReserved, lngPara) : boolean(false);
    case zelChartReportSubTypeIfCanBeChartType: return k ? canBeChartType(*k, lngPara) : boolean(false);
    case zelChartReportSubTypeIfCanBeDateRangeType:
        return boolean(k && (asReserved ? k->reservedDateRanges : k->dateRanges).contains(lngPara));
    // The title may be changed unless the kind is judged as reserved. An unknown attribute gives
    // False.
    case zelChartReportSubTypeIfCanChangeTitle: return boolean(k && !asReserved);
    case zelChartReportSubTypeIfHasParameter:
        // Decided by the attribute lying between the two constants alone, without the table and
        // without blnIsReserved.
        return boolean(lngChartReportSubTypeAttr >= zelCRSTARESAccountBalance &&
                       lngChartReportSubTypeAttr <= zelCRSTARESClassificationActivity);
    case zelChartReportSubTypeDefaultChartOrReportType: return longValue(k ? k->shownAs : zelCORTNone);
    case zelChartReportSubTypeDefaultChartType: return longValue(k ? k->chartType : zelCHTNone);
    case zelChartReportSubTypeDefaultLegend: return boolean(k && k->legend);
    case zelChartReportSubTypeDefaultDateRangeType: return longValue(k ? k->dateRange : zelDRTNone);
    case zelChartReportSubTypeDefaultTitle: return text(k ? k->title : "");
    // The same 16-bit 1 for every attribute, known or not.
    case zelChartReportSubTypeDefaultDateRangeExtInfo: return integer(1);
    // True exactly for attributes 1 to 59.
    case zelChartReportSubTypeIfAvailable: return boolean(k != nullptr);
    default: return empty();
    }
}
