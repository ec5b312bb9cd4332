// The sample household file written at build time beside the program: it opens as a properly
// closed file and holds a small household's year: accounts of every kind, transactions of the
// last twelve months, investments, scheduled payments and a budget.
#include "platform/db/Dao.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/ZelAccessCode.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

// build/<type>/pelora/示例.zel: the test output folder is build/<type>/test-output.
QString builtSample() {
    QString dir = QStringLiteral(LUMARIN_TEST_OUTPUT_DIR_DEFAULT);
    dir.chop(QStringLiteral("test-output").size());
    return dir + QStringLiteral("pelora/示例.zel");
}

rt::Variant scalarOf(const dao::DatabasePtr& db, const QString& sql) {
    dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    const rt::Variant v = rs->EOF_() ? rt::Variant::null() : rs->Fields(0);
    rs->Close();
    return v;
}

long count(const dao::DatabasePtr& db, const QString& sql) {
    dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    const long n = rs->Fields(0).toLong();
    rs->Close();
    return n;
}

// Every row of a query, one call a row.
void eachRow(const dao::DatabasePtr& db, const QString& sql, const std::function<void(dao::Recordset&)>& row) {
    dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        row(*rs);
    rs->Close();
}

// The sample file copied and opened as the program opens its copy in the user's data folder.
struct OpenedSample {
    QTemporaryDir dir;
    rt::test::ScriptedSeam seam;
    clsZel zel;
    dao::DatabasePtr db;
    OpenedSample() {
        const QString copy = dir.filePath("示例.zel");
        if (QFile::copy(builtSample(), copy))
            db = zel.OpenZel(copy, zel::ZelAccessCode());
    }
    ~OpenedSample() {
        if (db)
            zel.CloseZel(db);
    }
};

int monthIndex(rt::Date d) { return rt::Year(d) * 12 + rt::Month(d) - 1; }

} // namespace

