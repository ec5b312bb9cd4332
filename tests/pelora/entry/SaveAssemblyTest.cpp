// The save of the register's entry row as a table of rows: type from the activity button, the
// type list or the amount column; transfers by category and their direction; negative amounts
// turned into the reverse type; the transfer checks; flag halves; record-type bits; the order in
// which refusals come.
#include "pelora/register/SaveAssembly.h"
#include "zel/clsZel.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Accounts of the table: 1 savings, 2 checking, 3 credit card, 4 liability, 5 creditor rights,
// 6 investment.
const std::map<int32_t, EntryAccount> kAccounts = {
    {1, {zelATSavings, QStringLiteral("工资卡")}}, {2, {zelATChecking, QStringLiteral("支票户")}},
    {3, {zelATCreditCard, QStringLiteral("信用卡")}}, {4, {zelATLiability, QStringLiteral("房贷")}},
    {5, {zelATCreditorRights, QStringLiteral("借出")}}, {6, {zelATInvestment, QStringLiteral("股票")}}};

// Looks up an account by number in kAccounts and is handed to AssembleSave as its account lookup;
// any number outside 1 to 6, such as 0, comes back as nullopt.
std::optional<EntryAccount> lookup(int32_t n) {
    const auto it = kAccounts.find(n);
    return it == kAccounts.end() ? std::nullopt : std::optional<EntryAccount>(it->second);
}

// Every fund row carries these two names as its transfer and split category names; byCategory sets
// its category text to kTransfer, and the cases expect such a row to be saved as zelTTTransfer.
const QString kTransfer = QStringLiteral("转帐");
const QString kSplit = QStringLiteral("分解");

// A new transaction in the edit area of savings account 1, dated, with the fields of a fund row.
EntryRowSnapshot fundRow(int32_t activity, const QString& total) {
    // The activity button and the edit area's transaction type get the same value, so a case
    // changes the type in one place; investmentRow passes 0 and sets the edit type itself.
    EntryRowSnapshot r;
    r.accountNumber = 1;
    r.accountType = zelATSavings;
    r.accountFlags = zelBATFund | zelBATAssets;
    r.activityType = activity;
    r.editTransactionType = activity;
    r.totalText = total;
    r.dateText = QStringLiteral("2024-3-5");
    // Lists 3 to 10 are visible on a plain fund row; transferRow turns lists 1 and 2 on and lists
    // 4 and 5 off, so each helper shows only the lists its kind of row uses.
    for (int i : {3, 4, 5, 6, 7, 8, 9, 10})
        r.listVisible[i] = true;
    r.transferCategoryName = kTransfer;
    r.splitCategoryName = kSplit;
    return r;
}

EntryRowSnapshot investmentRow(std::optional<int32_t> type, const QString& total) {
    // Starts from a fund row with activity 0 and then turns it into account 6; a missing type
    // leaves list 11 empty and makes the edit type zelTTNone.
    EntryRowSnapshot r = fundRow(0, total);
    r.accountNumber = 6;
    r.accountType = zelATInvestment;
    r.accountFlags = zelBATInvestment | zelBATAssets;
    r.selected[11] = type;
    r.editTransactionType = type.value_or(zelTTNone);
    // Clears all of the fund row's visible lists before turning on lists 0, 1 and 11, so lists 3
    // to 10 are hidden on an investment row.
    r.listVisible = {};
    r.listVisible[0] = r.listVisible[1] = r.listVisible[11] = true;
    return r;
}

// An empty message means a write is expected and the write fields are checked; a non-empty message
// means a refusal, and then only message and field are compared. Refusal cases therefore list only
// name, row, message and field, and the rest keep their defaults.
struct Case {
    const char* name;
    std::function<EntryRowSnapshot()> row;
    // Expected: a refusal (message, field) or a write.
    QString message;
    EntryField field;
    int32_t type = 0, account = 0;
    // Null means no other account is expected on the write.
    rt::Variant other = rt::Variant::null();
    rt::Currency total{};
    int32_t flag = 0, recordType = 0;
    bool notice = false;
};

