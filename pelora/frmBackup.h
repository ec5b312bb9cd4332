#pragma once
// The backup dialog: copies the open data file byte for byte to a file the user names. The data
// file is held open while the program runs, so the copy closes it properly, copies it and reopens
// it at once, also when the copy fails. It remembers the last target that worked and carries the
// backup reminder's check box.
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <optional>

class frmBackup : public vbf::Form {
    Q_OBJECT
public:
    frmBackup();

    // In: the target proposed when none is remembered.
    QString DefaultBackupToFileName;

    // File > Backup and the reminder at closing: shows the dialog modal over the main window with
    // that proposal and unloads it. gDb is open again afterwards, unless even the second attempt
    // to reopen it failed (the user has been told).
    static void ShowBackup(const QString& defaultBackupToFileName);

    // The proposal of File > Backup for a data file: its name in the user's documents folder.
    static QString DefaultTargetFor(const QString& dataFilePath);
    // The reason the backup gives for a failure with this error number and description.
    static QString BackupFailureReason(long errorNumber, const QString& description);

    vbf::Label* lblBackupTo;
    vbf::TextBox* txtBackupTo;
    vbf::CommandButton* cmdBrowse;
    vbf::CheckBox* chkRemindToBackupOnClose;
    vbf::CommandButton* cmdOK;
    vbf::CommandButton* cmdCancel;
    vbf::CommonDialog* dlgBrowse;

private slots:
    void Form_FirstPaint();
    void txtBackupTo_Change();
    void txtBackupTo_LostFocus();
    void chkRemindToBackupOnClose_Click();
    void cmdBrowse_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void createControls();
    void Form_Load();
    void focusTarget();
    // True when the user may write over the target (it is new, or the user said so).
    bool mayOverwrite(const QString& target);
    // Closes the open file, copies it to target and reopens it; raises the first error.
    void copyOpenFile(const QString& target);
    // Opens the data file again after the copy, as the program holds it while it runs. The file
    // stays open when only its mark of being open cannot be written (mUnmarkedReason says why).
    void reopenDataFile(const QString& path);
    void reportFailure(const QString& dataFilePath, long errorNumber, const QString& description);
    // Tells that the file is open but cannot be written; after a backup that worked, says so first.
    void reportUnmarked(const QString& dataFilePath, const QString& target, const QString& reason);

    std::optional<QString> mUnmarkedReason;
};
