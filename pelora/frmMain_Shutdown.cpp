// The main window's first paint, which shows the first view, and its unload, the one orderly end
// of the program: settings, the backup reminder, the other windows, the data file.
#include "pelora/frmMain.h"
#include "pelora/tryStep.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/modSettings.h"
#include "pelora/modStart.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <QApplication>
#include <QPaintEvent>

// After the base class has painted, a window with an empty history that is not unloading shows its
// title bar and queues a switch to today's finance view. The switch runs after this paint returns.
void frmMain::paintEvent(QPaintEvent* e) {
    vbf::Form::paintEvent(e);
    if (gHistoryWindow.empty() && !mUnloading) {
        picToolbar->setVisible(true);
        // Deferred: a view switch moves the focus and repaints, which a paint must not do itself.
        QMetaObject::invokeMethod(this, [this] {
            // Tested again when the queued call runs: several paints may have queued calls before
            // the first one runs, and unloading may have begun in the meantime.
            if (gHistoryWindow.empty() && !mUnloading)
                GotoWindow(wndFinanceOfTheDay, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
        }, Qt::QueuedConnection);
    }
}

// Writes the window's bounds, the menus' choices and the views' settings as text through TrySave,
// one key at a time.
void frmMain::SaveSettingsAtShutdown() {
    using namespace settings;
    const auto save = [](const char* section, const char* key, const QString& text) {
        TrySave(QString::fromLatin1(section), QString::fromLatin1(key), text);
    };
    // The data file's name is written only while a database is open, in its own tryStep so that a
    // failure there still lets the remaining keys be saved.
    if (gDb)
        tryStep([&] { save("PeloraFile", "Name", gDb->Name()); });
    // Saves the normal bounds recorded by resizeEvent, not the current ones, so a maximised window
    // still restores to its last normal size. The state itself is saved next.
    save("MainForm", "Left", SingleText(float(mNormalLeft)));
    save("MainForm", "Top", SingleText(float(mNormalTop)));
    save("MainForm", "Width", SingleText(float(mNormalWidth)));
    save("MainForm", "Height", SingleText(float(mNormalHeight)));
    save("MainForm", "WindowState", LongText(WindowState()));
    const bool cycle = mnuChartOfTheDayCycleShow->Checked();
    // With cycling on, the next start shows the following chart type. With twelve types at indexes
    // 0 to 11, type 11 becomes 12, passes UBound and wraps to LBound 0.
    if (cycle) {
        gChartOfTheDayType += 1;
        if (gChartOfTheDayType > mnuChartOfTheDayChartType.UBound())
            gChartOfTheDayType = mnuChartOfTheDayChartType.LBound();
    }
    save("ChartOfTheDay", "CycleShow", BoolText(cycle));
    save("ChartOfTheDay", "ChartType", LongText(gChartOfTheDayType));
    save("TransactionView", "FundOrderType", LongText(gFundOrderType));
    save("TransactionView", "InvestmentOrderType", LongText(gInvestmentOrderType));
    save("TransactionView", "DateRangeType", LongText(gDateRangeType));
    save("TransactionView", "RangeType", LongText(gRangeType));
    save("TransactionView", "AppearanceType", LongText(gAppearanceType));
    save("TransactionView", "ShowTransactionEditArea", BoolText(gShowTransactionEditArea));
    save("PaymentCalendarTransactionView", "ViewType", LongText(gPaymentCalendarViewType));
    save("AccountView", "ViewType", LongText(gAccountViewType));
    static const char* const widthKeys[] = {"AccountNameColWidth", "AccountTypeColWidth", "AccountsColWidth",
                                            "BankNameColWidth", "BalanceColWidth"};
    // Columns 1 to 5 of the account list map to widthKeys[0] to widthKeys[4]. Each column is read
    // in its own tryStep, so a column that cannot be read skips only its own key.
    for (int c = 1; c <= 5; ++c)
        tryStep([&] {
            save("AccountView", widthKeys[c - 1], SingleText(float(lvwAM(0)->ColumnHeaders(c).Width)));
        });
    save("InvestmentView", "ViewType", LongText(gInvestmentViewType));
    save("ChartReport", "ChartReportType", LongText(gChartReportType));
    save("PayeesAndCategories", "PayeesAndCategoriesType", LongText(gPayeesAndCategoriesType));
    save("PayeeView", "ViewType", LongText(gPayeeViewType));
    save("CategoryView", "ViewType", LongText(gCategoryViewType));
    save("ClassificationView", "ViewType", LongText(gClassificationViewType));
    save("BudgetView", "ViewType", LongText(gBudgetViewType));
    save("BudgetView", "RangeType", LongText(gBudgetRangeType));
}

void frmMain::Form_Unload(int& cancel) {
    // The unload is never cancelled here.
    cancel = 0;
    // A second unload, during or after the first, returns at once. The flag also stops paintEvent
    // from switching views.
    if (mUnloading)
        return;
    mUnloading = true;
    // Settings are saved first, while the views' controls and menus still exist to be read.
    tryStep([&] { SaveSettingsAtShutdown(); });
    // A changed value of a details view or the budget is committed, as leaving the view would.
    tryStep([&] { CanLeaveCurrentWindow(); });
    // The backup reminder appears only while a data file is open, and only if the General setting
    // is on; the setting defaults to on.
    if (gDb) {
        tryStep([&] {
            if (settings::ReadBool(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), true))
                ShowBackupDialog();
        });
    }
    // Every other visible form that is not yet unloaded is unloaded before the data file is
    // closed.
    tryStep([&] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) {
            if (w == this)
                continue;
            if (auto* form = qobject_cast<vbf::Form*>(w); form && !form->isUnloaded() && form->isVisible())
                vbf::Unload(form);
        }
    });
    CloseDataFile();
    // The quit is queued so that it runs only after this unload has returned.
    if (modStart::quitOnUnload())
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}
