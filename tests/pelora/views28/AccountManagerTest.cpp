// The account manager driven through the main window: the list and its balances, new accounts
// through the wizard, renaming in place and deleting an account with its transactions.
#include "tests/pelora/views28/Views28Support.h"
#include "tests/support/Settle.h"

#include "pelora/views/modAccountManager.h"
#include "platform/forms/ListView.h"
#include "tests/pelora/menus/MenuHands.h"
#include "vosket/frmVosket.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItem>

using namespace views28test;

namespace {

QStringList column(vbf::ListView* l, int sub) {
    QStringList out;
    for (int i = 1; i <= l->ListItemsCount(); ++i)
        out << (sub == 0 ? l->ListItems(i)->Text() : l->ListItems(i)->SubItems(sub));
    return out;
}

// Runs the wizard inside the seam: a savings account of the given name and opening balance.
void createSavings(rt::test::ScriptedSeam& seam, const QString& name, const QString& balance) {
    seam.onDialog([=](QDialog& dialog) {
        auto& f = static_cast<frmVosket&>(dialog);
        QStringList types;
        for (int i = 0; i < f.lstAccountType->ListCount(); ++i)
            types << f.lstAccountType->List(i);
        f.lstAccountType->setListIndex(types.indexOf(QStringLiteral("储蓄")));
        QTest::mouseClick(f.cmdNextOrFinish, Qt::LeftButton);
        f.txtAccountName->SetFocus();
        f.txtAccountName->setText(name);
        QTest::mouseClick(f.cmdNextOrFinish, Qt::LeftButton);
        f.txtOpeningBalance->SetFocus();
        f.txtOpeningBalance->setText(balance);
        QTest::mouseClick(f.cmdNextOrFinish, Qt::LeftButton);
    });
}

// Renames the selected item in place: the command starts the edit, the text is typed and Enter ends it.
void renameSelected(frmMain& f, const QString& text) {
    modAccountManager::mnuAME_Click(4);
    const auto shownEditor = [&f]() -> QLineEdit* {
        for (QLineEdit* e : f.lvwAM(0)->currentView()->findChildren<QLineEdit*>())
            if (!e->isHidden())
                return e;
        return nullptr;
    };
    // The edit starts from the event queue, once the window is active.
    (void)QTest::qWaitFor([&] { return shownEditor() != nullptr; }, 5000);
    QLineEdit* editor = shownEditor();
    ASSERT_NE(editor, nullptr) << "the rename opened an editor";
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownEditor() == nullptr; }, 5000)) << "the edit ended";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST_F(Views28Test, AccountManagerListsEveryAccountWithItsBalanceSignedByKindAndSortsByAmount) {
    ASSERT_TRUE(startWith());
    show(wndAccountManager);
    vbf::ListView* l = main().lvwAM(0);
    EXPECT_EQ(column(l, 0), QStringList({"股票帐户", "活期储蓄", "信用卡", "债券帐户", "证券资金"}))
        << "sorted by name in the Chinese order";
    const int card = column(l, 0).indexOf("信用卡") + 1;
    EXPECT_EQ(l->ListItems(card)->SubItems(4), "500.00") << "a credit card shows what is owed as positive";
    EXPECT_EQ(l->ListItems(card)->SubItems(1), "信用卡");
    // The investment accounts show their stored value: quantity held times latest price.
    const int stocks = column(l, 0).indexOf("股票帐户") + 1;
    EXPECT_EQ(l->ListItems(stocks)->SubItems(4), money(1500 * 12.3456789));
    EXPECT_TRUE(derivedDataAgree());

    // The balance column sorts by amount: -?, 500, 1,000, ... not by the text.
    l->setView(vbf::lvwReport);
    emit l->ColumnClick(5);
    QStringList balances = column(l, 4);
    QList<double> amounts;
    for (const QString& b : balances)
        amounts << rt::CDbl(rt::Variant(b));
    EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end())) << balances.join(' ').toStdString();
    emit l->ColumnClick(5);
    EXPECT_EQ(column(l, 4).first(), balances.last()) << "a second click turns the direction";
    emit l->ColumnClick(1);
    EXPECT_EQ(column(l, 0).first(), "证券资金") << "another column keeps the direction (descending)";
    emit l->ColumnClick(1);
    screenshot(QStringLiteral("account-manager"));

    // The current account is selected; the buttons follow the selection.
    ASSERT_NE(l->SelectedItem(), nullptr);
    EXPECT_EQ(l->SelectedItem()->Tag().toInt(), gCurrentAccountNumber);
    EXPECT_TRUE(main().cmdAM(0)->isEnabled());
    EXPECT_TRUE(main().cmdAM(3)->isEnabled());

    // The style menu: a new style checks its item and names it on the view button; the checked
    // style chosen again stays checked.
    choose(main().mnuAccountViewType(0));
    EXPECT_EQ(l->View(), vbf::lvwIcon);
    EXPECT_EQ(main().txcAM(0)->Caption(), "帐户显示(&V) - 大图标");
    choose(main().mnuAccountViewType(0));
    EXPECT_TRUE(main().mnuAccountViewType(0)->Checked());
    EXPECT_FALSE(main().mnuAccountViewType(3)->Checked());
}