// Builds the currency by raw value: money(100) is fromRaw(1000000), and the expected totals
// compare against it.
rt::Currency money(long long units) { return rt::Currency::fromRaw(units * 10000); }

class SaveAssemblyTable : public ::testing::TestWithParam<Case> {
protected:
    // Sets the date format once for the shared instance, matching the "2024-3-5" date in fundRow;
    // the stand-alone tests make their own clsZel and set the same format.
    static void SetUpTestSuite() { zel().SetZelDateFormat(QStringLiteral("yyyy-M-d")); }
    static clsZel& zel() {
        // Function-local static, so every row of the table uses one instance.
        static clsZel z;
        return z;
    }
};

TEST_P(SaveAssemblyTable, AssemblesOrRefuses) {
    const Case& c = GetParam();
    const SaveAssembly s = AssembleSave(c.row(), zel(), lookup);
    // A refusal case stops after its checks, so the write fields of a refused save are never read.
    if (!c.message.isEmpty()) {
        ASSERT_EQ(s.outcome, SaveAssembly::Refuse) << c.name;
        EXPECT_EQ(s.message, c.message) << c.name;
        EXPECT_TRUE(s.field == c.field) << c.name << " field " << s.field.kind << "/" << s.field.index;
        return;
    }
    // If the save is refused where a write was expected, its message is printed with the case
    // name.
    ASSERT_EQ(s.outcome, SaveAssembly::Write) << c.name << ": " << s.message.toStdString();
    EXPECT_EQ(s.write.transactionType, c.type) << c.name;
    EXPECT_EQ(s.write.account, c.account) << c.name;
    // Nullness is compared first, and the values only when both sides hold one, so a null against
    // a number fails only on this line.
    EXPECT_EQ(s.write.other.isNull(), c.other.isNull()) << c.name;
    if (!c.other.isNull() && !s.write.other.isNull()) {
        EXPECT_EQ(s.write.other.toLong(), c.other.toLong()) << c.name;
    }
    EXPECT_EQ(s.write.total, c.total) << c.name;
    EXPECT_EQ(s.write.flag, c.flag) << c.name;
    EXPECT_EQ(s.write.recordType, c.recordType) << c.name;
    // Only the presence of notice text is compared, not its wording.
    EXPECT_EQ(!s.notice.isEmpty(), c.notice) << c.name << s.notice.toStdString();
}

// Takes the row by value, applies the change to the copy and returns it, so a case can adjust a
// helper's row inline.
EntryRowSnapshot with(EntryRowSnapshot r, const std::function<void(EntryRowSnapshot&)>& change) {
    change(r);
    return r;
}

const rt::Variant kNull = rt::Variant::null();
rt::Variant acc(int n) { return rt::Variant(n); }

// Transfers in the edit area name both accounts in the from and to lists.
EntryRowSnapshot transferRow(int32_t type, const QString& total, int32_t from, int32_t to) {
    return with(fundRow(type, total), [&](EntryRowSnapshot& r) {
        r.listVisible[1] = r.listVisible[2] = true;
        r.listVisible[4] = r.listVisible[5] = false;
        // A from or to of 0 is stored as the value 0, not left empty; to get an empty list the
        // test resets the optional.
        r.selected[1] = from;
        r.selected[2] = to;
    });
}

// A transfer chosen through the category list; the subcategory list then names the account.
EntryRowSnapshot byCategory(int32_t activity, const QString& total, std::optional<int32_t> account) {
    return with(fundRow(activity, total), [&](EntryRowSnapshot& r) {
        // List 4 gets category 10 and list 5 names the account; passing nullopt leaves list 5
        // empty for the refusal cases.
        r.selected[4] = 10;
        r.categoryText = kTransfer;
        r.selected[5] = account;
    });
}

// Which of the two messages appears depends on direction: by category without an account, an
// increase expects kFrom and a decrease expects kInto, both on list 5.
const QString kInto = QStringLiteral("您必须选择一个转入帐户。");
const QString kFrom = QStringLiteral("您必须选择一个转出帐户。");

