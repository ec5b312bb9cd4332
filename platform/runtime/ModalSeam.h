#pragma once
// The one seam through which every modal question is asked: message boxes, the open and save
// file dialogs, and dialogs of our own run modally. The installed seam shows real Qt dialogs;
// a test installs its own (see testing/ScriptedSeam.h) to answer them and to read what was asked.
#include <QString>
#include <optional>

class QDialog;
class QFileDialog;
class QWidget;

namespace rt {

// What a file dialog is asked with. `filter` is in Qt's form ("数据文件 (*.zel);;所有文件 (*.*)").
struct FileDialogRequest {
    QString caption;
    QString fileName;  // the proposed file, or the folder to open in (an existing folder, or a path ending in "/")
    QString filter;
    QString defaultSuffix;
    QWidget* parent = nullptr;
    // An open dialog may return a file that does not exist yet (in a folder that does): the
    // caller asks whether to create it.
    bool mayNotExist = false;
};

class ModalSeam {
public:
    virtual ~ModalSeam() = default;
    // buttons: the MsgBox style bits (buttons + icon + default button); returns vbOK, vbCancel,
    // vbYes, vbNo... (see MsgBox.h).
    virtual int messageBox(const QString& prompt, int buttons, const QString& title) = 0;
    // The chosen path, or nullopt when the user cancelled (callers raise err::CancelError where
    // the platform's dialog did).
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    // Runs one of our own dialogs modally and returns its result (QDialog::Accepted/Rejected).
    virtual int execDialog(QDialog& dialog) = 0;
};

// The seam every question goes through: the one installed last, else the real Qt dialogs.
ModalSeam& modalSeam();
// Installs a seam (nullptr: the real dialogs again) and returns the one installed before.
// The caller keeps ownership and must outlive its installation.
ModalSeam* setModalSeam(ModalSeam* seam);

// Installs a seam for the life of a scope and restores the previous one afterwards.
class ScopedModalSeam {
public:
    explicit ScopedModalSeam(ModalSeam& seam) : m_previous(setModalSeam(&seam)) {}
    ~ScopedModalSeam() { setModalSeam(m_previous); }
    ScopedModalSeam(const ScopedModalSeam&) = delete;
    ScopedModalSeam& operator=(const ScopedModalSeam&) = delete;

private:
    ModalSeam* m_previous;
};

// Sets a file dialog up for a request: it opens in the proposed folder, or in the proposed file's
// folder with the file's name in its name box. A folder proposed puts nothing in the name box.
void setUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// The real dialogs: QMessageBox, QFileDialog and QDialog::exec, owned by the active window.
// On the offscreen platform (tests) it stops the program with the question asked, since no one
// could ever answer it there.
class QtModalSeam : public ModalSeam {
public:
    int messageBox(const QString& prompt, int buttons, const QString& title) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    int execDialog(QDialog& dialog) override;
};

} // namespace rt
