// The date box's entry check: the accepted range, the two-digit years, "no date" and the message.
#include <gtest/gtest.h>

#include "pelora/modGlobal.h"
#include "pelora/fields/EntryChecks.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/clsZel.h"
#include "zel/modZel.h"

namespace {

// Sets both the Zel library's date format and the program's display format to yyyy-M-d, and puts
// both back afterwards so other tests keep their formats.
class DateCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedZelFormat = modZel::dateFormat();
        savedFormat = gDateFormat;
        gZel.SetZelDateFormat(QStringLiteral("yyyy-M-d"));
        gDateFormat = QStringLiteral("yyyy-M-d");
    }
    void TearDown() override {
        gZel.SetZelDateFormat(savedZelFormat);
        gDateFormat = savedFormat;
    }
    QString savedZelFormat, savedFormat;
};

// Two-digit years map 0–29 to the 2000s and 30–99 to the 1900s, while a three-digit year is
// refused. Overflowing days and months roll forward (2002-2-30 becomes 2002-3-2, month 13 becomes
// the next January). The range is 1900-1-1 to 2200-12-31. 9999-12-31 is accepted but shown empty,
// like an empty entry. A refused entry keeps its typed text.
TEST_F(DateCheckTest, DatesAreReadWithTheTwoDigitYearWindowAndShownInTheDisplayFormat) {
    const struct {
        const char* typed;
        bool accepted;
        const char* shown;
    } cases[] = {
        {"", true, ""},
        {"2002-03-05", true, "2002-3-5"},
        {"99-1-1", true, "1999-1-1"},
        {"29-1-1", true, "2029-1-1"},
        {"30-1-1", true, "1930-1-1"},
        {"0-1-1", true, "2000-1-1"},
        {"100-1-1", false, "100-1-1"},
        {"2002-2-30", true, "2002-3-2"},
        {"2002-13-1", true, "2003-1-1"},
        {"1900-1-1", true, "1900-1-1"},
        {"2200-12-31", true, "2200-12-31"},
        {"1899-12-31", false, "1899-12-31"},
        {"2201-1-1", false, "2201-1-1"},
        {"9999-12-31", true, ""},
        {"明天", false, "明天"},
        {"2002-", false, "2002-"},
    };
    for (const auto& c : cases) {
        const DateEntry e = CheckDateText(QString::fromUtf8(c.typed), gZel, gDateFormat);
        EXPECT_EQ(e.accepted, c.accepted) << c.typed;
        EXPECT_EQ(e.text, QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST_F(DateCheckTest, TheMessageGivesExamplesAndTheRange) {
    const QString m = InvalidDateMessage(gDateFormat);
    EXPECT_TRUE(m.startsWith(QStringLiteral("请输入一个有效的日期，如“2000-10-1”或“1999-10-1”等。日期应在"))) << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral("之间。年份应用4位数字输入，除了以下情况以外：1930至1999年可输入30至99；2000至2029年可输入0至29。")));
    EXPECT_TRUE(m.contains(QStringLiteral("1900"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("2200"))) << m.toStdString();
}

// A changed box that passes is trimmed and rewritten in the display format. One that fails is
// trimmed only, and shows one exclamation message.
TEST_F(DateCheckTest, TheBoxCheckPassesUnchangedBoxesTrimsAndRefusesWithTheMessage) {
    vbf::TextBox box;
    box.setText(QStringLiteral("1800-1-1"));
    box.setDataChanged(false);
    EXPECT_TRUE(ValidateDateText(box)); // unchanged: not even looked at
    EXPECT_EQ(box.Text(), QStringLiteral("1800-1-1"));

    box.setText(QStringLiteral("  2002-03-05 "));
    EXPECT_TRUE(ValidateDateText(box));
    EXPECT_EQ(box.Text(), QStringLiteral("2002-3-5"));

    // The message title is read from gAppTitle, so the test sets a known title and puts the old
    // one back.
    const QString savedTitle = gAppTitle;
    gAppTitle = QStringLiteral("家庭理财");
    // The seam records the message box instead of showing it.
    rt::test::ScriptedSeam seam;
    box.setText(QStringLiteral(" 1800-1-1 "));
    EXPECT_FALSE(ValidateDateText(box));
    EXPECT_EQ(box.Text(), QStringLiteral("1800-1-1"));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, InvalidDateMessage(gDateFormat));
    EXPECT_EQ(seam.messages[0].title, QStringLiteral("家庭理财"));
    EXPECT_EQ(seam.messages[0].icon(), rt::vbExclamation);
    gAppTitle = savedTitle;
}

} // namespace