TEST_F(Views28Test, AccountManagerMakesANewAccountThroughTheWizardAndSelectsIt) {
    ASSERT_TRUE(startWith(false));
    show(wndAccountManager);
    const int32_t current = gCurrentAccountNumber;
    createSavings(seam, QStringLiteral("新存折"), QStringLiteral("2,500"));
    QTest::mouseClick(main().cmdAM(2), Qt::LeftButton);
    vbf::ListView* l = main().lvwAM(0);
    ASSERT_EQ(l->ListItemsCount(), 3);
    ASSERT_NE(l->SelectedItem(), nullptr);
    EXPECT_EQ(l->SelectedItem()->Text(), "新存折");
    EXPECT_EQ(l->SelectedItem()->SubItems(4), "2,500.00");
    EXPECT_EQ(gCurrentAccountNumber, current) << "a new account does not become current";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Account WHERE AccountName='新存折'")), 1);
    EXPECT_TRUE(derivedDataAgree());

    // A cancelled wizard leaves the list as it is.
    seam.onDialog([](QDialog& d) { d.reject(); });
    QTest::mouseClick(main().cmdAM(2), Qt::LeftButton);
    EXPECT_EQ(l->ListItemsCount(), 3);
}

TEST_F(Views28Test, AccountManagerRenamesInPlaceWithTheNameTrimmedAndRefusesEmptyOrUsedNames) {
    ASSERT_TRUE(startWith(false));
    show(wndAccountManager);
    vbf::ListView* l = main().lvwAM(0);
    l->setView(vbf::lvwReport);
    ASSERT_TRUE(activateMain());
    l->ListItems(QStringLiteral("a%1").arg(hh.card))->setSelected(true);

    renameSelected(main(), QStringLiteral("  购物卡  "));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccountName FROM Account WHERE AccountNumber=%1").arg(hh.card)).toString(),
              "购物卡");
    EXPECT_EQ(l->SelectedItem()->Text(), "购物卡");
    EXPECT_EQ(gCurrentAccountNumber, hh.card) << "the renamed account becomes current";
    EXPECT_EQ(gCurrentAccountName, "购物卡");

    renameSelected(main(), QStringLiteral("   "));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, "帐户名称不能为空。请输入一个非空的名称。");
    EXPECT_EQ(l->SelectedItem()->Text(), "购物卡");

    // Another credit-card account with the name "购物卡" already: make one, then rename the savings to it
    // (another type: allowed) and a second card to it (same type: refused).
    l->ListItems(QStringLiteral("a%1").arg(hh.savings))->setSelected(true);
    renameSelected(main(), QStringLiteral("购物卡"));
    EXPECT_EQ(seam.messages.size(), 1u) << "a name used by another type is free";
    {
        rt::Variant n = rt::Variant::empty();
        gZel.ModifyAccountTableRecord(zelMTRTNew, gDb, rsAccount, n, zelATCreditCard, QStringLiteral("第二张卡"));
        show(wndFinanceOfTheDay);
        show(wndAccountManager);
        l->ListItems(QStringLiteral("a%1").arg(n.toLong()))->setSelected(true);
    }
    renameSelected(main(), QStringLiteral("购物卡"));
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[1].prompt, "已有一信用卡帐户名称为“购物卡”。请选择一个另外的名称。");
    EXPECT_EQ(l->SelectedItem()->Text(), "第二张卡");
}

