// How a stored transaction looks from each account through which it is seen.
#include "pelora/modGlobal.h"
#include "pelora/register/modAccountRegister_Cells.h"
#include "platform/runtime/Format.h"
#include "zel/ZelEnums.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The data file's rows as the builders look them up.
class TableSource : public RegisterCellSource {
public:
    // Account numbers to names; 9 is the investment account of the cases and the rest are fund
    // accounts.
    std::map<long, QString> accounts{{1, "工资卡"}, {2, "储蓄"}, {3, "现金"}, {4, "房贷"}, {9, "股票账户"}};
    std::map<long, QString> payees{{7, "超市"}};
    std::map<long, RegisterCategoryRow> categories{{20, {20, 1, 0, "餐饮"}}, {21, {21, 2, 9, "分解"}}};
    // Subcategory 30 belongs to category 20. Subcategory 31 belongs to 99, which has no category
    // row, so 31 is never shown under category 20.
    std::map<long, RegisterSubCategoryRow> subCategories{{30, {20, "午餐"}}, {31, {99, "别处"}}};
    // Number texts are looked up exactly, so "atm " (lower case, trailing space) finds no type.
    std::map<QString, long> numberTypes{{"ATM", 2}, {"下张支票", 1}};
    // The number a transfer shows in its category value cell. One test resets it to see the cells
    // without a reserved transfer category.
    std::optional<long> transferCategory = 40;
    // Keyed by (transaction record number, account number); empty until a test fills it, so a
    // missing pair means no balance row.
    std::map<std::pair<long, long>, rt::Currency> balances;
    std::map<long, QString> items{{50, "X"}};
    // Classification numbers by slot index: slot 0 is 60 and slot 1 is 61. Tests shrink the vector
    // to leave slots without a classification.
    std::vector<long> classifications{60, 61};
    // Item 70 belongs to classification 60 and item 71 to 61. Subitem 80 lies under item 70 and 81
    // under item 71.
    std::map<long, RegisterClassificationItemRow> classItems{{70, {60, "家庭"}}, {71, {61, "北京"}}};
    std::map<long, RegisterClassificationSubItemRow> classSubItems{{80, {70, "孩子"}}, {81, {71, "朝阳"}}};

    // Returns a copy of the value stored under the key, or nullopt when the key is absent. Every
    // lookup below goes through it, so a missing row reads as no value.
    template <class M, class K> static auto find(const M& m, const K& k) -> std::optional<typename M::mapped_type> {
        const auto it = m.find(k);
        return it == m.end() ? std::nullopt : std::optional<typename M::mapped_type>(it->second);
    }
    std::optional<QString> AccountName(long n) const override { return find(accounts, n); }
    std::optional<QString> PayeeName(long n) const override { return find(payees, n); }
    std::optional<RegisterCategoryRow> Category(long n) const override { return find(categories, n); }
    std::optional<RegisterSubCategoryRow> SubCategory(long n) const override { return find(subCategories, n); }
    std::optional<long> TransactionNumberType(const QString& t) const override { return find(numberTypes, t); }
    // Trims but compares case-sensitively: "ATM " counts as ATM, "atm" does not.
    bool IsATMNumber(const QString& t) const override { return t.trimmed() == u"ATM"; }
    std::optional<long> TransferCategoryNumber() const override { return transferCategory; }
    std::optional<rt::Currency> Balance(long r, long a) const override { return find(balances, std::make_pair(r, a)); }
    std::optional<QString> AccountItemName(long n) const override { return find(items, n); }
    // A slot at or past the vector's size has no classification.
    std::optional<long> ClassificationNumber(int which) const override {
        return which < int(classifications.size()) ? std::optional<long>(classifications[size_t(which)]) : std::nullopt;
    }
    std::optional<RegisterClassificationItemRow> ClassificationItem(long n) const override { return find(classItems, n); }
    std::optional<RegisterClassificationSubItemRow> ClassificationSubItem(long n) const override {
        return find(classSubItems, n);
    }
    QString CategoryNameTransferTo() const override { return QStringLiteral("转出"); }
    QString CategoryNameTransferFrom() const override { return QStringLiteral("转入"); }
    QString CategoryNameSplit() const override { return QStringLiteral("分解"); }
    QString CategoryNameBuyInvestment() const override { return QStringLiteral("购买投资"); }
    // Year-month-day without zero padding, e.g. 2002-8-15.
    QString DateText(rt::Date d) const override { return rt::Format(rt::Variant(d), QStringLiteral("yyyy-M-d")); }
};

