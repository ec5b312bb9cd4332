/*
 * Computes each payee's net over the common rows of a date range and turns the nets into chart or
 * report entries. netsByPayee reads the rows once and sums Total per payee, type and account pair.
 * It reads every account's type once, and SignRules then gives each sum its sign. totalNetOfPayee
 * adds up the nets for one payee's rows or for the rows without a payee. paymentsByPayee makes one
 * entry per named payee plus one for the rows without a payee. GetPaymentsByPayeeData runs
 * paymentsByPayee and writes the entries into the caller's arrays.
 */
#include "ravlet/builders/PaymentsByPayee.h"

#include <unordered_map>

#include "platform/db/DaoErrors.h"
#include "platform/db/QueryRows.h"
#include "platform/runtime/Error.h"
#include "ravlet/builders/SignRules.h"
#include "ravlet/totals/QueryText.h"
#include "zel/ZelEnums.h"
#include "ravlet/clsRavlet.h"
#include "zel/clsZel.h"

namespace ravlet {
namespace {

// A missing fund account also maps to this key, and netsByPayee then passes -1 as its type.
constexpr long kNoPayee = -1000000;  // the key of the rows without payee (payee numbers are 16-bit)

// The key of the rows that go the same way for the same payee: payee, type and the two accounts.
struct Way {
    long payee, type, account, other;
    // The defaulted equality compares all four fields, which the hash map needs alongside WayHash.
    bool operator==(const Way&) const = default;
};

struct WayHash {
    size_t operator()(const Way& w) const
    {
        // Payee and account fill the high and low 32 bits of one word, type and fund account those
        // of another. Negative values such as kNoPayee are first cast to 32 bits so they stay in
        // their half. For example, payee 3, account 7, type 2 and fund 9 hash (3<<32|7)*31 +
        // (2<<32|9).
        return std::hash<uint64_t>()((uint64_t(uint32_t(w.payee)) << 32 | uint32_t(w.account)) * 31 +
                                     (uint64_t(uint32_t(w.type)) << 32 | uint32_t(w.other)));
    }
};

// Nets by payee (kNoPayee for the rows without one) of the common rows in the range that meet
// `condition`.
std::unordered_map<long, rt::Currency> netsByPayee(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to,
                                                   const QString& condition)
{
    // One walk over the rows, summed per payee, type and pair of accounts (which is what decides
    // their direction) in a hash table; each sum then takes its sign once.
    std::unordered_map<Way, rt::Currency, WayHash> byWay;
    // A Null payee or fund account becomes kNoPayee, so every key field is a whole number.
    const auto number = [](const rt::Variant& v) { return v.isNull() ? kNoPayee : sql::wholeNumber(v); };
    // Split-share rows are excluded in SQL. Fields are read by position: payee, type, account,
    // fund account, total.
    dao::ReadQueryRows(*db,
                       QStringLiteral("SELECT T1.PayeeNumber,T1.TransactionType,T1.AccountNumber,"
                                      "T1.ToOrFundAccountNumber,T1.Total FROM TransactionRecord AS T1"
                                      " WHERE T1.TransactionRecordType=%1 AND T1.TransactionType<>%2"
                                      " AND T1.TransactionDate>=%3 AND T1.TransactionDate<=%4%5")
                           .arg(NumberText(zelTRTCommon), NumberText(zelTTSplitShares), DateText(zel, from),
                                DateText(zel, to), condition),
                       {}, [&](const dao::QueryRow& row) {
                           const rt::Variant account = row.Fields(2);
                           // A row without an own account has no type to take its sign from, so
                           // the whole call is cancelled.
                           if (account.isNull())
                               rt::raise(zelENCancel);
                           byWay[{number(row.Fields(0)), sql::wholeNumber(row.Fields(1)), sql::wholeNumber(account),
                                  number(row.Fields(3))}] += sql::moneyOf(row.Fields(4));
                       });
    SignRules rules(zel);
    // Every account's type, read once.
    std::unordered_map<long, int32_t> accountTypes;
    // Loaded once, so each group finds its account types in memory instead of querying per group.
    for (sql::Query q(db, QStringLiteral("SELECT AccountNumber,AccountType FROM Account")); !q.atEnd(); q.next())
        accountTypes[q.number("AccountNumber", 0)] = int32_t(q.number("AccountType", -1));
    const auto typeOf = [&](long account) {
        const auto found = accountTypes.find(account);
        if (found == accountTypes.end())
            rt::raise(dao::err::NoCurrentRecord);
        return found->second;
    };
    std::unordered_map<long, rt::Currency> nets;
    // Each group is signed once, after summing. The signed sums of one payee then add into that
    // payee's net.
    for (const auto& [way, sum] : byWay)
        nets[way.payee] += rules.payee(sum, int32_t(way.type), typeOf(way.account),
                                       way.other == kNoPayee ? -1 : typeOf(way.other));
    return nets;
}

} // namespace

rt::Currency totalNetOfPayee(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to, long payeeNumber,
                             bool noPayee)
{
    const QString condition = noPayee ? QStringLiteral(" AND T1.PayeeNumber IS NULL")
                                      : QStringLiteral(" AND T1.PayeeNumber=%1").arg(NumberText(payeeNumber));
    rt::Currency net;
    // The condition keeps a single payee, or only the rows without one, so adding every value
    // covers both cases.
    for (const auto& [payee, amount] : netsByPayee(db, zel, from, to, condition))
        net += amount;
    return net;
}

rt::Currency paymentsByPayee(const dao::DatabasePtr& db, _clsZel& zel, rt::Date from, rt::Date to, int32_t lngKind,
                             EntryList& entries)
{
    const std::unordered_map<long, rt::Currency> nets = netsByPayee(db, zel, from, to, QString());
    rt::Currency received;
    const auto add = [&](rt::Currency net, const QString& label) {
        received += net;
        // Entries show the negated net, that is, paid minus received. For example, a net of 50
        // received shows as -50.
        entries.addData(-net, label);
    };
    for (sql::Query q(db, QStringLiteral("SELECT PayeeNumber,PayeeName FROM Payee ORDER BY PayeeName")); !q.atEnd();
         q.next()) {
        // Payees are walked by name, so entries come out in name order. A payee with no rows or a
        // zero net gets no entry.
        const auto found = nets.find(q.number("PayeeNumber", kNoPayee));
        if (found != nets.end() && found->second != rt::Currency())
            add(found->second, q["PayeeName"].toString());
    }
    // The entry for rows without a payee always comes after every named payee.
    if (const auto none = nets.find(kNoPayee); none != nets.end() && none->second != rt::Currency()) {
        // The separator goes only before the no-payee entry, and only in report mode.
        if (lngKind == rvReportMode)
            entries.addSeparator(0.0);
        add(none->second, QStringLiteral("所有未指定收付人"));
    }
    // received is the sum of the shown nets, negated to match the sign of the entries. For
    // example, nets of 30 and -80 return 50.
    return -received;
}

rt::Currency GetPaymentsByPayeeData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmFromDate,
                                    rt::Date dtmToDate, rt::Variant& dblData, rt::Variant& strRowLabel, int32_t lngKind,
                                    rt::Variant* lngKinds)
{
    EntryList entries;
    // The entries are filled before anything is written to the output arrays, so an error while
    // reading leaves those arrays untouched.
    const rt::Currency total = paymentsByPayee(dbZel, ravlet.objZel(), dtmFromDate, dtmToDate, lngKind, entries);
    entries.toArrays(dblData, strRowLabel, lngKinds);
    return total;
}

} // namespace ravlet
