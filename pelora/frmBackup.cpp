/*
 * Backs up the open data file to a file the user chooses, and stores the target and the
 * remind-on-close choice in the settings. The data file is closed before the copy and opened again
 * afterwards, and it is marked as not closed properly. If the copy fails, the file is reopened in
 * reportFailure. If reopening fails, the program goes on with no file open. Success unloads the
 * dialog, while a failure leaves it open so the user can choose another target.
 */
#include "pelora/frmBackup.h"

#include "pelora/modDialogControls.h"
#include "pelora/modDialogText.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/modSettings.h"
#include "platform/db/DaoErrors.h"
#include "platform/db/Database.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/forms/App.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"
#include "zel/frmPassword.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

using modDialogControls::placed;

namespace {

// Separates the lines of the message boxes.
const QString CRLF = QStringLiteral("\r\n");
const QString SectionGeneral = QStringLiteral("General");
const QString KeyRemind = QStringLiteral("RemindToBackupOnClose");
const QString KeyBackupTo = QStringLiteral("BackupToFileName");

} // namespace

// createControls must run first, because Form_Load sets the check box and the OK button.
frmBackup::frmBackup()
{
    modDialogControls::makeFixedDialog(this, QStringLiteral("frmBackup"), QStringLiteral("备份"), 5760, 1740);
    createControls();
    Form_Load();
}

void frmBackup::createControls()
{
    lblBackupTo = placed(new vbf::Label(this, QStringLiteral("备份到(&T):")), QStringLiteral("lblBackupTo"), 120, 195,
                         1020, 255);
    txtBackupTo = placed(new vbf::TextBox(this), QStringLiteral("txtBackupTo"), 1140, 135, 3300, 315);
    cmdBrowse = placed(new vbf::CommandButton(this, QStringLiteral("浏览(&B)")), QStringLiteral("cmdBrowse"), 4560, 105,
                       1080, 375);
    chkRemindToBackupOnClose = placed(new vbf::CheckBox(this, QStringLiteral("退出程序时提醒我备份(&R)")),
                                      QStringLiteral("chkRemindToBackupOnClose"), 1140, 630, 3300, 300);
    cmdOK = placed(new vbf::CommandButton(this, QStringLiteral("确定")), QStringLiteral("cmdOK"), 3240, 1200, 1080, 375);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"), 4560, 1200,
                       1080, 375);
    cmdOK->setDefault(true);
    cmdCancel->setCancel(true);
    dlgBrowse = new vbf::CommonDialog(this);
    dlgBrowse->setObjectName(QStringLiteral("dlgBrowse"));

    connect(this, &vbf::Form::FirstPaint, this, &frmBackup::Form_FirstPaint);
    connect(txtBackupTo, &vbf::TextBox::Change, this, &frmBackup::txtBackupTo_Change);
    connect(txtBackupTo, &vbf::TextBox::LostFocus, this, &frmBackup::txtBackupTo_LostFocus);
    connect(chkRemindToBackupOnClose, &vbf::CheckBox::Click, this, &frmBackup::chkRemindToBackupOnClose_Click);
    connect(cmdBrowse, &vbf::CommandButton::Click, this, &frmBackup::cmdBrowse_Click);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmBackup::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmBackup::cmdCancel_Click);
}

void frmBackup::Form_Load()
{
    const bool remind = settings::ReadBool(SectionGeneral, KeyRemind, true);
    {
        // Showing the stored value is no click of the user's: nothing is written.
        const QSignalBlocker quiet(chkRemindToBackupOnClose);
        chkRemindToBackupOnClose->setValue(remind ? 1 : 0);
    }
    // OK stays disabled until a Change event brings a non-blank target.
    cmdOK->setEnabled(false);
}

void frmBackup::ShowBackup(const QString& defaultBackupToFileName)
{
    // Shown modally. The OK and Cancel handlers unload the dialog themselves, so it is unloaded
    // here only if it was closed some other way.
    auto* dialog = new frmBackup;
    dialog->DefaultBackupToFileName = defaultBackupToFileName;
    dialog->Show(vbf::vbModal, vbf::App::mainWindow());
    if (!dialog->isUnloaded())
        vbf::Unload(dialog);
}

// A data file named book.zel gives book.zel inside the documents folder, or inside the home folder
// when there is no documents folder.
QString frmBackup::DefaultTargetFor(const QString& dataFilePath)
{
    // A folder that is there: the user's documents where they exist, else the home folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !rt::FolderExists(folder))
        folder = QDir::homePath();
    return QDir(folder).filePath(QFileInfo(dataFilePath).fileName());
}

void frmBackup::Form_FirstPaint()
{
    // The stored target wins over the proposed default. Setting the text raises Change, which
    // enables OK when the text is not blank.
    txtBackupTo->setText(settings::ReadString(SectionGeneral, KeyBackupTo, DefaultBackupToFileName));
    modDialogControls::SelectAllText(txtBackupTo);
}

void frmBackup::txtBackupTo_Change() { cmdOK->setEnabled(!rt::Trim(txtBackupTo->Text()).isEmpty()); }