// Accounts of the cases: 1 checking (fund, assets), 2 savings, 3 cash, 4 liability, 9 investment.
constexpr int kFundAssets = zelBATFundAssets;
constexpr int kFundLiability = zelBATFundLiability;
constexpr int kInvestment = zelBATInvestmentAssets;

// Every row has record number 100, date 2002-8-15 and total 1055. Only the account, the type and
// the other account vary.
RegisterRecord row(long account, int type, const rt::Variant& toAccount = rt::Variant::null()) {
    RegisterRecord r;
    r.transactionRecordNumber = 100;
    r.accountNumber = account;
    r.transactionType = type;
    r.toOrFundAccountNumber = toAccount;
    r.transactionDate = rt::DateSerial(2002, 8, 15);
    r.total = rt::Currency::fromDouble(1055);
    return r;
}

// Shows Null as "<Null>" so the expectations can tell it apart from an empty string.
QString text(const rt::Variant& v) { return v.isNull() ? QStringLiteral("<Null>") : v.toString(); }

} // namespace

TEST(RegisterCells, DateNumberAndPayee) {
    const TableSource src;
    RegisterRecord r = row(1, zelTTDecrease);
    EXPECT_EQ(CellDate(r, src), QStringLiteral("2002-8-15"));
    // The date 9999-12-31 is shown as empty text.
    r.transactionDate = rt::DateSerial(9999, 12, 31);
    EXPECT_EQ(CellDate(r, src), QString());

    struct Case { const char* number; int mode; const char* expected; };
    // Mode 0 shows the number text as stored. Mode 1 looks it up as a type: "ATM" gives 2 and
    // "下张支票" gives 1. An unlisted or empty number gives Null.
    const Case numbers[] = {{"ATM", 0, "ATM"}, {"ATM", 1, "2"}, {"1024", 0, "1024"}, {"1024", 1, "<Null>"},
                            {"", 1, "<Null>"}, {"下张支票", 1, "1"}, {"atm ", 1, "<Null>"}};
    for (const Case& c : numbers) {
        r.transactionNumber = QString::fromUtf8(c.number);
        EXPECT_EQ(text(CellTransactionNumber(c.mode, r, src)), QString::fromUtf8(c.expected)) << c.number << " " << c.mode;
    }

    // With no payee, mode 0 gives an empty string and mode 1 gives Null.
    EXPECT_EQ(text(CellPayee(0, r, src)), QStringLiteral(""));
    EXPECT_EQ(text(CellPayee(1, r, src)), QStringLiteral("<Null>"));
    r.payeeNumber = 7;
    EXPECT_EQ(text(CellPayee(0, r, src)), QStringLiteral("超市"));
    EXPECT_EQ(text(CellPayee(1, r, src)), QStringLiteral("7"));
    r.payeeNumber = 8;  // a key whose row is missing gives the default, it does not end the fill
    EXPECT_EQ(text(CellPayee(0, r, src)), QString());
}

