/*
 * Manages the session of the open data file: opening, closing and repair, the recent-files list
 * and the current account. AfterDataFileOpened must run once gDb holds a newly opened file: it
 * opens the table recordsets, reads the reserved records into globals, resets the account and the
 * view, and picks the register's account. CloseDataFile and ContinueWithoutDataFile undo this,
 * each step wrapped in tryStep so one failure does not stop the rest, and OfferRepairOfDamagedFile
 * closes, repairs and reopens. SetCurrentAccount alone writes the current-account globals;
 * ChangeRegisterAccount adds saving the old register position and updating the register's menus
 * and caption.
 */
#include "pelora/modPelora.h"
#include "pelora/tryStep.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/modSettings.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DaoErrors.h"
#include "platform/db/Database.h"
#include "platform/runtime/MsgBox.h"
#include "zel/frmPassword.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "zel/ZelAccessCode.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The value of a field in the first row of a query, or the empty text.
rt::Variant firstValue(const QString& sql, const QString& field) {
    // Needs gDb open. With no row, v stays default-constructed; the recordset is closed in both
    // cases.
    dao::RecordsetPtr rs = gDb->OpenRecordset(sql, dao::dbOpenSnapshot);
    rt::Variant v;
    if (!rs->EOF_())
        v = rs->Fields(field);
    rs->Close();
    return v;
}

QString textOf(const rt::Variant& v) {
    // Null and empty values both give the empty text, so a missing reserved row leaves its global
    // empty.
    return v.isNull() || v.isEmpty() ? QString() : rt::CStr(v);
}
} // namespace

QString DefaultFilePath() { return gAppPath + kDefaultFileName; }
QString SampleFilePath() { return gAppPath + kSampleFileName; }

