// Every account's balance at a date read in one pass equals, account by account, what
// AccountBalanceAsOfDate gives (or the same error), on a generated household with voided,
// scheduled, temporary, saved and deleted rows, split parts, transfers and investment accounts,
// at many dates from before the first row to after the last.
#include "bench/zel/HouseholdGenerator.h"
#include "tests/zel/BalancesFixture.h"
#include "tests/zel/ZelInvariants.h"

#include <QTemporaryDir>

#include "zel/ZelBalancesAsOfDate.h"

namespace {

class BalancesAllAccountsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        const QString path = dir_->filePath(QStringLiteral("household.zel"));
        household_ = new zelbench::Household(zelbench::generateHousehold(path, 800, 11));
        db_ = new dao::DatabasePtr(
            dao::DBEngine::Workspaces(0).OpenDatabase(path, false, false, QStringLiteral(";pwd=") + zel::ZelAccessCode()));
        // Rows that never count, of every kind the file can hold: a few common rows and split
        // parts turned into temporary, saved-temporary, deleted, scheduled and voided rows.
        const struct {
            int from;
            int type;
        } marks[] = {{0, zelTRTTempSplit}, {0, zelTRTSaveTempSplit}, {0, zelTRTDelete},
                     {0, zelTRTPaymentCalendar}, {4, zelTRTVoidSplit}, {4, zelTRTTempSplit}};
        int offset = 17;
        for (const auto& m : marks) {
            dao::RecordsetPtr rs = (*db_)->OpenRecordset(
                QStringLiteral("SELECT TOP 3 TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType=%1 "
                               "AND TransactionRecordNumber>%2 ORDER BY TransactionRecordNumber")
                    .arg(m.from)
                    .arg(offset),
                dao::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext())
                (*db_)->Execute(QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType=%1 WHERE TransactionRecordNumber=%2")
                                    .arg(m.type)
                                    .arg(rs->Fields(0).toLong()),
                                {}, dao::dbFailOnError);
            rs->Close();
            offset += 97;
        }
    }
    static void TearDownTestSuite()
    {
        (*db_)->Close();
        delete db_;
        delete household_;
        delete dir_;
    }

    std::vector<int32_t> accounts() const
    {
        std::vector<int32_t> list;
        dao::RecordsetPtr rs = db()->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account ORDER BY AccountNumber"),
                                                   dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            list.push_back(rs->Fields(0).toLong());
        rs->Close();
        return list;
    }

    // Compares both ways of reading at a day: the same balance, or the same error number.
    void expectSameAt(rt::Date day, const std::vector<int32_t>& numbers)
    {
        const zel::AccountBalances all = zel.AccountBalancesAsOfDate(db(), day);
        for (const int32_t a : numbers) {
            rt::Currency one, fromAll;
            const long oneError = zeltest::errorOf([&] { one = zel.AccountBalanceAsOfDate(db(), a, day); });
            const long allError = zeltest::errorOf([&] { fromAll = all.of(a); });
            EXPECT_EQ(allError, oneError) << "account " << a << " at " << day.serial;
            EXPECT_EQ(fromAll.raw(), one.raw()) << "account " << a << " at " << day.serial;
        }
    }

    static const dao::DatabasePtr& db() { return *db_; }
    clsZel zel;
    static inline QTemporaryDir* dir_ = nullptr;
    static inline zelbench::Household* household_ = nullptr;
    static inline dao::DatabasePtr* db_ = nullptr;
};

