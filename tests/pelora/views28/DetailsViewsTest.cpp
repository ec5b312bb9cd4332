// The account details and account-item details views through the main window: their rows by
// type, their figures, the in-place editing of their fields committed on leaving a box or the view,
// refusals that keep the user in the box, and the modify-account dialog.
#include "tests/pelora/views28/Views28Support.h"
#include "tests/support/Settle.h"
#include "tests/pelora/menus/PopupSupport.h"

#include "pelora/register/frmEditTransaction.h"
#include "pelora/views/frmModifyAccount.h"
#include "pelora/views/modAccountDetails.h"
#include "pelora/views/modAccountItemDetails.h"
#include "platform/db/Connection.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"

using namespace views28test;

namespace {

QStringList shownLabels(frmMain& f) {
    QStringList out;
    for (int i = 2; i <= 11; ++i)
        if (f.lblAD(i)->isVisibleTo(f.picWindow(wndAccountDetails)))
            out << f.lblAD(i)->Caption();
    return out;
}

// Types into a box as a user does: focus, text, then Tab to the next control of the view.
void typeAndLeave(vbf::TextBox* box, const QString& text, QWidget* next) {
    box->SetFocus();
    testsupport::settle();
    box->setText(text);
    next->setFocus();
    testsupport::settle();
}

rt::Variant field(Views28Test& t, const QString& table, const QString& column, const QString& key, int32_t number) {
    (void)t;
    dao::RecordsetPtr rs = gDb->OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3=%4").arg(column, table, key).arg(number), dao::dbOpenSnapshot);
    const rt::Variant v = rs->Fields(0);
    rs->Close();
    return v;
}

} // namespace

TEST_F(Views28Test, AccountDetailsShowTheRowsOfTheTypeAndCommitEditsOneBoxAtATime) {
    ASSERT_TRUE(startWith());
    main().show();
    show(wndAccountDetails, rt::Variant(hh.card));
    EXPECT_EQ(gCurrentAccountNumber, hh.card) << "the account shown becomes current";
    EXPECT_EQ(shownLabels(main()), QStringList({"开户行:", "户名:", "帐号:", "开户日:", "初始透支额:", "注释:"}));
    EXPECT_EQ(main().txtAD(8)->Text(), "500.00") << "a credit card's opening debt shows positive";
    EXPECT_FALSE(main().cmdAD(2)->isVisibleTo(main().picWindow(wndAccountDetails)));
    EXPECT_TRUE(main().lblAD(13)->Caption().contains("的")) << "the reserved chart's range and title";
    screenshot(QStringLiteral("account-details"));

    // Text trimmed; the opening balance signed and the balances recalculated; a date re-shown.
    typeAndLeave(main().txtAD(0), QStringLiteral("  工商银行  "), main().txtAD(1));
    EXPECT_EQ(main().txtAD(0)->Text(), "工商银行");
    EXPECT_EQ(field(*this, "Account", "BankName", "AccountNumber", hh.card).toString(), "工商银行");
    typeAndLeave(main().txtAD(8), QStringLiteral("1234.5"), main().txtAD(9));
    EXPECT_EQ(main().txtAD(8)->Text(), "1,234.50");
    EXPECT_EQ(rt::CDbl(field(*this, "Account", "OpeningBalance", "AccountNumber", hh.card)), -1234.5);
    EXPECT_EQ(rt::CDbl(field(*this, "Account", "Balance", "AccountNumber", hh.card)), -1234.5);
    EXPECT_TRUE(derivedDataAgree());
    typeAndLeave(main().txtAD(3), QStringLiteral("24-3-5"), main().txtAD(4));
    EXPECT_EQ(main().txtAD(3)->Text(), "2024-3-5");

    // A refused amount keeps the focus in the box and the user in the view.
    typeAndLeave(main().txtAD(8), QStringLiteral("abc"), main().txtAD(9));
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages.back().prompt, "您输入的数据不是一个有效的金额数。请重新输入。");
    EXPECT_TRUE(main().txtAD(8)->DataChanged());
    const size_t asked = seam.messages.size();
    show(wndAccountManager);
    EXPECT_EQ(gCurrentWindow, wndAccountDetails) << "the view is not left with a refused amount";
    EXPECT_EQ(seam.messages.size(), asked + 1);
    // Typing and leaving the view through the view switch commits through the leave-check.
    main().txtAD(8)->setText(QStringLiteral("200"));
    main().txtAD(9)->SetFocus();
    main().txtAD(9)->setText(QStringLiteral("备注"));
    show(wndAccountManager);
    EXPECT_EQ(gCurrentWindow, wndAccountManager);
    EXPECT_EQ(field(*this, "Account", "Comment", "AccountNumber", hh.card).toString(), "备注");
    EXPECT_EQ(rt::CDbl(field(*this, "Account", "OpeningBalance", "AccountNumber", hh.card)), -200);
    EXPECT_TRUE(derivedDataAgree());
}

