// The settings store's text forms and its reading rule: unreadable or refused values fall back
// and are written back at once, missing keys are never written by a read.
#include "pelora/modGlobal.h"
#include "pelora/modSettings.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Before each test, the fixture points gAppTitle at a test-only application name and clears that
// store, so no test meets values left by another test or by the program.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAppTitle = QStringLiteral("LumarinSettingsTest");
        QSettings(QSettings::IniFormat, QSettings::UserScope, gAppTitle, gAppTitle).clear();
    }
    // Reads the raw store rather than going through settings::Get, so a test can tell a key that
    // was never written from one that holds a default.
    static bool has(const QString& section, const QString& key) {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, gAppTitle, gAppTitle)
            .contains(section + '/' + key);
    }
};

TEST(SettingsTextForms, LongTexts) {
    // Fractions round half to even, so 1234.5 gives 1234 and 1235.5 gives 1236; surrounding spaces
    // are accepted. 2147483648 is one past INT32_MAX and is unreadable, while -2147483648 is
    // exactly INT32_MIN and reads.
    struct Case { const char* text; std::optional<int32_t> value; } cases[] = {
        {"3", 3}, {"-5", -5}, {"1234.5", 1234}, {"1235.5", 1236}, {" 12 ", 12},
        {"abc", std::nullopt}, {"", std::nullopt}, {"2147483648", std::nullopt}, {"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings::ReadLongText(QString::fromUtf8(c.text)), c.value) << c.text;
    EXPECT_EQ(settings::LongText(-1440), "-1440");
}

TEST(SettingsTextForms, BoolAndSingleTexts) {
    EXPECT_EQ(settings::ReadBoolText("true"), true);
    EXPECT_EQ(settings::ReadBoolText("FALSE"), false);
    EXPECT_EQ(settings::ReadBoolText("0"), false);
    // Booleans read as true or false in any letter case, or as the numbers 0 and -1; "yes" is
    // refused.
    EXPECT_EQ(settings::ReadBoolText("-1"), true);
    EXPECT_EQ(settings::ReadBoolText("yes"), std::nullopt);
    EXPECT_EQ(settings::BoolText(true), "True");
    EXPECT_EQ(settings::SingleText(1234.5f), "1234.5");
    EXPECT_EQ(settings::SingleText(1440.f), "1440");
    // SingleText must write enough digits that reading the text back gives the same float.
    EXPECT_EQ(settings::ReadSingleText(settings::SingleText(12345.67f)), 12345.67f);
    EXPECT_EQ(settings::ReadSingleText("x"), std::nullopt);
}

TEST_F(SettingsStoreTest, MissingKeyGivesDefaultAndWritesNothing) {
    // With the key missing, the default 1 comes back, and nothing is stored.
    EXPECT_EQ(settings::ReadLongInRange("TransactionView", "DateRangeType", 1, 0, 9), 1);
    EXPECT_FALSE(has("TransactionView", "DateRangeType"));
}

TEST_F(SettingsStoreTest, OutOfRangeFallsBackAndIsWrittenBack) {
    // 12 is above the maximum 9, so the read gives the default and the store now holds "1".
    settings::Save("TransactionView", "DateRangeType", "12");
    EXPECT_EQ(settings::ReadLongInRange("TransactionView", "DateRangeType", 1, 0, 9), 1);
    EXPECT_EQ(settings::Get("TransactionView", "DateRangeType", {}), "1");
}

TEST_F(SettingsStoreTest, UnreadableBooleanFallsBack) {
    settings::Save("ChartOfTheDay", "CycleShow", "yes");
    // The unreadable "yes" falls back to false, stored in BoolText's form "False".
    EXPECT_FALSE(settings::ReadBool("ChartOfTheDay", "CycleShow", false));
    EXPECT_EQ(settings::Get("ChartOfTheDay", "CycleShow", {}), "False");
    settings::Save("ChartOfTheDay", "CycleShow", "true");
    EXPECT_TRUE(settings::ReadBool("ChartOfTheDay", "CycleShow", false));
    EXPECT_EQ(settings::Get("ChartOfTheDay", "CycleShow", {}), "true"); // a good value stays as written
}

TEST_F(SettingsStoreTest, ColumnWidthsMustBePositiveAndRoundHalfEven) {
    const auto positive = [](int32_t v) { return v >= 1; };
    // Both 0 and -5 fail the check; each read returns 1440 and writes it back.
    for (const char* bad : {"0", "-5"}) {
        settings::Save("AccountView", "BalanceColWidth", bad);
        EXPECT_EQ(settings::ReadLong("AccountView", "BalanceColWidth", 1440, positive), 1440);
        EXPECT_EQ(settings::Get("AccountView", "BalanceColWidth", {}), "1440");
    }
    settings::Save("AccountView", "BalanceColWidth", "1235.5");
    EXPECT_EQ(settings::ReadLong("AccountView", "BalanceColWidth", 1440, positive), 1236);
}

TEST_F(SettingsStoreTest, FallBackOtherThanDefault) {
    settings::Save("ChartReport", "ChartReportType", "5");
    const auto carried = [](int32_t v) { return v == 0 || v == 1 || v == 2 || v == 3 || v == 4 || v == 6 || v == 7; };
    // 5 is not among the carried values, so the read gives 0 and writes "0" back.
    EXPECT_EQ(settings::ReadLong("ChartReport", "ChartReportType", 0, carried, 0), 0);
    EXPECT_EQ(settings::Get("ChartReport", "ChartReportType", {}), "0");
}

} // namespace