// Test names come from the row index because the case names contain spaces; the name is printed
// with each failed check instead.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaveAssemblyTable,
    ::testing::Values(
        Case{"decrease", [] { return fundRow(zelTTDecrease, "100.00"); }, {}, {}, zelTTDecrease, 1, kNull, money(100)},
        Case{"negative decrease becomes increase", [] { return fundRow(zelTTDecrease, "-100.00"); }, {}, {},
             zelTTIncrease, 1, kNull, money(100)},
        Case{"negative check becomes increase", [] { return fundRow(zelTTCheck, "-5"); }, {}, {}, zelTTIncrease, 1,
             kNull, money(5)},
        Case{"negative increase becomes decrease", [] { return fundRow(zelTTIncrease, "-1,000.00"); }, {}, {},
             zelTTDecrease, 1, kNull, money(1000)},
        Case{"transfer", [] { return transferRow(zelTTTransfer, "50", 1, 2); }, {}, {}, zelTTTransfer, 1, acc(2),
             money(50)},
        Case{"negative transfer swaps sides", [] { return transferRow(zelTTTransfer, "-50", 1, 2); }, {}, {},
             zelTTTransfer, 2, acc(1), money(50)},
        Case{"transfer by category, increase: money comes in",
             [] { return byCategory(zelTTIncrease, "20", 2); }, {}, {}, zelTTTransfer, 2, acc(1), money(20)},
        Case{"transfer by category, decrease: money goes out",
             [] { return byCategory(zelTTDecrease, "20", 2); }, {}, {}, zelTTTransfer, 1, acc(2), money(20)},
        Case{"transfer by category without account, increase", [] { return byCategory(zelTTIncrease, "20", {}); },
             kFrom, ListField(5)},
        Case{"transfer by category without account, decrease", [] { return byCategory(zelTTDecrease, "20", {}); },
             kInto, ListField(5)},
        Case{"same account on both sides", [] { return transferRow(zelTTTransfer, "1", 1, 1); },
             QStringLiteral("转出帐户与转入帐户不能为同一个帐户。"), ListField(1)},
        Case{"liability to creditor rights",
             [] {
                 // The current account is liability 4 and the transfer goes to creditor rights
                 // account 5, so the refusal points at list 1.
                 return with(transferRow(zelTTTransfer, "1", 4, 5), [](EntryRowSnapshot& r) {
                     r.accountNumber = 4;
                     r.accountType = zelATLiability;
                     r.accountFlags = zelBATFund | zelBATLiability;
                 });
             },
             QStringLiteral("负债或债权帐户不能转帐到负债或债权帐户。"), ListField(1)},
        Case{"transfer between two other accounts: notice", [] { return transferRow(zelTTTransfer, "9", 2, 3); }, {},
             {}, zelTTTransfer, 2, acc(3), money(9), 0, 0, true},
        Case{"negative transfer-to becomes transfer-from, sides swapped",
             [] {
                 // A transfer-to of -20 from 4 to 1 is expected as a transfer-from of 20 with
                 // account 1 and other 4.
                 return with(transferRow(zelTTTransferTo, "-20", 4, 1), [](EntryRowSnapshot& r) {
                     r.accountNumber = 4;
                     r.accountType = zelATLiability;
                     r.accountFlags = zelBATFund | zelBATLiability;
                 });
             },
             {}, {}, zelTTTransferFrom, 1, acc(4), money(20)},
        Case{"new transfer-from: the chosen flag is the upper half",
             [] {
                 return with(transferRow(zelTTTransferFrom, "20", 1, 0), [](EntryRowSnapshot& r) {
                     r.accountNumber = 4;
                     r.accountType = zelATLiability;
                     r.accountFlags = zelBATFund | zelBATLiability;
                     // Chosen flag 2 in the upper half gives 2 × 16 = 32, the expected flag.
                     r.chosenFlag = 2;
                 });
             },
             {}, {}, zelTTTransferFrom, 1, acc(4), money(20), 32},
        Case{"investment without a type", [] { return investmentRow({}, "1"); },
             QStringLiteral("您必须选择一种交易类型。"), ListField(11)},
        Case{"investment without an item comes before a negative total",
             [] { return investmentRow(zelTTBuy, "-1"); }, QStringLiteral("您必须选择一个投资项目。"), ListField(0)},
        Case{"investment negative total",
             [] { return with(investmentRow(zelTTBuy, "-1"), [](EntryRowSnapshot& r) { r.selected[0] = 3; }); },
             QStringLiteral("合计不能输入负数。请重新输入。"), TextField(5)},
        Case{"investment buy paid from the fund account",
             [] {
                 return with(investmentRow(zelTTBuy, "300"), [](EntryRowSnapshot& r) {
                     // Item 3 in list 0 and fund account 1 in list 1; the write's account is
                     // investment account 6 and its other account is 1.
                     r.selected[0] = 3;
                     r.selected[1] = 1;
                 });
             },
             {}, {}, zelTTBuy, 6, acc(1), money(300)},
        Case{"in the grid: the decrease column", [] {
                 return with(fundRow(0, "30"), [](EntryRowSnapshot& r) {
                     // With the edit area hidden, the amount's column picks the type: total "30"
                     // with an empty deposit becomes a decrease of 30, and the next case's deposit
                     // "30.00" with an empty total becomes an increase.
                     r.editAreaShown = false;
                     r.depositVisible = true;
                 });
             }, {}, {}, zelTTDecrease, 1, kNull, money(30)},
        Case{"in the grid: the increase column", [] {
                 return with(fundRow(0, ""), [](EntryRowSnapshot& r) {
                     r.editAreaShown = false;
                     r.depositVisible = true;
                     r.depositText = QStringLiteral("30.00");
                 });
             }, {}, {}, zelTTIncrease, 1, kNull, money(30)},
        Case{"in the grid: transfer by category in the increase column", [] {
                 // A transfer category with its amount in the increase column is expected like
                 // byCategory with an increase: account 2, other 1.
                 return with(byCategory(0, "", 2), [](EntryRowSnapshot& r) {
                     r.editAreaShown = false;
                     r.depositVisible = true;
                     r.depositText = QStringLiteral("7");
                 });
             }, {}, {}, zelTTTransfer, 2, acc(1), money(7)},
        Case{"an ordinary transaction needs a date",
             [] { return with(fundRow(zelTTDecrease, "1"), [](EntryRowSnapshot& r) { r.dateText.clear(); }); },
             QStringLiteral("您必须输入交易的日期。"), TextField(2)},
        Case{"changed split stays split, void makes it 5", [] {
                 return with(fundRow(zelTTDecrease, "1"), [](EntryRowSnapshot& r) {
                     r.editState = 2;
                     r.recordNumber = 77;
                     r.storedRecordType = zelTRTSplit;
                     r.voidChecked = true;
                 });
             }, {}, {}, zelTTDecrease, 1, kNull, money(1), 0, 5},
        Case{"edit, other side is current: chosen flag upper half, lower half kept", [] {
                 return with(transferRow(zelTTTransfer, "1", 2, 1), [](EntryRowSnapshot& r) {
                     r.editState = 2;
                     // Stored 0x12 with current account 1 as the stored other side and chosen flag
                     // 0: the upper half becomes 0 and the lower half 2 stays, giving 0x02.
                     r.storedFlag = 0x12;
                     r.storedAccount = 2;
                     r.storedOther = 1;
                     r.chosenFlag = 0;
                 });
             }, {}, {}, zelTTTransfer, 2, acc(1), money(1), 0x02},
        Case{"edit, own side: upper half and price mark kept", [] {
                 return with(transferRow(zelTTTransfer, "1", 1, 2), [](EntryRowSnapshot& r) {
                     r.editState = 2;
                     // Stored 146 (128 + 0x12) with own side 1 and chosen flag 1: 128 and the
                     // upper half 1 stay, the lower half becomes 1, giving 145 (128 + 0x11).
                     r.storedFlag = 128 + 0x12;
                     r.storedAccount = 1;
                     r.storedOther = 2;
                     r.chosenFlag = 1;
                 });
             }, {}, {}, zelTTTransfer, 1, acc(2), money(1), 128 + 0x11},
        // Stored 1 -> 2 with flags own 2, other 1; the negative amount swaps the sides: each
        // account keeps its own reconcile state (account 2 keeps 1 in the lower half now).
        Case{"edit, sides swapped: the stored halves swap with them", [] {
                 return with(transferRow(zelTTTransfer, "-1", 1, 2), [](EntryRowSnapshot& r) {
                     r.editState = 2;
                     // Stored 0x12, chosen flag 2 and a negative amount: the expected flag is
                     // 0x21.
                     r.storedFlag = 0x12;
                     r.storedAccount = 1;
                     r.storedOther = 2;
                     r.chosenFlag = 2;
                 });
             }, {}, {}, zelTTTransfer, 2, acc(1), money(1), 0x21}),
    [](const ::testing::TestParamInfo<Case>& info) { return "row" + std::to_string(info.index); });

