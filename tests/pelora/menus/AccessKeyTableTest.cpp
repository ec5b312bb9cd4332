// Every label with an access key, in every view of the main window and in the dialogs a user
// opens from it, pressed the way a user presses it (Alt and the underlined letter, where the
// focus is): the focus lands in the label's own field, the next control after the label in the
// form's tab order that can take the focus; where the design names the field, in that field.
#include "tests/pelora/menus/MenuHands.h"
#include "tests/pelora/register/RegisterTestSupport.h"

#include "tests/pelora/ViewInput.h"

#include "pelora/register/frmEditTransaction.h"
#include "pelora/register/frmFindFundTransactions.h"
#include "pelora/register/frmFindInvestmentTransactions.h"
#include "pelora/views/modInvestmentManager.h"
#include "pelora/views/modInvestmentManager_Internal.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "pelora/views/modPaymentCalendar.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screen.h"
#include "vosket/frmVosket.h"

#include <algorithm>
#include <map>

using registertest::RegisterTest;

namespace {

QString nameOf(const vbf::Control* c) {
    if (!c)
        return QStringLiteral("<nothing>");
    return c->Index() >= 0 ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
}

// The field a label's access key must reach: after the label in the order of TabIndex, the
// first control that is shown, enabled and a tab stop, from the first control again after the
// last.
vbf::Control* fieldOf(vbf::Label* label) {
    QList<vbf::Control*> controls;
    for (QWidget* w : label->window()->findChildren<QWidget*>())
        if (auto* c = dynamic_cast<vbf::Control*>(w); c && c->widget() == w && w->window() == label->window())
            controls << c;
    std::sort(controls.begin(), controls.end(), [](auto* a, auto* b) { return a->TabIndex() < b->TabIndex(); });
    const qsizetype at = controls.indexOf(static_cast<vbf::Control*>(label));
    for (qsizetype k = 1; k < controls.size(); ++k) {
        vbf::Control* c = controls[(at + k) % controls.size()];
        const QWidget* taker = c->widget()->focusProxy() ? c->widget()->focusProxy() : c->widget();
        if (c->widget()->isVisible() && taker->isVisible() && taker->isEnabled() && (taker->focusPolicy() & Qt::TabFocus))
            return c;
    }
    return nullptr;
}

Qt::Key keyOf(QChar c) {
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        return Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
    return Qt::Key(Qt::Key_0 + (c.unicode() - '0'));
}

// Presses the access key of every shown label of `window` (its labels inside `root`); the labels
// whose key did not put the focus where it belongs, each with where it went. `named` gives the
// designed field of a label by its name.
QStringList pressEveryLabel(QWidget* window, QWidget* root, const std::map<QString, QString>& named = {},
                            QStringList* pressed = nullptr) {
    QStringList wrong;
    for (vbf::Label* label : root->findChildren<vbf::Label*>()) {
        const QChar key = menuhands::accessKey(label->Caption());
        if (key.isNull() || !label->isVisible() || label->window() != window)
            continue;
        const QString labelName = nameOf(label);
        const auto designed = named.find(labelName);
        // A disabled label's key does nothing: the focus stays where it was.
        const QString expected = !label->isEnabled()       ? nameOf(vbf::Screen::ActiveControl())
                                 : designed != named.end() ? designed->second
                                                           : nameOf(fieldOf(label));
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != window)
            target = window;
        QTest::keyClick(target, keyOf(key), Qt::AltModifier);
        // The focus moves within the key's handling; wait only for where it should land.
        QTest::qWaitFor([&] { return nameOf(vbf::Screen::ActiveControl()) == expected; }, 2000);
        const QString landed = nameOf(vbf::Screen::ActiveControl());
        if (pressed)
            *pressed << labelName;
        if (landed != expected)
            wrong << QStringLiteral("%1 \"%2\": focus in %3, not %4").arg(labelName, label->Caption(), landed, expected);
    }
    return wrong;
}

// The buy dialog's labels and their fields: the investment account, item, quantity, price, total,
// commission and comment, then the fund account, date, number and payee.
std::map<QString, QString> buyFields() {
    return {{"lblBI(0)", "cboBI(0)"}, {"lblBI(1)", "cboBI(1)"}, {"lblBI(2)", "txtBI(0)"}, {"lblBI(3)", "txtBI(1)"},
            {"lblBI(4)", "txtBI(2)"}, {"lblBI(5)", "txtBI(3)"}, {"lblBI(6)", "txtBI(4)"}, {"lblBI(7)", "cboBI(2)"},
            {"lblBI(8)", "txtBI(5)"}, {"lblBI(9)", "cboBI(3)"}, {"lblBI(10)", "cboBI(4)"}};
}