void frmBackup::txtBackupTo_LostFocus()
{
    // Trimming here means the text is not just blanks, so OK's own trim finds the same value.
    txtBackupTo->setText(rt::Trim(txtBackupTo->Text()));
    modDialogControls::SelectAllText(txtBackupTo);
}

void frmBackup::focusTarget()
{
    FocusAndSelectAll(txtBackupTo);
}

void frmBackup::chkRemindToBackupOnClose_Click()
{
    // Saved on every click, so the choice holds even when the backup is cancelled.
    settings::SaveBool(SectionGeneral, KeyRemind, chkRemindToBackupOnClose->Value() == 1);
}

void frmBackup::cmdBrowse_Click()
{
    try {
        // CancelError makes a cancel throw rt::Error, which the catch below ignores.
        dlgBrowse->CancelError = true;
        dlgBrowse->Filter = gAppTitle + QStringLiteral("文件(*.zel)|*.zel");
        dlgBrowse->Flags = vbf::cdlOFNExplorer | vbf::cdlOFNLongNames | vbf::cdlOFNPathMustExist
                           | vbf::cdlOFNHideReadOnly;
        dlgBrowse->DialogTitle = QStringLiteral("备份到");
        dlgBrowse->FileName = txtBackupTo->Text();
        dlgBrowse->ShowOpen();
        QCoreApplication::processEvents();
        // An empty FileName leaves the typed target as it was.
        if (!dlgBrowse->FileName.isEmpty())
            txtBackupTo->setText(dlgBrowse->FileName);
    } catch (const rt::Error&) {
        // A cancel or a failure of the file dialog changes nothing.
    }
}

bool frmBackup::mayOverwrite(const QString& target)
{
    // A target that does not exist needs no question.
    if (!rt::FileExists(target))
        return true;
    const QString question = QStringLiteral("文件：") + CRLF + gZel.FileTitle(target) + CRLF
                             + QStringLiteral("已存在。是否覆盖这个文件？");
    return rt::MsgBox(question, rt::vbYesNo | rt::vbQuestion, gAppTitle) == rt::vbYes;
}

void frmBackup::cmdOK_Click()
{
    const QString target = rt::Trim(txtBackupTo->Text());
    txtBackupTo->setText(target);
    if (target.isEmpty()) {
        rt::MsgBox(QStringLiteral("请先输入您要将当前文件备份到哪个文件夹的哪个文件中。"),
                   rt::vbOKOnly | rt::vbExclamation, gAppTitle);
        focusTarget();
        return;
    }
    // With no open database the click does nothing.
    if (!gDb)
        return;  // nothing open to back up (the File menu offers the command only with a file open)
    const QString dataFilePath = gDb->Name();
    // Copying the file onto itself would first empty the household's only copy.
    if (rt::SameFile(target, dataFilePath)) {
        rt::MsgBox(QStringLiteral("不能将文件备份到它自己：") + CRLF + gZel.FileTitle(dataFilePath) + CRLF + CRLF
                       + QStringLiteral("请为备份文件另选一个文件夹或文件名。"),
                   rt::vbOKOnly | rt::vbExclamation, gAppTitle);
        focusTarget();
        return;
    }
    // A backup file with other names on its disk (hard links) would keep the old backup under
    // them: the copy replaces only the name given here.
    if (rt::FileHasOtherNames(target)) {
        rt::MsgBox(QStringLiteral("不能将文件备份到：") + CRLF + gZel.FileTitle(target) + CRLF + CRLF
                       + QStringLiteral("这个文件在磁盘上还有其他名称（硬链接）。备份只能替换其中一个名称，"
                                        "其他名称仍会指向旧的备份。请为备份文件另选一个文件夹或文件名。"),
                   rt::vbOKOnly | rt::vbExclamation, gAppTitle);
        focusTarget();
        return;
    }
    if (!mayOverwrite(target)) {
        focusTarget();
        return;
    }

    // A failure of 0 means success, so an rt::Error carrying no number is counted as a path or
    // file access error. Any other exception is counted as -1, which falls through to its own
    // description in BackupFailureReason.
    long failure = 0;
    QString description;
    {
        // The hourglass is shown while the file is closed, copied and reopened.
        rt::HourglassCursor hourglass;
        try {
            copyOpenFile(target);
        } catch (const rt::Error& error) {
            failure = error.number() ? error.number() : rt::err::PathFileAccess;
            description = error.description();
        } catch (const std::exception& error) {
            failure = -1;
            description = QString::fromLocal8Bit(error.what());
        }
    }
    if (failure == 0) {
        try {
            settings::Save(SectionGeneral, KeyBackupTo, target);
        } catch (const rt::Error&) {
            // The copy is made; a store that refuses only loses the proposal for next time.
        }
        // The backup succeeded, but the reopened file could not be marked; the user is told after
        // the copy.
        if (mUnmarkedReason)
            reportUnmarked(dataFilePath, target, *mUnmarkedReason);
        vbf::Unload(this);
        return;
    }
    // The dialog stays open so the user can try another target.
    reportFailure(dataFilePath, failure, description);
}