// The shown type depends on the viewing account. Type 11 seen in a checking account becomes 13
// with a check number, 14 with the ATM text, and stays 11 without a number or in a credit card.
// Transfer type 12 seen in liability account 4 becomes 15 out of it and 16 into it; elsewhere it
// stays 12.
TEST(RegisterCells, TypeAsShownInEachAccount) {
    const TableSource src;
    struct Case { const char* what; int type; long account; rt::Variant to; const char* number; long viewing;
                  int viewingType; int rowBasic; long shown; };
    const rt::Variant null = rt::Variant::null();
    const Case cases[] = {
        {"decrease with a check number", 11, 1, null, "1024", 1, zelATChecking, kFundAssets, 13},
        {"decrease with the ATM text", 11, 1, null, "ATM", 1, zelATChecking, kFundAssets, 14},
        {"decrease without a number", 11, 1, null, "", 1, zelATChecking, kFundAssets, 11},
        {"decrease in a credit card", 11, 1, null, "1024", 1, zelATCreditCard, kFundLiability, 11},
        {"increase stays", 10, 1, null, "1024", 1, zelATChecking, kFundAssets, 10},
        {"transfer out of a loan", 12, 4, 2, "", 4, zelATLiability, kFundLiability, 15},
        {"transfer into a loan", 12, 2, 4, "", 4, zelATLiability, kFundAssets, 16},
        {"transfer into creditor rights", 12, 2, 4, "", 4, zelATCreditorRights, kFundAssets, 16},
        {"transfer out, other account", 12, 1, 2, "", 1, zelATChecking, kFundAssets, 12},
        {"transfer in, other account", 12, 1, 2, "", 2, zelATSavings, kFundAssets, 12},
        {"buy seen from its fund account", 2, 9, 3, "77", 3, zelATCash, kInvestment, 11},
        {"buy seen from a bank account", 2, 9, 1, "77", 1, zelATChecking, kInvestment, 13},
        {"sale seen from its fund account", 3, 9, 1, "77", 1, zelATChecking, kInvestment, 10},
    };
    for (const Case& c : cases) {
        // The case's type, account and other account go into the record; the viewing account and
        // its types are passed separately.
        RegisterRecord r = row(c.account, c.type, c.to);
        r.transactionNumber = QString::fromUtf8(c.number);
        EXPECT_EQ(CellTransactionType(r, c.viewing, c.viewingType, 0, c.rowBasic, src), c.shown) << c.what;
    }
}

// A transfer from account 1 to account 2. Seen from 1 the category text is the transfer-out name;
// seen from 2 it is the transfer-in name. Value mode gives category 40 from either side.
TEST(RegisterCells, TransferFromEitherSide) {
    TableSource src;
    const RegisterRecord r = row(1, zelTTTransfer, 2);
    EXPECT_EQ(text(CellCategory(0, r, 1, kFundAssets, kFundAssets, false, src)), QStringLiteral("转出"));
    EXPECT_EQ(text(CellCategory(0, r, 2, kFundAssets, kFundAssets, false, src)), QStringLiteral("转入"));
    EXPECT_EQ(text(CellCategory(1, r, 1, kFundAssets, kFundAssets, false, src)), QStringLiteral("40"));
    EXPECT_EQ(text(CellCategory(1, r, 2, kFundAssets, kFundAssets, false, src)), QStringLiteral("40"));
    // The other-account cell shows the opposite side: the receiving account 2 from 1, and the
    // paying account 1 from 2.
    EXPECT_EQ(text(CellSubCategoryOrAccount(0, r, 1, src)), QStringLiteral("储蓄"));
    EXPECT_EQ(text(CellSubCategoryOrAccount(0, r, 2, src)), QStringLiteral("工资卡"));
    EXPECT_EQ(text(CellSubCategoryOrAccount(1, r, 2, src)), QStringLiteral("1"));
    // 1 is returned when viewed from the paying account 1 and 0 from the receiving account 2.
    EXPECT_EQ(CellIncreaseOrDecrease(r, 1, zelATChecking, kFundAssets), 1);
    EXPECT_EQ(CellIncreaseOrDecrease(r, 2, zelATChecking, kFundAssets), 0);
    EXPECT_EQ(text(CellTransferAccount(0, r, 2, src)), QStringLiteral("储蓄"));  // the receiving account itself
    EXPECT_EQ(text(CellAccount(0, r, kFundAssets, src)), QStringLiteral("工资卡"));
    EXPECT_EQ(text(CellToOrFundAccount(1, r, src)), QStringLiteral("<Null>"));
    // Without a transfer category, the category value becomes Null and the other-account name
    // becomes empty text.
    src.transferCategory.reset();  // no reserved transfer category: the defaults
    EXPECT_EQ(text(CellCategory(1, r, 1, kFundAssets, kFundAssets, false, src)), QStringLiteral("<Null>"));
    EXPECT_EQ(text(CellSubCategoryOrAccount(0, r, 1, src)), QString());
}

