#pragma once
// The main window: the menus, the toolbar, the title bar and the sixteen view panels
// picWindow(0..15), one per view (7 and 8 stay empty). Every view's controls are made here with
// their names, captions and twips geometry; the views' own modules add their behaviour.
//
// The class is split by concern over several files: frmMain.cpp (the frame's controls, load and
// the control registry), frmMain_Menus.cpp (menus and their clicks), frmMain_Toolbar.cpp (toolbar,
// title bar, backgrounds, drop-down rule), frmMain_Goto.cpp (view switching and back history),
// frmMain_File.cpp (File menu and recent files), frmMain_Shutdown.cpp (first paint and unload),
// frmMain_Views*.cpp (the views' controls and their set-up at load), frmMain_ViewOptions.cpp
// (the views' option routines in their set-only mode).
#include "platform/chart/ChartControl.h"
#include "platform/chart/RichTextControl.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TimerControl.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/UpDown.h"
#include "platform/db/DaoTypes.h"
#include "platform/runtime/Variant.h"
#include "tarnix/TxCommandButton.h"

#include <QHash>

#include <memory>

#include <array>
#include <functional>
#include <QPointer>

using TxButton = tarnix::TxCommandButton;
template <class T>
using CtlArray = vbf::ControlArray<T>;

class frmMainLayoutHost;

class frmMain : public vbf::Form {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // The load: placement, pictures, default focus, menu captions and every view's set-up from
    // the settings. Runs once, before any data file is open.
    void Form_Load();

    // --- the control registry: any control of the window by name and index (-1 for none) ---
    QWidget* controlByName(const QString& name, int index = -1) const;
    QObject* objectByName(const QString& name, int index = -1) const;

    // --- frame -------------------------------------------------------------------------------
    vbf::Toolbar* tlbToolbar = nullptr;
    vbf::PictureBox* picToolbar = nullptr;
    CtlArray<vbf::Image> imgTB{"imgTB"};
    CtlArray<vbf::Label> lblTB{"lblTB"};
    CtlArray<TxButton> txcTB{"txcTB"};
    CtlArray<vbf::PictureBox> picWindow{"picWindow"};
    CtlArray<vbf::PictureBox> picPelora{"picPelora"}; // picPelora(0): hidden text-measuring box
    CtlArray<vbf::Label> lblWDWindowOverlay{"lblWDWindowOverlay"};
    CtlArray<vbf::TimerControl> tmrPelora{"tmrPelora"};
    CtlArray<vbf::CommonDialog> dlgPelora{"dlgPelora"};
    CtlArray<vbf::ImageList> ilsPelora{"ilsPelora"};

