// Chart-and-report groups, chart types and the rules and defaults of the 59 built-in kinds.
#include "VocabularySupport.h"

using namespace vocabularytest;

// The group collection is ordered 0, 1, 2, 3, 7, 6, 4: group 5 is absent and also has an empty
// name.
TEST(VocabularyCharts, GroupsAndChartTypes) {
    clsZel zel;
    EXPECT_TRUE(isCollection(zel.GetChartReportTypeInfo(zelChartReportTypeCollection), {0, 1, 2, 3, 7, 6, 4}));
    const char* groups[] = {"消费习惯", "我有什么？", "我欠什么？", "投资", "我的最爱", "", "基本图表", "预算"};
    for (int group = 0; group < 8; ++group)
        EXPECT_TRUE(isText(zel.GetChartReportTypeInfo(zelChartReportTypeName, group), groups[group])) << group;
    // Group values outside 0 to 7 give an empty name; an unknown selector (2) gives an empty
    // variant.
    for (int group : {8, 255, -1})
        EXPECT_TRUE(isText(zel.GetChartReportTypeInfo(zelChartReportTypeName, group), "")) << group;
    EXPECT_TRUE(isEmptyVariant(zel.GetChartReportTypeInfo(2, 0)));

    // Chart types 0 to 2 carry names; a missing argument and type 3 give an empty name.
    EXPECT_TRUE(isCollection(zel.GetChartTypeInfo(zelChartTypeCollection), {0, 1, 2}));
    EXPECT_TRUE(isText(zel.GetChartTypeInfo(zelChartTypeName, zelCHTLine), "线型"));
    EXPECT_TRUE(isText(zel.GetChartTypeInfo(zelChartTypeName, zelCHTBar), "柱型"));
    EXPECT_TRUE(isText(zel.GetChartTypeInfo(zelChartTypeName, zelCHTPie), "饼型"));
    EXPECT_TRUE(isText(zel.GetChartTypeInfo(zelChartTypeName), ""));
    EXPECT_TRUE(isText(zel.GetChartTypeInfo(zelChartTypeName, 3), ""));
    EXPECT_TRUE(isEmptyVariant(zel.GetChartTypeInfo(2, 0)));
}

