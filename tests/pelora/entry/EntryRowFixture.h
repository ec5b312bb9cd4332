#pragma once
// The program started on a small generated household, the register of one account shown, and the
// user's keyboard and mouse on the entry row.
#include "bench/zel/HouseholdGenerator.h"
#include "pelora/register/EntryRowDispatcher.h"
#include "pelora/register/PickLists.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "platform/forms/Screen.h"
#include "tests/pelora/PeloraTestSupport.h"
#include "tests/zel/ZelInvariants.h"

#include <QLineEdit>
#include <QTest>

namespace entrytest {

inline rt::Variant scalar(const QString& sql) {
    dao::RecordsetPtr rs = gDb->OpenRecordset(sql, dao::dbOpenSnapshot);
    const rt::Variant v = rs->EOF_() ? rt::Variant::null() : rs->Fields(0);
    rs->Close();
    return v;
}

class EntryRowTest : public peloratest::PeloraTest {
protected:
    void SetUp() override {
        PeloraTest::SetUp();
        const QString path = folder() + QStringLiteral("家庭.zel");
        household = zelbench::generateHousehold(path, 400);
        ASSERT_TRUE(start(path));
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }

    // The first account of a type, by number.
    int32_t accountOfType(int type) {
        return scalar(QStringLiteral("SELECT MIN(AccountNumber) FROM Account WHERE AccountType=%1").arg(type)).toLong();
    }

    // The register of an account, as the view switch shows it.
    void openRegister(int32_t account, bool editArea = true) {
        frmMain& f = main();
        gShowTransactionEditArea = editArea;
        if (f.viewHooks[wndAccountRegister].show) {
            f.GotoWindow(wndAccountRegister, rt::Variant(int(account)), rt::Variant::null(), rt::Variant::null(), false);
        } else {
            standInRegister(account);
        }
        QApplication::processEvents();
    }

    // What the register's own set-up does for the entry row: the current account, the row's place,
    // its lists, the activity buttons and one grid row per listed transaction.
    void standInRegister(int32_t account) {
        frmMain& f = main();
        SetCurrentAccount(account, true);
        gCurrentWindow = wndAccountRegister;
        for (int i = 0; i < kWindowCount; ++i)
            f.picWindow(i)->setVisible(i == wndAccountRegister);
        LayoutEditRow(gShowTransactionEditArea);
        f.fraAR(0)->setVisible(gShowTransactionEditArea);
        const bool investment = !(gCurrentAccountFlags & zelBATFund);
        FillAccountItemCombo(*f.cboARTE(0), gCurrentAccountFlags, false, 0);
        FillAccountCombo(*f.cboARTE(1), zelBATFund, false, 0);
        FillAccountCombo(*f.cboARTE(2), zelBATFund, false, 0);
        FillPayeeCombo(*f.cboARTE(3), false, 0);
        FillCategoryCombo(*f.cboARTE(4), cslIncome | cslExpense | cslReserved | cslClearFirst, gCurrentAccountFlags, false,
                          false, 0, 2, nullptr, true, false);
        FillClassificationItemCombo(*f.cboARTE(6), 0, false, 0, 2, nullptr);
        FillClassificationItemCombo(*f.cboARTE(8), 1, false, 0, 2, nullptr);
        FillTransactionNumberCombo(*f.cboARTE(10), false, 0);
        vbf::ComboBox* types = f.cboARTE(11);
        types->Clear();
        for (int i = 0; i < gMaxTransactionTypeCount && f.txcARActivity.exists(i); ++i) {
            TxButton* b = f.txcARActivity(i);
            b->SetStyle(tarnix::txcCustom);
            b->SetStatus(tarnix::txcUp);
            b->setTag(QString());
            b->setEnabled(false);
        }
        if (investment) {
            const rt::Variant all =
                gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCollection, zelTTNone, zelBATInvestment);
            for (int i = rt::LBound(all); i <= rt::UBound(all); ++i) {
                const int32_t t = all(i).toLong();
                types->AddItem(gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeName, t, zelBATInvestment)
                                   .toString());
                types->setItemData(types->NewIndex(), t);
            }
        } else {
            types->setVisible(false);
            const rt::Variant all =
                gZel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeCollection, zelTTNone, gCurrentAccountType);
            for (int i = rt::LBound(all), k = 0; i <= rt::UBound(all) && f.txcARActivity.exists(k); ++i, ++k) {
                TxButton* b = f.txcARActivity(k);
                b->setTag(QString::number(all(i).toLong()));
                b->setEnabled(true);
            }
        }
        fillGrid();
    }

    void fillGrid() {
        vbf::FlexGrid* g = main().msgAR(0);
        const bool events = gGridEventsEnabled;
        gGridEventsEnabled = false;
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE (AccountNumber=%1 OR "
                           "ToOrFundAccountNumber=%1) AND TransactionRecordType IN (0,1,4,5) ORDER BY TransactionDate, "
                           "TransactionRecordNumber")
                .arg(gCurrentAccountNumber),
            dao::dbOpenSnapshot);
        std::vector<int32_t> rows;
        for (; !rs->EOF_(); rs->MoveNext())
            rows.push_back(rs->Fields(0).toLong());
        rs->Close();
        g->setRows(g->FixedRows() + int(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i)
            g->setRowData(g->FixedRows() + int(i), rows[i]);
        g->setRowData(g->Rows() - 1, 0);
        SelectGridRow(0, g, gGridEventsEnabled, true, g->Rows() - 1, 0, 0, g->Rows() - 1);
        gGridEventsEnabled = events;
        RegisterServices().selectionChanged();
    }

    // The grid row of a transaction; -1 when it is not listed.
    int rowOf(int32_t recordNumber) {
        vbf::FlexGrid* g = main().msgAR(0);
        for (int r = g->FixedRows(); r < g->Rows() - 1; ++r)
            if (g->RowData(r) == recordNumber)
                return r;
        return -1;
    }
    void selectRow(int row) {
        SelectGridRow(0, main().msgAR(0), gGridEventsEnabled, true, row, 0, 0, row);
        RegisterServices().selectionChanged();
    }

    // Presses an activity button: its type becomes the row's.
    void chooseActivity(int32_t type) {
        frmMain& f = main();
        for (int i = 0; i < gMaxTransactionTypeCount && f.txcARActivity.exists(i); ++i)
            f.txcARActivity(i)->SetStatus(f.txcARActivity(i)->Tag() == QString::number(type) ? tarnix::txcDown
                                                                                              : tarnix::txcUp);
        selectRow(main().msgAR(0)->Rows() - 1);
    }

    // The user's hands.
    void click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    void typeInto(QWidget* w, const QString& text) {
        QWidget* target = w;
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
            target = c->lineEdit();
        else if (auto* editor = w->findChild<QLineEdit*>())
            target = editor;
        if (!target->hasFocus()) {
            target->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
        }
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Delete);
        for (const QChar ch : text) {
            if (ch.unicode() < 128)
                QTest::keyClick(target, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        QApplication::processEvents();
    }
    void tab() {
        QWidget* w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
    }
    vbf::ComboBox* list(int i) { return main().cboARTE(i); }
    vbf::TextBox* box(int i) { return main().txtARTE(i); }
    vbf::CommandButton* button(int i) { return main().cmdARTE(i); }

    // After a write: every balance the library keeps agrees with a recomputation from the rows.
    ::testing::AssertionResult storedBalancesAgree() { return zeltest::DerivedDataAgree(gDb, gFundOrderType); }

    long transactionCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")).toLong(); }

    zelbench::Household household;
};

} // namespace entrytest