    // --- menus ---------------------------------------------------------------------------------
    vbf::Menu *mnuFile = nullptr, *mnuFileNew = nullptr, *mnuFileOpen = nullptr, *mnuFileOpenSample = nullptr,
              *mnuFilePasswordSepBar = nullptr, *mnuFilePassword = nullptr, *mnuFileBackupSepBar = nullptr,
              *mnuFileBackup = nullptr, *mnuFilePrintSepBar = nullptr, *mnuFilePrint = nullptr,
              *mnuFilePrintSetup = nullptr, *mnuFileExitSepBar = nullptr, *mnuFileExit = nullptr,
              *mnuFileRecentFileSepBar = nullptr;
    CtlArray<vbf::Menu> mnuFileRecentFile{"mnuFileRecentFile"};
    vbf::Menu* mnuEdit = nullptr;
    vbf::Menu *mnuGoto = nullptr, *mnuGotoBack = nullptr, *mnuGotoSepBar = nullptr;
    CtlArray<vbf::Menu> mnuGotoWindow{"mnuGotoWindow"};
    vbf::Menu* mnuChartReport = nullptr;
    CtlArray<vbf::Menu> mnuChartReportType{"mnuChartReportType"};
    vbf::Menu *mnuTools = nullptr, *mnuToolsBudget = nullptr, *mnuToolsCalculator = nullptr,
              *mnuToolsOptionsSepBar = nullptr, *mnuToolsOptions = nullptr;
    vbf::Menu *mnuHelp = nullptr, *mnuHelpFinder = nullptr, *mnuHelpFAQ = nullptr,
              *mnuHelpQuickInductionSepBar = nullptr, *mnuHelpQuickInduction = nullptr,
              *mnuHelpLumarinHomePageSepBar = nullptr, *mnuHelpLumarinHomePage = nullptr,
              *mnuHelpKelvoHomepage = nullptr, *mnuHelpFAQsOnWebsite = nullptr,
              *mnuHelpCheckLatestVersion = nullptr, *mnuHelpAboutSepBar = nullptr, *mnuHelpAbout = nullptr;
    // The views' option menus, popped up under their drop-down buttons (never in the menu bar).
    vbf::Menu *mnuChartOfTheDay = nullptr, *mnuChartOfTheDayCycleShow = nullptr;
    CtlArray<vbf::Menu> mnuChartOfTheDayChartType{"mnuChartOfTheDayChartType"};
    vbf::Menu *mnuTransactionView = nullptr, *mnuTransactionViewShowTransactionEditArea = nullptr;
    CtlArray<vbf::Menu> mnuTransactionViewFundOrderType{"mnuTransactionViewFundOrderType"};
    CtlArray<vbf::Menu> mnuTransactionViewInvestmentOrderType{"mnuTransactionViewInvestmentOrderType"};
    CtlArray<vbf::Menu> mnuTransactionViewDateRangeType{"mnuTransactionViewDateRangeType"};
    CtlArray<vbf::Menu> mnuTransactionViewRangeType{"mnuTransactionViewRangeType"};
    CtlArray<vbf::Menu> mnuTransactionViewAppearanceType{"mnuTransactionViewAppearanceType"};
    vbf::Menu* mnuPaymentCalendarTransactionView = nullptr;
    CtlArray<vbf::Menu> mnuPaymentCalendarTransactionViewType{"mnuPaymentCalendarTransactionViewType"};
    vbf::Menu* mnuAccountView = nullptr;
    CtlArray<vbf::Menu> mnuAccountViewType{"mnuAccountViewType"};
    vbf::Menu* mnuInvestmentView = nullptr;
    CtlArray<vbf::Menu> mnuInvestmentAccount{"mnuInvestmentAccount"};
    CtlArray<vbf::Menu> mnuInvestmentViewType{"mnuInvestmentViewType"};
    vbf::Menu* mnuPayeeView = nullptr;
    CtlArray<vbf::Menu> mnuPayeeViewType{"mnuPayeeViewType"};
    vbf::Menu* mnuCategoryView = nullptr;
    CtlArray<vbf::Menu> mnuCategoryViewType{"mnuCategoryViewType"};
    vbf::Menu* mnuClassificationView = nullptr;
    CtlArray<vbf::Menu> mnuClassificationViewType{"mnuClassificationViewType"};
    vbf::Menu* mnuChartReportView = nullptr;
    vbf::Menu* mnuBudgetView = nullptr;
    CtlArray<vbf::Menu> mnuBudgetViewType{"mnuBudgetViewType"};
    CtlArray<vbf::Menu> mnuBudgetViewRangeType{"mnuBudgetViewRangeType"};

