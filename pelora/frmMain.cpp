#include "pelora/frmMain.h"

#include "pelora/frmMainLayoutHost.h"
#include "pelora/modGlobal.h"
#include "pelora/modHelpTools.h"
#include "pelora/modLatestVersion.h"
#include "pelora/resources/PeloraPictures.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/modFinanceOfTheDay.h"
#include "pelora/modSettings.h"
#include "platform/forms/App.h"
#include "platform/forms/Picture.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Error.h"

#include <QPointer>
#include <QVBoxLayout>

#include <functional>

#include <algorithm>
#include <cmath>

namespace {
QPointer<frmMain> gMainWindow;

// Runs one step of the load or the shutdown on its own: a step that fails is skipped and the
// next one runs, as the window's set-up and its closing must never stop half way.
template <class F>
void step(F&& f) {
    try {
        f();
    } catch (const rt::Error&) {
    } catch (const std::exception&) {
    }
}
// Runs a routine whenever the watched control's size changes.
class OnResize : public QObject {
public:
    OnResize(QObject* parent, std::function<void()> routine) : QObject(parent), m_routine(std::move(routine)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            m_routine();
        return false;
    }

private:
    std::function<void()> m_routine;
};
} // namespace

frmMain* MainWindow() { return gMainWindow; }

void setMainWindow(frmMain* form) {
    gMainWindow = form;
    vbf::App::setMainWindow(form);
}

frmMain::frmMain() : vbf::Form(nullptr), mLayoutHost(std::make_unique<frmMainLayoutHost>(*this)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowFlags(Qt::Window);
    setBorderStyle(vbf::vbSizable);
    setStartUpPosition(vbf::vbStartUpManual);
    // The views are designed for a 9-point face: 12 pixels fit their 195-twip labels.
    QFont face = font();
    face.setPixelSize(12);
    setFont(face);
    createMenus();
    createFrame();
    createViews();
    connectEvents();
    // The views' own modules add their behaviour to the controls made above.
    ViewInstaller::InstallAll(*this);
    connect(this, &vbf::Form::Unload, this, [this](int& cancel) { Form_Unload(cancel); });
}

frmMain::~frmMain() {
    if (gMainWindow == this)
        setMainWindow(nullptr);
}

