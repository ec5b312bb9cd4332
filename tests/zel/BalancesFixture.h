#pragma once
// A new data file with accounts, items, transactions and prices written straight into its tables,
// for the tests of the price and balance operations:
//
//   TEST_F(BalancesTest, Something) {
//       account(1, zelATSavings, 100);
//       const int32_t t = tx({.type = zelTTIncrease, .account = 1, .date = day(2002, 1, 5), .total = 50});
//       ASSERT_TRUE(zel().CalcBalance(zelCBTFundReCalcAllTransaction, db, 1, zelFTVOTByDate));
//   }
#include "tests/zel/ZelTestFixture.h"

#include <optional>

#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "zel/ZelEnums.h"

// Rows are written with designated initializers that leave the other fields at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace zeltest {

// One TransactionRecord row; fields left out take the values of a plain common row.
struct Tx {
    int type = zelTTIncrease;
    std::optional<int32_t> account;
    std::optional<int32_t> item;
    std::optional<int32_t> other;
    int recordType = zelTRTCommon;
    rt::Date date = rt::DateSerial(2002, 1, 1);
    QString number;
    int flag = 0;
    double quantity = 0;
    double price = 0;
    double total = 0;
};

inline rt::Variant optionalValue(const std::optional<int32_t>& v)
{
    return v ? rt::Variant(*v) : rt::Variant::null();
}

class BalancesTest : public ZelNewFileTest {
protected:
    static rt::Date day(int y, int m, int d) { return rt::DateSerial(y, m, d); }
    static rt::Currency cur(double v) { return rt::Currency::fromDouble(v); }

    void account(int32_t number, int type, double opening = 0)
    {
        db->Execute(QStringLiteral("INSERT INTO Account (AccountNumber,AccountType,AccountName,OpeningBalance,Balance) "
                                   "VALUES (?,?,?,?,?)"),
                    {number, type, QStringLiteral("帐户%1").arg(number), cur(opening), cur(type == zelATInvestment ? 0 : opening)},
                    dao::dbFailOnError);
    }

    void item(int32_t number)
    {
        db->Execute(QStringLiteral("INSERT INTO AccountItem (AccountItemNumber,AccountItemTypeNumber,AccountItemName) VALUES (?, 0,?)"),
                    {number, QStringLiteral("项目%1").arg(number)}, dao::dbFailOnError);
    }

    // Adds a transaction row and returns its record number.
    int32_t tx(const Tx& t)
    {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("TransactionRecord"), dao::dbOpenTable);
        rs->AddNew();
        rs->setField(QStringLiteral("TransactionType"), t.type);
        rs->setField(QStringLiteral("AccountNumber"), optionalValue(t.account));
        rs->setField(QStringLiteral("AccountItemNumber"), optionalValue(t.item));
        rs->setField(QStringLiteral("ToOrFundAccountNumber"), optionalValue(t.other));
        rs->setField(QStringLiteral("TransactionRecordType"), t.recordType);
        rs->setField(QStringLiteral("TransactionDate"), t.date);
        rs->setField(QStringLiteral("TransactionNumber"), t.number);
        rs->setField(QStringLiteral("TransactionFlagType"), t.flag);
        rs->setField(QStringLiteral("Quantity"), t.quantity);
        rs->setField(QStringLiteral("Price"), t.price);
        rs->setField(QStringLiteral("Total"), cur(t.total));
        rs->Update();
        rs->setBookmark(rs->LastModified());
        const int32_t number = rs->Fields(QStringLiteral("TransactionRecordNumber")).toLong();
        rs->Close();
        return number;
    }

    void link(int32_t parent, int32_t part)
    {
        db->Execute(QStringLiteral("INSERT INTO SplitTransactionInfo (TransactionRecordNumber,SplitTransactionRecordNumber) VALUES (?,?)"),
                    {parent, part}, dao::dbFailOnError);
    }

    void price(int32_t itemNumber, rt::Date date, double value, int source = zelPSTUpdate, int priceType = 0)
    {
        db->Execute(QStringLiteral("INSERT INTO PriceRecord (AccountItemNumber,PriceDate,PriceTypeNumber,PriceSourceType,Price) "
                                   "VALUES (?,?,?,?,?)"),
                    {itemNumber, date, priceType, source, value}, dao::dbFailOnError);
    }

    void setTx(int32_t number, const QString& assignment)
    {
        db->Execute(QStringLiteral("UPDATE TransactionRecord SET ") + assignment + QStringLiteral(" WHERE TransactionRecordNumber=?"), dao::Params{number}, dao::dbFailOnError);
    }

    // One field of the first row of a query (Null when there is none).
    rt::Variant value(const QString& sql, const QString& field, const dao::Params& params = {})
    {
        dao::RecordsetPtr rs = db->OpenRecordset(sql, params, dao::dbOpenSnapshot);
        const rt::Variant v = rs->EOF_() ? rt::Variant::null() : rs->Fields(field);
        rs->Close();
        return v;
    }

    rt::Currency balanceOf(int32_t accountNumber)
    {
        return value(QStringLiteral("SELECT Balance FROM Account WHERE AccountNumber=?"), QStringLiteral("Balance"), {accountNumber})
            .toCurrency();
    }

    rt::Variant runningBalance(int32_t record, int32_t accountNumber)
    {
        return value(QStringLiteral("SELECT Balance FROM BalanceInfo WHERE TransactionRecordNumber=? AND AccountNumber=?"),
                     QStringLiteral("Balance"), {record, accountNumber});
    }

    rt::Variant latestPrice(int32_t itemNumber)
    {
        return value(QStringLiteral("SELECT LatestPrice FROM LatestPriceInfo WHERE AccountItemNumber=?"),
                     QStringLiteral("LatestPrice"), {itemNumber});
    }

    int flagOf(int32_t record)
    {
        return value(QStringLiteral("SELECT TransactionFlagType FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                     QStringLiteral("TransactionFlagType"), {record})
            .toLong();
    }

    // The system price record of an item on a day: its price and source, or Null values.
    std::pair<rt::Variant, rt::Variant> systemPrice(int32_t itemNumber, rt::Date date)
    {
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM PriceRecord WHERE AccountItemNumber=? AND PriceDate=? AND PriceTypeNumber= 0"),
            {itemNumber, date}, dao::dbOpenSnapshot);
        std::pair<rt::Variant, rt::Variant> result{rt::Variant::null(), rt::Variant::null()};
        if (!rs->EOF_())
            result = {rs->Fields(QStringLiteral("Price")), rs->Fields(QStringLiteral("PriceSourceType"))};
        rs->Close();
        return result;
    }
};

// The error number a call raises, or 0 when it returns.
template <class Fn> long errorOf(Fn&& fn)
{
    try {
        fn();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace zeltest
