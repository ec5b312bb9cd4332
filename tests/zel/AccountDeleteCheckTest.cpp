// The deletion check of an account and the deletion agree: when a split transfer part of one of
// the account's transactions reaches another fund account, that account's running balances are
// recalculated from the part's place in the register, so the deletion needs the register order;
// without it both refuse, and with it both go ahead.
#include "tests/zel/RecordsSupport.h"

// A namespace of its own: the file is compiled together with others.
namespace accountdeletecheck {

using namespace recordstest;

class AccountDeleteCheckTest : public ZelNewFileTest {
protected:
    enum : long { Savings = 1, Cash = 2, Investment = 3 };

    // Savings pays 30 split into a transfer part of 20 to cash and a payment part of 10; cash has a
    // payment of its own; the investment account has no transaction.
    void book()
    {
        for (const char* table : {"SplitTransactionInfo", "BalanceInfo", "TransactionRecord", "Account"})
            exec(db, QStringLiteral("DELETE FROM ") + QLatin1String(table));
        const char* names[] = {"", "储蓄", "现金", "股票"};
        const int types[] = {0, zelATSavings, zelATCash, zelATInvestment};
        for (long n = Savings; n <= Investment; ++n)
            exec(db, QStringLiteral("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) "
                                    "VALUES (%1,%2,'%3',100,100)")
                         .arg(n).arg(types[n]).arg(QString::fromUtf8(names[n])));
        const long parent = add(11, Savings, "NULL", 0, 30);
        const long transfer = add(12, Savings, "2", 4, 20);
        const long paid = add(11, Savings, "NULL", 4, 10);
        add(11, Cash, "NULL", 0, 5);
        for (long part : {transfer, paid})
            exec(db, QStringLiteral("INSERT INTO SplitTransactionInfo VALUES (%1,%2)").arg(parent).arg(part));
    }
    long add(int type, long account, const char* other, int recordType, int total)
    {
        exec(db, QStringLiteral("INSERT INTO TransactionRecord (TransactionType,AccountNumber,TransactionRecordType,"
                                "TransactionDate,TransactionNumber,ToOrFundAccountNumber,TransactionFlagType,Quantity,Price,Total) "
                                "VALUES (%1,%2,%3,#3/1/2002#,'',%4,0,0,0,%5)")
                     .arg(type).arg(account).arg(recordType).arg(QLatin1String(other)).arg(total));
        auto rs = db->OpenRecordset("SELECT MAX(TransactionRecordNumber) AS N FROM TransactionRecord", dao::dbOpenSnapshot);
        const long n = rs->Fields("N").toLong();
        rs->Close();
        return n;
    }
    long ask(int32_t kind, long account, int32_t order)
    {
        dao::RecordsetPtr accounts = table(db, QStringLiteral("Account"));
        rt::Variant n(account);
        const long error = errorOf([&] {
            EXPECT_TRUE(zel().ModifyAccountTableRecord(kind, db, accounts, n, zelATNone, M, M, M, M, M, M, M, M, M, M, M,
                                                       M, M, M, M, order));
        });
        accounts->Close();
        return error;
    }
};

TEST_F(AccountDeleteCheckTest, TheCheckAnswersWhatTheDeletionDoes)
{
    const struct {
        const char* what;
        long account;
        int32_t order;
        long error;
    } cases[] = {
        {"a split transfer part reaches cash, no register order", Savings, zelFTVOTNone, zelENInvalidPara},
        {"the same in an order that is none of the three", Savings, 7, zelENInvalidPara},
        {"the same by date", Savings, zelFTVOTByDate, 0},
        {"the same in entry order", Savings, zelFTVOTByEntryOrder, 0},
        {"cash: no part of its transactions reaches another account", Cash, zelFTVOTNone, 0},
        {"an account without transactions", Investment, zelFTVOTNone, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        book();
        const auto before = contents(db);
        EXPECT_EQ(ask(zelMTRTIfCanDel, c.account, c.order), c.error);
        EXPECT_EQ(contents(db), before) << "the check writes nothing";
        EXPECT_EQ(ask(zelMTRTDel, c.account, c.order), c.error);
        if (c.error) {
            EXPECT_EQ(contents(db), before) << "a refused deletion changes nothing";
        } else {
            EXPECT_EQ(count(db, QStringLiteral("Account WHERE AccountNumber=%1").arg(c.account)), 0);
            EXPECT_EQ(count(db, QStringLiteral("TransactionRecord WHERE AccountNumber=%1").arg(c.account)), 0);
        }
    }
}

} // namespace accountdeletecheck
