// The choose-a-specific-record dialogs, shown modally through the seam the way an entry check
// shows them.
#include "tests/pelora/picklists/PickListFixture.h"

#include "pelora/register/frmChooseSpecificAccount.h"
#include "pelora/register/frmChooseSpecificAccountItem.h"
#include "pelora/register/frmChooseSpecificCategory.h"
#include "pelora/register/frmChooseSpecificPayee.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/ZelEnums.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <functional>

using namespace picklisttest;

namespace {

// Gathers every line of a list box in list order, so a whole list can be compared in one check.
QStringList entries(const vbf::ListBox* list) {
    QStringList out;
    for (int i = 0; i < list->ListCount(); ++i)
        out << list->List(i);
    return out;
}

// Shows the dialog as a caller does; `user` acts while it is on the screen. The dialog is
// unloaded after the test has read it (by the caller of this function).
template <class Dialog>
void showModal(Dialog* dialog, std::function<void(Dialog&)> user) {
    // The scripted seam answers the modal show: its dialog hook runs the user's actions while Show
    // waits.
    rt::test::ScriptedSeam seam;
    // Only a dialog that is still visible gets the user's actions. The nothing-to-list test relies
    // on a dialog that hid itself never reaching `user`.
    seam.onDialog([&](QDialog&) {
        if (dialog->isVisible())
            user(*dialog);
    });
    // Returns once the modal show ends, after which the tests read the dialog's public result
    // fields.
    dialog->Show(vbf::vbModal);
}

// A picture of the dialog as the user sees it, for review.
void savePicture(QWidget& dialog, const QString& name) {
    // mkpath also creates any missing parent folders. A failed save fails the test rather than
    // passing silently.
    const QString dir = testsupport::outputDir() + QStringLiteral("/pelora");
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.grab().save(dir + QLatin1Char('/') + name));
}

class ChooseSpecificTest : public PickListTest {};

// Three accounts share one name, but zelBATFund is expected to admit only the savings and cash
// ones. Choosing the second line should show account 3's comment in the label and return account
// 3.
TEST_F(ChooseSpecificTest, AccountDialogListsOnlyTheBasicTypesAskedForAndFindsANameWithAQuote) {
    // The doubled quote is SQL's escape, so the stored name is 老王's, which is the same text the
    // dialog is asked to find.
    addAccount(1, zelATSavings, QStringLiteral("老王''s"));
    addAccount(2, zelATInvestment, QStringLiteral("老王''s"));
    addAccount(3, zelATCash, QStringLiteral("老王''s"));
    exec(QStringLiteral("UPDATE Account SET Comment='工资' WHERE AccountNumber=3"));
    reopen();
    auto* dialog = new frmChooseSpecificAccount;
    dialog->AccountName = QStringLiteral("老王's");
    dialog->BasicAccountType = zelBATFund;
    QStringList shown;
    showModal<frmChooseSpecificAccount>(dialog, [&](frmChooseSpecificAccount& d) {
        shown = entries(d.list());
        // The first line starts out selected.
        EXPECT_EQ(d.list()->ListIndex(), 0);
        // The second line is the cash account 3, so its comment should appear in the label.
        d.list()->setListIndex(1);
        EXPECT_EQ(d.lblComment->Caption(), QStringLiteral("工资"));
        d.cmdOK->setValue(true);
    });
    EXPECT_EQ(shown, (QStringList{"储蓄:老王's", "现金:老王's"}));
    EXPECT_FALSE(dialog->Cancel);
    EXPECT_EQ(dialog->AccountNumber, 3);
    vbf::Unload(dialog);
}

// Account 2 carries the name but is an investment account, so under zelBATFund nothing is listed.
// The dialog should never become visible, and it reports Cancel.
TEST_F(ChooseSpecificTest, ANameWithNothingToListHidesTheDialogAndCancels) {
    addAccount(2, zelATInvestment, QStringLiteral("股票"));
    reopen();
    auto* dialog = new frmChooseSpecificAccount;
    dialog->AccountName = QStringLiteral("股票");
    dialog->BasicAccountType = zelBATFund;
    bool seen = false;
    showModal<frmChooseSpecificAccount>(dialog, [&](frmChooseSpecificAccount&) { seen = true; });
    EXPECT_FALSE(seen);
    EXPECT_TRUE(dialog->Cancel);
    vbf::Unload(dialog);
}

