#pragma once
// The register as a user meets it: the program started on a generated household file, the
// register of an account shown through the Go menu's view switch, and checks of what the grid
// shows against the stored rows.
#include "../PeloraTestSupport.h"
#include "tests/support/Settle.h"

#include "bench/zel/HouseholdGenerator.h"
#include "pelora/register/modAccountRegister.h"
#include "platform/runtime/Format.h"
#include "tests/zel/ZelInvariants.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace registertest {

using namespace peloratest;

// One household file per test program, made once and copied for every test.
inline const zelbench::Household& household(QString* pathOut = nullptr) {
    static QString path;
    static zelbench::Household h = [] {
        path = QDir::tempPath() + QStringLiteral("/lumarin-register-test-%1.zel").arg(QCoreApplication::applicationPid());
        QFile::remove(path);
        return zelbench::generateHousehold(path, 700, 24);
    }();
    if (pathOut) *pathOut = path;
    return h;
}

inline QString money(rt::Currency c) { return rt::Format(rt::Variant(c), QStringLiteral("#,##0.00")); }

inline rt::Currency moneyOf(const QString& text) {
    return text.isEmpty() ? rt::Currency() : rt::CCur(rt::Variant(text));
}

class RegisterTest : public PeloraTest {
public:
    rt::Variant scalarOf(const QString& sql) { return zelbench::detail::scalar(gDb, sql); }

protected:
    void SetUp() override {
        PeloraTest::SetUp();
        copyHousehold();
        if (HasFatalFailure())
            return;
        beforeStart();
        ASSERT_TRUE(start(file));
    }

    // What a test changes in the copied file or the settings before the program starts on them.
    virtual void beforeStart() {}

    // The generated household copied into the test's data folder as `file`.
    void copyHousehold() {
        QString source;
        h = household(&source);
        file = folder() + QStringLiteral("household.zel");
        ASSERT_TRUE(QFile::copy(source, file));
    }

    vbf::FlexGrid* grid() { return main().msgAR(0); }
    int dataRows() { return grid()->Rows() - grid()->FixedRows() - 1; }

    // Shows an account's register through the view switch, with every date listed.
    void showRegister(int32_t account) {
        main().GotoWindow(wndAccountRegister, rt::Variant(account), rt::Variant::null(), rt::Variant::null(), false);
        if (!main().mnuTransactionViewDateRangeType(0)->Checked())
            choose(main().mnuTransactionViewDateRangeType(0));
        testsupport::settle();
    }

    int rowOf(int32_t record) {
        for (int r = grid()->FixedRows(); r < grid()->Rows() - 1; ++r)
            if (grid()->RowData(r) == record) return r;
        return -1;
    }

    // Every balance cell of a fund register of an assets account is the stored running balance,
    // each follows from the one before by the row's amount (so the grid's order is the order of
    // the stored balances), and the stored balances agree with a recomputation from scratch.
    void expectBalancesFollowTheRows() {
        EXPECT_TRUE(zeltest::DerivedDataAgree(gDb, gFundOrderType));
        std::optional<rt::Currency> previous;
        for (int r = grid()->FixedRows(); r < grid()->Rows() - 1; ++r) {
            const QString cell = grid()->TextMatrix(r, 6);
            if (cell.isEmpty() || cell == kVoidText) continue;
            const int32_t n = grid()->RowData(r);
            const rt::Variant stored = scalarOf(QStringLiteral("SELECT Balance FROM BalanceInfo WHERE TransactionRecordNumber=%1 AND AccountNumber=%2")
                                                  .arg(n).arg(gCurrentAccountNumber));
            ASSERT_FALSE(stored.isNull()) << "row " << r;
            EXPECT_EQ(cell, money(rt::CCur(stored))) << "row " << r;
            const rt::Currency balance = moneyOf(cell);
            if (previous) {
                EXPECT_EQ(balance, *previous + moneyOf(grid()->TextMatrix(r, 5)) - moneyOf(grid()->TextMatrix(r, 4)))
                    << "row " << r << " record " << n;
            }
            previous = balance;
        }
    }

    zelbench::Household h;
    QString file;
};

} // namespace registertest