TEST_F(BalancesAllAccountsTest, EveryAccountAtManyDatesEqualsItsOwnBalance)
{
    ASSERT_GT(zeltest::countRows(db(), QStringLiteral("TransactionRecord WHERE TransactionRecordType= 64")), 0);
    ASSERT_GT(zeltest::countRows(db(), QStringLiteral("Account WHERE AccountType= 8")), 0);
    const std::vector<int32_t> numbers = accounts();
    std::vector<rt::Date> days{zel.zelMinDate(), zel.zelMaxDate(), rt::Date(household_->first.serial - 1),
                               household_->first, household_->last, rt::Date(household_->last.serial + 30)};
    // Every 61 days through the file, and days that carry rows (their own rows included).
    for (double d = household_->first.serial; d <= household_->last.serial; d += 61)
        days.push_back(rt::Date(d));
    dao::RecordsetPtr rs = db()->OpenRecordset(QStringLiteral("SELECT TransactionDate FROM TransactionRecord"), dao::dbOpenSnapshot);
    for (int i = 0; !rs->EOF_(); rs->MoveNext(), ++i)
        if (i % 97 == 0)
            days.push_back(rs->Fields(0).toDate());
    rs->Close();
    for (const rt::Date day : days)
        expectSameAt(day, numbers);
    // A number that names no account is refused as the single question refuses it.
    const zel::AccountBalances all = zel.AccountBalancesAsOfDate(db(), household_->last);
    EXPECT_EQ(zeltest::errorOf([&] { all.of(987654); }), rt::errorNumber(zelENInvalidPara));
}

TEST_F(BalancesAllAccountsTest, AnAccountWhoseRowCannotBeCountedFailsAloneWithTheSameError)
{
    // A split part whose link is gone, or whose parent names no account: its accounts cannot be
    // summed, the others still can. The file is given back as it was afterwards.
    const struct {
        const char* what;
        const char* change;  // %1 the part's number, %2 its parent's
    } faults[] = {
        {"link gone", "DELETE FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=%1"},
        {"parent without account", "UPDATE TransactionRecord SET AccountNumber=NULL WHERE TransactionRecordNumber=%2"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        dao::Workspace& ws = dao::DBEngine::Workspaces(0);
        ws.BeginTrans();
        dao::RecordsetPtr rs = db()->OpenRecordset(
            QStringLiteral("SELECT TOP 1 SplitTransactionRecordNumber,TransactionRecordNumber FROM SplitTransactionInfo "
                           "ORDER BY SplitTransactionRecordNumber DESC"),
            dao::dbOpenSnapshot);
        ASSERT_FALSE(rs->EOF_());
        const int32_t part = rs->Fields(0).toLong();
        const int32_t parent = rs->Fields(1).toLong();
        rs->Close();
        db()->Execute(QString::fromLatin1(fault.change)
                                .replace(QStringLiteral("%1"), QString::number(part))
                                .replace(QStringLiteral("%2"), QString::number(parent)), {}, dao::dbFailOnError);
        const zel::AccountBalances all = zel.AccountBalancesAsOfDate(db(), household_->last);
        EXPECT_FALSE(all.failures.empty());
        EXPECT_FALSE(all.balances.empty());
        expectSameAt(household_->last, accounts());
        ws.Rollback();
    }
}

} // namespace

TEST_F(BalancesAllAccountsTest, QuantitiesHeldEqualTotalQuantityForEveryAccountAndItem)
{
    // Every account and item pair, of every item type and of all types at once: the quantity that
    // TotalQuantity gives, or no quantity where it raises that the account has no row of the item.
    std::vector<std::pair<int32_t, int32_t>> items;  // item, its type
    dao::RecordsetPtr rs = db()->OpenRecordset(QStringLiteral("SELECT AccountItemNumber,AccountItemTypeNumber FROM AccountItem"),
                                               dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        items.emplace_back(rs->Fields(0).toLong(), rs->Fields(1).toLong());
    rs->Close();
    ASSERT_GT(items.size(), 1U);
    const zel::QuantitiesHeld all = zel::AllQuantitiesHeld(db());
    size_t held = 0;
    for (const int32_t a : accounts()) {
        for (const auto& [item, type] : items) {
            std::optional<double> one;
            const long error = zeltest::errorOf([&] { one = zel.TotalQuantity(db(), a, item); });
            ASSERT_TRUE(error == 0 || error == rt::errorNumber(zelENHasNotTransaction)) << error;
            EXPECT_EQ(all.of(a, item), one) << "account " << a << " item " << item;
            EXPECT_EQ(zel::AllQuantitiesHeld(db(), type).of(a, item), one) << "account " << a << " item " << item;
            held += one.has_value();
        }
    }
    EXPECT_EQ(all.held.size(), held);
    EXPECT_GT(held, 3U);
}