    // --- view 0: finance of the day --------------------------------------------------------------
    CtlArray<TxButton> txcFTD{"txcFTD"};
    CtlArray<chart::ChartControl> mscFTD{"mscFTD"};
    CtlArray<vbf::Label> lblFTD{"lblFTD"};
    CtlArray<vbf::Image> imgFTD{"imgFTD"};
    CtlArray<vbf::Shape> shpFTD{"shpFTD"};
    // --- view 1: account register -----------------------------------------------------------------
    CtlArray<TxButton> txcAR{"txcAR"};
    CtlArray<vbf::FlexGrid> msgAR{"msgAR"};
    CtlArray<vbf::Label> lblAR{"lblAR"};
    CtlArray<vbf::CommandButton> cmdAR{"cmdAR"};
    CtlArray<TxButton> txcARActivity{"txcARActivity"};
    CtlArray<vbf::Frame> fraAR{"fraAR"};
    CtlArray<vbf::CommandButton> cmdARTE{"cmdARTE"};
    CtlArray<vbf::Label> lblARTE{"lblARTE"};
    CtlArray<vbf::ComboBox> cboARTE{"cboARTE"};
    CtlArray<vbf::TextBox> txtARTE{"txtARTE"};
    CtlArray<vbf::Shape> shpAR{"shpAR"};
    // --- view 2: payment calendar ---------------------------------------------------------------
    CtlArray<TxButton> txcPC{"txcPC"};
    CtlArray<vbf::FlexGrid> msgPC{"msgPC"};
    CtlArray<vbf::Label> lblPC{"lblPC"};
    CtlArray<vbf::CommandButton> cmdPC{"cmdPC"};
    CtlArray<vbf::ComboBox> cboPC{"cboPC"};
    CtlArray<vbf::TextBox> txtPC{"txtPC"};
    CtlArray<vbf::UpDown> updPC{"updPC"};
    CtlArray<vbf::Shape> shpPC{"shpPC"};
    // --- view 3: account manager --------------------------------------------------------------------
    CtlArray<TxButton> txcAM{"txcAM"};
    CtlArray<vbf::ListView> lvwAM{"lvwAM"};
    CtlArray<vbf::Label> lblAM{"lblAM"};
    CtlArray<vbf::CommandButton> cmdAM{"cmdAM"};
    CtlArray<vbf::Shape> shpAM{"shpAM"};
    // --- view 4: investment manager -----------------------------------------------------------------
    CtlArray<TxButton> txcIM{"txcIM"};
    CtlArray<vbf::FlexGrid> msgIM{"msgIM"};
    CtlArray<chart::ChartControl> mscIM{"mscIM"};
    CtlArray<vbf::Label> lblIM{"lblIM"};
    CtlArray<vbf::CommandButton> cmdIM{"cmdIM"};
    CtlArray<vbf::Shape> shpIM{"shpIM"};
    // --- view 5: chart-and-report list ----------------------------------------------------------------
    CtlArray<TxButton> txcCRChartReportType{"txcCRChartReportType"};
    CtlArray<vbf::FlexGrid> msgCR{"msgCR"};
    CtlArray<vbf::Label> lblCR{"lblCR"};
    CtlArray<vbf::CommandButton> cmdCR{"cmdCR"};
    CtlArray<vbf::Shape> shpCR{"shpCR"};
    // --- view 6: payees and categories --------------------------------------------------------------
    CtlArray<TxButton> txcPAC{"txcPAC"};
    CtlArray<TxButton> txcPACPayeesAndCategoriesType{"txcPACPayeesAndCategoriesType"};
    CtlArray<vbf::FlexGrid> msgPAC{"msgPAC"};
    CtlArray<vbf::Label> lblPAC{"lblPAC"};
    CtlArray<vbf::CommandButton> cmdPAC{"cmdPAC"};
    CtlArray<vbf::Shape> shpPAC{"shpPAC"};
    // --- view 9: account details ------------------------------------------------------------------
    CtlArray<vbf::Label> lblAD{"lblAD"};
    CtlArray<vbf::TextBox> txtAD{"txtAD"};
    CtlArray<vbf::CommandButton> cmdAD{"cmdAD"};
    CtlArray<chart::ChartControl> mscAD{"mscAD"};
    CtlArray<vbf::Shape> shpAD{"shpAD"};
    // --- view 10: account-item details ------------------------------------------------------------
    CtlArray<vbf::Label> lblAID{"lblAID"};
    CtlArray<vbf::TextBox> txtAID{"txtAID"};
    CtlArray<vbf::CommandButton> cmdAID{"cmdAID"};
    CtlArray<vbf::FlexGrid> msgAID{"msgAID"};
    CtlArray<chart::ChartControl> mscAID{"mscAID"};
    CtlArray<vbf::Shape> shpAID{"shpAID"};
    // --- view 11: payee details --------------------------------------------------------------------
    CtlArray<vbf::Label> lblPD{"lblPD"};
    CtlArray<vbf::TextBox> txtPD{"txtPD"};
    CtlArray<vbf::CommandButton> cmdPD{"cmdPD"};
    CtlArray<vbf::FlexGrid> msgPD{"msgPD"};
    CtlArray<chart::ChartControl> mscPD{"mscPD"};
    CtlArray<vbf::Shape> shpPD{"shpPD"};
    // --- view 12: category details -----------------------------------------------------------------
    CtlArray<vbf::Label> lblCD{"lblCD"};
    CtlArray<vbf::TextBox> txtCD{"txtCD"};
    CtlArray<vbf::CommandButton> cmdCD{"cmdCD"};
    CtlArray<vbf::FlexGrid> msgCD{"msgCD"};
    CtlArray<chart::ChartControl> mscCD{"mscCD"};
    CtlArray<vbf::Shape> shpCD{"shpCD"};
    // --- view 13: classification details -----------------------------------------------------------
    CtlArray<vbf::Label> lblCLD{"lblCLD"};
    CtlArray<vbf::TextBox> txtCLD{"txtCLD"};
    CtlArray<vbf::CommandButton> cmdCLD{"cmdCLD"};
    CtlArray<vbf::FlexGrid> msgCLD{"msgCLD"};
    CtlArray<chart::ChartControl> mscCLD{"mscCLD"};
    CtlArray<vbf::Shape> shpCLD{"shpCLD"};
    // --- view 14: chart-report details --------------------------------------------------------------
    CtlArray<vbf::Label> lblCRD{"lblCRD"};
    CtlArray<vbf::CommandButton> cmdCRD{"cmdCRD"};
    CtlArray<TxButton> txcCRDChartOrReportType{"txcCRDChartOrReportType"};
    CtlArray<chart::ChartControl> mscCRD{"mscCRD"};
    CtlArray<chart::RichTextControl> rtfCRD{"rtfCRD"};
    CtlArray<vbf::Image> imgCRD{"imgCRD"};
    CtlArray<vbf::Shape> shpCRD{"shpCRD"};
    // --- view 15: budget ----------------------------------------------------------------------------
    CtlArray<TxButton> txcBUD{"txcBUD"};
    CtlArray<vbf::FlexGrid> msgBUD{"msgBUD"};
    CtlArray<vbf::Label> lblBUD{"lblBUD"};
    CtlArray<vbf::CommandButton> cmdBUD{"cmdBUD"};
    CtlArray<vbf::ComboBox> cboBUD{"cboBUD"};
    CtlArray<vbf::TextBox> txtBUD{"txtBUD"};
    CtlArray<vbf::CheckBox> chkBUD{"chkBUD"};
    CtlArray<vbf::Frame> fraBUD{"fraBUD"};
    CtlArray<vbf::Shape> shpBUD{"shpBUD"};

