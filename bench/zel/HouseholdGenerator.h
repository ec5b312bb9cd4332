#pragma once
// A seeded generator of household data files shaped like the ones a family accumulates over twenty
// years, written only through the data-file library's own operations:
//
//   zelbench::Household h = zelbench::generateHousehold(path, 10000);   // 10,000 transaction rows
//
// The file holds thirteen fund accounts of every fund type, three investment accounts with eight
// items, monthly prices and one share split, sixty payees, the default categories, two
// classifications with items and sub-items, and transactions from 2006 to 2025 in date order:
// expenses with payees, categories and classifications, salaries, checks, ATM withdrawals,
// transfers, split payments, voided payments, monthly scheduled payments, buys, sells, dividends
// and reinvestments. The same seed and size always give the same file. The main checking account
// carries about a fifth of all rows, so a 100,000-row file gives it a register of about 20,000.
//
// Header-only so that the test of the generator can use it without the benchmark program.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/ZelAccessCode.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace zelbench {

// What the benchmarks need to know of a generated file; read back from the file itself.
struct Household {
    int32_t largestAccount = 0;  // the fund account with the longest register
    long largestRows = 0;        // its running-balance rows
    rt::Date first, last;        // the first and last day of that register
    long transactions = 0;       // rows of TransactionRecord
};

namespace detail {

inline const rt::Variant M = rt::Variant::missing();

inline rt::Variant scalar(const dao::DatabasePtr& db, const QString& sql)
{
    dao::RecordsetPtr rs = db->OpenRecordset(sql, dao::dbOpenSnapshot);
    const rt::Variant v = rs->EOF_() ? rt::Variant::null() : rs->Fields(0);
    rs->Close();
    return v;
}

// One transaction row as the household writers hand it to the data-file library.
struct Tx {
    int type = zelTTDecrease;
    int32_t account = 0;
    rt::Variant item = M;
    int recordType = zelTRTCommon;
    rt::Date date;
    rt::Variant number = M;
    rt::Variant other = M;
    rt::Variant payee = M;
    rt::Variant category = M, subCategory = M;
    rt::Variant class1 = M, class1Sub = M, class2 = M, class2Sub = M;
    int flag = zelTFTNone;
    rt::Variant quantity = M, price = M;
    double total = 0;
    rt::Variant comment = M;
    rt::Variant parent = M;
    int frequency = zelFTNone;
    rt::Variant every = M;
    rt::Variant lastDue = M;
};

// Writes one row through the library, in date order of the register; returns its record number.
inline int32_t writeTransaction(clsZel& zel, const dao::DatabasePtr& db, dao::RecordsetPtr& rec, const Tx& t)
{
    rt::Variant n = 0;
    zel.ModifyTransactionRecordTableRecord(
        zelMTRTNew, db, rec, n, t.type, t.account == 0 ? M : rt::Variant(t.account), t.item, t.recordType, t.date,
        t.number, t.other, t.payee, t.category, t.subCategory, t.class1, t.class1Sub, t.class2, t.class2Sub, t.flag,
        t.quantity, t.price, rt::Variant(rt::Currency::fromDouble(t.total)), t.comment, t.parent, t.frequency,
        t.every, t.lastDue, zelFTVOTByDate);
    return n.toLong();
}

// A new account of `type` opened on `opened`; an investment account takes no opening balance.
inline int32_t addAccount(clsZel& zel, const dao::DatabasePtr& db, int type, const QString& name, rt::Date opened,
                          double opening)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
    rt::Variant n = rt::Variant::empty();
    zel.ModifyAccountTableRecord(zelMTRTNew, db, rs, n, type, name, QStringLiteral("银行"), M, M, opened, M, M, M, M,
                                 type == zelATInvestment ? M : rt::Variant(opening));
    rs->Close();
    return n.toLong();
}

