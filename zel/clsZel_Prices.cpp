// UpdatePrice: the price records of investment items and their latest prices.
//
// A day's derived system price (source buy or sell) holds the price of the one price-bearing
// transaction of that day that carries the mark 128 in its flag byte. Writing a transaction's
// price moves the mark to it, so a later re-derivation (every opening runs one) finds the same
// price; a voided transaction never holds the mark, and a day left without a transaction that is
// not void loses its derived price. A user's price (source update) is never touched by
// transactions. Re-derivation reads the records and the transactions of all the days concerned
// with two queries and writes only what differs.

#include "zel/clsZel.h"

#include <map>
#include <set>

#include "platform/db/Dao.h"
#include "platform/db/QueryRows.h"
#include "platform/runtime/Error.h"
#include "zel/ZelBalanceRules.h"

using namespace zel::balance;

namespace {

constexpr int kMark = zelTFTPriceRecordTransaction;

// The rows of a day that take part in its price: price-bearing, common, split part or void.
const QString kDayRows = QStringLiteral(
    "(TransactionType= 2 OR TransactionType= 3 OR TransactionType= 5 OR TransactionType= 7) AND (TransactionRecordType= 0 "
    "OR TransactionRecordType= 4 OR TransactionRecordType= 1 OR TransactionRecordType= 5)");

int sourceOf(int transactionType)
{
    return transactionType == zelTTSell ? zelPSTSell : zelPSTBuy;
}

bool isCounting(int recordType)
{
    return recordType == zelTRTCommon || recordType == zelTRTSplit;
}

// The price records of one call: a table recordset on PriceRecord by its key.
class PriceRecords {
public:
    explicit PriceRecords(const dao::DatabasePtr& db)
        : rs_(db->OpenRecordset(QStringLiteral("PriceRecord"), dao::dbOpenTable))
    {
        rs_->setIndex(QStringLiteral("PrimaryIndex"));
    }
    ~PriceRecords()
    {
        if (rs_->IsOpen())
            rs_->Close();
    }

    bool seek(int32_t item, rt::Date date, int32_t priceType)
    {
        rs_->Seek(QStringLiteral("="), item, date, priceType);
        return !rs_->NoMatch();
    }

    // Writes a price; a user's system price is kept against a price from a transaction.
    // Returns whether the record now holds the given price.
    bool write(int32_t item, rt::Date date, int32_t priceType, int source, double price, int32_t system)
    {
        if (!seek(item, date, priceType)) {
            rs_->AddNew();
            rs_->setField(QStringLiteral("AccountItemNumber"), item);
        } else {
            if (source != zelPSTUpdate && rs_->Fields(QStringLiteral("PriceSourceType")).toLong() == zelPSTUpdate
                && priceType == system)
                return false;
            rs_->Edit();
        }
        rs_->setField(QStringLiteral("PriceDate"), date);
        rs_->setField(QStringLiteral("PriceTypeNumber"), priceType);
        rs_->setField(QStringLiteral("PriceSourceType"), source);
        rs_->setField(QStringLiteral("Price"), price);
        rs_->Update();
        return true;
    }

    void remove(int32_t item, rt::Date date, int32_t priceType)
    {
        if (seek(item, date, priceType))
            rs_->Delete();
    }

    // Sets price and source of the current record when they differ.
    void setCurrent(double price, int source)
    {
        if (rs_->Fields(QStringLiteral("Price")).toDouble() == price
            && rs_->Fields(QStringLiteral("PriceSourceType")).toLong() == source)
            return;
        rs_->Edit();
        rs_->setField(QStringLiteral("Price"), price);
        rs_->setField(QStringLiteral("PriceSourceType"), source);
        rs_->Update();
    }

private:
    dao::RecordsetPtr rs_;
};

// Which days to re-derive: every day of every item, of one item, or one day of one item.
struct DayScope {
    std::optional<int32_t> item;
    std::optional<rt::Date> day;

