#pragma once
// The one place where the entry row's events meet: the buttons, the twelve list fields and the
// seven boxes. Every field is checked when the focus leaves it for a place inside the main window
// (never for the Cancel button or another window) and committed when a line is picked; what a
// check or a commit writes into other fields raises their events in turn, and three marks keep
// those nested events from committing twice or out of turn:
//   gComboKeyReleased  a Click commits only while it is True (False while code fills fields and
//                      while an arrow or page key is held down in a list);
//   gEditFieldChecked  a list field is open from its GotFocus until its check accepts it; while
//                      one field is open, leaving another checks nothing;
//   gEditState         no event commits anything before the edit is filled and open.
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/runtime/Currency.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class frmMain;

class EntryRowDispatcher : public QObject {
    Q_OBJECT
public:
    explicit EntryRowDispatcher(frmMain& form);
    // The dispatcher of a main window (made by the register's installer).
    static EntryRowDispatcher& of(frmMain& form);

    vbf::PictureBox* cell(int c) const { return picARTransactionEditCell(c); }

    // --- the buttons -------------------------------------------------------------------------
    void cmdARTE_Click(int index);
    void cmdARTE_GotFocus(int index);
    void cmdARTE_MouseUp(int index);

    // --- the in-grid cells -----------------------------------------------------------------------
    void picARTransactionEditCell_Resize(int index);
    void lblARTransactionEditCellOverlay_MouseUp(int index, int button, double x, double y);

    // --- list fields -----------------------------------------------------------------------------
    void cboARTE_Click(int index);
    void cboARTE_LostFocus(int index);
    void cboARTE_GotFocus(int index);
    void cboARTE_Change(int index);
    void cboARTE_DropDown(int index);
    void cboARTE_KeyDown(int index, int keyCode);
    void cboARTE_KeyUp(int index);

    // --- text fields -----------------------------------------------------------------------------
    void txtARTE_LostFocus(int index);
    void txtARTE_GotFocus(int index);

    // The register's split command while an edit is open.
    void SplitPendingTransaction();

    // Whether leaving a field for the control that has the focus now checks the field: True when
    // the focus stays among the main window's own controls, False for the Cancel button and for
    // another window.
    bool FocusStaysInMainWindow() const;

    // Before a save: every list field still open, and every one left while another was open (its
    // check was put off then), is checked now, one at a time, as if the focus had just left it.
    // False when one is refused: it has told the user and holds the focus.
    bool SettleListFieldsBeforeSave();
    // A new edit begins with no check put off.
    void ForgetPutOffChecks() { mCheckPutOff.fill(false); }

    // The text a user typed into a list field that matches none of its lines.
    QString typedText(int index) const { return mComboTypedText[size_t(index)]; }

private:
    // The field step of a list field; `click` selects the Click form. False when refused.
    bool listFieldStep(int index, bool click, bool& editEnded);
    bool categoryStep(bool click, bool& editEnded);
    bool classificationItemStep(int index);
    void accountItemStep();
    void sourceAccountStep();
    void numberStep();
    // The amount and type the category and classification checks are given; false when a box
    // does not read (the focus is then in that box).
    bool readSplitAmount(int32_t& type, rt::Currency& amount, bool& offered) const;
    void refillListsAfterDialog();
    void writeSplitTotal(int32_t type, rt::Currency amount);
    void gridRowBackToEdit();

    frmMain& f;
    vbf::ControlArray<vbf::PictureBox> picARTransactionEditCell{"picARTransactionEditCell"};
    vbf::ControlArray<vbf::Label> lblARTransactionEditCellOverlay{"lblARTransactionEditCellOverlay"};
    std::array<QString, 12> mComboTypedText;
    std::array<bool, 12> mSavedFieldChecked{};
    // Per list field: the focus left it while another list field was open, so it is marked settled
    // without having been checked.
    std::array<bool, 12> mCheckPutOff{};
    // Per list field, the text its check refused last when the focus left it, until the text
    // changes. A press on another list's arrow moves the focus before the list drops down, so the
    // field has been checked, and the user told, by then.
    std::array<std::optional<QString>, 12> mRefusedText;
};