TEST_F(Views28Test, AccountDetailsOfAnInvestmentAccountLeadToItsFundAccountAndBack) {
    ASSERT_TRUE(startWith());
    main().show();
    show(wndAccountDetails, rt::Variant(hh.stocks));
    EXPECT_EQ(shownLabels(main()), QStringList({"证券商:", "帐号:", "证券商地址:", "邮编:", "联系人:", "电话号码:", "注释:"}));
    ASSERT_TRUE(main().cmdAD(2)->isVisibleTo(main().picWindow(wndAccountDetails)));
    EXPECT_EQ(main().cmdAD(2)->Caption(), "资金帐户详细资料");
    QTest::mouseClick(main().cmdAD(2), Qt::LeftButton);
    EXPECT_EQ(gCurrentAccountNumber, hh.stockFund);
    EXPECT_EQ(main().cmdAD(2)->Caption(), "投资帐户详细资料");
}

TEST_F(Views28Test, ModifyAccountRenamesRetypesAndRelinksAndTheDetailsFollow) {
    ASSERT_TRUE(startWith());
    main().show();
    show(wndAccountDetails, rt::Variant(hh.savings));
    QStringList types;
    bool frameShown = true;
    seam.onDialog([&](QDialog& d) {
        auto& m = static_cast<frmModifyAccount&>(d);
        frameShown = m.fraAssociatedAccountInfo->isVisibleTo(&m);
        for (int i = 0; i < m.cboAccountType->ListCount(); ++i)
            types << m.cboAccountType->List(i);
        m.txtNewAccountName->setText(QStringLiteral(" 零钱 "));
        m.cboAccountType->setListIndex(types.indexOf(QStringLiteral("现金")));
        QTest::mouseClick(m.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(main().cmdAD(0), Qt::LeftButton);
    EXPECT_FALSE(frameShown);
    EXPECT_FALSE(types.contains("投资"));
    EXPECT_EQ(field(*this, "Account", "AccountName", "AccountNumber", hh.savings).toString(), "零钱");
    EXPECT_EQ(field(*this, "Account", "AccountType", "AccountNumber", hh.savings).toLong(), zelATCash);
    EXPECT_EQ(main().lblAD(1)->Caption(), "零钱");
    EXPECT_EQ(gCurrentAccountName, "零钱");

    // An investment account: only "投资", and its fund account can be dropped.
    show(wndAccountDetails, rt::Variant(hh.stocks));
    bool modified = false;
    seam.onDialog([&](QDialog& d) {
        auto& m = static_cast<frmModifyAccount&>(d);
        EXPECT_TRUE(m.fraAssociatedAccountInfo->isVisibleTo(&m));
        EXPECT_EQ(m.cboAccountType->ListCount(), 1);
        EXPECT_TRUE(m.optHasAssociatedAccount->Value());
        m.optHasnotAssociatedAccount->setValue(true);
        QTest::mouseClick(m.cmdOK, Qt::LeftButton);
        modified = m.AssociatedAccountInfoModified;
    });
    QTest::mouseClick(main().cmdAD(0), Qt::LeftButton);
    EXPECT_TRUE(modified);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AssociatedAccountInfo WHERE AccountNumber=%1").arg(hh.stocks)), 0);
    EXPECT_FALSE(main().cmdAD(2)->isVisibleTo(main().picWindow(wndAccountDetails)));
    // A name another account of the type has keeps the dialog open with the name box focused.
    bool stayed = false;
    seam.onDialog([&](QDialog& d) {
        auto& m = static_cast<frmModifyAccount&>(d);
        m.txtNewAccountName->setText(QStringLiteral("债券帐户"));
        QTest::mouseClick(m.cmdOK, Qt::LeftButton);
        stayed = m.isVisible() && m.Cancel;
        QTest::mouseClick(m.cmdCancel, Qt::LeftButton);
    });
    QTest::mouseClick(main().cmdAD(0), Qt::LeftButton);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(seam.messages.back().prompt, "已有一投资帐户名称为“债券帐户”。请选择另外的类型或输入其他的名称。");
}

TEST_F(Views28Test, AccountItemDetailsShowFiguresAndTransactionsAndCommitFieldsWithTheirChecks) {
    ASSERT_TRUE(startWith());
    main().show();
    show(wndAccountItemDetails, rt::Variant(hh.bond));
    frmMain& f = main();
    EXPECT_EQ(f.lblTB(0)->Caption(), "投资项目详细资料:");
    EXPECT_EQ(f.lblAID(1)->Caption(), "国债2010");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(f.txtAID(i)->isVisibleTo(f.picWindow(wndAccountItemDetails))) << "a bond shows all four fields";
    EXPECT_EQ(f.lblAID(9)->Caption(), "10");
    EXPECT_EQ(f.lblAID(11)->Caption(), "101.25");
    EXPECT_EQ(f.lblAID(13)->Caption(), "1,012.50");
    ASSERT_EQ(f.msgAID(1)->Rows(), 1);
    EXPECT_EQ(f.msgAID(1)->TextMatrix(0, 1), "债券帐户");
    EXPECT_EQ(f.msgAID(1)->TextMatrix(0, 5), "1,012.50");
    EXPECT_TRUE(f.lblAID(15)->Caption().contains("的")) << "the reserved chart's range and title";
    screenshot(QStringLiteral("account-item-details"));

    // A double click edits the transaction in the edit dialog; the figures follow.
    bool edited = false;
    seam.onDialog([&](QDialog& d) {
        auto& e = static_cast<frmEditTransaction&>(d);
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(e.txtET(3)->Text(), "10");
        e.txtET(3)->SetFocus();
        e.txtET(3)->setText(QStringLiteral("20"));
        e.txtET(1)->SetFocus();
        QTest::mouseClick(e.cmdOK, Qt::LeftButton);
        edited = !e.Cancel;
    });
    emit f.msgAID(1)->DblClick();
    EXPECT_TRUE(edited) << prompts().join('\n').toStdString();
    EXPECT_EQ(f.lblAID(9)->Caption(), "20");
    EXPECT_EQ(f.msgAID(1)->TextMatrix(0, 3), "20");
    EXPECT_TRUE(derivedDataAgree());
    main().activateWindow();
    QApplication::setActiveWindow(&main());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main()));

    // Par value: refused at 0, accepted with grouping, shown with two decimals.
    typeAndLeave(f.txtAID(1), QStringLiteral("0"), f.txtAID(2));
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_EQ(seam.messages.back().prompt, "请输入一个有效的金额数，金额数应大于0。请重新输入。");
    EXPECT_TRUE(f.txtAID(1)->DataChanged());
    typeAndLeave(f.txtAID(1), QStringLiteral("1,234.5"), f.txtAID(2));
    EXPECT_EQ(f.txtAID(1)->Text(), "1,234.50");
    EXPECT_EQ(rt::CDbl(field(*this, "AccountItem", "ParValue", "AccountItemNumber", hh.bond)), 1234.5);
    typeAndLeave(f.txtAID(2), QStringLiteral("2030-12-31"), f.txtAID(3));
    EXPECT_EQ(rt::CDate(field(*this, "AccountItem", "MaturityDate", "AccountItemNumber", hh.bond)), rt::DateSerial(2030, 12, 31));
    // The code box holds at most the field's 16 bytes: eight Chinese characters.
    f.txtAID(0)->SetFocus();
    f.txtAID(0)->setText(QStringLiteral("一二三四五六七八九十"));
    EXPECT_EQ(f.txtAID(0)->Text(), "一二三四五六七八");
    f.txtAID(3)->setFocus();
    testsupport::settle();
    EXPECT_EQ(field(*this, "AccountItem", "AccountItemCode", "AccountItemNumber", hh.bond).toString(), "一二三四五六七八");
    EXPECT_FALSE(f.txtAID(0)->DataChanged());

    // A stamp shows code, par value and comment; an item never traded shows no quantity.
    show(wndAccountItemDetails, rt::Variant(hh.stamp));
    EXPECT_TRUE(f.txtAID(1)->isVisibleTo(f.picWindow(wndAccountItemDetails)));
    EXPECT_FALSE(f.txtAID(2)->isVisibleTo(f.picWindow(wndAccountItemDetails)));
    EXPECT_EQ(f.lblAID(9)->Caption(), "<无交易>");
    EXPECT_EQ(f.lblAID(11)->Caption(), "<无价格>");
    EXPECT_EQ(f.lblAID(13)->Caption(), "0.00");
    EXPECT_EQ(f.msgAID(1)->Rows(), 0);

    // A write the file refuses is reported once, and the box shows, unmarked, what the file holds:
    // the text typed is not shown as stored, and the view can be left.
    const auto comment = [&] { return field(*this, "AccountItem", "Comment", "AccountItemNumber", hh.stamp).toString(); };
    typeAndLeave(f.txtAID(3), QStringLiteral("首日封"), f.txtAID(0));
    ASSERT_EQ(comment(), "首日封");
    // Left for another view, the box is not offered (nor refused) again.
    const auto refusedOnce = [&](const QString& typed, const QString& shown) {
        const size_t asked = seam.messages.size();
        typeAndLeave(f.txtAID(3), typed, f.txtAID(0));
        ASSERT_EQ(seam.messages.size(), asked + 1);
        EXPECT_EQ(seam.messages.back().prompt, "不能保存此投资项目的信息。请与程序开发商联系。");
        EXPECT_EQ(f.txtAID(3)->Text(), shown);
        EXPECT_FALSE(f.txtAID(3)->DataChanged());
        show(wndAccountDetails, rt::Variant(hh.savings));
        EXPECT_EQ(gCurrentWindow, wndAccountDetails) << "the view can be left";
        EXPECT_EQ(seam.messages.size(), asked + 1);
    };
    gDb->connection().exec(QStringLiteral("CREATE TEMP TRIGGER refused_comment BEFORE UPDATE OF Comment ON main.AccountItem "
                                          "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    refusedOnce(QStringLiteral("首日封一套"), QStringLiteral("首日封"));
    EXPECT_EQ(comment(), "首日封");
    gDb->connection().exec(QStringLiteral("DROP TRIGGER temp.refused_comment"));
    // The item gone underneath the view: nothing can be read, so the box shows what it showed
    // before the edit.
    show(wndAccountItemDetails, rt::Variant(hh.stamp));
    ASSERT_EQ(f.txtAID(3)->Text(), "首日封");
    gDb->Execute(QStringLiteral("DELETE FROM AccountItem WHERE AccountItemNumber=%1").arg(hh.stamp));
    refusedOnce(QStringLiteral("不在了"), QStringLiteral("首日封"));
}

// The account-item list's pop-up and Edit menu: the right button selects the row and opens the
// menu for it; edit waits for the menu to close and asks first about a reconciled transaction;
// flag, void and move change the row's own record and the list, figures and balances follow.
TEST_F(Views28Test, AccountItemListFlagsVoidsAndMovesFromItsPopupAndEditMenu) {
    using popuptest::popUpAndChoose;
    ASSERT_TRUE(startWith());
    main().show();
    show(wndAccountItemDetails, rt::Variant(hh.yangtze));
    frmMain& f = main();
    vbf::FlexGrid* g = f.msgAID(1);
    ASSERT_EQ(g->Rows(), 2);
    const int32_t buy = g->RowData(0);  // the share account's buy, paid from its fund account
    const auto stored = [&](const char* column) {
        return field(*this, "TransactionRecord", column, "TransactionRecordNumber", buy).toLong();
    };
    const auto item = [&](const char* name, int index = -1) {
        return qobject_cast<vbf::Menu*>(f.objectByName(QString::fromLatin1(name), index));
    };
    g->setFocus();
    SelectGridRow(0, g, gGridEventsEnabled, true, 1);

    // The right button over the first row selects it; the pop-up begins with edit and ends with move.
    popuptest::Popup p = popUpAndChoose([&] { popuptest::rightClickRow(g, 0); });
    ASSERT_TRUE(p.opened);
    EXPECT_EQ(g->Row(), 0);
    ASSERT_FALSE(p.shown.isEmpty());
    EXPECT_TRUE(p.shown.first().startsWith(QStringLiteral("编辑(&E)"))) << p.shown.join('|').toStdString();
    EXPECT_TRUE(p.shown.last().startsWith(QStringLiteral("移到其他帐户(&V)")));
    EXPECT_EQ(p.shown.filter(QStringLiteral(":股票帐户")).size(), 1) << p.shown.join('|').toStdString();
    EXPECT_FALSE(p.shown.contains(QStringLiteral("剪切(&T)")));

    // Reconciled on the own side: the fund side's flag and the price mark stay as stored.
    const long before = stored("TransactionFlagType");
    f.updateViewEditMenu(false);
    choose(item("mnuAIDEMarkAsFlag", 2));
    const long after = stored("TransactionFlagType");
    EXPECT_EQ(after & 15, 2);
    EXPECT_EQ(after & ~15, before & ~15);
    EXPECT_TRUE(item("mnuAIDEMarkAsFlag", 2)->Checked());
    EXPECT_EQ(g->RowData(g->Row()), buy) << "the row stays selected";

    // Edit from the pop-up: the reconciled question first; No opens nothing.
    const size_t dialogs = seam.dialogs.size();
    seam.answerMessage(rt::vbNo);
    p = popUpAndChoose([&] { popuptest::rightClickRow(g, 0); }, QStringLiteral("编辑(&E)"));
    ASSERT_TRUE(p.opened);
    ASSERT_FALSE(seam.messages.empty());
    EXPECT_TRUE(seam.messages.back().prompt.contains(QStringLiteral("已对帐"))) << seam.messages.back().prompt.toStdString();
    EXPECT_TRUE(seam.messages.back().prompt.contains(QStringLiteral("股票帐户")));
    EXPECT_EQ(seam.dialogs.size(), dialogs);
    // Yes: the dialog opens once the pop-up has closed, on the whole transaction.
    bool afterPopup = false;
    int32_t opened = 0;
    seam.answerMessage(rt::vbYes);
    seam.onDialog([&](QDialog& d) {
        afterPopup = QApplication::activePopupWidget() == nullptr && !f.mPopupMenuShowing;
        if (auto* e = qobject_cast<frmEditTransaction*>(&d))
            opened = e->TransactionRecordNumber;
    });
    p = popUpAndChoose([&] { popuptest::rightClickRow(g, 0); }, QStringLiteral("编辑(&E)"));
    EXPECT_EQ(opened, buy);
    EXPECT_TRUE(afterPopup);

    // Move from the pop-up: asked again, then the move dialog offers the investment accounts.
    QStringList offered;
    seam.answerMessage(rt::vbYes);
    seam.onDialog([&](QDialog& d) {
        auto* list = d.findChild<vbf::ListBox*>(QStringLiteral("lstAccount"));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->ListCount(); ++i) {
            offered << list->List(i);
            if (list->List(i).endsWith(QStringLiteral("债券帐户")))
                list->setListIndex(i);
        }
        d.findChild<vbf::CommandButton*>(QStringLiteral("cmdOK"))->click();
    });
    const QString quantity = f.lblAID(9)->Caption();
    p = popUpAndChoose([&] { popuptest::rightClickRow(g, 0); }, QStringLiteral("移到其他帐户"));
    ASSERT_TRUE(p.opened);
    EXPECT_EQ(offered.size(), 2) << offered.join('|').toStdString();
    EXPECT_EQ(stored("AccountNumber"), hh.bonds) << prompts().join('\n').toStdString();
    EXPECT_TRUE(derivedDataAgree());
    EXPECT_EQ(f.lblAID(9)->Caption(), quantity) << "the item's quantity over all accounts is the same";
    ASSERT_EQ(g->RowData(g->Row()), buy);
    EXPECT_EQ(g->TextMatrix(g->Row(), 1), QStringLiteral("债券帐户"));

    // Void from the Edit menu, then restore: the row, the quantity and the balances follow.
    f.updateViewEditMenu(false);
    choose(item("mnuAIDEMarkAsVoid"));
    EXPECT_EQ(stored("TransactionRecordType"), zelTRTVoid);
    EXPECT_EQ(g->TextMatrix(g->Row(), 5), QStringLiteral("*作废*"));
    EXPECT_EQ(f.lblAID(9)->Caption(), QStringLiteral("100"));
    EXPECT_TRUE(derivedDataAgree());
    EXPECT_TRUE(item("mnuAIDEMarkAsVoid")->Checked());
    choose(item("mnuAIDEMarkAsVoid"));
    EXPECT_EQ(stored("TransactionRecordType"), zelTRTCommon);
    EXPECT_EQ(f.lblAID(9)->Caption(), quantity);
    EXPECT_TRUE(derivedDataAgree());
}

// The charts of the investment manager and the account and account-item details views pop up the
// chart menu of their reserved definition; its commands change that definition.
TEST_F(Views28Test, ViewChartsPopUpTheChartMenuOfTheirReservedDefinition) {
    using popuptest::popUpAndChoose;
    ASSERT_TRUE(startWith());
    main().show();
    frmMain& f = main();
    const auto reserved = [&](int attr, const char* column) {
        return scalar(QStringLiteral("SELECT %1 FROM ChartReportSubType WHERE ChartReportType= 5 AND "
                                     "ChartReportSubTypeAttr= %2").arg(QString::fromLatin1(column)).arg(attr));
    };
    // A price history offers the line only; the legend is switched in the stored definition.
    show(wndAccountItemDetails, rt::Variant(hh.yangtze));
    const bool legend = rt::CBool(reserved(zelCRSTARESAccountItemPriceHistory, "Legend"));
    popuptest::Popup p = popUpAndChoose([&] { popuptest::rightClickChart(f.mscAID(0)); }, QStringLiteral("显示图例"));
    ASSERT_TRUE(p.opened);
    EXPECT_EQ(p.shown.mid(0, 3), (QStringList{"线型(&L)", "柱型(&B)", "饼型(&P)"}));
    EXPECT_TRUE(p.disabled.contains(QStringLiteral("柱型(&B)")) && p.disabled.contains(QStringLiteral("饼型(&P)")));
    EXPECT_FALSE(p.shown.filter(QStringLiteral("打印")).size());
    EXPECT_EQ(rt::CBool(reserved(zelCRSTARESAccountItemPriceHistory, "Legend")), !legend);
    EXPECT_EQ(f.mscAID(0)->ShowLegend(), !legend);

    // The portfolio chart of the investment manager: another chart type is stored and drawn.
    show(wndInvestmentManager);
    const long type = rt::CLng(reserved(zelCRSTARESPortfolioValue, "ChartType"));
    const QString other = type == zelCHTPie ? QStringLiteral("柱型(&B)") : QStringLiteral("饼型(&P)");
    p = popUpAndChoose([&] { popuptest::rightClickChart(f.mscIM(0)); }, other);
    ASSERT_TRUE(p.opened);
    EXPECT_EQ(rt::CLng(reserved(zelCRSTARESPortfolioValue, "ChartType")), type == zelCHTPie ? zelCHTBar : zelCHTPie);

    // The account details chart of a fund account is its balance history.
    show(wndAccountDetails, rt::Variant(hh.savings));
    ASSERT_EQ(gCurrentAccountNumber, hh.savings);
    const bool balanceLegend = rt::CBool(reserved(zelCRSTARESAccountBalance, "Legend"));
    p = popUpAndChoose([&] { popuptest::rightClickChart(f.mscAD(0)); }, QStringLiteral("显示图例"));
    ASSERT_TRUE(p.opened);
    EXPECT_EQ(rt::CBool(reserved(zelCRSTARESAccountBalance, "Legend")), !balanceLegend);
    EXPECT_TRUE(p.checked.contains(QStringLiteral("线型(&L)")));
}

TEST(AccountItemDetailsRules, CodeBytesAndParValues) {
    using namespace modAccountItemDetails;
    EXPECT_EQ(FitToBytes936(QStringLiteral("AB一二"), 4), "AB一");
    EXPECT_EQ(FitToBytes936(QStringLiteral("0123456789ABCDEFG"), 16), "0123456789ABCDEF");
    EXPECT_EQ(FitToBytes936(QStringLiteral("短"), 16), "短");
    EXPECT_FALSE(CheckParValue("0").accepted);
    EXPECT_FALSE(CheckParValue("-1").accepted);
    EXPECT_FALSE(CheckParValue("abc").accepted);
    EXPECT_TRUE(CheckParValue("").empty);
    EXPECT_EQ(CheckParValue("1,234.56789").amount, rt::Currency::fromRaw(12345679));
}
