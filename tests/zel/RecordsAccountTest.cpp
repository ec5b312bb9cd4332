// Accounts: creating and changing them, their associated fund account, opening balance, next
// check number and remembered transaction; the file's remembered last account.
#include "tests/zel/RecordsSupport.h"

using namespace recordstest;

namespace {

// Each test starts from the new file that ZelNewFileTest provides, with the Account table open as
// `accounts`. That same recordset goes to every ModifyAccountTableRecord call, so a test can check
// which row its cursor stands on afterwards.
class RecordsAccountTest : public ZelNewFileTest {
protected:
    void SetUp() override
    {
        ZelNewFileTest::SetUp();
        accounts = table(db, QStringLiteral("Account"));
    }
    void TearDown() override
    {
        // The recordset is released before the base teardown runs, which is the reverse of the
        // order SetUp opens them in.
        accounts.reset();
        ZelNewFileTest::TearDown();
    }
    // New with the type, name and the given further arguments.
    long account(clsZel& z, int32_t kind, rt::Variant& n, int32_t type, const rt::Variant& name,
                 const rt::Variant& openingBalance = M, const rt::Variant& currTransaction = M,
                 const rt::Variant& nextCheck = M, const rt::Variant& associated = M,
                 int32_t order = zelFTVOTNone)
    {
        // The result is what errorOf reports for the call, and the tests compare it with 0 or with
        // a zel or dao error code. Through this helper only the name, opening balance, remembered
        // transaction, next check number, associated account and register order can be set. Every
        // other argument slot is always passed as M.
        return errorOf([&] {
            EXPECT_TRUE(z.ModifyAccountTableRecord(kind, db, accounts, n, type, name, M, M, M, M, M,
                                                   M, M, M, openingBalance, M, M, currTransaction,
                                                   nextCheck, associated, order));
        });
    }
    long newAccount(int32_t type, const char* name)
    {
        // n starts empty, and a successful New writes the new AccountNumber into it, which is then
        // returned. A failing New is caught by the EXPECT_EQ, which prints the account name.
        rt::Variant n = rt::Variant::empty();
        EXPECT_EQ(account(zel(), zelMTRTNew, n, type, rt::Variant(name)), 0) << name;
        return n.toLong();
    }
    // Reads one field of the Account row whose AccountNumber is n, independently of where
    // `accounts` stands.
    rt::Variant stored(long n, const char* field) { return valueOf(db, "Account", "AccountNumber", n, field); }

