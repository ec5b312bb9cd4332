// The focus memory of the details views' charts, and the title bar's picture as the views switch.
#include "tests/pelora/views29/Views29Fixture.h"
#include "tests/support/Settle.h"

#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/chart/ChartControl.h"
#include "zel/ZelEnums.h"

using namespace views29test;

namespace {

class ViewFocusAndTitleTest : public Views29Test {
protected:
    // The focus checks in these tests read QApplication::focusWidget, so each test stops here
    // unless the household has started and the main window could be made active.
    void SetUp() override {
        Views29Test::SetUp();
        startOnHousehold();
        ASSERT_TRUE(activateMain());
    }
    // The settle after GotoWindow lets the view finish being shown before a test reads the current
    // window, focus or title picture.
    void go(int window, const rt::Variant& k1, const rt::Variant& k2 = rt::Variant::null()) {
        main().GotoWindow(window, k1, k2, rt::Variant::null(), false);
        testsupport::settle();
    }
    // Returns the value of the column found on the most TransactionRecord rows, such as the payee
    // with the most transactions, so the details view shown has transactions behind it; count
    // turns the value into a number with CLng.
    int32_t mostUsed(const char* column) {
        return count(QStringLiteral("SELECT TOP 1 %1 FROM TransactionRecord WHERE %1 IS NOT NULL GROUP BY %1 ORDER BY COUNT(*) DESC")
                         .arg(QLatin1String(column)));
    }
};

// A click on a details view's chart makes it the view's remembered control: the view shown again
// gives it the focus back.
TEST_F(ViewFocusAndTitleTest, ADetailsViewsChartIsRememberedWhenItHasTheFocus) {
    struct Row {
        const char* what;
        int window;
        rt::Variant key1, key2;
        QWidget* chart;
    };
    // The classification item is given as the second key with the first null, while payee and
    // category use the first key.
    const Row rows[] = {
        {"payee", wndPayeeDetails, rt::Variant(mostUsed("PayeeNumber")), rt::Variant::null(), main().mscPD(0)},
        {"category", wndCategoryDetails, rt::Variant(mostUsed("CategoryNumber")), rt::Variant::null(), main().mscCD(0)},
        {"classification item", wndClassificationDetails, rt::Variant::null(),
         rt::Variant(mostUsed("Classification1ItemNumber")), main().mscCLD(0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        go(r.window, r.key1, r.key2);
        ASSERT_EQ(gCurrentWindow, r.window);
        ASSERT_TRUE(r.chart->isVisible());
        QTest::mouseClick(r.chart, Qt::LeftButton, {}, r.chart->rect().center());
        testsupport::settle();
        // The click may leave the focus on a widget inside the chart rather than on the chart
        // itself, so either is accepted.
        ASSERT_TRUE(r.chart->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == r.chart);
        // gWindowFocus, indexed by window, holds the control each view gives the focus back to.
        EXPECT_EQ(gWindowFocus[r.window], r.chart) << "the chart is the view's last focused control";
        // Leaving for the finance of the day view and coming back means the later focus on the
        // chart comes from the view's memory, not from a focus left in place.
        go(wndFinanceOfTheDay, rt::Variant::null());
        go(r.window, r.key1, r.key2);
        main().FocusCurrentWindow();
        testsupport::settle();
        EXPECT_TRUE(r.chart->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == r.chart)
            << "the view shown again focuses its chart";
    }
}

// The register's title bar shows its account type's own picture; the other views show theirs.
TEST_F(ViewFocusAndTitleTest, TheRegistersTitlePictureIsItsAccountTypesIcon) {
    // The lowest account number gives a fixed account, and its AccountType is then read through
    // count.
    const int32_t account = count(QStringLiteral("SELECT TOP 1 AccountNumber FROM Account ORDER BY AccountNumber"));
    const int32_t type = count(QStringLiteral("SELECT AccountType FROM Account WHERE AccountNumber=") + rt::Str(account));
    go(wndAccountRegister, rt::Variant(account));
    ASSERT_EQ(gCurrentWindow, wndAccountRegister);
    // The account manager's list view holds the account type icons, keyed by the type's icon key.
    vbf::ImageList* icons = main().lvwAM(0)->Icons();
    ASSERT_NE(icons, nullptr);
    const QString key = gZel.GetAccountTypeInfo(zelAccountTypeIconKey, type).toString();
    ASSERT_TRUE(icons->contains(key));
    // The pictures are compared as QImage so their pixels are compared, not the pixmap objects.
    EXPECT_EQ(main().imgTB(0)->Picture().pixmap().toImage(), icons->ListImages(key).Picture.pixmap().toImage())
        << "the account type's icon, not the view's picture";
    go(wndAccountManager, rt::Variant::null());
    // Views other than the register take their title picture from ilsPelora(4) at the window
    // number plus one.
    EXPECT_EQ(main().imgTB(0)->Picture().pixmap().toImage(),
              main().ilsPelora(4)->ListImages(wndAccountManager + 1).Picture.pixmap().toImage());
}

} // namespace
