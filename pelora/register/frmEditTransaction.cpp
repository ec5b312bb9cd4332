// The transaction edit dialog: its controls, the first paint that settles the mode, the leave and
// choice checks of its fields, and the commands of its pop-up menu (split, flag, void).
#include "pelora/register/frmEditTransaction.h"

#include <vector>

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/frmSplitTransaction.h"
#include "pelora/register/modAccountRegister.h"
#include "pelora/register/modAccountRegister_Source.h"
#include "pelora/register/frmSplitTransaction_CellSource.h"
#include "pelora/tryStep.h"
#include "platform/db/Dao.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Units.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>

namespace {

// The captions are UTF-8 literals, so fromUtf8 keeps their Chinese text intact.
vbf::Menu* menuItem(vbf::Menu* parent, const char* name, const char* caption) {
    auto* m = new vbf::Menu(parent, QString::fromUtf8(caption));
    m->setName(QString::fromLatin1(name));
    return m;
}

// The right button released over the field frame opens the dialog's pop-up menu.
class FramePopupFilter : public QObject {
public:
    explicit FramePopupFilter(frmEditTransaction* f) : QObject(f), m_form(f) {}
    // A right-button release reaches the form as button 2 with shift 0 and the local position,
    // which is the same call a label's MouseUp makes. Returning true stops the frame from handling
    // that release itself; every other event passes through.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::RightButton) {
                m_form->fraEditTransaction_MouseUp(2, 0, me->position().x(), me->position().y());
                return true;
            }
        }
        return false;
    }

private:
    frmEditTransaction* m_form;
};

} // namespace

namespace {
// The field frame holds two columns: the right one's fields end at 7935 twips.
constexpr double kFrameWidth = 8055;
} // namespace