    QString condition(const QString& dateField, dao::Params& params) const
    {
        QString text;
        if (item) {
            text += QStringLiteral(" AND AccountItemNumber=?");
            params.push_back(*item);
        }
        if (day) {
            text += QStringLiteral(" AND ") + dateField + QStringLiteral(">=? AND ") + dateField + QStringLiteral("<?");
            params.push_back(dayOf(*day));
            params.push_back(nextDay(*day));
        }
        return text;
    }
};

struct DerivedRecord {
    rt::Date priceDate;
};

struct DayRow {
    int32_t number;
    int type;
    int recordType;
    int flag;
    double price;
};

using DayKey = std::pair<int32_t, double>;  // item, day serial

void setMark(const dao::DatabasePtr& db, int32_t record, bool marked)
{
    db->Execute(marked ? QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=TransactionFlagType+ 128 "
                                        "WHERE TransactionRecordNumber=? AND TransactionFlagType< 128")
                       : QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=TransactionFlagType- 128 "
                                        "WHERE TransactionRecordNumber=? AND TransactionFlagType>= 128"), dao::Params{record});
}

// Derives again each derived system price in the scope from its day's transactions. Returns the
// items it looked at.
std::set<int32_t> rederive(const dao::DatabasePtr& db, PriceRecords& records, int32_t system, const DayScope& scope)
{
    std::map<DayKey, DerivedRecord> derived;
    std::set<int32_t> items;
    {
        dao::Params params{system};
        const QString sql = QStringLiteral("SELECT AccountItemNumber,PriceDate,PriceSourceType FROM PriceRecord WHERE PriceTypeNumber=?")
                            + scope.condition(QStringLiteral("PriceDate"), params);
        dao::ReadQueryRows(*db, sql, params, [&](const dao::QueryRow& row) {
            const int32_t item = row.Long(0);
            const rt::Date date = row.Date(1);
            items.insert(item);
            if (row.Long(2) != zelPSTUpdate)
                derived[{item, dayOf(date).serial}] = {date};
        });
    }
    if (derived.empty())
        return items;

    std::map<DayKey, std::vector<DayRow>> days;
    {
        dao::Params params;
        const QString sql =
            QStringLiteral("SELECT TransactionRecordNumber,AccountItemNumber,TransactionType,TransactionRecordType,"
                           "TransactionDate,TransactionFlagType,Price FROM TransactionRecord WHERE ")
            + kDayRows + QStringLiteral(" AND AccountItemNumber IS NOT NULL")
            + scope.condition(QStringLiteral("TransactionDate"), params) + QStringLiteral(" ORDER BY TransactionRecordNumber");
        // Walked once, each row read where the engine stands on it: every priced row of the file
        // when all days are derived again.
        dao::ReadQueryRows(*db, sql, params, [&](const dao::QueryRow& row) {
            const DayKey key{row.Long(1), dayOf(row.Date(4)).serial};
            if (derived.count(key))
                days[key].push_back({row.Long(0), int(row.Long(2)), int(row.Long(3)), int(row.Long(5)), row.Double(6)});
        });
    }

    for (const auto& [key, record] : derived) {
        const std::vector<DayRow>& rows = days[key];
        // The first marked row that is not void keeps the mark; else the last row not void takes it.
        const DayRow* keeper = nullptr;
        for (const DayRow& r : rows)
            if (r.flag >= kMark && isCounting(r.recordType)) {
                keeper = &r;
                break;
            }
        for (auto r = rows.rbegin(); !keeper && r != rows.rend(); ++r)
            if (isCounting(r->recordType))
                keeper = &*r;
        for (const DayRow& r : rows)
            if (&r != keeper && r.flag >= kMark)
                setMark(db, r.number, false);
        if (!records.seek(key.first, record.priceDate, system))
            continue;
        if (!keeper) {
            records.remove(key.first, record.priceDate, system);
            continue;
        }
        if (keeper->flag < kMark)
            setMark(db, keeper->number, true);
        records.setCurrent(keeper->price, sourceOf(keeper->type));
    }
    return items;
}