TEST(RegisterCells, OwnCategoryAndSubcategory) {
    const TableSource src;
    // Each case sets the record's category and subcategory. It then checks the category text, the
    // category value and the subcategory text seen from account 1.
    RegisterRecord r = row(1, zelTTDecrease);
    struct Case { rt::Variant category, subCategory; int basic; bool splitWork; const char* cat0; const char* cat1;
                  const char* sub0; };
    const rt::Variant null = rt::Variant::null();
    const Case cases[] = {
        {20, 30, kFundAssets, false, "餐饮", "20", "午餐"},
        {20, 31, kFundAssets, false, "餐饮", "20", ""},      // a subcategory of another category
        {20, null, kFundAssets, false, "餐饮", "20", ""},
        {null, 30, kFundAssets, false, "", "<Null>", ""},
        {21, null, kFundAssets, false, "分解", "21", ""},   // the split category in a fund register
        {21, null, kFundAssets, true, "", "<Null>", ""},    // ... not while splitting
        {21, null, kInvestment, false, "", "<Null>", ""},   // ... nor in an investment register
        {22, null, kFundAssets, false, "", "<Null>", ""},   // a missing category row
    };
    for (const Case& c : cases) {
        r.categoryNumber = c.category;
        r.subCategoryNumber = c.subCategory;
        EXPECT_EQ(text(CellCategory(0, r, 1, c.basic, kFundAssets, c.splitWork, src)), QString::fromUtf8(c.cat0))
            << text(c.category).toStdString() << " " << c.splitWork;
        EXPECT_EQ(text(CellCategory(1, r, 1, c.basic, kFundAssets, c.splitWork, src)), QString::fromUtf8(c.cat1))
            << text(c.category).toStdString();
        EXPECT_EQ(text(CellSubCategoryOrAccount(0, r, 1, src)), QString::fromUtf8(c.sub0)) << text(c.subCategory).toStdString();
    }
}

// A buy and a sale of investment account 9, seen from fund account 3 that pays and receives.
TEST(RegisterCells, InvestmentTransactionSeenFromItsFundAccount) {
    const TableSource src;
    // Account 9 buys and fund account 3 pays. From account 3 the category is the buy-investment
    // name with a Null value, and the row counts as a decrease (1).
    const RegisterRecord buy = row(9, zelTTBuy, 3);
    EXPECT_EQ(text(CellCategory(0, buy, 3, kFundAssets, kInvestment, false, src)), QStringLiteral("购买投资"));
    EXPECT_EQ(text(CellCategory(1, buy, 3, kFundAssets, kInvestment, false, src)), QStringLiteral("<Null>"));
    EXPECT_EQ(CellIncreaseOrDecrease(buy, 3, zelATInvestment, kInvestment), 1);
    // The amount is written with a thousands separator and two decimals: 1055 becomes "1,055.00".
    EXPECT_EQ(text(CellAmount(0, buy, kFundAssets, false)), QStringLiteral("1,055.00"));
    // The subcategory-or-account cell names the investment account 9, with value 9.
    EXPECT_EQ(text(CellSubCategoryOrAccount(0, buy, 3, src)), QStringLiteral("股票账户"));
    EXPECT_EQ(text(CellSubCategoryOrAccount(1, buy, 3, src)), QStringLiteral("9"));
    EXPECT_EQ(text(CellAccount(0, buy, kInvestment, src)), QStringLiteral("现金"));  // the paying fund account
    EXPECT_EQ(text(CellToOrFundAccount(1, buy, src)), QStringLiteral("3"));

    const RegisterRecord sale = row(9, zelTTSell, 3);
    // A sale seen from its fund account shows the transfer-in name and counts as an increase (0).
    // Its account cell is empty.
    EXPECT_EQ(text(CellCategory(0, sale, 3, kFundAssets, kInvestment, false, src)), QStringLiteral("转入"));
    EXPECT_EQ(CellIncreaseOrDecrease(sale, 3, zelATInvestment, kInvestment), 0);
    EXPECT_EQ(text(CellAccount(0, sale, kInvestment, src)), QString());
}

