// One caret on the screen: the box of the entry row a user leaves stops drawing its caret, blinking
// or standing (its check selects its text once the user has left it), on the real X server as on
// the offscreen platform.
#include "tests/pelora/entry/EntryRowFixture.h"
#include "tests/support/TextShown.h"

#include <QComboBox>
#include <QTimerEvent>

#include <functional>
#include <vector>

using namespace entrytest;

namespace {

// Counts the blinks of a text box's caret: the timer ticks of its line's text control, which run
// only while the caret is drawn blinking.
class CaretBlinks : public QObject {
public:
    explicit CaretBlinks(QLineEdit* line) {
        for (QObject* child : line->children())
            if (QByteArray(child->metaObject()->className()) == "QWidgetLineControl")
                child->installEventFilter(this);
    }
    int ticks = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Timer)
            ++ticks;
        return false;
    }
};

class EntryRowCaret : public EntryRowTest {};

TEST_F(EntryRowCaret, TheDateBoxOfANewEntryStopsItsCaretWhenTheUserClicksAnotherBox) {
    openRegister(accountOfType(zelATChecking));
    chooseActivity(zelTTDecrease);
    ASSERT_EQ(gEditState, 1);
    ASSERT_TRUE(box(2)->hasFocus());
    QLineEdit* date = box(2)->lineEdit();
    QLineEdit* amount = box(5)->lineEdit();
    ASSERT_TRUE(date && amount);
    click(amount);
    ASSERT_TRUE(QTest::qWaitFor([&] { return amount->hasFocus(); }, 5000));
    CaretBlinks dateBlinks(date), amountBlinks(amount);
    // Two blinks of the caret the user now types at, and none of the box left.
    EXPECT_TRUE(QTest::qWaitFor([&] { return amountBlinks.ticks >= 2; }, 5000)) << "the amount box draws no caret";
    EXPECT_EQ(dateBlinks.ticks, 0) << "the date box still draws its caret";
    EXPECT_FALSE(testsupport::drawsCaret(date)) << "the date box left shows a caret";
    saveScreenshot(QStringLiteral("entry-one-caret.png"));
}

// Every way a user leaves the date box of a new entry for another control: the box left draws no
// caret while the control the user went to draws its own.
TEST_F(EntryRowCaret, TheDateBoxOfANewEntryStopsItsCaretHoweverTheUserLeavesIt) {
    openRegister(accountOfType(zelATChecking));
    struct Path {
        const char* name;
        std::function<void(QLineEdit* date)> leave;
    };
    QWidget other;
    other.resize(200, 100);
    const std::vector<Path> paths = {
        {"Tab", [](QLineEdit* date) { QTest::keyClick(date, Qt::Key_Tab); }},
        {"Shift+Tab", [](QLineEdit* date) { QTest::keyClick(date, Qt::Key_Tab, Qt::ShiftModifier); }},
        {"click on the amount box", [this](QLineEdit*) { QTest::mouseClick(box(5)->lineEdit(), Qt::LeftButton); }},
        {"click on the payee list", [this](QLineEdit*) { QTest::mouseClick(list(3)->lineEdit() ? static_cast<QWidget*>(list(3)->lineEdit()) : list(3), Qt::LeftButton); }},
        {"window away, focus moved, window back",
         [&](QLineEdit*) {
             other.show();
             other.activateWindow();
             QApplication::setActiveWindow(&other);
             (void)QTest::qWaitForWindowActive(&other);
             box(5)->lineEdit()->setFocus(Qt::MouseFocusReason);
             main().activateWindow();
             QApplication::setActiveWindow(&main());
             (void)QTest::qWaitForWindowActive(&main());
         }},
        {"window away and back, then Tab",
         [&](QLineEdit* date) {
             other.show();
             other.activateWindow();
             QApplication::setActiveWindow(&other);
             (void)QTest::qWaitForWindowActive(&other);
             main().activateWindow();
             QApplication::setActiveWindow(&main());
             (void)QTest::qWaitForWindowActive(&main());
             ASSERT_TRUE(QTest::qWaitFor([&] { return date->hasFocus(); }, 5000));
             QTest::keyClick(date, Qt::Key_Tab);
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        if (gEditState != 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        testsupport::settle();
        chooseActivity(zelTTDecrease);
        ASSERT_EQ(gEditState, 1);
        QLineEdit* date = box(2)->lineEdit();
        if (!QTest::qWaitFor([&] { return date->hasFocus(); }, 2000))
            QTest::mouseClick(date, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return date->hasFocus(); }, 5000));
        path.leave(date);
        const bool left = QTest::qWaitFor([&] { return QApplication::focusWidget() && QApplication::focusWidget() != date; }, 3000);
        testsupport::settle(&main());
        // The box the user is now in: a text box's line, or the line of an editable list.
        QWidget* focused = QApplication::focusWidget();
        auto* now = qobject_cast<QLineEdit*>(focused);
        if (auto* combo = qobject_cast<QComboBox*>(focused))
            now = combo->lineEdit();
        ASSERT_TRUE(left) << "the focus left the date box";
        ASSERT_NE(now, nullptr) << "the focus is in a box";
        CaretBlinks dateBlinks(date), nowBlinks(now);
        EXPECT_TRUE(QTest::qWaitFor([&] { return nowBlinks.ticks >= 2; }, 5000)) << "the box the user went to draws no caret";
        EXPECT_EQ(dateBlinks.ticks, 0) << "the date box still draws its caret";
        EXPECT_FALSE(testsupport::drawsCaret(date)) << "the date box left shows a caret";
    }
}

} // namespace
