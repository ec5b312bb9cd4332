// The payment calendar's controls: the month and year, the view button and its menu, the mark
// click, the selections and pop-ups of its grids, the buttons, and the fitting of its columns.
#include "pelora/views/modPaymentCalendar.h"

#include "pelora/frmMain.h"
#include "pelora/frmMainLayoutHost.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/ViewInstaller.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Format.h"

#include <QApplication>

// The caption of the first view type names the list's last day when it lies past a month ahead.
void UpdatePaymentCalendarViewCaptions() {
    frmMain& f = *MainWindow();
    // A negative shown year means the month grid has not been drawn yet, so the captions are left
    // alone.
    if (ShownYear() < 0)
        return;
    vbf::Menu* first = f.mnuPaymentCalendarTransactionViewType(0);
    // The caption's last four characters are carried unchanged onto whichever new caption is
    // built.
    const QString key = first->Caption().right(4);
    const rt::Date today = rt::Today();
    // The shown month is not after today's month. This is the same test ListUntilDate uses to end
    // the list 30 days after today; later months name the list's last day instead.
    const bool soon = ShownYear() < rt::Year(today) || (ShownYear() == rt::Year(today) && ShownMonth() <= rt::Month(today));
    first->setCaption(soon ? QStringLiteral("显示在一个月内到期的每次预期交易") + key
                           : QStringLiteral("显示在") + rt::Format(rt::Variant(ListUntil()), QStringLiteral("Long Date")) +
                                 QStringLiteral("前到期的每次预期交易") + key);
    const QString chosen = f.mnuPaymentCalendarTransactionViewType(gPaymentCalendarViewType)->Caption();
    // The view button keeps the first seven characters of its caption and appends the chosen view
    // type's caption without its last four. std::min guards captions shorter than four characters.
    f.txcPC(0)->SetCaption(f.txcPC(0)->Caption().left(7) + chosen.chopped(std::min<qsizetype>(4, chosen.size())));
}

