// The sample household, day by day over its year: two salaries, the monthly bills the family
// keeps in the payment calendar (entered up to last month, the schedule standing at this month's
// bill), the mortgage, the credit card paid off each month, groceries, meals out, petrol and the
// odd larger purchase, a monthly fund plan and a few share trades against prices that move week
// by week. Every amount is drawn around what a Beijing household of three pays, with the seasons
// where they show (electricity in summer, gas in winter, the Spring Festival).
#include "tools/sample/SampleHousehold.h"

#include "bench/zel/HouseholdGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

namespace sample {
namespace {

using zelbench::detail::M;
using zelbench::detail::Tx;

// A bill the household pays every month and keeps in its payment calendar.
struct Bill {
    // Looked up with map::at in payees_, so every name used here must be among those records()
    // registers; an unknown name throws std::out_of_range.
    const char* payee;
    // Category and sub-category names are resolved by name through category() and subCategory(),
    // which throw std::runtime_error when the data file has no such row.
    const char* category;
    const char* subCategory;
    // Compared with the day of the month in oneDay; schedules() clamps it to the length of the
    // current month.
    int day;          // day of the month it falls due
    double expected;  // the amount the schedule holds
    // When low equals high the amount is exactly low and seasonOf is not applied; otherwise a
    // uniform draw in [low, high) is scaled by the season factor.
    double low, high; // what the month's bill comes to, before the season
    bool fromBank;    // paid from the bank card, else from the checking account
};

// Electricity costs more in the summer (air conditioning), gas and water heating in the winter.
double seasonOf(const QString& payee, int month) {
    // Payees are matched by their full name, so only these two bills get a factor; every other
    // payee gets 1.0.
    if (payee == QStringLiteral("国家电网"))
        return month == 7 || month == 8 ? 1.8 : month == 6 || month == 9 ? 1.3 : month == 12 || month <= 2 ? 1.25 : 1.0;
    if (payee == QStringLiteral("北京燃气"))
        return month == 12 || month <= 2 ? 2.4 : month == 3 || month == 11 ? 1.5 : 1.0;
    return 1.0;
}

// Each bill is paid in oneDay on its due day in every month before the current one, and scheduled
// once more by schedules() at its expected amount.
const Bill kBills[] = {
    {"物业管理处", "房屋支出", "其他房屋支出", 5, 386.00, 386.00, 386.00, false},
    {"中国移动", "通讯通信支出", "手机费", 8, 158.00, 128, 196, false},
    {"中国电信", "通讯通信支出", "电话费", 8, 129.00, 129, 129, false},
    {"国家电网", "居家生活支出", "水电气费", 12, 210.00, 150, 230, false},
    {"北京燃气", "居家生活支出", "水电气费", 14, 85.00, 55, 95, false},
    {"北京自来水集团", "居家生活支出", "水电气费", 18, 62.00, 48, 76, false},
    {"阳光幼儿园", "教育支出", "学杂费", 3, 2800.00, 2800, 2800, true},
    {"中国人寿保险", "保险支出", "缴纳保险费", 22, 650.00, 650, 650, true},
};

// An investment item with its starting price and how its price moves in a week.
struct Item {
    // Passed unchanged to ModifyAccountItemTableRecord as the new item's type value.
    int type;
    const char* name;
    const char* code;
    // The starting price, from which weeklyPrices compounds; prices_ holds the current price at
    // the same index.
    double price;
    // Mean and spread of the weekly log return: each week the price is multiplied by exp(drift +
    // volatility·z), with z standard normal. For example, 27.80 with z = 1 becomes
    // 27.80·exp(0.024) ≈ 28.48.
    double drift, volatility;
    // The rounding applied after every weekly move, so the 3.950 fund keeps three places.
    int decimals;
};

// Order matters: trade(), planBuy and dividend address items by their index here, and records()
// fills items_ and prices_ in this same order.
const Item kItems[] = {
    {0, "长江电力", "600900", 27.80, 0.0020, 0.022, 2},
    {0, "招商银行", "600036", 38.50, 0.0010, 0.030, 2},
    {9, "沪深300ETF", "510300", 3.950, 0.0015, 0.025, 3},
    {7, "黄金", "AU9999", 560.00, 0.0040, 0.018, 2},
    {1, "记账式国债", "019730", 100.20, 0.0002, 0.002, 2},
};

// One run of the generator. It is constructed, write() is called once, and it is then destroyed;
// its maps and counters carry state from each day to the next.
class Household {
public:
    // Every random amount is drawn from rng_ in a fixed order of days and calls, so the seed and
    // today fully determine the rows written.
    Household(clsZel& zel, const dao::DatabasePtr& db, rt::Date today, uint32_t seed)
        : zel_(zel), db_(db), today_(today), rng_(seed) {
        // Opened once and shared by put(), the split parts in bigShopping and the void edit in
        // occasions.
        rec_ = db_->OpenRecordset(QStringLiteral("TransactionRecord"), dao::dbOpenTable);
        // The year ends today and begins the day after the same day a year ago.
        start_ = rt::Date(rt::DateAdd(QStringLiteral("yyyy"), -1, today_).serial + 1);
        // The first day of today's month. Bills falling on or after it are not entered, so the
        // current month's bills exist only as calendar rows.
        monthStart_ = rt::DateSerial(rt::Year(today_), rt::Month(today_), 1);
    }
    // write() leaves the table open, so the destructor closes it, and only if it is still open.
    ~Household() {
        if (rec_ && rec_->IsOpen())
            rec_->Close();
    }