    dao::RecordsetPtr accounts;
};

TEST_F(RecordsAccountTest, NewAccountRules)
{
    // Each of the five refusals below must leave the file exactly as this snapshot found it.
    const auto before = contents(db);
    rt::Variant n = rt::Variant::empty();
    EXPECT_EQ(account(zel(), zelMTRTNew, n, zelATNone, rt::Variant("现金")), zelENInvalidPara);
    // A type number of 10 is refused in the same way as zelATNone.
    EXPECT_EQ(account(zel(), zelMTRTNew, n, 10, rt::Variant("现金")), zelENInvalidPara);
    EXPECT_EQ(account(zel(), zelMTRTNew, n, zelATCash, M), zelENWantingPara);
    EXPECT_EQ(account(zel(), zelMTRTNew, n, zelATCash, rt::Variant("十七个汉字的帐户名称超过了字段长度")),
              zelENDataIsTooBig);
    // An opening balance that is not a number is refused even though the name and type are valid.
    EXPECT_EQ(account(zel(), zelMTRTNew, n, zelATCash, rt::Variant("现金"), rt::Variant("abc")),
              zelENInvalidPara);
    EXPECT_EQ(contents(db), before);

    // For a cash account, an opening balance of 100 becomes both OpeningBalance and the current
    // Balance.
    EXPECT_EQ(account(zel(), zelMTRTNew, n, zelATCash, rt::Variant("钱包"), rt::Variant(100)), 0);
    EXPECT_EQ(accounts->Fields("AccountNumber").toLong(), n.toLong()) << "stands on the new row";
    EXPECT_EQ(stored(n.toLong(), "OpeningBalance").toCurrency(), rt::Currency::fromLong(100));
    EXPECT_EQ(stored(n.toLong(), "Balance").toCurrency(), rt::Currency::fromLong(100));
    rt::Variant inv = rt::Variant::empty();
    // For an investment account, the opening balance of 100 is ignored, and both fields hold an
    // empty currency value.
    EXPECT_EQ(account(zel(), zelMTRTNew, inv, zelATInvestment, rt::Variant("股票"), rt::Variant(100)), 0);
    EXPECT_EQ(stored(inv.toLong(), "OpeningBalance").toCurrency(), rt::Currency());
    EXPECT_EQ(stored(inv.toLong(), "Balance").toCurrency(), rt::Currency());
    // The name is unique per account type only.
    rt::Variant other = rt::Variant::empty();
    EXPECT_EQ(account(zel(), zelMTRTNew, other, zelATSavings, rt::Variant("钱包")), 0);
    EXPECT_EQ(account(zel(), zelMTRTNew, other, zelATCash, rt::Variant("钱包")), zelENNameIsBeingUsed);
    // A name of two spaces counts as given and is not treated as missing. It is also free, because
    // no cash account has it yet.
    EXPECT_EQ(account(zel(), zelMTRTNew, other, zelATCash, rt::Variant("  ")), 0);
}

TEST_F(RecordsAccountTest, NextCheckNumberAndRememberedTransaction)
{
    const long a = newAccount(zelATChecking, "支票");
    // Each case holds the next check number to pass, the expected error, and the field content
    // expected afterwards.
    struct Case {
        rt::Variant value;
        long error;
        rt::Variant stored;
    };
    // The cases run in order on one account, so a refused case expects Null only because the Null
    // case before it cleared the field and a refusal writes nothing. For example, "" is stored as
    // Null, 77 is stored as the text "77", and " 12" keeps its leading space. "12A" and all spaces
    // are refused, and nine digits are too big.
    const Case cases[] = {
        {rt::Variant("1001"), 0, rt::Variant("1001")},
        {rt::Variant(""), 0, Null},
        {rt::Variant(" 12"), 0, rt::Variant(" 12")},
        {rt::Variant(77), 0, rt::Variant("77")},
        {Null, 0, Null},
        {rt::Variant("12A"), zelENInvalidPara, Null},
        {rt::Variant("   "), zelENInvalidPara, Null},
        {rt::Variant("123456789"), zelENDataIsTooBig, Null},
    };
    for (const Case& c : cases) {
        // n is rebuilt each time because the helper takes it by non-const reference.
        rt::Variant n(a);
        EXPECT_EQ(account(zel(), zelMTRTEdit, n, zelATNone, M, M, M, c.value), c.error)
            << c.value.toString().toStdString();
        EXPECT_EQ(text(stored(a, "NextCheckNumber")), text(c.stored)) << c.value.toString().toStdString();
    }
    // One transaction row is inserted directly for account a, so that a real
    // TransactionRecordNumber exists to be remembered.
    exec(db, QStringLiteral("INSERT INTO TransactionRecord (TransactionType,AccountNumber,"
                            "TransactionRecordType,TransactionDate,TransactionNumber,"
                            "TransactionFlagType,Quantity,Price,Total) VALUES (11,%1,0,#1/5/2002#,'',0,0,0,10)").arg(a));
    // Only one transaction names account a, so this lookup finds the row just inserted.
    const long t = valueOf(db, "TransactionRecord", "AccountNumber", a, "TransactionRecordNumber").toLong();
    rt::Variant n(a);
    // t + 1 names no transaction and is refused. The text form of t is accepted and stored as the
    // number t.
    EXPECT_EQ(account(zel(), zelMTRTEdit, n, zelATNone, M, M, rt::Variant(t + 1)), zelENInvalidPara);
    EXPECT_EQ(account(zel(), zelMTRTEdit, n, zelATNone, M, M, rt::Variant(QString::number(t))), 0);
    EXPECT_EQ(stored(a, "CurrTransactionRecordNumber").toLong(), t);
    // Null clears the remembered transaction.
    EXPECT_EQ(account(zel(), zelMTRTEdit, n, zelATNone, M, M, Null), 0);
    EXPECT_TRUE(stored(a, "CurrTransactionRecordNumber").isNull());
}

TEST_F(RecordsAccountTest, AssociatedFundAccount)
{
    const long savings = newAccount(zelATSavings, "储蓄");
    const long liability = newAccount(zelATLiability, "房贷");
    const long other = newAccount(zelATInvestment, "基金");
    // None of the three refusals below may leave a row in Account or AssociatedAccountInfo.
    const auto before = contents(db);
    rt::Variant n = rt::Variant::empty();
    EXPECT_EQ(account(zel(), zelMTRTNew, n, zelATSavings, rt::Variant("x"), M, M, M, rt::Variant(liability)),
              zelENInvalidPara);  // only an investment account has one
    EXPECT_EQ(account(zel(), zelMTRTNew, n, zelATInvestment, rt::Variant("x"), M, M, M, rt::Variant(other)),
              zelENInvalidPara);  // never another investment account
    // 999 names no account.
    EXPECT_EQ(account(zel(), zelMTRTNew, n, zelATInvestment, rt::Variant("x"), M, M, M, rt::Variant(999)),
              zelENInvalidPara);
    EXPECT_EQ(contents(db), before);

    // The fund account is kept as a row in AssociatedAccountInfo keyed by the investment account's
    // number, not as an Account field.
    EXPECT_EQ(account(zel(), zelMTRTNew, n, zelATInvestment, rt::Variant("股票"), M, M, M, rt::Variant(savings)), 0);
    EXPECT_EQ(valueOf(db, "AssociatedAccountInfo", "AccountNumber", n.toLong(), "AssociatedAccountNumber").toLong(),
              savings);
    // Changing the fund account replaces the one row instead of adding a second, so the count
    // stays 1.
    EXPECT_EQ(account(zel(), zelMTRTEdit, n, zelATNone, M, M, M, M, rt::Variant(liability)), 0);
    EXPECT_EQ(count(db, "AssociatedAccountInfo"), 1);
    EXPECT_EQ(valueOf(db, "AssociatedAccountInfo", "AccountNumber", n.toLong(), "AssociatedAccountNumber").toLong(),
              liability);
    // Null removes the row entirely.
    EXPECT_EQ(account(zel(), zelMTRTEdit, n, zelATNone, M, M, M, M, Null), 0);
    EXPECT_EQ(count(db, "AssociatedAccountInfo"), 0);
    rt::Variant s(savings);
    EXPECT_EQ(account(zel(), zelMTRTEdit, s, zelATNone, M, M, M, M, Null), 0);  // Null needs no type
}

TEST_F(RecordsAccountTest, EditTypeAndName)
{
    const long savings = newAccount(zelATSavings, "abc");
    const long cash = newAccount(zelATCash, "零钱");
    // A second "abc", this time a cash account, makes retyping the savings account to cash collide
    // with it.
    newAccount(zelATCash, "abc");
    const long inv = newAccount(zelATInvestment, "股票");
    rt::Variant n(savings);
    // A savings account may not become an investment account, and at 153 an investment account may
    // not become a savings account.
    EXPECT_EQ(account(zel(), zelMTRTEdit, n, zelATInvestment, M), zelENInvalidPara);
    // When a name is given, the name test reports the clash as zelENNameIsBeingUsed. When the name
    // is left as M (146), no own test runs and the unique index refuses the row with DuplicateKey.
    EXPECT_EQ(account(zel(), zelMTRTEdit, n, zelATCash, rt::Variant("abc")), zelENNameIsBeingUsed);
    EXPECT_EQ(account(zel(), zelMTRTEdit, n, zelATCash, M), dao::err::DuplicateKey);
    EXPECT_EQ(account(zel(), zelMTRTEdit, n, zelATCreditCard, M), 0);
    EXPECT_EQ(stored(savings, "AccountType").toLong(), zelATCreditCard);
    // Changing only the letter case of the account's own name is not a clash with itself.
    EXPECT_EQ(account(zel(), zelMTRTEdit, n, zelATNone, rt::Variant("ABC")), 0);  // case only
    EXPECT_EQ(stored(savings, "AccountName").toString(), "ABC");
    EXPECT_EQ(accounts->Fields("AccountNumber").toLong(), savings) << "stands on the changed row";
    rt::Variant i(inv);
    EXPECT_EQ(account(zel(), zelMTRTEdit, i, zelATSavings, M), zelENInvalidPara);
    EXPECT_EQ(account(zel(), zelMTRTEdit, i, zelATNone, rt::Variant("基金")), 0);
    EXPECT_EQ(stored(inv, "AccountType").toLong(), zelATInvestment);
    // Neither query kind changes the cash account, and both return 0 because nothing refers to it.
    for (int32_t kind : std::initializer_list<int32_t>{zelMTRTIfCanEdit, zelMTRTIfCanDel}) {
        rt::Variant c(cash);
        EXPECT_EQ(account(zel(), kind, c, zelATNone, M), 0);
    }
}

TEST_F(RecordsAccountTest, OpeningBalanceRebuildsTheBalancesInTheSameTransaction)
{
    const long a = newAccount(zelATSavings, "储蓄");
    // The account methods are called on z, which records its follow-up calls in `calls` and fails
    // them with `failWith` when that is set.
    ZelWithRecordedFollowUp z;
    rt::Variant n(a);
    const auto before = contents(db);
    // Without a register order the rebuild is refused and nothing changes, the name included.
    EXPECT_EQ(account(z, zelMTRTEdit, n, zelATNone, rt::Variant("新名"), rt::Variant(50)), zelENInvalidPara);
    EXPECT_EQ(contents(db), before);
    // The rebuild fails with DiskFull, and the error reaches the caller. The earlier rename and
    // opening balance are undone with it, so the file matches `before`.
    z.failWith = dao::err::DiskFull;
    EXPECT_EQ(account(z, zelMTRTEdit, n, zelATNone, rt::Variant("新名"), rt::Variant(50), M, M, M, 1),
              dao::err::DiskFull);
    EXPECT_EQ(contents(db), before);
    z.failWith = 0;
    z.calls.clear();
    EXPECT_EQ(account(z, zelMTRTEdit, n, zelATNone, M, rt::Variant(50), M, M, M, 1), 0);
    // The successful change makes exactly one rebuild call, and the account number appears in the
    // middle of it.
    EXPECT_EQ(z.calls, QStringList{QStringLiteral("CalcBalance 1 %1 1").arg(a)});
    EXPECT_EQ(stored(a, "OpeningBalance").toCurrency(), rt::Currency::fromLong(50));
    // Other changes and investment accounts rebuild nothing.
    z.calls.clear();
    EXPECT_EQ(account(z, zelMTRTEdit, n, zelATNone, rt::Variant("又一名")), 0);
    rt::Variant inv = rt::Variant::empty();
    EXPECT_EQ(account(z, zelMTRTNew, inv, zelATInvestment, rt::Variant("股票")), 0);
    EXPECT_EQ(account(z, zelMTRTEdit, inv, zelATNone, M, rt::Variant(50)), 0);
    EXPECT_TRUE(z.calls.isEmpty());
}

TEST_F(RecordsAccountTest, CommonInfoRemembersTheLastAccount)
{
    const long a = newAccount(zelATSavings, "储蓄");
    auto info = table(db, QStringLiteral("CommonInfo"));
    // The last opened account is the final argument, and `flag` fills the slot right after
    // zelLTNone. Every other slot is M.
    const auto call = [&](int32_t kind, const rt::Variant& last, const rt::Variant& flag = M) {
        return errorOf([&] {
            EXPECT_TRUE(zel().ModifyCommonInfoTableRecord(kind, db, info, zelLTNone, flag, M, M, M, M, M, M, M, last));
        });
    };
    // Reads the field through a snapshot and closes it before returning the value.
    const auto last = [&] {
        auto rs = db->OpenRecordset("SELECT LastOpenedAccountNumber FROM CommonInfo", dao::dbOpenSnapshot);
        const rt::Variant v = rs->Fields(0);
        rs->Close();
        return v;
    };
    // Every kind tried here other than Edit is refused, even with a valid account number.
    for (int32_t kind : {1, 4, 8, 9, 10, 12})
        EXPECT_EQ(call(kind, rt::Variant(a)), zelENInvalidPara) << kind;
    const auto before = contents(db);
    EXPECT_EQ(call(zelMTRTEdit, M, rt::Variant("other flag")), 0);
    EXPECT_EQ(contents(db), before);
    // A numeric string is accepted and stored as that account number.
    EXPECT_EQ(call(zelMTRTEdit, rt::Variant(QString::number(a))), 0);
    EXPECT_EQ(last().toLong(), a);
    // a + 1 names no account and "abc" is not a number. Both are refused and leave a in place.
    EXPECT_EQ(call(zelMTRTEdit, rt::Variant(a + 1)), zelENInvalidPara);
    EXPECT_EQ(call(zelMTRTEdit, rt::Variant("abc")), zelENInvalidPara);
    EXPECT_EQ(last().toLong(), a);
    EXPECT_EQ(call(zelMTRTEdit, Null), 0);
    EXPECT_TRUE(last().isNull());
    // No transaction is left open by the successes and refusals above.
    EXPECT_EQ(dao::DBEngine::Workspaces(0).TransactionLevel(), 0);
    // Duplicating the single CommonInfo row gives two rows, and emptying the table at 220 gives
    // none. Both count as fatal. The table is reopened after each change so that the recordset
    // sees it.
    exec(db, "INSERT INTO CommonInfo SELECT * FROM CommonInfo");
    info = table(db, QStringLiteral("CommonInfo"));
    EXPECT_EQ(call(zelMTRTEdit, M), zelENFatalErr);
    exec(db, "DELETE FROM CommonInfo");
    info = table(db, QStringLiteral("CommonInfo"));
    EXPECT_EQ(call(zelMTRTEdit, M), zelENFatalErr);
}

TEST_F(RecordsAccountTest, NextCheckNumberOfAnAccount)
{
    const long a = newAccount(zelATChecking, "支票");
    exec(db, QStringLiteral("UPDATE Account SET NextCheckNumber=' 0042 ' WHERE AccountNumber=%1").arg(a));
    // A stored value comes back exactly as stored, surrounding spaces included.
    EXPECT_EQ(zel().GetNextCheckNumber(accounts, a), QStringLiteral(" 0042 "));
    exec(db, QStringLiteral("UPDATE Account SET NextCheckNumber='12A' WHERE AccountNumber=%1").arg(a));
    // An invalid stored value yields an empty string and is cleared to Null, so the next call also
    // returns an empty string.
    EXPECT_EQ(zel().GetNextCheckNumber(accounts, a), QString());
    EXPECT_TRUE(stored(a, "NextCheckNumber").isNull());
    EXPECT_EQ(zel().GetNextCheckNumber(accounts, a), QString());
    // An account number that does not exist, or a null recordset, is refused.
    EXPECT_EQ(errorOf([&] { zel().GetNextCheckNumber(accounts, a + 1); }), zelENInvalidPara);
    dao::RecordsetPtr none;
    EXPECT_EQ(errorOf([&] { zel().GetNextCheckNumber(none, a); }), zelENInvalidPara);
}

} // namespace