// Makes the item's LatestPriceInfo row hold its newest system price and moves the investment
// values by the change.
void refreshLatestPrice(clsZel& zel, const dao::DatabasePtr& db, int32_t item, int32_t system)
{
    dao::RecordsetPtr latest = db->OpenRecordset(QStringLiteral("LatestPriceInfo"), dao::dbOpenTable);
    latest->setIndex(QStringLiteral("PrimaryIndex"));
    latest->Seek(QStringLiteral("="), item);
    const bool had = !latest->NoMatch();
    const double oldPrice = had ? latest->Fields(QStringLiteral("LatestPrice")).toDouble() : 0;

    dao::RecordsetPtr newest = db->OpenRecordset(
        QStringLiteral("SELECT TOP 1 Price FROM PriceRecord WHERE AccountItemNumber=? AND PriceTypeNumber=? ORDER BY PriceDate DESC"),
        {item, system}, dao::dbOpenSnapshot);
    double newPrice = 0;
    if (newest->EOF_()) {
        if (had)
            latest->Delete();
    } else {
        newPrice = newest->Fields(0).toDouble();
        if (!had) {
            latest->AddNew();
            latest->setField(QStringLiteral("AccountItemNumber"), item);
        } else {
            latest->Edit();
        }
        latest->setField(QStringLiteral("LatestPrice"), newPrice);
        latest->Update();
    }
    newest->Close();
    latest->Close();
    if (newPrice != oldPrice)
        zel.CalcBalance(zelCBTInvestmentAccountItemPriceChangeForAllAccount, db, rt::Variant::missing(), zelFTVOTNone,
                        newPrice - oldPrice, item);
}

std::vector<int32_t> allItems(const dao::DatabasePtr& db)
{
    std::vector<int32_t> items;
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT AccountItemNumber FROM AccountItem"), dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        items.push_back(rs->Fields(0).toLong());
    rs->Close();
    return items;
}

// A price-bearing transaction of an investment account, as kinds 0 and 2 read it.
struct PricedTransaction {
    int32_t item;
    rt::Date day;
    int type;
    int recordType;
    double price;
};

PricedTransaction pricedTransaction(const dao::DatabasePtr& db, const rt::Variant& number)
{
    if (number.isMissing())
        fail(zelENWantingPara);
    const auto record = asLong(number);
    if (!record)
        fail(zelENInvalidPara);
    dao::RecordsetPtr tr = db->OpenRecordset(QStringLiteral("TransactionRecord"), dao::dbOpenTable);
    tr->setIndex(QStringLiteral("PrimaryIndex"));
    tr->Seek(QStringLiteral("="), *record);
    if (tr->NoMatch())
        fail(zelENInvalidPara);
    const rt::Variant account = tr->Fields(QStringLiteral("AccountNumber"));
    if (account.isNull())
        fail(zelENInvalidPara);
    {
        dao::RecordsetPtr ac = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
        ac->setIndex(QStringLiteral("PrimaryIndex"));
        ac->Seek(QStringLiteral("="), account);
        if (ac->NoMatch())
            fail(dao::err::NoCurrentRecord);
        const bool investment = ac->Fields(QStringLiteral("AccountType")).toLong() == zelATInvestment;
        ac->Close();
        if (!investment)
            fail(zelENInvalidPara);
    }
    const rt::Variant item = tr->Fields(QStringLiteral("AccountItemNumber"));
    if (item.isNull())
        fail(zelENInvalidPara);
    PricedTransaction t{item.toLong(), dayOf(tr->Fields(QStringLiteral("TransactionDate")).toDate()),
                        int(tr->Fields(QStringLiteral("TransactionType")).toLong()),
                        int(tr->Fields(QStringLiteral("TransactionRecordType")).toLong()),
                        tr->Fields(QStringLiteral("Price")).toDouble()};
    tr->Close();
    if (!isPriceBearing(t.type))
        fail(zelENInvalidPara);
    return t;
}

// Kind 0: the transaction's price becomes its day's system price, and the day's mark moves to it.
// A transaction that does not count (void, scheduled) sets no price: its day is derived again.
void priceFromTransaction(const dao::DatabasePtr& db, PriceRecords& records, int32_t system, int32_t number,
                          const PricedTransaction& t)
{
    if (!isCounting(t.recordType)) {
        rederive(db, records, system, {t.item, t.day});
        return;
    }
    if (!records.write(t.item, t.day, system, sourceOf(t.type), t.price, system))
        return;
    db->Execute(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=TransactionFlagType- 128 WHERE ") + kDayRows
                    + QStringLiteral(" AND AccountItemNumber=? AND TransactionDate>=? AND TransactionDate<? "
                                     "AND TransactionFlagType>= 128 AND TransactionRecordNumber<>?"),
                {t.item, t.day, nextDay(t.day), number});
    setMark(db, number, true);
}

// The item, date, price type and price of kinds 1, 3, 5, 6 and 7, each converted when the kind
// needs it: zelENWantingPara when one is missing, zelENInvalidPara when one does not convert.
struct PriceArguments {
    int32_t item = 0;
    rt::Date date;
    int32_t priceType = 0;
    double price = 0;
};

