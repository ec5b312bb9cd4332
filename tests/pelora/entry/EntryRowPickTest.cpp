// The entry row's pick lists as the user meets them: a name that several records share is settled
// in its choose dialog, a category named in both sections is offered the transaction's own side
// first, a category named for the first time is created on the spot, opening a list settles the
// entry another list still holds, and an investment transaction is entered in the grid row. After
// every write the stored row and the running balances are checked.
#include "tests/pelora/entry/EntryRowFixture.h"
#include "tests/support/Settle.h"

#include "pelora/modPelora.h"
#include "pelora/register/frmChooseSpecificCategory.h"
#include "pelora/register/frmChooseSpecificPayee.h"
#include "pelora/dialogs/frmNewCategory.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"

#include <QStyle>
#include <QStyleOptionComboBox>

namespace entrytest {
namespace {

class EntryRowPick : public EntryRowTest {
protected:
    int32_t nextNumber(const char* table, const char* field) {
        return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(field), QLatin1String(table))).toLong() +
               1;
    }
    int32_t addPayee(const QString& name, const QString& city) {
        const int32_t n = nextNumber("Payee", "PayeeNumber");
        gDb->Execute(QStringLiteral("INSERT INTO Payee (PayeeNumber,PayeeName,City) VALUES (%1,'%2','%3')")
                         .arg(n)
                         .arg(name, city));
        return n;
    }
    int32_t addCategory(int type, const QString& name) {
        const int32_t n = nextNumber("Category", "CategoryNumber");
        gDb->Execute(QStringLiteral("INSERT INTO Category (CategoryNumber,CategoryAttr,CategoryType,CategoryName) "
                                    "VALUES (%1,0,%2,'%3')")
                         .arg(n)
                         .arg(type)
                         .arg(name));
        return n;
    }
    // The program's open table recordsets see rows written behind its back.
    void reopenTables() {
        OpenTableRecordsets(false);
        OpenTableRecordsets(true);
    }
    rt::Variant storedField(int32_t record, const char* field) {
        return scalar(QStringLiteral("SELECT %1 FROM TransactionRecord WHERE TransactionRecordNumber=%2")
                          .arg(QLatin1String(field))
                          .arg(record));
    }
    int32_t newest() { return scalar(QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord")).toLong(); }
    int32_t selected(vbf::ComboBox* c) { return c->ListIndex() < 0 ? -1 : c->ItemData(c->ListIndex()); }
    // The offscreen platform does not give the window back its activation when a dialog closes.
    void backToMainWindow() {
        main().activateWindow();
        QApplication::setActiveWindow(&main());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
    // The user presses a list's arrow: the focus comes to the list (the field left is checked)
    // and its lines drop down.
    void pressArrow(vbf::ComboBox* c) {
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.editable = c->isEditable();
        const QRect arrow = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, c);
        QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, arrow.center());
        testsupport::settle();
    }
    // The user closes the dropped-down lines again without choosing one.
    void closeList(vbf::ComboBox* c) {
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        c->hidePopup();
        backToMainWindow();
    }
};

TEST_F(EntryRowPick, TwoPayeesOfOneNameAreToldApartInTheChooseDialog) {
    addPayee(QStringLiteral("老王"), QStringLiteral("上海"));
    const int32_t beijing = addPayee(QStringLiteral("老王"), QStringLiteral("北京"));
    reopenTables();
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    chooseActivity(zelTTDecrease);
    int dialogs = 0;
    seam.onDialog([&](QDialog& d) {
        ++dialogs;
        auto* choose = dynamic_cast<frmChooseSpecificPayee*>(&d);
        ASSERT_TRUE(choose);
        ASSERT_EQ(choose->list()->ListCount(), 2);
        // The user reads the details and takes the one in Beijing.
        for (int i = 0; i < 2; ++i) {
            choose->list()->setListIndex(i);
            if (choose->lblCity->Caption() == QStringLiteral("北京"))
                break;
        }
        choose->cmdOK->setValue(true);
    });
    typeInto(list(3), QStringLiteral("老王"));
    tab();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(list(3)->Text(), QStringLiteral("老王"));
    EXPECT_EQ(selected(list(3)), beijing);
    // Coming back and leaving the accepted name asks nothing again.
    list(3)->setFocus();
    testsupport::settle();
    typeInto(box(5), QStringLiteral("12"));
    EXPECT_EQ(dialogs, 1);
    click(button(2));
    ASSERT_EQ(gEditState, 0);
    EXPECT_EQ(storedField(newest(), "PayeeNumber").toLong(), beijing);
    EXPECT_EQ(storedField(newest(), "AccountNumber").toLong(), checking);
    EXPECT_TRUE(storedBalancesAgree());
}

TEST_F(EntryRowPick, ACategoryNameInBothSectionsOffersTheTransactionsOwnSideFirst) {
    const int32_t income = addCategory(zelCTIncome, QStringLiteral("补贴往来"));
    const int32_t expense = addCategory(zelCTExpense, QStringLiteral("补贴往来"));
    reopenTables();
    openRegister(accountOfType(zelATChecking));
    int cancelled = 0;
    // First the user cancels: the row keeps the user in the field and stores nothing.
    seam.onDialog([&](QDialog& d) {
        auto* choose = dynamic_cast<frmChooseSpecificCategory*>(&d);
        ASSERT_TRUE(choose);
        ++cancelled;
        choose->cmdCancel->setValue(true);
    });
    chooseActivity(zelTTDecrease);
    typeInto(list(4), QStringLiteral("补贴往来"));
    tab();
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(gEditFieldChecked[4]);
    EXPECT_EQ(gEditState, 1);
    EXPECT_EQ(vbf::Control::of(main().focusWidget()), static_cast<vbf::Control*>(list(4)));
    // Then the user takes what a payment offers first: the expense category.
    QStringList offered;
    int preselected = -1;
    seam.onDialog([&](QDialog& d) {
        auto* choose = dynamic_cast<frmChooseSpecificCategory*>(&d);
        ASSERT_TRUE(choose);
        for (int i = 0; i < choose->list()->ListCount(); ++i)
            offered << choose->list()->List(i);
        preselected = choose->list()->ListIndex();
        choose->cmdOK->setValue(true);
    });
    backToMainWindow();
    tab();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("收入类别:补贴往来"), QStringLiteral("支出类别:补贴往来")}));
    EXPECT_EQ(preselected, 1);
    EXPECT_EQ(selected(list(4)), expense);
    EXPECT_NE(selected(list(4)), income);
    EXPECT_TRUE(gEditFieldChecked[4]);
    backToMainWindow();
    typeInto(box(5), QStringLiteral("30"));
    click(button(2));
    ASSERT_EQ(gEditState, 0);
    EXPECT_EQ(storedField(newest(), "CategoryNumber").toLong(), expense);
    EXPECT_TRUE(storedBalancesAgree());
}

