// The split-transaction dialog: its controls, the grid of split lines and their totals, the
// command buttons, deleting lines, and the ways out (Done, Cancel and the close box). Editing one
// line inside the grid is in frmSplitTransaction_Edit.cpp.
#include "pelora/register/frmSplitTransaction.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/ViewInstaller.h"
#include "pelora/register/frmSplitTransaction_CellSource.h"
#include "pelora/register/modAccountRegister_Source.h"
#include "platform/db/Dao.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Units.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

#include <QCloseEvent>

namespace {

// Makes a named command button at the given place; every button made this way is 315 high.
vbf::CommandButton* button(frmSplitTransaction* f, const char* name, const char* caption, double left, double top,
                           double width) {
    auto* b = new vbf::CommandButton(f, QString::fromUtf8(caption));
    b->setName(QString::fromLatin1(name));
    b->Move(left, top, width, 315);
    return b;
}

// Makes a named label at the given place; every label made this way is 195 high.
vbf::Label* label(frmSplitTransaction* f, const char* name, const char* caption, double left, double top,
                  double width) {
    auto* l = new vbf::Label(f, QString::fromUtf8(caption));
    l->setName(QString::fromLatin1(name));
    l->Move(left, top, width, 195);
    return l;
}

// Selects the split lines of the dialog; LoadSplitLines adds an ORDER BY so the grid follows
// record number, while UpdateSplitTotal sums them unordered.
const QString kSelectTempSplit = QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType=32");

} // namespace

