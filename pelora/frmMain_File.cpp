// The File menu: New, Open, Open sample, Password, Backup, Print setup, Exit and the five recent
// files. A command that brings in another file keeps the open one until the new one is open.
#include "pelora/frmMain.h"
#include "pelora/tryStep.h"

#include "pelora/frmBackup.h"
#include "pelora/modDialogText.h"
#include "pelora/modGlobal.h"
#include "pelora/modHelpTools.h"
#include "pelora/modPelora.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelAccessCode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {
// The filter of every data-file dialog.
QString dataFileFilter() { return gAppTitle + QStringLiteral("文件(*.zel)|*.zel"); }

// Asks for a file name on the dialog; an empty text for a cancel or no name.
QString askFileName(vbf::CommonDialog* d, bool save, int flags, const QString& title) {
    d->CancelError = true;
    d->Filter = dataFileFilter();
    d->Flags = flags;
    d->DialogTitle = title;
    try {
        if (save)
            d->ShowSave();
        else
            d->ShowOpen();
    } catch (const rt::Error&) {
        return {};
    }
    QCoreApplication::processEvents();
    return d->FileName;
}
} // namespace

// Creates a new data file at `path` without ever touching a file that exists there until the new
// one is complete: it is created under the program's own temporary folder beside the target (by
// the target's own name, so that the library's messages name the user's file), closed, and
// renamed into place; then it is opened. Gives nothing, and leaves any file at `path` as it was,
// when the creation fails. A file marked read-only is never replaced: the new file would keep
// its mode and could not be opened, and the user would be left with neither.
dao::DatabasePtr CreateDataFileSafely(const QString& path) {
    const QFileInfo target(path);
    const auto refuse = [&](const QString& reason) {
        rt::MsgBox(modDialogText::FailureMessage(QStringLiteral("不能建立文件：") + QStringLiteral("\r\n") +
                                                     gZel.FileTitle(target.absoluteFilePath()),
                                                 reason),
                   rt::vbExclamation, gAppTitle);
        return dao::DatabasePtr();
    };
    // Told before anything is written, in words the user can act on.
    const QString refusal = rt::ReplacingRefusal(target.absoluteFilePath());
    if (!refusal.isEmpty())
        return refuse(refusal);
    std::optional<rt::ReplacingFile> file;
    try {
        file.emplace(target.absoluteFilePath(), QStringLiteral("new"), true);
        dao::DatabasePtr db = gZel.CreateZel(file->temporaryPath(), zel::ZelAccessCode(), true);
        if (!db)
            return nullptr;  // the library has told the user
        gZel.CloseZel(db);
        db.reset();
        // rename(2) replaces the target in one step: a reader sees the old file or the new one.
        file->commit();
    } catch (const rt::Error& error) {
        return refuse(frmBackup::BackupFailureReason(error.number(), error.description()));
    }
    return gZel.OpenZel(target.absoluteFilePath(), zel::ZelAccessCode(), gFundOrderType);
}

// The view shown belongs to the open file: before that file is closed, the view's leave check
// commits its pending edit to it, or refuses, and the file stays open.
bool frmMain::SettlePendingViewEdits() { return !gDb || CanLeaveCurrentWindow(); }

void frmMain::TakeOverDatabase(const std::function<dao::DatabasePtr()>& obtain) {
    if (!SettlePendingViewEdits())
        return;
    const int pointer = MousePointer();
    setMousePointer(vbf::vbHourglass);
    dao::DatabasePtr db;
    tryStep([&] { db = obtain(); });
    if (db) {
        CloseDataFile();
        gDb = db;
        tryStep([&] { AfterDataFileOpened(); });
    }
    setMousePointer(pointer);
}

void frmMain::mnuFileNew_Click() {
    const QString path = askFileName(dlgPelora(0), true, 2623494, QStringLiteral("新建"));
    if (path.isEmpty())
        return;
    if (gDb && (SamePath(path, gDb->Name()) || rt::SameFile(path, gDb->Name()))) {
        // The open file is never replaced, also not through a link: its data would be lost with it.
        rt::MsgBox(QStringLiteral("您当前操作的文件即为 %1。不能用它的名称建立新文件。").arg(gZel.FileTitle(path)),
                   rt::vbInformation, gAppTitle);
        return;
    }
    if (gEditState != 0 && cancelPendingEntry)
        cancelPendingEntry();
    const bool hadFile = static_cast<bool>(gDb);
    const QString before = hadFile ? gDb->Name() : QString();
    TakeOverDatabase([&] { return CreateDataFileSafely(path); });
    if (gDb && SamePath(gDb->Name(), path))
        tryStep([] { modHelpTools::ShowQuickInduction(); });
}