    // records() writes the accounts, items, payees and family members before the transaction
    // begins; the days and the schedules are written inside it.
    void write() {
        records();
        auto& workspace = dao::DBEngine::Workspaces(0);
        // The whole year goes into one workspace transaction, so a throw part-way through leaves
        // none of its rows behind.
        workspace.BeginTrans();
        try {
            // Inclusive of today and in date order. The order matters because balance_, held_,
            // prices_ and nextFuel_ carry over from one day to the next.
            for (rt::Date day = start_; day.serial <= today_.serial; day = rt::Date(day.serial + 1))
                oneDay(day);
            schedules();
        } catch (...) {
            // Rolls back, then rethrows so that writeSampleHousehold can close the file and report
            // the error.
            workspace.Rollback();
            throw;
        }
        workspace.CommitTrans();
    }

private:
    clsZel& zel_;
    dao::DatabasePtr db_;
    dao::RecordsetPtr rec_;
    rt::Date today_, start_, monthStart_;
    std::mt19937 rng_;
    // Numbers the cheques written in occasions, going up by one for each cheque.
    int checkNumber_ = 3101;
    // Days until the next fill-up. Counting down from 3 puts the first one on the third day of the
    // year; after that it is reset to 9 to 12.
    int nextFuel_ = 3;

    // Account numbers returned by addAccount in records(); they stay zero until records() has run.
    int32_t checking_ = 0, savings_ = 0, deposit_ = 0, bank_ = 0, wallet_ = 0, card_ = 0;
    int32_t home_ = 0, car_ = 0, mortgage_ = 0, lent_ = 0, fund_ = 0, stocks_ = 0, plan_ = 0;
    // Only the accounts that are not investment accounts are entered, seeded with their opening
    // balances. put() moves them, pay() reads them to decide top-ups, and the card payoff on the
    // 25th reads the card's balance.
    std::map<int32_t, double> balance_;  // fund accounts as the year goes
    std::map<QString, int32_t> payees_;
    std::vector<int32_t> items_;
    std::vector<double> prices_;
    // Sales are capped at this quantity and dividends are paid on it.
    std::map<int32_t, double> held_;     // item -> quantity held
    std::map<QString, int32_t> members_; // 家庭成员 items
    // Found in records() by its CategoryAttr, and used as the category of the split parent row in
    // bigShopping.
    int32_t splitCategory_ = 0;

