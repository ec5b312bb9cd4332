// Menus: a pop-up whose chosen item runs before PopupMenu returns (the right button may choose when
// asked), menu arrays loaded at run time, separators hidden one by one, and shortcuts that leave
// a text box's own editing keys alone.
#include "FormsTestSupport.h"
#include "tests/support/Settle.h"

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/WhenActive.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vbf;

namespace {
// Clicks the item with the given caption in the open pop-up, with the given button.
void clickInOpenPopup(const QString& caption, Qt::MouseButton button) {
    QTimer::singleShot(0, [caption, button] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        for (QAction* a : popup->actions()) {
            if (a->text() == caption) {
                const QPoint at = popup->actionGeometry(a).center();
                QTest::mouseMove(popup, at);
                QTest::mouseClick(popup, button, {}, at);
            }
        }
        if (popup->isVisible())
            popup->close(); // the wanted item did not choose: close so the test goes on
    });
}

struct MenuForm {
    Form form;
    Menu* mnuEdit = new Menu(&form, "编辑(&E)");
    ControlArray<Menu> mnuFlag{"mnuFlag"};
    Menu* mnuSep = new Menu(mnuEdit, "-");
    QList<int> chosen;
    int dropDowns = 0;

    MenuForm() {
        mnuFlag.add(0, new Menu(mnuEdit, "无标记"));
        mnuFlag.on(&Menu::Click, &form, [this](int index) { chosen << index; });
        QObject::connect(mnuEdit, &Menu::Click, &form, [this] { ++dropDowns; });
        mnuEdit->setVisible(false); // only used as a pop-up
        form.resize(400, 300);
    }
};
} // namespace

TEST(Menus, PopupRunsTheChosenItemBeforeReturning) {
    MenuForm f;
    ASSERT_TRUE(formstest::showActive(&f.form));
    Menu* red = f.mnuFlag.Load(1);
    red->setCaption("红色标记");
    red->setTag("1");
    EXPECT_EQ(f.mnuEdit->menu()->actions().indexOf(red->action()), 2) << "after the highest element";

    clickInOpenPopup("红色标记", Qt::LeftButton);
    f.form.PopupMenu(f.mnuEdit, vbPopupMenuLeftAlign, 300, 300);
    EXPECT_EQ(f.chosen, QList<int>({1}));
    EXPECT_EQ(f.dropDowns, 1) << "the pop-up's set-up hook ran once";

    // Without the flag the right button does not choose; with it, it does.
    clickInOpenPopup("无标记", Qt::RightButton);
    f.form.PopupMenu(f.mnuEdit, 0, 300, 300);
    EXPECT_EQ(f.chosen, QList<int>({1}));
    clickInOpenPopup("无标记", Qt::RightButton);
    f.form.PopupMenu(f.mnuEdit, vbPopupMenuRightButton, 300, 300);
    EXPECT_EQ(f.chosen, QList<int>({1, 0}));

    f.mnuFlag.Unload(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.mnuEdit->menu()->actions().size(), 2);
}

// A command kept back with whenActive runs from the event queue once the pop-up it was chosen in
// has closed and its window is the active one; never for a widget that went first.
TEST(Menus, ACommandKeptBackRunsOnceThePopupHasClosedAndItsWindowIsActive) {
    MenuForm f;
    ASSERT_TRUE(formstest::showActive(&f.form));
    int runs = 0;
    bool popupOpen = false, active = false;
    const auto command = [&] {
        ++runs;
        popupOpen = QApplication::activePopupWidget() != nullptr;
        active = f.form.isActiveWindow();
    };
    QObject::connect(f.mnuFlag(0), &Menu::Click, &f.form, [&] {
        whenActive(&f.form, command);
        EXPECT_EQ(runs, 0) << "not inside the pop-up's choice";
    });
    clickInOpenPopup("无标记", Qt::LeftButton);
    f.form.PopupMenu(f.mnuEdit, vbPopupMenuLeftAlign, 300, 300);
    ASSERT_EQ(f.chosen, QList<int>({0}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(popupOpen);
    EXPECT_TRUE(active);

    // An open pop-up and an inactive window each hold it back until they are gone.
    QMenu open;
    open.addAction("一");
    open.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &open; }));
    whenActive(&f.form, command);
    testsupport::settle();
    EXPECT_EQ(runs, 1) << "held back by the open pop-up";
    open.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 2; }));
    EXPECT_EQ(runs, 2);

    Form other;
    other.resize(200, 100);
    ASSERT_TRUE(formstest::showActive(&other));
    whenActive(&f.form, command);
    testsupport::settle();
    EXPECT_EQ(runs, 2) << "held back while the window is inactive";
    ASSERT_TRUE(formstest::showActive(&f.form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 3; }));
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(active);

    auto* gone = new QWidget(&f.form);
    whenActive(gone, command);
    delete gone;
    testsupport::settle();
    EXPECT_EQ(runs, 3) << "nothing runs for a widget that went first";
}

TEST(Menus, ItemStateAndSeparators) {
    MenuForm f;
    Menu* item = f.mnuFlag(0);
    item->setChecked(true);
    item->setEnabled(false);
    EXPECT_TRUE(item->Checked());
    EXPECT_FALSE(item->Enabled());
    EXPECT_EQ(f.mnuSep->Caption(), "-");
    EXPECT_TRUE(f.mnuSep->action()->isSeparator());
    f.mnuSep->setVisible(false);
    EXPECT_FALSE(f.mnuSep->Visible());
    EXPECT_TRUE(item->action()->isVisible());
}