void frmMain::mnuFileOpen_Click() {
    const QString path = askFileName(dlgPelora(0), false, 2631684, QStringLiteral("打开"));
    if (path.isEmpty())
        return;
    if (gDb && SamePath(path, gDb->Name())) {
        rt::MsgBox(QStringLiteral("您当前操作的文件即为 ") + gZel.FileTitle(path) + QStringLiteral("。"), rt::vbInformation,
                   gAppTitle);
        return;
    }
    if (gEditState != 0 && cancelPendingEntry)
        cancelPendingEntry();
    TakeOverDatabase([&]() -> dao::DatabasePtr {
        const QFileInfo fi(path);
        if (!fi.exists() || fi.size() == 0)
            return CreateDataFileSafely(path);
        return gZel.OpenZel(path, zel::ZelAccessCode(), gFundOrderType);
    });
}

void frmMain::mnuFileOpenSample_Click() {
    if (gDb && SamePath(gDb->Name(), SampleFilePath())) {
        rt::MsgBox(QStringLiteral("您当前操作的文件即为示例文件 示例.zel。"), rt::vbInformation, gAppTitle);
        return;
    }
    if (gEditState != 0 && cancelPendingEntry)
        cancelPendingEntry();
    TakeOverDatabase([] { return gZel.OpenZel(SampleFilePath(), zel::ZelAccessCode(), gFundOrderType); });
}

void frmMain::mnuFileRecentFile_Click(int index) {
    const QString path = mnuFileRecentFile(index)->Tag();
    if (gDb && SamePath(gDb->Name(), path)) {
        rt::MsgBox(QStringLiteral("您当前操作的文件即为 ") + gZel.FileTitle(path) + QStringLiteral("。"), rt::vbInformation,
                   gAppTitle);
        return;
    }
    if (gEditState != 0 && cancelPendingEntry)
        cancelPendingEntry();
    TakeOverDatabase([&] { return gZel.OpenZel(path, zel::ZelAccessCode(), gFundOrderType); });
}

void frmMain::mnuFilePassword_Click() {
    if (!gDb || !SettlePendingViewEdits())
        return;
    tryStep([&] { gZel.NewPasswordForZel(gDb); });
    tryStep([&] { gFilePassword = gZel.CurrPassword(zel::ZelAccessCode()); });
}

void frmMain::mnuFileBackup_Click() {
    if (gDb && SettlePendingViewEdits())
        ShowBackupDialog();
}

void frmMain::ShowBackupDialog() {
    frmBackup::ShowBackup(frmBackup::DefaultTargetFor(gDb->Name()));
}

void frmMain::mnuFilePrintSetup_Click() {
    tryStep([&] {
        vbf::CommonDialog* d = dlgPelora(1);
        d->CancelError = false;
        d->Flags = 64;
        d->ShowPrinter();
    });
}

void frmMain::mnuFileExit_Click() { UnloadMainWindow(); }

void frmMain::UpdateRecentFilesMenu() {
    for (int i : mnuFileRecentFile.indices())
        if (i > 0)
            mnuFileRecentFile.Unload(i);
    const QStringList files = ReadRecentFiles();
    if (files.value(0).isEmpty()) {
        mnuFileRecentFileSepBar->setVisible(false);
        mnuFileRecentFile(0)->setVisible(false);
        return;
    }
    mnuFileRecentFileSepBar->setVisible(true);
    for (int n = 1; n <= 5 && !files.value(n - 1).isEmpty(); ++n) {
        vbf::Menu* m = n == 1 ? mnuFileRecentFile(0) : mnuFileRecentFile.Load(n - 1);
        m->setVisible(true);
        m->setCaption(QStringLiteral("&%1 %2").arg(n).arg(RecentFileDisplayPath(files[n - 1])));
        m->setTag(files[n - 1]);
    }
}