namespace {

// The defaults of every kind: title, shown as (0 chart, 1 report), chart type, legend, date range.
struct Defaults {
    // shownAs and chartType are compared as Long values. A report-only kind such as 7 or 58 uses
    // 255 for its chart type.
    int kind;
    const char* title;
    int shownAs, chartType;
    bool legend;
    int dateRange;
};

// One entry for each of the kinds 1 to 59 in order; DefaultsOfEveryKind asserts the count.
const Defaults kDefaults[] = {
    {1, "钱用到哪些方面去了？", 0, 1, true, 8},   {2, "钱到哪些人那儿去了？", 0, 1, true, 8},
    {3, "资金流量", 1, 1, true, 6},               {4, "收支对比", 1, 1, true, 8},
    {5, "净资产", 0, 1, true, 1},                 {6, "帐户余额", 1, 1, true, 1},
    {7, "帐户详细资料", 1, 255, false, 255},      {8, "谁欠我的钱？", 1, 1, true, 1},
    {9, "预期付款", 1, 255, false, 0},            {10, "预期收付款", 1, 255, false, 2},
    {11, "信用卡透支额", 0, 1, true, 1},          {12, "我欠谁的钱？", 1, 1, true, 1},
    {13, "按投资帐户统计投资价值", 1, 1, true, 0}, {14, "按投资类型统计投资价值", 0, 1, true, 0},
    {15, "按投资帐户统计投资收益", 1, 1, true, 0}, {16, "按投资类型统计投资收益", 1, 1, true, 0},
    {17, "投资项目价格变化情况", 0, 0, true, 1},   {18, "资产和负债", 0, 1, true, 1},
    {19, "收入和支出", 0, 1, true, 8},            {20, "当前资产", 0, 1, true, 1},
    {21, "当前负债", 0, 1, true, 1},              {22, "上月收入", 0, 1, true, 6},
    {23, "上月支出", 0, 1, true, 6},              {24, "投资总价值", 0, 1, true, 0},
    {25, "余额变化情况", 0, 0, false, 11},        {26, "价格变化情况", 0, 0, true, 11},
    {27, "价格变化情况", 0, 0, false, 11},        {28, "交易情况", 0, 1, true, 9},
    {29, "交易情况", 0, 1, true, 9},              {30, "交易情况", 0, 1, true, 9},
    {31, "当前资产和负债", 0, 1, true, 1},        {32, "上月收入和支出", 0, 1, true, 6},
    {33, "上30天收入和支出", 0, 1, true, 8},      {34, "本月收入和支出", 0, 1, true, 2},
    {35, "上30天收入", 0, 1, true, 8},            {36, "上30天支出", 0, 1, true, 8},
    {37, "本月收入", 0, 1, true, 2},              {38, "本月支出", 0, 1, true, 2},
    {39, "当前资产和负债", 0, 1, true, 1},        {40, "上月收入和支出", 0, 1, true, 6},
    {41, "上30天收入和支出", 0, 1, true, 8},      {42, "本月收入和支出", 0, 1, true, 2},
    {43, "当前资产", 0, 1, true, 1},              {44, "当前负债", 0, 1, true, 1},
    {45, "上月收入", 0, 1, true, 6},              {46, "上月支出", 0, 1, true, 6},
    {47, "上30天收入", 0, 1, true, 8},            {48, "上30天支出", 0, 1, true, 8},
    {49, "本月收入", 0, 1, true, 2},              {50, "本月支出", 0, 1, true, 2},
    {51, "今天收入", 0, 1, true, 13},             {52, "今天支出", 0, 1, true, 13},
    {53, "投资总价值", 0, 1, true, 0},            {54, "预期收款", 1, 255, false, 0},
    {55, "上月收支对比", 1, 1, true, 6},          {56, "上30天收支对比", 1, 1, true, 8},
    {57, "本月收支对比", 1, 1, true, 2},          {58, "我的预算", 1, 255, false, 255},
    {59, "预算执行情况", 1, 255, false, 2},
};

// What each kind allows: ways ('B' chart or report, 'R' report only), chart types ('P' bar and
// pie, 'L' line, '-' none), the date ranges allowed as a 16-mark string over 0..15 ('*' any),
// the same when reserved, and whether the kind takes a parameter.
struct Rules {
    int kind;
    char ways, charts;
    const char* ranges;
    // Used in place of ranges when the reserved flag is passed.
    const char* reservedRanges;
    bool parameter;
};

// Position i of a mark string is date range i. ANY is recognised only by its first character, so
// it also allows values outside 0 to 15. R1_12 allows ranges 1 and 12, RUPCOMING 0, 2, 3 and 15,
// R0 only 0, R0_1_12 0, 1 and 12, and RNONE none.
#define ANY "*"
#define R1_12 ".Y..........Y..."
#define RUPCOMING "Y.YY...........Y"
#define R0 "Y..............."
#define R0_1_12 "YY..........Y..."
#define RNONE "................"

// Only kinds 18 to 38 have a reserved column that can differ from the normal one. For example,
// kind 18 normally allows 0, 1 and 12, but only 1 when reserved.
const Rules kRules[] = {
    {1, 'B', 'P', ANY, ANY, false},          {2, 'B', 'P', ANY, ANY, false},
    {3, 'B', 'P', ANY, ANY, false},          {4, 'B', 'P', ANY, ANY, false},
    {5, 'B', 'P', R1_12, R1_12, false},      {6, 'B', 'P', R1_12, R1_12, false},
    {7, 'R', '-', RNONE, RNONE, false},      {8, 'B', 'P', R1_12, R1_12, false},
    {9, 'R', '-', RUPCOMING, RUPCOMING, false}, {10, 'R', '-', RUPCOMING, RUPCOMING, false},
    {11, 'B', 'P', R1_12, R1_12, false},     {12, 'B', 'P', R1_12, R1_12, false},
    {13, 'B', 'P', R0, R0, false},           {14, 'B', 'P', R0, R0, false},
    {15, 'B', 'P', R0, R0, false},           {16, 'B', 'P', R0, R0, false},
    {17, 'B', 'L', ANY, ANY, false},
    {18, 'B', 'P', R0_1_12, ".Y..............", false}, {19, 'B', 'P', ANY, "........Y.......", false},
    {20, 'B', 'P', R0_1_12, ".Y..............", false}, {21, 'B', 'P', R0_1_12, ".Y..............", false},
    {22, 'B', 'P', ANY, "......Y.........", false},     {23, 'B', 'P', ANY, "......Y.........", false},
    {24, 'B', 'P', R0, R0, false},           {25, 'B', 'L', ANY, ANY, true},
    {26, 'B', 'L', ANY, ANY, true},          {27, 'B', 'L', ANY, ANY, true},
    {28, 'B', 'P', ANY, ANY, true},          {29, 'B', 'P', ANY, ANY, true},
    {30, 'B', 'P', ANY, ANY, true},
    {31, 'B', 'P', R0_1_12, ".Y..............", false}, {32, 'B', 'P', ANY, "......Y.........", false},
    {33, 'B', 'P', ANY, "........Y.......", false},     {34, 'B', 'P', ANY, "..Y.............", false},
    {35, 'B', 'P', ANY, "........Y.......", false},     {36, 'B', 'P', ANY, "........Y.......", false},
    {37, 'B', 'P', ANY, "..Y.............", false},     {38, 'B', 'P', ANY, "..Y.............", false},
    {39, 'B', 'P', R0_1_12, R0_1_12, false}, {40, 'B', 'P', ANY, ANY, false},
    {41, 'B', 'P', ANY, ANY, false},         {42, 'B', 'P', ANY, ANY, false},
    {43, 'B', 'P', R0_1_12, R0_1_12, false}, {44, 'B', 'P', R0_1_12, R0_1_12, false},
    {45, 'B', 'P', ANY, ANY, false},         {46, 'B', 'P', ANY, ANY, false},
    {47, 'B', 'P', ANY, ANY, false},         {48, 'B', 'P', ANY, ANY, false},
    {49, 'B', 'P', ANY, ANY, false},         {50, 'B', 'P', ANY, ANY, false},
    {51, 'B', 'P', ANY, ANY, false},         {52, 'B', 'P', ANY, ANY, false},
    {53, 'B', 'P', R0, R0, false},           {54, 'R', '-', RUPCOMING, RUPCOMING, false},
    {55, 'B', 'P', ANY, ANY, false},         {56, 'B', 'P', ANY, ANY, false},
    {57, 'B', 'P', ANY, ANY, false},         {58, 'R', '-', RNONE, RNONE, false},
    {59, 'R', '-', ANY, ANY, false},
};

// The bounds test comes before indexing, so values outside 0 to 15 are false without reading past
// the 16 marks. With R1_12, 12 gives true, 13 gives false, and -1 and 16 give false.
bool allowedBy(const char* ranges, int range) {
    if (ranges[0] == '*')
        return true;
    return range >= 0 && range < 16 && ranges[range] == 'Y';
}

} // namespace