    // --- form-level state ------------------------------------------------------------------------------
    // The normal placement (twips), kept current by the resize while the window is normal.
    double mNormalLeft = 0, mNormalTop = 0, mNormalWidth = 0, mNormalHeight = 0;
    bool mPopupMenuShowing = false;
    QPointer<vbf::Menu> mPopupMenuChoice;
    QPointer<vbf::Menu> mDropDownMenu;
    int32_t mDropDownTicks = 0;
    float mRegisterTopMaxHeight = 0;

    // --- view switching (frmMain_Goto.cpp) ----------------------------------------------------
    void GotoWindow(int32_t window, rt::Variant key1, rt::Variant key2, rt::Variant key3, bool goBack);
    // GotoWindow's steps; GotoWindow itself turns a damaged file met on the way into the offer
    // to repair it.
    void switchWindow(int32_t window, rt::Variant key1, rt::Variant key2, rt::Variant key3, bool goBack);
    bool ResolveViewTarget(int32_t window, rt::Variant& key1, rt::Variant& key2, rt::Variant& key3);
    void FocusCurrentWindow();
    // Asks the view shown whether it may be left; false leaves everything as it is.
    bool CanLeaveCurrentWindow();
    bool SettlePendingViewEdits();
    // The control a view starts with, and the one it falls back to.
    QWidget* DefaultFocusControl(int window, bool fallback) const;