TEST(SampleFile, HoldsASmallHouseholdsYearAndOpensCleanly) {
    ASSERT_TRUE(QFile::exists(builtSample())) << qPrintable(builtSample());
    EXPECT_FALSE(QFile::exists(builtSample() + ".part"));
    // Opened as the program opens its copy in the user's data folder.
    QTemporaryDir dir;
    const QString copy = dir.filePath("示例.zel");
    ASSERT_TRUE(QFile::copy(builtSample(), copy));
    rt::test::ScriptedSeam seam;
    clsZel zel;
    const dao::DatabasePtr db = zel.OpenZel(copy, zel::ZelAccessCode());
    ASSERT_TRUE(db);
    EXPECT_TRUE(seam.messages.empty()) << "no repair is offered: the file was closed properly";

    for (int type : {zelATSavings, zelATChecking, zelATBank, zelATCash, zelATCreditCard, zelATAsset, zelATLiability,
                     zelATCreditorRights, zelATInvestment, zelATOther})
        EXPECT_GE(count(db, QStringLiteral("SELECT COUNT(*) FROM Account WHERE AccountType= %1").arg(type)), 1) << type;
    const long transactions = count(db, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord"));
    EXPECT_GE(transactions, 500);
    EXPECT_LE(transactions, 800) << "a small file";
    const rt::Date yearAgo = rt::DateAdd(QStringLiteral("yyyy"), -1, rt::Today());
    EXPECT_EQ(count(db, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionDate< #%1/%2/%3#")
                            .arg(rt::Month(yearAgo) == 1 ? 12 : rt::Month(yearAgo) - 1)
                            .arg(1)
                            .arg(rt::Month(yearAgo) == 1 ? rt::Year(yearAgo) - 1 : rt::Year(yearAgo))),
              0)
        << "every transaction lies within about the last year";
    EXPECT_GE(count(db, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionType= %1").arg(zelTTBuy)), 1);
    EXPECT_GE(count(db, QStringLiteral("SELECT COUNT(*) FROM PaymentCalendar")), 1);
    EXPECT_GE(count(db, QStringLiteral("SELECT COUNT(*) FROM CategoryBudgetInfo")), 5);
    // A household's money: its savings, bank and checking accounts and its cash stay above zero
    // the whole year, every running balance and the balance of today.
    const QString funds = QStringLiteral("AccountType IN (%1,%2,%3,%4)").arg(zelATSavings).arg(zelATChecking).arg(zelATBank).arg(zelATCash);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM BalanceInfo b INNER JOIN Account a ON a.AccountNumber=b.AccountNumber "
                        "WHERE b.Balance<0 AND a." + funds), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Account WHERE Balance<0 AND " + funds), 0);
    EXPECT_GE(count(db, "SELECT COUNT(*) FROM BalanceInfo b INNER JOIN Account a ON a.AccountNumber=b.AccountNumber "
                        "WHERE a." + funds), 100) << "the funds have a year of rows";
    zel.CloseZel(db);
}

// What makes the household believable to a new user: names as a family writes them, prices that
// move over the year, no account of its own money below zero, a month's spending per category
// within reach of its budget, and the calendar's bills entered month by month up to last month.
TEST(SampleFile, LooksLikeARealHouseholdsYear) {
    OpenedSample sample;
    ASSERT_TRUE(sample.db);
    const dao::DatabasePtr& db = sample.db;

    // No name numbered like a generated one (书店1, 医院2).
    for (const auto& [table, field] : {std::pair{"Payee", "PayeeName"}, std::pair{"Account", "AccountName"},
                                       std::pair{"AccountItem", "AccountItemName"}})
        eachRow(db, QStringLiteral("SELECT %1 FROM %2").arg(field, table), [&](dao::Recordset& r) {
            const QString name = r.Fields(0).toString();
            EXPECT_FALSE(!name.isEmpty() && name.back().isDigit()) << table << ": " << name.toStdString();
        });
    EXPECT_GE(count(db, QStringLiteral("SELECT COUNT(*) FROM Payee")), 25) << "the shops and services of a year";

    // Every priced item has a price each week or so, and its price moves.
    std::map<long, std::vector<double>> prices;
    eachRow(db, QStringLiteral("SELECT AccountItemNumber, Price FROM PriceRecord ORDER BY AccountItemNumber, PriceDate"),
            [&](dao::Recordset& r) { prices[r.Fields(0).toLong()].push_back(r.Fields(1).toDouble()); });
    ASSERT_GE(prices.size(), 3u);
    for (const auto& [item, list] : prices) {
        EXPECT_GE(list.size(), 40u) << "item " << item;
        const std::set<double> distinct(list.begin(), list.end());
        EXPECT_GE(distinct.size(), list.size() / 2) << "item " << item << ": prices flat for weeks";
        const auto [low, high] = std::minmax_element(list.begin(), list.end());
        EXPECT_GT(*high / *low, 1.005) << "item " << item;
        EXPECT_LT(*high / *low, 2.0) << "item " << item << ": a price that doubles in a year";
    }

    // No account of the family's own money below zero, on any day: savings, checking, bank,
    // cash, assets, money lent out and the housing fund (a card and the mortgage are debts).
    const QString own = QStringLiteral("AccountType IN (%1,%2,%3,%4,%5,%6,%7)")
                            .arg(zelATSavings)
                            .arg(zelATChecking)
                            .arg(zelATBank)
                            .arg(zelATCash)
                            .arg(zelATAsset)
                            .arg(zelATCreditorRights)
                            .arg(zelATOther);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM BalanceInfo b INNER JOIN Account a ON a.AccountNumber=b.AccountNumber "
                        "WHERE b.Balance<0 AND a." + own), 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Account WHERE (Balance<0 OR OpeningBalance<0) AND " + own), 0);

    // The sample's own today: its last entered day.
    const rt::Date last = rt::Variant(scalarOf(db, QStringLiteral("SELECT MAX(TransactionDate) FROM TransactionRecord "
                                                                          "WHERE TransactionRecordType= %1").arg(zelTRTCommon)))
                              .toDate();
    const int thisMonth = monthIndex(last);

    // A month's spending per budgeted category stays within twice that month's budget.
    std::map<long, std::map<int, double>> spent;  // category -> month -> amount
    eachRow(db, QStringLiteral("SELECT CategoryNumber, TransactionDate, Total FROM TransactionRecord WHERE CategoryNumber IS "
                               "NOT NULL AND TransactionType IN (%1,%2) AND TransactionRecordType IN (%3,%4)")
                    .arg(zelTTDecrease)
                    .arg(zelTTCheck)
                    .arg(zelTRTCommon)
                    .arg(zelTRTSplit),
            [&](dao::Recordset& r) {
                spent[r.Fields(0).toLong()][monthIndex(r.Fields(1).toDate())] += r.Fields(2).toDouble();
            });
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    long budgeted = 0;
    eachRow(db, QStringLiteral("SELECT * FROM CategoryBudgetInfo"), [&](dao::Recordset& r) {
        ++budgeted;
        const long category = r.Fields("CategoryNumber").toLong();
        for (const auto& [month, amount] : spent[category]) {
            const double budget = r.Fields(months[month % 12]).toDouble();
            EXPECT_LE(amount, std::max(2 * budget, 1000.0)) << "category " << category << " in month " << month % 12 + 1;
        }
    });
    EXPECT_GE(budgeted, 5);

    // Every bill of the calendar was entered in each of the eleven months before this one, in its
    // account with its payee and category, and its schedule now stands in this month or later.
    long bills = 0;
    eachRow(db, QStringLiteral("SELECT TransactionRecordNumber, AccountNumber, PayeeNumber, CategoryNumber, TransactionDate "
                               "FROM TransactionRecord WHERE TransactionRecordType= %1")
                    .arg(zelTRTPaymentCalendar),
            [&](dao::Recordset& r) {
                ++bills;
                const long number = r.Fields(0).toLong();
                EXPECT_GE(monthIndex(r.Fields(4).toDate()), thisMonth) << "bill " << number << " still stands in an old month";
                std::set<int> entered;
                eachRow(db, QStringLiteral("SELECT TransactionDate FROM TransactionRecord WHERE TransactionRecordType= %1 AND "
                                           "AccountNumber=%2 AND PayeeNumber=%3 AND CategoryNumber=%4")
                                .arg(zelTRTCommon)
                                .arg(r.Fields(1).toLong())
                                .arg(r.Fields(2).toLong())
                                .arg(r.Fields(3).toLong()),
                        [&](dao::Recordset& e) { entered.insert(monthIndex(e.Fields(0).toDate())); });
                for (int m = thisMonth - 11; m < thisMonth; ++m)
                    EXPECT_TRUE(entered.count(m)) << "bill " << number << " not entered in month " << m % 12 + 1;
                EXPECT_FALSE(entered.count(thisMonth)) << "bill " << number << ": this month's is still to be paid";
            });
    EXPECT_GE(bills, 4);
}