// One classification with its items and, under each item, its sub-items: the (item, sub-item)
// pairs, or (item, 0) for each item when there are no sub-items.
inline std::vector<std::pair<int32_t, int32_t>> addClassification(clsZel& zel, const dao::DatabasePtr& db,
                                                                  const QString& name, const QStringList& itemNames,
                                                                  const QStringList& subNames)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    dao::RecordsetPtr cls = db->OpenRecordset(QStringLiteral("Classification"), dao::dbOpenTable);
    dao::RecordsetPtr its = db->OpenRecordset(QStringLiteral("ClassificationItem"), dao::dbOpenTable);
    dao::RecordsetPtr subs = db->OpenRecordset(QStringLiteral("ClassificationSubItem"), dao::dbOpenTable);
    rt::Variant c = rt::Variant::empty();
    zel.ModifyClassificationTableRecord(zelMTRTNew, db, cls, c, name);
    for (const QString& itemName : itemNames) {
        rt::Variant i = rt::Variant::empty();
        zel.ModifyClassificationItemTableRecord(zelMTRTNew, db, its, i, c, itemName);
        if (subNames.isEmpty())
            pairs.emplace_back(i.toLong(), 0);
        for (const QString& subName : subNames) {
            rt::Variant s = rt::Variant::empty();
            zel.ModifyClassificationSubItemTableRecord(zelMTRTNew, db, subs, s, i, subName);
            pairs.emplace_back(i.toLong(), s.toLong());
        }
    }
    for (auto& rs : {cls, its, subs})
        rs->Close();
    return pairs;
}

struct CategoryChoice {
    int32_t category = 0;
    std::vector<int32_t> subCategories;
};

// One writer of one file: its random stream, its records and the running state of its ledger.
class Writer {
public:
    Writer(clsZel& zel, const dao::DatabasePtr& db, uint32_t seed) : zel_(zel), db_(db), rng_(seed)
    {
        rec_ = db_->OpenRecordset(QStringLiteral("TransactionRecord"), dao::dbOpenTable);
    }
    ~Writer()
    {
        if (rec_ && rec_->IsOpen())
            rec_->Close();
    }

    void records()
    {
        accounts();
        items();
        payees();
        classifications();
        categories();
    }

    // Writes `count` transaction rows (split parts included) evenly over 2006 to 2025, or over the
    // days from `start` to `end` when given.
    void transactions(long count, rt::Date start = rt::DateSerial(2006, 1, 1), rt::Date end = rt::DateSerial(2025, 12, 31))
    {
        const double days = end.serial - start.serial;
        auto& workspace = dao::DBEngine::Workspaces(0);
        workspace.BeginTrans();  // batches of writes share one commit to disk; each write nests inside
        try {
            writeUntil(count, start, days);
        } catch (...) {
            workspace.Rollback();
            throw;
        }
        workspace.CommitTrans();
    }

private:
    void writeUntil(long count, rt::Date start, double days)
    {
        auto& workspace = dao::DBEngine::Workspaces(0);
        int lastPriceMonth = -1;
        bool splitDone = false;
        long committed = 0;
        while (written_ < count) {
            const rt::Date today(start.serial + std::floor(days * double(written_) / double(count)));
            // Monthly prices; a small file is priced less often, so that prices do not outnumber it.
            const int step = count >= 10000 ? 1 : count >= 1000 ? 3 : 12;
            const int month = (rt::Year(today) * 12 + rt::Month(today) - 1) / step;
            if (month != lastPriceMonth) {
                monthlyPrices(today);
                lastPriceMonth = month;
            }
            if (!splitDone && written_ >= count / 2 && count >= 200) {
                shareSplit(today);
                splitDone = true;
                continue;
            }
            oneTransaction(today, count - written_);
            if (written_ - committed >= 500) {
                committed = written_;
                workspace.CommitTrans();
                workspace.BeginTrans();
            }
        }
    }

    clsZel& zel_;
    dao::DatabasePtr db_;
    dao::RecordsetPtr rec_;
    std::mt19937 rng_;
    long written_ = 0;
    int checkNumber_ = 1001;

