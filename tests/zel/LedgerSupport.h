#pragma once
// A new data file with accounts, items, payees and categories written straight into its tables, and
// a library object whose price and balance operations can be recorded instead of run, for the
// tests of the transaction ledger:
//
//   TEST_F(LedgerTest, Something) {
//       const int32_t t = write({.type = zelTTIncrease, .account = kSavings, .total = 5});
//       EXPECT_EQ(calls(), QStringList{"CalcBalance 0 account 1 order 0 key 2958465"});
//   }
#include "tests/zel/ZelTestFixture.h"

#include <QMap>
#include <QStringList>
#include <functional>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "zel/ZelEnums.h"

namespace ledgertest {

inline QString text(const rt::Variant& v)
{
    if (v.isMissing()) return QStringLiteral("-");
    if (v.isNull()) return QStringLiteral("Null");
    if (v.vartype() == rt::VarType::Date) return QString::number(v.toDate().serial, 'g', 12);
    return v.toString();
}

// The library object with UpdatePrice and CalcBalance recorded. While `record` is set the calls are
// only written down (CalcBalance refuses the fund kinds without a register order, as the real one
// does); otherwise they run.
class RecordingZel : public clsZel {
public:
    bool record = true;
    QStringList calls;
    // Called before each recorded call; a test makes a call fail by raising in it.
    std::function<void(const QString&)> onCall;

    bool UpdatePrice(int32_t kind, const dao::DatabasePtr& db, const rt::Variant& number, const rt::Variant& item,
                     const rt::Variant& date, const rt::Variant& priceType, int32_t source, const rt::Variant& price) override
    {
        if (!record)
            return clsZel::UpdatePrice(kind, db, number, item, date, priceType, source, price);
        note(QStringLiteral("UpdatePrice %1 record %2 item %3 date %4").arg(kind).arg(text(number), text(item), text(date)));
        return true;
    }

    bool CalcBalance(int32_t kind, const dao::DatabasePtr& db, const rt::Variant& account, int32_t order,
                     const rt::Variant& para, const rt::Variant& item) override
    {
        if (!record)
            return clsZel::CalcBalance(kind, db, account, order, para, item);
        if (kind <= zelCBTFundReCalcAllTransactionForAllAccount && (order < 0 || order > 2))
            rt::raise(zelENInvalidPara);
        note(QStringLiteral("CalcBalance %1 account %2 order %3 key %4 item %5")
                 .arg(kind).arg(text(account)).arg(order).arg(text(para), text(item)));
        return true;
    }

private:
    void note(const QString& call)
    {
        if (onCall)
            onCall(call);
        calls << call;
    }
};

// The arguments of one ModifyTransactionRecordTableRecord call; every one left out is not passed.
struct Args {
    int mode = zelMTRTNew;
    rt::Variant number = rt::Variant::missing();
    int type = zelTTNone;
    rt::Variant account = rt::Variant::missing();
    rt::Variant item = rt::Variant::missing();
    int recordType = zelTRTNone;
    rt::Variant date = rt::Variant::missing();
    rt::Variant text = rt::Variant::missing();
    rt::Variant other = rt::Variant::missing();
    rt::Variant payee = rt::Variant::missing();
    rt::Variant category = rt::Variant::missing();
    rt::Variant subCategory = rt::Variant::missing();
    rt::Variant class1 = rt::Variant::missing();
    rt::Variant class1Sub = rt::Variant::missing();
    rt::Variant class2 = rt::Variant::missing();
    rt::Variant class2Sub = rt::Variant::missing();
    int flag = zelTFTNone;
    rt::Variant quantity = rt::Variant::missing();
    rt::Variant price = rt::Variant::missing();
    rt::Variant total = rt::Variant::missing();
    rt::Variant comment = rt::Variant::missing();
    rt::Variant parent = rt::Variant::missing();
    int frequency = zelFTNone;
    rt::Variant every = rt::Variant::missing();
    rt::Variant lastDue = rt::Variant::missing();
    int order = zelFTVOTByDate;
};

inline rt::Date day(int y, int m, int d) { return rt::DateSerial(y, m, d); }

// Accounts, items and payees that every ledger test file holds.
enum : int32_t {
    kSavings = 1, kCash = 2, kCard = 3, kLiability = 4, kCreditor = 5, kInvest = 6, kInvest2 = 7, kChecking = 8,
    kItem = 1, kItem2 = 2,
    kPayee = 1, kPayee2 = 2,
    kFood = 100, kFoodSub = 100, kClassItem = 100, kClassSub = 100,
};

class LedgerTest : public ZelNewFileTest {
protected:
    RecordingZel zel;
    dao::RecordsetPtr rec;
    int32_t split = 0;  // the reserved split category

