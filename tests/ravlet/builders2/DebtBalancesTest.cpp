// What debtors owe and what is owed to creditors, over all payees, per payee and without payee.
#include "tests/ravlet/totals/RavletTestFile.h"

#include "ravlet/builders/PayeeDebtBalances.h"

using namespace totalstest;
using ravlet::DebtSide;
using ravlet::PayeeScope;

namespace {

enum : int32_t { kCreditor2 = 9, kLiability2 = 10 };

class DebtFileTest : public RavletFileTest {
protected:
    void SetUp() override
    {
        RavletFileTest::SetUp();
        sql("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (9, 7,'借出2', 0, 0)");
        sql("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (10, 6,'借入2', 0, 0)");
    }

    // A transfer between two accounts of the tracked kind, which the ledger refuses but an older
    // file may hold, stored as it is.
    void storedTransfer(int32_t account, int32_t other, const char* total, const rt::Variant& payee)
    {
        db->Execute(QStringLiteral("INSERT INTO TransactionRecord (TransactionType,AccountNumber,ToOrFundAccountNumber,"
                                   "TransactionRecordType,TransactionDate,TransactionNumber,PayeeNumber,TransactionFlagType,"
                                   "Quantity,Price,Total) VALUES (12,?,?, 0,#3/1/2002#,'',?, 0, 0, 0,?)"),
                    {account, other, payee, money(total)}, dao::dbFailOnError);
    }

    rt::Currency balance(DebtSide side, PayeeScope scope, long payee = 0, rt::Date at = day(2002, 12, 31))
    {
        return ravlet::debtBalance(db, zel, side, at, scope, payee);
    }
};

TEST_F(DebtFileTest, OpeningBalancesCountWithoutPayeeWhateverTheirDate)
{
    EXPECT_EQ(balance(DebtSide::Debtors, PayeeScope::AllPayees), rt::Currency());
    EXPECT_EQ(balance(DebtSide::Creditors, PayeeScope::AllPayees), rt::Currency());
    sql("UPDATE Account SET OpeningBalance= 500, OpeningDate=#1/1/2010# WHERE AccountNumber= 5");
    sql("UPDATE Account SET OpeningBalance=-1000 WHERE AccountNumber= 4");
    EXPECT_EQ(balance(DebtSide::Debtors, PayeeScope::AllPayees), money("500"));
    EXPECT_EQ(balance(DebtSide::Debtors, PayeeScope::OnePayee, kPayee), rt::Currency());
    EXPECT_EQ(balance(DebtSide::Debtors, PayeeScope::NoPayee), money("500"));
    EXPECT_EQ(balance(DebtSide::Creditors, PayeeScope::AllPayees), money("1000"));
    EXPECT_EQ(balance(DebtSide::Creditors, PayeeScope::NoPayee), money("1000"));
}

TEST_F(DebtFileTest, EachTransactionCountsOnceByItsEffectOnTheTrackedAccounts)
{
    const Args base{.date = day(2002, 3, 1), .payee = kPayee};
    const auto tx = [&](int type, int32_t account, rt::Variant other, const char* total, int32_t payee = kPayee,
                        int recordType = zelTRTCommon, rt::Date date = day(2002, 3, 1)) {
        Args a = base;
        a.type = type;
        a.account = account;
        a.other = other;
        a.total = money(total);
        a.payee = payee;
        a.recordType = recordType;
        a.date = date;
        if (recordType == zelTRTPaymentCalendar)
            a.frequency = zelFTMonthly;
        return write(a);
    };
    const rt::Variant none = rt::Variant::missing();
    // Claims of payee 1: lent 200, 50 repaid; 300 more lent from savings by transfer.
    tx(zelTTIncrease, kCreditor, none, "200");
    tx(zelTTDecrease, kCreditor, none, "50");
    tx(zelTTTransfer, kSavings, kCreditor, "300");
    // Debts of payee 2: borrowed 300, 100 repaid from the liability itself and 40 paid to it from savings.
    tx(zelTTDecrease, kLiability, none, "300", kPayee2);
    tx(zelTTIncrease, kLiability, none, "100", kPayee2);
    tx(zelTTTransfer, kSavings, kLiability, "40", kPayee2);
    // Between two tracked accounts nothing moves between the user and others.
    storedTransfer(kCreditor, kCreditor2, "70", kPayee);
    storedTransfer(kLiability2, kLiability, "90", kPayee2);
    // Borrowed 25 to lend it: the claim grows by 25 and the debt by 25.
    storedTransfer(kLiability, kCreditor, "25", rt::Variant::null());
    // An investment paid from the creditor-rights account lowers the claim, its dividend raises it.
    write({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = day(2002, 3, 2), .other = kCreditor, .payee = kPayee,
           .quantity = 1, .price = 20, .total = 20});
    write({.type = zelTTDivident, .account = kInvest, .item = kItem, .date = day(2002, 3, 2), .other = kCreditor,
           .payee = kPayee, .total = 2});
    // Never counted: voided, scheduled, after the day; a split counts through its parent.
    tx(zelTTIncrease, kCreditor, none, "1000", kPayee, zelTRTVoid);
    tx(zelTTIncrease, kCreditor, none, "1000", kPayee, zelTRTPaymentCalendar);
    tx(zelTTIncrease, kCreditor, none, "1000", kPayee, zelTRTCommon, day(2003, 1, 1));
    const int32_t parent = write({.type = zelTTIncrease, .account = kCreditor, .date = day(2002, 3, 3), .payee = kPayee,
                                  .category = split, .total = 8});
    write({.type = zelTTIncrease, .account = kCreditor, .recordType = zelTRTSplit, .category = kFood, .total = 8, .parent = parent});

    const struct {
        const char* what;
        DebtSide side;
        PayeeScope scope;
        long payee;
        const char* expected;
    } cases[] = {
        {"claims of payee 1", DebtSide::Debtors, PayeeScope::OnePayee, kPayee, "440"},  // 200-50+300-20+2+8
        {"claims without payee", DebtSide::Debtors, PayeeScope::NoPayee, 0, "25"},
        {"all claims", DebtSide::Debtors, PayeeScope::AllPayees, 0, "465"},
        {"debts of payee 2", DebtSide::Creditors, PayeeScope::OnePayee, kPayee2, "160"},  // 300-100-40
        {"debts without payee", DebtSide::Creditors, PayeeScope::NoPayee, 0, "25"},
        {"all debts", DebtSide::Creditors, PayeeScope::AllPayees, 0, "185"},
        {"payee 1 has no debts", DebtSide::Creditors, PayeeScope::OnePayee, kPayee, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(balance(c.side, c.scope, c.payee), money(c.expected)) << c.what;
    // A row on the day counts, one a day later not.
    EXPECT_EQ(balance(DebtSide::Debtors, PayeeScope::OnePayee, kPayee, day(2002, 3, 1)), money("450"));
    EXPECT_EQ(balance(DebtSide::Debtors, PayeeScope::OnePayee, kPayee, day(2002, 2, 28)), rt::Currency());
}

} // namespace
