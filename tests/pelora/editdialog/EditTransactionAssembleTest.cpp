// The save of the transaction edit dialog assembled from its fields: the refusals in their order
// and the values stored.
#include "pelora/register/frmEditTransaction.h"

#include "platform/runtime/Convert.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

#include <gtest/gtest.h>

namespace {

// These texts are passed to the assembler, which uses them to tell the transfer, split and buy
// entries of the category list by their text.
const QString kTransfer = QStringLiteral("转帐");
const QString kSplit = QStringLiteral("分解");
const QString kBuy = QStringLiteral("买入投资");

class EditTransactionAssembleTest : public ::testing::Test {
protected:
    clsZel zel;
    EditTransactionFields f;
    // Maps account numbers to account types for the lookup given to the assembler; accounts 3 and
    // 4 are the liability and creditor-rights pair used by the transfer refusal.
    std::map<int32_t, int32_t> types{{1, zelATSavings}, {2, zelATCash}, {3, zelATLiability}, {4, zelATCreditorRights}};

    // Resets f to a baseline decrease of 12.50 from account 1; each case changes only the fields
    // it tests. It is also called by hand inside the tests to start over.
    void SetUp() override {
        f = EditTransactionFields{};
        f.TransactionType = zelTTDecrease;
        f.LayoutTransactionType = zelTTDecrease;
        f.Account = 1;
        f.Date = rt::DateSerial(2024, 3, 5);
        f.TotalText = QStringLiteral("12.50");
    }
    EditTransactionSave assemble() {
        return AssembleEditTransaction(
            f, zel,
            [this](int32_t a) -> std::optional<int32_t> {
                // An unknown account number gives nullopt, not a type.
                auto it = types.find(a);
                return it == types.end() ? std::nullopt : std::optional<int32_t>(it->second);
            },
            kTransfer, kSplit, kBuy);
    }
};

TEST_F(EditTransactionAssembleTest, RefusalsComeInTheirOrderWithTheFieldToGoBackTo) {
    struct Case {
        std::function<void(EditTransactionFields&)> change;
        QString message;
        EditField focus;
    } cases[] = {
        {[](EditTransactionFields& f) { f.Account.reset(); }, "您必须选择一个资金帐户。", EditField::Account},
        {[](EditTransactionFields& f) { f.TransactionType = zelTTTransfer; f.FromAccount.reset(); },
         "您必须选择一个转出帐户。", EditField::FromAccount},
        {[](EditTransactionFields& f) { f.TransactionType = zelTTTransfer; f.FromAccount.reset(); f.TotalText = "-1"; },
         "您必须选择一个转入帐户。", EditField::FromAccount},
        {[](EditTransactionFields& f) { f.TransactionType = zelTTTransfer; f.FromAccount = 1; f.ToAccount.reset(); },
         "您必须选择一个转入帐户。", EditField::ToAccount},
        {[](EditTransactionFields& f) { f.Scheduled = true; f.Date.reset(); }, "您必须输入下次到期日。", EditField::Date},
        {[](EditTransactionFields& f) { f.Category = 9; f.CategoryText = kTransfer; f.SubCategory.reset(); },
         "您必须选择一个转入帐户。", EditField::SubCategory},
        {[](EditTransactionFields& f) { f.Category = 11; f.CategoryText = kBuy; },
         "买入投资只能在买入投资对话框中输入。请选择另外的收支类别。", EditField::Category},
        {[](EditTransactionFields& f) { f.TransactionType = zelTTTransfer; f.FromAccount = 1; f.ToAccount = 1; },
         "转出帐户与转入帐户不能为同一个帐户。", EditField::FromAccount},
        {[](EditTransactionFields& f) { f.TransactionType = zelTTTransfer; f.FromAccount = 3; f.ToAccount = 4; },
         "负债或债权帐户不能转帐到负债或债权帐户。", EditField::FromAccount},
        {[](EditTransactionFields& f) {
             f.Scheduled = true;
             f.FrequencyType = zelFTMonthly;
             f.LastDueDateOpen = true;
             f.LastDueDate = rt::DateSerial(2024, 3, 4);
         },
         "截止日期不能早于下次到期日。", EditField::LastDueDate},
    };
    // Every case starts from a fresh baseline, so the expected refusal is the first check that
    // this single change trips.
    for (const Case& c : cases) {
        SetUp();
        // In the third case the same missing from-account gives the to-account message while the
        // focus stays on FromAccount, which agrees with a negative total swapping a transfer's
        // sides.
        c.change(f);
        const EditTransactionSave s = assemble();
        EXPECT_EQ(s.Refusal, c.message) << c.message.toStdString();
        EXPECT_EQ(s.Focus, c.focus) << c.message.toStdString();
    }
    // A transfer from a liability account to a bank account stands.
    SetUp();
    f.TransactionType = zelTTTransfer;
    f.FromAccount = 3;
    f.ToAccount = 1;
    EXPECT_TRUE(assemble().Refusal.isEmpty());
}

TEST_F(EditTransactionAssembleTest, ANegativeAmountIsStoredAsTheReverseTypeAndATransfersSidesSwapWithTheirFlags) {
    // A negative decrease of −50 comes back as an increase of 50.
    f.TotalText = QStringLiteral("-50");
    EditTransactionSave s = assemble();
    EXPECT_EQ(s.TransactionType, zelTTIncrease);
    EXPECT_EQ(s.Total, rt::CCur(rt::Variant(50)));

    SetUp();
    f.TransactionType = zelTTTransfer;
    f.FromAccount = 1;
    f.ToAccount = 2;
    f.TotalText = QStringLiteral("-50");
    f.Edit = true;
    f.Flag = zelTFTReconciled;                                     // the own side, as chosen
    // The flag byte holds the own side in the low nibble and the other side ×16 above it, with 128
    // as the price mark. After the swap, the chosen Reconciled moves up with account 1, while the
    // stored Cleared comes down to account 2.
    f.StoredFlagType = 128 | (zelTFTCleared * 16) | zelTFTUnreconciled;  // the other side cleared, a price mark
    s = assemble();
    EXPECT_EQ(s.TransactionType, zelTTTransfer);
    EXPECT_EQ(s.Account, 2);
    EXPECT_EQ(s.ToOrFundAccount.toLong(), 1);
    // Each account keeps its own state: account 1 (now the other side) reconciled, account 2
    // (now the own side) cleared; the price mark stays.
    EXPECT_EQ(s.FlagType, 128 | (zelTFTReconciled * 16) | zelTFTCleared);
}

TEST_F(EditTransactionAssembleTest, TheTransferEntryAndTheSplitEntryAndTheFlagOfAnEditedRecord) {
    // The transfer entry turns the record into a transfer: category and subcategory become null,
    // and subcategory 2 becomes the to-account.
    f.Category = 9;
    f.CategoryText = kTransfer;
    f.SubCategory = 2;
    EditTransactionSave s = assemble();
    EXPECT_EQ(s.TransactionType, zelTTTransfer);
    EXPECT_TRUE(s.Category.isNull());
    EXPECT_TRUE(s.SubCategory.isNull());
    EXPECT_EQ(s.ToOrFundAccount.toLong(), 2);

    SetUp();
    // The split entry keeps its category number and sets Split.
    f.Category = 8;
    f.CategoryText = kSplit;
    s = assemble();
    EXPECT_TRUE(s.Split);
    EXPECT_EQ(s.Category.toLong(), 8);

    SetUp();
    // Editing replaces only the low nibble: 128|32|Reconciled becomes 128|32|Cleared, and the
    // upper bits stay.
    f.Edit = true;
    f.Flag = zelTFTCleared;
    f.StoredFlagType = 128 | 32 | zelTFTReconciled;
    EXPECT_EQ(assemble().FlagType, 128 | 32 | zelTFTCleared);
    f.Void = true;
    EXPECT_EQ(assemble().RecordType, zelTRTVoid);
}

TEST_F(EditTransactionAssembleTest, AScheduleIsStoredWithItsFrequencyEveryNAndLastDueDate) {
    // A schedule clears the number, stores flag 0, reads the empty every-N text as 1, and gives an
    // open last-due box with no date the maximum date.
    f.Scheduled = true;
    f.Number = QStringLiteral("1001");
    f.FrequencyType = zelFTMonthly;
    f.FrequencyExtInfoOpen = true;
    f.FrequencyExtInfoText = QString();
    f.LastDueDateOpen = true;
    EditTransactionSave s = assemble();
    EXPECT_TRUE(s.NumberCleared);
    EXPECT_TRUE(s.Number.isEmpty());
    EXPECT_EQ(s.RecordType, zelTRTPaymentCalendar);
    EXPECT_EQ(s.FlagType, 0);
    EXPECT_EQ(s.FrequencyExtInfo, 1);
    EXPECT_EQ(s.LastDueDate, zel.zelMaxDate());
    // A closed last-due-date box (once only) ends the schedule at its date; an equal date stands.
    f.LastDueDateOpen = false;
    // A closed box ends the schedule at the next due date itself.
    EXPECT_EQ(assemble().LastDueDate, *f.Date);
    f.LastDueDateOpen = true;
    f.LastDueDate = f.Date;
    EXPECT_TRUE(assemble().Refusal.isEmpty());
    // Not scheduled: no schedule at all.
    SetUp();
    s = assemble();
    EXPECT_EQ(s.FrequencyType, zelFTNone);
    EXPECT_EQ(s.LastDueDate, zel.zelMaxDate());
}

TEST(SwapFlagSides, ExchangesTheHalvesAndKeepsThePriceMark) {
    // 0x12 becomes 0x21: the two nibbles trade places, and bit 128 is kept as it was.
    EXPECT_EQ(SwapFlagSides(0x12), 0x21);
    EXPECT_EQ(SwapFlagSides(128 | 0x02), 128 | 0x20);
    EXPECT_EQ(SwapFlagSides(0), 0);
}

} // namespace