bool SamePath(const QString& a, const QString& b) {
    // Empty paths equal only each other; others are compared after being made absolute and
    // cleaned, so "./a.dat" matches "/home/u/a.dat" when the working folder is /home/u. The
    // comparison is case-sensitive.
    if (a.isEmpty() || b.isEmpty())
        return a == b;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// --- recent files ----------------------------------------------------------------------------------------

QStringList RecentFilesAfterOpening(const QStringList& stored, const QString& opened) {
    // Drops blank entries and the opened file and keeps at most five; the opened file is not
    // added. Example: [A, B, "", C] with B opened gives [A, C].
    QStringList kept;
    for (const QString& f : stored)
        if (!f.isEmpty() && !SamePath(f, opened) && kept.size() < 5)
            kept << f;
    return kept;
}

QStringList RecentFilesAfterClosing(const QStringList& stored, const QString& closed) {
    // The closed file goes first, then up to four others, five in all. Example: [A, B, C, D, E]
    // with C closed gives [C, A, B, D, E].
    QStringList list{closed};
    for (const QString& f : stored)
        if (!f.isEmpty() && !SamePath(f, closed) && list.size() < 5)
            list << f;
    return list;
}

QString RecentFileDisplayPath(const QString& path) {
    // Paths of up to 32 characters are shown whole.
    if (path.size() <= 32)
        return path;
    QString title = gZel.FileTitle(path);
    if (title.size() > 32)
        title = title.left(32) + QStringLiteral("...");
    // A path on this system begins with its root: "/.../" stands for the folders left out.
    return path.left(1) + QStringLiteral("...") + QLatin1Char('/') + title;
}

QStringList ReadRecentFiles() {
    QStringList files;
    // Keys "1" to "5" of the RecentFiles section; absent keys read as empty text, so the list
    // always has five items.
    for (int k = 1; k <= 5; ++k)
        files << settings::ReadString(QStringLiteral("RecentFiles"), QString::number(k), {});
    return files;
}

void WriteRecentFiles(const QStringList& files) {
    for (int k = 1; k <= 5; ++k)
        settings::TrySave(QStringLiteral("RecentFiles"), QString::number(k), k <= files.size() ? files[k - 1] : QString());
}

// --- opening and closing -----------------------------------------------------------------------------------

void OpenTableRecordsets(bool open) {
    // Walks the slots in schema order. When closing, each Close is guarded and the pointer reset
    // even if Close fails, so every slot ends null.
    for (const auto& slot : TableRecordsetSlots()) {
        if (open) {
            *slot.recordset = gDb->OpenRecordset(QString::fromLatin1(slot.table));
        } else if (*slot.recordset) {
            tryStep([&] { (*slot.recordset)->Close(); });
            slot.recordset->reset();
        }
    }
}

void AfterDataFileOpened() {
    frmMain* f = MainWindow();
    // Kept for OfferRepairOfDamagedFile, which repairs the file with this password after gDb is
    // closed.
    gFilePassword = gZel.CurrPassword(zel::ZelAccessCode());
    if (f)
        f->setCaption(gZel.FileTitle(gDb->Name()) + QStringLiteral(" - ") + gAppTitle);
    // The recordsets must be open before SetCurrentAccount and the account choice below, which use
    // rsAccount and rsCommonInfo.
    OpenTableRecordsets(true);

    gSystemPriceTypeNumber = int32_t(rt::CLng(firstValue(QStringLiteral("SELECT PriceTypeNumber FROM PriceType WHERE PriceTypeAttr = 1"),
                                                         QStringLiteral("PriceTypeNumber"))));
    // Each reserved category is found by its CategoryAttr value; a missing row leaves that title
    // empty.
    const std::pair<int, QString*> reserved[] = {
        {11, &gReservedBuyInvestment}, {6, &gReservedExpenseShortTitle}, {5, &gReservedExpenseTitle},
        {4, &gReservedIncomeShortTitle}, {3, &gReservedIncomeTitle}, {9, &gReservedSplit},
        {10, &gReservedTransfer}, {8, &gReservedTransferFrom}, {7, &gReservedTransferTo},
    };
    for (const auto& [attr, target] : reserved)
        *target = textOf(firstValue(QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryAttr = %1").arg(attr),
                                    QStringLiteral("CategoryName")));
    // Attribute 1 gives the next-check text and attribute 3 the adjust-balance text, each empty
    // when its row is missing.
    const QString numberSql = QStringLiteral(
        "SELECT TransactionNumberTypeTransactionNumber FROM TransactionNumberType WHERE TransactionNumberTypeAttr = %1");
    gNextCheckNumberText = textOf(firstValue(numberSql.arg(1), QStringLiteral("TransactionNumberTypeTransactionNumber")));
    gAdjustBalanceNumberText = textOf(firstValue(numberSql.arg(3), QStringLiteral("TransactionNumberTypeTransactionNumber")));
    const rt::Variant budget = firstValue(QStringLiteral("SELECT BudgetNumber FROM Budget WHERE BudgetAttr = 1"),
                                          QStringLiteral("BudgetNumber"));
    // A missing budget row gives budget number 0.
    gBudgetNumber = budget.isNull() || budget.isEmpty() ? 0 : rt::CLng(budget);

    // The previous file's account is cleared before the views are rebuilt for this file.
    SetCurrentAccount(0, false);
    if (f && f->buildChartReportMenus)
        tryStep([&] { f->buildChartReportMenus(); });
    // The history is emptied before GotoWindow so the finance-of-the-day view becomes its only
    // entry.
    ClearHistory();
    if (f)
        f->GotoWindow(wndFinanceOfTheDay, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
    if (f && f->refreshAccountManager)
        tryStep([&] { f->refreshAccountManager(); });

    // The register starts with the account opened last, else the first account listed.
    tryStep([&] {
        // The whole choice is one tryStep: a failure leaves no account current. With no stored
        // number, no listed account and no account row, the register stays without an account.
        rsCommonInfo->MoveFirst();
        // Written by CloseDataFile, null when no account was current at the last close.
        const rt::Variant last = rsCommonInfo->Fields("LastOpenedAccountNumber");
        if (!last.isNull()) {
            ChangeRegisterAccount(rt::CLng(last));
        } else if (f && f->lvwAM.exists(0) && f->lvwAM(0)->ListItemsCount() > 0) {
            // The account manager list's items carry the account number in their Tag.
            ChangeRegisterAccount(rt::CLng(rt::Variant(f->lvwAM(0)->ListItems(1)->Tag())));
        } else {
            dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account ORDER BY AccountNumber"),
                                                      dao::dbOpenSnapshot);
            if (!rs->EOF_())
                ChangeRegisterAccount(rt::CLng(rs->Fields("AccountNumber")));
        }
    });

    // The opened file leaves the recent list; closing puts it back at the front.
    WriteRecentFiles(RecentFilesAfterOpening(ReadRecentFiles(), gDb->Name()));
    if (f)
        tryStep([&] { f->UpdateRecentFilesMenu(); });
}

void CloseDataFile() {
    if (!gDb)
        return;
    frmMain* f = MainWindow();
    const QString path = gDb->Name();
    // Each step runs on its own: whatever fails before it, the library's close must run, or the
    // file would stay marked as not properly closed and the next opening would offer a repair.
    tryStep([&] {
        // The sample file is never added to the recent list.
        if (!SamePath(path, SampleFilePath()))
            WriteRecentFiles(RecentFilesAfterClosing(ReadRecentFiles(), path));
    });
    if (f)
        tryStep([&] { f->UpdateRecentFilesMenu(); });
    tryStep([&] {
        // Only the last argument is given: the current account number, or null when none is
        // current (type 255); AfterDataFileOpened reads it back.
        gZel.ModifyCommonInfoTableRecord(zelMTRTEdit, gDb, rsCommonInfo, zelLTNone, rt::Variant::missing(),
                                         rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                         rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                         rt::Variant::missing(),
                                         gCurrentAccountType == 255 ? rt::Variant::null()
                                                                    : rt::Variant(gCurrentAccountNumber));
    });
    // Runs before the recordsets close, since it writes through rsAccount.
    tryStep([&] { SaveRegisterPosition(); });
    tryStep([&] { OpenTableRecordsets(false); });
    // gDb is reset whether or not the close succeeded, keeping gDb null exactly while no file is
    // open.
    tryStep([&] { gZel.CloseZel(gDb); });
    gDb.reset();
    SetCurrentAccount(0, false);
    // The find conditions name records of this file.
    ForgetFindConditions();
}

// Used when a file could not be reopened: gDb, if any, is closed directly rather than through the
// library.
void ContinueWithoutDataFile(const QString& closedPath) {
    frmMain* f = MainWindow();
    tryStep([&] { OpenTableRecordsets(false); });
    if (gDb)
        tryStep([&] { gDb->Close(); });
    gDb.reset();
    SetCurrentAccount(0, false);
    ForgetFindConditions();
    // Closed, so listed first among the recent files, from where the user opens it again.
    tryStep([&] {
        if (!SamePath(closedPath, SampleFilePath()))
            WriteRecentFiles(RecentFilesAfterClosing(ReadRecentFiles(), closedPath));
    });
    // The caption, history and view are reset only when the main window exists.
    if (f) {
        tryStep([&] { f->UpdateRecentFilesMenu(); });
        f->setCaption(gAppTitle);
        ClearHistory();
        f->GotoWindow(wndFinanceOfTheDay, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
    }
}

bool IsDamagedFileError(const std::exception& error) {
    // Only an rt::Error with the unrecognized-format number counts; any other exception does not.
    const auto* e = dynamic_cast<const rt::Error*>(&error);
    return e && e->number() == dao::err::UnrecognizedFormat;
}

bool OfferRepairOfDamagedFile() {
    if (!gDb)
        return false;
    const QString path = gDb->Name();
    const QString title = gZel.FileTitle(path);
    const QString question = QStringLiteral("文件：\r\n") + title +
                             QStringLiteral("\r\n已被破坏，不能读出其中的数据。\r\n\r\n修复文件吗？");
    if (rt::MsgBox(question, rt::vbYesNo | rt::vbExclamation, gAppTitle) != rt::vbYes)
        return false;
    // The file is closed without the library's mark of a proper close: a repair that fails
    // leaves it marked, and the next opening offers the repair again.
    const QString password = gFilePassword;
    tryStep([&] { SaveRegisterPosition(); });
    tryStep([&] { OpenTableRecordsets(false); });
    tryStep([&] { gDb->Close(); });
    gDb.reset();
    SetCurrentAccount(0, false);
    try {
        // A failed repair is reported, but the reopening below is still tried.
        dao::DBEngine::RepairDatabase(path, zel::PasswordConnect(password));
    } catch (const std::exception& e) {
        rt::MsgBox(QStringLiteral("不能修复文件：\r\n") + title + QStringLiteral("\r\n\r\n可能原因是：\r\n") +
                       QString::fromUtf8(e.what()),
                   rt::vbExclamation, gAppTitle);
    }
    dao::DatabasePtr db;
    // An OpenZel failure is caught by tryStep and leaves db null.
    tryStep([&] { db = gZel.OpenZel(path, zel::ZelAccessCode(), gFundOrderType); });
    if (!db) {
        // Reopening failed: the session is left without a file, with this path first among the
        // recent files.
        ContinueWithoutDataFile(path);
        return false;
    }
    gDb = db;
    // True is returned even when AfterDataFileOpened fails partway, since tryStep absorbs the
    // error.
    tryStep([] { AfterDataFileOpened(); });
    return true;
}

// --- current account ------------------------------------------------------------------------------------------

void SetCurrentAccount(int32_t accountNumber, bool valid) {
    // Type 255 marks no current account, because number 0 is itself a valid account.
    if (!valid) {
        gCurrentAccountNumber = 0;
        gCurrentAccountName.clear();
        gCurrentAccountType = 255;
        gCurrentAccountFlags = 0;
        gHasAssociatedAccount = false;
        gAssociatedAccountNumber = 0;
        return;
    }
    if (!rsAccount) {
        // No file is open (it could not be opened again after a backup): no account can be current.
        SetCurrentAccount(0, false);
        return;
    }
    gCurrentAccountNumber = accountNumber;
    rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccount->Seek(u"=", rt::Variant(accountNumber));
    gCurrentAccountName = rt::CStr(rsAccount->Fields("AccountName"));
    gCurrentAccountType = rt::CLng(rsAccount->Fields("AccountType"));
    // Bit 1 marks a fund account, which selects the fund order menus in ChangeRegisterAccount; bit
    // 2 makes the associated account looked up here and, for a non-fund account, shows the
    // investment order menus.
    gCurrentAccountFlags = rt::CLng(gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, gCurrentAccountType));
    gHasAssociatedAccount = false;
    gAssociatedAccountNumber = 0;
    if (gCurrentAccountFlags & 2) {
        rsAssociatedAccountInfo->setIndex(QStringLiteral("PrimaryIndex"));
        rsAssociatedAccountInfo->Seek(u"=", rt::Variant(accountNumber));
        if (!rsAssociatedAccountInfo->NoMatch()) {
            gHasAssociatedAccount = true;
            gAssociatedAccountNumber = rt::CLng(rsAssociatedAccountInfo->Fields("AssociatedAccountNumber"));
        }
    }
}

void ChangeRegisterAccount(int32_t accountNumber) {
    // Saved before SetCurrentAccount, because SaveRegisterPosition stores the grid row under
    // gCurrentAccountNumber, which still names the old account.
    SaveRegisterPosition();
    SetCurrentAccount(accountNumber, true);
    frmMain* f = MainWindow();
    if (!f)
        return;
    const bool fund = gCurrentAccountFlags & 1;
    // The caption of the first checked item, or empty text when none is checked.
    auto checkedCaption = [](CtlArray<vbf::Menu>& menu) {
        for (int i : menu.indices())
            if (menu(i)->Checked())
                return menu(i)->Caption();
        return QString();
    };
    for (int i : f->mnuTransactionViewFundOrderType.indices())
        f->mnuTransactionViewFundOrderType(i)->setVisible(fund);
    for (int i : f->mnuTransactionViewInvestmentOrderType.indices())
        f->mnuTransactionViewInvestmentOrderType(i)->setVisible(!fund && (gCurrentAccountFlags & 2));
    const QString order = checkedCaption(fund ? f->mnuTransactionViewFundOrderType : f->mnuTransactionViewInvestmentOrderType);
    const QString range = checkedCaption(f->mnuTransactionViewRangeType);
    const QString dateRange = checkedCaption(f->mnuTransactionViewDateRangeType);
    tryStep([&] {
        const QString head = QStringLiteral("交易显示");
        const QString current = f->txcAR(0)->Caption();
        const int at = current.indexOf(head);
        // Keeps the four characters after the head text, such as "(&V)"; "(&V)" is used when the
        // head is not in the caption.
        const QString mark = at < 0 ? QStringLiteral("(&V)") : current.mid(at + head.size(), 4);
        // chopped(4) cuts each menu caption's last four characters, so a caption ending in "(&D)"
        // loses that mark.
        f->txcAR(0)->SetCaption(head + mark + QLatin1Char(':') + order.chopped(4) + QLatin1Char(',') +
                                dateRange.chopped(4) + QLatin1Char(',') + range.chopped(4));
    });
    if (f->selectCurrentAccountInList)
        tryStep([&] { f->selectCurrentAccountInList(); });
}

void SaveRegisterPosition() {
    // Nothing is saved without a current account or an open file.
    if (gCurrentAccountType == 255 || !gDb)
        return;
    frmMain* f = MainWindow();
    if (!f || !f->msgAR.exists(0))
        return;
    vbf::FlexGrid* g = f->msgAR(0);
    rt::Variant value = rt::Variant::null();
    // Only a selected row between the fixed rows and the grid's last row is saved; otherwise null
    // is stored.
    if (g->Row() >= g->FixedRows() && g->Row() < g->Rows() - 1)
        value = rt::Variant(g->RowData(g->Row()));
    tryStep([&] {
        rt::Variant number(gCurrentAccountNumber);
        // An edit that gives only the register position; every other field is passed as missing
        // and left unchanged.
        gZel.ModifyAccountTableRecord(zelMTRTEdit, gDb, rsAccount, number, zelATNone, rt::Variant::missing(),
                                      rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                      rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                      rt::Variant::missing(), rt::Variant::missing(), rt::Variant::missing(),
                                      rt::Variant::missing(), rt::Variant::missing(), value, rt::Variant::missing(),
                                      rt::Variant::missing(), gFundOrderType);
    });
}
