#pragma once
// A new data file with the ledger tests' accounts, items, payees and categories, written through
// the data-file library with its real price and balance follow-up, plus the categories the totals
// and budget tests book to:
//
//   expense 食品 (kFood) with subcategories 早餐 (kFoodSub) and 午餐 (kLunch), expense 房租 (kRent)
//   without subcategories, income 工资 (kSalary) with subcategory 奖金 (kBonus).
//
// `writeMarch2002()` books the table of cases of the income and expense totals; every test file
// starts empty otherwise.
#include "tests/zel/LedgerSupport.h"

#include "platform/runtime/Currency.h"

namespace totalstest {

using ledgertest::Args;
using ledgertest::day;
using namespace ledgertest;

enum : int32_t { kLunch = 101, kRent = 300, kSalary = 200, kBonus = 200 };

inline rt::Currency money(const char* text) { return rt::Variant(QString::fromUtf8(text)).toCurrency(); }

class RavletFileTest : public ledgertest::LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        zel.record = false;
        sql("INSERT INTO SubCategory (SubCategoryNumber,CategoryNumber,SubCategoryName) VALUES (?,?,?)",
            {kLunch, kFood, QStringLiteral("午餐")});
        sql("INSERT INTO Category (CategoryNumber,CategoryAttr,CategoryType,CategoryName) VALUES (?, 0, 1,?)",
            {kRent, QStringLiteral("房租")});
        sql("INSERT INTO Category (CategoryNumber,CategoryAttr,CategoryType,CategoryName) VALUES (?, 0, 0,?)",
            {kSalary, QStringLiteral("工资")});
        sql("INSERT INTO SubCategory (SubCategoryNumber,CategoryNumber,SubCategoryName) VALUES (?,?,?)",
            {kBonus, kSalary, QStringLiteral("奖金")});
    }

    // The cases of the income and expense totals, around March 2002.
    void writeMarch2002()
    {
        const auto on = [](int d) { return day(2002, 3, d); };
        // Expenses of the range, on its first and last day.
        write({.type = zelTTDecrease, .account = kSavings, .date = on(1), .category = kFood, .subCategory = kFoodSub, .total = 100});
        write({.type = zelTTDecrease, .account = kCash, .date = on(31), .category = kFood, .total = 40});
        // Just outside the range.
        write({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 2, 28), .category = kFood, .total = 1000});
        write({.type = zelTTDecrease, .account = kSavings, .date = day(2002, 4, 1), .category = kFood, .total = 1000});
        // Voided, scheduled and temporary rows never count.
        write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTVoid, .date = on(10), .category = kFood, .total = 500});
        write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTPaymentCalendar, .date = on(15),
               .category = kFood, .total = 700, .frequency = zelFTMonthly});
        write({.type = zelTTDecrease, .account = kSavings, .recordType = zelTRTTempSplit, .date = on(12), .category = kFood, .total = 300});
        // A payment of 100 split into 60 of lunch and 40 of rent: counted once, through its parts.
        const int32_t parent = write({.type = zelTTDecrease, .account = kChecking, .date = on(5), .category = split, .total = 100});
        write({.type = zelTTDecrease, .account = kChecking, .recordType = zelTRTSplit, .category = kFood, .subCategory = kLunch,
               .total = 60, .parent = parent});
        write({.type = zelTTDecrease, .account = kChecking, .recordType = zelTRTSplit, .category = kRent, .total = 40, .parent = parent});
        // A transfer counts nowhere.
        write({.type = zelTTTransfer, .account = kSavings, .date = on(6), .other = kCash, .category = kFood, .total = 200});
        // A credit card's decrease is an expense, a liability's increase income.
        write({.type = zelTTDecrease, .account = kCard, .date = on(7), .category = kRent, .total = 25});
        write({.type = zelTTIncrease, .account = kLiability, .date = on(8), .category = kSalary, .total = 50});
        // An investment account's own decrease counts nowhere; its other expense paid from a fund
        // account is an expense, its dividend into one income, a reinvested dividend nothing.
        write({.type = zelTTBuy, .account = kInvest, .item = kItem, .date = day(2002, 1, 2), .other = kSavings,
               .quantity = 10, .price = 10, .total = 100});
        write({.type = zelTTDecrease, .account = kInvest, .item = kItem, .date = on(9), .category = kFood, .quantity = 1, .total = 10});
        write({.type = zelTTOtherExpense, .account = kInvest, .item = kItem, .date = on(11), .other = kSavings,
               .category = kFood, .total = 15});
        write({.type = zelTTDivident, .account = kInvest, .item = kItem, .date = on(12), .other = kSavings,
               .category = kSalary, .total = 30});
        write({.type = zelTTReinvestDivident, .account = kInvest, .item = kItem, .date = on(12), .category = kSalary,
               .quantity = 1, .total = 30});
        // Income, of an income subcategory and a refund booked to an expense category.
        write({.type = zelTTIncrease, .account = kSavings, .date = on(13), .category = kSalary, .subCategory = kBonus, .total = 1000});
        write({.type = zelTTIncrease, .account = kSavings, .date = on(14), .category = kFood, .total = 20});
        // An expense without category.
        write({.type = zelTTDecrease, .account = kSavings, .date = on(16), .total = 33});
    }

    long systemBudget() { return value("SELECT BudgetNumber FROM Budget WHERE BudgetAttr= 1").toLong(); }

    // Twelve monthly amounts of a category or subcategory in the system budget.
    void budget(const char* table, const char* key, int32_t number, const std::array<const char*, 12>& months)
    {
        QString columns = QStringLiteral("BudgetNumber,%1").arg(QLatin1StringView(key));
        QString marks = QStringLiteral("?,?");
        dao::Params params{int(systemBudget()), number};
        static const char* names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        for (int m = 0; m < 12; ++m) {
            columns += QLatin1Char(',') + QLatin1StringView(names[m]);
            marks += QStringLiteral(",?");
            params.push_back(money(months[size_t(m)]));
        }
        db->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1StringView(table), columns, marks), params,
                    dao::dbFailOnError);
    }
};

} // namespace totalstest
