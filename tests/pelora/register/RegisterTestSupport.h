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

    // The record number in the first column of the query's first row; 0, failing the test, when
    // the household has no such record (`what` says what was looked for).
    int32_t firstRecord(const QString& sql, const char* what) {
        const rt::Variant found = scalarOf(sql);
        if (found.isNull()) {
            ADD_FAILURE() << "the household has " << what;
            return 0;
        }
        return rt::CLng(found);
    }

    // Shows `account`'s register with `record` selected, as a click on its row leaves it; false
    // when the register does not list it.
    bool selectInRegister(int32_t account, int32_t record) {
        showRegister(account);
        const int row = rowOf(record);
        if (row < 0)
            return false;
        SelectGridRow(0, grid(), gGridEventsEnabled, false, row);
        OnRegisterSelectionChanged();
        testsupport::settle();
        return true;
    }

    // A buy paid from a fund account, selected in that fund account's register: its record
    // number (0 when there is none) and the fund account.
    std::pair<int32_t, int32_t> selectBuyPaidFromItsFund() {
        const int32_t n = firstRecord(QStringLiteral(
            "SELECT TOP 1 TransactionRecordNumber FROM TransactionRecord WHERE TransactionType=2 AND "
            "ToOrFundAccountNumber IS NOT NULL AND TransactionRecordType=0 AND TransactionFlagType=0 ORDER BY TransactionRecordNumber"),
            "a buy paid from a fund account");
        if (n == 0)
            return {0, 0};
        const int32_t fund =
            rt::CLng(scalarOf(QStringLiteral("SELECT ToOrFundAccountNumber FROM TransactionRecord WHERE TransactionRecordNumber=%1").arg(n)));
        if (!selectInRegister(fund, n)) {
            ADD_FAILURE() << "the buy " << n << " is not listed in its fund account's register";
            return {0, fund};
        }
        return {n, fund};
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
