// One caret on the screen: the box of the entry row a user leaves stops drawing its caret, on the
// real X server as on the offscreen platform.
#include "tests/pelora/entry/EntryRowFixture.h"

#include <QTimerEvent>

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
    saveScreenshot(QStringLiteral("entry-one-caret.png"));
}

} // namespace
