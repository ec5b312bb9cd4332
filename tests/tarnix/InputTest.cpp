// The button's reaction to the pointer, keys and its access key, checked through the events
// it raises in order and the repaints it makes (with the status each repaint shows).
#include "TarnixFixtures.h"
#include "tests/support/Settle.h"
#include "tarnix/frmAbout.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarnixtest;

namespace {

// A shown, active window holding one button at its top-left corner, with the log started
// once the first paints are done. The container works in twips (15 to the pixel).
struct Scene {
    QWidget window;
    TxCommandButton* button;
    std::unique_ptr<EventLog> log;
    int containerKeys = 0; // key presses that went on from the button to its container

    // The default caption &OK gives the access key O that the Alt+O tests send.
    explicit Scene(const QString& caption = QStringLiteral("&OK"), TarnixStyleConstants style = txcStandard) {
        window.resize(200, 100);
        button = new TxCommandButton(&window);
        button->setObjectName(QStringLiteral("txcScene"));
        // The button is 128 by 27 pixels at the window's corner, and the edge test relies on
        // exactly these numbers.
        button->setGeometry(0, 0, 128, 27);
        // InitProperties gives the defaults, including a caption, so the caption and style set
        // after it are the ones the tests see.
        button->InitProperties();
        button->SetCaption(caption);
        button->SetStyle(style);
        // The filter sits on the window, which is the button's container, so it counts only key
        // presses that reach the window. Its scene pointer is set before any key is sent.
        window.installEventFilter(&keyCounter);
        keyCounter.scene = this;
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        testsupport::settle();
        log = std::make_unique<EventLog>(*button);
    }
    QStringList take() { return log->take(); }

    struct KeyCounter : QObject {
        Scene* scene = nullptr;
        // Returns false, so each event is only counted and then goes on as usual.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress)
                ++scene->containerKeys;
            return false;
        }
    } keyCounter;
};

// Builds an expected event log from plain string literals.
QStringList L(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* i : items)
        out << QString::fromLatin1(i);
    return out;
}

} // namespace

