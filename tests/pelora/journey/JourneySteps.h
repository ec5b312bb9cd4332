#pragma once
// The steps of a household's journey through the program, each done the way a user does it: the
// views' buttons and menus, the register's entry row, the wizard and the dialogs answered inside
// the modal seam. The journey test checks what each step leaves behind; the journey benchmark
// times the same steps on a large household file. Every step says whether it got through.
#include <gtest/gtest.h>

#include "tests/pelora/UserHands.h"
#include "tests/support/Settle.h"

#include "pelora/frmBackup.h"
#include "pelora/modPelora.h"
#include "pelora/register/frmEditTransaction.h"
#include "pelora/register/frmSplitTransaction.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "pelora/views/frmAutoBudget.h"
#include "pelora/dialogs/frmNewAccountItem.h"
#include "pelora/views/frmNewAccountItemOrAccount.h"
#include "pelora/views/frmNewPaymentCalendarTransaction.h"
#include "pelora/views/frmSplitShares.h"
#include "pelora/views/frmUpdatePrice.h"
#include "pelora/views/modBudget.h"
#include "pelora/views/modPaymentCalendar.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "ravlet/frmCustomize.h"
#include "vosket/frmVosket.h"
#include "zel/ZelEnums.h"
#include "zel/frmNewPassword.h"
#include "zel/frmPassword.h"

#include <QPrintDialog>
#include <QPrinter>

#include <functional>
#include <vector>

