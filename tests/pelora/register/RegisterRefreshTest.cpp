// The register brought up to date after one change shows exactly what a fresh fill shows: every
// cell, row and row height, after edits at its start, middle and end and after a new
// transaction, in each order and with a date range.
#include "RegisterTestSupport.h"
#include "tests/support/Settle.h"

#include "pelora/register/modAccountRegister_Internal.h"
#include "zel/ZelEnums.h"

using namespace registertest;

namespace {

const rt::Variant M = rt::Variant::missing();

class RegisterRefreshTest : public RegisterTest {
protected:
    // Every row of the grid as one line: its record number, height and cell texts.
    QStringList shownRows() {
        QStringList out;
        for (int r = 0; r < grid()->Rows(); ++r) {
            QStringList cells{QString::number(grid()->RowData(r)), QString::number(grid()->RowHeight(r))};
            for (int c = 0; c < grid()->Cols(); ++c) cells << grid()->TextMatrix(r, c);
            out << cells.join(u'|');
        }
        return out;
    }

    // What the register shows now against what a fresh fill of it shows.
    void expectSameAsAFreshFill(const char* what) {
        const QStringList refreshed = shownRows();
        ASSERT_TRUE(FillRegister());
        const QStringList filled = shownRows();
        ASSERT_EQ(refreshed.size(), filled.size()) << what;
        for (int r = 0; r < filled.size(); ++r)
            if (refreshed[r] != filled[r]) {
                ADD_FAILURE() << what << ": row " << r << "\n refreshed: " << refreshed[r].toStdString()
                              << "\n filled:    " << filled[r].toStdString();
                return;
            }
    }

    static bool ownPlain(const RegisterRecord& r) {
        return !r.accountNumber.isNull() && r.accountNumber.toLong() == gCurrentAccountNumber &&
               r.transactionRecordType == zelTRTCommon && r.transactionType != zelTTTransfer;
    }

    // The grid row of a plain transaction of the account's own nearest to `row`.
    int plainRowNear(int row) {
        for (int d = 0; d < grid()->Rows(); ++d)
            for (int r : {row - d, row + d})
                if (r >= grid()->FixedRows() && r < grid()->Rows() - 1)
                    if (const auto record = RegisterRecordOf(grid()->RowData(r)); record && ownPlain(*record)) return r;
        return -1;
    }

    rt::Date dateOfRow(int row) { return RegisterRecordOf(grid()->RowData(row))->transactionDate; }

    // The library's edit of one transaction's date and amount, then the register's refresh of it.
    void edit(int row, rt::Date date, double amount) {
        rt::Variant number(grid()->RowData(row));
        SelectGridRow(0, grid(), gGridEventsEnabled, false, row);
        ASSERT_TRUE(gZel.ModifyTransactionRecordTableRecord(zelMTRTEdit, gDb, rsTransactionRecord, number, zelTTNone, M, M,
                                                            zelTRTNone, rt::Variant(date), M, M, M, M, M, M, M, M, M,
                                                            zelTFTNone, M, M, rt::Variant(rt::Currency::fromDouble(amount)),
                                                            M, M, zelFTNone, M, M, gFundOrderType));
        RefreshRegisterAfterChange(2, row);
    }

    void addNew(rt::Date date, double amount) {
        rt::Variant number = rt::Variant::null();
        ASSERT_TRUE(gZel.ModifyTransactionRecordTableRecord(
            zelMTRTNew, gDb, rsTransactionRecord, number, zelTTIncrease, rt::Variant(gCurrentAccountNumber), M, zelTRTNone,
            rt::Variant(date), rt::Variant(QString()), M, M, M, M, M, M, M, M, zelTFTNone, M, M,
            rt::Variant(rt::Currency::fromDouble(amount)), M, M, zelFTNone, M, M, gFundOrderType));
        RefreshRegisterAfterChange(1, rt::CLng(number));
    }
};

} // namespace

TEST_F(RegisterRefreshTest, ARefreshShowsWhatAFreshFillShowsInEachOrderAndRange) {
    showRegister(h.largestAccount);
    for (int range : {0, 9}) {
        choose(main().mnuTransactionViewDateRangeType(range));
        for (int order : {0, 1, 2}) {
            choose(main().mnuTransactionViewFundOrderType(order));
            SCOPED_TRACE(QStringLiteral("range %1, order %2").arg(range).arg(order).toStdString());
            ASSERT_GT(dataRows(), 6);
            const int first = grid()->FixedRows();
            const int last = grid()->Rows() - 2;
            // Every cell made before the change, so that one left unchanged would show.
            shownRows();

            const int middle = plainRowNear((first + last) / 2);
            ASSERT_GT(middle, 0);
            edit(middle, dateOfRow(middle), 1234.5 + order);
            expectSameAsAFreshFill("an amount changed in the middle");

            const int end = plainRowNear(last);
            edit(end, dateOfRow(first), 77.25);
            expectSameAsAFreshFill("the last row moved to the first date");

            const int start = plainRowNear(first);
            edit(start, dateOfRow(last), 12.5);
            expectSameAsAFreshFill("the first row moved to the last date");

            addNew(dateOfRow(first), 3.75);
            expectSameAsAFreshFill("a new transaction at the start");
            addNew(dateOfRow((first + last) / 2), 4.5);
            expectSameAsAFreshFill("a new transaction in the middle");

            // Out of last year's range: the row leaves the register.
            const int leaving = plainRowNear(first + 1);
            const int rows = dataRows();
            edit(leaving, rt::DateSerial(QDate::currentDate().year(), 1, 1), 9);
            if (range == 9) { EXPECT_EQ(dataRows(), rows - 1); }
            expectSameAsAFreshFill("a row moved to this year");
            // With every date listed no row lies between two shown ones: each balance follows
            // from the one above it.
            if (range == 0) expectBalancesFollowTheRows();
        }
    }
}

TEST_F(RegisterRefreshTest, ALayoutChangeShowsWhatAFreshFillShows) {
    showRegister(h.largestAccount);
    const int first = grid()->FixedRows();
    const QString several = grid()->TextMatrix(first, 2);
    ASSERT_EQ(several.count(u'\r'), 4);
    shownRows();
    choose(main().mnuTransactionViewAppearanceType(0));
    EXPECT_EQ(grid()->TextMatrix(first, 2), several.section(u'\r', 0, 0));
    expectSameAsAFreshFill("one-line rows");
    main().resize(main().width() - 300, main().height());
    testsupport::settle();
    expectSameAsAFreshFill("a narrower window");
    choose(main().mnuTransactionViewAppearanceType(1));
    expectSameAsAFreshFill("several-line rows");
}
