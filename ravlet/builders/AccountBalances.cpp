/*
 * Builds the amount and label lists for balance reports and charts as of a date. BalancesAsOfDate
 * reads the accounts from an SQL query and fills in every balance from one pass over the day's
 * balances. The builders then split the accounts into an asset side (positive balances) and a
 * liability side (negative balances, negated), total each side with sideTotal, and list accounts
 * or account families into an EntryList. The EntryList then writes dblAmounts, strLabels and, when
 * given, lngKinds. lngKind chooses between report mode (headings, separators, totals, typed
 * labels) and chart mode (rvChartMode), where liabilities are shown below zero.
 */
#include "ravlet/builders/AccountBalances.h"

#include <algorithm>

#include "platform/runtime/Convert.h"
#include "ravlet/clsRavlet.h"
#include "zel/ZelBalancesAsOfDate.h"
#include "zel/clsZel.h"

namespace ravlet {
namespace {

const QString& accountsByName()
{
    // Static, so every call shares one QString; rows come out by name, then type, then number,
    // which is the order the entries are listed in.
    static const QString sql = QStringLiteral("SELECT * FROM Account ORDER BY AccountName,AccountType,AccountNumber");
    return sql;
}

// The amount an account adds to a side: the balance for assets, the negated balance for
// liabilities; zero when the account is not on that side.
rt::Currency onSide(rt::Currency balance, int side)
{
    // Each account lands on at most one side: a balance of -120 gives 120 on side -1 and zero on
    // side +1. Any side not above zero takes the liability branch.
    if (side > 0)
        return balance > rt::Currency() ? balance : rt::Currency();
    return balance < rt::Currency() ? -balance : rt::Currency();
}

// The side's total over the accounts: what TotalAssets, TotalLiabilities and TotalCreditCardDebt
// give for the same accounts, taken from the balances already read instead of reading every
// balance again.
rt::Currency sideTotal(const std::vector<AccountBalance>& accounts, int side)
{
    // A default Currency is zero. For balances 100, -40 and 25 this gives 125 on side +1 and 40 on
    // side -1.
    rt::Currency total;
    for (const AccountBalance& a : accounts)
        total += onSide(a.balance, side);
    return total;
}

// One entry per account of one side, lumped against the side's total (the members of the
// current-position family and both sides of the balances builder).
void listAccounts(_clsZel& zel, const std::vector<AccountBalance>& accounts, int side, rt::Currency total,
                  int32_t lngKind, bool typedLabels, int shownSign, EntryList& entries,
                  const std::function<void()>& beforeFirst)
{
    // Accounts with nothing on this side are skipped before Qualifies is asked. Accounts it
    // rejects get no entry here; closeSide later receives the side total and the remainder label.
    const double threshold = LumpingThreshold(lngKind);
    bool first = true;
    for (const AccountBalance& account : accounts) {
        const rt::Currency amount = onSide(account.balance, side);
        if (amount == rt::Currency() || !Qualifies(amount, total, threshold))
            continue;
        // The callback runs once, just before the first listed entry, so a side with no listed
        // account gets no heading.
        if (first)
            beforeFirst();
        first = false;
        entries.addData(amount, typedLabels ? TypedAccountLabel(zel, account) : account.name, shownSign);
    }
}

// Lists one side only and returns that side's total, not a net amount; typed labels are used only
// outside chart mode.
rt::Currency currentPosition(clsRavlet& ravlet, const dao::DatabasePtr& db, rt::Date date, const QString& sql,
                             int side, bool typedReportLabels, const QString& remainder, rt::Variant& dblAmounts,
                             rt::Variant& strLabels, int32_t lngKind, rt::Variant* lngKinds)
{
    _clsZel& zel = ravlet.objZel();
    EntryList entries;
    const std::vector<AccountBalance> accounts = BalancesAsOfDate(ravlet, db, sql, date);
    const rt::Currency total = sideTotal(accounts, side);
    listAccounts(zel, accounts, side, total, lngKind,
                 typedReportLabels && lngKind != rvChartMode, 1, entries, [] {});
    entries.closeSide(total, lngKind, true, remainder);
    entries.toArrays(dblAmounts, strLabels, lngKinds);
    return total;
}

} // namespace

std::vector<AccountBalance> BalancesAsOfDate(clsRavlet& ravlet, const dao::DatabasePtr& db, const QString& sql,
                                             rt::Date dtmToDate)
{
    std::vector<AccountBalance> accounts;
    // Balances start at zero here and are filled in below, once every row has been read.
    ForEachRow(db, sql, [&](const dao::Recordset& row) {
        AccountBalance a{rt::CLng(row.Fields(u"AccountNumber")), rt::CLng(row.Fields(u"AccountType")),
                         rt::CStr(row.Fields(u"AccountName")), rt::Currency()};
        accounts.push_back(a);
    });
    // Every balance of the day in one pass: asking account by account walks the transactions
    // once per account.
    const zel::AccountBalances balances = ravlet.BalancesAsOfDate(db, dtmToDate);
    // The account number is the key into the day's balances.
    for (AccountBalance& a : accounts)
        a.balance = balances.of(a.number);
    return accounts;
}

QString TypedAccountLabel(_clsZel& zel, const AccountBalance& account)
{
    // The label is the account type's name, a colon, then the account name.
    return rt::CStr(zel.GetAccountTypeInfo(zelAccountTypeName, account.type)) + u':' + account.name;
}

rt::Currency GetAccountBalancesData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                                    rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                                    rt::Variant* lngKinds)
{
    _clsZel& zel = ravlet.objZel();
    const bool report = lngKind != rvChartMode;
    EntryList entries;
    const std::vector<AccountBalance> accounts = BalancesAsOfDate(ravlet, dbZel, accountsByName(), dtmToDate);
    const rt::Currency assets = sideTotal(accounts, +1);
    // The asset heading is added only in report mode and only when at least one asset account is
    // listed.
    listAccounts(zel, accounts, +1, assets, lngKind, report, 1, entries, [&] {
        if (report)
            entries.addHeading(QStringLiteral("资产"));
    });
    entries.closeSide(assets, lngKind, true, QStringLiteral("所有其他资产"));
    // A side total of zero adds no separator or total line.
    if (report && assets != rt::Currency()) {
        entries.addSeparator();
        entries.addTotal(assets, QStringLiteral("资产合计"));
    }
    const rt::Currency liabilities = sideTotal(accounts, -1);
    // Liability entries start only after the asset side has been closed.
    entries.startSide();
    // In a chart the whole liability side stands below zero, its remainder included.
    const int shownSign = report ? 1 : -1;
    listAccounts(zel, accounts, -1, liabilities, lngKind, report, shownSign, entries, [&] {
        if (report) {
            entries.addSeparator();
            entries.addHeading(QStringLiteral("负债"));
        }
    });
    entries.closeSide(liabilities, lngKind, true, QStringLiteral("所有其他负债"), shownSign);
    if (report && liabilities != rt::Currency()) {
        entries.addSeparator();
        entries.addTotal(liabilities, QStringLiteral("负债合计"));
    }
    entries.toArrays(dblAmounts, strLabels, lngKinds);
    // Net amount: with assets 125 and liabilities 40 the result is 85.
    return assets - liabilities;
}