frmSplitTransaction::frmSplitTransaction(QWidget* owner) : vbf::Form(owner) {
    setObjectName(QStringLiteral("frmSplitTransaction"));
    setCaption(QStringLiteral("分解交易"));
    setBorderStyle(vbf::vbFixedDialog);
    setStartUpPosition(vbf::vbStartUpOwner);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The design size is in twips, so each axis is divided by that axis's twips per pixel before
    // resize.
    resize(qRound(7035 / vbf::twipsPerPixelX(this)), qRound(5625 / vbf::twipsPerPixelY(this)));

    cmdNew = button(this, "cmdNew", "新建(&N)", 120, 60, 915);
    cmdEdit = button(this, "cmdEdit", "编辑(&E)", 1080, 60, 915);
    cmdEditOK = button(this, "cmdEditOK", "确定", 2100, 60, 915);
    cmdEditCancel = button(this, "cmdEditCancel", "取消", 3060, 60, 915);
    msgTransactionView = new vbf::FlexGrid(this);
    msgTransactionView->setName(QStringLiteral("msgTransactionView"));
    msgTransactionView->Move(120, 420, 6795, 4215);
    lblSplitAccountTransactionDescription =
        label(this, "lblSplitAccountTransactionDescription", "分解支票帐户的“支票”交易。", 120, 4800, 3975);
    lblUnassignedTitle = label(this, "lblUnassignedTitle", "未指定金额:", 4140, 4800, 1035);
    lblUnassigned = label(this, "lblUnassigned", "0.00", 5220, 4800, 1695);
    lblUnassigned->setAlignment(1);
    cmdDone = button(this, "cmdDone", "完成", 1620, 5160, 1215);
    cmdDone->setDefault(true);
    cmdCancel = button(this, "cmdCancel", "取消", 2940, 5160, 1215);
    cmdCancel->setCancel(true);
    cmdDelete = button(this, "cmdDelete", "删除(&D)", 4380, 5160, 1215);
    cmdDeleteAll = button(this, "cmdDeleteAll", "全部删除(&A)", 5700, 5160, 1215);

    // The in-cell editors: three cells laid over the row being edited.
    for (int i = 0; i < 3; ++i) {
        // Each cell is hidden until a line is edited; its overlay label lets the mouse through and
        // is lowered, so the editors placed in the cell stay above it and get the clicks.
        auto* cell = picTransactionEditCell.add(i, new vbf::PictureBox(this));
        cell->setBorderStyle(0);
        cell->setBackColor(QColor(0x00, 0x80, 0x00));
        cell->hide();
        auto* overlay = lblTransactionEditCellOverlay.add(i, new vbf::Label(cell));
        overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        overlay->lower();
    }
    for (int i = 0; i < 6; ++i) {
        // All six combos live in cell 0; combo 0 keeps the order it is filled in, and the other
        // five sort their items.
        auto* combo = cboST.add(i, new vbf::ComboBox(picTransactionEditCell(0)));
        if (i > 0)
            combo->setSorted(true);
    }
    // Text box 0 sits in cell 1 and text box 1 in cell 2, with the same alignment value as
    // lblUnassigned.
    txtST.add(0, new vbf::TextBox(picTransactionEditCell(1)));
    txtST.add(1, new vbf::TextBox(picTransactionEditCell(2)));
    txtST(1)->setAlignment(1);

    connect(this, &vbf::Form::FirstPaint, this, &frmSplitTransaction::Form_FirstPaint);
    connect(cmdNew, &vbf::CommandButton::Click, this, &frmSplitTransaction::cmdNew_Click);
    connect(cmdEdit, &vbf::CommandButton::Click, this, &frmSplitTransaction::cmdEdit_Click);
    connect(cmdEditOK, &vbf::CommandButton::Click, this, &frmSplitTransaction::cmdEditOK_Click);
    connect(cmdEditCancel, &vbf::CommandButton::Click, this, &frmSplitTransaction::cmdEditCancel_Click);
    connect(cmdDone, &vbf::CommandButton::Click, this, &frmSplitTransaction::cmdDone_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmSplitTransaction::cmdCancel_Click);
    connect(cmdDelete, &vbf::CommandButton::Click, this, &frmSplitTransaction::cmdDelete_Click);
    connect(cmdDeleteAll, &vbf::CommandButton::Click, this, &frmSplitTransaction::cmdDeleteAll_Click);
    // A button released under the mouse hands the focus back to the editor or the grid.
    for (vbf::CommandButton* b : {cmdNew, cmdEdit, cmdEditOK, cmdEditCancel, cmdDone, cmdCancel, cmdDelete, cmdDeleteAll})
        connect(b, &vbf::CommandButton::MouseUp, this, [this] {
            // Once the dialog is closing or hidden, focus is left alone.
            if (!mClosing && isVisible())
                RestoreCellFocus();
        });
    auto* g = msgTransactionView;
    connect(g, &vbf::FlexGrid::DblClick, this, &frmSplitTransaction::msgTransactionView_DblClick);
    connect(g, &vbf::FlexGrid::KeyPress, this, &frmSplitTransaction::msgTransactionView_KeyPress);
    connect(g, &vbf::FlexGrid::EnterCell, this, &frmSplitTransaction::msgTransactionView_EnterCell);
    connect(g, &vbf::FlexGrid::LeaveCell, this, &frmSplitTransaction::msgTransactionView_LeaveCell);
    connect(g, &vbf::FlexGrid::GotFocus, this, &frmSplitTransaction::msgTransactionView_GotFocus);
    connect(g, &vbf::FlexGrid::MouseMove, this, &frmSplitTransaction::msgTransactionView_MouseMove);
    connect(g, &vbf::FlexGrid::Scroll, this, &frmSplitTransaction::msgTransactionView_Scroll);
    cboST.on(&vbf::ComboBox::Click, this, [this](int i) { cboST_Click(i); });
    cboST.on(&vbf::ComboBox::Change, this, [this](int i) { cboST_Change(i); });
    cboST.on(&vbf::ComboBox::GotFocus, this, [this](int i) { cboST_GotFocus(i); });
    cboST.on(&vbf::ComboBox::LostFocus, this, [this](int i) { cboST_LostFocus(i); });
    cboST.on(&vbf::ComboBox::DropDown, this, [this](int i) { cboST_DropDown(i); });
    for (int i = 0; i < 6; ++i) {
        connect(cboST(i), &vbf::ComboBox::KeyDown, this, [this, i](int& k, int s) { cboST_KeyDown(i, k, s); });
        connect(cboST(i), &vbf::ComboBox::KeyUp, this, [this, i](int& k, int s) { cboST_KeyUp(i, k, s); });
    }
    txtST.on(&vbf::TextBox::GotFocus, this, [this](int i) { txtST_GotFocus(i); });
    txtST.on(&vbf::TextBox::LostFocus, this, [this](int i) { txtST_LostFocus(i); });

    // --- the load ---------------------------------------------------------------------------------
    mRowHeight = std::max(cboST(0)->Height(), txtST(0)->Height());
    g->setCols(4);
    // Heading row plus one blank row; the grid always keeps a blank last row, which isDataRow
    // excludes and cmdNew selects for a new line.
    g->setRows(2);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setSelectionMode(1);
    const QStringList headers{QStringLiteral("类别"), QStringLiteral("注释"), QStringLiteral("金额"), QString()};
    for (int c = 0; c < 4; ++c) {
        // Columns 0 to 2 get the heading alignment; the hidden last column is skipped.
        if (c <= g->Cols() - 2)
            g->setFixedAlignment(c, 4);
        g->setTextMatrix(0, c, headers[c]);
    }
    g->setColAlignment(0, 0);
    g->setColAlignment(1, 0);
    g->setColAlignment(2, 6);
    const double amountWidth = vbf::TextWidth(g->font(), QStringLiteral("1,234,567.00X"), vbf::vbTwips, g);
    g->setColWidth(2, amountWidth);
    // The amount column fits the sample text; column 0 takes half of what remains, e.g. width 6795
    // and amount 1500 give round(5295 / 2) = 2648. Column 1 is sized later by FitCommentColumn.
    g->setColWidth(0, std::round((g->Width() - amountWidth) / 2));
    g->setColWidth(3, 0);

    try {
        // Counting classifications decides how many text lines a row shows and which
        // classification combos are enabled; if the query throws, the count stays 0.
        dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT ClassificationNumber FROM Classification"),
                                                  dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            ++mClassificationCount;
        rs->Close();
    } catch (const std::exception&) {
    }
    SetLineRowHeights();
    // Combos 2 and 3 need at least one classification, and combos 4 and 5 need two.
    cboST(2)->setEnabled(mClassificationCount > 0);
    cboST(3)->setEnabled(mClassificationCount > 0);
    cboST(4)->setEnabled(mClassificationCount > 1);
    cboST(5)->setEnabled(mClassificationCount > 1);
    g->setWordWrap(mClassificationCount > 0);
    // Fills item combos 2 and 4, passing 0 and 1 as the second argument.
    FillClassificationItemCombo(*cboST(2), 0, false, 0, 2, nullptr);
    FillClassificationItemCombo(*cboST(4), 1, false, 0, 2, nullptr);

    // The saved copy that Cancel and the close box put back.
    try {
        // A throw counts the same as a false return: mSavedCopyTaken is false and Form_FirstPaint
        // refuses to open the lines.
        mSavedCopyTaken = gZel.ModifyTempSplitTransactionRecord(zelMTSTRTCopyToSaveTempSplit, gDb, rt::Variant::missing(),
                                                                rt::Variant::missing(), rt::Variant::missing(),
                                                                gFundOrderType);
    } catch (const std::exception&) {
        mSavedCopyTaken = false;
    }
}

