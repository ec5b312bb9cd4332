/*
 * Implements the common dialog's file, printer and help calls on top of the runtime's modal seam.
 * ShowOpen and ShowSave build one request from the public properties through requestOf. On success
 * they store the path, with native separators, in FileName and record its folder in a static that
 * every CommonDialog of the run shares; startFolder() tries that folder first. A cancelled dialog
 * ends in cancelled(), which raises only when CancelError is set, so FileName and Flags are then
 * left as they were. ShowPrinter reuses one printer made on first use and writes the chosen range
 * back into Flags.
 */
#include "platform/forms/CommonDialog.h"

#include "platform/forms/App.h"
#include "platform/forms/FormsError.h"
#include "platform/forms/Help.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ModalSeam.h"
#include "platform/runtime/MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStringList>

namespace vbf {

CommonDialog::CommonDialog(QObject* parent) : QObject(parent) {}
CommonDialog::~CommonDialog() = default;

// Parts are taken in pairs, and a trailing description with no pattern is dropped. For example
// "Data|*.zel;*.dat" gives "Data (*.zel *.dat)". An empty Filter splits into one empty part, so
// the loop never runs and the result is empty.
QString CommonDialog::qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

void CommonDialog::cancelled() {
    if (CancelError)
        raiseForms(errCancel, QStringLiteral("选择了“取消”"));
}

namespace {
// The folder of the last file chosen in a file dialog of this run.
QString& lastFolderUsed() {
    // A function-local static, shared by every dialog and empty until the first successful open or
    // save.
    static QString folder;
    return folder;
}

// Keeps the folder, not the file: "/a/b/c.zel" is stored as "/a/b".
void remember(const QString& path) { lastFolderUsed() = QFileInfo(path).absolutePath(); }
} // namespace

QString CommonDialog::startFolder(const QString& lastUsed, const QString& documents, const QString& home,
                                  const std::function<bool(const QString&)>& exists) {
    // An empty candidate is skipped without calling exists; home is returned unchecked, as the
    // last resort.
    for (const QString& folder : {lastUsed, documents})
        if (!folder.isEmpty() && exists(folder))
            return folder;
    return home;
}

QString CommonDialog::startFolder() {
    return startFolder(lastFolderUsed(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                       QDir::homePath(), [](const QString& folder) { return QFileInfo(folder).isDir(); });
}

namespace {
rt::FileDialogRequest requestOf(const CommonDialog& d) {
    rt::FileDialogRequest r;
    r.caption = d.DialogTitle;
    r.fileName = d.FileName;
    // An absolute FileName passes through unchanged. An empty one becomes the folder with a
    // trailing slash, so the dialog opens there with no name typed. A relative one is joined, so
    // "x.zel" in "/d" becomes "/d/x.zel".
    if (d.FileName.isEmpty() || QDir::isRelativePath(d.FileName)) {
        // A relative name is taken in the start folder, never in the working folder.
        const QString folder = d.InitDir.isEmpty() ? CommonDialog::startFolder() : d.InitDir;
        r.fileName = d.FileName.isEmpty() ? folder + QLatin1Char('/') : QDir(folder).filePath(d.FileName);
    }
    r.filter = CommonDialog::qtFilter(d.Filter);
    r.defaultSuffix = d.DefaultExt;
    r.parent = App::mainWindow();
    return r;
}
} // namespace

void CommonDialog::ShowOpen() {
    rt::FileDialogRequest request = requestOf(*this);
    // Lets the seam return names of missing files, which the loop below then checks.
    request.mayNotExist = (Flags & cdlOFNCreatePrompt) != 0;
    const QString title = DialogTitle.isEmpty() ? QStringLiteral("打开") : DialogTitle;
    // Repeats until a path is accepted or the dialog is cancelled; each retry reopens with the
    // rejected path already filled in.
    for (;;) {
        const std::optional<QString> path = rt::modalSeam().openFileName(request);
        if (!path)
            return cancelled();
        if (request.mayNotExist && !rt::FileExists(*path)) {
            const QFileInfo file(*path);
            // As the dialog itself does: a missing folder is said, a missing file is offered for
            // creation; "No" (or the message) brings the dialog back with the name typed.
            request.fileName = *path;
            if (!rt::FolderExists(file.absolutePath())) {
                rt::MsgBox(QDir::toNativeSeparators(*path) + QStringLiteral("\n路径不存在。\n请检查所给的路径是否正确。"),
                           rt::vbOKOnly | rt::vbExclamation, title);
                continue;
            }
            if (rt::MsgBox(file.fileName() + QStringLiteral("\n该文件不存在。\n要创建该文件吗？"),
                           rt::vbYesNo | rt::vbExclamation, title) != rt::vbYes)
                continue;
        }
        FileName = QDir::toNativeSeparators(*path);
        remember(*path);
        return;
    }
}

void CommonDialog::ShowSave() {
    // No existence check is made here, so the seam's answer is taken as it is.
    const std::optional<QString> path = rt::modalSeam().saveFileName(requestOf(*this));
    if (!path)
        return cancelled();
    FileName = QDir::toNativeSeparators(*path);
    remember(*path);
}

// Kept for the dialog's lifetime, so settings chosen in one ShowPrinter carry over to the next and
// to code that prints with printer().
QPrinter* CommonDialog::printer() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void CommonDialog::ShowPrinter() {
    QPrintDialog dialog(printer(), App::mainWindow());
    if (!DialogTitle.isEmpty())
        dialog.setWindowTitle(DialogTitle);
    // Printing to a file is always offered; selection and page ranges are offered unless the
    // matching cdlPDNo… flag is set.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
    if (!(Flags & cdlPDNoSelection))
        options |= QAbstractPrintDialog::PrintSelection;
    if (!(Flags & cdlPDNoPageNums))
        options |= QAbstractPrintDialog::PrintPageRange;
    dialog.setOptions(options);
    dialog.setPrintRange((Flags & cdlPDSelection) ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
    if (rt::modalSeam().execDialog(dialog) != QDialog::Accepted)
        return cancelled();
    // Only the selection bit is rewritten, so after acceptance it reports the user's choice and
    // the other flags stay untouched.
    Flags &= ~cdlPDSelection;
    if (dialog.printRange() == QAbstractPrintDialog::Selection)
        Flags |= cdlPDSelection;
}

void CommonDialog::ShowHelp() {
    // An empty HelpFile falls back to the application's help file.
    helpSeam().showHelp(HelpFile.isEmpty() ? App::HelpFile() : HelpFile, HelpCommand, HelpContext);
}

} // namespace vbf