rt::Currency GetNetWorthData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                             rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                             rt::Variant* lngKinds)
{
    struct Family {
        const char16_t* label;
        std::vector<int32_t> types;  // empty: every type but credit card and liability
    };
    // Credit card and liability types appear among the asset families, so a positive balance on
    // such an account still counts as an asset. A credit card holding a credit of 20 is summed
    // into the last asset family.
    static const std::vector<Family> assetFamilies{
        {u"储蓄、支票、银行类帐户", {zelATSavings, zelATChecking, zelATBank}},
        {u"现金类帐户", {zelATCash}},
        {u"普通资产类帐户", {zelATAsset}},
        {u"债权类帐户", {zelATCreditorRights}},
        {u"投资类帐户", {zelATInvestment}},
        {u"其他资产帐户", {zelATCreditCard, zelATLiability, zelATOther}},
    };
    // The three liability families are disjoint: the empty list takes every type but credit card
    // and liability, so each negative balance is summed into exactly one of them. For example, a
    // checking account overdrawn by 50 adds 50 to the last family.
    static const std::vector<Family> liabilityFamilies{
        {u"信用卡类帐户", {zelATCreditCard}},
        {u"负债类帐户", {zelATLiability}},
        {u"其他负债帐户", {}},
    };
    const auto inFamily = [](const Family& f, int32_t type) {
        if (f.types.empty())
            return type != zelATCreditCard && type != zelATLiability;
        return std::find(f.types.begin(), f.types.end(), type) != f.types.end();
    };
    const bool report = lngKind != rvChartMode;
    // Each account's balance is read once and summed into the families it belongs to.
    const std::vector<AccountBalance> accounts =
        BalancesAsOfDate(ravlet, dbZel, QStringLiteral("SELECT * FROM Account ORDER BY AccountNumber"), dtmToDate);
    EntryList entries;
    const auto listSide = [&](const std::vector<Family>& families, int side, rt::Currency total,
                              const QString& heading, const QString& totalLabel) {
        bool first = true;
        for (const Family& family : families) {
            // Families are never lumped; one with a zero sum is skipped, and its heading is added
            // only before the first family that has a sum.
            rt::Currency sum;
            for (const AccountBalance& a : accounts)
                if (inFamily(family, a.type))
                    sum += onSide(a.balance, side);
            if (sum == rt::Currency())
                continue;
            if (first && report) {
                if (side < 0)
                    entries.addSeparator();
                entries.addHeading(heading);
            }
            first = false;
            // The sign is -1 only for liabilities in chart mode, matching the balances builder.
            entries.addData(sum, QString::fromUtf16(family.label), side < 0 && !report ? -1 : 1);
        }
        // Total lines here depend only on a nonzero side total, not on report mode.
        if (total != rt::Currency()) {
            entries.addSeparator();
            entries.addTotal(total, totalLabel);
        }
    };
    const rt::Currency assets = sideTotal(accounts, +1);
    listSide(assetFamilies, +1, assets, QStringLiteral("资产"), QStringLiteral("资产合计"));
    const rt::Currency liabilities = sideTotal(accounts, -1);
    listSide(liabilityFamilies, -1, liabilities, QStringLiteral("负债"), QStringLiteral("负债合计"));
    entries.toArrays(dblAmounts, strLabels, lngKinds);
    return assets - liabilities;
}

