#pragma once
// The split-transaction dialog "分解交易": one parent transaction of a fund account divided into
// split lines, each with its own category (or transfer account), classifications, comment and
// amount.
//
// While the parent is entered or changed its lines are the temporary split rows of the data file
// (record type 32); the dialog shows and edits exactly the rows that exist when it opens. It keeps
// a saved copy of them (record type 64) from loading until Done or Cancel: Cancel, Esc and the
// close box put the lines back as they were and Done keeps them. Preparing the rows from a stored
// split and turning them into the parent's parts are the caller's business.
//
// Calling protocol: make the form, set the in-members, Show(vbModal); after it returns read
// Cancel and TotalValue, then Unload it. ShowSplitTransaction does exactly that.
#include "platform/forms/Form.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Variant.h"
#include "platform/forms/ControlArray.h"

#include <array>
#include <cstdint>
#include <optional>

class _clsZel;
struct RegisterRecord;

namespace vbf {
class ComboBox;
class CommandButton;
class FlexGrid;
class Label;
class PictureBox;
class TextBox;
} // namespace vbf

class frmSplitTransaction : public vbf::Form {
    Q_OBJECT
public:
    explicit frmSplitTransaction(QWidget* owner = nullptr);
    ~frmSplitTransaction() override;

    // --- in ------------------------------------------------------------------------------------
    int32_t AccountNumber = 0;                   // the parent's (fund) account
    bool IsPaymentCalendarTransaction = false;   // the parent is a scheduled transaction
    int32_t ParentAccountEditTransactionType = 1; // 1 a new parent, 2 a parent being changed
    int32_t ParentAccountTransactionType = 255;  // the parent's transaction type
    // --- out -----------------------------------------------------------------------------------
    bool Cancel = true;          // False only after Done
    rt::Currency TotalValue;     // in: the parent's amount (0 for none yet); out: see Done

    // --- controls ------------------------------------------------------------------------------
    vbf::CommandButton *cmdNew, *cmdEdit, *cmdEditOK, *cmdEditCancel;
    vbf::FlexGrid* msgTransactionView;
    vbf::Label *lblSplitAccountTransactionDescription, *lblUnassignedTitle, *lblUnassigned;
    vbf::CommandButton *cmdDone, *cmdCancel, *cmdDelete, *cmdDeleteAll;
    vbf::ControlArray<vbf::PictureBox> picTransactionEditCell{"picTransactionEditCell"};
    vbf::ControlArray<vbf::Label> lblTransactionEditCellOverlay{"lblTransactionEditCellOverlay"};
    vbf::ControlArray<vbf::ComboBox> cboST{"cboST"};
    vbf::ControlArray<vbf::TextBox> txtST{"txtST"};

    // The state a test or caller may read.
    int32_t EditMode() const { return mEditMode; }
    rt::Currency SplitTotal() const { return mSplitTotal; }

public slots:
    void Form_FirstPaint();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdEditOK_Click();
    void cmdEditCancel_Click();
    void cmdDone_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdDeleteAll_Click();
    void msgTransactionView_DblClick();
    void msgTransactionView_KeyPress(int& KeyAscii);
    void msgTransactionView_EnterCell();
    void msgTransactionView_LeaveCell();
    void msgTransactionView_GotFocus();
    void msgTransactionView_MouseMove(int Button, int Shift, double X, double Y);
    void msgTransactionView_Scroll();
    void cboST_Click(int index);
    void cboST_Change(int index);
    void cboST_GotFocus(int index);
    void cboST_LostFocus(int index);
    void cboST_DropDown(int index);
    void cboST_KeyDown(int index, int& KeyCode, int Shift);
    void cboST_KeyUp(int index, int& KeyCode, int Shift);
    void txtST_GotFocus(int index);
    void txtST_LostFocus(int index);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // grid and totals
    void LoadSplitLines();
    void AddLineRow(int32_t transactionRecordNumber);
    void FillLineCells(int row);
    void FillCommentCell(int row);
    void RefitCommentTexts();
    bool FitCommentColumn(int mode);
    void SetLineRowHeights();
    void UpdateSplitTotal();
    void UpdateCommandButtons();
    void RefreshAfterLineChange(int kind, int32_t key);
    void RestoreCellFocus();
    // line editing
    void BeginEditLine(int mode);
    void EndEditLine(bool cancel, bool save, int32_t recordNumber);
    void PlaceEditCells();
    void EditBuyInvestmentLine();
    void ShowEditCells(bool visible);
    bool CommitFocusedCell();
    bool RunComboCheck(int index);
    void ComboLeaveCheck(int index);
    // the two ways out, shared by the buttons and the close box
    bool RestoreSavedLines();
    bool DropSavedLines();
    void selectRow(int row);
    std::optional<RegisterRecord> readLine(int32_t transactionRecordNumber) const;
    int32_t lineBasicType(const RegisterRecord& record) const;
    rt::Currency signedLineAmount(const RegisterRecord& record) const;
    bool isDataRow(int row) const;
    bool lineEditFocus(QWidget* to) const;