TEST(RegisterCells, FlagNibblesAndVoidRows) {
    RegisterRecord r = row(1, zelTTTransfer, 2);
    r.transactionFlagType = 161;  // 128 + 2 * 16 + 1
    // The low nibble (1) is the flag seen from account 1; the next nibble (2) is the flag seen
    // from account 2. Mode 1 gives the number, mode 2 the letter (1 is C, 2 is R), and mode 0 the
    // text.
    EXPECT_EQ(text(CellFlag(1, r, 1)), QStringLiteral("1"));
    EXPECT_EQ(text(CellFlag(2, r, 1)), QStringLiteral("C"));
    EXPECT_EQ(text(CellFlag(0, r, 1)), QStringLiteral("已结清"));
    EXPECT_EQ(text(CellFlag(1, r, 2)), QStringLiteral("2"));
    EXPECT_EQ(text(CellFlag(2, r, 2)), QStringLiteral("R"));
    EXPECT_EQ(text(CellFlag(0, r, 2)), QStringLiteral("已对帐"));
    // Mode 3 gives empty text.
    EXPECT_EQ(text(CellFlag(3, r, 2)), QString());
    r.transactionFlagType = 0;
    EXPECT_EQ(text(CellFlag(0, r, 1)), QString());
    // With flag 0, mode 2 gives only blank text.
    EXPECT_EQ(text(CellFlag(2, r, 1)).trimmed(), QString());

    TableSource src;
    // A void row shows the void text as its flag text and its balance, even though a balance row
    // exists. Modes 1 and 2 still give its flag.
    src.balances[{100, 1}] = rt::Currency::fromDouble(500);
    RegisterRecord v = row(1, zelTTDecrease);
    v.transactionRecordType = zelTRTVoid;
    v.transactionFlagType = 1;
    EXPECT_EQ(text(CellFlag(0, v, 1)), kVoidText);
    EXPECT_EQ(text(CellFlag(1, v, 1)), QStringLiteral("1"));
    EXPECT_EQ(text(CellFlag(2, v, 1)), QStringLiteral("C"));
    EXPECT_EQ(CellBalanceText(v, 1, kFundAssets, src), kVoidText);
    // In a fund register without markVoid the amount still shows. An investment buy with markVoid
    // shows the void text, though its value stays 1055.
    EXPECT_EQ(text(CellAmount(0, v, kFundAssets, false)), QStringLiteral("1,055.00"));
    v.transactionType = zelTTBuy;
    EXPECT_EQ(text(CellAmount(0, v, kInvestment, true)), kVoidText);
    // The currency's raw value keeps four decimal places: 1055 × 10000 = 10550000.
    EXPECT_EQ(CellAmount(1, v, kInvestment, true).toCurrency().raw(), 10550000);
    v.transactionRecordType = zelTRTVoidSplit;
    EXPECT_EQ(text(CellFlag(0, v, 1)), kVoidText);
}