TEST(SaveAssembly, TransferWithoutFromAccountAsksByDirection) {
    clsZel zel;
    zel.SetZelDateFormat(QStringLiteral("yyyy-M-d"));
    EntryRowSnapshot r = transferRow(zelTTTransfer, "50", 0, 2);
    // transferRow stored 0 in list 1; reset leaves it empty, which is what triggers the refusal.
    r.selected[1].reset();
    EXPECT_EQ(AssembleSave(r, zel, lookup).message, kFrom);
    // With a negative total the sides swap, so the same empty list now asks for the account money
    // goes into.
    r.totalText = QStringLiteral("-50");
    EXPECT_EQ(AssembleSave(r, zel, lookup).message, kInto);
    // The total stays "-50" here: list 1 is filled and list 2 emptied, and after the swap list 2
    // is the from side, so kFrom is expected on list 2.
    r.selected[1] = 1;
    r.selected[2].reset();
    EXPECT_EQ(AssembleSave(r, zel, lookup).message, kFrom);
    EXPECT_TRUE(AssembleSave(r, zel, lookup).field == ListField(2));
}

TEST(SaveAssembly, EditKeepsTheRecordItBeganOnAndSplitMark) {
    clsZel zel;
    zel.SetZelDateFormat(QStringLiteral("yyyy-M-d"));
    EntryRowSnapshot r = fundRow(zelTTDecrease, "12.5");
    // An edit state of 2 with record number 4321 is expected to give mode zelMTRTEdit on that same
    // record.
    r.editState = 2;
    r.recordNumber = 4321;
    r.selected[4] = 9;
    // A category text equal to the split name marks the write as split, and category 9 from list 4
    // is still written.
    r.categoryText = kSplit;
    r.numberText = QStringLiteral("  1001");
    const SaveAssembly s = AssembleSave(r, zel, lookup);
    ASSERT_EQ(s.outcome, SaveAssembly::Write);
    EXPECT_EQ(s.write.mode, zelMTRTEdit);
    EXPECT_EQ(s.write.recordNumber, 4321);
    EXPECT_TRUE(s.write.split);
    EXPECT_EQ(s.write.category.toLong(), 9);
    EXPECT_EQ(s.write.number, QStringLiteral("  1001")); // taken as typed
    // "2024-3-5" is read with the "yyyy-M-d" format set above.
    EXPECT_EQ(s.write.date, rt::DateSerial(2024, 3, 5));
}

TEST(SaveAssembly, Messages) {
    // The full texts are compared, so any change in wording or punctuation fails this test.
    EXPECT_EQ(NumberTooLongMessage(8),
              QStringLiteral("交易号码只能为8个数字、字母或其他符号，或者为4个汉字。请输入一个在此范围内的交易号码。"));
    EXPECT_EQ(TableFullMessage(), QStringLiteral("您已输入了很多的交易记录，因此已不能输入交易记录。您可以先删除其他交易记录，然后再输入此交易记录。"));
}

} // namespace