namespace {

// The Edit menu switches to its list state only while the popup is open. The grid-relative x and y
// become form coordinates by adding the panel's and the grid's offsets.
void popupEdit(frmMain& f, vbf::FlexGrid* g, double x, double y) {
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(true);
    vbf::PictureBox* panel = f.picWindow(wndPaymentCalendar);
    f.PopupMenu(f.mnuEdit, vbf::vbPopupMenuRightButton, panel->Left() + g->Left() + x, panel->Top() + g->Top() + y);
    if (f.updateViewEditMenu)
        f.updateViewEditMenu(false);
}

// Runs with the main form. It plugs in RunTransactionDialog only when no dialog hook was set
// before, so a hook set earlier stays. It then registers the view hooks and every control event of
// the payment calendar.
const ViewInstaller installModPaymentCalendarControls([](frmMain& f) {
    if (!OccurrenceDialogHook())
        SetOccurrenceDialog(RunTransactionDialog);
    f.viewHooks[wndPaymentCalendar].show = [](const rt::Variant&, const rt::Variant&, const rt::Variant&) {
        ShowPaymentCalendarWindow();
    };
    // At load the month grid still carries a zero-width column after its last day column: the last
    // day column takes the rest of the width and narrows until that column shows.
    f.viewHooks[wndPaymentCalendar].fitCalendar = [&f] {
        // Column C-2 is the last day column and C-1 is the zero-width column. For example, with a
        // grid width of 7000 and 6000 used by the other columns, C-2 first gets 1000. It then
        // shrinks by one pixel at a time until C-1 shows, it reaches one pixel, or 2000 steps have
        // run.
        vbf::FlexGrid* g = f.msgPC(4);
        const int C = g->Cols();
        double used = 0;
        for (int k = 0; k < C - 2; ++k)
            used += g->ColWidth(k);
        g->setColWidth(C - 2, std::max(0.0, g->Width() - used));
        const double px = f.picWindow(wndPaymentCalendar)->ScaleX(1, vbf::vbPixels, vbf::vbTwips);
        for (int i = 0; i < 2000 && g->ColWidth(C - 2) > px && !g->ColIsVisible(C - 1); ++i)
            g->setColWidth(C - 2, g->ColWidth(C - 2) - px);
    };
    f.viewHooks[wndPaymentCalendar].refill = [] {
        // Does nothing before a database is open or before the month grid has been drawn.
        if (!gDb || ShownYear() < 0)
            return;
        UpdatePaymentCalendarViewCaptions();
        RefreshOccurrencesAndDueDays();
    };
    // Chains the layout host's fitting hook. The two payment calendar routines are handled here
    // and report true; any other routine goes to the previous hook, and reports false when there
    // is none.
    auto previous = f.layoutHost().viewFitting;
    f.layoutHost().viewFitting = [previous](pelora::layout::Fit routine, int mode, int arg) {
        if (routine == pelora::layout::Fit::PaymentCalendarPayeeColumn) {
            FitPaymentCalendarPayeeColumn(mode);
            return true;
        }
        if (routine == pelora::layout::Fit::PaymentCalendarAccountColumn) {
            FitPaymentCalendarAccountColumn(mode);
            return true;
        }
        return previous && previous(routine, mode, arg);
    };

    f.cboPC.on(&vbf::ComboBox::Click, &f, [](int) { ShowChosenMonth(); });
    f.updPC.on(&vbf::UpDown::Change, &f, [&f](int) {
        // The new value is written into the year text box first, because ShowChosenMonth reads the
        // month and year controls.
        f.txtPC(0)->setText(QString::number(f.updPC(0)->Value()));
        ShowChosenMonth();
    });
    f.mnuPaymentCalendarTransactionViewType.on(&vbf::Menu::Click, &f, [&f](int index) {
        // Only an unchecked view type is applied, so choosing the current one again does nothing.
        if (!f.mnuPaymentCalendarTransactionViewType(index)->Checked())
            f.SetPaymentCalendarViewType(index, 1);
    });
    const auto dropDown = [&f] {
        TxButton* b = f.txcPC(0);
        vbf::PictureBox* panel = f.picWindow(wndPaymentCalendar);
        // Drops the view menu just below the view button, in the form's coordinates.
        f.DropDown(b, f.mnuPaymentCalendarTransactionView, panel->Left() + b->Left(), panel->Top() + b->Top() + b->Height());
    };
    f.txcPC.on(&TxButton::MouseDown, &f, [dropDown](int index, short& button, short&, float&, float&) {
        // Only the left button (bit 1) opens the menu.
        if (index == 0 && (button & 1))
            dropDown();
    });
    f.txcPC.on(&TxButton::AccessKeyPress, &f, [dropDown](int index, short&) {
        if (index == 0)
            dropDown();
    });
    // The view button never keeps the focus; it is handed straight back to the current window.
    f.txcPC.on(&TxButton::GotFocus, &f, [&f](int) { f.FocusCurrentWindow(); });

    f.cmdPC.on(&vbf::CommandButton::Click, &f, [](int index) {
        switch (index) {
        // The new schedule's first due date defaults to today.
        case 0: NewSchedule(rt::Today()); break;
        case 1: EditSelectedSchedule(); break;
        case 2: DeleteSelectedSchedule(); break;
        case 3: ClearAllMarks(); break;
        case 4: EnterMarkedOccurrences(); break;
        case 5: ShowTodaysMonth(); break;
        default: break;
        }
    });
    // Remembers the control of this window that last had focus, one entry per control array.
    f.cmdPC.on(&vbf::CommandButton::GotFocus, &f, [&f](int index) { gWindowFocus[wndPaymentCalendar] = f.cmdPC(index); });
    f.cboPC.on(&vbf::ComboBox::GotFocus, &f, [&f](int) { gWindowFocus[wndPaymentCalendar] = f.cboPC(0); });
    f.txtPC.on(&vbf::TextBox::GotFocus, &f, [&f](int index) { gWindowFocus[wndPaymentCalendar] = f.txtPC(index); });
    f.updPC.on(&vbf::UpDown::GotFocus, &f, [&f](int index) { gWindowFocus[wndPaymentCalendar] = f.updPC(index); });

    f.msgPC.on(&vbf::FlexGrid::Click, &f, [&f](int index) {
        vbf::FlexGrid* g = f.msgPC(1);
        // Only a click in column 0 of a data row of the list toggles a mark; other cells just
        // select.
        if (index == 1 && g->MouseCol() == 0 && g->MouseRow() >= g->FixedRows() && g->MouseRow() < g->Rows())
            ToggleOccurrenceMark(g->MouseRow());
    });
    f.msgPC.on(&vbf::FlexGrid::DblClick, &f, [](int index) {
        if (index == 1 && SelectedOccurrenceRow() >= 0)
            EditSelectedSchedule();
    });
    f.msgPC.on(&vbf::FlexGrid::KeyPress, &f, [](int index, int& key) {
        // Key code 13 (Enter) edits the selected schedule, as a double click does.
        if (index == 1 && key == 13 && SelectedOccurrenceRow() >= 0)
            EditSelectedSchedule();
    });
    f.msgPC.on(&vbf::FlexGrid::EnterCell, &f, [&f](int index) {
        if (!gGridEventsEnabled)
            return;
        if (index == 1)
            OnOccurrenceSelectionChanged();
        else if (index == 3 && f.updateViewEditMenu)
            f.updateViewEditMenu(false);
    });
    f.msgPC.on(&vbf::FlexGrid::GotFocus, &f, [&f](int index) {
        if (index != 1 && index != 3)
            return;
        // Focused grids show the system highlight colours; on losing focus they take button-face
        // colours, so the selection looks inactive.
        f.msgPC(index)->setBackColorSel(QApplication::palette().color(QPalette::Highlight));
        f.msgPC(index)->setForeColorSel(QApplication::palette().color(QPalette::HighlightedText));
        gWindowFocus[wndPaymentCalendar] = f.msgPC(index);
        if (f.updateViewEditMenu)
            f.updateViewEditMenu(false);
    });
    f.msgPC.on(&vbf::FlexGrid::LostFocus, &f, [&f](int index) {
        if (index != 1 && index != 3)
            return;
        f.msgPC(index)->setBackColorSel(QApplication::palette().color(QPalette::Button));
        f.msgPC(index)->setForeColorSel(QApplication::palette().color(QPalette::WindowText));
        // The list's items leave the Edit menu when the focus moves to another control of the view.
        vbf::Control* active = vbf::Screen::ActiveControl();
        QWidget* now = active ? active->widget() : nullptr;
        // Only when the newly active control lies inside the payment calendar's panel; moving to
        // another window leaves the menu as it is.
        if (now && f.picWindow(wndPaymentCalendar)->isAncestorOf(now) && f.updateViewEditMenu)
            f.updateViewEditMenu(false);
    });
    f.msgPC.on(&vbf::FlexGrid::MouseMove, &f, [&f](int index, int button, int, double, double) {
        if ((index != 1 && index != 3) || !(button & 1))
            return;
        vbf::FlexGrid* g = f.msgPC(index);
        // A left-button drag selects the row under the mouse, clamped to the first data row when
        // the mouse is over the header.
        if (g->MouseRow() >= 0 && g->MouseRow() < g->Rows())
            SelectGridRow(0, g, gGridEventsEnabled, true, std::max(g->MouseRow(), g->FixedRows()));
        if (index == 1)
            OnOccurrenceSelectionChanged();
        else if (f.updateViewEditMenu)
            f.updateViewEditMenu(false);
    });
    f.msgPC.on(&vbf::FlexGrid::MouseUp, &f, [&f](int index, int button, int, double x, double y) {
        vbf::FlexGrid* g = f.msgPC(index);
        if (index == 4) {
            // On the month grid, a right click on a day cell (below the header, columns 0 to 6)
            // selects that cell and pops up the Edit menu. The focus then returns to the current
            // window in every case.
            if ((button & 2) && g->MouseRow() >= g->FixedRows() && g->MouseCol() >= 0 && g->MouseCol() < 7) {
                g->setFocus();
                g->setRow(g->MouseRow());
                g->setCol(g->MouseCol());
                popupEdit(f, g, x, y);
            }
            f.FocusCurrentWindow();
            return;
        }
        if (index != 1 && index != 3)
            return;
        if (!g->hasFocus())
            g->setFocus();
        // On the list or the preview, a left button release only scrolls the selected row into
        // view. A right click on a data row selects it first and then pops up the menu.
        if (button & 1) {
            EnsureGridRowVisible(g);
            return;
        }
        if (!(button & 2) || g->MouseRow() < g->FixedRows() || g->MouseRow() >= g->Rows() || g->MouseCol() < 0)
            return;
        SelectGridRow(0, g, gGridEventsEnabled, true, g->MouseRow());
        if (index == 1)
            OnOccurrenceSelectionChanged();
        popupEdit(f, g, x, y);
    });
});

} // namespace