TEST(RegisterCells, AmountsAndBalances) {
    TableSource src;
    struct Case { int type; int basic; bool markVoid; const char* text0; const char* value1; };
    // Buys and other expenses show their amount. A share split or an increase in an investment
    // register shows empty text and the value 0.
    const Case cases[] = {
        {zelTTDecrease, kFundAssets, false, "1,055.00", "1055"},
        {zelTTBuy, kInvestment, true, "1,055.00", "1055"},
        {zelTTOtherExpense, kInvestment, true, "1,055.00", "1055"},
        {zelTTSplitShares, kInvestment, true, "", "0"},
        {zelTTIncrease, kInvestment, true, "", "0"},
    };
    for (const Case& c : cases) {
        const RegisterRecord r = row(9, c.type);
        EXPECT_EQ(text(CellAmount(0, r, c.basic, c.markVoid)), QString::fromUtf8(c.text0)) << c.type;
        EXPECT_EQ(text(CellAmount(1, r, c.basic, c.markVoid)), QString::fromUtf8(c.value1)) << c.type;
    }
    // That 0 is an Integer variant, not a currency.
    EXPECT_EQ(CellAmount(1, row(9, zelTTIncrease), kInvestment, true).vartype(), rt::VarType::Integer);

    src.balances[{100, 4}] = rt::Currency::fromDouble(500);
    src.balances[{100, 1}] = rt::Currency::fromDouble(500);
    // The same stored balance of 500 is shown negated in a liability account (-500.00) and as
    // stored in an asset account.
    EXPECT_EQ(CellBalanceText(row(4, zelTTDecrease), 4, kFundLiability, src), QStringLiteral("-500.00"));
    EXPECT_EQ(CellBalanceText(row(1, zelTTDecrease), 1, kFundAssets, src), QStringLiteral("500.00"));
    // Account 2 has no balance row under record 100, so the text is empty.
    EXPECT_EQ(CellBalanceText(row(2, zelTTDecrease), 2, kFundAssets, src), QString());  // no balance row
}

TEST(RegisterCells, QuantityPriceFeeAndFundSideDescription) {
    const TableSource src;
    RegisterRecord buy = row(9, zelTTBuy, 1);
    buy.quantity = 100;
    buy.price = 10.5;
    EXPECT_EQ(CellQuantityText(buy), QStringLiteral("100"));
    EXPECT_EQ(CellPriceText(buy), QStringLiteral("10.50"));
    // Commission is the gap between quantity times price and the total. For the buy, 100 × 10.5 =
    // 1050 against 1055 gives 5.00; for the sale, 1050 against 1045 also gives 5.00.
    EXPECT_EQ(CellCommissionText(buy, kInvestment), QStringLiteral("5.00"));
    RegisterRecord sale = buy;
    sale.transactionType = zelTTSell;
    sale.total = rt::Currency::fromDouble(1045);
    EXPECT_EQ(CellCommissionText(sale, kInvestment), QStringLiteral("5.00"));
    RegisterRecord dividend = buy;
    dividend.transactionType = zelTTDivident;
    // A dividend has no commission, quantity or price text.
    EXPECT_EQ(CellCommissionText(dividend, kInvestment), QString());
    EXPECT_EQ(CellQuantityText(dividend), QString());
    EXPECT_EQ(CellPriceText(dividend), QString());

    struct Case { double quantity; double price; const char* q; const char* p; };
    // Quantity gets thousands separators and no forced decimals (1000 becomes "1,000", 0.5 stays
    // "0.5"). Price gets at least two decimals (10.5 becomes "10.50") and keeps more when present
    // (0.123456).
    const Case numbers[] = {{1000, 10.5, "1,000", "10.50"}, {0.5, 0.123456, "0.5", "0.123456"}};
    for (const Case& c : numbers) {
        buy.quantity = c.quantity;
        buy.price = c.price;
        EXPECT_EQ(CellQuantityText(buy), QString::fromUtf8(c.q));
        EXPECT_EQ(CellPriceText(buy), QString::fromUtf8(c.p));
    }

    buy.quantity = 1000;
    buy.price = 10.5;
    buy.total = rt::Currency::fromDouble(10525);
    buy.accountItemNumber = 50;
    buy.comment = QStringLiteral("定投");
    // Seen from fund account 1, the description is built from the type word, item name, quantity,
    // price and total. Seen from the investment account 9, it is the stored comment.
    EXPECT_EQ(InvestmentCommentText(buy, 1, kInvestment, src), QStringLiteral("买入 X 量:1,000 价:10.50 计:10,525.00"));
    EXPECT_EQ(InvestmentCommentText(buy, 9, kInvestment, src), QStringLiteral("定投"));
    dividend.accountItemNumber = 50;
    const QString shown = InvestmentCommentText(dividend, 1, kInvestment, src);
    // A dividend's description ends with the item name and carries no total.
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" X"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(u"计:"));
    EXPECT_EQ(text(CellAccountItem(0, buy, src)), QStringLiteral("X"));
    EXPECT_EQ(text(CellAccountItem(1, buy, src)), QStringLiteral("50"));
    // A row without an account item gives Null in value mode.
    EXPECT_EQ(text(CellAccountItem(1, row(9, zelTTBuy), src)), QStringLiteral("<Null>"));
}

