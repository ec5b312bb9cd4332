#include "pelora/modStart.h"
#include "pelora/tryStep.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modHelpTools.h"
#include "pelora/modPelora.h"
#include "pelora/frmSplash.h"
#include "pelora/modSettings.h"
#include "pelora/StartupTrace.h"
#include "platform/db/ConnectionMemory.h"
#include "platform/forms/App.h"
#include "platform/forms/CommonDialog.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelAccessCode.h"

#include "platform/runtime/Application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace modStart {

namespace {
QString gCommandPath;
QString gDataFolderOverride;
bool gQuitOnUnload = true;
std::function<void(const char*)> gStepObserver;

void stepEnded(const char* step) {
    startupTrace::step(step);
    if (gStepObserver)
        gStepObserver(step);
}

// Whether the regional short date reads back as the same day.
bool shortDateReadsBack(rt::Date day) {
    try {
        const QString text = rt::Format(rt::Variant(day), gDateFormat);
        return rt::CDate(rt::Variant(text)) == day;
    } catch (const rt::Error&) {
        return false;
    }
}
} // namespace

void setDataFolder(const QString& folder) { gDataFolderOverride = folder; }
void setStepObserver(std::function<void(const char*)> observer) { gStepObserver = std::move(observer); }
void setQuitOnUnload(bool on) { gQuitOnUnload = on; }
bool quitOnUnload() { return gQuitOnUnload; }

QString PathFromArguments(const QStringList& args) { return args.join(QLatin1Char(' ')); }

QString DataFolder() {
    QString dir = gDataFolderOverride.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                                : gDataFolderOverride;
    QDir().mkpath(dir);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

void setCommandPath(const QString& path) { gCommandPath = path; }
QString commandPath() { return gCommandPath; }


void InitGlobals() {
    ResetGlobalState();
    gAppPath = DataFolder();
    gAppTitle = QStringLiteral("Lumarin");
    // The help pages live beside the program, not with the user's data.
    const QString helpName = QStringLiteral("Pelora.hlp");
    QString programFolder = vbf::App::Path();
    if (!programFolder.endsWith(QLatin1Char('/')))
        programFolder += QLatin1Char('/');
    gHelpFile = helpName.contains(QLatin1Char('/')) ? helpName : programFolder + helpName;

    gDateFormat = QStringLiteral("Short Date");
    if (!shortDateReadsBack(rt::DateSerial(2001, 10, 13)) || !shortDateReadsBack(rt::DateSerial(2001, 10, 12))) {
        rt::MsgBox(QStringLiteral("Lumarin软件不能识别您电脑中“区域设置”的“短日期样式”。软件将按默认的“yyyy-M-d”短日期样式来处理日期。"),
                   rt::vbInformation, gAppTitle);
        gDateFormat = QStringLiteral("yyyy-M-d");
    }
    tryStep([] { gSubCategoryPrefix = rt::CStr(gZel.GetSubCategoryInfo(zelSubCategoryPrefixInList)); });
    tryStep([] { gClassificationSubItemPrefix = rt::CStr(gZel.GetClassificationSubItemInfo(0)); });
    tryStep([] {
        gMaxTransactionTypeCount =
            rt::CLng(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeMaxTransactionTypeCount, zelBATFund));
    });
}

// The sample file is made with the program; the first start puts a copy into the data folder.
void InstallSampleFile() {
    const QString target = SampleFilePath();
    if (QFileInfo::exists(target))
        return;
    for (const QString& source : {vbf::App::Path() + QStringLiteral("/") + kSampleFileName,
                                  vbf::App::Path() + QStringLiteral("/sample/") + kSampleFileName}) {
        if (QFileInfo::exists(source)) {
            // Written whole or not at all, with the mode the user's umask gives a new file.
            rt::FileCopy(source, target);
            return;
        }
    }
}