// The check that no item of a menu is left without an action: an item counts as handled once
// something is connected to its Click, and stops counting when that goes.
TEST(Menus, AnItemKnowsWhetherItsClickIsHandled) {
    MenuForm f;
    Menu* item = new Menu(f.mnuEdit, "新项");
    EXPECT_FALSE(item->hasClickHandler());
    EXPECT_TRUE(f.mnuFlag(0)->hasClickHandler()) << "an array's items are handled through the array";
    {
        QObject receiver;
        QObject::connect(item, &Menu::Click, &receiver, [] {});
        EXPECT_TRUE(item->hasClickHandler());
    }
    EXPECT_FALSE(item->hasClickHandler()) << "the receiver is gone";
    vbf::CommandButton button;
    EXPECT_FALSE(button.hasClickHandler());
    QObject::connect(&button, &vbf::CommandButton::Click, [] {});
    EXPECT_TRUE(button.hasClickHandler());
}

// A separator draws its line and nothing else: no "-" of its caption at its left.
TEST(Menus, ASeparatorDrawsNoText) {
    MenuForm f;
    QMenu* menu = f.mnuEdit->menu();
    menu->setSeparatorsCollapsible(false); // the separator is this menu's first item
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QImage picture = menu->grab().toImage();
    const QRect line = menu->actionGeometry(f.mnuSep->action());
    menu->hide();
    ASSERT_FALSE(line.isEmpty());
    // The text colour of an item is far darker than any separator line a style draws.
    const int textGray = qGray(menu->palette().color(QPalette::Text).rgb());
    int dark = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            if (std::abs(qGray(picture.pixel(x, y)) - textGray) < 40)
                ++dark;
    EXPECT_EQ(dark, 0) << "pixels of text colour on the separator's row";
    EXPECT_TRUE(f.mnuSep->action()->text().isEmpty());
}

TEST(Menus, ChoosingAnItemLeavesItsCheckMarkToTheProgram) {
    MenuForm f;
    Menu* item = f.mnuFlag(0);
    item->setChecked(true);
    item->setChecked(false);  // checkable now, and unchecked
    bool checkedInClick = true;
    QObject::connect(item, &Menu::Click, [&] { checkedInClick = item->Checked(); });
    item->action()->trigger();
    EXPECT_FALSE(checkedInClick);
    EXPECT_FALSE(item->Checked());
    item->setChecked(true);
    item->action()->trigger();
    EXPECT_TRUE(item->Checked());
}

TEST(Menus, ShortcutsLeaveTheTextBoxEditingKeysAlone) {
    MenuForm f;
    TextBox* txt = new TextBox(&f.form);
    Menu* mnuPaste = new Menu(f.mnuEdit, "粘贴(&P)");
    Menu* mnuFind = new Menu(f.mnuEdit, "查找(&F)...");
    mnuPaste->setShortcut(QKeySequence::Paste);
    mnuFind->setShortcut(QKeySequence("Ctrl+F"));
    int pastes = 0, finds = 0;
    QObject::connect(mnuPaste, &Menu::Click, [&] { ++pastes; });
    QObject::connect(mnuFind, &Menu::Click, [&] { ++finds; });
    ASSERT_TRUE(formstest::showActive(&f.form));
    QApplication::clipboard()->setText("粘贴的文字");
    txt->SetFocus();
    QTest::keyClick(txt->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pastes, 0) << "the text box pastes by itself";
    EXPECT_EQ(txt->Text(), "粘贴的文字");
    QTest::keyClick(txt->lineEdit(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(finds, 1) << "a key the text box does not use reaches the menu, hidden as it is";
}

// Alt and an access key open a menu with the focus in the menu bar; the box the focus came from
// keeps its text selected, as the menu's cut and copy act on that selection.
TEST(Menus, AMenuOpenedByItsAccessKeyLeavesTheBoxsSelectionAsItWas) {
    MenuForm f;
    f.mnuEdit->setVisible(true);
    Menu* mnuCopy = new Menu(f.mnuEdit, "复制(&C)");
    TextBox* txt = new TextBox(&f.form);
    ComboBox* cbo = new ComboBox(&f.form, vbComboDropdown);
    txt->setGeometry(10, 40, 200, 24);
    cbo->setGeometry(10, 80, 200, 24);
    QString seen;
    QWidget* box = nullptr;
    QObject::connect(mnuCopy, &Menu::Click, [&] {
        seen = box == txt ? txt->SelText() : cbo->SelText();
    });
    ASSERT_TRUE(formstest::showActive(&f.form));
    txt->setText(QStringLiteral("早餐牛奶"));
    cbo->setText(QStringLiteral("招商银行"));
    for (QWidget* b : {static_cast<QWidget*>(txt), static_cast<QWidget*>(cbo)}) {
        SCOPED_TRACE(b == txt ? "text box" : "combo box");
        box = b;
        seen.clear();
        b->setFocus();
        testsupport::settle();
        if (b == txt) {
            txt->setSelStart(2);
            txt->setSelLength(2);
        } else {
            cbo->setSelStart(2);
            cbo->setSelLength(2);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr) << "Alt+E opened no menu";
        testsupport::settle(); // the platform's news of the menu showing, while it is open
        QTest::keyClick(open, Qt::Key_C);
        testsupport::settle();
        EXPECT_EQ(seen, b == txt ? QStringLiteral("牛奶") : QStringLiteral("银行"));
        EXPECT_EQ(b == txt ? txt->SelText() : cbo->SelText(), seen) << "the selection stays after the menu closed";
    }
}