// The defaults are the same whether or not the kind is reserved. Every kind gives Integer 1 as ext
// info and is available.
TEST(VocabularyCharts, DefaultsOfEveryKind) {
    clsZel zel;
    ASSERT_EQ(std::size(kDefaults), 59u);
    for (const Defaults& d : kDefaults) {
        SCOPED_TRACE(d.kind);
        for (bool reserved : {false, true}) {
            EXPECT_TRUE(isText(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultTitle, d.kind, 0, reserved), d.title));
            EXPECT_TRUE(isLong(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultChartOrReportType, d.kind, 0, reserved), d.shownAs));
            EXPECT_TRUE(isLong(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultChartType, d.kind, 0, reserved), d.chartType));
            EXPECT_TRUE(isBool(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultLegend, d.kind, 0, reserved), d.legend));
            EXPECT_TRUE(isLong(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultDateRangeType, d.kind, 0, reserved), d.dateRange));
            EXPECT_TRUE(isInteger(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultDateRangeExtInfo, d.kind, 0, reserved), 1));
            EXPECT_TRUE(isBool(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeIfAvailable, d.kind, 0, reserved), true));
        }
    }
}

TEST(VocabularyCharts, WhatEveryKindAllows) {
    clsZel zel;
    ASSERT_EQ(std::size(kRules), 59u);
    for (const Rules& r : kRules) {
        SCOPED_TRACE(r.kind);
        for (bool reserved : {false, true}) {
            SCOPED_TRACE(reserved ? "reserved" : "not reserved");
            // A reserved kind from 18 to 38 can only be a chart, and its title cannot be changed.
            const bool reservedGroup = r.kind >= 18 && r.kind <= 38;
            const bool chartOnly = reserved && reservedGroup;
            // Chart or report.
            for (int para : {0, 1, 2, -1}) {
                const rt::Variant answer = zel.GetChartReportSubTypeInfo(zelChartReportSubTypeIfCanBeChartOrReportType, r.kind, para, reserved);
                if (r.ways == 'B' && !chartOnly)
                    EXPECT_TRUE(isBool(answer, true)) << para;
                else if (para != 0 && para != 1)
                    EXPECT_TRUE(isEmptyVariant(answer)) << para;
                else
                    EXPECT_TRUE(isBool(answer, chartOnly ? para == 0 : para == 1)) << para;
            }
            // Chart types.
            for (int para : {0, 1, 2, 3, 255}) {
                // A kind with no chart types answers false even for 3 and 255. Otherwise values
                // above 2 are empty, a line kind allows only 0, and the others allow 1 and 2.
                // Being chart-only does not affect this.
                const rt::Variant answer = zel.GetChartReportSubTypeInfo(zelChartReportSubTypeIfCanBeChartType, r.kind, para, reserved);
                if (r.charts == '-')
                    EXPECT_TRUE(isBool(answer, false)) << para;
                else if (para > 2)
                    EXPECT_TRUE(isEmptyVariant(answer)) << para;
                else
                    EXPECT_TRUE(isBool(answer, r.charts == 'L' ? para == 0 : para != 0)) << para;
            }
            // Date ranges, also values outside 0 to 15.
            const char* ranges = reserved ? r.reservedRanges : r.ranges;
            // Covers -1 and 16 to 17 on either side of the marks.
            for (int para = -1; para <= 17; ++para)
                EXPECT_TRUE(isBool(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeIfCanBeDateRangeType, r.kind, para, reserved),
                                   allowedBy(ranges, para)))
                    << para;
            // Range 255 is allowed only by kinds marked '*'; kind 5, for example, gives false.
            EXPECT_TRUE(isBool(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeIfCanBeDateRangeType, r.kind, 255, reserved),
                               ranges[0] == '*'));
            EXPECT_TRUE(isBool(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeIfCanChangeTitle, r.kind, 0, reserved), !chartOnly));
            EXPECT_TRUE(isBool(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeIfHasParameter, r.kind, 0, reserved), r.parameter));
        }
    }
}