    // Fund accounts by role; investment accounts; items.
    int32_t checking_ = 0, checking2_ = 0, savings_ = 0, savings2_ = 0, bank_ = 0, cash_ = 0, cash2_ = 0;
    int32_t card_ = 0, card2_ = 0, asset_ = 0, liability_ = 0, creditor_ = 0, other_ = 0;
    std::vector<int32_t> investments_, items_, payees_;
    std::vector<std::pair<int32_t, int32_t>> class1_, class2_;  // (item, sub-item)
    std::vector<CategoryChoice> expenses_, incomes_;
    int32_t splitCategory_ = 0;
    std::map<int32_t, double> prices_;                             // item -> current price
    std::map<std::pair<int32_t, int32_t>, double> held_;           // (account, item) -> quantity

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    template <class T> const T& from(const std::vector<T>& v) { return v[size_t(pick(int(v.size())))]; }
    double amount(int low, int high) { return (low * 100 + pick((high - low) * 100 + 1)) / 100.0; }

    int32_t account(int type, const QString& name, double opening)
    {
        return addAccount(zel_, db_, type, name, rt::DateSerial(2006, 1, 1), opening);
    }

    void accounts()
    {
        checking_ = account(zelATChecking, QStringLiteral("工资支票帐户"), 8000);
        checking2_ = account(zelATChecking, QStringLiteral("家用支票帐户"), 2000);
        savings_ = account(zelATSavings, QStringLiteral("活期储蓄"), 20000);
        savings2_ = account(zelATSavings, QStringLiteral("定期储蓄"), 50000);
        bank_ = account(zelATBank, QStringLiteral("银行帐户"), 3000);
        cash_ = account(zelATCash, QStringLiteral("钱包"), 500);
        cash2_ = account(zelATCash, QStringLiteral("零用钱"), 200);
        card_ = account(zelATCreditCard, QStringLiteral("信用卡"), 0);
        card2_ = account(zelATCreditCard, QStringLiteral("购物卡"), 0);
        asset_ = account(zelATAsset, QStringLiteral("住房"), 600000);
        liability_ = account(zelATLiability, QStringLiteral("房屋贷款"), -400000);
        creditor_ = account(zelATCreditorRights, QStringLiteral("借给亲友"), 10000);
        other_ = account(zelATOther, QStringLiteral("其他帐户"), 0);
        for (const char* name : {"股票帐户", "基金帐户", "养老投资"})
            investments_.push_back(account(zelATInvestment, QString::fromUtf8(name), 0));
    }

    void items()
    {
        dao::RecordsetPtr rs = db_->OpenRecordset(QStringLiteral("AccountItem"), dao::dbOpenTable);
        const struct { int type; const char* name; const char* code; } list[] = {
            {0, "长江电力", "600900"}, {0, "招商银行", "600036"}, {0, "贵州茅台", "600519"}, {0, "万科A", "000002"},
            {1, "国债2010", "010010"}, {9, "沪深300基金", "510300"}, {7, "黄金", "AU9999"}, {9, "货币基金", "511880"},
        };
        for (const auto& i : list) {
            rt::Variant n = rt::Variant::empty();
            zel_.ModifyAccountItemTableRecord(zelMTRTNew, db_, rs, n, rt::Variant(i.type), QString::fromUtf8(i.name),
                                              QString::fromUtf8(i.code));
            items_.push_back(n.toLong());
            prices_[n.toLong()] = amount(3, 60);
        }
        rs->Close();
    }

    void payees()
    {
        const QStringList names{
            QStringLiteral("超市"), QStringLiteral("菜市场"), QStringLiteral("电力公司"), QStringLiteral("自来水公司"),
            QStringLiteral("燃气公司"), QStringLiteral("电信"), QStringLiteral("移动通信"), QStringLiteral("加油站"),
            QStringLiteral("药店"), QStringLiteral("医院"), QStringLiteral("书店"), QStringLiteral("百货商场"),
            QStringLiteral("物业公司"), QStringLiteral("幼儿园"), QStringLiteral("学校"), QStringLiteral("餐厅"),
            QStringLiteral("保险公司"), QStringLiteral("公司"), QStringLiteral("房东"), QStringLiteral("网店"),
        };
        dao::RecordsetPtr rs = db_->OpenRecordset(QStringLiteral("Payee"), dao::dbOpenTable);
        for (int i = 0; i < 60; ++i) {
            rt::Variant n = rt::Variant::empty();
            const QString name = names[i % names.size()] + (i < names.size() ? QString() : QString::number(i / names.size()));
            zel_.ModifyPayeeTableRecord(zelMTRTNew, db_, rs, n, name, QStringLiteral("北京"), QStringLiteral("北京"));
            payees_.push_back(n.toLong());
        }
        rs->Close();
    }

