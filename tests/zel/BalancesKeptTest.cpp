// The balances of today and later days that an opening's recalculation keeps: on a generated
// household whose rows, trades and prices run on past today, every account's balance read after
// the opening equals, account by account, what AccountBalanceAsOfDate gives from its own register,
// for today, the days after it (the program left running past midnight) and the days before it;
// a write stops the kept balances from being used until the next recalculation of every account.
#include "bench/zel/HouseholdGenerator.h"
#include "tests/zel/BalancesFixture.h"
#include "tests/zel/OpenSupport.h"

#include <QTemporaryDir>

#include "zel/ZelBalancesAsOfDate.h"
#include "zel/modZel.h"

namespace {

class BalancesKeptTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        template_ = dir_->filePath(QStringLiteral("household.zel"));
        const rt::Date today = rt::Today();
        zelbench::generateHousehold(template_, 900, 5, rt::Date(today.serial - 700), rt::Date(today.serial + 75));
        // Rows that never count, among the later ones too: a voided split part, a deleted row and
        // a scheduled one.
        dao::DatabasePtr db = opentest::openDirect(template_);
        const struct {
            int from, to;
        } marks[] = {{zelTRTSplit, zelTRTVoidSplit}, {zelTRTCommon, zelTRTDelete}, {zelTRTCommon, zelTRTPaymentCalendar}};
        for (const auto& m : marks) {
            dao::RecordsetPtr rs = db->OpenRecordset(
                QStringLiteral("SELECT TOP 2 TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType=%1 "
                               "AND TransactionDate>? ORDER BY TransactionRecordNumber")
                    .arg(m.from),
                {rt::Date(today.serial - 10)}, dao::dbOpenSnapshot);
            std::vector<int32_t> numbers;
            for (; !rs->EOF_(); rs->MoveNext())
                numbers.push_back(rs->Fields(0).toLong());
            rs->Close();
            for (const int32_t n : numbers)
                db->Execute(QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType=? WHERE TransactionRecordNumber=?"),
                            {m.to, n}, dao::dbFailOnError);
        }
        db->Close();
    }
    static void TearDownTestSuite() { delete dir_; }

    void SetUp() override
    {
        path_ = dir_->filePath(QStringLiteral("copy.zel"));
        QFile::remove(path_);
        ASSERT_TRUE(QFile::copy(template_, path_));
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override
    {
        if (db)
            zel.CloseZel(db);
    }

    void open(int order = zelFTVOTByDate)
    {
        db = zel.OpenZel(path_, modZel::accessCode(), order);
        ASSERT_TRUE(db);
    }

    std::vector<int32_t> accounts() const
    {
        std::vector<int32_t> list;
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account ORDER BY AccountNumber"),
                                                 dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            list.push_back(rs->Fields(0).toLong());
        rs->Close();
        return list;
    }

    // Every account's balance read for all at once against its own: the same balance, or the same
    // error number.
    void expectSameAt(rt::Date day)
    {
        const zel::AccountBalances all = zel.AccountBalancesAsOfDate(db, day);
        for (const int32_t a : accounts()) {
            rt::Currency one, fromAll;
            const long oneError = zeltest::errorOf([&] { one = zel.AccountBalanceAsOfDate(db, a, day); });
            const long allError = zeltest::errorOf([&] { fromAll = all.of(a); });
            EXPECT_EQ(allError, oneError) << "account " << a << " at " << day.serial;
            EXPECT_EQ(fromAll.raw(), one.raw()) << "account " << a << " at " << day.serial;
        }
    }

    // The rows of a FROM clause whose condition ends in a date compared with "?": the day after today.
    long countLater(const QString& fromClause) const
    {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + fromClause,
                                                 {rt::Date(rt::Today().serial + 1)}, dao::dbOpenSnapshot);
        const long n = rs->Fields(0).toLong();
        rs->Close();
        return n;
    }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline QString template_;
    QString path_;
    clsZel zel;
    dao::DatabasePtr db;
    rt::test::ScriptedSeam seam;
};