// Every field is made here hidden, and in its column only; the rows are set later. The load below
// reads the row height and the classification names the first paint needs.
frmEditTransaction::frmEditTransaction(QWidget* owner) : vbf::Form(owner) {
    setObjectName(QStringLiteral("frmEditTransaction"));
    setCaption(QStringLiteral("编辑交易"));
    setBorderStyle(vbf::vbFixedDialog);
    setStartUpPosition(vbf::vbStartUpOwner);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The width is the frame plus a 120-twip margin on each side: 8055 + 240 = 8295 twips. The
    // height is provisional, because PlaceButtons fits it once the frame's height is known.
    resize(qRound((kFrameWidth + 240) / vbf::twipsPerPixelX(this)), qRound(6000 / vbf::twipsPerPixelY(this)));

    fraFrequency = new vbf::Frame(this);
    fraFrequency->setName(QStringLiteral("fraFrequency"));
    fraFrequency->setBorderStyle(0);
    fraFrequency->Move(120, 60, 5775, 780);
    lblFrequency = new vbf::Label(fraFrequency, QStringLiteral("频率: 每(&E)"));
    lblFrequency->setName(QStringLiteral("lblFrequency"));
    lblFrequency->Move(0, 75, 1335, 195);
    txtFrequencyExtInfo = new vbf::TextBox(fraFrequency);
    txtFrequencyExtInfo->setName(QStringLiteral("txtFrequencyExtInfo"));
    txtFrequencyExtInfo->Move(1380, 0, 735, 315);
    cboFrequencyType = new vbf::ComboBox(fraFrequency, 2);
    cboFrequencyType->setName(QStringLiteral("cboFrequencyType"));
    cboFrequencyType->Move(2160, 0, 1455, 315);
    lblLastDueDate = new vbf::Label(fraFrequency, QStringLiteral("截止日期(&L):"));
    lblLastDueDate->setName(QStringLiteral("lblLastDueDate"));
    lblLastDueDate->Move(0, 450, 1335, 195);
    txtLastDueDate = new vbf::TextBox(fraFrequency);
    txtLastDueDate->setName(QStringLiteral("txtLastDueDate"));
    txtLastDueDate->Move(1380, 390, 1455, 315);
    txtLastDueDate->setEnabled(false);
    lblLastDueDateComment = new vbf::Label(fraFrequency, QStringLiteral("(置空表示永久)"));
    lblLastDueDateComment->setName(QStringLiteral("lblLastDueDateComment"));
    lblLastDueDateComment->Move(2880, 450, 1800, 195);

    fraEditTransaction = new vbf::Frame(this);
    fraEditTransaction->setName(QStringLiteral("fraEditTransaction"));
    fraEditTransaction->Move(120, 900, kFrameWidth, 3000);
    // Caption slots 0, 17 and 18 are empty and are filled at run time: 17 takes the void or flag
    // name and 18 the flag's mark (see showFlagState).
    const char* captions[] = {"",          "资金帐户(&A):", "帐户项目(&I):", "转出帐户(&F):", "转入帐户(&O):",
                              "收付人(&Y):", "收支类别(&C):", "分类1:",        "分类2:",        "交易费用(&S):",
                              "注释(&M):",  "号码(&N):",     "交易类型(&V):", "日期(&D):",     "数量(&Q):",
                              "价格(&P):",  "合计(&T):",     "",              ""};
    // The designed columns: labels of the left column at 120, of the right column at 4800 (right
    // aligned); the layout moves the rows up and down, never sideways (the comment excepted).
    for (int i = 0; i < 19; ++i) {
        auto* l = lblET.add(i, new vbf::Label(fraEditTransaction, QString::fromUtf8(captions[i])));
        // Labels 11 to 16 (number, type, date, quantity, price, total) form the right column and
        // are right aligned with alignment 1; the rest are left aligned at 120.
        if (i >= 11 && i <= 16)
            l->Move(4800, 240, 1335, 195);
        else
            l->Move(120, 240, 1095, 195);
        l->setAlignment(i >= 11 && i <= 16 ? 1 : 0);
        l->hide();
    }
    // Three labels leave the two columns: 0 spans 3615 twips of the left column, 17 ends at 4755
    // just before the right column, and 18 is a narrow 375-twip label in the right column.
    lblET(0)->Move(120, 240, 3615, 195);
    lblET(17)->Move(3780, 240, 975, 195);
    lblET(17)->setAlignment(1);
    lblET(18)->Move(4800, 240, 375, 195);
    for (int i = 0; i < 13; ++i) {
        // List 12 (the transaction type) is built with style 2, which takes no typing;
        // FieldLeaveCheck never writes typed text into a style-2 list.
        auto* c = cboET.add(i, new vbf::ComboBox(fraEditTransaction, i == 12 ? 2 : 0));
        // The category (5), number (11) and type (12) lists keep the order in which they are
        // filled; all others sort.
        c->setSorted(i != 5 && i != 11 && i != 12);
        // Lists 0 to 4 take the full left width of 3495 twips. Lists 5 to 10 come in pairs, the
        // odd index at 1260 and the even at 3000: category and subcategory, then the item and
        // sub-item of each of the two classifications. Lists 11 and 12 sit in the right column at
        // 6180.
        if (i <= 4)
            c->Move(1260, 240, 3495);
        else if (i <= 10)
            c->Move(i % 2 == 1 ? 1260 : 3000, 240, 1755);
        else
            c->Move(6180, 240, 1755);
        c->hide();
    }
    // The type list (no typing) is as high as the other lists, so that it fits its row.
    cboET(12)->setHeight(cboET(0)->Height());
    // Box 0 (commission) and box 1 (comment, full width) sit at 1260 in the left column; box 2
    // (date), 3 (quantity), 4 (price) and 5 (total) sit at 6180 in the right column.
    for (int i = 0; i < 6; ++i) {
        auto* t = txtET.add(i, new vbf::TextBox(fraEditTransaction));
        t->Move(i == 0 || i == 1 ? 1260 : 6180, 240, i == 1 ? 3495 : 1755);
        t->hide();
    }
    // The four amount boxes (commission, quantity, price and total) are right aligned like their
    // labels.
    for (int i : {0, 3, 4, 5})
        txtET(i)->setAlignment(1);

    cmdOK = new vbf::CommandButton(this, QStringLiteral("确定"));
    cmdOK->setName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new vbf::CommandButton(this, QStringLiteral("取消"));
    cmdCancel->setName(QStringLiteral("cmdCancel"));
    cmdCancel->setCancel(true);
    cmdAllDonotEnterNow = new vbf::CommandButton(this, QStringLiteral("全部以后再输入(&R)"));
    cmdAllDonotEnterNow->setName(QStringLiteral("cmdAllDonotEnterNow"));

    // The designed tab order: every field label directly before its field, so that a label's access
    // key moves the focus to its field; Tab visits the fields as they are read, not as made.
    const std::vector<vbf::Control*> tabOrder = {
        fraFrequency, lblFrequency, txtFrequencyExtInfo, cboFrequencyType, lblLastDueDate, txtLastDueDate,
        lblLastDueDateComment, fraEditTransaction, lblET(0), lblET(17), lblET(1), cboET(0), lblET(2), cboET(1),
        lblET(12), cboET(12), lblET(13), txtET(2), lblET(3), cboET(2), lblET(4), cboET(3), lblET(5), cboET(4),
        lblET(6), cboET(5), cboET(6), lblET(7), cboET(7), cboET(8), lblET(8), cboET(9), cboET(10), lblET(14),
        txtET(3), lblET(15), txtET(4), lblET(16), txtET(5), lblET(9), txtET(0), lblET(10), txtET(1), lblET(11),
        cboET(11), lblET(18), cmdOK, cmdCancel, cmdAllDonotEnterNow};
    // The tab index follows the position in the vector above, starting at 0.
    for (std::size_t i = 0; i < tabOrder.size(); ++i)
        tabOrder[i]->setTabIndex(int(i));

    // The menu is never shown in a menu bar; PopupMenu opens it on a right-button release.
    mnuET = new vbf::Menu(this, QStringLiteral("编辑"));
    mnuET->setName(QStringLiteral("mnuET"));
    mnuET->setVisible(false);
    mnuETOK = menuItem(mnuET, "mnuETOK", "确定(&O)");
    mnuETCancel = menuItem(mnuET, "mnuETCancel", "取消(&C)");
    mnuETAllDonotEnterNow = menuItem(mnuET, "mnuETAllDonotEnterNow", "全部以后再输入(&D)");
    mnuETSplitSepBar = menuItem(mnuET, "mnuETSplitSepBar", "-");
    mnuETSplit = menuItem(mnuET, "mnuETSplit", "分解(&S)...");
    mnuETMarkAsSepBar = menuItem(mnuET, "mnuETMarkAsSepBar", "-");
    mnuETMarkAs = menuItem(mnuET, "mnuETMarkAs", "标记为(&M)");
    // Flag entry 0 starts without a caption. The flag loops walk the array with exists(i), so they
    // cope with any number of entries.
    mnuETMarkAsFlag.add(0, new vbf::Menu(mnuETMarkAs, QString()));
    mnuETMarkAsVoidSepBar = menuItem(mnuETMarkAs, "mnuETMarkAsVoidSepBar", "-");
    mnuETMarkAsVoid = menuItem(mnuETMarkAs, "mnuETMarkAsVoid", "作废(&V)");
    mnuETAddToPaymentCalendarSepBar = menuItem(mnuET, "mnuETAddToPaymentCalendarSepBar", "-");
    mnuETAddToPaymentCalendar = menuItem(mnuET, "mnuETAddToPaymentCalendar", "加入收付日历(&A)...");

    connect(this, &vbf::Form::FirstPaint, this, &frmEditTransaction::Form_FirstPaint);
    cboET.on(&vbf::ComboBox::Click, this, [this](int i) { cboET_Click(i); });
    cboET.on(&vbf::ComboBox::Change, this, [this](int i) { cboET_Change(i); });
    cboET.on(&vbf::ComboBox::GotFocus, this, [this](int i) { cboET_GotFocus(i); });
    cboET.on(&vbf::ComboBox::LostFocus, this, [this](int i) { cboET_LostFocus(i); });
    cboET.on(&vbf::ComboBox::DropDown, this, [this](int i) { cboET_DropDown(i); });
    for (int i = 0; i < 13; ++i) {
        // Key events are connected list by list with the index captured, since they carry the key
        // code by reference.
        connect(cboET(i), &vbf::ComboBox::KeyDown, this, [this, i](int& k, int s) { cboET_KeyDown(i, k, s); });
        connect(cboET(i), &vbf::ComboBox::KeyUp, this, [this, i](int& k, int s) { cboET_KeyUp(i, k, s); });
    }
    txtET.on(&vbf::TextBox::GotFocus, this, [this](int i) { txtET_GotFocus(i); });
    txtET.on(&vbf::TextBox::LostFocus, this, [this](int i) { txtET_LostFocus(i); });
    connect(cboFrequencyType, &vbf::ComboBox::Click, this, &frmEditTransaction::cboFrequencyType_Click);
    connect(cboFrequencyType, &vbf::ComboBox::GotFocus, this, [this] { mLastFocusedControl = cboFrequencyType; });
    connect(cboFrequencyType, &vbf::ComboBox::LostFocus, this, [this] {
        // The frequency type is applied only when the focus moves to another control of this
        // dialog that is not Cancel or enter-later (see leaveChecks).
        if (leaveChecks(QApplication::focusWidget()))
            OnFrequencyTypeChanged();
    });
    connect(txtFrequencyExtInfo, &vbf::TextBox::GotFocus, this, [this] { mLastFocusedControl = txtFrequencyExtInfo; });
    connect(txtFrequencyExtInfo, &vbf::TextBox::LostFocus, this, &frmEditTransaction::txtFrequencyExtInfo_LostFocus);
    connect(txtLastDueDate, &vbf::TextBox::GotFocus, this, [this] { mLastFocusedControl = txtLastDueDate; });
    connect(txtLastDueDate, &vbf::TextBox::LostFocus, this, &frmEditTransaction::txtLastDueDate_LostFocus);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmEditTransaction::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmEditTransaction::cmdCancel_Click);
    connect(cmdAllDonotEnterNow, &vbf::CommandButton::Click, this, &frmEditTransaction::cmdAllDonotEnterNow_Click);
    // A button released under the mouse hands the focus back to the field the user was in, so
    // that after a refused OK the caret stands in a field, not on the button.
    for (vbf::CommandButton* b : {cmdOK, cmdCancel, cmdAllDonotEnterNow})
        connect(b, &vbf::CommandButton::MouseUp, this, [this] { RestoreFieldFocus(); });
    connect(mnuETOK, &vbf::Menu::Click, this, &frmEditTransaction::cmdOK_Click);
    connect(mnuETCancel, &vbf::Menu::Click, this, &frmEditTransaction::cmdCancel_Click);
    connect(mnuETAllDonotEnterNow, &vbf::Menu::Click, this, &frmEditTransaction::cmdAllDonotEnterNow_Click);
    connect(mnuETSplit, &vbf::Menu::Click, this, &frmEditTransaction::mnuETSplit_Click);
    mnuETMarkAsFlag.on(&vbf::Menu::Click, this, [this](int i) { mnuETMarkAsFlag_Click(i); });
    connect(mnuETMarkAsVoid, &vbf::Menu::Click, this, &frmEditTransaction::mnuETMarkAsVoid_Click);
    connect(mnuETAddToPaymentCalendar, &vbf::Menu::Click, this, &frmEditTransaction::mnuETAddToPaymentCalendar_Click);
    // The right-button release over the frame and over each of its labels leads to the same pop-up
    // menu.
    fraEditTransaction->installEventFilter(new FramePopupFilter(this));
    for (int i = 0; i < 19; ++i)
        connect(lblET(i), &vbf::Label::MouseUp, this, [this](int button, int shift, double x, double y) {
            fraEditTransaction_MouseUp(button, shift, x, y);
        });

    // --- the load ---------------------------------------------------------------------------------
    mComboChecked.fill(true);
    // A row is as high as the taller of a list and a text box.
    mRowHeight = std::max(cboET(0)->Height(), txtET(0)->Height());
    // Labels 0 and 17 are centred in the first row, whose top is 180: with a 315-twip row and a
    // 195-twip label, the top is 180 + 60 = 240.
    for (int i : {0, 17})
        lblET(i)->setTop(180 + (mRowHeight - lblET(i)->Height()) / 2);
    // Until the user enters a field, the date box is where RestoreFieldFocus and
    // CommitFocusedField send the focus.
    mLastFocusedControl = txtET(2);
    try {
        dao::RecordsetPtr rs = gDb->OpenRecordset(
            QStringLiteral("SELECT ClassificationName FROM Classification ORDER BY ClassificationNumber"),
            dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            // All classifications are counted, but only the first two names are kept. The first
            // paint maps the count to 0, 1 or 2 to pick the edit area: three classifications give
            // 2.
            if (mClassificationCount < 2)
                mClassificationNames[mClassificationCount] = rs->Fields(0).toString();
            ++mClassificationCount;
        }
        rs->Close();
    } catch (const std::exception&) {
    }
}