// The first pass uses default type 1: the expense line is preselected and OK returns category 2.
// The second pass uses 0: the income line is preselected and Cancel is pressed.
TEST_F(ChooseSpecificTest, CategoryDialogPreselectsTheDefaultTypeAndCancelKeepsCancel) {
    addCategory(1, zelCTIncome, QStringLiteral("利息"));
    addCategory(2, zelCTExpense, QStringLiteral("利息"));
    reopen();
    for (const int defaultType : {1, 0}) {
        auto* dialog = new frmChooseSpecificCategory;
        dialog->CategoryName = QStringLiteral("利息");
        dialog->DefaultCategoryType = defaultType;
        showModal<frmChooseSpecificCategory>(dialog, [&](frmChooseSpecificCategory& d) {
            EXPECT_EQ(entries(d.list()), (QStringList{"收入类别:利息", "支出类别:利息"}));
            EXPECT_EQ(d.list()->ListIndex(), defaultType);
            (defaultType == 1 ? d.cmdOK : d.cmdCancel)->setValue(true);
        });
        // Cancel is true only on the pass that pressed cmdCancel.
        EXPECT_EQ(dialog->Cancel, defaultType == 0);
        if (defaultType == 1) {
            EXPECT_EQ(dialog->CategoryNumber, 2);
        }
        vbf::Unload(dialog);
    }
}

// The two payees show identical list text, so only the detail labels tell them apart. Payee 2 is
// expected on the first line even though it was inserted second.
TEST_F(ChooseSpecificTest, PayeeDialogTellsEqualNamesApartByTheirDetails) {
    addPayee(4, QStringLiteral("张三"));
    addPayee(2, QStringLiteral("张三"));
    exec(QStringLiteral("UPDATE Payee SET City='北京',PhoneNumber='010-1234' WHERE PayeeNumber=2"));
    reopen();
    auto* dialog = new frmChooseSpecificPayee;
    dialog->PayeeName = QStringLiteral("张三");
    showModal<frmChooseSpecificPayee>(dialog, [&](frmChooseSpecificPayee& d) {
        EXPECT_EQ(entries(d.list()), (QStringList{"张三", "张三"}));
        EXPECT_EQ(d.lblCity->Caption(), QStringLiteral("北京"));
        EXPECT_EQ(d.lblPhoneNumber->Caption(), QStringLiteral("010-1234"));
        savePicture(d, QStringLiteral("choose-specific-payee.png"));
        d.list()->setListIndex(1);
        // The second line is payee 4, which has no city, so the label must be cleared rather than
        // keep 北京.
        EXPECT_EQ(d.lblCity->Caption(), QString());
        d.cmdOK->setValue(true);
    });
    EXPECT_EQ(dialog->PayeeNumber, 4);
    vbf::Unload(dialog);
}

// The item's type comes from zelBATInvestment, while the dialog is asked with the wider
// zelBATInvestmentAssets.
TEST_F(ChooseSpecificTest, AccountItemDialogNamesTheBasicTypeInCaptionAndPrompt) {
    const int type = itemType(zelBATInvestment);
    addItem(7, type, QStringLiteral("国债"));
    reopen();
    auto* dialog = new frmChooseSpecificAccountItem;
    dialog->AccountItemName = QStringLiteral("国债");
    dialog->BasicAccountType = zelBATInvestmentAssets;
    showModal<frmChooseSpecificAccountItem>(dialog, [&](frmChooseSpecificAccountItem& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("选择特定的投资项目"));
        EXPECT_EQ(d.prompt()->Caption(),
                  QStringLiteral("有以下不同类型但相同名称的投资项目，请选择一个特定的投资项目，然后单击“确定”按钮。(&C)"));
        ASSERT_EQ(d.list()->ListCount(), 1);
        EXPECT_TRUE(d.list()->List(0).endsWith(QStringLiteral(":国债")));
        savePicture(d, QStringLiteral("choose-specific-account-item.png"));
        d.cmdOK->setValue(true);
    });
    // After OK the dialog writes back the basic type of the chosen line, which is narrower than
    // the one it was given.
    EXPECT_EQ(dialog->BasicAccountType, zelBATInvestment);
    EXPECT_EQ(dialog->AccountItemNumber, 7);
    vbf::Unload(dialog);
}

} // namespace