    std::vector<std::pair<int32_t, int32_t>> classification(const QString& name, const QStringList& itemNames,
                                                            const QStringList& subNames)
    {
        return addClassification(zel_, db_, name, itemNames, subNames);
    }

    void classifications()
    {
        class1_ = classification(QStringLiteral("家庭成员"), {QStringLiteral("爸爸"), QStringLiteral("妈妈"), QStringLiteral("孩子")},
                                 {QStringLiteral("日常"), QStringLiteral("特别")});
        class2_ = classification(QStringLiteral("地区"), {QStringLiteral("北京"), QStringLiteral("上海")},
                                 {QStringLiteral("市内"), QStringLiteral("郊区")});
    }

    // The default categories that the file was created with, and the reserved split category.
    void categories()
    {
        dao::RecordsetPtr rs = db_->OpenRecordset(
            QStringLiteral("SELECT CategoryNumber,CategoryType FROM Category WHERE CategoryAttr= 0 ORDER BY CategoryNumber"),
            dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            CategoryChoice c{rs->Fields(0).toLong(), {}};
            dao::RecordsetPtr subs = db_->OpenRecordset(
                QStringLiteral("SELECT SubCategoryNumber FROM SubCategory WHERE CategoryNumber=%1 ORDER BY SubCategoryNumber")
                    .arg(c.category),
                dao::dbOpenSnapshot);
            for (; !subs->EOF_(); subs->MoveNext())
                c.subCategories.push_back(subs->Fields(0).toLong());
            subs->Close();
            (rs->Fields(1).toLong() == zelCTIncome ? incomes_ : expenses_).push_back(c);
        }
        rs->Close();
        splitCategory_ = scalar(db_, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr= 9")).toLong();
        if (expenses_.empty() || incomes_.empty())
            throw std::runtime_error("the new file has no default categories");
    }

    // ---- transactions ----


    int32_t write(const Tx& t)
    {
        ++written_;
        return writeTransaction(zel_, db_, rec_, t);
    }

    void categorize(Tx& t, const std::vector<CategoryChoice>& from)
    {
        const CategoryChoice& c = this->from(from);
        t.category = c.category;
        if (!c.subCategories.empty() && pick(4) != 0)
            t.subCategory = this->from(c.subCategories);
        if (pick(3) == 0) {
            const auto& p = this->from(class1_);
            t.class1 = p.first;
            t.class1Sub = p.second;
        }
        if (pick(5) == 0) {
            const auto& p = this->from(class2_);
            t.class2 = p.first;
            t.class2Sub = p.second;
        }
    }

    Tx expense(int32_t account, rt::Date date, int low, int high)
    {
        Tx t{.type = zelTTDecrease, .account = account, .date = date, .payee = from(payees_), .flag = pick(3)};
        t.total = amount(low, high);
        categorize(t, expenses_);
        if (pick(10) == 0)
            t.comment = QStringLiteral("备注%1").arg(pick(1000));
        return t;
    }

    Tx income(int32_t account, rt::Date date, int low, int high)
    {
        Tx t{.type = zelTTIncrease, .account = account, .date = date, .payee = from(payees_), .flag = pick(3)};
        t.total = amount(low, high);
        categorize(t, incomes_);
        return t;
    }

    Tx transfer(int32_t from, int32_t to, rt::Date date, int low, int high)
    {
        Tx t{.type = zelTTTransfer, .account = from, .date = date, .other = to, .flag = pick(3) * 17};
        t.total = amount(low, high);
        return t;
    }

    // A payment of the main checking account in two to four parts, one of them sometimes a transfer.
    void splitPayment(int32_t account, rt::Date date, long room)
    {
        const int parts = 2 + pick(3);
        if (room < parts + 1) {
            write(expense(account, date, 5, 300));
            return;
        }
        std::vector<Tx> list;
        double sum = 0;
        for (int i = 0; i < parts; ++i) {
            Tx p = (i == parts - 1 && pick(4) == 0) ? transfer(account, savings_, date, 50, 500) : expense(account, date, 5, 400);
            p.recordType = zelTRTSplit;
            p.payee = M;
            p.flag = zelTFTNone;
            sum += p.total;
            list.push_back(p);
        }
        Tx parent{.type = zelTTDecrease, .account = account, .date = date, .payee = from(payees_),
                  .category = splitCategory_, .flag = pick(3)};
        parent.total = sum;
        const int32_t number = write(parent);
        for (Tx& p : list) {
            p.parent = number;
            write(p);
        }
    }

    void check(rt::Date date)
    {
        Tx t = expense(checking_, date, 50, 3000);
        t.type = zelTTCheck;
        t.number = QString::number(checkNumber_++);
        write(t);
    }

    // A payment written and then voided, as a user voids a payment that did not go through.
    void voided(int32_t account, rt::Date date)
    {
        const int32_t number = write(expense(account, date, 10, 500));
        rt::Variant n = number;
        zel_.ModifyTransactionRecordTableRecord(zelMTRTEdit, db_, rec_, n, zelTTNone, M, M, zelTRTVoid, M, M, M, M, M, M,
                                                M, M, M, M, zelTFTNone, M, M, M, M, M, zelFTNone, M, M, zelFTVOTByDate);
    }

    void scheduled(rt::Date date)
    {
        Tx t = expense(pick(2) ? checking_ : card_, date, 100, 2000);
        t.recordType = zelTRTPaymentCalendar;
        t.frequency = zelFTMonthly;
        t.every = 1;
        t.flag = zelTFTNone;
        write(t);
    }

    void investment(rt::Date date)
    {
        const int32_t account = from(investments_);
        const int32_t item = from(items_);
        const double price = prices_[item];
        double& held = held_[{account, item}];
        const int kind = pick(10);
        Tx t{.account = account, .item = item, .date = date, .other = pick(2) ? savings_ : bank_, .flag = pick(3)};
        if (kind < 5 || (kind < 7 && held < 100)) {
            const int quantity = 100 * (1 + pick(10));
            t.type = zelTTBuy;
            t.quantity = quantity;
            t.price = price;
            t.total = quantity * price;
            held += quantity;
        } else if (kind < 7) {
            const int quantity = 100 * (1 + pick(int(held / 100)));
            t.type = zelTTSell;
            t.quantity = quantity;
            t.price = price;
            t.total = quantity * price;
            held -= quantity;
        } else if (kind < 9) {
            t.type = zelTTDivident;
            t.total = amount(10, 800);
        } else {
            const int quantity = 1 + pick(20);
            t.type = zelTTReinvestDivident;
            t.other = M;
            t.quantity = quantity;
            t.price = price;
            t.total = quantity * price;
            held += quantity;
        }
        t.total = rt::Currency::fromDouble(t.total).toDouble();
        write(t);
    }

    void monthlyPrices(rt::Date date)
    {
        for (const int32_t item : items_) {
            double& price = prices_[item];
            price = std::max(0.5, std::round(price * (0.93 + 0.14 * pick(1001) / 1000.0) * 100) / 100);
            zel_.UpdatePrice(zelUPTUserUpdate, db_, M, item, date, 0, zelPSTNone, price);
        }
    }

    void shareSplit(rt::Date date)
    {
        const int32_t item = items_[0];
        Tx t{.type = zelTTSplitShares, .item = item, .date = date, .quantity = 1, .price = 2};
        write(t);
        prices_[item] /= 2;
        for (auto& [key, quantity] : held_)
            if (key.second == item)
                quantity *= 2;
    }

    void oneTransaction(rt::Date date, long room)
    {
        const int roll = pick(100);
        if (roll < 9) write(expense(checking_, date, 5, 500));
        else if (roll < 11) check(date);
        else if (roll < 14) write(income(checking_, date, 3000, 12000));
        else if (roll < 16) write(transfer(checking_, pick(2) ? savings_ : card_, date, 200, 3000));
        else if (roll < 17) splitPayment(checking_, date, room);
        else if (roll < 31) write(expense(card_, date, 10, 800));
        else if (roll < 40) write(expense(cash_, date, 1, 200));
        else if (roll < 44) {
            Tx t = expense(savings_, date, 100, 2000);
            t.type = zelTTATM;
            t.category = M;
            t.subCategory = M;
            write(t);
        }
        else if (roll < 46) write(income(savings_, date, 10, 300));
        else if (roll < 49) write(transfer(savings_, cash_, date, 100, 1000));
        else if (roll < 53) write(expense(card2_, date, 10, 500));
        else if (roll < 57) write(expense(cash2_, date, 1, 100));
        else if (roll < 61) write(expense(checking2_, date, 20, 800));
        else if (roll < 63) write(income(bank_, date, 10, 500));
        else if (roll < 64) write(transfer(bank_, savings2_, date, 1000, 5000));
        else if (roll < 65) write(transfer(checking_, liability_, date, 2000, 4000));
        else if (roll < 66) write(pick(2) ? income(asset_, date, 1000, 20000) : expense(asset_, date, 1000, 20000));
        else if (roll < 67) write(pick(2) ? transfer(creditor_, savings_, date, 100, 2000) : income(creditor_, date, 10, 200));
        else if (roll < 68) write(pick(2) ? income(other_, date, 10, 500) : expense(other_, date, 10, 500));
        else if (roll < 83) investment(date);
        else if (roll < 86 && room >= 2) voided(pick(2) ? card_ : cash_, date);
        else if (roll < 88) scheduled(date);
        else if (roll < 90) splitPayment(pick(2) ? card_ : checking2_, date, room);
        else if (roll < 95) write(expense(checking_, date, 5, 300));
        else write(transfer(card_, card2_, date, 50, 500));
    }
};

} // namespace detail