frmEditTransaction::~frmEditTransaction() = default;

void frmEditTransaction::Form_FirstPaint() {
    // The setup runs on the first paint only; mPainted also lets cboET_KeyUp re-arm the reaction
    // to list clicks.
    if (mPainted)
        return;
    // A stored row is read when an existing transaction is edited or when an occurrence of a
    // scheduled transaction is entered; a new transaction keeps the type the caller set.
    const bool recordBranch = EditTransactionType == zelMTRTEdit || EnterPaymentCalendarTransactionWork;
    if (recordBranch) {
        // A record that is gone, has no account or (for an occurrence) is no scheduled parent
        // row cannot be edited: the caller sees Cancel.
        const std::optional<RegisterRecord> r = ReadTransactionRow(TransactionRecordNumber);
        const bool usable = r && !r->accountNumber.isNull() &&
                            (!EnterPaymentCalendarTransactionWork ||
                             ((r->transactionRecordType & zelTRTPaymentCalendar) != 0 &&
                              (r->transactionRecordType & zelTRTSplit) == 0));
        if (!usable) {
            mClosing = true;
            Hide();
            return;
        }
        // Check and ATM rows are edited as decreases, and transfer-to and transfer-from rows as
        // one transfer type: a stored zelTTCheck becomes zelTTDecrease here.
        int32_t t = r->transactionType;
        if (t == zelTTCheck || t == zelTTATM)
            t = zelTTDecrease;
        else if (t == zelTTTransferTo || t == zelTTTransferFrom)
            t = zelTTTransfer;
        TransactionType = t;
        // An account whose type cannot be read counts as type 0.
        const int32_t accountType = ReadAccountType(r->accountNumber.toLong()).value_or(0);
        BasicAccountType = gZel.GetAccountTypeInfo(zelAccountTypeBasicAccountType, accountType).toLong();
        // An occurrence is entered as an ordinary transaction, not a scheduled one. Cancel becomes
        // "enter later", and right(4) keeps the menu entry's "(&C)" access-key suffix.
        if (EnterPaymentCalendarTransactionWork) {
            IsPaymentCalendarTransaction = false;
            setCaption(QStringLiteral("输入预期交易"));
            cmdCancel->setCaption(QStringLiteral("以后再输入"));
            mnuETCancel->setCaption(QStringLiteral("以后再输入") + mnuETCancel->Caption().right(4));
        } else {
            IsPaymentCalendarTransaction = (r->transactionRecordType & zelTRTPaymentCalendar) != 0;
            setCaption(IsPaymentCalendarTransaction ? QStringLiteral("编辑预期交易") : QStringLiteral("编辑交易"));
        }
    } else {
        setCaption(IsPaymentCalendarTransaction ? QStringLiteral("编辑预期交易") : QStringLiteral("编辑交易"));
    }
    // Splitting is offered only when the reserved split category is shown for this basic account
    // type and the transaction is not a transfer.
    mSplitAllowed = gZel.GetCategoryInfo(zelCategoryIfShow, zelCAReservedSplit, BasicAccountType, false).toBool() &&
                    TransactionType != zelTTTransfer;

    // The frame and the buttons below it; the frequency frame only for a scheduled transaction.
    const int32_t k = mClassificationCount == 0 ? 0 : (mClassificationCount == 1 ? 1 : 2);
    const int32_t rows = gZel.GetTransactionEditAreaInfo(k, BasicAccountType);
    // The frame's height comes from the row height, the row count and whether the transaction is a
    // fund-account transfer.
    const double frameHeight = EditFrameHeight(mRowHeight, rows, TransactionType == zelTTTransfer && (BasicAccountType & zelBATFund));
    double top = 60;
    fraFrequency->setVisible(IsPaymentCalendarTransaction);
    // With the frequency frame shown, the field frame starts 60 twips below it: 60 + 780 + 60 =
    // 900, its designed top.
    if (IsPaymentCalendarTransaction)
        top = fraFrequency->Top() + fraFrequency->Height() + 60;
    fraEditTransaction->Move(120, top, kFrameWidth, frameHeight);
    // The buttons are placed before the load and again after it, so they follow whatever frame
    // height the load leaves.
    PlaceButtons();
    mPainted = true;
    LoadTransaction();
    PlaceButtons();
    // List clicks start reacting only after the load, so filling the lists does not run any field
    // check.
    mReactToComboClick = true;
}