// A scheduled buy shows its frequency and last due date as well.
std::map<QString, QString> scheduledBuyFields() {
    std::map<QString, QString> fields = buyFields();
    fields["lblFrequency"] = "txtFrequencyExtInfo";
    fields["lblLastDueDate"] = "txtLastDueDate";
    return fields;
}

class AccessKeyTableTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        ASSERT_TRUE(activateMain());
    }

    vbf::Menu* menu(const char* name, int index) {
        if (auto* m = qobject_cast<vbf::Menu*>(main().objectByName(QString::fromLatin1(name), index)))
            return m;
        for (vbf::Menu* m : main().findChildren<vbf::Menu*>())
            if (m->objectName() == QLatin1String(name) && m->Index() == index)
                return m;
        return nullptr;
    }

    void chooseItem(const char* name, int index) {
        vbf::Menu* m = menu(name, index);
        ASSERT_NE(m, nullptr) << name << "(" << index << ")";
        choose(m);
    }

    // Shows a view through the view switch, the main window active again as after a click.
    bool showView(int window, const rt::Variant& key1 = rt::Variant::null(), const rt::Variant& key2 = rt::Variant::null(),
                  const rt::Variant& key3 = rt::Variant::null()) {
        main().GotoWindow(window, key1, key2, key3, false);
        testsupport::settle(&main());
        if (QApplication::activeWindow() != &main() && !activateMain())
            return false;
        return gCurrentWindow == window;
    }

    // The dialog shown, active and holding the focus, as a user sees it before pressing a key.
    static bool ready(QDialog& d) {
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        return QTest::qWaitForWindowActive(&d) && QTest::qWaitFor([&] {
                   QWidget* w = QApplication::focusWidget();
                   return w && w->window() == &d;
               }, 2000);
    }

    // Presses a dialog's default button (its 确定 or 下一步) with the mouse.
    static void pressDefault(QDialog& d) {
        for (vbf::CommandButton* b : d.findChildren<vbf::CommandButton*>())
            if (b->isDefault() && b->isVisible()) {
                peloratest::hands::click(b);
                return;
            }
        ADD_FAILURE() << d.metaObject()->className() << " has no default button";
    }

    // Runs `open`, which shows a modal dialog of class `cls`; inside it `inside` runs (by default
    // every label's key pressed, and every label `named` must be among them unless the caller
    // takes the labels pressed to check), then the dialog is closed as a user leaves it. Dialogs opened
    // on the way to it (a chooser asking what to make) are answered by `before`, in order.
    QStringList inDialog(const QString& cls, const std::function<void()>& open,
                         const std::map<QString, QString>& named = {}, QStringList* pressed = nullptr,
                         const std::function<QStringList(QDialog&)>& inside = {},
                         const std::vector<std::function<void(QDialog&)>>& before = {}) {
        QStringList wrong;
        bool shown = false;
        // Answers of its own, so that none left unused (a dialog that did not open) outlives the call.
        rt::test::ScriptedSeam local;
        for (const auto& step : before)
            local.onDialog([step](QDialog& d) {
                if (ready(d))
                    step(d);
            });
        local.onDialog([&](QDialog& d) {
            shown = QString::fromLatin1(d.metaObject()->className()) == cls;
            if (!shown)
                wrong << cls + QStringLiteral(": another dialog opened: ") + QString::fromLatin1(d.metaObject()->className());
            else if (!ready(d))
                wrong << cls + QStringLiteral(": the dialog never became active");
            else {
                QStringList here;
                wrong << (inside ? inside(d) : pressEveryLabel(&d, &d, named, &here));
                if (pressed)
                    *pressed << here;
                else if (!inside)
                    // Without a list of its own to check, the caller expects every designed label shown.
                    for (const auto& [label, field] : named)
                        if (!here.contains(label))
                            wrong << cls + QStringLiteral(": %1 not shown").arg(label);
            }
            if (d.isVisible())
                d.reject();
        });
        open();
        // The dialog ran and closed within `open`; the main window is the active one again.
        if (!shown)
            wrong << cls + QStringLiteral(": not shown");
        testsupport::settle(&main());
        if (QApplication::activeWindow() != &main())
            activateMain();
        return wrong;
    }

    // Selects the first row of the payees-and-categories list of `kind` with a click; false when
    // the list has none.
    bool clickListRowOfKind(int kind) {
        vbf::FlexGrid* g = main().msgPAC(1);
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (modPayeesAndCategories::RowKind(r) == kind) {
                viewinput::clickCell(g, r, 0);
                return g->Row() == r;
            }
        return false;
    }

    bool clickInvestmentRowOfKind(int kind) {
        vbf::FlexGrid* g = main().msgIM(1);
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (modInvestmentManager::im::kindOf(r) == kind) {
                viewinput::clickCell(g, r, 0);
                return g->Row() == r;
            }
        return false;
    }
};