TEST(RegisterCells, ClassificationsFromEitherSlot) {
    TableSource src;
    // Slot 1 holds the second classification's item, slot 2 the first's.
    RegisterRecord r = row(1, zelTTDecrease);
    r.classification1ItemNumber = 71;
    r.classification1SubItemNumber = 81;
    r.classification2ItemNumber = 70;
    r.classification2SubItemNumber = 81;  // a subitem of another item
    // Classification 1 (number 60) takes its item from whichever slot holds an item of 60, here
    // slot 2 (item 70). Slot 1's subitem 81 lies under 71, not 70, so classification 1 shows no
    // subitem.
    EXPECT_EQ(text(CellClassification1Item(0, r, 1, false, src)), QStringLiteral("家庭"));
    EXPECT_EQ(text(CellClassification1Item(1, r, 1, false, src)), QStringLiteral("70"));
    EXPECT_EQ(text(CellClassification1SubItem(0, r, 1, false, src)), QString());
    EXPECT_EQ(text(CellClassification2Item(0, r, 1, false, src)), QStringLiteral("北京"));
    // Classification 2 takes item 71 and its subitem 81 from slot 1.
    EXPECT_EQ(text(CellClassification2SubItem(0, r, 1, false, src)), QStringLiteral("朝阳"));
    EXPECT_EQ(text(CellClassification2SubItem(1, r, 1, false, src)), QStringLiteral("81"));

    // Another account's transaction shows none; a transfer shows them from both sides.
    RegisterRecord buy = r;
    // A buy of account 9 seen from account 1 shows Null. The same record as a transfer shows its
    // items from account 1.
    buy.accountNumber = 9;
    buy.toOrFundAccountNumber = 1;
    buy.transactionType = zelTTBuy;
    EXPECT_EQ(text(CellClassification1Item(1, buy, 1, false, src)), QStringLiteral("<Null>"));
    RegisterRecord transfer = buy;
    transfer.transactionType = zelTTTransfer;
    EXPECT_EQ(text(CellClassification2Item(0, transfer, 1, false, src)), QStringLiteral("北京"));

    // A split row: the split name in the first item cell only.
    EXPECT_EQ(text(CellClassification1Item(0, r, 1, true, src)), QStringLiteral("分解"));
    EXPECT_EQ(text(CellClassification1Item(1, r, 1, true, src)), QStringLiteral("<Null>"));
    EXPECT_EQ(text(CellClassification1SubItem(0, r, 1, true, src)), QString());

    // With only one classification, the second classification's cells give empty text, or Null in
    // value mode, whether or not the row is a split.
    src.classifications = {60};  // one classification: the second's cells are empty
    EXPECT_EQ(text(CellClassification2Item(0, r, 1, true, src)), QString());
    EXPECT_EQ(text(CellClassification2Item(1, r, 1, false, src)), QStringLiteral("<Null>"));
    // With no classifications even the split row's first item cell is empty.
    src.classifications.clear();
    EXPECT_EQ(text(CellClassification1Item(0, r, 1, true, src)), QString());
    EXPECT_EQ(text(CellClassification1Item(1, r, 1, false, src)), QStringLiteral("<Null>"));
}