    void SetUp() override
    {
        ZelNewFileTest::SetUp();
        const struct { int32_t number; int type; } accounts[] = {
            {kSavings, zelATSavings}, {kCash, zelATCash}, {kCard, zelATCreditCard}, {kLiability, zelATLiability},
            {kCreditor, zelATCreditorRights}, {kInvest, zelATInvestment}, {kInvest2, zelATInvestment}, {kChecking, zelATChecking},
        };
        for (const auto& a : accounts)
            sql("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) VALUES (?,?,?,?,?)",
                {a.number, a.type, QStringLiteral("帐户%1").arg(a.number), rt::Currency(), rt::Currency()});
        for (int32_t i : {kItem, kItem2})
            sql("INSERT INTO AccountItem (AccountItemNumber,AccountItemTypeNumber,AccountItemName) VALUES (?, 0,?)",
                {i, QStringLiteral("项目%1").arg(i)});
        for (int32_t p : {kPayee, kPayee2})
            sql("INSERT INTO Payee (PayeeNumber,PayeeName) VALUES (?,?)", {p, QStringLiteral("收款人%1").arg(p)});
        sql("INSERT INTO Category (CategoryNumber,CategoryAttr,CategoryType,CategoryName) VALUES (?, 0, 1,?)",
            {kFood, QStringLiteral("食品")});
        sql("INSERT INTO SubCategory (SubCategoryNumber,CategoryNumber,SubCategoryName) VALUES (?,?,?)",
            {kFoodSub, kFood, QStringLiteral("早餐")});
        sql("INSERT INTO Classification (ClassificationNumber,ClassificationName) VALUES (1,?)", {QStringLiteral("地区")});
        sql("INSERT INTO ClassificationItem (ClassificationItemNumber,ClassificationNumber,ClassificationItemName) VALUES (?, 1,?)",
            {kClassItem, QStringLiteral("北京")});
        sql("INSERT INTO ClassificationSubItem (ClassificationSubItemNumber,ClassificationItemNumber,ClassificationSubItemName) VALUES (?,?,?)",
            {kClassSub, kClassItem, QStringLiteral("海淀")});
        split = value("SELECT CategoryNumber FROM Category WHERE CategoryAttr= 9").toLong();
        rec = db->OpenRecordset(QStringLiteral("TransactionRecord"), dao::dbOpenTable);
    }

    void TearDown() override
    {
        if (rec)
            rec->Close();
        rec.reset();
        ZelNewFileTest::TearDown();
    }

    void sql(const char* statement, const dao::Params& params = {})
    {
        db->Execute(QString::fromUtf8(statement), params, dao::dbFailOnError);
    }

    rt::Variant value(const QString& query)
    {
        dao::RecordsetPtr rs = db->OpenRecordset(query, dao::dbOpenSnapshot);
        const rt::Variant v = rs->EOF_() ? rt::Variant::null() : rs->Fields(0);
        rs->Close();
        return v;
    }
    rt::Variant value(const char* query) { return value(QString::fromUtf8(query)); }

    long count(const char* fromClause) { return zeltest::countRows(db, QString::fromUtf8(fromClause)); }

    // One field of a stored transaction.
    rt::Variant field(int32_t record, const char* name)
    {
        return value(QStringLiteral("SELECT %1 FROM TransactionRecord WHERE TransactionRecordNumber=%2")
                         .arg(QString::fromLatin1(name)).arg(record));
    }

    // Fields of a transaction as "name=value" texts, for comparing a row at once.
    QStringList fields(int32_t record, const QStringList& names)
    {
        QStringList out;
        for (const QString& n : names)
            out << n + QLatin1Char('=') + text(field(record, n.toLatin1().constData()));
        return out;
    }

    bool call(Args&& args) { return call(args); }
    bool call(Args& args)
    {
        return zel.ModifyTransactionRecordTableRecord(
            args.mode, db, rec, args.number, args.type, args.account, args.item, args.recordType, args.date, args.text,
            args.other, args.payee, args.category, args.subCategory, args.class1, args.class1Sub, args.class2,
            args.class2Sub, args.flag, args.quantity, args.price, args.total, args.comment, args.parent, args.frequency,
            args.every, args.lastDue, args.order);
    }

    // A New (or any mode) that must succeed; gives the record number written back.
    int32_t write(Args args)
    {
        if (args.mode == zelMTRTNew && args.number.isMissing())
            args.number = rt::Variant(0);
        EXPECT_TRUE(call(args));
        return args.number.isMissing() ? 0 : args.number.toLong();
    }

    // The error number a call raises, 0 when it succeeds.
    long errorOf(Args args)
    {
        try {
            call(args);
        } catch (const rt::Error& e) {
            return e.number();
        }
        return 0;
    }

    long errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const rt::Error& e) {
            return e.number();
        }
        return 0;
    }

    // A common payment of `account` that is a split parent without parts.
    int32_t splitParent(int32_t account = kSavings, int recordType = zelTRTCommon, int type = zelTTDecrease)
    {
        Args p{.type = type, .account = account, .recordType = recordType, .date = day(2002, 3, 1), .text = "101",
               .payee = kPayee, .category = split, .flag = 1, .total = 100};
        if (recordType == zelTRTPaymentCalendar)
            p.frequency = zelFTMonthly;
        return write(p);
    }

    // A row of `base` with its type and accounts, for the tests of rows that follow an account.
    int32_t writeWith(Args base, int type, int32_t account, rt::Variant other, rt::Variant item = rt::Variant::missing())
    {
        base.type = type;
        base.account = account;
        base.other = other;
        base.item = item;
        return write(base);
    }

    // Type, account, other account and category of a row, joined by blanks.
    QString accounts(int32_t record)
    {
        QStringList v;
        for (const char* name : {"TransactionType", "AccountNumber", "ToOrFundAccountNumber", "CategoryNumber"})
            v << text(field(record, name));
        return v.join(' ');
    }

    // Everything stored in the file's ledger tables, for comparing before and after a call.
    QString snapshot()
    {
        QString all;
        for (const char* table : {"TransactionRecord", "SplitTransactionInfo", "PaymentCalendar", "CheckInfo", "BalanceInfo", "Account"}) {
            dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table), dao::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                for (int i = 0; i < rs->FieldCount(); ++i)
                    all += text(rs->Fields(i)) + QLatin1Char('|');
                all += QLatin1Char('\n');
            }
            rs->Close();
        }
        return all;
    }
};

} // namespace ledgertest