PriceArguments priceArguments(const rt::Variant& item, const rt::Variant* date, const rt::Variant* priceType,
                              const rt::Variant* price)
{
    for (const rt::Variant* v : {&item, date, priceType, price})
        if (v && v->isMissing())
            fail(zelENWantingPara);
    PriceArguments a;
    const auto i = asLong(item);
    const auto d = date ? asDate(*date) : std::optional<rt::Date>(rt::Date());
    const auto t = priceType ? asLong(*priceType) : std::optional<int32_t>(0);
    const auto p = price ? asDouble(*price) : std::optional<double>(0);
    if (!i || !d || !t || !p)
        fail(zelENInvalidPara);
    a.item = *i;
    a.date = dayOf(*d);
    a.priceType = *t;
    a.price = *p;
    return a;
}

} // namespace

bool clsZel::UpdatePrice(
    int32_t lngUpdateType,
    const dao::DatabasePtr& dbZel,
    const rt::Variant& varTransactionRecordNumber,
    const rt::Variant& varAccountItemNumber,
    const rt::Variant& varDate,
    const rt::Variant& varPriceTypeNumber,
    int32_t lngPriceSourceType,
    const rt::Variant& varPrice)
{
    if (!dbZel)
        fail(zelENInvalidPara);
    const int32_t system = systemPriceType(dbZel);
    // A kind that does no work is refused rather than reported as done.
    if (lngUpdateType < zelUPTAutoUpdateByTransaction || lngUpdateType > zelUPTUpdateLatestPriceForAllAccountItem)
        fail(zelENInvalidPara);

    WorkspaceTransaction transaction;
    {
        PriceRecords records(dbZel);
        std::set<int32_t> touched;
        switch (lngUpdateType) {
        case zelUPTAutoUpdateByTransaction:
        case zelUPTAutoUpdateByVoidTransaction: {
            const PricedTransaction t = pricedTransaction(dbZel, varTransactionRecordNumber);
            if (lngUpdateType == zelUPTAutoUpdateByTransaction)
                priceFromTransaction(dbZel, records, system, varTransactionRecordNumber.toLong(), t);
            else
                rederive(dbZel, records, system, {t.item, t.day});
            touched.insert(t.item);
            break;
        }
        case zelUPTAutoUpdateByDelTransaction: {
            const PriceArguments a = priceArguments(varAccountItemNumber, &varDate, nullptr, nullptr);
            rederive(dbZel, records, system, {a.item, a.date});
            touched.insert(a.item);
            break;
        }
        case zelUPTAutoUpdateByAllTransaction: {
            const PriceArguments a = priceArguments(varAccountItemNumber, nullptr, nullptr, nullptr);
            rederive(dbZel, records, system, {a.item, std::nullopt});
            touched.insert(a.item);
            break;
        }
        case zelUPTAutoUpdateByAllTransactionForAllAccountItem:
        case zelUPTUpdateLatestPriceForAllAccountItem: {
            if (lngUpdateType == zelUPTAutoUpdateByAllTransactionForAllAccountItem)
                rederive(dbZel, records, system, {});
            for (const int32_t item : allItems(dbZel))
                touched.insert(item);
            break;
        }
        case zelUPTUserUpdate: {
            const PriceArguments a = priceArguments(varAccountItemNumber, &varDate, &varPriceTypeNumber, &varPrice);
            int source = lngPriceSourceType;
            if (source == zelPSTNone)
                source = zelPSTUpdate;
            else if (source < zelPSTBuy || source > zelPSTUpdate)
                fail(zelENInvalidPara);
            records.write(a.item, a.date, a.priceType, source, a.price, system);
            touched.insert(a.item);
            break;
        }
        case zelUPTDel: {
            const PriceArguments a = priceArguments(varAccountItemNumber, &varDate, &varPriceTypeNumber, nullptr);
            records.remove(a.item, a.date, a.priceType);
            touched.insert(a.item);
            break;
        }
        case zelUPTUpdateLatestPrice: {
            const PriceArguments a = priceArguments(varAccountItemNumber, nullptr, nullptr, nullptr);
            touched.insert(a.item);
            break;
        }
        }
        for (const int32_t item : touched)
            refreshLatestPrice(*this, dbZel, item, system);
    }
    transaction.commit();
    return true;
}