// The transaction edit dialog, as the details views open it for the selected transaction: each
// field label's key reaches the field the label stands before in the designed tab order.
TEST_F(AccessKeyTableTest, TransactionDialogLabelsReachTheirOwnFields) {
    // Payee numbers start from the lowest number of their type, so any number may be a payee's.
    const int32_t payee = firstRecord(QStringLiteral(
        "SELECT MIN(PayeeNumber) FROM TransactionRecord WHERE TransactionRecordType=0 AND PayeeNumber IS NOT NULL "
        "AND ToOrFundAccountNumber IS NULL AND AccountItemNumber IS NULL"), "a payment with a payee");
    ASSERT_NE(payee, 0);
    ASSERT_TRUE(showView(wndPayeeDetails, rt::Variant(int(payee))));
    vbf::FlexGrid* list = main().msgPD(1);
    ASSERT_GT(list->Rows(), list->FixedRows());
    viewinput::clickCell(list, list->FixedRows(), 0);
    const std::map<QString, QString> designed = {
        {"lblET(1)", "cboET(0)"},  {"lblET(2)", "cboET(1)"},  {"lblET(3)", "cboET(2)"},  {"lblET(4)", "cboET(3)"},
        {"lblET(5)", "cboET(4)"},  {"lblET(6)", "cboET(5)"},  {"lblET(9)", "txtET(0)"},  {"lblET(10)", "txtET(1)"},
        {"lblET(11)", "cboET(11)"}, {"lblET(12)", "cboET(12)"}, {"lblET(13)", "txtET(2)"}, {"lblET(14)", "txtET(3)"},
        {"lblET(15)", "txtET(4)"}, {"lblET(16)", "txtET(5)"}};
    QStringList pressed;
    QStringList wrong = inDialog(QStringLiteral("frmEditTransaction"), [&] { chooseItem("mnuPDE", 1); }, designed, &pressed);
    // The payee, category, comment, number, date and amount rows of a payment or a receipt.
    for (const char* label : {"lblET(1)", "lblET(5)", "lblET(6)", "lblET(10)", "lblET(11)", "lblET(13)", "lblET(16)"})
        EXPECT_TRUE(pressed.contains(QLatin1String(label))) << label << " was not shown: " << pressed.join(u' ').toStdString();

    // An investment transaction (the investment manager's 买入 and 转帐) shows the item, the
    // quantity and price rows and the transfer's other account.
    std::map<QString, QString> scheduled = designed;
    scheduled["lblFrequency"] = "txtFrequencyExtInfo";
    scheduled["lblLastDueDate"] = "txtLastDueDate";
    ASSERT_TRUE(showView(wndInvestmentManager));
    ASSERT_TRUE(clickInvestmentRowOfKind(modInvestmentManager::rkItem));
    pressed.clear();
    for (int entry : {4, 14})
        wrong << inDialog(QStringLiteral("frmEditTransaction"), [&] { chooseItem("mnuIME", entry); }, designed, &pressed);
    for (const char* label : {"lblET(2)", "lblET(3)", "lblET(12)", "lblET(14)", "lblET(15)"})
        EXPECT_TRUE(pressed.contains(QLatin1String(label))) << label << " was not shown: " << pressed.join(u' ').toStdString();

    // A new scheduled transaction of the calendar (新预期交易..., a payment): the schedule's labels.
    ASSERT_TRUE(showView(wndPaymentCalendar));
    pressed.clear();
    wrong << inDialog(QStringLiteral("frmEditTransaction"), [&] { peloratest::hands::click(main().cmdPC(0)); }, scheduled,
                      &pressed, {}, {[](QDialog& chooser) { pressDefault(chooser); }});
    for (const char* label : {"lblFrequency", "lblLastDueDate", "lblET(1)"})
        EXPECT_TRUE(pressed.contains(QLatin1String(label))) << label << " was not shown: " << pressed.join(u' ').toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// Every view: the labels of the main window shown with it (the views' own access keys are their
// view buttons and menus, pressed by the press table).
TEST_F(AccessKeyTableTest, EveryViewsLabelsReachTheirFields) {
    QStringList wrong, pressed;
    for (int w : {wndFinanceOfTheDay, wndAccountRegister, wndPaymentCalendar, wndAccountManager, wndInvestmentManager,
                  wndChartReport, wndPayeesAndCategories, wndAccountDetails, wndAccountItemDetails, wndPayeeDetails,
                  wndCategoryDetails, wndClassificationDetails, wndChartReportDetails, wndBudget}) {
        if (!showView(w)) {
            wrong << QStringLiteral("view %1 not shown").arg(w);
            continue;
        }
        for (const QString& line : pressEveryLabel(&main(), &main(), {}, &pressed))
            wrong << QStringLiteral("view %1: ").arg(w) + line;
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The dialogs with labels that have access keys, each opened the way a user opens it.
TEST_F(AccessKeyTableTest, DialogLabelsReachTheirFields) {
    QStringList wrong;
    // The options, tab by tab as Ctrl+Tab turns them.
    QStringList options;
    wrong << inDialog(QStringLiteral("frmOptions"), [&] { choose(main().mnuToolsOptions); }, {}, nullptr, [&](QDialog& d) {
        QStringList found;
        for (int tab = 0; tab < 3; ++tab) {
            found << pressEveryLabel(&d, &d, {{"lblRemindAdvanceDays(0)", "txtRemindAdvanceDays"}}, &options);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            testsupport::settle(&d);
        }
        return found;
    });
    EXPECT_EQ(options, QStringList{"lblRemindAdvanceDays(0)"});
    wrong << inDialog(QStringLiteral("frmBackup"), [&] { choose(main().mnuFileBackup); });
    showRegister(h.largestAccount);
    viewinput::clickCell(grid(), grid()->FixedRows(), 1);
    wrong << inDialog(QStringLiteral("frmMoveTo"), [&] { chooseItem("mnuARE", 20); });
    wrong << inDialog(QStringLiteral("frmAddToPaymentCalendar"), [&] { chooseItem("mnuARE", 19); },
                      {{"lblFrequency", "txtFrequencyExtInfo"}, {"lblNextDueDate", "txtNextDueDate"}, {"lblLastDueDate", "txtLastDueDate"}});
    ASSERT_TRUE(showView(wndBudget));
    wrong << inDialog(QStringLiteral("frmAutoBudget"), [&] { peloratest::hands::click(main().cmdBUD(0)); });
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The new-record dialogs of the payees-and-categories view's 新建..., one for each list and row.
TEST_F(AccessKeyTableTest, NewRecordDialogLabelsReachTheirFields) {
    const std::map<QString, QString> nameAndComment = {{"lblName", "txtName"}, {"lblComment", "txtComment"}};
    std::map<QString, QString> payee = nameAndComment;
    for (const char* field : {"Province", "City", "Address", "PC", "PhoneNumber", "BankName", "AccountNames", "Accounts"})
        payee[QStringLiteral("lbl") + QLatin1String(field)] = QStringLiteral("txt") + QLatin1String(field);
    std::map<QString, QString> subCategory = nameAndComment;
    subCategory["lblChooseCategory"] = "cboCategory";
    std::map<QString, QString> subItem = nameAndComment;
    subItem["lblChooseClassificationItem"] = "cboClassificationItem";
    const auto okFirst = [](QDialog& chooser) { pressDefault(chooser); };

    QStringList wrong;
    ASSERT_TRUE(showView(wndPayeesAndCategories));
    vbf::CommandButton* create = main().cmdPAC(1);
    peloratest::hands::click(main().txcPACPayeesAndCategoriesType(0));
    wrong << inDialog(QStringLiteral("frmNewPayee"), [&] { peloratest::hands::click(create); }, payee);
    peloratest::hands::click(main().txcPACPayeesAndCategoriesType(1));
    ASSERT_TRUE(clickListRowOfKind(6)) << "an expense subcategory";
    wrong << inDialog(QStringLiteral("frmNewSubCategory"), [&] { peloratest::hands::click(create); }, subCategory);
    ASSERT_TRUE(clickListRowOfKind(5)) << "an expense category";
    wrong << inDialog(QStringLiteral("frmNewCategory"), [&] { peloratest::hands::click(create); }, nameAndComment, nullptr,
                      {}, {okFirst});
    peloratest::hands::click(main().txcPACPayeesAndCategoriesType(2));
    ASSERT_TRUE(clickListRowOfKind(1)) << "a classification";
    wrong << inDialog(QStringLiteral("frmNewClassificationItem"), [&] { peloratest::hands::click(create); }, nameAndComment);
    if (clickListRowOfKind(3))
        wrong << inDialog(QStringLiteral("frmNewClassificationSubItem"), [&] { peloratest::hands::click(create); }, subItem);
    else
        ADD_FAILURE() << "the household has a classification subitem";
    // The second classification's tab, while the file has only one, asks for the new classification:
    // the second one deleted first (删除 on its row, answered 是).
    peloratest::hands::click(main().txcPACPayeesAndCategoriesType(3));
    ASSERT_TRUE(clickListRowOfKind(1));
    seam.answerMessage(rt::vbYes);
    peloratest::hands::click(main().cmdPAC(3));
    ASSERT_EQ(rt::CLng(scalarOf(QStringLiteral("SELECT COUNT(*) FROM Classification"))), 1);
    peloratest::hands::click(main().txcPACPayeesAndCategoriesType(2));
    wrong << inDialog(QStringLiteral("frmNewClassification"),
                      [&] { peloratest::hands::click(main().txcPACPayeesAndCategoriesType(3)); },
                      {{"lblName", "cboName"}, {"lblComment", "txtComment"}});
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The rename dialogs: 更改... in the payees-and-categories view and the account details, 更名... in
// the item details and the chart report list.
TEST_F(AccessKeyTableTest, RenameDialogLabelsReachTheirFields) {
    const std::map<QString, QString> newName = {{"lblNewName", "txtNewName"}};
    QStringList wrong;
    ASSERT_TRUE(showView(wndPayeesAndCategories));
    vbf::CommandButton* change = main().cmdPAC(2);
    peloratest::hands::click(main().txcPACPayeesAndCategoriesType(0));
    viewinput::clickCell(main().msgPAC(1), main().msgPAC(1)->FixedRows(), 0);
    wrong << inDialog(QStringLiteral("frmModifyPayee"), [&] { peloratest::hands::click(change); }, newName);
    peloratest::hands::click(main().txcPACPayeesAndCategoriesType(1));
    ASSERT_TRUE(clickListRowOfKind(5));
    wrong << inDialog(QStringLiteral("frmModifyCategory"), [&] { peloratest::hands::click(change); }, newName);
    ASSERT_TRUE(clickListRowOfKind(6));
    wrong << inDialog(QStringLiteral("frmModifySubCategory"), [&] { peloratest::hands::click(change); }, newName);
    peloratest::hands::click(main().txcPACPayeesAndCategoriesType(2));
    for (const auto& [kind, cls] : {std::pair{1, "frmModifyClassification"}, std::pair{2, "frmModifyClassificationItem"},
                                    std::pair{3, "frmModifyClassificationSubItem"}}) {
        if (!clickListRowOfKind(kind)) {
            wrong << QStringLiteral("no row of kind %1 for ").arg(kind) + QLatin1String(cls);
            continue;
        }
        wrong << inDialog(QLatin1String(cls), [&] { peloratest::hands::click(change); }, newName);
    }
    ASSERT_TRUE(showView(wndAccountDetails, rt::Variant(h.largestAccount)));
    wrong << inDialog(QStringLiteral("frmModifyAccount"), [&] { peloratest::hands::click(main().cmdAD(0)); },
                      {{"lblNewAccountName", "txtNewAccountName"}});
    const int32_t item = firstRecord(QStringLiteral("SELECT MIN(AccountItemNumber) FROM AccountItem"), "an account item");
    ASSERT_TRUE(showView(wndAccountItemDetails, rt::Variant(item)));
    wrong << inDialog(QStringLiteral("frmModifyAccountItem"), [&] { peloratest::hands::click(main().cmdAID(0)); }, newName);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The investment dialogs: the manager's 更新价格..., 拆细... and 新建... (an item), and the buy
// dialog a buy paid from a fund account opens from that account's register.
TEST_F(AccessKeyTableTest, InvestmentDialogLabelsReachTheirFields) {
    QStringList wrong;
    ASSERT_TRUE(showView(wndInvestmentManager));
    ASSERT_TRUE(clickInvestmentRowOfKind(modInvestmentManager::rkItem)) << "an investment item row";
    wrong << inDialog(QStringLiteral("frmUpdatePrice"), [&] { peloratest::hands::click(main().cmdIM(4)); },
                      {{"lblAccountItem", "cboAccountItem"}, {"lblDate", "txtDate"}, {"lblPrice", "txtPrice"}});
    wrong << inDialog(QStringLiteral("frmSplitShares"), [&] { peloratest::hands::click(main().cmdIM(5)); },
                      {{"lblAccountItem", "cboAccountItem"}, {"lblDate", "txtDate"}, {"lblEach", "txtSourceShares"}, {"lblSplit", "txtTargetShares"}});
    wrong << inDialog(QStringLiteral("frmNewAccountItem"), [&] { peloratest::hands::click(main().cmdIM(2)); },
                      {{"lblName", "txtName"}, {"lblComment", "txtComment"}, {"lblAccountItemType", "lstAccountItemType"},
                       {"lblCode", "txtCode"}, {"lblParValue", "txtParValue"}, {"lblMaturityDate", "txtMaturityDate"}},
                      nullptr, {}, {[](QDialog& chooser) { pressDefault(chooser); }});
    const std::pair<int32_t, int32_t> buy = selectBuyPaidFromItsFund();
    ASSERT_NE(buy.first, 0);
    wrong << inDialog(QStringLiteral("frmBuyInvestment"), [&] { peloratest::hands::click(main().cmdARTE(1)); },
                      buyFields());
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// A buy kept in the calendar, edited there (编辑... on its occurrence): the buy dialog with the
// schedule's frequency and last due date as well.
TEST_F(AccessKeyTableTest, ScheduledBuyDialogLabelsReachTheirFields) {
    const int32_t buy = firstRecord(QStringLiteral(
        "SELECT TOP 1 TransactionRecordNumber FROM TransactionRecord WHERE TransactionType=2 AND "
        "ToOrFundAccountNumber IS NOT NULL AND TransactionRecordType=0 ORDER BY TransactionRecordNumber"), "a buy paid from a fund account");
    ASSERT_NE(buy, 0);
    const auto of = [&](const char* field) {
        return scalarOf(QStringLiteral("SELECT %1 FROM TransactionRecord WHERE TransactionRecordNumber=%2").arg(QLatin1String(field)).arg(buy));
    };
    // A monthly buy from today on, with no last due date.
    const rt::Variant M = rt::Variant::missing();
    rt::Variant n;
    gZel.ModifyTransactionRecordTableRecord(zelMTRTNew, gDb, rsTransactionRecord, n, zelTTBuy, of("AccountNumber"),
                                            of("AccountItemNumber"), zelTRTPaymentCalendar, rt::Variant(rt::Date(std::floor(rt::Now().serial))),
                                            M, of("ToOrFundAccountNumber"), M, M, M, M, M, M, M, zelTFTNone, 100.0, 12.5,
                                            rt::Variant(rt::Currency::fromLong(1253)), QStringLiteral("定投"), M, zelFTMonthly,
                                            rt::Variant(1), rt::Variant(rt::DateSerial(9999, 12, 31)), gFundOrderType);
    ASSERT_TRUE(showView(wndPaymentCalendar));
    vbf::FlexGrid* occurrences = main().msgPC(1);
    int row = -1;
    for (int r = occurrences->FixedRows(); r < occurrences->Rows() && row < 0; ++r)
        if (OccurrenceNumber(r) == rt::CLng(n))
            row = r;
    ASSERT_GE(row, 0) << "the calendar lists the scheduled buy";
    viewinput::clickCell(occurrences, row, 1);
    QStringList pressed;
    const QStringList wrong = inDialog(QStringLiteral("frmBuyInvestment"), [&] { peloratest::hands::click(main().cmdPC(1)); },
                      scheduledBuyFields(), &pressed);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    for (const char* label : {"lblFrequency", "lblLastDueDate", "lblBI(0)", "lblBI(8)"})
        EXPECT_TRUE(pressed.contains(QLatin1String(label))) << label << " was not shown: " << pressed.join(u' ').toStdString();
}

// The new-account wizard, from the account manager's 新帐户...: the labels of every step, an
// investment account's type taking it through all four.
TEST_F(AccessKeyTableTest, WizardLabelsReachTheirFieldsOnEveryStep) {
    ASSERT_TRUE(showView(wndAccountManager));
    QStringList steps, pressed;
    const QStringList wrong = inDialog(QStringLiteral("frmVosket"), [&] { peloratest::hands::click(main().cmdAM(2)); }, {},
                                       nullptr, [&](QDialog& d) {
        auto& f = static_cast<frmVosket&>(d);
        const std::map<QString, QString> designed = {{"lblAccountTypeStep", "lstAccountType"},
                                                     {"lblAssociatedAccountType", "cboAssociatedAccountType"},
                                                     {"lblOpeningBalance", "txtOpeningBalance"}};
        QStringList found;
        for (int i = 0; i < f.lstAccountType->ListCount(); ++i)
            if (f.lstAccountType->ItemData(i) == zelATInvestment)
                f.lstAccountType->setListIndex(i);
        for (int step = 0; step < frmVosket::StepCount; ++step) {
            if (!QTest::qWaitFor([&] { return f.fraStep[step]->isVisible(); }, 2000)) {
                found << QStringLiteral("step %1 not reached").arg(step);
                break;
            }
            steps << QString::number(step);
            found << pressEveryLabel(&d, f.fraStep[step], designed, &pressed);
            if (step == frmVosket::StepName)
                peloratest::hands::typeInto(f.txtAccountName, QStringLiteral("新证券"));
            if (step + 1 < frmVosket::StepCount)
                peloratest::hands::click(f.cmdNextOrFinish);
        }
        return found;
    });
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    EXPECT_EQ(steps, QStringList({"0", "1", "2", "3"}));
    EXPECT_EQ(pressed, QStringList({"lblAccountTypeStep", "lblAssociatedAccountType", "lblOpeningBalance"}));
}

// The pick dialog of the title bar's 其他(&O)... in each details view and the register.
TEST_F(AccessKeyTableTest, OtherRecordDialogLabelsReachTheirLists) {
    const int32_t payee = firstRecord(QStringLiteral("SELECT MIN(PayeeNumber) FROM Payee"), "a payee");
    const int32_t category = firstRecord(QStringLiteral("SELECT MIN(CategoryNumber) FROM Category"), "a category");
    const int32_t item = firstRecord(QStringLiteral("SELECT MIN(AccountItemNumber) FROM AccountItem"), "an account item");
    const int32_t classification =
        firstRecord(QStringLiteral("SELECT MIN(ClassificationNumber) FROM Classification"), "a classification");
    const rt::Variant none = rt::Variant::null();
    const struct {
        int window;
        rt::Variant key;
        const char* cls;
        const char* label;
        const char* list;
    } views[] = {
        {wndAccountRegister, rt::Variant(h.largestAccount), "frmOtherAccount", "lblChooseAccount", "lstAccount"},
        {wndAccountDetails, rt::Variant(h.largestAccount), "frmOtherAccount", "lblChooseAccount", "lstAccount"},
        {wndAccountItemDetails, rt::Variant(item), "frmOtherAccountItem", "lblChooseAccountItem", "lstAccountItem"},
        {wndPayeeDetails, rt::Variant(payee), "frmOtherPayee", "lblChoosePayee", "lstPayee"},
        {wndCategoryDetails, rt::Variant(category), "frmOtherCategory", "lblChooseCategory", "lstCategory"},
        {wndClassificationDetails, rt::Variant(classification), "frmOtherClassification", "lblChooseClassification",
         "lstClassification"},
    };
    QStringList wrong;
    for (const auto& v : views) {
        if (!showView(v.window, v.key)) {
            wrong << QStringLiteral("view %1 not shown").arg(v.window);
            continue;
        }
        QStringList pressed;
        wrong << inDialog(QLatin1String(v.cls), [&] { peloratest::hands::click(main().txcTB(0)); },
                          {{QLatin1String(v.label), QLatin1String(v.list)}}, &pressed);
        if (pressed != QStringList{QLatin1String(v.label)})
            wrong << QLatin1String(v.cls) + QStringLiteral(": pressed ") + pressed.join(u' ');
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The chart report dialogs: 定制... and 加入“我的最爱”... in the details view, and 更名... of a favourite
// in the list; the customise dialog's dates are pressed once the range shows them.
TEST_F(AccessKeyTableTest, ChartReportDialogLabelsReachTheirFields) {
    QStringList wrong;
    ASSERT_TRUE(showView(wndChartReport));
    vbf::FlexGrid* reports = main().msgCR(0);
    ASSERT_GT(reports->Rows(), reports->FixedRows());
    viewinput::clickCell(reports, reports->FixedRows(), 1);
    peloratest::hands::click(main().cmdCR(0));
    ASSERT_EQ(gCurrentWindow, wndChartReportDetails);
    QStringList customized;
    wrong << inDialog(QStringLiteral("frmCustomize"), [&] { peloratest::hands::click(main().cmdCRD(0)); }, {}, nullptr,
                      [&](QDialog& d) {
        const std::map<QString, QString> designed = {
            {"lblTitle", "txtTitle"}, {"lblRange", "cboRange"}, {"lblFrom", "txtFrom"}, {"lblTo", "txtTo"}};
        QStringList found = pressEveryLabel(&d, &d, designed, &customized);
        auto* range = d.findChild<vbf::ComboBox*>(QStringLiteral("cboRange"));
        auto* from = d.findChild<vbf::TextBox*>(QStringLiteral("txtFrom"));
        if (!range || !from || from->isVisible())
            return found;
        for (int i = 0; i < range->ListCount() && !from->isVisible(); ++i) {
            range->setListIndex(i);
            testsupport::settle(&d);
        }
        if (!from->isVisible())
            return found << QStringLiteral("frmCustomize: no range shows its dates");
        return found << pressEveryLabel(&d, from->parentWidget(), designed, &customized);
    });
    for (const char* label : {"lblTitle", "lblRange", "lblFrom", "lblTo"})
        EXPECT_TRUE(customized.contains(QLatin1String(label))) << label << " was not pressed";

    // Pressed, then kept as a favourite to be renamed.
    wrong << inDialog(QStringLiteral("frmAddToFavorites"), [&] { peloratest::hands::click(main().cmdCRD(1)); }, {}, nullptr,
                      [&](QDialog& d) {
        QStringList pressed;
        QStringList found = pressEveryLabel(&d, &d, {{"lblName", "cboName"}}, &pressed);
        if (pressed != QStringList{"lblName"})
            found << QStringLiteral("frmAddToFavorites: pressed ") + pressed.join(u' ');
        peloratest::hands::typeInto(d.findChild<vbf::ComboBox*>(QStringLiteral("cboName")), QStringLiteral("常看"));
        peloratest::hands::click(d.findChild<vbf::CommandButton*>(QStringLiteral("cmdOK")));
        return found;
    });
    ASSERT_TRUE(showView(wndChartReport));
    for (int i : main().txcCRChartReportType.indices())
        if (main().txcCRChartReportType(i)->Tag() == QString::number(zelCRTMyFavorites))
            QTest::mousePress(main().txcCRChartReportType(i), Qt::LeftButton);
    testsupport::settle(&main());
    ASSERT_GT(reports->Rows(), reports->FixedRows()) << "the favourite was kept";
    viewinput::clickCell(reports, reports->FixedRows(), 1);
    QStringList renamed;
    wrong << inDialog(QStringLiteral("frmModifyChartReport"), [&] { peloratest::hands::click(main().cmdCR(1)); },
                      {{"lblNewName", "txtNewName"}}, &renamed);
    EXPECT_EQ(renamed, QStringList{"lblNewName"});
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The find dialog Ctrl+F opens beside a fund register and an investment register (it stays open
// while the user works in the register): every tab, Ctrl+Tab turning them, with the dates of a
// custom range shown.
TEST_F(AccessKeyTableTest, FindDialogLabelsReachTheirFields) {
    const int32_t investment = firstRecord(
        QStringLiteral("SELECT MIN(AccountNumber) FROM Account WHERE AccountType=%1").arg(zelATInvestment), "an investment account");
    const std::map<QString, QString> designed = {
        {"lblDateRange", "cboDateRange"}, {"lblFromDate", "txtFromDate"}, {"lblToDate", "txtToDate"}};
    QStringList wrong;
    for (int32_t account : {h.largestAccount, investment}) {
        showRegister(account);
        ASSERT_TRUE(activateMain());
        menuhands::press(main(), Qt::Key_F, Qt::ControlModifier);
        frmFindTransactions* find = nullptr;
        const bool opened = QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = dynamic_cast<frmFindTransactions*>(w); f && f->isVisible())
                    find = f;
            return find != nullptr;
        }, 5000);
        if (!opened) {
            wrong << QStringLiteral("no find dialog beside the register of %1").arg(account);
            continue;
        }
        const QString cls = QString::fromLatin1(find->metaObject()->className());
        if (!ready(*find)) {
            wrong << cls + QStringLiteral(": the dialog never became active");
            continue;
        }
        find->cboDateRange->setListIndex(find->cboDateRange->IndexOfItemData(zelDRTCustomDate));
        testsupport::settle(find);
        QStringList pressed;
        for (int tab = 0; tab < find->tbsCondition->TabsCount(); ++tab) {
            wrong << pressEveryLabel(find, find, designed, &pressed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            testsupport::settle(find);
        }
        if (pressed != QStringList({"lblDateRange", "lblFromDate", "lblToDate"}))
            wrong << cls + QStringLiteral(": pressed ") + pressed.join(u' ');
        peloratest::hands::click(find->cmdClose);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The choose dialogs of a name that two records share, as leaving the register's payee and
// category fields opens them: the prompt's key reaches the list. The user then takes the first.
TEST_F(AccessKeyTableTest, ChooseDialogLabelsReachTheirLists) {
    const auto next = [&](const char* table, const char* field) {
        return rt::CLng(scalarOf(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(field), QLatin1String(table)))) + 1;
    };
    for (const char* city : {"上海", "北京"})
        gDb->Execute(QStringLiteral("INSERT INTO Payee (PayeeNumber,PayeeName,City) VALUES (%1,'老王','%2')")
                         .arg(next("Payee", "PayeeNumber"))
                         .arg(QString::fromUtf8(city)));
    for (int type : {zelCTIncome, zelCTExpense})
        gDb->Execute(QStringLiteral("INSERT INTO Category (CategoryNumber,CategoryAttr,CategoryType,CategoryName) "
                                    "VALUES (%1,0,%2,'补贴往来')").arg(next("Category", "CategoryNumber")).arg(type));
    // The program's open table recordsets see the rows written behind its back.
    OpenTableRecordsets(false);
    OpenTableRecordsets(true);
    showRegister(h.largestAccount);
    ASSERT_TRUE(peloratest::hands::chooseActivity(main(), zelTTDecrease));
    const auto chooseFirst = [&](const char* label, const char* list) {
        return [=](QDialog& d) {
            QStringList pressed;
            QStringList found = pressEveryLabel(&d, &d, {{QLatin1String(label), QLatin1String(list)}}, &pressed);
            if (pressed != QStringList{QLatin1String(label)})
                found << QString::fromLatin1(d.metaObject()->className()) + QStringLiteral(": pressed ") + pressed.join(u' ');
            pressDefault(d);
            return found;
        };
    };
    QStringList wrong;
    wrong << inDialog(QStringLiteral("frmChooseSpecificPayee"), [&] {
        peloratest::hands::typeInto(main().cboARTE(3), QStringLiteral("老王"));
        peloratest::hands::tab();
    }, {}, nullptr, chooseFirst("lblChooseSpecificPayee", "lstPayee"));
    wrong << inDialog(QStringLiteral("frmChooseSpecificCategory"), [&] {
        peloratest::hands::typeInto(main().cboARTE(4), QStringLiteral("补贴往来"));
        peloratest::hands::tab();
    }, {}, nullptr, chooseFirst("lblChooseSpecificCategory", "lstCategory"));
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    peloratest::hands::click(main().cmdARTE(3));
}

} // namespace