// The buttons 300 twips below the field frame, the form's height fitted to them.
void frmEditTransaction::PlaceButtons() {
    const double buttonsTop = fraEditTransaction->Top() + fraEditTransaction->Height() + 300;
    const bool allLater = EnterPaymentCalendarTransactionWork && ShowCmdAllDonotEnterNow;
    cmdAllDonotEnterNow->setVisible(allLater);
    // The buttons end at the frame's right edge; OK and Cancel move right into the place of a
    // hidden enter-later button.
    const double right = fraEditTransaction->Left() + fraEditTransaction->Width();
    const double gap = 45, width = 1215;
    cmdAllDonotEnterNow->Move(right - 1800, buttonsTop, 1800, 315);
    // The buttons end at the frame's right edge, 120 + 8055 = 8175 twips. Without enter-later,
    // Cancel spans 6960–8175 and OK starts at 5700. With it, enter-later takes the last 1800
    // twips, Cancel ends 45 twips before it at 6330, and OK starts at 3855.
    const double cancelRight = allLater ? right - 1800 - gap : right;
    cmdCancel->Move(cancelRight - width, buttonsTop, width, 315);
    cmdOK->Move(cancelRight - 2 * width - gap, buttonsTop, width, 315);
    // The border: what the window adds outside the form's own area.
    setHeight(buttonsTop + 315 + 300 + (Height() - QWidget::height() * vbf::twipsPerPixelY(this)));
}

// ------------------------------------------------------------------------------------------------
// The leave and choice checks of the fields
// ------------------------------------------------------------------------------------------------

bool frmEditTransaction::leaveChecks(QWidget* to) const {
    // Checks run only when the focus moves to a control of this dialog. They never run while the
    // dialog is closing or when the focus moves to Cancel or enter-later, so cancelling raises no
    // check message. No focus widget at all counts as a move inside the dialog.
    if (mClosing)
        return false;
    if (!to)
        return true;
    if (to == cmdCancel || to == cmdAllDonotEnterNow)
        return false;
    return isAncestorOf(to);
}

// Checks list `index` and reports whether its entry is accepted. Several cases lay the fields out
// again, because the choice changes which fields are shown.
bool frmEditTransaction::RunFieldCheck(int index) {
    vbf::ComboBox& c = *cboET(index);
    switch (index) {
    case 0:
        // An accepted account goes on to accountChanged, which keeps the split lines in step with
        // it.
        if (!ValidateAccountEntry(c, BasicAccountType, true, true))
            return false;
        return accountChanged();
    case 1:
        if (!ValidateAccountItemEntry(c, BasicAccountType, true, true))
            return false;
        // The chosen item refills the type list. The fields are then laid out for the selected
        // type, or for zelTTNone when no type is selected.
        FillItemTransactionTypeCombo(*cboET(12), c, BasicAccountType, false, 0);
        LayoutFields(cboET(12)->ListIndex() >= 0 ? cboET(12)->ItemData(cboET(12)->ListIndex()) : zelTTNone,
                     c.ListIndex() >= 0);
        return true;
    case 2:
    case 3: {
        // The from and to accounts are investment accounts only in an investment transfer;
        // otherwise they are fund accounts. The list at the other end of the transfer is handed to
        // the check as well.
        const int32_t kind = (BasicAccountType & zelBATInvestment) && mLayoutTransactionType == zelTTTransfer
                                 ? zelBATInvestment
                                 : zelBATFund;
        if (!ValidateAccountEntry(c, kind, true, true, cboET(index == 2 ? 3 : 2)))
            return false;
        // A transfer's from-account chooses the column table of its account type.
        if (index == 2 && mLayoutTransactionType == zelTTTransfer) {
            // In a transfer, an accepted from-account is read again and the fields are laid out
            // anew for its account type.
            ReadSelectedAccount();
            LayoutFields(mLayoutTransactionType, mLayoutHasAccountItem);
        }
        return true;
    }
    case 4:
        return ValidatePayeeEntry(c, true, true);
    case 5:
        return categoryStep();
    case 6:
        return ValidateSubCategoryEntry(c, *cboET(5), BasicAccountType, true, true, cboET(7), cboET(8), cboET(9),
                                        cboET(10));
    case 7:
    case 9:
        return classificationItemStep(index);
    case 8:
    case 10: {
        const int other = index == 8 ? 9 : 7;
        return ValidateClassificationSubItemEntry(c, *cboET(index - 1), index == 8 ? 0 : 1, true, cboET(other),
                                                  cboET(other + 1), cboET(5), cboET(6));
    }
    case 11: {
        // The check numbers are those of the account chosen in the account list, or in the
        // from-account list when that one is hidden; without an account there is no next check
        // number, and the entry that stands for it goes.
        vbf::ComboBox& account = cboET(0)->isVisible() ? *cboET(0) : *cboET(2);
        int32_t accountNumber = 0;
        if (account.ListIndex() < 0) {
            if (c.Text() == gNextCheckNumberText)
                c.setText(QString());
        } else {
            accountNumber = account.ItemData(account.ListIndex());
        }
        return ValidateTransactionNumberEntry(c, accountNumber);
    }
    case 12:
        // Choosing a type lays the fields out for it; no selection lays them out for zelTTNone.
        LayoutFields(c.ListIndex() >= 0 ? c.ItemData(c.ListIndex()) : zelTTNone, cboET(1)->ListIndex() >= 0);
        return true;
    default:
        return true;
    }
}

