// Writing dates in the library-wide format, and the sixteen date ranges of charts and reports.
#include "VocabularySupport.h"

#include "platform/runtime/DateTime.h"
#include "zel/modZel.h"

using namespace vocabularytest;

namespace {

// The date format is shared state read through modZel. SetUp saves it and sets yyyy-M-d, and
// TearDown puts the saved value back, so no test's format carries into another.
class ZelDateText : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the first SetZelDateFormat, so TearDown restores the format that was in
        // effect before the test.
        m_saved = modZel::dateFormat();
        zel.SetZelDateFormat(QStringLiteral("yyyy-M-d"));
    }
    void TearDown() override { modZel::setDateFormat(m_saved); }

    // A date Variant built with DateSerial, so dates are given as year, month and day.
    static rt::Variant day(int y, int m, int d) { return rt::Variant(rt::DateSerial(y, m, d)); }

    // from and to default to Missing, the omitted-argument state. The cases below show it written
    // as no bound, so that range 15 with neither date reads 所有日期.
    rt::Variant describe(int range, int extInfo = 0, const rt::Variant& from = rt::Variant::missing(),
                         const rt::Variant& to = rt::Variant::missing()) {
        return zel.GetDateRangeTypeInfo(zelDateRangeTypeDescription, range, extInfo, from, to);
    }

    clsZel zel;

private:
    QString m_saved;
};

// Short Date and the empty text both fall back to the yyyy-M-d output 2002-8-5. MM/dd pads to
// 08/05/2002.
TEST_F(ZelDateText, FormatDateWritesInTheLibraryWideFormat) {
    const rt::Variant date = day(2002, 8, 5);
    const struct {
        const char* format;
        const char* text;
    } cases[] = {{"yyyy-M-d", "2002-8-5"},     {"Short Date", "2002-8-5"}, {"MM/dd/yyyy", "08/05/2002"},
                 {"yyyy年M月d日", "2002年8月5日"}, {"", "2002-8-5"}};
    for (const auto& c : cases) {
        zel.SetZelDateFormat(QString::fromUtf8(c.format));
        EXPECT_EQ(zel.FormatDate(date), QString::fromUtf8(c.text)) << c.format;
    }
}

