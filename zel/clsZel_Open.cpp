// Opening a data file: the access code, the file password, the identity and version checks, the
// repair of a file that was not closed properly, the upgrade of an older file, the recalculation
// of prices and balances, and the mark that the file is open.
#include "zel/clsZel.h"

#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"
#include "platform/db/DaoErrors.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelBalanceRules.h"
#include "zel/ZelBalancesAsOfDate.h"
#include "zel/ZelNewNumber.h"
#include "zel/ZelUpgrade.h"
#include "zel/ZelVersion.h"
#include "zel/frmMessage.h"
#include "zel/frmPassword.h"
#include "zel/modZel.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// A file held elsewhere or briefly unreadable gets this many attempts in a row.
constexpr int OpenAttempts = 5;

const QString CRLF = QStringLiteral("\r\n");

dao::DatabasePtr openExclusive(const QString& path, const QString& filePassword)
{
    return dao::DBEngine::Workspaces(0).OpenDatabase(path, true, false,
                                                     zel::PasswordConnect(filePassword));
}

// Opens the file with the access code alone, or, when the file has a password of its own, with
// the one the user gives in frmPassword (written into `filePassword`).
dao::DatabasePtr openDataFile(const QString& path, QString& filePassword)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return openExclusive(path, QString());
        } catch (const rt::Error& error) {
            if (error.number() == dao::err::InvalidPassword) {
                filePassword = zel::AskFilePassword(nullptr, path);
                return openExclusive(path, filePassword);
            }
            if (attempt >= OpenAttempts)
                throw;
        }
    }
}

bool isTrue(const rt::Variant& value)
{
    return !value.isNull() && value.toBool();
}

// A file of this system that is not newer than the library and whose creation was completed:
// gives whether it was closed properly the last time. Anything else raises 3343.
bool checkIdentity(const dao::DatabasePtr& db)
{
    dao::RecordsetPtr rs;
    bool sound = false;
    bool closedProperly = false;
    try {
        rs = db->OpenRecordset(QStringLiteral("CommonInfo"), dao::dbOpenTable);
        rs->MoveFirst();
        const long major = rs->Fields(QStringLiteral("Major")).toLong();
        const long minor = rs->Fields(QStringLiteral("Minor")).toLong();
        const bool newer = major > zel::ZelVersionMajor
                           || (major == zel::ZelVersionMajor && minor > zel::ZelVersionMinor);
        sound = rs->Fields(QStringLiteral("Language")).toLong() == 0
                && rs->Fields(QStringLiteral("Flag")).toString() == QLatin1String("Lumarin File")
                && !newer && isTrue(rs->Fields(QStringLiteral("CreateOK")));
        if (sound)
            closedProperly = isTrue(rs->Fields(QStringLiteral("CloseOK")));
        rs->Close();
    } catch (...) {
        sound = false;
        if (rs) {
            try {
                rs->Close();
            } catch (...) {
            }
        }
    }
    if (!sound)
        rt::raise(dao::err::UnrecognizedFormat, dao::err::description(dao::err::UnrecognizedFormat, db->Name()));
    return closedProperly;
}

bool userWantsRepair(const QString& title)
{
    const QString question = QStringLiteral("文件：") + CRLF + title + CRLF
                             + QStringLiteral("在上次打开后未能正常关闭，需要修复后才能继续操作。") + CRLF
                             + QStringLiteral("这可能是由于突然断电，某些程序运行出错等原因造成的。") + CRLF + CRLF
                             + QStringLiteral("修复文件吗？");
    return rt::MsgBox(question, rt::vbYesNo | rt::vbQuestion, zel::ZelProductName()) == rt::vbYes;
}

// The notice may be gone: closed by its close box, it was unloaded and freed.
void dismissNotice(const QPointer<frmMessage>& notice)
{
    if (notice)
        notice->Hide();
    QCoreApplication::processEvents();
    if (notice)
        vbf::Unload(notice);
}

// Checks and rebuilds the closed file while the repair notice is shown. A failure is reported
// here and raised as zelENCannotRepairDatabase.
void repairDataFile(const QString& path, const QString& title, const QString& filePassword)
{
    const QPointer<frmMessage> notice = new frmMessage;
    notice->Show(vbf::vbModeless);
    notice->Refresh();  // painted now: the repair blocks until it ends
    try {
        dao::DBEngine::RepairDatabase(path, zel::PasswordConnect(filePassword));
    } catch (const std::exception& error) {
        zel::ReportFileFailure(QStringLiteral("不能修复文件："), title, QString(), zel::ErrorReason(error));
        dismissNotice(notice);
        rt::raise(zelENCannotRepairDatabase);
    }
    dismissNotice(notice);
}