    // --- the views' option routines (frmMain_ViewOptions.cpp) ---------------------------------
    // Mode 0 comes from the menu, 1 from the view's show routine, 2 from the load: mode 2 only
    // checks the menu item, stores the option and sets the view button's caption. Modes 0 and 1
    // also fill the view again and give true.
    bool SetChartOfTheDayType(int32_t type, int mode);
    bool SetFundOrderType(int32_t type, int mode);
    bool SetInvestmentOrderType(int32_t type, int mode);
    bool SetDateRangeType(int32_t type, int mode);
    bool SetRangeType(int32_t type, int mode);
    void SetAppearanceType(int32_t type);
    bool SetShowTransactionEditArea(bool show, int mode);
    bool SetPaymentCalendarViewType(int32_t type, int mode);
    void SetAccountViewType(int32_t type);
    bool SetInvestmentViewType(int32_t type, int mode, int32_t accountNumber);
    bool SetChartReportType(int32_t group, int mode);
    bool SetPayeesAndCategoriesType(int32_t tab, int mode);
    bool SetPayeeViewType(int32_t type, int mode);
    bool SetCategoryViewType(int32_t type, int mode);
    bool SetClassificationViewType(int32_t type, int mode);
    bool SetBudgetViewType(int32_t type, int mode);
    bool SetBudgetRangeType(int32_t type, int mode);

    // --- File menu (frmMain_File.cpp) ---------------------------------------------------------
    void UpdateRecentFilesMenu();
    // The File commands that bring in another file: takes the database over when one came back.
    void TakeOverDatabase(const std::function<dao::DatabasePtr()>& obtain);
    // Shows the backup dialog for the open file (the File command and the shutdown reminder).
    void ShowBackupDialog();

    // --- title bar, panels (frmMain_Toolbar.cpp) ----------------------------------------------
    void LayoutPanels();
    // The layout of one view panel (its Resize, and the register's relayout button cmdAR(5)).
    void picWindow_Resize(int index);
    frmMainLayoutHost& layoutHost() { return *mLayoutHost; }
    void LayoutTitleBar();
    void SetTitleBar(int window);
    // The heading of the title bar takes its caption's width and the title follows it, fitted to
    // what is left before the other-record button.
    void PlaceTitleAfterHeading();
    void TilePicture(vbf::Surface& box, QWidget* widget);
    // The drop-down rule of a button that pops up a menu: false when the mouse-down only closed
    // the menu it had just opened.
    bool DropDown(TxButton* button, vbf::Menu* menu, double x, double y);