rt::Currency GetCurrentAssetsData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                                  rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                                  rt::Variant* lngKinds)
{
    return currentPosition(ravlet, dbZel, dtmToDate, accountsByName(), +1, true, QStringLiteral("所有其他"),
                           dblAmounts, strLabels, lngKind, lngKinds);
}

rt::Currency GetCurrentLiabilitiesData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                                       rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                                       rt::Variant* lngKinds)
{
    return currentPosition(ravlet, dbZel, dtmToDate, accountsByName(), -1, true, QStringLiteral("所有其他"),
                           dblAmounts, strLabels, lngKind, lngKinds);
}

rt::Currency GetCreditCardDebtData(clsRavlet& ravlet, const dao::DatabasePtr& dbZel, rt::Date dtmToDate,
                                   rt::Variant& dblAmounts, rt::Variant& strLabels, int32_t lngKind,
                                   rt::Variant* lngKinds)
{
    // Only credit card accounts are read, so the total is their debt; labels are plain account
    // names even in report mode.
    return currentPosition(ravlet, dbZel, dtmToDate,
                           QStringLiteral("SELECT * FROM Account WHERE AccountType=") + NumberText(zelATCreditCard) +
                               QStringLiteral(" ORDER BY AccountName,AccountType,AccountNumber"),
                           -1, false, QStringLiteral("所有其他信用卡"), dblAmounts, strLabels, lngKind, lngKinds);
}

} // namespace ravlet