    int32_t mEditMode = 0;
    bool mReactToComboClick = true;
    std::array<bool, 6> mComboChecked{true, true, true, true, true, true};
    bool mReactToGridEvents = true;
    bool mPainted = false;
    bool mClosing = false;
    QWidget* mLastFocusedControl = nullptr;
    rt::Currency mSplitTotal;
    int32_t mAccountType = 0;
    int32_t mBasicAccountType = 0;
    int32_t mEditRow = 0;
    double mRowHeight = 0;
    int32_t mClassificationCount = 0;
    std::array<QString, 6> mTypedText;
    bool mSavedCopyTaken = false;
};

// Shows the dialog for the temporary split rows of the data file, as every caller does: the
// result is Cancel (True unless Done) and TotalValue.
struct SplitTransactionResult {
    bool Cancel = true;
    rt::Currency TotalValue;
};
SplitTransactionResult ShowSplitTransaction(int32_t accountNumber, bool isPaymentCalendarTransaction,
                                            int32_t parentEditTransactionType, int32_t parentTransactionType,
                                            rt::Currency totalValue);

// --- the rules of the split lines, pure over the data-file library's vocabulary ----------------

// The signed amount of a stored line as it affects the parent (positive: the parent's own
// direction). lineBasicType: the basic account type of the line's own account; ownAccount: the
// line belongs to the dialog's account (a transfer then takes money out of it).
rt::Currency SplitLineSignedAmount(_clsZel& zel, rt::Currency total, int32_t transactionType, int32_t lineBasicType,
                                   bool ownAccount, int32_t accountType, int32_t parentTransactionType);
// Whether the parent decreases its account (a line entered as positive is then a decrease).
bool SplitParentDecreases(_clsZel& zel, int32_t accountType, int32_t parentTransactionType);

// What a line edit writes: its type, accounts and total, from the amount v as seen from the
// parent account (negative takes money out of it).
struct SplitLineWrite {
    int32_t TransactionType = 10;
    int32_t AccountNumber = 0;
    rt::Variant ToOrFundAccountNumber = rt::Variant::null();
    rt::Currency Total;
};
SplitLineWrite SplitLineToWrite(rt::Currency v, bool transfer, int32_t accountNumber, int32_t otherAccount);

// The description under the grid: what is split, from the account type's name and the parent.
QString SplitDescriptionCaption(_clsZel& zel, int32_t accountType, bool scheduled, int32_t parentTransactionType,
                                const QString& current);
// The amount title and text: the remainder (parent amount less the lines) when the parent has an
// amount or is being changed, else the running total of the lines.
struct SplitAmountTexts {
    QString Title;
    QString Amount;
};
SplitAmountTexts SplitUnassignedTexts(rt::Currency totalValue, int32_t parentEditType, rt::Currency splitTotal);
// The width of the category box (and of the classification item boxes under it) in the line
// editor's first cell; the subcategory box gets the rest. Half the cell, rounded; wider when the
// widest category needs more to be shown whole, up to three fifths of the cell.
double SplitCategoryBoxWidth(double cellWidth, double widestCategoryWidth);