TEST_F(Views28Test, AccountManagerDeletesAnAccountWithItsTransactionsAfterAskingAndMovesTheCurrentAccountOn) {
    ASSERT_TRUE(startWith());
    show(wndAccountManager);
    vbf::ListView* l = main().lvwAM(0);
    // Make the investment account with trades current and selected, then delete it.
    l->ListItems(QStringLiteral("a%1").arg(hh.stocks))->setSelected(true);
    ChangeRegisterAccount(hh.stocks);
    const int position = l->SelectedItem()->Index();

    // The Edit menu's "删除帐户(&D)" asks as the button does.
    seam.answerMessage(rt::vbNo);
    choose(qobject_cast<vbf::Menu*>(main().objectByName(QStringLiteral("mnuAME"), 5)));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt,
              "若您删除此帐户，则该帐户的所有交易均将被删除且不能恢复。\r\n\r\n确实要删除此帐户吗？");
    EXPECT_EQ(seam.messages[0].icon(), rt::vbQuestion);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Account WHERE AccountNumber=%1").arg(hh.stocks)), 1);

    seam.answerMessage(rt::vbYes);
    QTest::mouseClick(main().cmdAM(3), Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Account WHERE AccountNumber=%1").arg(hh.stocks)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE AccountNumber=%1").arg(hh.stocks)), 0);
    EXPECT_TRUE(derivedDataAgree()) << "the fund account's balance and running balances follow";
    EXPECT_EQ(l->ListItemsCount(), 4);
    ASSERT_NE(l->SelectedItem(), nullptr);
    EXPECT_EQ(l->SelectedItem()->Index(), std::min(position, 4));
    EXPECT_NE(gCurrentAccountType, 255);
    EXPECT_EQ(gCurrentAccountNumber, l->SelectedItem()->Tag().toInt())
        << "the deleted current account gives way to the account selected now";
    // The register of the new current account opens.
    QTest::mouseClick(main().cmdAM(0), Qt::LeftButton);
    EXPECT_EQ(gCurrentWindow, wndAccountRegister);
    show(wndAccountManager);

    // Deleting every account clears the current account and leaves only the new-account button.
    while (l->ListItemsCount() > 0) {
        seam.answerMessage(rt::vbYes);
        QTest::mouseClick(main().cmdAM(3), Qt::LeftButton);
    }
    EXPECT_EQ(gCurrentAccountType, 255);
    EXPECT_FALSE(main().cmdAM(0)->isEnabled());
    EXPECT_FALSE(main().cmdAM(1)->isEnabled());
    EXPECT_FALSE(main().cmdAM(3)->isEnabled());
    EXPECT_TRUE(main().cmdAM(2)->isEnabled());
    EXPECT_TRUE(derivedDataAgree());
}

TEST(AccountManagerRules, SelectionAfterRemovalAndSortClicks) {
    using namespace modAccountManager;
    EXPECT_EQ(PositionAfterRemoval(3, 5), 3);
    EXPECT_EQ(PositionAfterRemoval(5, 4), 4) << "the last item removed: the new last";
    EXPECT_EQ(PositionAfterRemoval(1, 0), 0);
    int key = 1;
    bool desc = false;
    SortAfterColumnClick(1, key, desc);
    EXPECT_TRUE(desc);
    SortAfterColumnClick(3, key, desc);
    EXPECT_EQ(key, 3);
    EXPECT_TRUE(desc) << "another column keeps the direction";
    EXPECT_EQ(ShownBalance(rt::Currency::fromDouble(-500), zelBATFund | zelBATLiability).toDouble(), 500);
    EXPECT_EQ(ShownBalance(rt::Currency::fromDouble(-500), zelBATFund | zelBATAssets).toDouble(), -500);
}

