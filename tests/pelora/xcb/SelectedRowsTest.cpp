// A row a user selects in a list, by a click or an arrow key, is shown selected whole, as the rows
// the program selects are: the register, the payees list, the calendar's occurrences and the
// price update dialog's prices, on the sample household. The price dialog opens with its selected
// row in view. Pictures of each with a row the user chose go to test-output/pelora/<platform>/.
#include "tests/pelora/ViewInput.h"
#include "tests/pelora/xcb/SampleStart.h"

#include "pelora/views/frmUpdatePrice.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

#include <QGuiApplication>
#include <cmath>

namespace {

// Which rows of a grid are drawn highlighted, and whether each of them is highlighted whole.
QString highlightedRows(vbf::FlexGrid* g) {
    QStringList rows;
    for (int r = g->FixedRows(); r < g->Rows(); ++r) {
        int cells = 0;
        for (int c = 0; c < g->Cols(); ++c)
            cells += g->CellHighlighted(r, c) ? 1 : 0;
        if (cells > 0)
            rows << QStringLiteral("%1%2").arg(r).arg(cells == g->Cols() ? QString() : QStringLiteral(" (part)"));
    }
    return rows.join(QLatin1Char(' '));
}

class SelectedRows : public peloratest::SampleTest {
protected:
    void go(int window, const rt::Variant& key = rt::Variant::null()) {
        main().GotoWindow(window, key, rt::Variant::null(), rt::Variant::null(), false);
        QApplication::processEvents();
    }

    static void picture(QWidget* w, const QString& name) {
        const QString dir = testsupport::outputDir() + QStringLiteral("/pelora/") + QGuiApplication::platformName();
        QDir().mkpath(dir);
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
    }

    // Clicks a data row a few rows below the first one shown, then presses the down arrow: each
    // time the row the user chose, and only it, is highlighted whole. `col` is a column a click
    // on which only selects. Ends on the row reached by the arrow key; returns it.
    static int clickThenArrowDown(vbf::FlexGrid* g, int col, int lastSelectable) {
        const int first = std::max(g->TopRow(), g->FixedRows());
        int target = std::min(first + 2, lastSelectable - 1);
        if (target == g->Row())
            target = std::max(g->FixedRows(), target - 1);
        EXPECT_GE(target, g->FixedRows());
        if (target < g->FixedRows())
            return -1;
        viewinput::clickCell(g, target, col);
        EXPECT_EQ(g->Row(), target) << "the click selected the row";
        EXPECT_EQ(highlightedRows(g), QString::number(target)) << "the clicked row is highlighted whole";
        QTest::keyClick(g, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(g->Row(), target + 1);
        EXPECT_EQ(highlightedRows(g), QString::number(target + 1)) << "the row reached by the key is highlighted whole";
        return target + 1;
    }

    int32_t first(const QString& sql) { return rt::CLng(peloratest::scalar(sql)); }
};

TEST_F(SelectedRows, ARowTheUserSelectsInTheViewsListsIsHighlightedWhole) {
    ASSERT_NO_FATAL_FAILURE(startOnSample());
    frmMain& f = main();

    // The register of the account with the most transactions; its last row is the new-entry row.
    const int32_t account = first(QStringLiteral("SELECT TOP 1 AccountNumber FROM TransactionRecord GROUP BY AccountNumber "
                                                 "ORDER BY COUNT(*) DESC"));
    go(wndAccountRegister, rt::Variant(account));
    vbf::FlexGrid* reg = f.msgAR(0);
    ASSERT_GT(reg->Rows() - reg->FixedRows(), 2);
    reg->setTopRow(reg->FixedRows());
    {
        SCOPED_TRACE("register");
        clickThenArrowDown(reg, 2, reg->Rows() - 2);
    }
    picture(&f, QStringLiteral("selected-row-register"));

    // The payees list, chosen by its list button.
    go(wndPayeesAndCategories);
    QTest::mouseClick(f.txcPACPayeesAndCategoriesType(0), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(gPayeesAndCategoriesType, 0);
    vbf::FlexGrid* payees = f.msgPAC(1);
    ASSERT_GT(payees->Rows(), 4);
    {
        SCOPED_TRACE("payees");
        clickThenArrowDown(payees, 0, payees->Rows() - 1);
    }
    picture(&f, QStringLiteral("selected-row-payees"));

    // The calendar's occurrences; a click in the first column marks an occurrence, so the click
    // goes to the payee.
    go(wndPaymentCalendar);
    vbf::FlexGrid* occurrences = f.msgPC(1);
    ASSERT_GT(occurrences->Rows() - occurrences->FixedRows(), 3);
    {
        SCOPED_TRACE("occurrences");
        clickThenArrowDown(occurrences, 2, occurrences->Rows() - 1);
    }
    picture(&f, QStringLiteral("selected-row-calendar"));
}

// The price update dialog opens on the oldest price, selected and in view however long the list
// is; a row the user then selects is highlighted whole.
TEST_F(SelectedRows, ThePriceDialogShowsItsSelectedRowAndTheRowTheUserSelects) {
    ASSERT_NO_FATAL_FAILURE(startOnSample());
    frmMain& f = main();
    const int32_t item = first(QStringLiteral("SELECT TOP 1 AccountItemNumber FROM PriceRecord GROUP BY AccountItemNumber "
                                              "ORDER BY COUNT(*) DESC"));
    // More prices than the list shows at once, whatever the sample holds.
    const double today = std::floor(rt::Now().serial);
    for (int d = 1; d <= 30; ++d)
        gZel.UpdatePrice(zelUPTUserUpdate, gDb, rt::Variant::missing(), item, rt::Variant(rt::Date(today - 400 - d)), 0,
                         zelPSTUpdate, 10.0 + d / 100.0);
    go(wndInvestmentManager);
    vbf::FlexGrid* im = f.msgIM(1);
    int row = -1;
    for (int r = im->FixedRows(); r < im->Rows() && row < 0; ++r)
        if (im->RowData(r) == item && im->TextMatrix(r, im->Cols() - 1).toInt() == 2)
            row = r;
    ASSERT_GE(row, im->FixedRows());
    viewinput::clickCell(im, row, 0);
    ASSERT_EQ(im->Row(), row);

    bool shown = false;
    seam.onDialog([&](QDialog& dialog) {
        auto* d = dynamic_cast<frmUpdatePrice*>(&dialog);
        ASSERT_NE(d, nullptr);
        shown = true;
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        vbf::FlexGrid* g = d->msgPriceView;
        ASSERT_GT(g->Rows(), 30);
        EXPECT_EQ(g->Row(), g->FixedRows()) << "the oldest price is selected";
        EXPECT_TRUE(g->RowIsVisible(g->Row())) << "and in view (top row " << g->TopRow() << ")";
        EXPECT_EQ(highlightedRows(g), QString::number(g->Row()));
        EXPECT_FALSE(d->txtDate->Text().isEmpty());
        clickThenArrowDown(g, 0, g->Rows() - 1);
        EXPECT_EQ(d->txtDate->Text(), rt::CStr(rt::Format(rt::Variant(rt::Date(g->RowData(g->Row()))), gDateFormat)))
            << "the boxes show the row reached";
        picture(&dialog, QStringLiteral("selected-row-price-dialog"));
        dialog.reject();
    });
    QTest::mouseClick(f.cmdIM(4), Qt::LeftButton);
    EXPECT_TRUE(shown);
}

} // namespace
