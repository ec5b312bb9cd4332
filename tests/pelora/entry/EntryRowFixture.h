#pragma once
// The program started on a small generated household, the register of one account shown, and the
// user's keyboard and mouse on the entry row.
#include "bench/zel/HouseholdGenerator.h"
#include "tests/support/Settle.h"
#include "pelora/register/EntryRowDispatcher.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "platform/forms/Screen.h"
#include "tests/pelora/PeloraTestSupport.h"
#include "tests/pelora/UserHands.h"
#include "tests/zel/ZelInvariants.h"

#include <QLineEdit>
#include <QTest>

namespace entrytest {

using peloratest::scalar;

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

    // The name of the first ordinary expense category, by number.
    static QString firstExpenseCategory() {
        return rt::CStr(scalar(
            QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryType=1 AND CategoryAttr=0 ORDER BY CategoryNumber")));
    }

    // The register of an account, as the view switch shows it, with every date listed.
    void openRegister(int32_t account, bool editArea = true) {
        frmMain& f = main();
        f.GotoWindow(wndAccountRegister, rt::Variant(int(account)), rt::Variant::null(), rt::Variant::null(), false);
        if (!f.mnuTransactionViewDateRangeType(0)->Checked())
            choose(f.mnuTransactionViewDateRangeType(0));
        if (gShowTransactionEditArea != editArea)
            choose(f.mnuTransactionViewShowTransactionEditArea);
        testsupport::settle();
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
        OnRegisterSelectionChanged();
    }

    // Presses the activity button of a type: a new transaction of that type begins.
    void chooseActivity(int32_t type) {
        if (!peloratest::hands::chooseActivity(main(), type))
            ADD_FAILURE() << "no activity button for type " << type;
    }

    // The user's hands.
    void click(QWidget* w) { peloratest::hands::click(w); }
    void typeInto(QWidget* w, const QString& text) { peloratest::hands::typeInto(w, text); }
    void tab() { ASSERT_TRUE(peloratest::hands::tab()); }
    vbf::ComboBox* list(int i) { return main().cboARTE(i); }
    vbf::TextBox* box(int i) { return main().txtARTE(i); }
    vbf::CommandButton* button(int i) { return main().cmdARTE(i); }

    // After a write: every balance the library keeps agrees with a recomputation from the rows.
    ::testing::AssertionResult storedBalancesAgree() { return zeltest::DerivedDataAgree(gDb, gFundOrderType); }

    // A picture of the register panel as the user sees it now.
    void saveScreenshot(const QString& name) {
        const QString dir = testsupport::outputDir() + QStringLiteral("/pelora");
        QDir().mkpath(dir);
        main().picWindow(wndAccountRegister)->grab().save(dir + QLatin1Char('/') + name);
    }

    long transactionCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")).toLong(); }

    zelbench::Household household;
};

} // namespace entrytest