void frmMain::registerControl(const QString& name, int index, QObject* object) {
    mRegistry.insert(index < 0 ? name : name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'), object);
}

QObject* frmMain::objectByName(const QString& name, int index) const {
    const QString key = index < 0 ? name : name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    return mRegistry.value(key);
}

QWidget* frmMain::controlByName(const QString& name, int index) const {
    return qobject_cast<QWidget*>(objectByName(name, index));
}

// The drawn buttons of the window: standard style, caption, the container's font.
static TxButton* newTxButton(QWidget* container, const QString& caption) {
    auto* b = new TxButton(container);
    b->InitProperties();
    b->SetCaption(caption);
    return b;
}

void frmMain::createFrame() {
    QWidget* host = client();
    for (int i = 0; i < 5; ++i) {
        auto* il = PeloraPictures::imageList(i, this);
        ilsPelora.add(i, il);
        registerControl(QStringLiteral("ilsPelora"), i, il);
    }

    tlbToolbar = new vbf::Toolbar(host);
    tlbToolbar->setImageList(ilsPelora(3));
    tlbToolbar->setName(QStringLiteral("tlbToolbar"));
    registerControl(QStringLiteral("tlbToolbar"), -1, tlbToolbar);
    tlbToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct ButtonSpec { const char* key; const char* caption; const char* tip; };
    const ButtonSpec buttons[] = {
        {"Back", "后退", "后退到刚使用过的前一窗口"},
        {"FinanceOfTheDay", "今日财务", "当前资产负债、收入支出等信息"},
        {"AccountRegister", "帐户登记薄", "输入、查看收支买卖等交易"},
        {"PaymentCalendar", "收付日历", "输入、查看应收付款等预期交易"},
        {"AccountManager", "帐户管理器", "新建、更改、删除帐户"},
        {"InvestmentManager", "投资管理器", "投资帐户、投资项目管理"},
        {"ChartReport", "图形报表", "查看各种图表类型"},
        {"PayeesAndCategories", "收付人及类别", "收付人、收支类别、家庭成员等管理"},
    };
    for (const auto& s : buttons) {
        auto& b = tlbToolbar->Add(QString::fromUtf8(s.key), QString::fromUtf8(s.caption), vbf::tbrDefault,
                                  QString::fromUtf8(s.key));
        b.setToolTipText(QString::fromUtf8(s.tip));
    }
    tlbToolbar->Buttons(QStringLiteral("Back")).setEnabled(false);

    picToolbar = new vbf::PictureBox(host);
    picToolbar->setName(QStringLiteral("picToolbar"));
    registerControl(QStringLiteral("picToolbar"), -1, picToolbar);
    picToolbar->setBackColor(QColor(0x3a, 0x5f, 0x8f));
    picToolbar->Move(0, 0, 9600, 480);

    place(imgTB, 0, new vbf::Image(picToolbar), 60, 60, 360, 360);
    // The icon takes its picture's size when a view is shown, which may come after the title
    // bar's last layout (the window system's first sizes and the opening of the file arrive in
    // either order): the heading and the title are placed again beside it whenever its size changes.
    imgTB(0)->installEventFilter(new OnResize(imgTB(0), [this] { LayoutTitleBar(); }));
    auto* heading = place(lblTB, 0, new vbf::Label(picToolbar, QStringLiteral("帐户登记薄:")), 540, 120, 1500, 285);
    auto* title = place(lblTB, 1, new vbf::Label(picToolbar, QStringLiteral("今日财务")), 2070, 120, 3000, 285);
    place(lblTB, 2, new vbf::Label(picToolbar), 0, 0, 9600, 480);
    lblTB(2)->lower();
    QFont titleFont = font();
    titleFont.setPointSizeF(12);
    titleFont.setBold(true);
    for (vbf::Label* l : {heading, title}) {
        l->setFont(titleFont);
        l->setForeColor(QColor(0x1f, 0x3a, 0x5f));
    }
    heading->setVisible(false);
    title->setTag(title->Caption());
    place(txcTB, 0, newTxButton(picToolbar, QStringLiteral("其他(&O)...")), 7200, 75, 1095, 330);
    place(txcTB, 1, newTxButton(picToolbar, QStringLiteral("?")), 8400, 75, 330, 330);
    txcTB(0)->setVisible(false);
    txcTB(1)->setToolTip(QStringLiteral("当前窗口的帮助"));

    for (int i = 0; i < kWindowCount; ++i) {
        auto* p = place(picWindow, i, new vbf::PictureBox(host), 0, 960, 9600, 6000);
        p->setBackColor(QColor(0xf2, 0xf0, 0xe8));
        p->setVisible(false);
        auto* overlay = place(lblWDWindowOverlay, i, new vbf::Label(p), 0, 0, 0, 0);
        overlay->lower();
    }

    // The pictures the window is built with: toolbar images, title-bar and panel tiles, icon.
        picToolbar->setPicture(PeloraPictures::titleBarPicture());
    picWindow(0)->setPicture(PeloraPictures::windowPicture());
    setWindowIcon(PeloraPictures::windowIcon());
    auto* measure = place(picPelora, 0, new vbf::PictureBox(host), 0, 0, 300, 300);
    measure->setVisible(false);

    auto* timer = new vbf::TimerControl(this);
    tmrPelora.add(0, timer);
    registerControl(QStringLiteral("tmrPelora"), 0, timer);
    timer->setInterval(50);
    timer->setEnabled(false);

    for (int i = 0; i < 2; ++i) {
        auto* d = new vbf::CommonDialog(this);
        dlgPelora.add(i, d);
        registerControl(QStringLiteral("dlgPelora"), i, d);
    }
}

void frmMain::Form_Load() {
    step([&] { LoadPlacement(); });
    step([&] { LoadPictures(); });
    // The controls each view starts with; a view's controls overwrite their entry on focus.
    for (int i = 0; i < kWindowCount; ++i)
        step([&] { gWindowFocus[i] = DefaultFocusControl(i, false); });
    step([&] {
        const QString c = mnuHelpFinder->Caption();
        mnuHelpFinder->setCaption(gAppTitle + c.right(8));
    });
    step([&] {
        const QString c = mnuHelpAbout->Caption();
        mnuHelpAbout->setCaption(c.left(7) + gAppTitle + c.right(3));
    });
    mPopupMenuShowing = false;
    mPopupMenuChoice = nullptr;
    mDropDownMenu = nullptr;
    mDropDownTicks = 0;
    step([&] {
        if (vbf::Screen::HeightInPixels() < 600)
            tlbToolbar->Buttons(QStringLiteral("PayeesAndCategories")).setCaption(QStringLiteral("收付人类别"));
    });
    SetupViewsAtLoad();
}

void frmMain::LoadPlacement() {
    const float screenW = float(vbf::Screen::Width());
    const float screenH = float(vbf::Screen::Height());
    float left = settings::ReadSingle(QStringLiteral("MainForm"), QStringLiteral("Left"), 0);
    float top = settings::ReadSingle(QStringLiteral("MainForm"), QStringLiteral("Top"), 0);
    float width = settings::ReadSingle(QStringLiteral("MainForm"), QStringLiteral("Width"), screenW);
    float height = settings::ReadSingle(QStringLiteral("MainForm"), QStringLiteral("Height"), screenH);
    // A placement wholly or partly off the screen (a screen removed since, a stored value from a
    // larger desktop), or beyond its task bars, would open a window the user cannot reach: it is
    // cut to the work area of the screen it lies on and pulled back onto it.
    step([&] {
        const double tx = vbf::Screen::TwipsPerPixelX(), ty = vbf::Screen::TwipsPerPixelY();
        const auto px = [](double twips, double per) { return int(std::clamp(std::lround(twips / per), -1000000L, 1000000L)); };
        const QRect stored(px(left, tx), px(top, ty), std::max(1, px(width, tx)), std::max(1, px(height, ty)));
        const QRect placed = vbf::placedInside(stored, vbf::workAreaAt(stored));
        left = float(placed.x() * tx);
        top = float(placed.y() * ty);
        width = float(placed.width() * tx);
        height = float(placed.height() * ty);
    });
    mNormalLeft = left;
    mNormalTop = top;
    mNormalWidth = width;
    mNormalHeight = height;
    setCaption(gAppTitle);
    Move(left, top, width, height);
    int32_t state = settings::ReadLong(QStringLiteral("MainForm"), QStringLiteral("WindowState"), vbf::vbMaximized);
    if (state == vbf::vbMinimized)
        state = vbf::vbMaximized;
    step([&] { setWindowState(state); });
}

void frmMain::LoadPictures() {
    const QString toolbarPic = settings::ReadString(QStringLiteral("MainForm"), QStringLiteral("ToolbarPic"), {});
    if (!toolbarPic.isEmpty())
        step([&] { picToolbar->setPicture(vbf::LoadPicture(toolbarPic)); });
    const QString windowPic = settings::ReadString(QStringLiteral("MainForm"), QStringLiteral("WindowPic"), {});
    if (!windowPic.isEmpty())
        step([&] { picWindow(0)->setPicture(vbf::LoadPicture(windowPic)); });
    for (int i = 1; i < kWindowCount; ++i)
        step([&] { picWindow(i)->setPicture(picWindow(0)->picture()); });
}

void UnloadMainWindow() {
    if (frmMain* f = MainWindow()) {
        vbf::Unload(f);
        setMainWindow(nullptr);
    }
}

void frmMain::connectEvents() {
    connect(mnuFileNew, &vbf::Menu::Click, this, &frmMain::mnuFileNew_Click);
    connect(mnuFileOpen, &vbf::Menu::Click, this, &frmMain::mnuFileOpen_Click);
    connect(mnuFileOpenSample, &vbf::Menu::Click, this, &frmMain::mnuFileOpenSample_Click);
    connect(mnuFilePassword, &vbf::Menu::Click, this, &frmMain::mnuFilePassword_Click);
    connect(mnuFileBackup, &vbf::Menu::Click, this, &frmMain::mnuFileBackup_Click);
    connect(mnuFilePrintSetup, &vbf::Menu::Click, this, &frmMain::mnuFilePrintSetup_Click);
    connect(mnuFileExit, &vbf::Menu::Click, this, &frmMain::mnuFileExit_Click);
    mnuFileRecentFile.on(&vbf::Menu::Click, this, [this](int i) { mnuFileRecentFile_Click(i); });
    connect(mnuGotoBack, &vbf::Menu::Click, this, &frmMain::mnuGotoBack_Click);
    mnuGotoWindow.on(&vbf::Menu::Click, this, [this](int i) { mnuGotoWindow_Click(i); });
    connect(mnuToolsBudget, &vbf::Menu::Click, this, &frmMain::mnuToolsBudget_Click);
    connect(mnuToolsCalculator, &vbf::Menu::Click, this, [] { modHelpTools::StartCalculator(); });
    // A changed reminder period shows at once in the due alert of the finance-of-the-day view.
    connect(mnuToolsOptions, &vbf::Menu::Click, this, [this] {
        if (modHelpTools::ShowOptions() && picWindow(wndFinanceOfTheDay)->isVisible())
            UpdateDueTransactionAlert();
    });
    connect(mnuHelpFinder, &vbf::Menu::Click, this, [] { modHelpTools::ShowHelpFinder(); });
    connect(mnuHelpFAQ, &vbf::Menu::Click, this, [] { modHelpTools::OpenLocalFAQ(); });
    connect(mnuHelpQuickInduction, &vbf::Menu::Click, this, [] { modHelpTools::ShowQuickInduction(); });
    connect(mnuHelpLumarinHomePage, &vbf::Menu::Click, this, [] { modHelpTools::OpenLumarinHomePage(); });
    connect(mnuHelpKelvoHomepage, &vbf::Menu::Click, this, [] { modHelpTools::OpenMakerHomePage(); });
    connect(mnuHelpFAQsOnWebsite, &vbf::Menu::Click, this, [] { modHelpTools::OpenFAQsOnWebsite(); });
    connect(mnuHelpCheckLatestVersion, &vbf::Menu::Click, this, [] { modLatestVersion::CheckLatestVersion(); });
    connect(mnuHelpAbout, &vbf::Menu::Click, this, [] { modHelpTools::ShowAbout(); });
    connect(tlbToolbar, &vbf::Toolbar::ButtonClick, this, &frmMain::tlbToolbar_ButtonClick);
    txcTB.on(&TxButton::Click, this, [this](int i) { txcTB_Click(i); });
    // In the chart-report details view the other-record button drops the chart menu down.
    txcTB.on(&TxButton::MouseDown, this, [this](int i, short& button, short&, float&, float&) {
        if (i == 0 && button == vbf::vbLeftButton && gCurrentWindow == wndChartReportDetails)
            DropDown(txcTB(0), mnuChartReport, picToolbar->Left() + txcTB(0)->Left(),
                     picToolbar->Top() + txcTB(0)->Top() + txcTB(0)->Height());
    });
    txcTB.on(&TxButton::MouseUp, this, [this](int i, short&, short&, float&, float&) {
        if (i == 0)
            FocusCurrentWindow();
    });
    // The help button keeps the focus only while views are being switched.
    txcTB.on(&TxButton::GotFocus, this, [this](int i) {
        if (i == 1 && !gSwitchingWindow)
            FocusCurrentWindow();
    });
    cboBUD.on(&vbf::ComboBox::Click, this, [this](int i) { cboBUD_Click(i); });
    tmrPelora.on(&vbf::TimerControl::Timer, this, [this](int i) { tmrPelora_Timer(i); });
    for (int i = 0; i < kWindowCount; ++i) {
        connect(picWindow(i), &vbf::PictureBox::Paint, this, [this, i] { TilePicture(*picWindow(i), picWindow(i)); });
        connect(picWindow(i), &vbf::PictureBox::Resize, this, [this, i] { picWindow_Resize(i); });
        connect(picWindow(i), &vbf::PictureBox::GotFocus, this, [this] { FocusCurrentWindow(); });
    }
    // The register asks for a new layout of its panel by pressing its hidden button.
    connect(cmdAR(5), &vbf::CommandButton::Click, this, [this] { picWindow_Resize(wndAccountRegister); });
    connect(picToolbar, &vbf::PictureBox::Paint, this, [this] { TilePicture(*picToolbar, picToolbar); });
    connect(picToolbar, &vbf::PictureBox::Resize, this, [this] { LayoutTitleBar(); });
    connect(picToolbar, &vbf::PictureBox::GotFocus, this, [this] { FocusCurrentWindow(); });
}

void frmMain::picWindow_Resize(int index) { pelora::layout::layoutPanel(*mLayoutHost, index); }