void OpenFileAtStart(bool& newFile) {
    newFile = false;
    int32_t order = 0;
    tryStep([&] { order = settings::ReadLongInRange(QStringLiteral("TransactionView"), QStringLiteral("FundOrderType"), 0, 0, 2); });

    QString path = gCommandPath;
    if (path.isEmpty())
        path = settings::ReadString(QStringLiteral("PeloraFile"), QStringLiteral("Name"), DefaultFilePath());

    // What a run killed in the middle of File > New, Backup or a password change left beside the
    // file goes first.
    rt::RemoveLeftovers(QFileInfo(path).absolutePath());
    tryStep([&] {
        if (SamePath(path, DefaultFilePath()) && !QFileInfo::exists(path)) {
            gDb = gZel.CreateZel(path, zel::ZelAccessCode(), true);
            newFile = static_cast<bool>(gDb);
        } else {
            gDb = gZel.OpenZel(path, zel::ZelAccessCode(), order);
        }
    });
    stepEnded("file opened");

    frmMain* f = MainWindow();
    vbf::CommonDialog* d = f ? f->dlgPelora(0) : nullptr;
    while (!gDb && d) {
        d->CancelError = true;
        d->Filter = gAppTitle + QStringLiteral("文件(*.zel)|*.zel");
        d->Flags = 2631684;
        d->DialogTitle = QStringLiteral("打开&新建");
        QString chosen;
        bool cancelled = false;
        try {
            d->ShowOpen();
            chosen = d->FileName;
        } catch (const rt::Error&) {
            cancelled = true;
        }
        QCoreApplication::processEvents();
        if (cancelled || chosen.isEmpty()) {
            const QString q = QStringLiteral("要使用") + gAppTitle + QStringLiteral("程序，必须打开一个") + gAppTitle +
                              QStringLiteral("文件。\r\n\r\n退出") + gAppTitle + QStringLiteral("程序吗？");
            if (rt::MsgBox(q, rt::vbQuestion | rt::vbYesNo, gAppTitle) == rt::vbYes) {
                UnloadMainWindow();
                return;
            }
            continue;
        }
        tryStep([&] {
            const QFileInfo fi(chosen);
            if (!fi.exists() || fi.size() == 0) {
                gDb = CreateDataFileSafely(chosen);
                newFile = static_cast<bool>(gDb);
            } else {
                gDb = gZel.OpenZel(chosen, zel::ZelAccessCode(), order);
            }
        });
    }
    if (gDb)
        tryStep([] { AfterDataFileOpened(); });
    stepEnded("file set up");
}

bool Start() {
    if (vbf::App::PrevInstance()) {
        rt::MsgBox(QStringLiteral("Lumarin程序已经运行。"), rt::vbExclamation, QStringLiteral("Lumarin"));
        return false;
    }
    // The dialogs Qt draws itself (files, printing, a text box's context menu) in Chinese.
    vbf::App::installQtTranslations();
    // The program's own name and version, as its version information gives them (splash, about box,
    // version check).
    vbf::App::setVersionInfo(QStringLiteral("Lumarin"), QStringLiteral("Lumarin开发者"), kMajor, kMinor, kRevision);
    tryStep([] { frmSplash::ShowSplash(); });
    stepEnded("splash");
    InitGlobals();
    // An error no handler caught: a damaged data file is told as such with the offer to repair
    // it; any other is shown and the program goes on.
    rt::setErrorTrap([](const std::exception& error) {
        if (IsDamagedFileError(error))
            OfferRepairOfDamagedFile();
        else
            rt::MsgBox(rt::unhandledErrorText(error), rt::vbCritical, gAppTitle);
    });
    tryStep([] { InstallSampleFile(); });
    gZel.SetLumarinAppVersionNo(kMajor, kMinor);
    gZel.SetZelDateFormat(gDateFormat);
    vbf::App::setHelpFile(gHelpFile);
    stepEnded("globals");

    auto* form = new frmMain();
    setMainWindow(form);
    stepEnded("window made");
    form->Form_Load();
    stepEnded("window loaded");
    form->setMousePointer(vbf::vbHourglass);
    tryStep([] { frmSplash::CloseSplash(); });
    form->Show();
    form->repaint();
    stepEnded("window shown");

    bool newFile = false;
    OpenFileAtStart(newFile);
    frmMain* f = MainWindow();
    if (!f)
        return false;
    f->setMousePointer(vbf::vbDefault);
    // A new file opens on the quick-start topic; a topic no browser can show is said, as the "?"
    // button says it.
    if (newFile)
        tryStep([] { modHelpTools::ShowQuickInduction(); });
    return true;
}

int Main(int argc, char** argv) {
    startupTrace::begin();
    // Before anything allocates: the windows, the fonts and the data file's first reading then
    // share memory that faults in by huge pages.
    dao::PrepareProcessMemory();
    rt::Application app(argc, argv);
    startupTrace::step("application");
    QApplication::setApplicationName(QStringLiteral("Lumarin"));
    QApplication::setOrganizationName(QStringLiteral("Lumarin"));
    vbf::setCommandLine(vbf::commandLineFromArgs(argc, argv));
    // The data file's path comes from the arguments as the shell passed them, so a path with
    // blanks, quoted on the command line, arrives whole; unquoted pieces are joined by a blank.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    setCommandPath(PathFromArguments(args));
    if (!Start())
        return 0;
    return app.exec();
}

} // namespace modStart
