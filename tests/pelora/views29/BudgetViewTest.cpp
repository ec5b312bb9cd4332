// The budget view through the main window: the grid by month, quarter and year with its total
// rows, entering amounts (and the category rule), the quick setting, leaving with a changed
// amount, and the automatic budget; the pure rules as tables.
#include "tests/pelora/views29/Views29Fixture.h"
#include "tests/support/Settle.h"

#include "pelora/views/frmAutoBudget.h"
#include "pelora/views/modBudget.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "platform/forms/ComboBox.h"
#include "ravlet/clsRavlet.h"
#include "tests/pelora/ViewInput.h"
#include "tests/pelora/menus/PopupSupport.h"
#include "zel/ZelEnums.h"

namespace {
using namespace views29test;
using modPayeesAndCategories::SqlNumber;
namespace bud = modBudget;

rt::Currency money(const char* text) { return rt::CCur(rt::Variant(QString::fromLatin1(text))); }

TEST(BudgetRules, SpreadingRoundingAndTheCategoryRule) {
    struct Spread {
        const char* amount;
        int period, first;
        bool one;
        std::array<const char*, 12> months;
    };
    const Spread spreads[] = {
        {"300", 2, 2, false, {"0", "100", "100", "100", "100", "100", "100", "100", "100", "100", "100", "100"}},
        {"300", 2, 2, true, {"0", "300", "0", "0", "300", "0", "0", "300", "0", "0", "300", "0"}},
        {"1200", 4, 3, false, {"0", "0", "100", "100", "100", "100", "100", "100", "100", "100", "100", "100"}},
        {"1200", 4, 12, true, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1200"}},
        {"100", 1, 1, true, {"100", "0", "100", "0", "100", "0", "100", "0", "100", "0", "100", "0"}},
        {"100", 2, 1, false, {"33.3333", "33.3333", "33.3333", "33.3333", "33.3333", "33.3333", "33.3333", "33.3333",
                              "33.3333", "33.3333", "33.3333", "33.3333"}},
        {"50", 0, 7, true, {"0", "0", "0", "0", "0", "0", "50", "50", "50", "50", "50", "50"}},
    };
    for (const Spread& s : spreads) {
        const bud::Months m = bud::SpreadQuickSetting(money(s.amount), s.period, s.first, s.one);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(m[i].raw(), money(s.months[i]).raw()) << s.amount << " " << s.period << " month " << i + 1;
    }
    // A category's own part is split from its subcategories' exact amounts; the total shown
    // (rounded to cents) typed back changes nothing.
    EXPECT_EQ(bud::OwnAmountForTotal(money("33.33"), money("0"), money("33.3333")), money("0"));
    EXPECT_EQ(bud::OwnAmountForTotal(money("100"), money("0"), money("33.3333")), money("66.6667"));
    EXPECT_EQ(bud::OwnAmountForTotal(money("300"), money("0"), money("300")), money("0"));
    EXPECT_EQ(bud::OwnAmountForTotal(money("500"), money("0"), money("300")), money("200"));
    EXPECT_EQ(bud::OwnAmountForTotal(money("250"), money("0"), money("300")), std::nullopt);
    // Halves go to the even neighbour.
    EXPECT_EQ(bud::RoundBudgetAmount(money("12.5"), 0), money("12"));
    EXPECT_EQ(bud::RoundBudgetAmount(money("13.5"), 0), money("14"));
    EXPECT_EQ(bud::RoundBudgetAmount(money("135"), 1), money("140"));
    EXPECT_EQ(bud::RoundBudgetAmount(money("250"), 2), money("200"));
    EXPECT_EQ(bud::RoundBudgetAmount(money("0.125"), 3), money("0.12"));
    // The average counts the days a span covers: the last 30 days average to their total.
    const rt::Date today = rt::DateSerial(2024, 3, 15);
    const bud::DateRange last30 = bud::RangeOfType(zelDRTLast30Days, today, 1, {}, {}, rt::Date(0), rt::Date(1e6));
    EXPECT_EQ(bud::MonthlyAverage(money("900"), last30.start, last30.end), money("900"));
    EXPECT_EQ(bud::MonthlyAverage(money("900"), today, today - 1), money("0"));
    // Last 12 months on 15 March 2024, first transaction 20 April 2023: 1 April 2023 to 15 March 2024.
    const bud::DateRange year = bud::RangeOfType(zelDRTLast12Months, today, 1, {}, {}, rt::Date(0), rt::Date(1e6));
    EXPECT_EQ(year.start.serial, rt::DateSerial(2023, 4, 1).serial);
    const bud::DateRange span = bud::AveragingSpan(zelDRTLast12Months, rt::DateSerial(2023, 4, 20), today, year, today);
    EXPECT_EQ(span.start.serial, rt::DateSerial(2023, 4, 1).serial);
    EXPECT_EQ(bud::MonthlyAverage(money("3500"), span.start, span.end), money("300"));
    EXPECT_EQ(bud::RangeOfType(zelDRTLastSeveralMonths, today, 30, {}, {}, rt::Date(0), rt::Date(1e6)).start.serial,
              rt::DateSerial(2021, 10, 1).serial);
    EXPECT_EQ(bud::AmountCells(bud::Months{money("1234.5"), money("1000")}, 0).mid(0, 3),
              (QStringList{"1,234.5", "1,000", "0"}));
}

class BudgetViewTest : public Views29Test {
protected:
    vbf::FlexGrid* grid() { return main().msgBUD(0); }
    void showBudget() {
        choose(main().mnuToolsBudget);
        ASSERT_EQ(shownWindow(), wndBudget);
    }
    int rowOf(int kind, std::optional<int32_t> number = std::nullopt) {
        for (int r = 3; r < grid()->Rows(); ++r)
            if (grid()->TextMatrix(r, grid()->Cols() - 1).toInt() == kind && (!number || grid()->RowData(r) == *number))
                return r;
        return -1;
    }
    void select(int row, int col = 1) {
        grid()->setRow(row);
        grid()->setCol(col);
        testsupport::settle();
        bud::UpdateBudgetEditArea();
    }
    rt::Currency stored(const char* table, const char* key, int32_t n, const char* month) {
        const rt::Variant v = scalar(QStringLiteral("SELECT %1 FROM %2 WHERE BudgetNumber=").arg(month, table) +
                                     SqlNumber(gBudgetNumber) + QStringLiteral(" AND %1=").arg(key) + SqlNumber(n));
        return v.isNull() ? rt::Currency() : rt::CCur(v);
    }
    // Types an amount into a month box and moves on to the next box, as a user does.
    void type(int box, const QString& text) {
        main().txtBUD(box)->setFocus();
        main().txtBUD(box)->setText(text);
        main().txtBUD(box == 12 ? 1 : box + 1)->setFocus();
        testsupport::settle();
        if (main().txtBUD(box)->DataChanged())
            bud::CommitBudgetBox(box);
    }
    rt::Currency cell(int row, int col) { return rt::CCur(rt::Variant(grid()->TextMatrix(row, col))); }
};

TEST_F(BudgetViewTest, GridTotalsEnteringAmountsAndLeaving) {
    startOnHousehold();
    showBudget();
    EXPECT_EQ(grid()->FixedRows(), 3);
    EXPECT_EQ(grid()->Cols(), 14);
    EXPECT_EQ(grid()->Row(), 4);
    EXPECT_EQ(grid()->TextMatrix(1, 0), QStringLiteral("支出预算合计"));
    // A subcategory row of an expense category: March 1234.5.
    const int subRow = rowOf(9);
    ASSERT_GT(subRow, 0);
    const int32_t sub = grid()->RowData(subRow);
    const int32_t category = count(QStringLiteral("SELECT CategoryNumber FROM SubCategory WHERE SubCategoryNumber=") + SqlNumber(sub));
    select(subRow, 3);
    EXPECT_TRUE(main().txtBUD(3)->isEnabled());
    const rt::Currency marchTotalBefore = cell(1, 3);
    type(3, QStringLiteral("1234.5"));
    EXPECT_EQ(stored("SubCategoryBudgetInfo", "SubCategoryNumber", sub, "Mar"), money("1234.5"));
    EXPECT_EQ(grid()->TextMatrix(subRow, 3), QStringLiteral("1,234.5"));
    const rt::Currency oldSub = money("0");
    EXPECT_EQ(cell(1, 3), marchTotalBefore + money("1234.5") - oldSub);
    const int catRow = rowOf(8, category);
    ASSERT_GT(catRow, 0);
    // The category row's total covers the subcategory; a total below it is refused.
    select(catRow, 3);
    const rt::Currency catTotal = cell(catRow, 3);
    type(3, rt::CStr(FormatAmountShort(catTotal - money("1"))));
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages.back().prompt,
              QStringLiteral("收支类别预算金额数不能低于此收支类别的所有子类别的预算金额之和。请重新输入。"));
    EXPECT_TRUE(main().txtBUD(3)->DataChanged());
    // ... and the view cannot be left while it stands.
    choose(main().mnuGotoWindow(0));
    EXPECT_EQ(shownWindow(), wndBudget);
    // A valid total: its own part is what exceeds the subcategories, exactly.
    main().txtBUD(3)->setText(rt::CStr(FormatAmountShort(catTotal + money("100"))));
    choose(main().mnuGotoWindow(0));
    EXPECT_EQ(shownWindow(), wndFinanceOfTheDay);
    const rt::Currency subs =
        [](const rt::Variant& v) { return v.isNull() ? rt::Currency() : rt::CCur(v); }(scalar(QStringLiteral("SELECT SUM(T1.Mar) FROM SubCategoryBudgetInfo AS T1,SubCategory AS T2 WHERE "
                                       "T1.SubCategoryNumber=T2.SubCategoryNumber AND T2.CategoryNumber=") +
                        SqlNumber(category) + QStringLiteral(" AND T1.BudgetNumber=") + SqlNumber(gBudgetNumber)));
    EXPECT_EQ(stored("CategoryBudgetInfo", "CategoryNumber", category, "Mar") + subs, catTotal + money("100"));

    // Bad input is refused with the amount message and nothing stored.
    showBudget();
    select(rowOf(9, sub), 3);
    type(3, QStringLiteral("-5"));
    EXPECT_EQ(seam.messages.back().prompt, QStringLiteral("请输入一个有效的预算金额数，金额数应大于或等于0。请重新输入。"));
    EXPECT_EQ(stored("SubCategoryBudgetInfo", "SubCategoryNumber", sub, "Mar"), money("1234.5"));
    main().txtBUD(3)->setText(QStringLiteral("1234.5"));
    main().txtBUD(3)->setDataChanged(false);

    // Quarter and year views sum the months exactly.
    choose(main().mnuBudgetViewType(1));
    EXPECT_EQ(grid()->Cols(), 6);
    EXPECT_EQ(grid()->TextMatrix(0, 1), QStringLiteral("一季度"));
    EXPECT_TRUE(main().txcBUD(0)->Caption().startsWith(QStringLiteral("预算显示(&V):按季度显示,")));
    const int quarterRow = rowOf(9, sub);
    EXPECT_EQ(cell(quarterRow, 1), stored("SubCategoryBudgetInfo", "SubCategoryNumber", sub, "Jan") +
                                       stored("SubCategoryBudgetInfo", "SubCategoryNumber", sub, "Feb") + money("1234.5"));
    screenshot(QStringLiteral("views29-budget-quarters.png"));
    choose(main().mnuBudgetViewType(2));
    EXPECT_EQ(grid()->Cols(), 3);
    rt::Currency expenseRows;
    for (int r = 3; r < grid()->Rows(); ++r)
        if (grid()->TextMatrix(r, 2).toInt() == 8)
            expenseRows = expenseRows + cell(r, 1);
    EXPECT_EQ(cell(1, 1), expenseRows);
    choose(main().mnuBudgetViewRangeType(0));
    EXPECT_EQ(rowOf(9), -1);
    choose(main().mnuBudgetViewType(0));
    choose(main().mnuBudgetViewRangeType(1));
    EXPECT_EQ(grid()->Cols(), 14);
    EXPECT_GT(rowOf(9), 0);
    EXPECT_TRUE(main().mnuBudgetViewType(0)->Checked());
    EXPECT_FALSE(main().mnuBudgetViewType(2)->Checked());
    select(rowOf(9, sub), 3);
    screenshot(QStringLiteral("views29-budget.png"));
}

TEST_F(BudgetViewTest, AFileWithoutCategoriesLeavesNothingToTypeInto) {
    // A file without categories, opened after a row of another file was selected.
    const QString path = folder() + QStringLiteral("empty.zel");
    {
        clsZel zel;
        zel.CloseZel(zel.CreateZel(path, zel::ZelAccessCode(), false));
    }
    ASSERT_TRUE(start(path));
    // Even the reserved transfer categories gone (an older or damaged file).
    gDb->Execute(QStringLiteral("DELETE FROM Category WHERE CategoryType<> 2"));
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Category WHERE CategoryType<> 2")), 0);
    gBudgetRowNumber = 7;
    gBudgetRowType = 8;
    for (int m = 1; m <= 12; ++m)
        main().txtBUD(m)->setEnabled(true);
    showBudget();
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(gBudgetRowNumber, 0);
    EXPECT_EQ(gBudgetRowType, 0);
    EXPECT_FALSE(main().txtBUD(1)->isEnabled());
    EXPECT_FALSE(main().cmdBUD(1)->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CategoryBudgetInfo")), 0);
}

TEST_F(BudgetViewTest, QuickSettingOnASubcategory) {
    startOnHousehold();
    showBudget();
    const int row = rowOf(5);
    ASSERT_GT(row, 0);
    const int32_t sub = grid()->RowData(row);
    select(row, 1);
    main().cboBUD(0)->setListIndex(2);  // every quarter
    main().cboBUD(1)->setListIndex(1);  // from February
    main().chkBUD(0)->setValue(0);
    main().txtBUD(0)->setText(QStringLiteral("300"));
    main().cmdBUD(1)->click();
    const char* months[] = {"Jan", "Feb", "Mar", "Dec"};
    const char* expected[] = {"0", "100", "100", "100"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(stored("SubCategoryBudgetInfo", "SubCategoryNumber", sub, months[i]), money(expected[i])) << months[i];
    EXPECT_EQ(main().txtBUD(2)->Text(), QStringLiteral("100"));
    EXPECT_EQ(grid()->TextMatrix(rowOf(5, sub), 1), QStringLiteral("0"));
}

TEST_F(BudgetViewTest, AutomaticBudgetInOneTransaction) {
    startOnHousehold();
    showBudget();
    // A reversed custom range is refused before anything is asked or written.
    seam.onDialog([&](QDialog& d) {
        auto& f = static_cast<frmAutoBudget&>(d);
        f.cboRange->setListIndex(zelDRTCustomDate);
        f.txtFrom->setText(QStringLiteral("2020-5-1"));
        f.txtTo->setText(QStringLiteral("2020-4-1"));
        f.optAll->setValue(true);
        f.cmdCreate->click();
        EXPECT_TRUE(f.isVisible());
        f.cmdCancel->click();
    });
    main().cmdBUD(0)->click();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_TRUE(seam.messages[0].prompt.contains(QStringLiteral("开始日期晚于结束日期")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CategoryBudgetInfo")), 0);

    // All categories over 2024, rounded to whole units: one row per category and subcategory.
    seam.answerMessage(rt::vbYes);
    seam.onDialog([&](QDialog& d) {
        auto& f = static_cast<frmAutoBudget&>(d);
        f.cboRange->setListIndex(zelDRTCustomDate);
        f.txtFrom->setText(QStringLiteral("2024-1-1"));
        f.txtTo->setText(QStringLiteral("2024-12-31"));
        f.optAll->setValue(true);
        f.cmdCreate->click();
    });
    main().cmdBUD(0)->click();
    EXPECT_EQ(seam.messages.back().prompt, QStringLiteral("自动建立预算成功！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CategoryBudgetInfo WHERE BudgetNumber=") + SqlNumber(gBudgetNumber)),
              count(QStringLiteral("SELECT COUNT(*) FROM Category WHERE CategoryType<> 2")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubCategoryBudgetInfo WHERE BudgetNumber=") + SqlNumber(gBudgetNumber)),
              count(QStringLiteral("SELECT COUNT(*) FROM SubCategory AS T1, Category AS T2 WHERE T1.CategoryNumber=T2.CategoryNumber AND T2.CategoryType<> 2")));
    // A subcategory's amount is its 2024 expenses averaged over the days from the first month
    // it has transactions in to the end of the range, per 30 days.
    const int32_t sub = count(QStringLiteral(
        "SELECT TOP 1 T.SubCategoryNumber FROM TransactionRecord AS T, Category AS C WHERE T.CategoryNumber=C.CategoryNumber "
        "AND C.CategoryType= 1 AND T.SubCategoryNumber IS NOT NULL AND T.TransactionDate>=#1/1/2024# GROUP BY T.SubCategoryNumber "
        "ORDER BY COUNT(*) DESC"));
    rt::Date first, last;
    const rt::Currency total = gRavlet().TotalExpensesOfSubCategory(gDb, rt::DateSerial(2024, 1, 1), rt::DateSerial(2024, 12, 31),
                                                                    sub, false, &first, &last);
    const rt::Currency expected = bud::RoundBudgetAmount(
        bud::MonthlyAverage(total, first, last), 0);
    EXPECT_EQ(stored("SubCategoryBudgetInfo", "SubCategoryNumber", sub, "Jul"), expected);
    EXPECT_EQ(stored("SubCategoryBudgetInfo", "SubCategoryNumber", sub, "Jan"), expected);
    // The view was filled again with the new amounts.
    const int row = rowOf(9, sub);
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid()->TextMatrix(row, 7), rt::CStr(FormatAmountShort(expected)));
}


// The window as a user has it: shown and active, so that moving the focus out of a box is
// reported to the box.
void activate(frmMain& f) {
    f.show();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
}

// A category total below its subcategories, left standing in its box: leaving the view is refused
// and the user is told once, not once for the focus leaving the box and again for the leave check.
TEST_F(BudgetViewTest, LeavingWithARefusedAmountTellsItOnce) {
    startOnHousehold();
    activate(main());
    showBudget();
    const int catRow = rowOf(8);
    ASSERT_GT(catRow, 0);
    const int subRow = catRow + 1;
    ASSERT_EQ(grid()->TextMatrix(subRow, grid()->Cols() - 1).toInt(), 9) << "a category with a subcategory";
    select(subRow, 3);
    type(3, QStringLiteral("500"));
    select(catRow, 3);
    main().txtBUD(3)->setFocus();
    main().txtBUD(3)->setText(QStringLiteral("100"));
    const size_t before = seam.messages.size();
    choose(main().mnuGotoWindow(0));
    EXPECT_EQ(shownWindow(), wndBudget);
    ASSERT_EQ(seam.messages.size(), before + 1) << "told once";
    EXPECT_EQ(seam.messages.back().prompt,
              QStringLiteral("收支类别预算金额数不能低于此收支类别的所有子类别的预算金额之和。请重新输入。"));
    EXPECT_EQ(main().txtBUD(3)->Text(), QStringLiteral("100"));
}

// The view button by its access key while a month box holds an amount not yet committed: the
// amount is stored before the menu's option refills the grid over the box.
TEST_F(BudgetViewTest, TheViewMenuByItsAccessKeyCommitsTheMonthBoxFirst) {
    startOnHousehold();
    activate(main());
    showBudget();
    const int subRow = rowOf(9);
    ASSERT_GT(subRow, 0);
    const int32_t sub = grid()->RowData(subRow);
    select(subRow, 3);
    main().txtBUD(3)->setFocus();
    testsupport::settle();
    peloratest::hands::typeInto(main().txtBUD(3), QStringLiteral("321"));
    ASSERT_EQ(vbf::Control::of(QApplication::focusWidget()), static_cast<vbf::Control*>(main().txtBUD(3)));
    const auto p = popuptest::popUpAndChoose([] { viewinput::accessKey(Qt::Key_V); }, QStringLiteral("按季度显示"));
    ASSERT_TRUE(p.opened) << "Alt+V opens the budget view menu";
    EXPECT_EQ(gBudgetViewType, 1);
    EXPECT_EQ(stored("SubCategoryBudgetInfo", "SubCategoryNumber", sub, "Mar"), money("321"))
        << "the typed amount was stored, not lost to the refill";
    EXPECT_NE(vbf::Control::of(QApplication::focusWidget()), static_cast<vbf::Control*>(main().txcBUD(0))) << "the button keeps no focus";
    main().txcBUD(0)->setFocus();
    testsupport::settle();
    EXPECT_NE(vbf::Control::of(QApplication::focusWidget()), static_cast<vbf::Control*>(main().txcBUD(0))) << "it passes the focus on";
}

// A number of months that reaches back before the calendar's first year is refused as a number,
// the dialog kept open and nothing written.
TEST_F(BudgetViewTest, AutomaticBudgetRefusesANumberOfMonthsReachingBeforeTheCalendar) {
    startOnHousehold();
    activate(main());
    showBudget();
    bool stayedOpen = false;
    seam.onDialog([&](QDialog& d) {
        auto& f = static_cast<frmAutoBudget&>(d);
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        f.cboRange->setListIndex(zelDRTLastSeveralMonths);
        peloratest::hands::typeInto(f.txtDateRangeExtInfo, QStringLiteral("30000"));
        f.optAll->setValue(true);
        QTest::mouseClick(f.cmdCreate, Qt::LeftButton);
        testsupport::settle();
        stayedOpen = f.isVisible();
        f.cmdCancel->click();
    });
    main().cmdBUD(0)->click();
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages.front().prompt, QStringLiteral("请输入一个有效的数字，输入的数字应在1至32767之间。请重新输入。"));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CategoryBudgetInfo")), 0);
}
} // namespace