frmSplitTransaction::~frmSplitTransaction() = default;

void frmSplitTransaction::Form_FirstPaint() {
    // FirstPaint can come more than once; the lines are loaded only the first time.
    if (mPainted)
        return;
    if (!mSavedCopyTaken) {
        // Without the copy Cancel could not put the lines back: the lines are not offered.
        rt::MsgBox(QStringLiteral("不能分解交易。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        mClosing = true;
        Hide();
        return;
    }
    // An account whose type cannot be read is treated as type 0.
    mAccountType = ReadAccountType(AccountNumber).value_or(0);
    mBasicAccountType = gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, mAccountType).toLong();
    // The fund bit of the dialog's account decides which transaction-type table is asked whether
    // expense categories come first in combo 0.
    const int32_t kind = (mBasicAccountType & zelBATFund) ? zelBasicAccountTransactionTypeIncreaseOrDecreaseType
                                                          : zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType;
    const bool expenseFirst =
        gZel.GetBasicAccountTransactionTypeInfo(kind, ParentAccountTransactionType, mBasicAccountType).toLong() == 1;
    FillCategoryCombo(*cboST(0), cslIncome | cslExpense | cslReserved | cslClearFirst, mBasicAccountType, true, false, 0,
                      2, nullptr, true, expenseFirst);
    lblSplitAccountTransactionDescription->setCaption(SplitDescriptionCaption(
        gZel, mAccountType, IsPaymentCalendarTransaction, ParentAccountTransactionType,
        lblSplitAccountTransactionDescription->Caption()));
    // The combos and the description are set up before the lines are loaded.
    LoadSplitLines();
    mPainted = true;
}

// ------------------------------------------------------------------------------------------------
// The grid of lines and the totals
// ------------------------------------------------------------------------------------------------

bool frmSplitTransaction::isDataRow(int row) const {
    // Data rows lie between the heading and the blank last row: with 5 rows and 1 fixed row, rows
    // 1 to 3 hold lines and row 4 is blank.
    return row >= msgTransactionView->FixedRows() && row < msgTransactionView->Rows() - 1;
}

std::optional<RegisterRecord> frmSplitTransaction::readLine(int32_t n) const { return ReadTransactionRow(n); }

int32_t frmSplitTransaction::lineBasicType(const RegisterRecord& r) const {
    // A line with no account is looked up as account type 0.
    const int32_t type = r.accountNumber.isNull() ? 0 : ReadAccountType(r.accountNumber.toLong()).value_or(0);
    return gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, type).toLong();
}