    // Hooks the views' modules fill in: show routines, leave checks and option routines. Each is
    // empty until its view is built; a view registers its routine when the window is made.
    struct ViewHooks {
        std::function<void(const rt::Variant&, const rt::Variant&, const rt::Variant&)> show;
        std::function<bool()> canLeave;
        // Fills the view again after one of its options changed (modes 0 and 1 of its option routines).
        std::function<void()> refill;
        // The payment calendar's fitting of its month grid's last column at load.
        std::function<void()> fitCalendar;
        // A view's own steps at the main window's load, once its controls are placed.
        std::function<void()> atLoad;
    };
    std::array<ViewHooks, 16> viewHooks;
    // Drops a pending edit of the register's entry row without saving it.
    std::function<void()> cancelPendingEntry;
    // Shows or hides the register's transaction edit area (the entry row moves into it or onto the grid).
    std::function<void(bool show)> showHideTransactionEditArea;
    // Rebuilds the Edit menu for the view shown.
    std::function<void(bool popup)> updateViewEditMenu;
    // The chart-report menus of an opened file, and their check marks.
    std::function<void()> buildChartReportMenus;
    std::function<void()> updateChartReportMenuChecks;
    // The account manager's list: filled from the file, and the current account selected in it.
    std::function<void()> refreshAccountManager;
    std::function<void()> selectCurrentAccountInList;
    // The account manager's new-account command (the register offers it when no account exists).
    std::function<void()> newAccountCommand;
    // The title bar's other-record button, by the view shown (the views' pick dialogs).
    std::function<void(int window)> otherRecordCommand;
    // Unloads the register's find dialogs that no longer fit the view shown.
    std::function<void()> closeFindDialogs;

public slots:
    // Menu clicks.
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileOpenSample_Click();
    void mnuFilePassword_Click();
    void mnuFileBackup_Click();
    void mnuFilePrintSetup_Click();
    void mnuFileExit_Click();
    void mnuFileRecentFile_Click(int index);
    void mnuGotoBack_Click();
    void mnuGotoWindow_Click(int index);
    void mnuToolsBudget_Click();
    void tlbToolbar_ButtonClick(vbf::ToolbarButton* button);
    void txcTB_Click(int index);
    void tmrPelora_Timer(int index);
    void cboBUD_Click(int index);

signals:
    // Raised after the view switch has shown a view (for the views' modules and tests).
    void WindowShown(int window);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    // Keeps a normal window no larger than the work area of its own screen, frame included.
    void KeepWithinWorkArea();

private:
    void createFrame();
    void createMenus();
    void createViews();
    void createViewFinanceOfTheDay();
    void createViewAccountRegister();
    void createViewPaymentCalendar();
    void createViewAccountManager();
    void createViewInvestmentManager();
    void createViewChartReport();
    void createViewPayeesAndCategories();
    void createViewDetails();
    void createViewChartReportDetails();
    void createViewBudget();
    void connectEvents();

    // Load steps.
    void LoadPlacement();
    void LoadPictures();
    void SetupViewsAtLoad();
    void SetupViewsAtLoadSecondHalf();

    void Form_Unload(int& cancel);
    void SaveSettingsAtShutdown();

    void registerControl(const QString& name, int index, QObject* object);
    std::unique_ptr<frmMainLayoutHost> mLayoutHost;
    QHash<QString, QPointer<QObject>> mRegistry;
    bool mUnloading = false;

public:
    // Enters a control loaded at run time into the registry.
    void registerControlPublic(const QString& name, int index, QObject* object) { registerControl(name, index, object); }
    // Adds an element to a control array, registered and placed in twips in its container.
    template <class T>
    T* place(CtlArray<T>& array, int index, T* element, double left, double top, double width, double height);
};

template <class T>
 T* frmMain::place(CtlArray<T>& array, int index, T* element, double left, double top, double width, double height) {
    array.add(index, element);
    registerControl(array.name(), index, element);
    if constexpr (std::is_base_of_v<vbf::Control, T>) {
        element->Move(left, top, width, height);
    } else {
        const double tpp = vbf::Control::unitsPerPixelX(element->parentWidget());
        element->setGeometry(qRound(left / tpp), qRound(top / tpp), qRound(width / tpp), qRound(height / tpp));
    }
    return element;
}

// The one main window of the run; null before it is loaded and after it is unloaded.
frmMain* MainWindow();
void setMainWindow(frmMain* form);
// Creates a new data file at a path without touching a file there until the new one is complete.
dao::DatabasePtr CreateDataFileSafely(const QString& path);
// Unloads the main window: its unload ends the program.
void UnloadMainWindow();
