// Every label with an access key, in every view of the main window and in the dialogs a user
// opens from it, pressed the way a user presses it (Alt and the underlined letter, where the
// focus is): the focus lands in the label's own field, the next control after the label in the
// form's tab order that can take the focus; where the design names the field, in that field.
#include "tests/pelora/menus/MenuHands.h"
#include "tests/pelora/register/RegisterTestSupport.h"

#include "pelora/register/frmEditTransaction.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screen.h"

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

    // Runs `open`, which shows a modal dialog of class `cls`; inside it every label's key is
    // pressed, then the dialog is closed with Esc as a user leaves it.
    QStringList inDialog(const QString& cls, const std::function<void()>& open,
                         const std::map<QString, QString>& named = {}, QStringList* pressed = nullptr) {
        QStringList wrong;
        bool shown = false;
        seam.onDialog([&](QDialog& d) {
            shown = QString::fromLatin1(d.metaObject()->className()) == cls;
            d.activateWindow();
            QApplication::setActiveWindow(&d);
            if (QTest::qWaitForWindowActive(&d))
                wrong << pressEveryLabel(&d, &d, named, pressed);
            else
                wrong << cls + QStringLiteral(": the dialog never became active");
            d.reject();
        });
        open();
        QApplication::processEvents();
        if (!shown)
            wrong << cls + QStringLiteral(": not shown");
        if (QApplication::activeWindow() != &main())
            activateMain();
        return wrong;
    }
};

// The transaction edit dialog, as the details views open it for the selected transaction: each
// field label's key reaches the field the label stands before in the designed tab order.
TEST_F(AccessKeyTableTest, TransactionDialogLabelsReachTheirOwnFields) {
    // Payee numbers start from the lowest number of their type, so any number may be a payee's.
    const rt::Variant found = scalarOf(QStringLiteral(
        "SELECT MIN(PayeeNumber) FROM TransactionRecord WHERE TransactionRecordType=0 AND PayeeNumber IS NOT NULL "
        "AND ToOrFundAccountNumber IS NULL AND AccountItemNumber IS NULL"));
    ASSERT_FALSE(found.isNull()) << "the household has a payment with a payee";
    const int32_t payee = rt::CLng(found);
    main().GotoWindow(wndPayeeDetails, rt::Variant(int(payee)), rt::Variant::null(), rt::Variant::null(), false);
    ASSERT_EQ(gCurrentWindow, wndPayeeDetails);
    vbf::FlexGrid* list = main().msgPD(1);
    ASSERT_GT(list->Rows(), list->FixedRows());
    SelectGridRow(0, list, gGridEventsEnabled, false, list->FixedRows());
    QApplication::processEvents();
    const std::map<QString, QString> designed = {
        {"lblET(1)", "cboET(0)"},  {"lblET(2)", "cboET(1)"},  {"lblET(3)", "cboET(2)"},  {"lblET(4)", "cboET(3)"},
        {"lblET(5)", "cboET(4)"},  {"lblET(6)", "cboET(5)"},  {"lblET(9)", "txtET(0)"},  {"lblET(10)", "txtET(1)"},
        {"lblET(11)", "cboET(11)"}, {"lblET(12)", "cboET(12)"}, {"lblET(13)", "txtET(2)"}, {"lblET(14)", "txtET(3)"},
        {"lblET(15)", "txtET(4)"}, {"lblET(16)", "txtET(5)"}};
    QStringList pressed;
    const QStringList wrong = inDialog(
        QStringLiteral("frmEditTransaction"), [&] { chooseItem("mnuPDE", 1); }, designed, &pressed);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    // The payee, category, comment, number, date and amount rows of a payment or a receipt.
    for (const char* label : {"lblET(1)", "lblET(5)", "lblET(6)", "lblET(10)", "lblET(11)", "lblET(13)", "lblET(16)"})
        EXPECT_TRUE(pressed.contains(QLatin1String(label))) << label << " was not shown: " << pressed.join(u' ').toStdString();
}

// Every view: the labels of the main window shown with it (the views' own access keys are their
// view buttons and menus, pressed by the press table).
TEST_F(AccessKeyTableTest, EveryViewsLabelsReachTheirFields) {
    const rt::Variant none = rt::Variant::null();
    QStringList wrong, pressed;
    for (int w : {wndFinanceOfTheDay, wndAccountRegister, wndPaymentCalendar, wndAccountManager, wndInvestmentManager,
                  wndChartReport, wndPayeesAndCategories, wndAccountDetails, wndAccountItemDetails, wndPayeeDetails,
                  wndCategoryDetails, wndClassificationDetails, wndChartReportDetails, wndBudget}) {
        main().GotoWindow(w, none, none, none, false);
        QApplication::processEvents();
        if (gCurrentWindow != w) {
            wrong << QStringLiteral("view %1 not shown").arg(w);
            continue;
        }
        if (QApplication::activeWindow() != &main())
            activateMain();
        for (const QString& line : pressEveryLabel(&main(), &main(), {}, &pressed))
            wrong << QStringLiteral("view %1: ").arg(w) + line;
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The dialogs with labels that have access keys, each opened the way a user opens it.
TEST_F(AccessKeyTableTest, DialogLabelsReachTheirFields) {
    QStringList wrong;
    wrong << inDialog(QStringLiteral("frmOptions"), [&] { choose(main().mnuToolsOptions); });
    wrong << inDialog(QStringLiteral("frmBackup"), [&] { choose(main().mnuFileBackup); });
    showRegister(h.largestAccount);
    SelectGridRow(0, grid(), gGridEventsEnabled, false, grid()->FixedRows());
    OnRegisterSelectionChanged();
    wrong << inDialog(QStringLiteral("frmMoveTo"), [&] { chooseItem("mnuARE", 20); });
    main().GotoWindow(wndBudget, rt::Variant::null(), rt::Variant::null(), rt::Variant::null(), false);
    ASSERT_EQ(gCurrentWindow, wndBudget);
    wrong << inDialog(QStringLiteral("frmAutoBudget"), [&] { peloratest::hands::click(main().cmdBUD(0)); });
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

} // namespace
