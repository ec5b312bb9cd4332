// An error that escapes an event handler ends in the error trap, and the program goes on.
#include "platform/runtime/Application.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/ScriptedSeam.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(ErrorTrap, AnErrorEscapingAClickReachesTheTrapAndTheNextClickStillWorks) {
    // The running application object must be an rt::Application; ASSERT stops this test otherwise.
    ASSERT_NE(dynamic_cast<rt::Application*>(QCoreApplication::instance()), nullptr);
    std::vector<long> trapped;
    // setErrorTrap returns the trap it replaces. The test keeps it and puts it back at the end so
    // later tests see the usual trap. An exception that is not an rt::Error is recorded as -1.
    rt::ErrorTrap previous = rt::setErrorTrap([&](const std::exception& e) {
        const auto* err = dynamic_cast<const rt::Error*>(&e);
        trapped.push_back(err ? err->number() : -1);
    });
    QPushButton button;
    int clicks = 0;
    // Only the first click raises 3343. The second click shows that clicks are still handled after
    // an error escaped a handler.
    QObject::connect(&button, &QPushButton::clicked, [&] {
        if (++clicks == 1)
            rt::raise(3343);
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(trapped, std::vector<long>{3343});
    rt::setErrorTrap(std::move(previous));
}

TEST(ErrorTrap, TheDefaultTrapShowsTheNumberAndDescriptionAndATrapThatFailsIsShownToo) {
    rt::test::ScriptedSeam seam;
    // An empty trap is installed, so trapError uses the default, whose message the scripted seam
    // records.
    rt::ErrorTrap previous = rt::setErrorTrap({});
    rt::trapError(rt::Error(5, QStringLiteral("无效的过程调用或参数")));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].prompt, QStringLiteral("运行时错误 '5':\r\n\r\n无效的过程调用或参数"));

    // This trap raises 53 itself, and the test expects that second error to be shown as a message
    // too, not lost.
    rt::setErrorTrap([](const std::exception&) { rt::raise(53); });
    rt::trapError(rt::Error(5));
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_TRUE(seam.messages[1].prompt.startsWith(QStringLiteral("运行时错误 '53':")));
    rt::setErrorTrap(std::move(previous));
}