rt::Currency frmSplitTransaction::signedLineAmount(const RegisterRecord& r) const {
    // The line's sign depends on whether it posts to the dialog's own account, and on the parent
    // transaction's type.
    const bool own = !r.accountNumber.isNull() && r.accountNumber.toLong() == AccountNumber;
    return SplitLineSignedAmount(gZel, r.total, r.transactionType, lineBasicType(r), own, mAccountType,
                                 ParentAccountTransactionType);
}

void frmSplitTransaction::LoadSplitLines() {
    auto* g = msgTransactionView;
    // Drawing is switched off while rows are rebuilt, and the previous Redraw setting is put back
    // afterwards.
    const bool redraw = g->Redraw();
    g->setRedraw(false);
    ClearGrid(g, true);
    try {
        dao::RecordsetPtr rs = gDb->OpenRecordset(kSelectTempSplit + QStringLiteral(" ORDER BY TransactionRecordNumber"),
                                                  dao::dbOpenSnapshot);
        // Record numbers are collected and the recordset closed before AddLineRow reads each line
        // on its own.
        std::vector<int32_t> lines;
        for (; !rs->EOF_(); rs->MoveNext())
            lines.push_back(rs->Fields("TransactionRecordNumber").toLong());
        rs->Close();
        for (int32_t n : lines)
            AddLineRow(n);
    } catch (const std::exception&) {
        rt::MsgBox(QStringLiteral("不能读取分解交易。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
    }
    g->setRedraw(redraw);
    // Mode 1 makes FitCommentColumn refill every comment, even when the width does not change.
    FitCommentColumn(1);
    UpdateSplitTotal();
    UpdateCommandButtons();
}

void frmSplitTransaction::AddLineRow(int32_t n) {
    auto* g = msgTransactionView;
    // The new row is inserted above the blank last row, so that row stays last, and it copies the
    // blank row's height; RowData keeps the line's record number.
    const int row = g->Rows() - 1;
    g->AddItem(QString(), row);
    g->setRowData(row, n);
    g->setRowHeight(row, g->RowHeight(g->Rows() - 1));
    FillLineCells(row);
}

// Column 0 stacks the category (with ":" and the sub-category when there is one) and up to two
// classification texts, joined by "\r", one per text line counted by SetLineRowHeights. Every text
// is cut to the column width.
void frmSplitTransaction::FillLineCells(int row) {
    auto* g = msgTransactionView;
    const std::optional<RegisterRecord> r = readLine(g->RowData(row));
    if (!r)
        return;
    const StoredRegisterSource source;
    const int32_t b = lineBasicType(*r);
    const auto cut = [&](const QString& text, int col) {
        return gZel.LimitedStr(text, g->font(), static_cast<float>(g->ColWidth(col)), true, 1, false, true);
    };
    QString category = CellCategory(0, *r, AccountNumber, mBasicAccountType, b, true, source).toString();
    if (!category.isEmpty()) {
        const QString sub = CellSubCategoryOrAccount(0, *r, AccountNumber, source).toString();
        if (!sub.isEmpty())
            category += QLatin1Char(':') + sub;
    }
    // When a line's category equals gReservedSplit, the classification cells are read with isSplit
    // set.
    const bool isSplit = category == gReservedSplit;
    const auto pair = [&](const rt::Variant& item, const rt::Variant& sub) {
        QString text = item.toString();
        if (!text.isEmpty() && !sub.toString().isEmpty())
            text += QLatin1Char(':') + sub.toString();
        return text;
    };
    const QString c1 = pair(CellClassification1Item(0, *r, AccountNumber, isSplit, source),
                            CellClassification1SubItem(0, *r, AccountNumber, isSplit, source));
    const QString c2 = pair(CellClassification2Item(0, *r, AccountNumber, isSplit, source),
                            CellClassification2SubItem(0, *r, AccountNumber, isSplit, source));
    QStringList parts{cut(category, 0)};
    if (mClassificationCount > 0)
        parts << cut(c1, 0);
    if (mClassificationCount > 1)
        parts << cut(c2, 0);
    g->setTextMatrix(row, 0, parts.join(QLatin1Char('\r')));
    // The signed amount is formatted with thousands separators and two decimals, e.g. -1234.5
    // becomes "-1,234.50".
    g->setTextMatrix(row, 2, cut(rt::Format(rt::Variant(signedLineAmount(*r)), QStringLiteral("#,##0.00")), 2));
}

// The comment is filled apart from the other cells because column 1 changes width, and
// RefitCommentTexts refills it on every data row.
void frmSplitTransaction::FillCommentCell(int row) {
    auto* g = msgTransactionView;
    const std::optional<RegisterRecord> r = readLine(g->RowData(row));
    if (!r)
        return;
    const StoredRegisterSource source;
    const QString text = InvestmentCommentText(*r, AccountNumber, lineBasicType(*r), source);
    g->setTextMatrix(row, 1, gZel.LimitedStr(text, g->font(), static_cast<float>(g->ColWidth(1)), true, 1, false, true));
}

void frmSplitTransaction::RefitCommentTexts() {
    for (int row = msgTransactionView->FixedRows(); row < msgTransactionView->Rows() - 1; ++row)
        FillCommentCell(row);
}

// Sizes the comment column to the room the other columns leave. Redraw is switched on while
// measuring and then put back. It returns true, after refilling the comments, when mode is 1 or
// the width changed.
bool frmSplitTransaction::FitCommentColumn(int mode) {
    auto* g = msgTransactionView;
    const bool redraw = g->Redraw();
    if (!redraw)
        g->setRedraw(true);
    const double before = g->ColWidth(1);
    double others = 0;
    // The last column (width 0) is left out of the sum.
    for (int c = 0; c < g->Cols() - 1; ++c)
        if (c != 1)
            others += g->ColWidth(c);
    // The inner width of the grid: no horizontal scroll bar, room for the vertical one.
    const double pixel = vbf::twipsPerPixelX(this);
    double width = g->Width() - others - 4 * pixel;
    g->setColWidth(1, std::max(0.0, width));
    // Shrinks column 1 one pixel at a time until the zero-width last column counts as visible,
    // stopping at one pixel. E.g. 6795 - (2648 + 1500) - 4 * 15 = 2587 to start.
    while (!g->ColIsVisible(g->Cols() - 1) && width > pixel) {
        width -= pixel;
        g->setColWidth(1, width);
    }
    g->setRedraw(redraw);
    if (mode == 1 || g->ColWidth(1) != before) {
        RefitCommentTexts();
        return true;
    }
    return false;
}

void frmSplitTransaction::SetLineRowHeights() {
    auto* g = msgTransactionView;
    // Text lines per row are the classification count plus one, capped at 3: a count of 0 gives 1
    // line, and a count of 5 gives 3.
    const int k = mClassificationCount <= 2 ? mClassificationCount + 1 : 3;
    const double h = g->GridLineWidth() * vbf::twipsPerPixelY(this) + mRowHeight * k;
    // The blank last row gets the height too; AddLineRow copies it, so new rows match.
    for (int row = g->FixedRows(); row < g->Rows(); ++row)
        g->setRowHeight(row, h);
}

// Sums the signed amounts of every split line and shows what remains unassigned against
// TotalValue.
void frmSplitTransaction::UpdateSplitTotal() {
    rt::Currency sum;
    try {
        dao::RecordsetPtr rs = gDb->OpenRecordset(kSelectTempSplit, dao::dbOpenSnapshot);
        std::vector<int32_t> lines;
        for (; !rs->EOF_(); rs->MoveNext())
            lines.push_back(rs->Fields("TransactionRecordNumber").toLong());
        rs->Close();
        for (int32_t n : lines)
            if (const std::optional<RegisterRecord> r = readLine(n))
                sum += signedLineAmount(*r);
        // mSplitTotal is set only after the whole sum is read, so a failed read keeps the previous
        // total in the label.
        mSplitTotal = sum;
    } catch (const std::exception&) {
        rt::MsgBox(QStringLiteral("不能读取分解交易。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
    }
    const SplitAmountTexts texts = SplitUnassignedTexts(TotalValue, ParentAccountEditTransactionType, mSplitTotal);
    lblUnassignedTitle->setCaption(texts.Title);
    lblUnassigned->setCaption(texts.Amount);
}

void frmSplitTransaction::UpdateCommandButtons() {
    const bool editing = mEditMode != 0;
    const int row = msgTransactionView->Row();
    cmdNew->setEnabled(!editing);
    cmdEdit->setEnabled(!editing && isDataRow(row));
    cmdDelete->setEnabled(!editing && isDataRow(row));
    // Delete All needs at least one data row besides the heading and the blank row.
    cmdDeleteAll->setEnabled(!editing && msgTransactionView->Rows() > msgTransactionView->FixedRows() + 1);
    cmdEditOK->setEnabled(editing);
    cmdEditCancel->setEnabled(editing);
    cmdDone->setEnabled(!editing);
    cmdCancel->setEnabled(!editing);
    // Enter and Esc act on the line while one is edited and on the dialog otherwise.
    (editing ? cmdEditOK : cmdDone)->setDefault(true);
    (editing ? cmdEditCancel : cmdCancel)->setCancel(true);
}

void frmSplitTransaction::selectRow(int row) {
    SelectGridRow(0, msgTransactionView, mReactToGridEvents, true, row);
}

// kind 1 adds the line whose record number is key; kind 2 refills grid row key; kind 4 removes
// grid row key. Any other kind only restores Redraw.
void frmSplitTransaction::RefreshAfterLineChange(int kind, int32_t key) {
    auto* g = msgTransactionView;
    const bool redraw = g->Redraw();
    g->setRedraw(false);
    if (kind == 1) {
        AddLineRow(key);
        // After AddLineRow the new line is the row just above the blank one.
        FillCommentCell(g->Rows() - 2);
        SelectGridRow(1, g, mReactToGridEvents, false, key);
    } else if (kind == 2) {
        FillLineCells(key);
        FillCommentCell(key);
        selectRow(key);
    } else if (kind == 4) {
        if (g->Rows() > g->FixedRows() + 1)
            g->RemoveItem(key);
        else
            g->setRows(g->FixedRows());
    }
    g->setRedraw(redraw);
    if (kind == 1 || kind == 2 || kind == 4) {
        FitCommentColumn(0);
        UpdateSplitTotal();
        UpdateCommandButtons();
    }
}

void frmSplitTransaction::RestoreCellFocus() {
    // Focus goes back to the last focused control if it can still take it, or else to the grid.
    QWidget* target = mLastFocusedControl;
    if (!target || !target->isVisible() || !target->isEnabled())
        target = msgTransactionView;
    if (target->isVisible() && target->isEnabled())
        target->setFocus();
}

// ------------------------------------------------------------------------------------------------
// Commands
// ------------------------------------------------------------------------------------------------

void frmSplitTransaction::cmdNew_Click() {
    // A new line starts on the blank last row.
    selectRow(msgTransactionView->Rows() - 1);
    BeginEditLine(1);
}
void frmSplitTransaction::cmdEdit_Click() { BeginEditLine(2); }
// Edit OK keeps the line and Edit Cancel drops it; both end editing through EndEditLine.
void frmSplitTransaction::cmdEditOK_Click() { EndEditLine(false, true, 0); }
void frmSplitTransaction::cmdEditCancel_Click() { EndEditLine(true, true, 0); }

void frmSplitTransaction::cmdDelete_Click() {
    // Only a Yes answer goes on; any other answer returns with nothing changed.
    if (rt::MsgBox(QStringLiteral("删除此交易后将不能恢复。\r\n\r\n确实要删除此交易吗？"), rt::vbYesNo | rt::vbQuestion,
                   gAppTitle) != rt::vbYes)
        return;
    const int row = msgTransactionView->Row();
    bool deleted = false;
    if (isDataRow(row)) {
        try {
            // The hourglass lasts until the end of the try block, including when the call throws.
            rt::HourglassCursor hourglass;
            // The grid row's RowData holds the record number that the library deletes.
            rt::Variant n(msgTransactionView->RowData(row));
            deleted = gZel.ModifyTransactionRecordTableRecord(zelMTRTDel, gDb, rsTransactionRecord, n, zelTTNone,
                                                              rt::Variant::missing(), rt::Variant::missing(), zelTRTNone,
                                                              rt::Variant::missing(), rt::Variant::missing(),
                                                              rt::Variant::missing(), rt::Variant::missing(),
                                                              rt::Variant::missing(), rt::Variant::missing(),
                                                              rt::Variant::missing(), rt::Variant::missing(),
                                                              rt::Variant::missing(), rt::Variant::missing(), zelTFTNone,
                                                              rt::Variant::missing(), rt::Variant::missing(),
                                                              rt::Variant::missing(), rt::Variant::missing(),
                                                              rt::Variant::missing(), zelFTNone, rt::Variant::missing(),
                                                              rt::Variant::missing(), gFundOrderType);
        } catch (const std::exception&) {
            deleted = false;
        }
    }
    // A failed delete, or a row that is not a data row, shows a message and leaves the grid as it
    // was.
    if (!deleted)
        rt::MsgBox(QStringLiteral("不能删除此交易。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
    else
        RefreshAfterLineChange(4, row);
    RestoreCellFocus();
}

void frmSplitTransaction::cmdDeleteAll_Click() {
    if (rt::MsgBox(QStringLiteral("删除交易后将不能恢复。\r\n\r\n确实要删除所有交易吗？"), rt::vbYesNo | rt::vbQuestion,
                   gAppTitle) != rt::vbYes)
        return;
    bool deleted = false;
    try {
        rt::HourglassCursor hourglass;
        deleted = gZel.ModifyTempSplitTransactionRecord(zelMTSTRTDelAllTempSplit, gDb, rt::Variant::missing(),
                                                        rt::Variant::missing(), rt::Variant::missing(), gFundOrderType);
    } catch (const std::exception&) {
        deleted = false;
    }
    if (!deleted)
        rt::MsgBox(QStringLiteral("不能删除交易。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
    // The grid is reloaded even after a failure, so it shows whatever lines remain.
    LoadSplitLines();
    RestoreCellFocus();
}

// Removes the copy taken when the dialog opened; a false return or a throw shows a message and
// returns false.
bool frmSplitTransaction::DropSavedLines() {
    try {
        if (gZel.ModifyTempSplitTransactionRecord(zelMTSTRTDelAllSaveTempSplit, gDb, rt::Variant::missing(),
                                                  rt::Variant::missing(), rt::Variant::missing(), gFundOrderType))
            return true;
    } catch (const std::exception&) {
    }
    rt::MsgBox(QStringLiteral("不能删除分解交易的备份。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
    return false;
}

// Puts the lines back from the copy taken when the dialog opened; a false return or a throw shows
// a message and returns false.
bool frmSplitTransaction::RestoreSavedLines() {
    try {
        if (gZel.ModifyTempSplitTransactionRecord(zelMTSTRTCopyFromSaveTempSplit, gDb, rt::Variant::missing(),
                                                  rt::Variant::missing(), rt::Variant::missing(), gFundOrderType))
            return true;
    } catch (const std::exception&) {
    }
    rt::MsgBox(QStringLiteral("不能恢复分解交易。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
    return false;
}

void frmSplitTransaction::cmdDone_Click() {
    // Done and Cancel are ignored while a line is being edited.
    if (mEditMode != 0)
        return;
    // A remainder left unassigned, shown all along under the lines, is accepted: it stays with
    // the transaction without a category of its own.
    if (!DropSavedLines())
        return;
    // A new parent transaction with no amount takes the split total, e.g. 0 with lines summing to
    // 150.00 becomes 150.00.
    if (TotalValue == rt::Currency() && ParentAccountEditTransactionType == zelMTRTNew)
        TotalValue = mSplitTotal;
    Cancel = false;
    // mClosing lets the close that follows pass through closeEvent.
    mClosing = true;
    Hide();
}

void frmSplitTransaction::cmdCancel_Click() {
    if (mEditMode != 0)
        return;
    // The lines go back to what they were when the dialog opened; only then is the copy dropped,
    // so a failed restore loses nothing.
    if (!RestoreSavedLines())
        return;
    // Cancel closes even if dropping the copy fails; that failure has already been reported.
    DropSavedLines();
    Cancel = true;
    mClosing = true;
    Hide();
}

void frmSplitTransaction::closeEvent(QCloseEvent* e) {
    // Closes made by Done, Cancel or unloading go through normally.
    if (mClosing || isUnloaded()) {
        vbf::Form::closeEvent(e);
        return;
    }
    // The close box is Cancel: a line being edited is dropped first, then the lines are put back.
    e->ignore();
    if (mEditMode != 0)
        EndEditLine(true, true, 0);
    // If the edit could not be ended, the dialog stays open.
    if (mEditMode == 0)
        cmdCancel_Click();
}

// ------------------------------------------------------------------------------------------------
// Grid events
// ------------------------------------------------------------------------------------------------

void frmSplitTransaction::msgTransactionView_GotFocus() { mLastFocusedControl = msgTransactionView; }

void frmSplitTransaction::msgTransactionView_DblClick() {
    auto* g = msgTransactionView;
    // Over the heading row nothing starts; below the rows (no row under the mouse) it does.
    const bool overHeading = g->MouseRow() >= 0 && g->MouseRow() < g->FixedRows();
    if (overHeading || mEditMode != 0)
        return;
    if (isDataRow(g->Row()))
        BeginEditLine(2);
    else if (g->Row() == g->Rows() - 1)
        BeginEditLine(1);
}

void frmSplitTransaction::msgTransactionView_KeyPress(int& KeyAscii) {
    // Enter acts as a double click on the current row.
    if (KeyAscii == 13)
        msgTransactionView_DblClick();
}

void frmSplitTransaction::msgTransactionView_EnterCell() {
    // Only when mReactToGridEvents is set; moving to another cell while nothing is edited
    // refreshes which buttons apply.
    if (mReactToGridEvents && mEditMode == 0)
        UpdateCommandButtons();
}

void frmSplitTransaction::msgTransactionView_LeaveCell() {
    // Leaving the cell while a line is edited keeps the edit, as Edit OK does.
    if (mReactToGridEvents && mEditMode != 0)
        EndEditLine(false, true, 0);
}

void frmSplitTransaction::msgTransactionView_MouseMove(int Button, int, double, double) {
    // Dragging with button 1 held moves the selection while nothing is edited; a drag over the
    // heading selects the first data row.
    if (Button != 1 || mEditMode != 0)
        return;
    auto* g = msgTransactionView;
    int r = g->MouseRow();
    if (r < 0 || r > g->Rows() - 1)
        return;
    if (r < g->FixedRows())
        r = g->FixedRows();
    selectRow(r);
    UpdateCommandButtons();
}

void frmSplitTransaction::msgTransactionView_Scroll() {
    // The editors are moved so they stay over the edited row when the grid scrolls.
    if (mEditMode != 0)
        PlaceEditCells();
}

namespace {
// The category and classification checks hand a whole transaction to this dialog, and so does the
// register's split command, for the transaction selected in it (both set again for every main
// window made, so that nothing a former window left in their place survives).
const ViewInstaller installFrmSplitTransaction([](frmMain&) {
    // Both paths open the dialog through ShowSplitTransaction; this one passes back Cancel and the
    // total unchanged.
    SetSplitDialogRunner([](const SplitDialogRequest& r) {
        const SplitTransactionResult result =
            ShowSplitTransaction(r.accountNumber, r.isPaymentCalendarTransaction, r.parentEditTransactionType,
                                 r.parentTransactionType, r.totalValue);
        return SplitDialogResult{result.Cancel, result.TotalValue};
    });
    RegisterDialogHooks().splitTransaction = [](int32_t account, int32_t parentEditType, int32_t type,
                                                rt::Currency& total) {
        const SplitTransactionResult result = ShowSplitTransaction(account, false, parentEditType, type, total);
        // The caller's total is changed only when the split was accepted, and the return value is
        // true exactly then.
        if (!result.Cancel)
            total = result.TotalValue;
        return !result.Cancel;
    };
});
} // namespace

SplitTransactionResult ShowSplitTransaction(int32_t accountNumber, bool isPaymentCalendarTransaction,
                                            int32_t parentEditTransactionType, int32_t parentTransactionType,
                                            rt::Currency totalValue) {
    // The inputs are set before Show so that Form_FirstPaint sees them; the modal Show returns
    // once the dialog hides, and the results are read before Unload.
    auto* dialog = new frmSplitTransaction(MainWindow());
    dialog->AccountNumber = accountNumber;
    dialog->IsPaymentCalendarTransaction = isPaymentCalendarTransaction;
    dialog->ParentAccountEditTransactionType = parentEditTransactionType;
    dialog->ParentAccountTransactionType = parentTransactionType;
    dialog->TotalValue = totalValue;
    dialog->Show(vbf::vbModal, MainWindow());
    const SplitTransactionResult result{dialog->Cancel, dialog->TotalValue};
    vbf::Unload(dialog);
    return result;
}