// Kinds outside 1 to 59 answer false to every yes-or-no selector, even DefaultLegend and
// IfAvailable. Their default types are Long 255 and their title is empty, while ext info stays
// Integer 1.
TEST(VocabularyCharts, UserKindAndValuesOutOfRangeAllowNothing) {
    clsZel zel;
    for (int kind : {0, 60, 255, -1}) {
        SCOPED_TRACE(kind);
        for (int selector : {zelChartReportSubTypeIfCanBeChartOrReportType, zelChartReportSubTypeIfCanBeChartType,
                             zelChartReportSubTypeIfCanBeDateRangeType, zelChartReportSubTypeIfCanChangeTitle,
                             zelChartReportSubTypeIfHasParameter, zelChartReportSubTypeDefaultLegend,
                             zelChartReportSubTypeIfAvailable})
            EXPECT_TRUE(isBool(zel.GetChartReportSubTypeInfo(selector, kind, 1, true), false)) << selector;
        for (int selector : {zelChartReportSubTypeDefaultChartOrReportType, zelChartReportSubTypeDefaultChartType,
                             zelChartReportSubTypeDefaultDateRangeType})
            EXPECT_TRUE(isLong(zel.GetChartReportSubTypeInfo(selector, kind), 255)) << selector;
        EXPECT_TRUE(isText(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultTitle, kind), ""));
        EXPECT_TRUE(isInteger(zel.GetChartReportSubTypeInfo(zelChartReportSubTypeDefaultDateRangeExtInfo, kind), 1));
    }
    // Unknown selectors give an empty variant, even for a valid kind.
    for (int selector : {12, -1})
        EXPECT_TRUE(isEmptyVariant(zel.GetChartReportSubTypeInfo(selector, 1))) << selector;
}