// Checks name, parameterless description, labels and parameter flags for ranges 0 to 15. Range 12
// takes only a to date, 13 and 14 an ext number between their two labels, and 15 both dates.
// Numbers outside 0 to 15 give empty text or False.
TEST_F(ZelDateText, RangeNamesLabelsAndParameters) {
    const struct {
        const char *name, *description;
        bool ext, from, to;
        const char *label1, *label2;
    } rows[] = {
        {"所有日期", "所有日期", false, false, false, "", ""},
        {"截止到今天(含今天)", "截止到今天", false, false, false, "", ""},
        {"本月", "本月", false, false, false, "", ""},
        {"本年", "本年", false, false, false, "", ""},
        {"本月今天以前日期(含今天)", "本月今天以前日期", false, false, false, "", ""},
        {"本年今天以前日期(含今天)", "本年今天以前日期", false, false, false, "", ""},
        {"上月", "上月", false, false, false, "", ""},
        {"去年", "去年", false, false, false, "", ""},
        {"今天以前30天(含今天)", "今天以前30天", false, false, false, "", ""},
        {"本月以前3个月(含本月)", "本月以前3个月", false, false, false, "", ""},
        {"本月以前6个月(含本月)", "本月以前6个月", false, false, false, "", ""},
        {"本月以前12个月(含本月)", "本月以前12个月", false, false, false, "", ""},
        {"截止到某天(含某天)", "所有日期", false, false, true, "", ""},
        {"今天以前若干天(含今天)", "今天以前0天", true, false, false, "今天以前", "天"},
        {"本月以前若干个月(含本月)", "本月以前0个月", true, false, false, "本月以前", "个月"},
        {"自定义日期", "所有日期", false, true, true, "", ""},
    };
    // The row index is the range number, so rows must stay in range order.
    for (int range = 0; range < 16; ++range) {
        SCOPED_TRACE(range);
        const auto& r = rows[range];
        EXPECT_TRUE(isText(zel.GetDateRangeTypeInfo(zelDateRangeTypeName, range), r.name));
        EXPECT_TRUE(isText(describe(range), r.description));
        EXPECT_TRUE(isText(zel.GetDateRangeTypeInfo(zelDateRangeTypeExtInfoLabel1, range), r.label1));
        EXPECT_TRUE(isText(zel.GetDateRangeTypeInfo(zelDateRangeTypeExtInfoLabel2, range), r.label2));
        EXPECT_TRUE(isBool(zel.GetDateRangeTypeInfo(zelDateRangeTypeIfHasExtInfo, range), r.ext));
        EXPECT_TRUE(isBool(zel.GetDateRangeTypeInfo(zelDateRangeTypeIfHasFromDate, range), r.from));
        EXPECT_TRUE(isBool(zel.GetDateRangeTypeInfo(zelDateRangeTypeIfHasToDate, range), r.to));
    }
    // The fixed descriptions ignore the parameters.
    EXPECT_TRUE(isText(describe(zelDRTLast30Days, 5, day(2002, 1, 1), day(2002, 2, 1)), "今天以前30天"));
    // 16 is one past the last range; 255 and -1 are further outside.
    for (int range : {16, 255, -1}) {
        SCOPED_TRACE(range);
        for (int selector : {zelDateRangeTypeName, zelDateRangeTypeDescription, zelDateRangeTypeExtInfoLabel1,
                             zelDateRangeTypeExtInfoLabel2})
            EXPECT_TRUE(isText(zel.GetDateRangeTypeInfo(selector, range), "")) << selector;
        for (int selector : {zelDateRangeTypeIfHasExtInfo, zelDateRangeTypeIfHasFromDate, zelDateRangeTypeIfHasToDate})
            EXPECT_TRUE(isBool(zel.GetDateRangeTypeInfo(selector, range), false)) << selector;
    }
    // The collection holds the sixteen range numbers in ascending order.
    EXPECT_TRUE(isCollection(zel.GetDateRangeTypeInfo(zelDateRangeTypeCollection),
                             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // 8 and -1 are not selectors and give Empty, not an empty text or False.
    EXPECT_TRUE(isEmptyVariant(zel.GetDateRangeTypeInfo(8, 0)));
    EXPECT_TRUE(isEmptyVariant(zel.GetDateRangeTypeInfo(-1, 0)));
}

// Worked cases: range 13 with 7 gives 今天以前7天, with 1 just 今天, and -3 is written unchanged. Range
// 14 with 1 gives 本月. Range 15 with only a from date gives 自2002-1-1起. A to date at zelMaxDate, or
// min to max, reads as 所有日期.
TEST_F(ZelDateText, DescriptionsFillInTheParameters) {
    const rt::Variant missing = rt::Variant::missing();
    // The library's outermost dates, which descriptions treat as no bound.
    const rt::Variant maxDate(zel.zelMaxDate()), minDate(zel.zelMinDate());
    const struct {
        int range, extInfo;
        rt::Variant from, to;
        const char* description;
    } cases[] = {
        {12, 0, missing, day(2002, 8, 5), "截止到2002-8-5"},
        {12, 0, missing, rt::Variant("2002-8-5"), "截止到2002-8-5"}, // a text that reads as a date
        {12, 0, missing, missing, "所有日期"},
        {12, 0, missing, rt::Variant::null(), "所有日期"},
        {12, 0, missing, rt::Variant("不是日期"), "所有日期"},          // no date: the bound, no error
        {12, 0, missing, maxDate, "所有日期"},
        {13, 1, missing, missing, "今天"},
        {13, 0, missing, missing, "今天以前0天"},
        {13, 7, missing, missing, "今天以前7天"},
        {13, -3, missing, missing, "今天以前-3天"},
        {14, 1, missing, missing, "本月"},
        {14, 6, missing, missing, "本月以前6个月"},
        {15, 0, day(2002, 1, 1), day(2002, 12, 31), "2002-1-1至2002-12-31"},
        {15, 0, day(2002, 1, 1), missing, "自2002-1-1起"},
        {15, 0, day(2002, 1, 1), rt::Variant::empty(), "2002-1-1至1899-12-30"}, // Empty is day 0
        {15, 0, missing, day(2002, 12, 31), "截止到2002-12-31"},
        {15, 0, rt::Variant::null(), rt::Variant("x"), "所有日期"},
        {15, 0, minDate, maxDate, "所有日期"},
        {15, 0, missing, missing, "所有日期"},
    };
    // Each failure is labelled with the description expected.
    for (const auto& c : cases)
        EXPECT_TRUE(isText(describe(c.range, c.extInfo, c.from, c.to), c.description)) << c.description;

    // The dates are written in the library-wide format.
    zel.SetZelDateFormat(QStringLiteral("MM/dd/yyyy"));
    // Both dates follow the new format: 01/01/2002至12/31/2002.
    EXPECT_TRUE(isText(describe(15, 0, day(2002, 1, 1), day(2002, 12, 31)), "01/01/2002至12/31/2002"));
}

} // namespace