    // ---- random amounts ----
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
    // uniform draws from [0, 1), so a p of 0 never fires and a p of 1 always does.
    bool chance(double p) { return uniform(0, 1) < p; }
    // Scales, rounds and scales back. For example, round(123.456, 1) gives 1234.56, then 1235,
    // then 123.5.
    static double round(double v, int decimals) {
        const double f = std::pow(10.0, decimals);
        return std::round(v * f) / f;
    }
    // A shop's bill: to the jiao; a service's: to the yuan.
    double shop(double low, double high) { return round(uniform(low, high), 1); }
    double yuan(double low, double high) { return std::round(uniform(low, high)); }

    // ---- records ----
    void records() {
        // Every account is opened 400 days before the year starts, so each row of the year falls
        // after its account's opening date.
        const rt::Date opened = rt::Date(start_.serial - 400);
        const auto add = [&](int type, const char* name, double opening) {
            const int32_t n = zelbench::detail::addAccount(zel_, db_, type, QString::fromUtf8(name), opened, opening);
            // Investment accounts stay out of balance_; their cash moves are booked on the account
            // held in `other`.
            if (type != zelATInvestment)
                balance_[n] = opening;
            return n;
        };
        checking_ = add(zelATChecking, "家庭支票帐户", 12000);
        savings_ = add(zelATSavings, "活期储蓄", 46000);
        deposit_ = add(zelATSavings, "定期存款", 150000);
        bank_ = add(zelATBank, "工资卡", 6500);
        wallet_ = add(zelATCash, "钱包", 860);
        // The card starts at zero and goes negative with each charge; pay() never tops it up.
        card_ = add(zelATCreditCard, "招商银行信用卡", 0);
        home_ = add(zelATAsset, "住房", 2350000);
        car_ = add(zelATAsset, "汽车", 128000);
        // The debt is a negative balance, so the monthly transfer into it adds 5860 to its
        // balance, bringing it towards zero.
        mortgage_ = add(zelATLiability, "房屋贷款", -862000);
        lent_ = add(zelATCreditorRights, "借给亲友", 20000);
        fund_ = add(zelATOther, "住房公积金", 48600);
        stocks_ = add(zelATInvestment, "股票帐户", 0);
        plan_ = add(zelATInvestment, "基金定投", 0);

        dao::RecordsetPtr rs = db_->OpenRecordset(QStringLiteral("AccountItem"), dao::dbOpenTable);
        for (const Item& i : kItems) {
            rt::Variant n = rt::Variant::empty();
            // n goes in empty and is read back as the number of the new item.
            zel_.ModifyAccountItemTableRecord(zelMTRTNew, db_, rs, n, rt::Variant(i.type), QString::fromUtf8(i.name),
                                              QString::fromUtf8(i.code));
            items_.push_back(n.toLong());
            prices_.push_back(i.price);
        }
        rs->Close();

        // Every payee named in kBills, oneDay, bigShopping and occasions must be listed here,
        // because payment() looks payees up with map::at.
        const char* const payeeNames[] = {
            "北京华信科技有限公司", "北京市第一中学", "住房公积金管理中心", "物业管理处", "中国移动", "中国电信",
            "国家电网", "北京燃气", "北京自来水集团", "阳光幼儿园", "中国人寿保险", "物美超市", "华联超市",
            "家乐福", "新发地菜市场", "海底捞", "全聚德", "肯德基", "星巴克", "庆丰包子铺", "中石化加油站",
            "滴滴出行", "北京地铁", "同仁堂药店", "协和医院", "新华书店", "京东商城", "淘宝", "优衣库",
            "王府井百货", "丽人美发", "一兆韦德健身", "中国国际航空", "携程旅行", "北京热力集团", "中国人保财险",
            "汽车维修中心", "亲友", "工商银行",
        };
        dao::RecordsetPtr payees = db_->OpenRecordset(QStringLiteral("Payee"), dao::dbOpenTable);
        for (const char* name : payeeNames) {
            rt::Variant n = rt::Variant::empty();
            zel_.ModifyPayeeTableRecord(zelMTRTNew, db_, payees, n, QString::fromUtf8(name), QStringLiteral("北京"),
                                        QStringLiteral("北京"));
            payees_[QString::fromUtf8(name)] = n.toLong();
        }
        payees->Close();

        // The loop below pairs family[i] with memberNames[i], so these two lists must keep the
        // same four names in the same order.
        const auto family = zelbench::detail::addClassification(
            zel_, db_, QStringLiteral("家庭成员"),
            {QStringLiteral("爸爸"), QStringLiteral("妈妈"), QStringLiteral("孩子"), QStringLiteral("全家")}, {});
        const char* const memberNames[] = {"爸爸", "妈妈", "孩子", "全家"};
        for (size_t i = 0; i < family.size(); ++i)
            members_[QString::fromUtf8(memberNames[i])] = family[i].first;
        splitCategory_ =
            zelbench::detail::scalar(db_, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr= 9")).toLong();
    }

    // Looks a category up by name alone, whatever its type; a missing name throws
    // std::runtime_error.
    int32_t category(const QString& name) const {
        const rt::Variant v = zelbench::detail::scalar(
            db_, QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName='%1'").arg(name));
        if (v.isNull())
            throw std::runtime_error(("no category " + name).toStdString());
        return v.toLong();
    }
    rt::Variant subCategory(int32_t category, const QString& name) const {
        // An empty name means no sub-category: M is returned, and payment() turns a null sub into
        // "".
        if (name.isEmpty())
            return M;
        const rt::Variant v = zelbench::detail::scalar(
            db_, QStringLiteral("SELECT SubCategoryNumber FROM SubCategory WHERE CategoryNumber=%1 AND SubCategoryName='%2'")
                     .arg(category)
                     .arg(name));
        if (v.isNull())
            throw std::runtime_error(("no subcategory " + name).toStdString());
        return v;
    }

    // ---- writing ----

    // Older rows have been checked against the statements; the last weeks' have not yet.
    int flagOn(rt::Date day) const { return today_.serial - day.serial > 35 ? zelTFTCleared : zelTFTUnreconciled; }

    // Writes the row, then mirrors its effect in balance_. Only common and void rows move the
    // tracked balances; calendar rows return early, and split parts are written around put().
    int32_t put(const Tx& t) {
        const int32_t n = zelbench::detail::writeTransaction(zel_, db_, rec_, t);
        if (t.recordType != zelTRTCommon && t.recordType != zelTRTVoid)
            return n;
        // Accounts missing from balance_ are ignored, so investment accounts never change here.
        const auto move = [&](int32_t account, double amount) {
            if (auto it = balance_.find(account); it != balance_.end())
                it->second += amount;
        };
        switch (t.type) {
        case zelTTDecrease:
        case zelTTCheck: move(t.account, -t.total); break;
        case zelTTIncrease: move(t.account, t.total); break;
        case zelTTTransfer:
            // For example, transfer(checking_, mortgage_, day, 5860) takes 5860 from checking and
            // moves the mortgage from -862000 to -856140.
            move(t.account, -t.total);
            move(t.other.toLong(), t.total);
            break;
        // A buy debits the cash account in `other` (bank_), not the investment account; sales and
        // dividends credit it.
        case zelTTBuy: move(t.other.toLong(), -t.total); break;
        case zelTTSell:
        case zelTTDivident: move(t.other.toLong(), t.total); break;
        default: break;
        }
        return n;
    }

    // Builds a decrease row flagged by its age. The optional member goes into class1 and must be
    // one of the four names in members_.
    Tx payment(int32_t account, rt::Date day, const char* payee, const char* cat, const char* sub, double amount,
               const char* member = nullptr) {
        const int32_t c = category(QString::fromUtf8(cat));
        Tx t{.type = zelTTDecrease, .account = account, .date = day, .payee = payees_.at(QString::fromUtf8(payee)),
             .category = c, .subCategory = subCategory(c, QString::fromUtf8(sub ? sub : "")), .flag = flagOn(day)};
        if (member)
            t.class1 = members_.at(QString::fromUtf8(member));
        t.total = amount;
        return t;
    }

    Tx income(int32_t account, rt::Date day, const char* payee, const char* cat, const char* sub, double amount) {
        // Incomes reuse payment() without a member, so they carry no family member.
        Tx t = payment(account, day, payee, cat, sub, amount);
        t.type = zelTTIncrease;
        return t;
    }

    // Goes straight to put(), not pay(), so a transfer never triggers a top-up of its own.
    void transfer(int32_t from, int32_t to, rt::Date day, double amount, const char* comment = nullptr) {
        Tx t{.type = zelTTTransfer, .account = from, .date = day, .other = to, .flag = flagOn(day) * 17};
        t.total = amount;
        if (comment)
            t.comment = QString::fromUtf8(comment);
        put(t);
    }

    // A payment from an account that keeps a cushion: the wallet is filled from the checking
    // account, the checking account and the bank card from the savings, before they would run dry.
    void pay(const Tx& t) {
        // The wallet keeps 150 and the other tracked accounts keep 2000. The card and untracked
        // accounts are exempt.
        const double cushion = t.account == wallet_ ? 150 : 2000;
        if (balance_.count(t.account) && t.account != card_ && balance_[t.account] - t.total < cushion) {
            if (t.account == wallet_)
                transfer(checking_, wallet_, t.date, 1000, "取现");
            else
                transfer(savings_, t.account, t.date, std::ceil((cushion + t.total - balance_[t.account]) / 1000 + 2) * 1000);
        }
        // Written after any top-up, so on the same date the top-up row comes before the payment.
        put(t);
    }

    // ---- the year ----

    void oneDay(rt::Date day) {
        const int month = rt::Month(day), dom = rt::Day(day), weekday = rt::Weekday(day);  // 1 Sunday .. 7 Saturday
        const bool weekend = weekday == 1 || weekday == 7;
        // Every seventh day counted from the start, the first day included, and before any trade
        // of that day.
        if (int(day.serial - start_.serial) % 7 == 0)
            weeklyPrices(day);

        // Income.
        if (dom == 10) {
            put(income(checking_, day, "北京华信科技有限公司", "工资收入", "基本工资", 14500));
            put(income(fund_, day, "住房公积金管理中心", "工资收入", "福利保险", month >= 7 ? 2520 : 2400));
            if (month == 1)
                put(income(checking_, day, "北京华信科技有限公司", "工资收入", "奖金", 24000));
        }
        if (dom == 15)
            put(income(bank_, day, "北京市第一中学", "工资收入", "基本工资", month >= 9 ? 9200 : 8800));
        // Interest is paid quarterly on the 21st of months 3, 6, 9 and 12, on the tracked savings
        // balance. For example, 46000 × 0.0035 / 4 = 40.25.
        if (dom == 21 && month % 3 == 0)
            put(income(savings_, day, "工商银行", "银行收入", "利息", round(balance_[savings_] * 0.0035 / 4, 2)));

        // The bills of the calendar, entered as they came, up to last month.
        if (day.serial < monthStart_.serial)
            for (const Bill& b : kBills)
                if (dom == b.day) {
                    // For example, the electricity bill in July draws from 150 to 230 and is
                    // multiplied by 1.8, giving between 270 and 414, rounded to the fen.
                    const double amount = b.low == b.high
                                              ? b.low
                                              : round(uniform(b.low, b.high) * seasonOf(QString::fromUtf8(b.payee), month), 2);
                    pay(payment(b.fromBank ? bank_ : checking_, day, b.payee, b.category, b.subCategory, amount));
                }

        // Fixed monthly moves between the accounts.
        if (dom == 16)
            transfer(bank_, savings_, day, 3000, "每月储蓄");
        if (dom == 20)
            transfer(checking_, mortgage_, day, 5860, "房贷月供");
        // Pays the whole tracked card debt on the 25th; the payment is skipped when the card
        // stands at zero.
        if (dom == 25 && balance_[card_] < 0)
            transfer(checking_, card_, day, round(-balance_[card_], 2), "还信用卡");
        if (dom == 12)
            planBuy(day);
        // Two repayments a year from the 20000 lent, both into savings.
        if (dom == 28 && (month == 4 || month == 10))
            transfer(lent_, savings_, day, 2000, "表哥还款");

        // Daily life.
        if (weekday == 7 && chance(0.9))
            pay(payment(card_, day, chance(0.5) ? "物美超市" : "华联超市", "居家生活支出", "生活费", shop(120, 420), "全家"));
        if (weekday == 4 && chance(0.5))
            pay(payment(wallet_, day, "物美超市", "居家生活支出", "生活费", shop(35, 140)));
        if ((weekday == 3 || weekday == 7) && chance(0.7))
            pay(payment(wallet_, day, "新发地菜市场", "居家生活支出", "生活费", shop(28, 96)));
        if (weekend && chance(0.35)) {
            const char* const places[] = {"海底捞", "全聚德", "肯德基", "庆丰包子铺"};
            const double spans[][2] = {{260, 520}, {300, 640}, {68, 150}, {45, 90}};
            // Gives 0 to 3, since the draw is half-open; places and spans share their indices.
            const int i = int(uniform(0, 4));
            pay(payment(card_, day, places[i], "居家生活支出", "外出就餐费", yuan(spans[i][0], spans[i][1]), "全家"));
        }
        if (!weekend && chance(0.12))
            pay(payment(card_, day, "星巴克", "居家生活支出", "外出就餐费", yuan(32, 68), "妈妈"));
        // Counts down once every day, whether or not anything else happens that day.
        if (--nextFuel_ <= 0) {
            pay(payment(card_, day, "中石化加油站", "汽车支出", "油费", yuan(260, 380), "爸爸"));
            nextFuel_ = 9 + int(uniform(0, 4));
        }
        if (!weekend && chance(0.08))
            pay(payment(wallet_, day, chance(0.5) ? "滴滴出行" : "北京地铁", "交通支出", "车费", yuan(6, 48)));
        if (chance(0.03))
            pay(payment(card_, day, "同仁堂药店", "医疗支出", "药费", shop(28, 180)));
        if (chance(0.04))
            pay(payment(card_, day, "新华书店", "书报杂志支出", "书籍", shop(29, 138), "孩子"));
        if (chance(0.05))
            pay(payment(card_, day, chance(0.6) ? "京东商城" : "淘宝", "家用物品支出", "日常生活用品", shop(39, 260)));
        if (dom == 6 && chance(0.8))
            pay(payment(wallet_, day, "丽人美发", "美容美发支出", "美发", yuan(45, 160), chance(0.5) ? "妈妈" : "爸爸"));
        // The first Sunday of the month. The second Saturday comes below.
        if (weekday == 1 && dom <= 7)
            bigShopping(day);
        if (weekday == 7 && (dom >= 8 && dom <= 14) && chance(0.7))
            pay(payment(card_, day, chance(0.5) ? "优衣库" : "王府井百货", "家用物品支出", "服装鞋袜", yuan(159, 860),
                        chance(0.5) ? "孩子" : "妈妈"));
        occasions(day, month, dom);
    }

    // Once a month the family stocks up at the hypermarket: food and household goods on one bill.
    void bigShopping(rt::Date day) {
        const int32_t food = category(QStringLiteral("居家生活支出"));
        const int32_t goods = category(QStringLiteral("家用物品支出"));
        // The parts carry no payee or flag; bigShopping gives both only to the parent.
        Tx a{.type = zelTTDecrease, .account = card_, .recordType = zelTRTSplit, .date = day, .category = food,
             .subCategory = subCategory(food, QStringLiteral("生活费"))};
        a.total = shop(180, 360);
        Tx b{.type = zelTTDecrease, .account = card_, .recordType = zelTRTSplit, .date = day, .category = goods,
             .subCategory = subCategory(goods, QStringLiteral("日常生活用品"))};
        b.total = shop(60, 220);
        Tx parent{.type = zelTTDecrease, .account = card_, .date = day, .payee = payees_.at(QStringLiteral("家乐福")),
                  .category = splitCategory_, .flag = flagOn(day)};
        parent.total = a.total + b.total;
        // The parent goes through put(), so the card moves once by the full total. The parts are
        // written directly with parent = n, so they are not counted again.
        const int32_t n = put(parent);
        for (Tx* part : {&a, &b}) {
            part->parent = n;
            zelbench::detail::writeTransaction(zel_, db_, rec_, *part);
        }
    }

    // What happens once or twice a year.
    void occasions(rt::Date day, int month, int dom) {
        // True only on that month and day of the month.
        const auto on = [&](int m, int d) { return month == m && dom == d; };
        if (on(1, 26))
            pay(payment(checking_, day, "亲友", "礼物支出", nullptr, 4000, "全家"));
        if (on(1, 24))
            pay(payment(card_, day, "王府井百货", "家用物品支出", "服装鞋袜", 1280, "全家"));
        if (on(3, 9))
            pay(payment(card_, day, "一兆韦德健身", "娱乐健身支出", "健身", 2680, "爸爸"));
        if (on(5, 17))
            pay(payment(card_, day, "协和医院", "医疗支出", "其他医疗支出", 436.50, "孩子"));
        if (on(7, 19)) {
            pay(payment(card_, day, "中国国际航空", "交通支出", "飞机费", 4860, "全家"));
            pay(payment(card_, day, "携程旅行", "娱乐健身支出", "旅游", 3240, "全家"));
        }
        if (on(8, 30))
            pay(payment(bank_, day, "阳光幼儿园", "教育支出", "书费", 680, "孩子"));
        if (on(9, 14)) {
            // A cheque rather than a plain decrease; put() moves the balance the same way, and the
            // number comes from checkNumber_.
            Tx t = payment(checking_, day, "中国人保财险", "保险支出", "缴纳保险费", 4218.60, "爸爸");
            t.type = zelTTCheck;
            t.number = QString::number(checkNumber_++);
            pay(t);
        }
        if (on(10, 18))
            pay(payment(card_, day, "汽车维修中心", "汽车支出", "维修费", 860, "爸爸"));
        if (on(11, 12)) {
            Tx t = payment(checking_, day, "北京热力集团", "居家生活支出", "水电气费", 2424.60);
            t.type = zelTTCheck;
            t.number = QString::number(checkNumber_++);
            t.comment = QStringLiteral("冬季供暖费");
            pay(t);
        }
        if (on(11, 11)) {
            // Charged twice by mistake; the second charge was voided.
            pay(payment(card_, day, "京东商城", "家用物品支出", "家电", 1699, "全家"));
            // The second charge goes through put(), which subtracts it while it is still a common
            // row. It is then edited to void.
            const int32_t n = put(payment(card_, day, "京东商城", "家用物品支出", "家电", 1699, "全家"));
            rt::Variant v = n;
            zel_.ModifyTransactionRecordTableRecord(zelMTRTEdit, db_, rec_, v, zelTTNone, M, M, zelTRTVoid, M, M, M, M, M,
                                                    M, M, M, M, M, zelTFTNone, M, M, M, QStringLiteral("重复扣款"), M,
                                                    zelFTNone, M, M, zelFTVOTByDate);
            // Gives back the 1699 that put() took for the voided charge.
            balance_[card_] += 1699;
        }
        // Shares: bought early in the year, some sold when the bank's shares had risen, dividends in July.
        if (day.serial == start_.serial + 20) {
            // These are item indices into kItems: 0 and 1 are the two shares, 4 is the bond.
            trade(zelTTBuy, stocks_, 0, 1000, day);
            trade(zelTTBuy, stocks_, 1, 500, day);
            trade(zelTTBuy, stocks_, 4, 100, day);
        }
        if (day.serial == start_.serial + 60)
            trade(zelTTBuy, plan_, 3, 20, day);
        if (on(6, 18))
            trade(zelTTSell, stocks_, 1, 200, day);
        if (on(7, 21))
            dividend(0, 0.94, day);
        if (on(7, 11))
            dividend(1, 1.97, day);
    }

    // The monthly fund plan: about a thousand yuan of the index fund, in whole lots.
    void planBuy(rt::Date day) {
        const double price = prices_[2];
        const int lots = std::max(1, int(std::round(1000.0 / (price * 100))));
        trade(zelTTBuy, plan_, 2, lots * 100, day);
    }

    // A sale is capped at the quantity held, and nothing is written when the capped quantity is
    // zero.
    void trade(int type, int32_t account, size_t item, double quantity, rt::Date day) {
        if (type == zelTTSell)
            quantity = std::min(quantity, held_[items_[item]]);
        if (quantity <= 0)
            return;
        const double price = prices_[item];
        Tx t{.type = type, .account = account, .item = items_[item], .date = day, .other = bank_, .quantity = quantity,
             .price = price};
        t.total = round(quantity * price, 2);
        // A buy goes through pay(), so bank_ is topped up first. For example, 1000 shares at 27.80
        // = 27800 against bank_ at 6500 draws ceil((2000 + 27800 - 6500) / 1000 + 2) · 1000 =
        // 26000 from savings.
        if (type == zelTTBuy)
            pay(t);
        else
            put(t);
        // held_ is updated after the row is written, so a sale cannot take more than was bought
        // before it.
        held_[items_[item]] += type == zelTTBuy ? quantity : -quantity;
    }

    void dividend(size_t item, double perShare, rt::Date day) {
        const double quantity = held_[items_[item]];
        // No row is written when none of the item is held.
        if (quantity <= 0)
            return;
        Tx t{.type = zelTTDivident, .account = stocks_, .item = items_[item], .date = day, .other = bank_};
        t.total = round(quantity * perShare, 2);
        put(t);
    }

    // Moves every item and records its new price with that day's date through UpdatePrice.
    void weeklyPrices(rt::Date day) {
        // The distribution is built anew on each call, but it draws from the shared rng_.
        std::normal_distribution<double> move(0.0, 1.0);
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& item = kItems[i];
            prices_[i] = round(prices_[i] * std::exp(item.drift + item.volatility * move(rng_)), item.decimals);
            zel_.UpdatePrice(zelUPTUserUpdate, db_, M, items_[i], day, 0, zelPSTNone, prices_[i]);
        }
    }

    // The calendar: each bill scheduled monthly, standing at its due day of this month.
    void schedules() {
        // One calendar row per bill at its expected amount, repeating monthly every one month. The
        // flag is cleared, and put() leaves balance_ untouched for these rows.
        for (const Bill& b : kBills) {
            // Clamped so that a due day past the end of a short month falls on the month's last
            // day.
            const int day = std::min(b.day, rt::DaysInMonth(rt::Year(today_), rt::Month(today_)));
            Tx t = payment(b.fromBank ? bank_ : checking_, rt::DateSerial(rt::Year(today_), rt::Month(today_), day), b.payee,
                           b.category, b.subCategory, b.expected);
            t.recordType = zelTRTPaymentCalendar;
            t.frequency = zelFTMonthly;
            t.every = 1;
            t.flag = zelTFTNone;
            put(t);
        }
    }
};

} // namespace

void writeSampleHousehold(const QString& path, rt::Date today, uint32_t seed) {
    rt::test::ScriptedSeam seam;  // a failed creation reports itself through a message box
    clsZel zel;
    // Created with the default categories, since category() and subCategory() find every category
    // name by lookup.
    const dao::DatabasePtr db = zel.CreateZel(path, zel::ZelAccessCode(), true);
    if (!db)
        throw std::runtime_error("the sample file cannot be created");
    try {
        Household(zel, db, today, seed).write();
    } catch (...) {
        db->Close();
        throw;
    }
    // Reached only when every row has been written.
    zelbench::closeProperly(zel, db);
}

} // namespace sample