namespace journey {

using namespace peloratest::hands;
using peloratest::scalar;

inline frmMain& window() { return *MainWindow(); }
inline QString dateText(rt::Date d) { return rt::CStr(rt::Format(rt::Variant(d), gDateFormat)); }

inline int32_t accountNumber(const QString& name) {
    return rt::CLng(scalar(QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountName='%1'").arg(name)));
}

// Picks the line of a list whose text is `text`, as with the mouse; false when there is none.
inline bool pick(vbf::ComboBox* list, const QString& text) {
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == text) {
            list->setFocus();
            list->setListIndex(i);
            testsupport::settle();
            return true;
        }
    return false;
}
inline bool pick(vbf::ListBox* list, const QString& text) {
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == text) {
            list->setListIndex(i);
            testsupport::settle();
            return true;
        }
    return false;
}

// Types a box's text as a user does and leaves it for the next control.
inline void fill(vbf::TextBox* box, const QString& text) { typeInto(box, text); }

// Drives a dialog of class D inside the seam once it is shown and active.
template <class D>
void onDialog(rt::test::ScriptedSeam& seam, std::function<void(D&)> drive) {
    seam.onDialog([drive](QDialog& dialog) {
        D* d = qobject_cast<D*>(&dialog);
        if (!d)
            return; // another dialog than expected: left open, it counts as cancelled
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        drive(*d);
    });
}

// Back on the main window: the offscreen platform does not give it its activation back when a
// dialog closes, and without it no field would hear that the user left it.
inline void activateMainWindow() {
    if (QApplication::activeWindow() == &window())
        return;
    window().activateWindow();
    QApplication::setActiveWindow(&window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
}

inline void go(int view, const rt::Variant& key = rt::Variant::null()) {
    activateMainWindow();
    window().GotoWindow(view, key, rt::Variant::null(), rt::Variant::null(), false);
    testsupport::settle();
}

// --- accounts --------------------------------------------------------------------------------

// The account manager's New button and the wizard's pages: the type, the name, for an investment
// account its fund account's type, the opening balance. The new account's number (0 when none).
inline int32_t newAccount(rt::test::ScriptedSeam& seam, const QString& type, const QString& name, const QString& balance,
                          const QString& fundType = {}) {
    go(wndAccountManager);
    onDialog<frmVosket>(seam, [=](frmVosket& w) {
        if (!pick(w.lstAccountType, type))
            return;
        click(w.cmdNextOrFinish);
        w.txtAccountName->SetFocus();
        w.txtAccountName->setText(name);
        click(w.cmdNextOrFinish);
        if (w.currentStep() == frmVosket::StepAssociated) {
            if (fundType.isEmpty())
                w.optHasnotAssociatedAccount->setValue(true);
            else
                pick(w.cboAssociatedAccountType, fundType);
            click(w.cmdNextOrFinish);
        }
        if (w.currentStep() == frmVosket::StepBalance) {
            w.txtOpeningBalance->SetFocus();
            w.txtOpeningBalance->setText(balance);
            click(w.cmdNextOrFinish);
        }
    });
    click(window().cmdAM(2));
    return accountNumber(name);
}

// --- the register's entry row ----------------------------------------------------------------

// The register of an account with every date listed and the entry row's edit area shown.
inline void openRegister(int32_t account) {
    frmMain& f = window();
    go(wndAccountRegister, rt::Variant(int(account)));
    if (!f.mnuTransactionViewDateRangeType(0)->Checked())
        choose(f.mnuTransactionViewDateRangeType(0));
    if (!gShowTransactionEditArea)
        choose(f.mnuTransactionViewShowTransactionEditArea);
}

// What the entry row held when its OK was last refused.
inline QString lastRefusedRow;

struct Entry {
    int32_t type = zelTTDecrease;
    rt::Date date{};
    QString amount{}, payee{}, category{}, comment{}, number{}, other{};
};

inline int32_t newestRecord() {
    return rt::CLng(scalar(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord WHERE "
                                          "TransactionRecordType= 0")));
}

// One transaction through the entry row of the register shown: its activity button, the fields
// the user fills, OK. The stored record's number, 0 when the row stayed open.
inline int32_t enter(const Entry& e, const std::function<void()>& beforeOk = {}) {
    frmMain& f = window();
    activateMainWindow();
    if (!chooseActivity(f, e.type) || gEditState != 1)
        return 0;
    typeInto(f.txtARTE(2), dateText(e.date));
    if (e.type == zelTTCheck && !e.number.isEmpty())
        typeInto(f.cboARTE(10), e.number);
    if (!e.other.isEmpty()) {
        typeInto(f.cboARTE(2), e.other);
        tab();
    }
    if (!e.payee.isEmpty()) {
        typeInto(f.cboARTE(3), e.payee);
        tab();
    }
    if (!e.amount.isEmpty()) {
        typeInto(f.txtARTE(5), e.amount);
        tab();
    }
    if (!e.category.isEmpty()) {
        typeInto(f.cboARTE(4), e.category);
        tab();
    }
    if (!e.comment.isEmpty())
        typeInto(f.txtARTE(1), e.comment);
    if (beforeOk)
        beforeOk();
    click(f.cmdARTE(2));
    if (gEditState == 0)
        return newestRecord();
    QStringList items;
    for (int i = 0; i < f.cboARTE(2)->ListCount(); ++i)
        items << f.cboARTE(2)->List(i) + "=" + QString::number(f.cboARTE(2)->ItemData(i));
    lastRefusedRow = QStringLiteral("from [%1] to [%2] payee [%3] amount [%4] category [%5] to-index %6 to-list %7 vis %8 %9")
                         .arg(f.cboARTE(1)->Text(), f.cboARTE(2)->Text(), f.cboARTE(3)->Text(), f.txtARTE(5)->Text(),
                              f.cboARTE(4)->Text())
                         .arg(f.cboARTE(2)->ListIndex())
                         .arg(items.join(','))
                         .arg(f.cboARTE(1)->isVisible())
                         .arg(f.cboARTE(2)->isVisible());
    click(f.cmdARTE(3)); // Cancel: the journey goes on from a row at rest
    return 0;
}

struct SplitLine {
    QString category, subCategory, amount;
};

// A payment split over categories: the split category typed opens the split dialog, whose lines
// are entered one by one and closed with Done.
inline int32_t enterSplit(rt::test::ScriptedSeam& seam, Entry e, const std::vector<SplitLine>& lines) {
    onDialog<frmSplitTransaction>(seam, [lines](frmSplitTransaction& s) {
        for (const SplitLine& l : lines) {
            s.cmdNew->setValue(true);
            testsupport::settle();
            pick(s.cboST(0), l.category);
            if (!l.subCategory.isEmpty())
                pick(s.cboST(1), l.subCategory);
            typeInto(s.txtST(1), l.amount);
            s.cmdEditOK->setValue(true);
            testsupport::settle();
        }
        s.cmdDone->setValue(true);
        testsupport::settle();
    });
    e.category = gReservedSplit;
    return enter(e);
}

// The grid row of a record in the register shown; -1 when it is not listed.
inline int registerRow(int32_t record) {
    vbf::FlexGrid* g = window().msgAR(0);
    for (int r = g->FixedRows(); r < g->Rows() - 1; ++r)
        if (g->RowData(r) == record)
            return r;
    return -1;
}

inline bool selectRegisterRow(int32_t record) {
    const int row = registerRow(record);
    if (row < 0)
        return false;
    // The row as a click selects it: the whole row, the register's selection events run.
    SelectGridRow(0, window().msgAR(0), gGridEventsEnabled, true, row, 0, 0, row);
    OnRegisterSelectionChanged();
    testsupport::settle();
    return true;
}

// Edit > Mark as > Void on the selected row.
inline bool voidRecord(int32_t record) {
    if (!selectRegisterRow(record))
        return false;
    choose(window().mnuEdit);
    auto* item = qobject_cast<vbf::Menu*>(window().objectByName(QStringLiteral("mnuAREMarkAsVoid")));
    if (!item || !item->Visible() || !item->Enabled())
        return false;
    choose(item);
    return rt::CLng(scalar(QStringLiteral("SELECT TransactionRecordType FROM TransactionRecord WHERE TransactionRecordNumber=%1")
                               .arg(record))) == zelTRTVoid;
}

// --- the payment calendar --------------------------------------------------------------------

// A monthly payment from `first` on: the calendar's New button, the kind of transaction, then the
// transaction dialog with its schedule. The schedule's record number, 0 when none was made.
inline int32_t schedulePayment(rt::test::ScriptedSeam& seam, const QString& account, rt::Date first, const QString& payee,
                               const QString& category, const QString& amount) {
    go(wndPaymentCalendar);
    onDialog<frmNewPaymentCalendarTransaction>(seam, [](frmNewPaymentCalendarTransaction& d) {
        d.optTransactionType(0)->setValue(true);
        d.cmdNext->click();
    });
    onDialog<frmEditTransaction>(seam, [=](frmEditTransaction& e) {
        pick(e.cboET(0), account);
        typeInto(e.txtET(2), dateText(first));
        typeInto(e.cboET(4), payee);
        pick(e.cboET(5), category);
        typeInto(e.txtET(5), amount);
        e.cmdOK->setValue(true);
        testsupport::settle();
    });
    const int32_t before = rt::CLng(scalar(QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar")));
    click(window().cmdPC(0));
    if (rt::CLng(scalar(QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar"))) != before + 1)
        return 0;
    return rt::CLng(scalar(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM PaymentCalendar")));
}

// Marks the schedule's first `count` occurrences in the list and enters them, each confirmed in
// the transaction dialog. How many were entered.
inline int enterOccurrences(rt::test::ScriptedSeam& seam, int32_t schedule, int count) {
    go(wndPaymentCalendar);
    const auto entered = [] { return rt::CLng(scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType= 0"))); };
    const long before = entered();
    vbf::FlexGrid* list = window().msgPC(1);
    int marked = 0;
    for (int r = list->FixedRows(); r < list->Rows() && marked < count; ++r)
        if (OccurrenceNumber(r) == schedule) {
            ToggleOccurrenceMark(r);
            ++marked;
        }
    for (int i = 0; i < marked; ++i)
        onDialog<frmEditTransaction>(seam, [](frmEditTransaction& e) {
            e.cmdOK->setValue(true);
            testsupport::settle();
        });
    click(window().cmdPC(4));
    return int(entered() - before);
}

// --- investments -----------------------------------------------------------------------------

// The investment manager's New button: a new item of a kind.
inline bool newItem(rt::test::ScriptedSeam& seam, const QString& kind, const QString& name) {
    go(wndInvestmentManager);
    onDialog<frmNewAccountItemOrAccount>(seam, [](frmNewAccountItemOrAccount& d) {
        d.optNewAccountItem->setValue(true);
        click(d.cmdNext);
    });
    onDialog<frmNewAccountItem>(seam, [=](frmNewAccountItem& d) {
        pick(d.lstAccountItemType, kind);
        d.txtName->SetFocus();
        d.txtName->setText(name);
        click(d.cmdOK);
    });
    click(window().cmdIM(2));
    return rt::CLng(scalar(QStringLiteral("SELECT COUNT(*) FROM AccountItem WHERE AccountItemName='%1'").arg(name))) == 1;
}

// A buy through the investment account's entry row: the type, the item, quantity, price, total.
inline int32_t buy(int32_t account, rt::Date date, const QString& item, const QString& quantity, const QString& price,
                   const QString& total) {
    openRegister(account);
    frmMain& f = window();
    click(f.cmdARTE(0));
    if (gEditState != 1)
        return 0;
    vbf::ComboBox* types = f.cboARTE(11);
    for (int i = 0; i < types->ListCount(); ++i)
        if (types->ItemData(i) == zelTTBuy) {
            types->setFocus();
            types->setListIndex(i);
        }
    testsupport::settle();
    typeInto(f.txtARTE(2), dateText(date));
    typeInto(f.cboARTE(0), item);
    tab();
    typeInto(f.txtARTE(3), quantity);
    typeInto(f.txtARTE(4), price);
    typeInto(f.txtARTE(5), total);
    tab();
    click(f.cmdARTE(2));
    return gEditState == 0 ? newestRecord() : 0;
}

// Selects the investment manager's row of an item.
inline bool selectItemRow(const QString& item) {
    go(wndInvestmentManager);
    vbf::FlexGrid* g = window().msgIM(1);
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0) == item) {
            g->setRow(r);
            testsupport::settle();
            return true;
        }
    return false;
}

// The Update price button: a new price of the selected item on a day.
inline bool updatePrice(rt::test::ScriptedSeam& seam, const QString& item, rt::Date date, const QString& price) {
    if (!selectItemRow(item))
        return false;
    bool updated = false;
    onDialog<frmUpdatePrice>(seam, [&](frmUpdatePrice& d) {
        fill(d.txtDate, dateText(date));
        fill(d.txtPrice, price);
        click(d.cmdUpdate);
        updated = d.Updated;
        click(d.cmdClose);
    });
    click(window().cmdIM(4));
    return updated;
}

// The Split button: `from` shares become `to` from a day on.
inline bool splitShares(rt::test::ScriptedSeam& seam, const QString& item, rt::Date date, const QString& from,
                        const QString& to) {
    if (!selectItemRow(item))
        return false;
    bool done = false;
    onDialog<frmSplitShares>(seam, [&](frmSplitShares& d) {
        fill(d.txtDate, dateText(date));
        fill(d.txtSourceShares, from);
        fill(d.txtTargetShares, to);
        click(d.cmdOK);
        done = d.Success;
    });
    click(window().cmdIM(5));
    return done;
}

// --- the budget ------------------------------------------------------------------------------

// Tools > Budget, then the automatic budget from the expenses of a span, every category.
inline bool automaticBudget(rt::test::ScriptedSeam& seam, rt::Date from, rt::Date to) {
    choose(window().mnuToolsBudget);
    onDialog<frmAutoBudget>(seam, [=](frmAutoBudget& d) {
        d.cboRange->setListIndex(zelDRTCustomDate);
        testsupport::settle();
        fill(d.txtFrom, dateText(from));
        fill(d.txtTo, dateText(to));
        d.optAll->setValue(true);
        click(d.cmdCreate);
    });
    const size_t asked = seam.messages.size();
    seam.answerMessage(rt::vbYes);
    click(window().cmdBUD(0));
    for (size_t i = asked; i < seam.messages.size(); ++i)
        if (seam.messages[i].prompt == QStringLiteral("自动建立预算成功！"))
            return true;
    return false;
}

// The budget grid's row of a category (kind 8) or subcategory (kind 9) by number; -1 when none.
inline int budgetRow(int kind, int32_t number) {
    vbf::FlexGrid* g = window().msgBUD(0);
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, g->Cols() - 1).toInt() == kind && g->RowData(r) == number)
            return r;
    return -1;
}

// Selects a row of the budget and types a month's amount into its box, then moves to the next box.
inline bool changeBudgetMonth(int row, int month, const QString& amount) {
    frmMain& f = window();
    vbf::FlexGrid* g = f.msgBUD(0);
    if (row < 0)
        return false;
    g->setRow(row);
    g->setCol(month);
    testsupport::settle();
    modBudget::UpdateBudgetEditArea();
    typeInto(f.txtBUD(month), amount);
    tab();
    if (f.txtBUD(month)->DataChanged())
        modBudget::CommitBudgetBox(month);
    return !f.txtBUD(month)->DataChanged();
}

// --- charts and reports ----------------------------------------------------------------------

// The chart-and-report list's group tab and its Show button on the first definition of the group.
inline int32_t showFirstOfGroup(int group) {
    frmMain& f = window();
    go(wndChartReport);
    for (int i : f.txcCRChartReportType.indices())
        if (f.txcCRChartReportType(i)->Tag() == QString::number(group))
            QTest::mousePress(f.txcCRChartReportType(i), Qt::LeftButton);
    testsupport::settle();
    vbf::FlexGrid* g = f.msgCR(0);
    if (g->Rows() <= g->FixedRows())
        return 0;
    g->setRow(g->FixedRows());
    click(f.cmdCR(0));
    return gCurrentWindow == wndChartReportDetails ? gCurrentChartReportSubTypeNumber : 0;
}

// The details view's Customise button: a title of the user's own and the legend turned over.
inline bool customise(rt::test::ScriptedSeam& seam, const QString& title) {
    bool customised = false;
    onDialog<frmCustomize>(seam, [&](frmCustomize& d) {
        if (d.chkLegend->isEnabled())
            d.chkLegend->setValue(d.chkLegend->Value() ? 0 : 1);
        if (d.txtTitle->isEnabled())
            fill(d.txtTitle, title);
        click(d.cmdOK);
        customised = d.Customized;
    });
    click(window().cmdCRD(0));
    return customised;
}

// The details view's Add-to-favourites button under a name.
inline bool addToFavourites(rt::test::ScriptedSeam& seam, const QString& name) {
    seam.onDialog([name](QDialog& d) {
        auto* box = d.findChild<vbf::ComboBox*>(QStringLiteral("cboName"));
        auto* ok = d.findChild<vbf::CommandButton*>(QStringLiteral("cmdOK"));
        if (!box || !ok)
            return;
        box->setText(name);
        ok->click();
    });
    click(window().cmdCRD(1));
    return rt::CLng(scalar(QStringLiteral("SELECT COUNT(*) FROM ChartReportSubType WHERE ChartReportType=%1 AND "
                                          "ChartReportSubTypeName='%2'").arg(zelCRTMyFavorites).arg(name))) == 1;
}

// Shows the report form of the definition shown (its report tab).
inline void showAsReport() {
    QTest::mousePress(window().txcCRDChartOrReportType(1), Qt::LeftButton);
    testsupport::settle();
}

// File > Print onto a PDF file, the print dialog confirmed.
inline void printToPdf(rt::test::ScriptedSeam& seam, const QString& pdf) {
    QPrinter* printer = window().dlgPelora(1)->printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    seam.onDialog([](QDialog& d) { d.QDialog::done(QDialog::Accepted); });
    choose(window().mnuFilePrint);
}

// The details view's Save button, the file dialog answered with `rtf`.
inline void saveAsRtf(rt::test::ScriptedSeam& seam, const QString& rtf) {
    seam.answerFile(rtf);
    click(window().cmdCRD(2));
}

// --- the file --------------------------------------------------------------------------------

// File > Backup to a target typed into the dialog.
inline void backup(rt::test::ScriptedSeam& seam, const QString& target) {
    onDialog<frmBackup>(seam, [target](frmBackup& d) {
        typeInto(d.txtBackupTo, target);
        click(d.cmdOK);
    });
    choose(window().mnuFileBackup);
}

// File > Password: the new password typed and confirmed.
inline void setPassword(rt::test::ScriptedSeam& seam, const QString& password) {
    onDialog<frmNewPassword>(seam, [password](frmNewPassword& d) {
        for (int i = 0; i < 2; ++i) {
            d.txtNewPassword->setText(password);
            d.cmdOK->setValue(true);
        }
    });
    choose(window().mnuFilePassword);
}

// The password asked when a protected file opens.
inline void answerPassword(rt::test::ScriptedSeam& seam, const QString& password) {
    onDialog<frmPassword>(seam, [password](frmPassword& d) {
        d.txtPassword->SetFocus();
        d.txtPassword->setText(password);
        click(d.cmdOK);
    });
}

} // namespace journey