// The facts of a generated file.
inline Household describeHousehold(const dao::DatabasePtr& db)
{
    Household h;
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT AccountNumber,COUNT(*) AS N FROM BalanceInfo GROUP BY AccountNumber ORDER BY COUNT(*) DESC,AccountNumber"),
        dao::dbOpenSnapshot);
    if (!rs->EOF_()) {
        h.largestAccount = rs->Fields(0).toLong();
        h.largestRows = rs->Fields(1).toLong();
    }
    rs->Close();
    const QString register_ = QStringLiteral(" FROM TransactionRecord WHERE AccountNumber=%1 OR ToOrFundAccountNumber=%1")
                                  .arg(h.largestAccount);
    h.first = detail::scalar(db, QStringLiteral("SELECT MIN(TransactionDate)") + register_).toDate();
    h.last = detail::scalar(db, QStringLiteral("SELECT MAX(TransactionDate)") + register_).toDate();
    h.transactions = detail::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")).toLong();
    return h;
}

// Closes the file as the main program does, marked as properly closed, so that an opening does not
// offer to repair it.
inline void closeProperly(clsZel& zel, const dao::DatabasePtr& db) { zel.CloseZel(db); }

// Writes a new household file of `transactions` transaction rows at `path` (which must not exist)
// and closes it. Raises the library's error, or std::runtime_error when the file cannot be created.
// The transactions fall on the days from `start` to `end` (by default 2006 to 2025).
inline Household generateHousehold(const QString& path, long transactions, uint32_t seed = 20060101,
                                   rt::Date start = rt::DateSerial(2006, 1, 1), rt::Date end = rt::DateSerial(2025, 12, 31))
{
    rt::test::ScriptedSeam seam;  // a failed creation reports itself through a message box
    clsZel zel;
    const dao::DatabasePtr db = zel.CreateZel(path, zel::ZelAccessCode(), true);
    if (!db) {
        QString shown;
        for (const auto& message : seam.messages)
            shown += message.prompt;
        throw std::runtime_error(("CreateZel failed: " + shown).toStdString());
    }
    Household h;
    try {
        detail::Writer writer(zel, db, seed);
        writer.records();
        writer.transactions(transactions, start, end);
        h = describeHousehold(db);
    } catch (...) {
        db->Close();
        throw;
    }
    closeProperly(zel, db);
    return h;
}

} // namespace zelbench
