#pragma once
// The common dialog: open and save file names, the print and printer-setup dialogs, and help
// calls, with the platform's properties. Every dialog goes through the runtime's modal seam, so a
// test answers it. With CancelError set, a cancelled dialog raises error 32755.
//
// Filter is written as the platform writes it: "数据文件(*.zel)|*.zel|所有文件(*.*)|*.*". The
// real file dialogs always ask before overwriting and only return folders that exist, so the
// overwrite-prompt and path-must-exist flags are met by the dialogs themselves. ShowOpen returns
// only existing files, unless Flags hold cdlOFNCreatePrompt: then a name of a file that does not
// exist yet is offered for creation (Yes returns it; No shows the dialog again).
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace vbf {

enum FileOpenConstants {
    cdlOFNReadOnly = 0x1, cdlOFNOverwritePrompt = 0x2, cdlOFNHideReadOnly = 0x4, cdlOFNNoChangeDir = 0x8,
    cdlOFNPathMustExist = 0x800, cdlOFNFileMustExist = 0x1000, cdlOFNCreatePrompt = 0x2000,
    cdlOFNExplorer = 0x80000, cdlOFNLongNames = 0x200000,
};
enum PrinterConstants {
    cdlPDAllPages = 0x0, cdlPDSelection = 0x1, cdlPDNoPageNums = 0x8, cdlPDNoSelection = 0x4,
    cdlPDPrintSetup = 0x40, cdlPDReturnDC = 0x100,
};
enum HelpConstants { cdlHelpContext = 0x1, cdlHelpQuit = 0x2, cdlHelpContents = 0x3, cdlHelpFinder = 0xB };

class CommonDialog : public QObject {
    Q_OBJECT
public:
    explicit CommonDialog(QObject* parent = nullptr);
    ~CommonDialog() override;

    QString DialogTitle;
    QString FileName;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString InitDir;
    int Flags = 0;
    bool CancelError = false;
    QString HelpFile;
    int HelpCommand = 0;
    int HelpContext = 0;

    // File names: on success FileName holds the chosen path.
    void ShowOpen();
    void ShowSave();
    // The print dialog (or printer set-up with cdlPDPrintSetup). On success printer() is set up;
    // Flags then says whether the user chose to print the selection (cdlPDSelection).
    void ShowPrinter();
    // Runs the help seam with HelpFile, HelpCommand and HelpContext.
    void ShowHelp();
    // The printer of the last accepted print dialog (made on first use).
    QPrinter* printer();

    // Turns "desc|pattern|desc|pattern" into Qt's "desc (pattern);;desc (pattern)".
    static QString qtFilter(const QString& filter);

    // The folder a file dialog opens in when neither InitDir nor FileName names one: the folder
    // of the last file chosen in a file dialog of this run, else the user's documents folder,
    // else the home folder; never the program's working folder. `exists` tells whether a folder
    // exists.
    static QString startFolder(const QString& lastUsed, const QString& documents, const QString& home,
                               const std::function<bool(const QString&)>& exists);
    // The same for this run and this user.
    static QString startFolder();

private:
    void cancelled();
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace vbf