TEST_F(EntryRowPick, ACategoryNamedForTheFirstTimeIsCreatedOnTheSpot) {
    const int32_t checking = accountOfType(zelATChecking);
    openRegister(checking);
    chooseActivity(zelTTDecrease);
    const long categories = scalar(QStringLiteral("SELECT COUNT(*) FROM Category")).toLong();
    // Cancelled: nothing is created and the user stays in the field.
    seam.onDialog([&](QDialog& d) {
        auto* create = dynamic_cast<frmNewCategory*>(&d);
        ASSERT_TRUE(create);
        EXPECT_EQ(create->txtName->Text(), QStringLiteral("宠物医疗"));
        EXPECT_TRUE(create->optExpenseType->Value()) << "a payment proposes an expense category";
        create->cmdCancel->setValue(true);
    });
    typeInto(list(4), QStringLiteral("宠物医疗"));
    tab();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Category")).toLong(), categories);
    EXPECT_FALSE(gEditFieldChecked[4]);
    EXPECT_EQ(vbf::Control::of(main().focusWidget()), static_cast<vbf::Control*>(list(4)));
    // Accepted: the category exists, the list shows it selected, and the payment stores it.
    seam.onDialog([&](QDialog& d) {
        auto* create = dynamic_cast<frmNewCategory*>(&d);
        ASSERT_TRUE(create);
        create->cmdOK->setValue(true);
    });
    backToMainWindow();
    tab();
    const rt::Variant created =
        scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName='宠物医疗' AND CategoryType=%1")
                   .arg(zelCTExpense));
    ASSERT_FALSE(created.isNull());
    EXPECT_EQ(selected(list(4)), created.toLong());
    EXPECT_EQ(list(4)->Text(), QStringLiteral("宠物医疗"));
    EXPECT_TRUE(gEditFieldChecked[4]);
    typeInto(box(5), QStringLiteral("260"));
    click(button(2));
    ASSERT_EQ(gEditState, 0);
    const int32_t n = newest();
    EXPECT_EQ(storedField(n, "CategoryNumber").toLong(), created.toLong());
    EXPECT_EQ(storedField(n, "Total").toCurrency(), rt::Currency::fromRaw(2600000));
    EXPECT_TRUE(storedBalancesAgree());
}