// The account chosen changed: the split lines follow it; emptied, the lines would be lost, so
// the user is asked first.
bool frmEditTransaction::accountChanged() {
    vbf::ComboBox& c = *cboET(0);
    // The account the split lines belong to, kept for the question, the restore and the move
    // below.
    const int32_t before = mSelectedAccountNumber;
    // An emptied box names no account, whatever line was selected before.
    if (c.Text().trimmed().isEmpty() && c.ListIndex() >= 0)
        picklist::clearSelection(c);
    if (mSplitAllowed) {
        // The count the query returns, or 0 when the read fails; with 0, changing the account
        // touches no split line.
        const int lines = [] {
            int n = 0;
            tryStep([&] {
                dao::RecordsetPtr rs = gDb->OpenRecordset(
                    QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32"),
                    dao::dbOpenSnapshot);
                n = rs->Fields(0).toLong();
                rs->Close();
            });
            return n;
        }();
        // An emptied account with split lines asks first. Refusing restores the old account;
        // agreeing deletes the lines, and a failed delete also restores the old account.
        if (c.ListIndex() < 0 && lines > 0) {
            if (rt::MsgBox(QStringLiteral("没有帐户的交易不能分解。清空帐户将删除此交易的分解。\r\n\r\n确实要清空帐户吗？"),
                           rt::vbYesNo | rt::vbQuestion, gAppTitle) != rt::vbYes) {
                // The account stays as it was, and with it the split.
                FillAccountCombo(c, BasicAccountType, true, before);
                return true;
            }
            bool dropped = false;
            tryStep([&] {
                dropped = gZel.ModifyTempSplitTransactionRecord(zelMTSTRTDelAllTempSplit, gDb, rt::Variant::missing(),
                                                                rt::Variant::missing(), rt::Variant::missing(),
                                                                gFundOrderType);
            });
            if (!dropped) {
                rt::MsgBox(QStringLiteral("不能删除交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
                FillAccountCombo(c, BasicAccountType, true, before);
                return true;
            }
            // The category is reset only when it showed the split entry. A classification item is
            // cleared only when it shows the split entry as well.
            if (cboET(5)->Text() == gReservedSplit) {
                picklist::clearSelection(*cboET(5));
                cboET(5)->setText(QString());
                cboET(5)->setTag(QString());
                for (int i : {7, 9})
                    if (cboET(i)->Text() == gReservedSplit) {
                        picklist::clearSelection(*cboET(i));
                        cboET(i)->setText(QString());
                        cboET(i)->setTag(QString());
                    }
            }
        } else if (c.ListIndex() >= 0 && lines > 0 && c.ItemData(c.ListIndex()) != before) {
            bool moved = false;
            tryStep([&] {
                moved = gZel.ModifyTempSplitTransactionRecord(zelMTSTRTChangeParentAccountNumber, gDb,
                                                              rt::Variant::missing(), rt::Variant(before),
                                                              rt::Variant(c.ItemData(c.ListIndex())), gFundOrderType);
            });
            if (!moved) {
                rt::MsgBox(QStringLiteral("不能修改交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
                FillAccountCombo(c, BasicAccountType, true, before);
                return true;
            }
        }
    }
    // The fields are laid out anew only outside investment accounts.
    ReadSelectedAccount();
    if (!(BasicAccountType & zelBATInvestment))
        LayoutFields(mLayoutTransactionType, mLayoutHasAccountItem);
    return true;
}

// The split entry needs an account to split for: chosen or typed without one, the user is told,
// and the list is emptied and accepted as empty.
bool frmEditTransaction::splitGuard(vbf::ComboBox& list) {
    // This returns true only when it emptied the list; its callers go on with the check either
    // way, so the check sees an empty list.
    if (list.Text().trimmed() != gReservedSplit || !mSplitAllowed || mSelectedAccountType != 255)
        return false;
    rt::MsgBox(QStringLiteral("请先选择一个") +
                   gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, BasicAccountType).toString() +
                   QStringLiteral("帐户后再进行分解交易操作。"),
               rt::vbExclamation, gAppTitle);
    list.setText(QString());
    picklist::clearSelection(list);
    return true;
}

// The amount a split is measured against: the total box when the split is offered, else 0. A
// text that is no amount sends the user to the box, text selected, without a message.
bool frmEditTransaction::readCheckTotal(rt::Currency& total) {
    // The total is reset first, so every return leaves a defined value: 0 when splitting is not
    // offered or the box is empty.
    total = rt::Currency();
    if (!mSplitAllowed)
        return true;
    const QString text = txtET(5)->Text().trimmed();
    if (text.isEmpty())
        return true;
    const NumberEntry e = CheckNumberText(NumberField::Amount, text, true);
    if (!e.accepted) {
        FocusAndSelectAll(txtET(5));
        return false;
    }
    total = e.money;
    return true;
}

// The split or buy dialog may have made accounts, items and payees: the lists show them, each
// keeping its choice.
void frmEditTransaction::RefillListsAfterDialog() {
    // Fund accounts refill their three account lists and the payees. An investment transfer fills
    // its from and to lists with investment accounts; any other investment transaction fills its
    // own list with investment accounts and its from and to lists with fund accounts.
    if (BasicAccountType & zelBATFund) {
        for (int i : {0, 2, 3})
            FillAccountCombo(*cboET(i), zelBATFund, false, 0);
        FillPayeeCombo(*cboET(4), false, 0);
    } else if (BasicAccountType & zelBATInvestment) {
        FillAccountItemCombo(*cboET(1), BasicAccountType, false, 0);
        if (mLayoutTransactionType == zelTTTransfer) {
            FillAccountCombo(*cboET(2), zelBATInvestment, false, 0);
            FillAccountCombo(*cboET(3), zelBATInvestment, false, 0);
        } else {
            FillAccountCombo(*cboET(0), zelBATInvestment, false, 0);
            FillAccountCombo(*cboET(2), zelBATFund, false, 0);
            FillAccountCombo(*cboET(3), zelBATFund, false, 0);
        }
    }
}

void frmEditTransaction::showSplitTotal(rt::Currency total) {
    // The total is formatted with group separators and two decimals, so 1234.5 shows as
    // "1,234.50", and is then selected whole.
    txtET(5)->setText(rt::Format(rt::Variant(total), QStringLiteral("#,##0.00")));
    txtET(5)->setSelStart(0);
    txtET(5)->setSelLength(txtET(5)->Text().size());
}

bool frmEditTransaction::categoryStep() {
    vbf::ComboBox& c = *cboET(5);
    // The split guard runs before the check, so the check sees a split entry without an account
    // already emptied.
    splitGuard(c);
    // What the split and buy dialogs are handed: the transaction as the fields hold it now.
    int32_t number = EditTransactionType == zelMTRTEdit ? TransactionRecordNumber : 0;
    // The record type is scheduled, or void when the void entry is checked, or common; a stored
    // split row adds its split bit to it.
    int32_t recordType =
        IsPaymentCalendarTransaction ? zelTRTPaymentCalendar : (mnuETMarkAsVoid->Checked() ? zelTRTVoid : zelTRTCommon);
    if (EditTransactionType == zelMTRTEdit)
        if (const std::optional<RegisterRecord> r = ReadTransactionRow(TransactionRecordNumber))
            if (r->transactionRecordType & zelTRTSplit)
                recordType += zelTRTSplit;
    // No date passes the latest date; a date that cannot be read sends the user to the date box,
    // and the check is refused.
    rt::Variant date(gZel.zelMaxDate());
    const QString dateText = txtET(2)->Text().trimmed();
    if (!dateText.isEmpty()) {
        try {
            date = rt::Variant(gZel.ConvertToDate(dateText));
        } catch (const std::exception&) {
            FocusAndSelectAll(txtET(2));
            return false;
        }
    }
    const rt::Variant payee =
        cboET(4)->ListIndex() >= 0 ? rt::Variant(cboET(4)->ItemData(cboET(4)->ListIndex())) : rt::Variant::null();
    // The flag is the Tag of the first checked flag entry. A scheduled transaction carries none. A
    // stored one keeps its low four bits under the new flag times 16, so flag 2 with a stored 0x13
    // gives 2 × 16 + 3 = 35.
    int32_t flag = 0;
    for (int i = 0; mnuETMarkAsFlag.exists(i); ++i)
        if (mnuETMarkAsFlag(i)->Checked()) {
            flag = mnuETMarkAsFlag(i)->Tag().toInt();
            break;
        }
    if (IsPaymentCalendarTransaction)
        flag = 0;
    else if (EditTransactionType == zelMTRTEdit)
        flag = flag * 16 + (mStoredFlagType & 15);
    rt::Currency amount;
    if (!readCheckTotal(amount))
        return false;
    // Remembers whether the total was empty (0) before the check, so the total box is filled only
    // for a total the user left empty.
    const rt::Currency before = amount;
    bool listsChanged = false;
    const bool ok = ValidateCategoryEntry(c, mSelectedAccountNumber, mLayoutTransactionType, EditTransactionType, number,
                                          recordType, date, cboET(11)->Text(), payee, flag, amount, listsChanged, true,
                                          true, cboET(6), cboET(7), cboET(8), cboET(9), cboET(10), true);
    // The lists are refilled even when the check is refused, since a dialog that ran may have
    // added records.
    if (listsChanged)
        RefillListsAfterDialog();
    if (!ok)
        return false;
    // The buy dialog has stored the transaction itself: this dialog closes as committed, storing
    // nothing of its own.
    if (!gReservedBuyInvestment.isEmpty() && c.Text() == gReservedBuyInvestment) {
        OkCancel(false, false, number);
        return true;
    }
    // The total box takes the split's sum only for a new transaction whose total was empty, and
    // only when the check reports changed lists.
    if (c.Text() == gReservedSplit && before == rt::Currency() && EditTransactionType == zelMTRTNew && listsChanged)
        showSplitTotal(amount);
    return true;
}

bool frmEditTransaction::classificationItemStep(int index) {
    vbf::ComboBox& c = *cboET(index);
    // Index 7 is the first classification and 9 the second; the item and sub-item lists of the
    // other classification are handed to the check as well.
    const int other = index == 7 ? 9 : 7;
    splitGuard(c);
    rt::Currency amount;
    if (!readCheckTotal(amount))
        return false;
    const rt::Currency before = amount;
    bool listsChanged = false;
    const bool ok = ValidateClassificationItemEntry(c, index == 7 ? 0 : 1, mSelectedAccountNumber, mLayoutTransactionType,
                                                    EditTransactionType, IsPaymentCalendarTransaction, amount,
                                                    listsChanged, mSplitAllowed, true, cboET(index + 1), cboET(other),
                                                    cboET(other + 1), cboET(5), cboET(6));
    if (listsChanged)
        RefillListsAfterDialog();
    if (ok && c.Text() == gReservedSplit && before == rt::Currency() && EditTransactionType == zelMTRTNew &&
        listsChanged)
        showSplitTotal(amount);
    return ok;
}

void frmEditTransaction::FieldLeaveCheck(int index) {
    // An entry already checked is not checked again, so several routes can call this without
    // repeating messages.
    if (mComboChecked[index])
        return;
    if (!leaveChecks(QApplication::focusWidget()))
        return;  // still pending: checked when the user comes back or at OK
    // Text typed that matched no entry (kept by cboET_Change) is written back before the check,
    // except into a locked list or a style-2 list that takes no typing.
    if (!mTypedText[index].isEmpty()) {
        if (!cboET(index)->Locked() && cboET(index)->Style() != 2)
            cboET(index)->setText(mTypedText[index]);
        mTypedText[index].clear();
    }
    // The list is marked checked before the check runs, so a focus change during the check, such
    // as a message box, does not start it a second time. A refused entry is marked unchecked
    // again.
    mComboChecked[index] = true;
    const bool react = mReactToComboClick;
    // List clicks are ignored while the check fills or reselects lists, and the previous setting
    // returns afterwards.
    mReactToComboClick = false;
    const bool ok = RunFieldCheck(index);
    mReactToComboClick = react;
    if (!ok)
        mComboChecked[index] = false;
}

void frmEditTransaction::cboET_LostFocus(int index) { FieldLeaveCheck(index); }

void frmEditTransaction::cboET_GotFocus(int index) {
    // Entering a list marks it unchecked and records it as the field the focus goes back to.
    mLastFocusedControl = cboET(index);
    mComboChecked[index] = false;
}

void frmEditTransaction::cboET_Click(int index) {
    // A choice from the list replaces any typed text.
    if (cboET(index)->ListIndex() >= 0)
        mTypedText[index].clear();
    // Clicks are acted on only after the load, and not during arrow or page-key movement, a
    // running check or closing.
    if (!mReactToComboClick || mClosing)
        return;
    mReactToComboClick = false;
    vbf::ComboBox& c = *cboET(index);
    if (index == 5 && c.ListIndex() >= 0) {
        // A chosen category is accepted as it stands; the split and buy entries open their dialog
        // each time they are chosen.
        if (const std::optional<RegisterCategoryRow> row = StoredRegisterSource().Category(c.ItemData(c.ListIndex()))) {
            if (row->categoryType != zelCTReserved)
                c.setTag(c.Text());
            else if (row->categoryAttr == zelCAReservedSplit || row->categoryAttr == zelCAReservedBuyInvestment)
                c.setTag(QString());
        }
    }
    RunFieldCheck(index);
    if (!mClosing)
        mReactToComboClick = true;
}

void frmEditTransaction::cboET_Change(int index) {
    const QString text = cboET(index)->Text();
    // Text equal to an entry counts as a choice; any other text is kept as typed, so typing "Foo"
    // into a list without Foo keeps "Foo" for FieldLeaveCheck.
    for (int i = 0; i < cboET(index)->ListCount(); ++i)
        if (cboET(index)->List(i) == text) {
            mTypedText[index].clear();
            return;
        }
    mTypedText[index] = text;
}

void frmEditTransaction::cboET_DropDown(int index) {
    // Another list still holding an entry not yet checked is checked first, and emptied when
    // the check refuses it.
    for (int j = 0; j < 13; ++j) {
        if (j == index || mComboChecked[j])
            continue;
        FieldLeaveCheck(j);
        if (!mComboChecked[j]) {
            cboET(j)->setText(QString());
            picklist::clearSelection(*cboET(j));
            mTypedText[j].clear();
            FieldLeaveCheck(j);
        }
    }
}

void frmEditTransaction::cboET_KeyDown(int, int& KeyCode, int) {
    // Up, Down, Page Up and Page Down move the selection entry by entry; the clicks they raise are
    // ignored until the key comes up.
    if (KeyCode == 38 || KeyCode == 40 || KeyCode == 33 || KeyCode == 34)
        mReactToComboClick = false;
}

void frmEditTransaction::cboET_KeyUp(int, int&, int) {
    // Before the first paint the reaction stays off, so keys during setup cannot re-arm it.
    if (mPainted)
        mReactToComboClick = true;
}

void frmEditTransaction::txtET_GotFocus(int index) { mLastFocusedControl = txtET(index); }

void frmEditTransaction::txtET_LostFocus(int index) {
    // The same gate as the lists: a move to Cancel, to enter-later or out of the dialog while it
    // closes runs no check.
    if (!leaveChecks(QApplication::focusWidget()))
        return;
    vbf::TextBox* t = txtET(index);
    bool ok = true;
    switch (index) {
    case 0:
        ok = ValidateCommissionText(*t, true, txtET(3), txtET(4), txtET(5), BasicAccountType, mLayoutTransactionType);
        break;
    case 2: ok = ValidateDateText(*t); break;
    case 3:
        ok = ValidateQuantityText(*t, EditQuantityRecomputes(mLayoutTransactionType), txtET(4), txtET(0), txtET(5),
                                  BasicAccountType, mLayoutTransactionType);
        break;
    case 4:
        ok = ValidatePriceText(*t, true, txtET(3), txtET(0), txtET(5), BasicAccountType, mLayoutTransactionType);
        break;
    case 5: {
        // Whether a negative total is allowed, and whether it recomputes the commission, comes
        // from the rule table for this account type and transaction type.
        const EditTotalRule rule = EditTotalEntryRule(gZel, BasicAccountType, mLayoutTransactionType);
        ok = ValidateAmountText(rule.AmountKind, *t, rule.AllowNegative, rule.RecomputeCommission, txtET(3), txtET(4),
                                txtET(0), BasicAccountType, mLayoutTransactionType);
        break;
    }
    default: break;
    }
    // An accepted entry is left selected, as a refused one is.
    if (ok) {
        t->setSelStart(0);
        t->setSelLength(t->Text().size());
    }
}

bool frmEditTransaction::CommitPendingFields() {
    // Visible lists still unchecked are checked in index order, and the first refusal stops the
    // rest; hidden lists are skipped.
    for (int i = 0; i < 13; ++i)
        if (!mComboChecked[i] && cboET(i)->isVisible()) {
            FieldLeaveCheck(i);
            if (!mComboChecked[i])
                return false;
        }
    return true;
}

bool frmEditTransaction::CommitFocusedField() {
    QWidget* active = QApplication::focusWidget();
    // Moving the focus to OK and processing events lets the field being left raise its own
    // LostFocus check now.
    cmdOK->setFocus();
    QApplication::processEvents();
    if (mClosing)
        return false;
    // The last field is checked again directly; a list already checked returns at once, while a
    // text box is validated again.
    QWidget* last = mLastFocusedControl;
    for (int i = 0; i < 13; ++i)
        if (last == cboET(i))
            FieldLeaveCheck(i);
    for (int i = 0; i < 6; ++i)
        if (last == txtET(i))
            txtET_LostFocus(i);
    if (last == txtFrequencyExtInfo && txtFrequencyExtInfo->isEnabled())
        txtFrequencyExtInfo_LostFocus();
    if (last == txtLastDueDate && txtLastDueDate->isEnabled())
        txtLastDueDate_LostFocus();
    // A check may have closed the dialog (the buy dialog stored the transaction).
    if (mClosing)
        return false;
    // If a check moved the focus back to a field, it refused the entry.
    if (QApplication::focusWidget() != cmdOK && QApplication::focusWidget() != nullptr)
        return false;
    // Every list that still holds an unchecked entry is checked now: nothing typed is stored as
    // no entry without a word.
    if (!CommitPendingFields() || mClosing)
        return false;
    // Quantity, price, total and commission are cross-checked only when all four boxes are shown
    // and a type is laid out.
    if (mLayoutTransactionType != zelTTNone && txtET(3)->isVisible() && txtET(4)->isVisible() &&
        txtET(0)->isVisible() && txtET(5)->isVisible() &&
        !CheckInvestmentAmounts(txtET(3), txtET(4), txtET(5), txtET(0), BasicAccountType, mLayoutTransactionType))
        return false;
    // On success the focus goes back to the control that had it, if that control can still take
    // it.
    if (active && active->isVisible() && active->isEnabled())
        active->setFocus();
    return true;
}

// ------------------------------------------------------------------------------------------------
// Buttons and the pop-up menu
// ------------------------------------------------------------------------------------------------

void frmEditTransaction::cmdOK_Click() { OkCancel(false, true, 0); }
void frmEditTransaction::cmdCancel_Click() { OkCancel(true, true, 0); }
// AllDonotEnterNow is set before the cancel path runs, so the caller sees it along with the
// cancel.
void frmEditTransaction::cmdAllDonotEnterNow_Click() {
    AllDonotEnterNow = true;
    OkCancel(true, true, 0);
}

void frmEditTransaction::RestoreFieldFocus() {
    if (mClosing || !isVisible())
        return;
    QWidget* target = mLastFocusedControl;
    // A field that is gone, hidden or disabled gives way to the date box.
    if (!target || !target->isVisible() || !target->isEnabled())
        target = txtET(2);
    if (target->isVisible() && target->isEnabled())
        target->setFocus();
}

void frmEditTransaction::closeEvent(QCloseEvent* e) {
    // A close already under way, or of an unloaded form, proceeds as usual; only a user's close is
    // turned into Cancel.
    if (mClosing || isUnloaded()) {
        vbf::Form::closeEvent(e);
        return;
    }
    // The close box is Cancel (or "enter later"): the temporary split lines go with it.
    e->ignore();
    OkCancel(true, true, 0);
}

void frmEditTransaction::PrepareEditPopupMenu() {
    // The menu's entries are set anew before each pop-up, so they follow the current mode and
    // split state.
    mnuETOK->setVisible(true);
    mnuETCancel->setVisible(true);
    mnuETAllDonotEnterNow->setVisible(EnterPaymentCalendarTransactionWork && ShowCmdAllDonotEnterNow);
    mnuETSplitSepBar->setVisible(mSplitAllowed);
    mnuETSplit->setVisible(mSplitAllowed);
    mnuETMarkAsSepBar->setVisible(!IsPaymentCalendarTransaction);
    mnuETMarkAs->setVisible(!IsPaymentCalendarTransaction);
    // A scheduled copy can be made of a stored transaction that is not scheduled itself, outside the
    // entering of an occurrence, in a fund account or of a type that carries a reserved category.
    const bool canSchedule =
        EditTransactionType == zelMTRTEdit && !IsPaymentCalendarTransaction && !EnterPaymentCalendarTransactionWork &&
        ((BasicAccountType & zelBATFund) != 0 ||
         gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeCategoryReservedType,
                                                 mStoredTransactionType, BasicAccountType)
                 .toLong() != 255);
    mnuETAddToPaymentCalendarSepBar->setVisible(canSchedule);
    mnuETAddToPaymentCalendar->setVisible(canSchedule);
}

void frmEditTransaction::mnuETAddToPaymentCalendar_Click() {
    // The scheduled copy is made of the stored transaction; the dialog itself stays as it is.
    if (const auto& addToPaymentCalendar = RegisterDialogHooks().addToPaymentCalendar)
        addToPaymentCalendar(TransactionRecordNumber);
}

void frmEditTransaction::fraEditTransaction_MouseUp(int Button, int, double, double) {
    // Only the right button (2) opens the menu.
    if (Button != 2)
        return;
    PrepareEditPopupMenu();
    PopupMenu(mnuET, vbf::vbPopupMenuRightButton);
}

void frmEditTransaction::mnuETSplit_Click() {
    // The split needs an account; without one the user is told and sent to the account list.
    if (cboET(0)->ListIndex() < 0) {
        rt::MsgBox(QStringLiteral("请先选择一个") +
                       gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, BasicAccountType).toString() +
                       QStringLiteral("帐户后再进行分解交易操作。"),
                   rt::vbInformation, gAppTitle);
        cboET(0)->setFocus();
        return;
    }
    const int32_t account = cboET(0)->ItemData(cboET(0)->ListIndex());
    // Pending field checks run first; a refusal keeps the split dialog closed.
    if (!CommitFocusedField())
        return;
    // List clicks are ignored while the dialog runs and the lists refill, then the old setting
    // returns.
    const bool react = mReactToComboClick;
    mReactToComboClick = false;
    rt::Currency total;
    // The total is converted inside tryStep and otherwise stays 0, which the dialog receives when
    // the box is empty or splitting is not offered.
    if (mSplitAllowed && !txtET(5)->Text().trimmed().isEmpty())
        tryStep([&] { total = rt::CCur(rt::Variant(txtET(5)->Text().trimmed())); });
    const SplitTransactionResult result =
        ShowSplitTransaction(account, IsPaymentCalendarTransaction, EditTransactionType, mLayoutTransactionType, total);
    // Records made inside the split dialog are listed, whether it was accepted or not.
    for (int i : {0, 2, 3})
        FillAccountCombo(*cboET(i), BasicAccountType, false, 0);
    FillPayeeCombo(*cboET(4), false, 0);
    // Fund accounts read the increase-or-decrease column of the transaction type table, and other
    // accounts the fund-account column; a value of 1 is passed as the last argument of
    // FillCategoryCombo.
    const int32_t decreaseKind = (BasicAccountType & zelBATFund)
                                     ? zelBasicAccountTransactionTypeIncreaseOrDecreaseType
                                     : zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType;
    FillCategoryCombo(*cboET(5), cslIncome | cslExpense, BasicAccountType, false, false, 0, 1, cboET(6), true,
                      gZel.GetBasicAccountTransactionTypeInfo(decreaseKind, mLayoutTransactionType, BasicAccountType)
                              .toLong() == 1);
    FillClassificationItemCombo(*cboET(7), 0, false, 0, 1, cboET(8));
    FillClassificationItemCombo(*cboET(9), 1, false, 0, 1, cboET(10));
    if (!result.Cancel) {
        // The split entry takes the category; the lines count as a change of the transaction.
        mSplitMenuChanged = true;
        vbf::ComboBox& category = *cboET(5);
        category.setText(gReservedSplit);
        category.setTag(gReservedSplit);
        // The split entry is selected in the list too, so its ListIndex matches the text.
        for (int i = 0; i < category.ListCount(); ++i)
            if (category.List(i) == gReservedSplit && category.ListIndex() != i)
                category.setListIndex(i);
        category.setDataChanged(true);
        // Setting the Tag equal to the text keeps the on-the-spot check from opening the split
        // dialog again.
        CommitCategoryOnTheSpot();
        // A new transaction with an empty total takes the split's total.
        if (total == rt::Currency() && EditTransactionType == zelMTRTNew)
            showSplitTotal(result.TotalValue);
    }
    mReactToComboClick = react;
}

// The category is checked on the spot, every other list counting as checked meanwhile (the
// check does not open the split dialog again when the Tag equals the text; it puts the split
// mark into the classification items and refills the subcategory list).
void frmEditTransaction::CommitCategoryOnTheSpot() {
    // The other lists' states are saved and restored, so a list pending before stays pending after
    // this single check.
    const std::array<bool, 13> saved = mComboChecked;
    mComboChecked.fill(true);
    mComboChecked[5] = false;
    FieldLeaveCheck(5);
    mComboChecked = saved;
}

void frmEditTransaction::mnuETMarkAsFlag_Click(int index) {
    // Checking one flag entry unchecks all the others, so at most one flag is checked.
    for (int i = 0; mnuETMarkAsFlag.exists(i); ++i)
        mnuETMarkAsFlag(i)->setChecked(i == index);
    // The status shows the flag unless the transaction is marked void.
    showFlagState(mnuETMarkAsFlag(index)->Tag().toInt(), mnuETMarkAsVoid->Checked(), false);
}

void frmEditTransaction::mnuETMarkAsVoid_Click() {
    // Void toggles on and off independently of the flag.
    mnuETMarkAsVoid->setChecked(!mnuETMarkAsVoid->Checked());
    int32_t flag = 0;
    for (int i = 0; mnuETMarkAsFlag.exists(i); ++i)
        if (mnuETMarkAsFlag(i)->Checked())
            flag = mnuETMarkAsFlag(i)->Tag().toInt();
    // Void wins over the flag in the status label; with neither, the label is emptied.
    const QString status = mnuETMarkAsVoid->Checked()
                               ? kVoidText
                               : (flag != 0 ? gZel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeName, flag).toString()
                                            : QString());
    SetLabelCaption(lblET(17), status, true, 2, false, true);
}

void frmEditTransaction::showFlagState(int32_t flag, bool isVoid, bool loading) {
    // The status shows "void", otherwise the flag's name, otherwise nothing. Label 18 always shows
    // the flag's mark.
    const QString status =
        isVoid ? kVoidText
               : (flag != 0 ? gZel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeName, flag).toString() : QString());
    // While loading, the status label is set with mode 1 rather than the 2 used after a user's
    // choice.
    SetLabelCaption(lblET(17), status, true, loading ? 1 : 2, false, true);
    SetLabelCaption(lblET(18), gZel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeMark, flag).toString(), true, 2,
                    false, false);
}
