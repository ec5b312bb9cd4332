// Seeded random sequences of the library's own writes (transactions, investment rows, splits made
// through the temporary split rows, direct edits of split parts, void toggles, a split moved to
// another account, account deletions): after every single write the stored running balances,
// balances, values and prices agree with an independent recomputation, in each register order,
// and the full recalculation of the next opening of the file finds nothing to change.
#include "tests/zel/LedgerSupport.h"
#include "tests/zel/ZelInvariants.h"
#include "zel/modZel.h"

#include <random>

using namespace ledgertest;

namespace {

const rt::Variant none = rt::Variant::missing();

class LedgerRandomTest : public LedgerTest, public ::testing::WithParamInterface<int> {
protected:
    int order = zelFTVOTByDate;
    std::mt19937 rng;
    int step = 0;
    int checked = 0;         // library calls checked so far
    QString last;            // the write being checked, for the failure message
    int32_t avoid = 0;       // an account that gets no split parent (0: none)
    int32_t buyInto = 0;     // the investment account of the next buy part (0: either)

    const std::vector<int32_t> fund{kSavings, kCash, kCard, kLiability, kCreditor, kChecking};
    const std::vector<int32_t> investment{kInvest, kInvest2};

    void SetUp() override
    {
        LedgerTest::SetUp();
        zel.record = false;
        order = GetParam();
        rng.seed(uint32_t(20021230 + order));
        for (const int32_t a : fund)
            setOpening(a);
        ASSERT_TRUE(zel.CalcBalance(zelCBTFundReCalcAllTransactionForAllAccount, db, none, order, none, none));
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    template <class T> T pickFrom(const std::vector<T>& v) { return v[size_t(pick(int(v.size())))]; }
    static bool liabilityKind(int32_t a) { return a == kLiability || a == kCreditor; }
    // A fund account other than the given ones that may take a transfer from the first (two
    // liability-kind accounts never transfer to each other); with `noLiability` not one of those.
    int32_t otherFund(int32_t than, int32_t orThan = 0, bool noLiability = false)
    {
        std::vector<int32_t> rest;
        for (const int32_t a : fund)
            if (a != than && a != orThan && !(liabilityKind(a) && (noLiability || liabilityKind(than))))
                rest.push_back(a);
        return pickFrom(rest);
    }
    rt::Date randomDay() { return day(2002, 1, 1) + pick(60); }
    QString randomNumber()
    {
        static const QStringList texts{QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10"),
                                       QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("it's")};
        return texts[pick(int(texts.size()))];
    }
    double cents(int most) { return (1 + pick(most * 100)) / 100.0; }

    void setOpening(int32_t a)
    {
        sql("UPDATE Account SET OpeningBalance=?,Balance=? WHERE AccountNumber=?",
            {rt::Currency::fromDouble(cents(300) - 100), rt::Currency(), a});
    }

    std::vector<int32_t> numbers(const QString& query)
    {
        std::vector<int32_t> out;
        dao::RecordsetPtr rs = db->OpenRecordset(query, dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out.push_back(rs->Fields(0).toLong());
        rs->Close();
        return out;
    }
    // A random row of a query's first column; 0 when it has none.
    int32_t anyOf(const QString& query)
    {
        const std::vector<int32_t> found = numbers(query);
        return found.empty() ? 0 : pickFrom(found);
    }
    QString splitCondition() const { return QStringLiteral("CategoryNumber=%1").arg(split); }

    // Runs one library call and then checks everything derived; false once the test has failed.
    bool check(const QString& what, const std::function<void()>& work)
    {
        last = QStringLiteral("step %1 (order %2): %3").arg(step).arg(order).arg(what);
        ++checked;
        try {
            work();
        } catch (const rt::Error& e) {
            ADD_FAILURE() << last.toStdString() << " raised " << e.number() << ' ' << e.description().toStdString();
            return false;
        }
        const auto agree = zeltest::DerivedDataAgree(db, order);
        EXPECT_TRUE(agree) << "after " << last.toStdString();
        return bool(agree);
    }
    bool writeChecked(const QString& what, Args args)
    {
        args.order = order;
        if (args.mode == zelMTRTNew && args.number.isMissing())
            args.number = rt::Variant(0);
        return check(what, [&] { call(args); });
    }
    bool tempSplit(const QString& what, int kind, rt::Variant parent = none, rt::Variant from = none, rt::Variant to = none)
    {
        return check(what, [&] { zel.ModifyTempSplitTransactionRecord(kind, db, parent, from, to, order); });
    }

    Args randomFundRow()
    {
        const int type = pickFrom<int>({zelTTIncrease, zelTTDecrease, zelTTTransfer});
        Args t{.type = type, .account = pickFrom(fund), .date = randomDay(), .text = randomNumber(), .total = cents(500)};
        if (type == zelTTTransfer)
            t.other = otherFund(t.account.toLong());
        else
            t.category = kFood;
        return t;
    }
    Args randomInvestmentRow()
    {
        const int type = pickFrom<int>({zelTTBuy, zelTTBuy, zelTTSell, zelTTDivident, zelTTReinvestDivident, zelTTTransfer});
        const int32_t account = pickFrom(investment);
        Args t{.type = type, .account = account, .item = pick(2) ? kItem : kItem2, .date = randomDay(), .text = randomNumber()};
        if (type == zelTTTransfer)
            t.other = account == kInvest ? kInvest2 : kInvest;
        else if (type != zelTTReinvestDivident)
            t.other = pickFrom(fund);
        if (type == zelTTDivident) {
            t.total = cents(50);
        } else {
            const double quantity = 1 + pick(100), price = cents(30);
            t.quantity = quantity;
            if (type != zelTTTransfer) {
                t.price = price;
                t.total = rt::Currency::fromDouble(quantity * price).toDouble();
            }
        }
        return t;
    }

    bool newRow()
    {
        const bool investmentRow = pick(3) == 0;
        return writeChecked(investmentRow ? "new investment row" : "new fund row",
                            investmentRow ? randomInvestmentRow() : randomFundRow());
    }

    // A random part row of a split in `parent`'s account `p`, as a temporary row.
    Args randomPart(int32_t p, int kind)
    {
        switch (kind) {
        case 0: return {.type = pick(2) ? zelTTDecrease : zelTTIncrease, .account = p, .category = kFood, .total = cents(200)};
        case 1: return {.type = zelTTTransfer, .account = p, .other = otherFund(p), .total = cents(200)};
        case 2: return {.type = zelTTTransfer, .account = otherFund(p), .other = p, .total = cents(200)};
        default: {
            const double quantity = 1 + pick(50), price = cents(20);
            return {.type = zelTTBuy, .account = buyInto ? buyInto : pickFrom(investment), .item = pick(2) ? kItem : kItem2, .other = p,
                    .quantity = quantity, .price = price, .total = rt::Currency::fromDouble(quantity * price).toDouble()};
        }
        }
    }

    // A payment or receipt of account p split into parts through the temporary split rows; with
    // `reaching` the first part reaches another account (a transfer either way or a buy), or is
    // of kind `firstKind` (0 own, 1 transfer out, 2 transfer in, 3 buy) when that is given.
    bool newSplit(int32_t p, bool reaching, int firstKind = -1)
    {
        const bool voided = pick(6) == 0;
        const int32_t parent = [&] {
            rt::Variant n(0);
            Args a{.mode = zelMTRTNew, .number = n, .type = pick(3) ? zelTTDecrease : zelTTIncrease, .account = p,
                   .recordType = voided ? zelTRTVoid : zelTRTCommon, .date = randomDay(), .text = randomNumber(),
                   .category = split, .total = cents(600), .order = order};
            return check("new split parent", [&] { call(a); }) ? a.number.toLong() : 0;
        }();
        if (!parent)
            return false;
        const int parts = 1 + pick(3);
        for (int i = 0; i < parts; ++i) {
            const int kind = i > 0 ? pick(4) : firstKind >= 0 ? firstKind : reaching ? 1 + pick(3) : pick(4);
            Args part = randomPart(p, kind);
            part.recordType = zelTRTTempSplit;
            if (!writeChecked("new temporary split row", part))
                return false;
        }
        return tempSplit("temporary rows attached", zelMTSTRTSetParentTransactionRecordNumber, parent) &&
               tempSplit("temporary rows cleared", zelMTSTRTDelAllTempSplit);
    }

    bool editCommon()
    {
        const int32_t r = anyOf(QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE "
                                               "TransactionRecordType IN (0,1) AND (CategoryNumber IS NULL OR CategoryNumber<>%1)")
                                    .arg(split));
        if (!r)
            return newRow();
        const int type = field(r, "TransactionType").toLong();
        const int32_t account = field(r, "AccountNumber").toLong();
        Args e{.mode = zelMTRTEdit, .number = r};
        switch (pick(4)) {
        case 0: e.date = randomDay(); e.text = randomNumber(); break;
        case 1:
            if (type == zelTTBuy || type == zelTTSell || type == zelTTReinvestDivident) {
                const double quantity = 1 + pick(100), price = cents(30);
                e.quantity = quantity;
                e.price = price;
                e.total = rt::Currency::fromDouble(quantity * price).toDouble();
            } else if (type == zelTTTransfer && account >= kInvest && account <= kInvest2) {
                e.quantity = 1 + pick(100);
            } else {
                e.total = cents(500);
            }
            break;
        case 2:
            if (account == kInvest || account == kInvest2) {
                if (type != zelTTTransfer && type != zelTTReinvestDivident)
                    e.other = pickFrom(fund);
            } else if (type == zelTTTransfer) {
                e.account = otherFund(field(r, "ToOrFundAccountNumber").toLong());
            } else {
                e.account = pickFrom(fund);
            }
            break;
        default: e.date = randomDay(); break;
        }
        return writeChecked(QStringLiteral("edit of transaction %1").arg(r), e);
    }

    bool voidToggle(const QString& condition, const QString& what)
    {
        const int32_t r = anyOf(QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE ") + condition);
        if (!r)
            return newRow();
        const int recordType = field(r, "TransactionRecordType").toLong();
        return writeChecked(QStringLiteral("%1 %2 of record type %3 voided or restored").arg(what).arg(r).arg(recordType),
                            {.mode = zelMTRTEdit, .number = r, .recordType = recordType ^ zelTRTVoid});
    }

    bool deleteRow()
    {
        const int32_t r = anyOf(QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType IN (0,1,4,5)"));
        if (!r)
            return newRow();
        return writeChecked(QStringLiteral("deletion of transaction %1").arg(r), {.mode = zelMTRTDel, .number = r});
    }

    // A direct edit of a split part: its amount, its date, its void state, or the other account
    // of a transfer part (now and then both accounts, which detaches it).
    bool editPart()
    {
        const int32_t r = anyOf(QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType IN (4,5)"));
        if (!r)
            return newSplit(pickFrom(fund), true);
        const int type = field(r, "TransactionType").toLong();
        const int32_t parentAccount =
            value(QStringLiteral("SELECT T1.AccountNumber FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 WHERE "
                                 "T1.TransactionRecordNumber=T2.TransactionRecordNumber AND T2.SplitTransactionRecordNumber=%1").arg(r))
                .toLong();
        Args e{.mode = zelMTRTEdit, .number = r};
        QString what;
        switch (pick(4)) {
        case 0:
            what = QStringLiteral("amount");
            if (type == zelTTBuy) {
                const double quantity = 1 + pick(50), price = cents(20);
                e.quantity = quantity;
                e.price = price;
                e.total = rt::Currency::fromDouble(quantity * price).toDouble();
            } else {
                e.total = cents(200);
            }
            break;
        case 1: what = QStringLiteral("date"); e.date = randomDay(); break;
        case 2: return voidToggle(QStringLiteral("TransactionRecordNumber=%1").arg(r), QStringLiteral("split part"));
        default:
            if (type != zelTTTransfer)
                return voidToggle(QStringLiteral("TransactionRecordNumber=%1").arg(r), QStringLiteral("split part"));
            what = QStringLiteral("transfer re-pointed");
            if (pick(4) == 0) {
                // Neither side the parent's account any more: the part leaves its split.
                what = QStringLiteral("transfer moved out of its split");
                e.account = otherFund(parentAccount);
                e.other = otherFund(e.account.toLong(), parentAccount);
            } else if (field(r, "AccountNumber").toLong() == parentAccount)
                e.other = otherFund(parentAccount);
            else
                e.account = otherFund(parentAccount);
            break;
        }
        return writeChecked(QStringLiteral("edit of split part %1 of type %2: %3").arg(r).arg(type).arg(what), e);
    }

    bool editParent()
    {
        const int32_t r = anyOf(QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType IN (0,1) AND ") +
                                splitCondition());
        if (!r)
            return newSplit(pickFrom(fund), true);
        if (pick(3) == 0)
            return voidToggle(QStringLiteral("TransactionRecordNumber=%1").arg(r), QStringLiteral("split parent"));
        return writeChecked(QStringLiteral("edit of split parent %1").arg(r),
                            {.mode = zelMTRTEdit, .number = r, .date = randomDay(), .text = randomNumber(), .total = cents(600)});
    }

    // The main program's road for a split whose account the user changes in the transaction
    // dialog: its parts become temporary rows, move with the account, and are attached again to
    // the written transaction.
    bool moveSplit()
    {
        const int32_t r = anyOf(QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType IN (0,1) AND ") +
                                splitCondition());
        if (!r)
            return newSplit(pickFrom(fund), true);
        const int32_t from = field(r, "AccountNumber").toLong();
        const int32_t to = otherFund(from, avoid, true);
        const QString what = QStringLiteral("split %1 moved from account %2 to %3: ").arg(r).arg(from).arg(to);
        return tempSplit(what + QStringLiteral("parts copied"), zelMTSTRTCopyFromSplit, r) &&
               tempSplit(what + QStringLiteral("temporary rows moved"), zelMTSTRTChangeParentAccountNumber, none, from, to) &&
               writeChecked(what + QStringLiteral("transaction written"), {.mode = zelMTRTEdit, .number = r, .account = to}) &&
               tempSplit(what + QStringLiteral("parts attached"), zelMTSTRTSetParentTransactionRecordNumber, r) &&
               tempSplit(what + QStringLiteral("temporary rows cleared"), zelMTSTRTDelAllTempSplit);
    }

    bool userPrice()
    {
        const int32_t item = pick(2) ? kItem : kItem2;
        const rt::Date date = randomDay();
        const double price = cents(30);
        return check(QStringLiteral("price of item %1 written").arg(item), [&] {
            zel.UpdatePrice(zelUPTUserUpdate, db, none, item, date, 0, zelPSTNone, price);
        });
    }

    bool randomWrite()
    {
        ++step;
        const int what = pick(100);
        if (what < 22) return newRow();
        if (what < 34) return newSplit(otherFund(avoid), pick(2) == 0);
        if (what < 48) return editCommon();
        if (what < 55) return voidToggle(QStringLiteral("TransactionRecordType IN (0,1) AND (CategoryNumber IS NULL OR CategoryNumber<>%1)").arg(split),
                                         QStringLiteral("transaction"));
        if (what < 61) return deleteRow();
        if (what < 80) return editPart();
        if (what < 87) return editParent();
        if (what < 94) return moveSplit();
        return userPrice();
    }
    // Deletes account a, then gives the file a new empty account of the same number and type.
    bool deleteAccount(int32_t a)
    {
        ++step;
        dao::RecordsetPtr accounts = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
        const int type = value(QStringLiteral("SELECT AccountType FROM Account WHERE AccountNumber=%1").arg(a)).toLong();
        const bool ok = check(QStringLiteral("deletion of account %1").arg(a), [&] {
            rt::Variant n(a);
            zel.ModifyAccountTableRecord(zelMTRTDel, db, accounts, n, zelATNone, none, none, none, none, none, none, none,
                                         none, none, none, none, none, none, none, none, order);
        });
        accounts->Close();
        if (!ok)
            return false;
        EXPECT_EQ(count("TransactionRecord WHERE TransactionRecordType= 128"), 0) << last.toStdString();
        sql("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (?,?,?,?,?)",
            {a, type, QStringLiteral("帐户%1").arg(a), rt::Currency(), rt::Currency()});
        if (type != zelATInvestment) {
            setOpening(a);
            EXPECT_TRUE(zel.CalcBalance(zelCBTFundReCalcAllTransaction, db, a, order, none, none));
        }
        return check(QStringLiteral("account %1 made again").arg(a), [] {});
    }

    // Everything derived, as stored now.
    QString derived()
    {
        QString text;
        for (const char* query : {"SELECT * FROM BalanceInfo ORDER BY TransactionRecordNumber,AccountNumber",
                                  "SELECT AccountNumber,Balance FROM Account ORDER BY AccountNumber",
                                  "SELECT * FROM LatestPriceInfo ORDER BY AccountItemNumber",
                                  "SELECT AccountItemNumber,PriceDate,PriceTypeNumber,Price,PriceSourceType FROM PriceRecord "
                                  "ORDER BY AccountItemNumber,PriceDate,PriceTypeNumber"}) {
            dao::RecordsetPtr rs = db->OpenRecordset(QString::fromLatin1(query), dao::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                for (int i = 0; i < rs->FieldCount(); ++i)
                    text += ledgertest::text(rs->Fields(i)) + QLatin1Char(' ');
                text += QLatin1Char('\n');
            }
            rs->Close();
        }
        return text;
    }
};

// Each account in turn is deleted after a random history: once when it holds no split of its own
// (others' splits may still reach it) and once when it holds one whose parts reach other accounts.
TEST_P(LedgerRandomTest, EveryWriteKeepsTheDerivedMoneyExact)
{
    constexpr int kStepsPerRound = 10;
    // Every write nests in one transaction made durable before the file is closed, so the file is
    // not synced to disk once per write; the checks read what the writes left.
    struct OuterTransaction {
        bool open = true;
        OuterTransaction() { dao::DBEngine::Workspaces(0).BeginTrans(); }
        ~OuterTransaction()
        {
            if (open)
                dao::DBEngine::Workspaces(0).Rollback();
        }
        void commit()
        {
            dao::DBEngine::Workspaces(0).CommitTrans();
            open = false;
        }
    } outer;
    std::vector<int32_t> accounts = fund;
    accounts.insert(accounts.end(), investment.begin(), investment.end());
    for (const int32_t a : accounts) {
        for (const bool withSplit : {false, true}) {
            avoid = withSplit ? 0 : a;
            for (int i = 0; i < kStepsPerRound; ++i)
                ASSERT_TRUE(randomWrite());
            if (!withSplit) {
                for (const int32_t parent : numbers(QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE "
                                                                   "AccountNumber=%1 AND ").arg(a) + splitCondition()))
                    ASSERT_TRUE(writeChecked(QStringLiteral("deletion of split %1").arg(parent), {.mode = zelMTRTDel, .number = parent}));
            } else if (a != kInvest && a != kInvest2) {
                ASSERT_TRUE(newSplit(a, true));
            } else if (withSplit) {
                // A buy part of a fund account's split holds the item in the investment account.
                buyInto = a;
                ASSERT_TRUE(newSplit(pickFrom(fund), true, 3));
                buyInto = 0;
            }
            ASSERT_TRUE(deleteAccount(a));
        }
    }

    // The opening's full recalculation finds everything as the writes left it.
    outer.commit();
    RecordProperty("checked_calls", checked);
    const QString before = derived();
    rec->Close();
    rec.reset();
    zel.CloseZel(db);
    db->Close();
    db = zel.OpenZel(file().path(), modZel::accessCode(), order);
    ASSERT_TRUE(db);
    rec = db->OpenRecordset(QStringLiteral("TransactionRecord"), dao::dbOpenTable);
    EXPECT_TRUE(zeltest::DerivedDataAgree(db, order));
    EXPECT_EQ(derived().toStdString(), before.toStdString());
}

INSTANTIATE_TEST_SUITE_P(EachRegisterOrder, LedgerRandomTest,
                         ::testing::Values(zelFTVOTByDate, zelFTVOTByNumber, zelFTVOTByEntryOrder));

} // namespace