namespace {
// The label editor that has the focus, or null.
QLineEdit* labelEditor(vbf::ListView* l) {
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && l->isAncestorOf(editor) ? editor : nullptr;
}

// The label editor the rename opens once the menu has gone (null when none opens).
QLineEdit* openedEditor(vbf::ListView* l) {
    (void)QTest::qWaitFor([&] { return labelEditor(l) != nullptr; }, 5000);
    return labelEditor(l);
}

// The keys a user presses in the label editor: select all, type the name (none: delete), Enter.
void typeNameAndEnter(QLineEdit* editor, const QString& name) {
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    for (const QChar ch : name)
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    const QPointer<QLineEdit> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view lets the editor go, and a sorted list puts the item in its place, from the event queue.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 5000)) << "the edit ended";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// The Enter that ends a rename belongs to the edit: it must not also open the register (which
// tore the editor down under the edit and ended the program when the name was refused).
TEST_F(Views28Test, AccountManagerRenameEndedWithEnterKeepsTheUserInTheManager) {
    ASSERT_TRUE(startWith(false));
    ASSERT_TRUE(activateMain());
    show(wndAccountManager);
    vbf::ListView* l = main().lvwAM(0);
    l->setView(vbf::lvwReport);
    QAbstractItemView* view = l->currentView();
    const QRect cardRow = view->visualRect(l->ListItems(QStringLiteral("a%1").arg(hh.card))->item()->index());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cardRow.center());
    ASSERT_EQ(gCurrentAccountNumber, hh.card) << "a click on the item makes it current";

    // 编辑 > 更改帐户名称, the name cleared, Enter.
    choose(qobject_cast<vbf::Menu*>(main().objectByName(QStringLiteral("mnuAME"), 4)));
    QLineEdit* editor = openedEditor(l);
    ASSERT_NE(editor, nullptr) << "the rename opened the label editor";
    typeNameAndEnter(editor, {});
    EXPECT_EQ(prompts(), QStringList({"帐户名称不能为空。请输入一个非空的名称。"})) << "told once";
    EXPECT_EQ(gCurrentWindow, wndAccountManager);
    EXPECT_TRUE(main().picWindow(wndAccountManager)->isVisible());
    EXPECT_EQ(labelEditor(l), nullptr) << "the edit is cancelled";
    EXPECT_EQ(l->SelectedItem()->Text(), "信用卡");
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccountName FROM Account WHERE AccountNumber=%1").arg(hh.card)).toString(),
              "信用卡");

    // A good name: renamed, current, and the user is still in the manager.
    ChangeRegisterAccount(hh.savings);
    l->ListItems(QStringLiteral("a%1").arg(hh.card))->setSelected(true);
    choose(qobject_cast<vbf::Menu*>(main().objectByName(QStringLiteral("mnuAME"), 4)));
    editor = openedEditor(l);
    ASSERT_NE(editor, nullptr);
    typeNameAndEnter(editor, QStringLiteral("购物卡"));
    EXPECT_EQ(gCurrentWindow, wndAccountManager) << "the Enter that ended the rename opened nothing";
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccountName FROM Account WHERE AccountNumber=%1").arg(hh.card)).toString(),
              "购物卡");
    EXPECT_EQ(l->SelectedItem()->Text(), "购物卡");
    EXPECT_EQ(gCurrentAccountNumber, hh.card);
    EXPECT_EQ(prompts().size(), 1);

    // Enter on the list itself still opens the selected account's register.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    testsupport::settle();
    EXPECT_EQ(gCurrentWindow, wndAccountRegister);
}

// A renamed account takes its place in the sorted list at once, and the next rename, of another
// account, works the same: each chosen from the Edit menu, named by keys.
TEST_F(Views28Test, ARenamedAccountTakesItsSortedPlaceAndTheNextRenameWorksToo) {
    ASSERT_TRUE(startWith(false));
    ASSERT_TRUE(activateMain());
    show(wndAccountManager);
    vbf::ListView* l = main().lvwAM(0);
    l->setView(vbf::lvwReport);
    testsupport::settle();
    ASSERT_EQ(column(l, 0), QStringList({"活期储蓄", "信用卡"}));
    QAbstractItemView* view = l->currentView();
    view->setFocus();
    testsupport::settle();
    const auto rename = [&](const QString& name) {
        // On the offscreen platform a menu item chosen by its access keys loses the focus it gives
        // (the window is no longer active once the menu closes), so there the item is clicked; on
        // a real X server (the xcb run) it is chosen by its keys.
        auto* item = qobject_cast<vbf::Menu*>(main().objectByName(QStringLiteral("mnuAME"), 4));
        const auto chosen = QGuiApplication::platformName() == QLatin1String("xcb") ? menuhands::chooseByAccessKeys(main(), item)
                                                                                     : menuhands::chooseByMouse(main(), item);
        EXPECT_TRUE(chosen) << chosen.failure.toStdString();
        QLineEdit* editor = openedEditor(l);
        EXPECT_NE(editor, nullptr) << "the rename to " << name.toStdString() << " opened the label editor";
        if (editor)
            typeNameAndEnter(editor, name);
    };
    QTest::keyClick(view, Qt::Key_End);
    testsupport::settle();
    ASSERT_EQ(l->SelectedItem()->Text(), "信用卡");
    rename(QStringLiteral("A信用卡"));
    EXPECT_EQ(column(l, 0), QStringList({"A信用卡", "活期储蓄"})) << "the renamed account moved to its place";
    EXPECT_EQ(l->SelectedItem()->Text(), "A信用卡") << "and stays selected";

    QTest::keyClick(view, Qt::Key_Down);
    testsupport::settle();
    ASSERT_EQ(l->SelectedItem()->Text(), "活期储蓄");
    rename(QStringLiteral("0活期"));
    EXPECT_EQ(column(l, 0), QStringList({"0活期", "A信用卡"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccountName FROM Account WHERE AccountNumber=%1").arg(hh.savings)).toString(), "0活期");
    EXPECT_EQ(scalar(QStringLiteral("SELECT AccountName FROM Account WHERE AccountNumber=%1").arg(hh.card)).toString(), "A信用卡");
    EXPECT_EQ(gCurrentAccountNumber, hh.savings);
    EXPECT_EQ(gCurrentWindow, wndAccountManager);
    EXPECT_TRUE(prompts().isEmpty());
}
