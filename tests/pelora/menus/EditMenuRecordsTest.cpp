// The records the Edit-menu rebuild reads for a selected row, read from a data file with the
// ledger's accounts, payees, categories and classifications, and the menu built from them.
#include "pelora/menus/modEditMenuRecords.h"

#include "tests/zel/LedgerSupport.h"

using namespace menus;

namespace {

using namespace ledgertest;
// The tests use db, zel, write, value, count and the k-constants that come through LedgerTest. The
// data file already holds the accounts, payees, categories and classifications that those
// constants name.
class EditMenuRecordsTest : public LedgerTest {};

TEST_F(EditMenuRecordsTest, ReadsEveryRecordATransactionNames) {
    // Writes one cleared decrease that names an account, payee, category, subcategory,
    // classification item and subitem. A single ReadTransactionRecords call therefore has to fill
    // every record map that the menu rebuild reads.
    const int32_t t = write({.type = zelTTDecrease, .account = kSavings, .payee = kPayee, .category = kFood,
                             .subCategory = kFoodSub, .class1 = kClassItem, .class1Sub = kClassSub, .flag = zelTFTCleared});
    MenuRecords r;
    ReadTransactionRecords(db, t, r);
    ASSERT_EQ(r.TransactionRecord.count(t), 1u);
    const TransactionRow& row = r.TransactionRecord[t];
    EXPECT_EQ(row.AccountNumber, kSavings);
    // A decrease has no other account and no account item, so both optionals must stay empty after
    // the read.
    EXPECT_FALSE(row.ToOrFundAccountNumber.has_value());
    EXPECT_FALSE(row.AccountItemNumber.has_value());
    EXPECT_EQ(row.TransactionType, zelTTDecrease);
    EXPECT_EQ(row.TransactionFlagType, zelTFTCleared);
    EXPECT_EQ(r.Account[kSavings].AccountName, "帐户1");
    EXPECT_EQ(r.Payee[kPayee].PayeeName, "收款人1");
    EXPECT_EQ(r.SubCategory[kFoodSub].SubCategoryName, "早餐");
    EXPECT_EQ(r.Category[kFood].CategoryName, "食品");
    EXPECT_EQ(r.ClassificationSubItem[kClassSub].ClassificationItemNumber, kClassItem);
    // The classification is reached through the subitem's item and is stored under key 1 in this
    // data file.
    EXPECT_EQ(r.Classification[1].ClassificationName, "地区");

    // The register of the account, with the transaction selected.
    EditMenuInput in;
    in.CurrentWindow = 1;
    in.CurrentAccountNumber = kSavings;
    in.CurrentAccountType = zelATSavings;
    // Row 1 below one fixed row in a three-row list, with the written transaction's number as row
    // data. The rebuild therefore treats that transaction as the selected one.
    in.List = GridState{1, 1, 3, t, 0};
    in.Records = r;
    EditMenu menu = EditMenuFromForm();
    BuildFlagTypeMenus(menu, zel);
    menu = UpdateViewEditMenu(menu, false, in, zel);
    EXPECT_EQ(menu.mnuARE[9].Caption, "收付人详细资料(&Y):收款人1");
    EXPECT_EQ(menu.mnuARE[11].Caption, "收支子类别详细资料(&U):食品:早餐");
    EXPECT_EQ(menu.mnuARE[12].Caption, "分类项目详细资料:地区:北京");
    EXPECT_EQ(menu.mnuARE[13].Caption, "分类子项目详细资料:地区:北京:海淀");
    EXPECT_TRUE(menu.mnuAREMarkAs.Flags[1].Checked);
}

TEST_F(EditMenuRecordsTest, ReadsBothAccountsOfATransferAndNothingForAMissingRow) {
    // A transfer names the checking account as its other side, so the reader must load both
    // accounts.
    const int32_t t = write({.type = zelTTTransfer, .account = kSavings, .other = kChecking, .total = 5});
    MenuRecords r;
    ReadTransactionRecords(db, t, r);
    ASSERT_EQ(r.TransactionRecord[t].ToOrFundAccountNumber, std::optional<int32_t>(kChecking));
    EXPECT_EQ(r.Account[kChecking].AccountType, zelATChecking);

    MenuRecords none;
    // Neither transaction t+1000 nor account 999 exists. The readers leave the maps empty rather
    // than inserting default rows.
    ReadTransactionRecords(db, t + 1000, none);
    EXPECT_TRUE(none.TransactionRecord.empty());
    ReadAccountRecord(db, 999, none);
    EXPECT_TRUE(none.Account.empty());
}

TEST_F(EditMenuRecordsTest, ReadsTheListsRecords) {
    MenuRecords r;
    ReadCategoryRecord(db, split, r);
    EXPECT_EQ(r.Category[split].CategoryAttr, zelCAReservedSplit);
    // The test takes the smallest subtype number stored in the file, so it does not depend on any
    // particular key being present.
    const int32_t definition = value("SELECT MIN(ChartReportSubTypeNumber) FROM ChartReportSubType").toLong();
    ReadChartReportSubTypeRecord(db, definition, r);
    EXPECT_EQ(r.ChartReportSubType.count(definition), 1u);

    ReadAccountItemRecords(db, kItem, r);
    EXPECT_EQ(r.AccountItem[kItem].AccountItemName, "项目1");
    EXPECT_FALSE(r.AccountItemTransactionType.empty());
    // Reading item kItem loads every transaction-type pair for its type number 0. The map's size,
    // and its count of buy pairs, must therefore match the table rows for that type.
    EXPECT_EQ(static_cast<long>(r.AccountItemTransactionType.size()),
              count("AccountItemTransactionType WHERE AccountItemTypeNumber=0"));
    EXPECT_EQ(r.AccountItemTransactionType.count({0, zelTTBuy}),
              static_cast<std::size_t>(count("AccountItemTransactionType WHERE AccountItemTypeNumber=0 AND TransactionType=2")));
}

} // namespace