void closeQuietly(dao::DatabasePtr& db)
{
    if (db) {
        try {
            db->Close();
        } catch (...) {
        }
    }
    db.reset();
}

// The minor version as the message shows it after the major one: 5 -> "05", 50 -> "5".
QString versionPartText(int32_t minor)
{
    QString text = QString::number(minor);
    if (text.size() == 1 && text != QLatin1String("0"))
        text.prepend(u'0');
    else if (text.size() == 2 && text.endsWith(u'0'))
        text.chop(1);
    return text;
}

void information(const QString& text)
{
    rt::MsgBox(text, rt::vbOKOnly | rt::vbInformation, zel::ZelProductName());
}

void reportOpeningFailure(const std::exception& error, const QString& title, int32_t appMajor,
                          int32_t appMinor)
{
    const auto* numbered = dynamic_cast<const rt::Error*>(&error);
    const long number = numbered ? numbered->number() : 0;
    switch (number) {
    case zelENCancel:
    case zelENCannotRepairDatabase:
        return;  // the user chose so, or the repair has told why
    case dao::err::FileNotFound:
        information(QStringLiteral("不能找到文件：") + CRLF + title + CRLF + CRLF
                    + QStringLiteral("可能是文件已被移到其他文件夹，或文件已被删除。请在其他文件夹中寻找此文件")
                    + QStringLiteral("或用备份文件来恢复此文件。"));
        return;
    case dao::err::UnrecognizedFormat:
        information(QStringLiteral("文件：") + CRLF + title + CRLF + QStringLiteral("已被破坏或不是与")
                    + QString::number(appMajor) + QStringLiteral(".") + versionPartText(appMinor)
                    + QStringLiteral("版简体中文") + zel::ZelProductName()
                    + QStringLiteral("程序兼容的数据库文件。") + CRLF + CRLF
                    + QStringLiteral("请确定路径，文件名，文件扩展名是否正确。若有文件备份，您可用备份文件来恢复。"));
        return;
    case zelENInvalidPara:
        rt::MsgBox(QStringLiteral("因为程序内部错误而不能打开文件。请报告程序开发商。"),
                   rt::vbOKOnly | rt::vbCritical, zel::ZelProductName());
        return;
    default:
        zel::ReportFileFailure(QStringLiteral("不能打开文件："), title, QString(), zel::ErrorReason(error));
    }
}

} // namespace

dao::DatabasePtr clsZel::OpenZel(const QString& strPeloraFileName, const QString& strLumarin,
                                 int32_t lngFundViewOrderType)
{
    if (strLumarin != modZel::accessCode())
        return nullptr;

    const QString title = FileTitle(strPeloraFileName);
    QString filePassword;
    dao::DatabasePtr db;
    try {
        if (!zel::IsValidZeroToTwo(lngFundViewOrderType))
            rt::raise(zelENInvalidPara);
        db = openDataFile(strPeloraFileName, filePassword);
        if (!checkIdentity(db)) {
            if (!userWantsRepair(title))
                rt::raise(zelENCancel);
            closeQuietly(db);
            repairDataFile(strPeloraFileName, title, filePassword);
            db = openExclusive(strPeloraFileName, filePassword);
        }
        {
            // Everything the opening writes is one transaction: one commit (one set of disk
            // syncs) instead of one per step, and a failure anywhere leaves the file as it was.
            // A step that finds nothing to change writes nothing, so a sound file's only write
            // is the mark that it is open.
            zel::balance::WorkspaceTransaction opening;
            zel::UpgradeDataFile(*this, db);
            // Every stored price and balance is derived again from the transactions. An error
            // here is reported as what it is (a full disk is no damaged file).
            UpdatePrice(zelUPTAutoUpdateByAllTransactionForAllAccountItem, db);
            CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, rt::Variant::missing(),
                        lngFundViewOrderType);
            const quint64 fundsRecalculated = db->ChangeStamp();
            CalcBalance(zelCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, db,
                        rt::Variant::missing(), zelFTVOTNone);
            // Only a file that opened completely carries the library's version.
            zel::StampLibraryVersion(db);
            db->Execute(QStringLiteral("UPDATE CommonInfo SET CloseOK=False"));
            opening.commit();
            // The writes since the fund accounts' recalculation (investment values, the version,
            // the open mark) touch no transaction, split link or fund account: the balances it
            // found still hold, and the first view's balances of today need not read every row.
            zel::CarryFundBalances(db, fundsRecalculated);
        }
        mstrCurrPassword = filePassword;
        return db;
    } catch (const std::exception& error) {
        closeQuietly(db);
        reportOpeningFailure(error, title, mlngLumarinAppMajor, mlngLumarinAppMinor);
    }
    return nullptr;
}