// The recordsets and the database are closed and gDb is reset before the copy, so a closed file is
// copied. If the copy throws, the file is not reopened here, and gDb stays empty until
// reportFailure reopens it.
void frmBackup::copyOpenFile(const QString& target)
{
    const QString path = gDb->Name();
    OpenTableRecordsets(false);
    gZel.CloseZel(gDb);
    gDb.reset();
    rt::FileCopy(path, target);
    reopenDataFile(path);
}

void frmBackup::reopenDataFile(const QString& path)
{
    // The reason is cleared first, so a reason from an earlier attempt is never reported again.
    mUnmarkedReason.reset();
    try {
        gDb = dao::DBEngine::Workspaces(0).OpenDatabase(path, true, false, zel::PasswordConnect(gFilePassword));
        // The file is open again: until it is closed properly, a crash must be found at the next
        // opening and the file offered for repair. A mark that cannot be written (the file's disk
        // is full) does not keep the file from being open: the user is told, after the backup.
        try {
            gDb->Execute(QStringLiteral("UPDATE CommonInfo SET CloseOK=False"));
        } catch (const rt::Error& error) {
            mUnmarkedReason = BackupFailureReason(error.number(), error.description());
        }
        // The table recordsets are opened only once the database is open again.
        OpenTableRecordsets(true);
    } catch (...) {
        // Half open is not open: the next attempt starts from a closed file.
        OpenTableRecordsets(false);
        if (gDb) {
            try {
                gDb->Close();
            } catch (...) {
            }
        }
        gDb.reset();
        throw;
    }
}

// Turns path, disk-full (from the runtime or the database), permission and not-ready errors into
// advice for the user. Any other number keeps the description it came with.
QString frmBackup::BackupFailureReason(long errorNumber, const QString& description)
{
    switch (errorNumber) {
    case rt::err::BadFileName:
    case rt::err::FileNotFound:
    case rt::err::PathFileAccess:
    case rt::err::PathNotFound:
        return QStringLiteral("非法驱动器、路径或文件名。请检查您的驱动器、路径及文件名输入是否正确。");
    case rt::err::DiskFull:
    case dao::err::DiskFull:
        return QStringLiteral("磁盘空间不够。请先删除磁盘上您不再需要的文件；如果您想将文件备份到软盘上，"
                              "您可以换一张已格式化过的空盘。");
    case rt::err::PermissionDenied:
        return QStringLiteral("没有写入权限或磁盘写保护。请检查您是否有权写入这个文件夹，"
                              "以及您磁盘的写保护开关是否已设置为可写。");
    case rt::err::DiskNotReady:
        return QStringLiteral("磁盘未准备好。如果您想将文件备份到软盘上，请检查是否已在软驱内插入软盘或软盘是否已放置好。");
    default:
        return description;
    }
}

void frmBackup::reportFailure(const QString& dataFilePath, long errorNumber, const QString& description)
{
    rt::MsgBox(modDialogText::FailureMessage(QStringLiteral("不能备份文件：") + CRLF + gZel.FileTitle(dataFilePath),
                                             BackupFailureReason(errorNumber, description)),
               rt::vbOKOnly | rt::vbExclamation, gAppTitle);
    // An empty gDb means the copy failed after the file was closed, so the file is opened again
    // here.
    if (!gDb) {
        try {
            reopenDataFile(dataFilePath);
        } catch (const std::exception& error) {
            gDb.reset();
            // rt::Error carries its own description, and any other exception uses what().
            const auto* numbered = dynamic_cast<const rt::Error*>(&error);
            rt::MsgBox(modDialogText::FailureMessage(
                           QStringLiteral("不能重新打开文件：") + CRLF + gZel.FileTitle(dataFilePath),
                           numbered ? numbered->description() : QString::fromLocal8Bit(error.what())),
                       rt::vbOKOnly | rt::vbExclamation, gAppTitle);
            // The program goes on with no file open, as after any close: nothing may still
            // refer to the closed file. The user opens it again from the File menu.
            ContinueWithoutDataFile(dataFilePath);
            vbf::Unload(this);
            return;
        }
        // The file is open again but could not be marked, so no target is passed and no backed-up
        // line is shown.
        if (mUnmarkedReason)
            reportUnmarked(dataFilePath, QString(), *mUnmarkedReason);
    }
    // The target is focused and selected for another try.
    focusTarget();
}

void frmBackup::reportUnmarked(const QString& dataFilePath, const QString& target, const QString& reason)
{
    QString text;
    // With a target, the message first says where the copy was made; after a failed backup the
    // target is empty and this line is left out.
    if (!target.isEmpty())
        text = QStringLiteral("文件已备份到：") + CRLF + QDir::toNativeSeparators(target) + CRLF + CRLF;
    text += modDialogText::FailureMessage(QStringLiteral("但是不能写入文件：") + CRLF + gZel.FileTitle(dataFilePath),
                                          reason);
    rt::MsgBox(text, rt::vbOKOnly | rt::vbExclamation, gAppTitle);
    // Cleared so the same reason is not shown twice.
    mUnmarkedReason.reset();
}

// Closes the dialog without backing up or saving the target.
void frmBackup::cmdCancel_Click() { vbf::Unload(this); }