// Opening a list settles what another list still holds, before the list drops down: a name that
// may stand is accepted (a new payee is added); one the user refuses is asked about once, then
// emptied, and nothing is created for it.
TEST_F(EntryRowPick, OpeningAListSettlesTheEntryAnotherListStillHolds) {
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    typeInto(list(3), QStringLiteral("街角花店"));
    pressArrow(list(4)); // before the payee list has been left
    EXPECT_TRUE(list(4)->view()->isVisible());
    EXPECT_TRUE(gEditFieldChecked[3]);
    EXPECT_EQ(list(3)->Text(), QStringLiteral("街角花店"));
    const rt::Variant florist = scalar(QStringLiteral("SELECT PayeeNumber FROM Payee WHERE PayeeName='街角花店'"));
    ASSERT_FALSE(florist.isNull());
    EXPECT_EQ(selected(list(3)), florist.toLong());
    closeList(list(4));

    seam.onDialog([&](QDialog& d) {
        auto* create = dynamic_cast<frmNewCategory*>(&d);
        ASSERT_TRUE(create);
        create->cmdCancel->setValue(true); // no new category
    });
    typeInto(list(4), QStringLiteral("不存在的类别"));
    pressArrow(list(3));
    EXPECT_TRUE(list(3)->view()->isVisible());
    EXPECT_EQ(seam.dialogs.size(), 1u) << "the user is asked once";
    EXPECT_TRUE(gEditFieldChecked[4]);
    EXPECT_EQ(list(4)->Text(), QString());
    EXPECT_EQ(list(4)->ListIndex(), -1);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryName='不存在的类别'")).isNull());
    EXPECT_EQ(gEditState, 1);
    closeList(list(3));
    // The row goes on: the payee settled before stays, the emptied category stores none.
    typeInto(box(5), QStringLiteral("45"));
    click(button(2));
    ASSERT_EQ(gEditState, 0);
    EXPECT_EQ(seam.dialogs.size(), 1u);
    EXPECT_EQ(storedField(newest(), "PayeeNumber").toLong(), florist.toLong());
    EXPECT_TRUE(storedField(newest(), "CategoryNumber").isNull());
    EXPECT_TRUE(storedBalancesAgree());
}

TEST_F(EntryRowPick, AnInvestmentBuyEnteredInTheGridRow) {
    const int32_t investment = accountOfType(zelATInvestment);
    openRegister(investment, false);
    const long before = transactionCount();
    RegisterEditCommand(23);  // 新交易
    testsupport::settle();
    ASSERT_EQ(gEditState, 1);
    vbf::ComboBox* types = list(11);
    ASSERT_TRUE(types->isVisible()) << "the grid row has its type list";
    const int buy = peloratest::hands::entryWithData(types, zelTTBuy);
    ASSERT_GE(buy, 0);
    types->setFocus();
    types->setListIndex(buy);
    testsupport::settle();
    ASSERT_TRUE(list(0)->isVisible());
    ASSERT_GT(list(0)->ListCount(), 0);
    const QString item = list(0)->List(0);
    typeInto(list(0), item);
    tab();
    typeInto(box(3), QStringLiteral("200"));
    typeInto(box(4), QStringLiteral("3.5"));
    tab();
    saveScreenshot(QStringLiteral("entry-in-grid-investment.png"));
    RegisterEditCommand(1);  // 确定
    testsupport::settle();
    ASSERT_EQ(gEditState, 0) << (seam.messages.empty() ? std::string() : seam.messages.back().prompt.toStdString());
    ASSERT_EQ(transactionCount(), before + 1);
    const int32_t n = newest();
    EXPECT_EQ(storedField(n, "TransactionType").toLong(), zelTTBuy);
    EXPECT_EQ(storedField(n, "AccountNumber").toLong(), investment);
    EXPECT_EQ(storedField(n, "AccountItemNumber").toLong(),
              scalar(QStringLiteral("SELECT AccountItemNumber FROM AccountItem WHERE AccountItemName='%1'").arg(item))
                  .toLong());
    EXPECT_DOUBLE_EQ(storedField(n, "Quantity").toDouble(), 200);
    EXPECT_DOUBLE_EQ(storedField(n, "Price").toDouble(), 3.5);
    EXPECT_EQ(storedField(n, "Total").toCurrency(), rt::Currency::fromRaw(7000000));
    EXPECT_GT(rowOf(n), 0) << "the register lists the new buy";
    EXPECT_TRUE(storedBalancesAgree());
}

} // namespace
} // namespace entrytest