TEST(TxCommandButtonInput, PressAndReleaseInsideRepaintsDownThenUpAndClicksBeforeMouseUp) {
    Scene s;
    QTest::mousePress(s.button, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(s.button->Status(), txcDown);
    QTest::mouseRelease(s.button, Qt::LeftButton, {}, QPoint(10, 5));
    // The pixel point (10, 5) arrives as 150, 75 in twips. The repaint to down comes before
    // MouseDown, and Click comes before MouseUp.
    EXPECT_EQ(s.take(), L({"paint:down", "MouseDown:1@150,75", "paint:up", "Click", "MouseUp:1@150,75"}));
}

TEST(TxCommandButtonInput, DraggingOutAndBackRepaintsAtEachCrossingAndClicksOnce) {
    Scene s;
    QTest::mousePress(s.button, Qt::LeftButton, {}, QPoint(10, 5));
    // The pointer goes inside, out past the right edge, stays out, comes back in, stays in, goes
    // out above the top edge and comes back in. That is two crossings out and two back in, which
    // with the press and the release make six repaints.
    const QPoint path[] = {{20, 5}, {200, 5}, {210, 40}, {20, 10}, {30, 10}, {10, -3}, {10, 5}};
    for (const QPoint& p : path)
        QTest::mouseMove(s.button, p);
    QTest::mouseRelease(s.button, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(s.log->withoutMoves(),
              L({"paint:down", "MouseDown:1@150,75", "paint:up", "paint:down", "paint:up", "paint:down", "paint:up",
                 "Click", "MouseUp:1@150,75"}));
    // The comparison above drops moves; here the MouseMove entries are counted separately.
    EXPECT_EQ(s.take().filter(QStringLiteral("MouseMove")).size(), 7) << "every move is reported";
}

TEST(TxCommandButtonInput, ReleaseOutsideRaisesNoClick) {
    Scene s;
    QTest::mousePress(s.button, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseMove(s.button, QPoint(300, 5));
    QTest::mouseRelease(s.button, Qt::LeftButton, {}, QPoint(300, 5));
    // Leaving the button repaints it up before MouseMove is raised, and 300 pixels become 4500
    // twips. The release outside ends with MouseUp only.
    EXPECT_EQ(s.take(), L({"paint:down", "MouseDown:1@150,75", "paint:up", "MouseMove:1@4500,75", "MouseUp:1@4500,75"}));
    EXPECT_EQ(s.button->Status(), txcUp);
}

TEST(TxCommandButtonInput, RightAndBottomEdgesLieOutsideLeftAndTopInside) {
    Scene s;
    QTest::mousePress(s.button, Qt::LeftButton, {}, QPoint(0, 0));
    const struct {
        QPoint at;
        TarnixStatusConstants status;
    } moves[] = {{{128, 5}, txcUp}, {{127, 26}, txcDown}, {{5, 27}, txcUp}, {{0, 0}, txcDown}, {{-1, 5}, txcUp}};
    for (const auto& m : moves) {
        QTest::mouseMove(s.button, m.at);
        EXPECT_EQ(s.button->Status(), m.status) << m.at.x() << "," << m.at.y();
    }
    QTest::mouseRelease(s.button, Qt::LeftButton, {}, QPoint(-1, 5));
}

TEST(TxCommandButtonInput, OtherButtonsAndMovesWithoutButtonsChangeNothing) {
    Scene s;
    // With no button held, the move reports button 0, and 5 pixels become 75 twips. The right and
    // middle buttons report 2 and 4 and cause no repaint and no Click.
    QTest::mouseMove(s.button, QPoint(5, 5));
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(s.button, b, {}, QPoint(4, 4));
        QTest::mouseRelease(s.button, b, {}, QPoint(4, 4));
    }
    EXPECT_EQ(s.take(), L({"MouseMove:0@75,75", "MouseDown:2@60,60", "MouseUp:2@60,60", "MouseDown:4@60,60",
                           "MouseUp:4@60,60"}));
}

TEST(TxCommandButtonInput, CustomStyleNeverPressesItselfAndReportsTheAccessKey) {
    Scene s(QStringLiteral("&OK"), txcCustom);
    QTest::mousePress(s.button, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseRelease(s.button, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::keyClick(&s.window, Qt::Key_O, Qt::AltModifier);
    // Neither the press nor the release repaints or clicks. Alt+O raises AccessKeyPress with 79,
    // Qt's key code for O.
    EXPECT_EQ(s.take(), L({"MouseDown:1@150,75", "MouseUp:1@150,75", "AccessKeyPress:79"}));
    EXPECT_EQ(s.button->Status(), txcUp);
}

TEST(TxCommandButtonInput, ContainerDrivesACustomDropDownButtonFromMouseDown) {
    // The program's drop-down buttons: pressed while their menu runs inside MouseDown.
    Scene s(QStringLiteral("视图"), txcCustom);
    // The handler runs inside MouseDown. Each SetStatus logs the change and repaints before
    // returning, as the interleaved entries show; 3 pixels read as 45 twips.
    QObject::connect(s.button, &TxCommandButton::MouseDown, [&](short&, short&, float&, float&) {
        s.button->SetStatus(txcDown);
        s.button->SetStatus(txcUp);
    });
    QTest::mouseClick(s.button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(s.take(), L({"MouseDown:1@45,45", "changed:Status", "paint:down", "changed:Status", "paint:up",
                           "MouseUp:1@45,45"}));
}

TEST(TxCommandButtonInput, AccessKeyClicksAStandardButton) {
    Scene s;
    QTest::keyClick(&s.window, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(s.take(), L({"Click"})) << "already up: no repaint";

    // While the left button holds it pressed: shown up and clicked; going back over it shows
    // it pressed again, and the release clicks a second time.
    QTest::mousePress(s.button, Qt::LeftButton, {}, QPoint(10, 5));
    // Alt+O while the button is held repaints it up and clicks at once.
    QTest::keyClick(&s.window, Qt::Key_O, Qt::AltModifier);
    // Moving within the button with the left button still down shows it pressed again. The release
    // at x = 11 (165 twips) then clicks a second time.
    QTest::mouseMove(s.button, QPoint(11, 5));
    QTest::mouseRelease(s.button, Qt::LeftButton, {}, QPoint(11, 5));
    EXPECT_EQ(s.log->withoutMoves(), L({"paint:down", "MouseDown:1@150,75", "paint:up", "Click", "paint:down",
                                        "paint:up", "Click", "MouseUp:1@165,75"}));
}

TEST(TxCommandButtonInput, OddStyleRaisesOnlyMouseAndKeyEvents) {
    Scene s;
    // Style 5 matches no named style. The log is emptied after SetStyle so that only the input
    // that follows is compared.
    s.button->SetStyle(TarnixStyleConstants(5));
    s.take();
    QTest::mouseClick(s.button, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::keyClick(&s.window, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(s.take(), L({"MouseDown:1@30,30", "MouseUp:1@30,30"}));
}

TEST(TxCommandButtonInput, DisabledButtonGetsNoInput) {
    Scene s;
    s.button->SetEnabled(false);
    // Empties whatever SetEnabled logged.
    s.take();
    QTest::mouseClick(s.button, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::keyClick(&s.window, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(s.take().isEmpty());
    EXPECT_EQ(s.button->Status(), txcUp);
}

TEST(TxCommandButtonInput, CoordinatesArriveInTheContainersUnits) {
    Scene s;
    // With UnitsPerPixel set to 1, coordinates arrive in pixels, so (10, 7) is reported as 10,7.
    TxAmbient pixels = s.button->Ambient();
    pixels.UnitsPerPixel = 1;
    s.button->SetAmbient(pixels);
    QTest::mouseClick(s.button, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(10, 7));
    EXPECT_EQ(s.take(), L({"MouseDown:2@10,7", "MouseUp:2@10,7"}));
    short shift = -1;
    QObject::connect(s.button, &TxCommandButton::MouseDown, [&](short&, short& sh, float&, float&) { shift = sh; });
    QTest::mousePress(s.button, Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier, QPoint(1, 1));
    // In the shift mask, Shift counts as 1 and Alt as 4.
    EXPECT_EQ(shift, 1 | 4);
    QTest::mouseRelease(s.button, Qt::RightButton, {}, QPoint(1, 1));
}

TEST(TxCommandButtonInput, KeysAreForwardedAndAHandlerCanUseThemUp) {
    Scene s;
    s.button->setFocus();
    QStringList keys;
    bool swallow = false;
    QObject::connect(s.button, &TxCommandButton::KeyDown, [&](short& code, short& shift) {
        keys << QStringLiteral("KeyDown:%1/%2").arg(code).arg(shift);
        if (swallow)
            code = 0;
    });
    QObject::connect(s.button, &TxCommandButton::KeyPress, [&](short& ascii) {
        keys << QStringLiteral("KeyPress:%1").arg(ascii);
        if (swallow)
            ascii = 0;
    });
    QObject::connect(s.button, &TxCommandButton::KeyUp,
                     [&](short& code, short& shift) { keys << QStringLiteral("KeyUp:%1/%2").arg(code).arg(shift); });
    // 'A' gives KeyDown 65 and KeyPress 97, the lower-case character since no Shift is held.
    // Shift+F2 is sent as a Shift press around F2: Shift (16) is reported with mask 1 on the way
    // down and 0 on release, and F2 is 113.
    QTest::keyClick(s.button, Qt::Key_A);
    QTest::keyClick(s.button, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(keys, L({"KeyDown:65/0", "KeyPress:97", "KeyUp:65/0", "KeyDown:16/1", "KeyDown:113/1", "KeyUp:113/1",
                       "KeyUp:16/0"}));
    // The three presses A, Shift and F2 reached the window.
    EXPECT_EQ(s.containerKeys, 3) << "keys the handler leaves alone go on to the container";
    swallow = true;
    // With swallow set, the handlers zero the code and the character, so Return never reaches the
    // container.
    QTest::keyClick(s.button, Qt::Key_Return);
    EXPECT_EQ(s.containerKeys, 3) << "a key code set to 0 is used up";
}

TEST(TxCommandButtonInput, AboutShowsAFreshModalBoxEachTimeClosedByEnterOrEsc) {
    auto b = newButton();
    // The seam hands each modal dialog to the callback set by onDialog. That callback is replaced
    // for each key, and it closes the box with the key while the dialog is running.
    rt::test::ScriptedSeam seam;
    QList<QPointer<QDialog>> boxes;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        seam.onDialog([&boxes, key](QDialog& box) {
            boxes << &box;
            EXPECT_TRUE(box.windowTitle().startsWith(QStringLiteral("关于 ")));
            auto* about = qobject_cast<frmAbout*>(&box);
            ASSERT_TRUE(about);
            EXPECT_TRUE(about->lblAbout[0]->text().contains(QStringLiteral("1.58")));
            EXPECT_TRUE(about->lblAbout[1]->text().contains(QStringLiteral("2002")));
            EXPECT_EQ(about->cmdOK->text(), QStringLiteral("确定"));
            QTest::keyClick(&box, key);
            EXPECT_FALSE(box.isVisible()) << "closed by key " << key;
        });
        // About returns only after the callback has closed the box.
        b->About();
    }
    ASSERT_EQ(seam.dialogs.size(), 2u);
    EXPECT_EQ(seam.dialogs[0].className, QStringLiteral("tarnix::frmAbout"));
    EXPECT_EQ(seam.dialogs[0].result, QDialog::Accepted) << "Enter presses the OK button";
    ASSERT_EQ(boxes.size(), 2);
    // A QPointer turns null when its box is deleted, so this shows About leaves no box behind.
    EXPECT_TRUE(boxes[0].isNull() && boxes[1].isNull()) << "each box is gone once About returns";
}
