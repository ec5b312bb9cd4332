// The options dialog driven as a user drives it: check boxes, the days box, tabs by mouse and by
// Ctrl+Tab, Apply, OK and Cancel, and what each leaves in the settings.
#include "tests/pelora/dialogs/DialogTestSupport.h"

#include <QLineEdit>
#include <functional>

#include "pelora/frmOptions.h"
#include "pelora/modHelpTools.h"

using namespace dialogtest;

namespace {

// The days-range message, one per refused days value.
const QString DaysMessage = QStringLiteral("天数应在1至32767之间。请输入一个在此范围内的天数。");

class OptionsDialogTest : public DialogTest {
protected:
    // Opens Tools > Options, lets `drive` work the dialog, and gives what the caller learns.
    bool run(const std::function<void(frmOptions&)>& drive)
    {
        // The handler captures drive by reference, which holds because ShowOptions does not return
        // until the dialog is closed.
        seam.onDialog([&](QDialog& d) {
            auto& dialog = dynamic_cast<frmOptions&>(d);
            activate(dialog);
            drive(dialog);
        });
        // Its result is what the tests compare with whether a changed days value was accepted.
        return modHelpTools::ShowOptions();
    }

    // Tab numbers here are 1-based like the form's pages, while tabRect takes a 0-based index,
    // hence index - 1. The click lands on the tab's centre.
    static void clickTab(frmOptions& f, int index)
    {
        QTest::mouseClick(f.tbsOptions, Qt::LeftButton, {}, f.tbsOptions->tabRect(index - 1).center());
    }
    static void typeDays(frmOptions& f, const QString& text) { typeInto(f.txtRemindAdvanceDays, text); }
    // Gives the 1-based number of the first visible page among the TabCount pages, or 0 if none is
    // shown.
    static int shownTab(const frmOptions& f)
    {
        for (int i = 0; i < frmOptions::TabCount; ++i)
            if (f.picOptions[i]->isVisible())
                return i + 1;
        return 0;
    }
    static void ctrlTab(frmOptions& f, bool back = false)
    {
        // The key goes to the focused widget so the dialog handles it as it would a real key
        // press. With nothing focused it goes to the dialog itself.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f);
        // Backward is sent as Backtab with Ctrl+Shift, which is how Qt reports Shift+Tab.
        if (back)
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
    }
};

// "false" is readable: it shows unchecked and stays as stored. "yes" is not readable, and 40000 is
// out of range, so both show defaults (checked, 5) and are written back at load, even though
// Cancel is clicked. A missing key shows its default but is not written. Apply starts disabled, on
// the first tab.
TEST_F(OptionsDialogTest, LoadShowsTheSettingsAndRepairsUnreadableOnes)
{
    putSetting("TransactionEdit", "AutoAddPayee", "false");
    putSetting("TransactionEdit", "WarningWhenChangingReconciledTransactions", "yes");
    putSetting("PaymentCalendar", "RemindAdvanceDays", "40000");
    run([](frmOptions& f) {
        EXPECT_EQ(f.chkRemindToBackupOnClose->Value(), 1);
        EXPECT_EQ(f.chkAutoAddPayee->Value(), 0);
        EXPECT_EQ(f.chkWarningWhenChangingReconciledTransactions->Value(), 1);
        EXPECT_EQ(f.txtRemindAdvanceDays->Text(), "5");
        EXPECT_FALSE(f.cmdApply->isEnabled());
        EXPECT_EQ(shownTab(f), 1);
        screenshot(f, QStringLiteral("frmOptions_General"));
        clickTab(f, 2);
        screenshot(f, QStringLiteral("frmOptions_TransactionEdit"));
        clickTab(f, 3);
        screenshot(f, QStringLiteral("frmOptions_PaymentCalendar"));
        click(f.cmdCancel);
    });
    EXPECT_EQ(setting("TransactionEdit", "WarningWhenChangingReconciledTransactions"), "True");
    EXPECT_EQ(setting("PaymentCalendar", "RemindAdvanceDays"), "5");
    EXPECT_EQ(setting("General", "RemindToBackupOnClose"), "<none>") << "a missing key is not written";
    EXPECT_EQ(setting("TransactionEdit", "AutoAddPayee"), "false") << "a readable value stays as stored";
}

// Each refused value gives one message and keeps the dialog on tab 3 with the days text fully
// selected, stores nothing, and makes run return false. Each accepted value is stored trimmed (" 7
// " becomes "7") and run returns true. The limits are 1 and 32767.
TEST_F(OptionsDialogTest, DaysOutOfRangeAreRefusedAndKeepTheDialogOpen)
{
    const struct {
        const char* typed;
        bool accepted;
        const char* stored;
    } cases[] = {{"0", false, "<none>"},      {"32768", false, "<none>"}, {"abc", false, "<none>"},
                 {"", false, "<none>"},       {"1", true, "1"},           {"32767", true, "32767"},
                 {" 7 ", true, "7"}};
    for (const auto& c : cases) {
        // Cleared for every case, so a value stored by an earlier case is not the load value of
        // the next.
        clearSettings();
        seam.messages.clear();
        bool stillShown = false;
        const bool changed = run([&](frmOptions& f) {
            clickTab(f, 3);
            typeDays(f, QString::fromUtf8(c.typed));
            click(f.cmdOK);
            // Read right after OK: a refused value leaves the dialog shown.
            stillShown = f.isVisible();
            if (stillShown) {
                EXPECT_EQ(shownTab(f), 3) << c.typed;
                EXPECT_EQ(f.txtRemindAdvanceDays->SelLength(), f.txtRemindAdvanceDays->Text().length()) << c.typed;
                click(f.cmdCancel);
            }
        });
        EXPECT_EQ(stillShown, !c.accepted) << c.typed;
        EXPECT_EQ(prompts(), c.accepted ? QStringList() : QStringList{DaysMessage}) << c.typed;
        EXPECT_EQ(setting("PaymentCalendar", "RemindAdvanceDays"), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(changed, c.accepted) << c.typed;
    }
}

// Leaving a tab writes its values, so Apply turns off and Cancel later does not undo them. In the
// second run, Apply writes the transaction tab, and the change made after Apply is dropped by
// Cancel.
TEST_F(OptionsDialogTest, LeavingATabWritesItAndCancelKeepsWhatWasWritten)
{
    run([](frmOptions& f) {
        click(f.chkRemindToBackupOnClose);
        EXPECT_TRUE(f.cmdApply->isEnabled());
        clickTab(f, 3);
        EXPECT_FALSE(f.cmdApply->isEnabled()) << "the first tab was written when it was left";
        click(f.cmdCancel);
    });
    EXPECT_EQ(setting("General", "RemindToBackupOnClose"), "False");

    run([](frmOptions& f) {
        clickTab(f, 2);
        click(f.chkAutoAddPayee);
        click(f.chkWarningWhenChangingReconciledTransactions);
        EXPECT_EQ(f.chkAutoAddPayee->Value(), 0);
        EXPECT_EQ(f.chkWarningWhenChangingReconciledTransactions->Value(), 0);
        EXPECT_EQ(f.tbsOptions->SelectedItem().Key, "TransactionEdit");
        click(f.cmdApply);
        EXPECT_FALSE(f.cmdApply->isEnabled());
        click(f.chkAutoAddPayee);  // changed again, then cancelled: not written
        click(f.cmdCancel);
    });
    EXPECT_EQ(setting("TransactionEdit", "AutoAddPayee"), "False");
    EXPECT_EQ(setting("TransactionEdit", "WarningWhenChangingReconciledTransactions"), "False");
}

// Typing the value that was loaded counts as no change, so run returns false. With cleared
// settings, OK without changes writes neither key, even though defaults are shown.
TEST_F(OptionsDialogTest, SameDaysAsAtLoadIsNoChangeAndOkWithoutChangesWritesNothing)
{
    putSetting("PaymentCalendar", "RemindAdvanceDays", "9");
    const bool changed = run([](frmOptions& f) {
        clickTab(f, 3);
        typeDays(f, QStringLiteral("9"));
        click(f.cmdOK);
    });
    EXPECT_FALSE(changed);
    clearSettings();
    run([](frmOptions& f) { click(f.cmdOK); });
    EXPECT_EQ(setting("PaymentCalendar", "RemindAdvanceDays"), "<none>");
    EXPECT_EQ(setting("General", "RemindToBackupOnClose"), "<none>");
}

// Ctrl+Tab goes 1→2→3→1, and Ctrl+Shift+Tab goes from 1 back to 3. With unreadable days on tab 3,
// forward, backward and a tab click are each refused with one message, giving three in all.
TEST_F(OptionsDialogTest, CtrlTabWalksTheTabsRoundAndStopsAtBadDays)
{
    run([](frmOptions& f) {
        ctrlTab(f);
        EXPECT_EQ(shownTab(f), 2);
        ctrlTab(f);
        EXPECT_EQ(shownTab(f), 3);
        ctrlTab(f);
        EXPECT_EQ(shownTab(f), 1) << "after the last tab comes the first";
        ctrlTab(f, true);
        EXPECT_EQ(shownTab(f), 3) << "before the first tab comes the last";
        typeDays(f, QStringLiteral("abc"));
        ctrlTab(f);
        EXPECT_EQ(shownTab(f), 3);
        ctrlTab(f, true);
        EXPECT_EQ(shownTab(f), 3);
        clickTab(f, 1);
        EXPECT_EQ(shownTab(f), 3) << "a tab click is refused as well";
        click(f.cmdCancel);
    });
    EXPECT_EQ(prompts(), QStringList({DaysMessage, DaysMessage, DaysMessage}));
}

TEST_F(OptionsDialogTest, LeavingTheDaysBoxTrimsIt)
{
    run([](frmOptions& f) {
        clickTab(f, 3);
        typeDays(f, QStringLiteral(" 12 "));
        // Tab moves focus out of the days box. Leaving it is what trims " 12 " to "12" and enables
        // Apply. The value written by Apply survives the Cancel that follows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(f.txtRemindAdvanceDays->Text(), "12");
        EXPECT_TRUE(f.cmdApply->isEnabled());
        click(f.cmdApply);
        click(f.cmdCancel);
    });
    EXPECT_EQ(setting("PaymentCalendar", "RemindAdvanceDays"), "12");
}

} // namespace
