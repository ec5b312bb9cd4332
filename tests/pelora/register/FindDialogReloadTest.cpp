// The register's find dialog over a long session: closed by its window's close box it is
// unloaded like any form, and the next 查找 loads a new dialog, not the one that was closed.
#include "tests/pelora/register/RegisterTestSupport.h"
#include "tests/support/Settle.h"

#include "pelora/register/frmFindFundTransactions.h"
#include "platform/forms/Forms.h"
#include "tests/pelora/menus/MenuHands.h"

using namespace registertest;

namespace {

frmFindFundTransactions* shownFindDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmFindFundTransactions*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

class FindDialogReloadTest : public RegisterTest {};

TEST_F(FindDialogReloadTest, ClosedByItsCloseBoxTheNextFindLoadsANewDialog) {
    ASSERT_TRUE(activateMain());
    showRegister(h.largestAccount);
    main().msgAR(0)->SetFocus();
    menuhands::press(main(), Qt::Key_F, Qt::ControlModifier);
    QPointer<frmFindFundTransactions> first = shownFindDialog();
    ASSERT_TRUE(first) << "Ctrl+F opened no find dialog";
    first->close(); // the close box of the dialog's window
    testsupport::settle();
    ASSERT_FALSE(first && first->isVisible());

    main().activateWindow();
    QApplication::setActiveWindow(&main());
    main().msgAR(0)->SetFocus();
    menuhands::press(main(), Qt::Key_F, Qt::ControlModifier);
    frmFindFundTransactions* second = shownFindDialog();
    ASSERT_NE(second, nullptr) << "Ctrl+F after the close box opened no find dialog";
    EXPECT_FALSE(second->isUnloaded()) << "the closed dialog was shown again";
    EXPECT_TRUE(vbf::Forms().contains(second)) << "the dialog shown is not a loaded form";
    testsupport::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "the closed dialog is never freed";
}

} // namespace