TEST_F(BalancesKeptTest, TodayAndLaterDaysEqualEachAccountsOwnBalanceInEveryOrder)
{
    const rt::Date today = rt::Today();
    for (const int order : {zelFTVOTByDate, zelFTVOTByNumber, zelFTVOTByEntryOrder}) {
        SCOPED_TRACE(order);
        open(order);
        const QString later = QStringLiteral(" AND TransactionDate>=?");
        ASSERT_GT(countLater(QStringLiteral("TransactionRecord WHERE TransactionRecordType IN (0, 4) AND AccountItemNumber IS NULL") + later), 20);
        ASSERT_GT(countLater(QStringLiteral("TransactionRecord WHERE TransactionRecordType= 4") + later), 0);
        ASSERT_GT(countLater(QStringLiteral("TransactionRecord WHERE TransactionRecordType= 0 AND AccountItemNumber IS NOT NULL") + later), 0);
        ASSERT_GT(countLater(QStringLiteral("PriceRecord WHERE PriceDate>=?")), 0);
        ASSERT_GT(zeltest::countRows(db, QStringLiteral("Account WHERE AccountType= 8")), 0);

        std::vector<rt::Date> days{today, rt::Date(today.serial + 0.75), zel.zelMaxDate()};
        for (double d = today.serial + 1; d <= today.serial + 80; d += 3)
            days.push_back(rt::Date(d));
        for (const rt::Date day : days) {
            EXPECT_TRUE(zel::FundBalancesKeptFor(db, day)) << day.serial;
            expectSameAt(day);
        }
        // A day before the recalculation's is walked as before.
        for (const rt::Date day : {rt::Date(today.serial - 1), rt::Date(today.serial - 30)}) {
            EXPECT_FALSE(zel::FundBalancesKeptFor(db, day)) << day.serial;
            expectSameAt(day);
        }
        zel.CloseZel(db);
        db.reset();
    }
}

TEST_F(BalancesKeptTest, AWriteStopsTheKeptBalancesUntilEveryAccountIsRecalculated)
{
    open();
    const rt::Date today = rt::Today();
    ASSERT_TRUE(zel::FundBalancesKeptFor(db, today));
    // A row of the past of a fund account changes by 12.34: the kept balance is stale now.
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT TOP 1 T.TransactionRecordNumber,T.AccountNumber FROM TransactionRecord AS T,Account AS A "
                       "WHERE T.AccountNumber=A.AccountNumber AND A.AccountType<> 8 AND T.TransactionRecordType= 0 "
                       "AND T.TransactionType=%1 AND T.ToOrFundAccountNumber IS NULL AND T.TransactionDate<?")
            .arg(zelTTDecrease),
        {rt::Date(today.serial - 5)}, dao::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    const int32_t changed = rs->Fields(0).toLong();
    const int32_t account = rs->Fields(1).toLong();
    rs->Close();
    const rt::Currency before = zel.AccountBalancesAsOfDate(db, today).of(account);
    db->Execute(QStringLiteral("UPDATE TransactionRecord SET Total=Total+12.34 WHERE TransactionRecordNumber=?"), {changed},
                dao::dbFailOnError);
    EXPECT_FALSE(zel::FundBalancesKeptFor(db, today));
    EXPECT_EQ(zel.AccountBalancesAsOfDate(db, today).of(account), before - rt::Currency::fromDouble(12.34));
    expectSameAt(today);

    // An order change recalculates every account and keeps what it found for the file as it is.
    ASSERT_TRUE(zel.CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, rt::Variant::missing(), zelFTVOTByNumber));
    EXPECT_TRUE(zel::FundBalancesKeptFor(db, today));
    expectSameAt(today);
    expectSameAt(rt::Date(today.serial + 40));
}

} // namespace
