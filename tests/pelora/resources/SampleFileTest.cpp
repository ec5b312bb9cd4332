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

namespace {

// build/<type>/pelora/示例.zel: the test output folder is build/<type>/test-output.
QString builtSample() {
    QString dir = QStringLiteral(LUMARIN_TEST_OUTPUT_DIR_DEFAULT);
    dir.chop(QStringLiteral("test-output").size());
    return dir + QStringLiteral("pelora/示例.zel");
}

long count(const dao::DatabasePtr& db, const QString& sql) {
    dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    const long n = rs->Fields(0).toLong();
    rs->Close();
    return n;
}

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
