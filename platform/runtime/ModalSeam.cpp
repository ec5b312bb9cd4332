/*
 * Routes the runtime's modal questions (message boxes, open and save file pickers, running a
 * dialog) through a replaceable ModalSeam. modalSeam() returns the installed seam when there is
 * one, else a static QtModalSeam that shows real Qt dialogs. setModalSeam swaps the installed
 * pointer and returns the previous one, so a caller can put it back. Each QtModalSeam method calls
 * requireScreen first, then shows a dialog owned by the given parent or the active window. A
 * message box's icon, buttons and default come from decoding its style value with the msgBox
 * helpers.
 */
#include "platform/runtime/ModalSeam.h"

#include "platform/runtime/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace rt {

namespace {

// Not owned here; null means the real Qt seam is used.
ModalSeam* g_installed = nullptr;

QMessageBox::Icon iconOf(int style) {
    switch (msgBoxIcon(style)) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QString captionOf(int answer) {
    switch (answer) {
    // In a Qt button caption "&" marks the mnemonic letter.
    case vbOK: return QStringLiteral("确定");
    case vbCancel: return QStringLiteral("取消");
    case vbAbort: return QStringLiteral("终止(&A)");
    case vbRetry: return QStringLiteral("重试(&R)");
    case vbIgnore: return QStringLiteral("忽略(&I)");
    case vbYes: return QStringLiteral("是(&Y)");
    case vbNo: return QStringLiteral("否(&N)");
    default: return {};
    }
}

QMessageBox::ButtonRole roleOf(int answer) {
    switch (answer) {
    case vbCancel:
    // Every answer not named here, such as OK, Retry or Ignore, accepts.
    case vbAbort: return QMessageBox::RejectRole;
    case vbNo: return QMessageBox::NoRole;
    case vbYes: return QMessageBox::YesRole;
    default: return QMessageBox::AcceptRole;
    }
}

QWidget* ownerOf(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }

// On a platform without a screen (the test runs) a real modal dialog would wait for ever: stop
// with the question instead, so a test that forgot to install its seam fails at once.
void requireScreen(const QString& question) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        qFatal("A modal question was asked with no test seam installed: %s", qPrintable(question));
}

std::optional<QString> chosen(const QString& path) {
    // Qt's file dialogs give an empty name when nothing was chosen, so an empty name becomes
    // nullopt.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

ModalSeam& modalSeam() {
    // Built on the first call and used whenever no seam is installed.
    static QtModalSeam real;
    return g_installed ? *g_installed : real;
}

ModalSeam* setModalSeam(ModalSeam* seam) {
    ModalSeam* previous = g_installed;
    g_installed = seam;
    return previous;
}

int QtModalSeam::messageBox(const QString& prompt, int buttons, const QString& title) {
    requireScreen(prompt);
    // The box starts with no buttons, so the answers' own buttons are its only ones.
    QMessageBox box(iconOf(buttons), title, prompt, QMessageBox::NoButton, ownerOf(nullptr));
    const QList<int> answers = msgBoxAnswers(buttons);
    QList<QPushButton*> pushButtons;
    // Buttons are added in the order of `answers`, so a clicked button's index in pushButtons is
    // also the index of its answer.
    for (int answer : answers)
        pushButtons << box.addButton(captionOf(answer), roleOf(answer));
    const int defaultAnswer = msgBoxDefaultAnswer(buttons);
    box.setDefaultButton(pushButtons[answers.indexOf(defaultAnswer)]);
    // Escape gives Cancel where there is one, else the only button (as the platform does).
    if (answers.contains(vbCancel))
        box.setEscapeButton(pushButtons[answers.indexOf(vbCancel)]);
    else if (answers.size() == 1)
        box.setEscapeButton(pushButtons.front());
    box.exec();
    const int index = pushButtons.indexOf(static_cast<QPushButton*>(box.clickedButton()));
    // If the box closed without a button of ours being clicked, the answer is Cancel when Cancel
    // is offered, else the default answer.
    return index >= 0 ? answers[index] : (answers.contains(vbCancel) ? vbCancel : defaultAnswer);
}

void setUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.caption);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (request.fileName.isEmpty())
        return;
    // Selecting a folder as the file would open its parent with the folder's name as the file's.
    const QFileInfo proposed(request.fileName);
    // A name ending in "/" or naming an existing folder opens that folder with no file selected.
    // Any other name opens its folder, resolved against the current directory when relative, and
    // preselects the file's name.
    if (request.fileName.endsWith(QLatin1Char('/')) || proposed.isDir()) {
        dialog.setDirectory(request.fileName);
        return;
    }
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
}

namespace {
// A file dialog of the request's caption, folder, name and filter in the given modes.
std::optional<QString> runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode acceptMode,
                                     QFileDialog::FileMode fileMode) {
    QFileDialog dialog(ownerOf(request.parent));
    dialog.setAcceptMode(acceptMode);
    dialog.setFileMode(fileMode);
    setUpFileDialog(dialog, request);
    // Rejecting the dialog, or accepting it with nothing selected, gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return chosen(dialog.selectedFiles().front());
}
} // namespace

std::optional<QString> QtModalSeam::openFileName(const FileDialogRequest& request) {
    requireScreen(request.caption);
    // A file that must already exist uses Qt's static open dialog. With mayNotExist, a dialog in
    // AnyFile mode is shown instead, so a name that does not exist yet can be accepted.
    if (!request.mayNotExist)
        return chosen(QFileDialog::getOpenFileName(ownerOf(request.parent), request.caption, request.fileName,
                                                   request.filter));
    return runFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::AnyFile);
}

std::optional<QString> QtModalSeam::saveFileName(const FileDialogRequest& request) {
    requireScreen(request.caption);
    return runFileDialog(request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

int QtModalSeam::execDialog(QDialog& dialog) {
    // The dialog's object name is the text reported when no screen is available.
    requireScreen(dialog.objectName());
    return dialog.exec();
}

} // namespace rt
