/*
 * Runs the modal dialog for buying an investment, in the mode BuyDialogModeOf picks from the
 * caller's inputs: a new or edited buy, a scheduled buy with its frequency, the entering of one
 * scheduled occurrence, or a split part that needs only the investment side. Form_FirstPaint
 * applies the mode once: it hides the fund or schedule frame, places the buttons and prefills the
 * fields from the record or from the caller's values. Each field is checked when it loses focus
 * and again in cmdOK_Click, which also balances the amounts before write stores everything; a
 * failure keeps the dialog open. Results go back through Cancel, AllDonotEnterNow,
 * FrequencyInfoModified and TransactionRecordNumber to RunForSchedule or the installed runner.
 */
#include "pelora/views/frmBuyInvestment.h"

#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/frmSplitTransaction_CellSource.h"
#include "pelora/ViewInstaller.h"
#include "pelora/views/frmAddToPaymentCalendar.h"
#include "pelora/fields/FrequencyFields.h"
#include "pelora/views/modPaymentCalendar.h"
#include "pelora/views/frmUpdatePrice.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/forms/App.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Units.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"

namespace {
// Indices of the lists in cboBI; the numbers below index the boxes of txtBI, which is a separate
// array, so the two sets overlap.
constexpr int kAccount = 0, kItem = 1, kFund = 2, kNumber = 3, kPayee = 4;
constexpr int kQuantity = 0, kPrice = 1, kTotal = 2, kCommission = 3, kComment = 4, kDate = 5;

// Gives null when nothing is chosen, else the chosen entry's ItemData, which is the number written
// to the record.
rt::Variant selectedData(vbf::ComboBox* list) {
    return list->ListIndex() < 0 ? rt::Variant::null() : rt::Variant(list->ItemData(list->ListIndex()));
}

// A null or empty number, or one that no entry carries, leaves the current selection as it is.
void selectData(vbf::ComboBox* list, const rt::Variant& number) {
    if (number.isNull() || number.isEmpty())
        return;
    if (const int i = list->IndexOfItemData(rt::CLng(number)); i >= 0)
        list->setListIndex(i);
}

// 31 December 9999, the date that marks a schedule without an end, and any later date show as an
// empty box.
QString dateText(rt::Date d) {
    return d >= rt::DateSerial(9999, 12, 31) ? QString() : rt::CStr(rt::Format(rt::Variant(d), gDateFormat));
}

// A null field gives an empty text; a format, when given, is applied before the conversion to
// text.
QString fieldText(const rt::Variant& v, const QString& format = {}) {
    if (v.isNull())
        return QString();
    return format.isEmpty() ? rt::CStr(v) : rt::CStr(rt::Format(v, format));
}
} // namespace

frmBuyInvestment::frmBuyInvestment(QWidget* owner) : vbf::Form(owner) {
    setObjectName(QStringLiteral("frmBuyInvestment"));
    setCaption(QStringLiteral("买入投资"));
    investmentdialogs::setFixedDialog(*this, 4620, 5760);
    // Each row places one label with its list or text box; index is the slot in cboBI or txtBI,
    // and list chooses which of the two.
    struct Field { const char* caption; double top; bool list; int index; double width; };
    const Field main[] = {{"投资帐户(&A):", 60, true, kAccount, 3015}, {"投资项目(&I):", 420, true, kItem, 3015},
                          {"数量(&Q):", 900, false, kQuantity, 1515},  {"价格(&P):", 1260, false, kPrice, 1515},
                          {"合计(&T):", 1620, false, kTotal, 1515},    {"交易费用(&C):", 1980, false, kCommission, 1515},
                          {"注释(&O):", 2340, false, kComment, 3015}};
    int labelIndex = 0;
    const auto label = [](QWidget* in, const QString& caption, double left, double top, double width) {
        auto* l = new vbf::Label(in, caption);
        l->setAlignment(1);
        l->Move(left, top, width, 195);
        return l;
    };
    // Labels get indices in creation order: the seven main rows take 0 to 6 and the four fund rows
    // take 7 to 10, so lblBI(8) is the date label and lblBI(10) the payee label used later. Each
    // label sits 1320 left of its field and 60 lower.
    const auto add = [&](QWidget* in, const Field& f, double left) {
        auto* l = lblBI.add(labelIndex, label(in, QString::fromUtf8(f.caption), left - 1320, f.top + 60, 1215));
        l->setName(QStringLiteral("lblBI"));
        l->setIndex(labelIndex++);
        if (f.list) {
            auto* c = cboBI.add(f.index, new vbf::ComboBox(in, vbf::vbComboDropdown));
            c->setName(QStringLiteral("cboBI"));
            c->setIndex(f.index);
            // Every list is sorted except the number list, which keeps the order it is filled in.
            c->setSorted(f.index != kNumber);
            c->Move(left, f.top, f.width, 300);
        } else {
            auto* t = txtBI.add(f.index, new vbf::TextBox(in));
            t->setName(QStringLiteral("txtBI"));
            t->setIndex(f.index);
            t->Move(left, f.top, f.width, 315);
        }
    };
    for (const Field& f : main)
        add(this, f, 1380);
    // The fund side sits in its own frame, so Form_FirstPaint can hide it as one piece and move
    // the schedule up into its place.
    fraFundAccount = new vbf::Frame(this);
    fraFundAccount->setName(QStringLiteral("fraFundAccount"));
    fraFundAccount->setBorderStyle(0);
    fraFundAccount->Move(60, 2820, 4335, 1455);
    const Field fund[] = {{"资金帐户(&F):", 0, true, kFund, 3015}, {"日期(&D):", 360, false, kDate, 1515},
                          {"号码(&N):", 720, true, kNumber, 1515}, {"收款人(&Y):", 1080, true, kPayee, 3015}};
    for (const Field& f : fund)
        add(fraFundAccount, f, 1320);

    // The schedule of a scheduled buy; it reads as a sentence: 频率: 每 [n] [unit].
    fraFrequency = new vbf::Frame(this);
    fraFrequency->setName(QStringLiteral("fraFrequency"));
    fraFrequency->setBorderStyle(0);
    fraFrequency->Move(60, 4380, 4335, 735);
    lblFrequency = label(fraFrequency, QStringLiteral("频率: 每(&E)"), 0, 60, 1275);
    lblFrequency->setName(QStringLiteral("lblFrequency"));
    txtFrequencyExtInfo = new vbf::TextBox(fraFrequency);
    txtFrequencyExtInfo->setName(QStringLiteral("txtFrequencyExtInfo"));
    txtFrequencyExtInfo->Move(1320, 0, 555, 315);
    cboFrequencyType = new vbf::ComboBox(fraFrequency, vbf::vbComboDropdownList);
    cboFrequencyType->setName(QStringLiteral("cboFrequencyType"));
    cboFrequencyType->Move(1920, 0, 915, 300);
    lblLastDueDate = label(fraFrequency, QStringLiteral("截止日期(&L):"), 0, 420, 1275);
    lblLastDueDate->setName(QStringLiteral("lblLastDueDate"));
    txtLastDueDate = new vbf::TextBox(fraFrequency);
    txtLastDueDate->setName(QStringLiteral("txtLastDueDate"));
    txtLastDueDate->Move(1320, 360, 1515, 315);
    // The last due date box starts disabled; choosing a frequency decides whether it is used.
    txtLastDueDate->setEnabled(false);
    lblLastDueDateComment = new vbf::Label(fraFrequency, QStringLiteral("(置空表示永久)"));
    lblLastDueDateComment->setName(QStringLiteral("lblLastDueDateComment"));
    lblLastDueDateComment->Move(2880, 420, 1455, 195);

    cmdOK = new vbf::CommandButton(this, QStringLiteral("确定"));
    cmdOK->setName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->Move(120, 5280, 1095, 315);
    cmdCancel = new vbf::CommandButton(this, QStringLiteral("取消"));
    cmdCancel->setName(QStringLiteral("cmdCancel"));
    cmdCancel->setCancel(true);
    cmdCancel->Move(1380, 5280, 1095, 315);
    cmdAllDonotEnterNow = new vbf::CommandButton(this, QStringLiteral("全部以后再输入(&R)"));
    cmdAllDonotEnterNow->setName(QStringLiteral("cmdAllDonotEnterNow"));
    cmdAllDonotEnterNow->Move(2640, 5280, 1755, 315);

    // Load: the investment accounts and items, nothing selected.
    FillAccountCombo(*cboBI(kAccount), zelBATInvestment, false, 0);
    FillAccountItemCombo(*cboBI(kItem), zelBATInvestment, false, 0);

    connect(this, &vbf::Form::FirstPaint, this, &frmBuyInvestment::Form_FirstPaint);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmBuyInvestment::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, [this] { Hide(); });
    connect(cmdAllDonotEnterNow, &vbf::CommandButton::Click, this, &frmBuyInvestment::cmdAllDonotEnterNow_Click);
    connect(cboFrequencyType, &vbf::ComboBox::Click, this, &frmBuyInvestment::cboFrequencyType_Click);
    cboBI.on(&vbf::ComboBox::GotFocus, this, [this](int i) { mLastFocused = cboBI(i); });
    txtBI.on(&vbf::TextBox::GotFocus, this, [this](int i) { mLastFocused = txtBI(i); });
    cboBI.on(&vbf::ComboBox::LostFocus, this, [this](int i) { leaveCheck(cboBI(i)); });
    cboBI.on(&vbf::ComboBox::Change, this, [this](int i) { cboBI_Change(i); });
    cboBI.on(&vbf::ComboBox::Click, this, [this](int i) { cboBI_Click(i); });
    // While a move key is held in a list, mHandleClick is off, so stepping through entries with
    // the arrows does not check each one; the check runs when the list is left.
    const auto isMoveKey = [](int key) {
        return key == vbf::vbKeyUp || key == vbf::vbKeyDown || key == vbf::vbKeyPageUp || key == vbf::vbKeyPageDown;
    };
    cboBI.on(&vbf::ComboBox::KeyDown, this, [this, isMoveKey](int, int& key, int) {
        if (isMoveKey(key))
            mHandleClick = false;
    });
    cboBI.on(&vbf::ComboBox::KeyUp, this, [this, isMoveKey](int, int& key, int) {
        if (isMoveKey(key))
            mHandleClick = true;
    });
    // A mouse release on any of the three buttons puts the focus back on the last field, through
    // FocusLastField.
    for (vbf::CommandButton* button : {cmdOK, cmdCancel, cmdAllDonotEnterNow})
        connect(button, &vbf::CommandButton::MouseUp, this, [this](int, int, double, double) { FocusLastField(); });
    txtBI.on(&vbf::TextBox::LostFocus, this, [this](int i) { leaveCheck(txtBI(i)); });
    connect(cboFrequencyType, &vbf::ComboBox::GotFocus, this, [this] { mLastFocused = cboFrequencyType; });
    for (vbf::TextBox* box : {txtFrequencyExtInfo, txtLastDueDate}) {
        connect(box, &vbf::TextBox::GotFocus, this, [this, box] { mLastFocused = box; });
        connect(box, &vbf::TextBox::LostFocus, this, [this, box] { leaveCheck(box); });
    }
}

// Runs only once: mPainted stops a second paint from applying the mode and prefilling again.
void frmBuyInvestment::Form_FirstPaint() {
    if (mPainted)
        return;
    mMode = BuyDialogModeOf(EditTransactionType, EnterPaymentCalendarTransactionWork, ShowCmdAllDonotEnterNow,
                            TransactionRecordType);
    setCaption(mMode.caption);
    cmdCancel->setCaption(mMode.cancelCaption);
    // The mode's label text replaces the caption in front of its last five characters, which hold
    // the access key part "(&D):".
    const QString dateCaption = lblBI(8)->Caption();
    lblBI(8)->setCaption(mMode.dateLabel + dateCaption.right(5));
    // Without the fund side, its frame is hidden and the frequency frame moves up to its top,
    // before placeButtons measures it.
    if (!mMode.showFundSide) {
        fraFundAccount->setVisible(false);
        fraFrequency->Move(fraFrequency->Left(), fraFundAccount->Top(), fraFrequency->Width(), fraFrequency->Height());
    } else {
        FillAccountCombo(*cboBI(kFund), zelBATFund, false, 0);
        FillTransactionNumberCombo(*cboBI(kNumber), false, 0);
        FillPayeeCombo(*cboBI(kPayee), false, 0);
    }
    if (mMode.showSchedule)
        FillFrequencyTypeCombo(cboFrequencyType);
    else
        fraFrequency->setVisible(false);
    placeButtons();

    // A record to load fills the fields from the file. Otherwise the caller's fund, date, number
    // and payee are shown, and a schedule starts as monthly, every 1, with no end.
    if (mMode.loadsRecord) {
        prefillFromRecord();
    } else {
        if (mMode.showFundSide) {
            selectData(cboBI(kFund), FundAccountNumber);
            txtBI(kDate)->setText(dateText(TransactionDate));
            cboBI(kNumber)->setText(TransactionNumber);
            selectData(cboBI(kPayee), PayeeNumber);
        }
        if (mMode.showSchedule) {
            selectData(cboFrequencyType, rt::Variant(int32_t(zelFTMonthly)));
            txtFrequencyExtInfo->setText(QStringLiteral("1"));
            txtLastDueDate->setText(QString());
        }
    }
    for (int i : cboBI.indices()) {
        // The payee of a new buy is checked again when it is left, whatever it holds.
        const bool newPayee = i == kPayee && !mMode.loadsRecord;
        // Each list's tag starts as its shown text, except the number list and a new buy's payee,
        // which start empty.
        cboBI(i)->setTag(i == kNumber || newPayee ? QString() : cboBI(i)->Text());
        cboBI(i)->setDataChanged(false);
    }
    // DataChanged is reset on every field after the prefill, so anyFieldChanged sees only what the
    // user changes.
    for (int i : txtBI.indices()) {
        investmentdialogs::SelectWholeText(txtBI(i));
        txtBI(i)->setDataChanged(false);
    }
    for (vbf::TextBox* box : {txtFrequencyExtInfo, txtLastDueDate}) {
        investmentdialogs::SelectWholeText(box);
        box->setDataChanged(false);
    }
    cboFrequencyType->setDataChanged(false);
    if (mMode.showFundSide)
        UpdatePayeeLabel();
    mLastFocused = cboBI(kAccount);
    mPainted = true;
    // Clicks are handled only from here on, so the selections made by the prefill are not checked.
    mHandleClick = true;
    // A mode that cannot be used closes the dialog as soon as it is shown.
    if (mMode.impossible)
        Hide();
}

// The buttons sit below the last frame shown, at the right when the third is hidden; the window
// ends one gap below them.
void frmBuyInvestment::placeButtons() {
    constexpr double gap = 165;
    // With the schedule hidden, the buttons take its top, which after a hidden fund side is that
    // frame's top; otherwise they sit 165 below the frequency frame.
    const double top = mMode.showSchedule ? fraFrequency->Top() + fraFrequency->Height() + gap : fraFrequency->Top();
    const double right = cmdAllDonotEnterNow->Left() + cmdAllDonotEnterNow->Width();
    cmdOK->Move(cmdOK->Left(), top, cmdOK->Width(), cmdOK->Height());
    cmdCancel->Move(cmdCancel->Left(), top, cmdCancel->Width(), cmdCancel->Height());
    cmdAllDonotEnterNow->Move(cmdAllDonotEnterNow->Left(), top, cmdAllDonotEnterNow->Width(), cmdAllDonotEnterNow->Height());
    // When the third button is hidden, Cancel moves to its right edge and OK one gap to the left
    // of Cancel. With the constructor's sizes the right edge is 2640 + 1755 = 4395, so Cancel
    // starts at 3300 and OK at 2040.
    if (!mMode.showAllLater) {
        cmdAllDonotEnterNow->setVisible(false);
        cmdCancel->Move(right - cmdCancel->Width(), top, cmdCancel->Width(), cmdCancel->Height());
        cmdOK->Move(cmdCancel->Left() - gap - cmdOK->Width(), top, cmdOK->Width(), cmdOK->Height());
    }
    // Positions are in twips, and the height is converted to pixels; the window ends one gap below
    // the buttons.
    resize(width(), qRound((top + cmdOK->Height() + gap) / vbf::twipsPerPixelY(this)));
}

void frmBuyInvestment::prefillFromRecord() {
    // A record number that is not found leaves every field as the constructor and the caller left
    // it.
    rsTransactionRecord->setIndex(QStringLiteral("PrimaryIndex"));
    rsTransactionRecord->Seek(u"=", rt::Variant(TransactionRecordNumber));
    if (rsTransactionRecord->NoMatch())
        return;
    const auto& t = rsTransactionRecord;
    selectData(cboBI(kAccount), t->Fields("AccountNumber"));
    selectData(cboBI(kItem), t->Fields("AccountItemNumber"));
    const rt::Variant q = t->Fields("Quantity"), p = t->Fields("Price"), total = t->Fields("Total");
    txtBI(kQuantity)->setText(q.isNull() ? QString() : rt::CStr(FormatQuantity(rt::CDbl(q))));
    txtBI(kPrice)->setText(fieldText(p, QStringLiteral("#,##0.00####")));
    txtBI(kTotal)->setText(fieldText(total, QStringLiteral("#,##0.00")));
    if (!total.isNull()) {
        // The commission is what the total holds beyond quantity x price.
        const rt::Currency commission =
            rt::CCur(total) - rt::Currency::fromDouble(rt::CDbl(q.isNull() ? rt::Variant(0) : q) * rt::CDbl(p.isNull() ? rt::Variant(0) : p));
        txtBI(kCommission)->setText(rt::CStr(rt::Format(rt::Variant(commission), QStringLiteral("#,##0.00"))));
    }
    txtBI(kComment)->setText(fieldText(t->Fields("Comment")));
    // A split part shows only the investment side, so the fund, payee, date and number are not
    // read.
    if (mMode.tempSplit)
        return;
    selectData(cboBI(kFund), t->Fields("ToOrFundAccountNumber"));
    selectData(cboBI(kPayee), t->Fields("PayeeNumber"));
    const rt::Variant date = t->Fields("TransactionDate");
    if (mMode.entering) {
        // The occurrence is entered on its own day, with the number the caller gives.
        txtBI(kDate)->setText(dateText(TransactionDate));
        cboBI(kNumber)->setText(TransactionNumber);
    } else {
        txtBI(kDate)->setText(date.isNull() ? QString() : dateText(rt::CDate(date)));
        cboBI(kNumber)->setText(fieldText(t->Fields("TransactionNumber")));
    }
    if (!mMode.showSchedule)
        return;
    // The old schedule defaults to once, every 1, with no end, and is replaced by the calendar row
    // if there is one; write compares against these values to tell whether the schedule changed.
    mOldNextDueDate = rt::CDate(date);
    mOldFrequencyType = zelFTOnlyOnce;
    mOldFrequencyExtInfo = 1;
    mOldLastDueDate = rt::DateSerial(9999, 12, 31);
    rsPaymentCalendar->setIndex(QStringLiteral("PrimaryIndex"));
    rsPaymentCalendar->Seek(u"=", rt::Variant(TransactionRecordNumber));
    if (!rsPaymentCalendar->NoMatch()) {
        mOldFrequencyType = rt::CLng(rsPaymentCalendar->Fields("FrequencyType"));
        mOldFrequencyExtInfo = rt::CLng(rsPaymentCalendar->Fields("FrequencyExtInfo"));
        mOldLastDueDate = rt::CDate(rsPaymentCalendar->Fields("LastDueDate"));
    }
    // Choosing the frequency enables (or empties and disables) the two boxes first.
    selectData(cboFrequencyType, rt::Variant(mOldFrequencyType));
    if (txtFrequencyExtInfo->Enabled())
        txtFrequencyExtInfo->setText(QString::number(mOldFrequencyExtInfo));
    if (txtLastDueDate->Enabled())
        txtLastDueDate->setText(dateText(mOldLastDueDate));
}

void frmBuyInvestment::cboFrequencyType_Click() {
    OnFrequencyTypeChanged(cboFrequencyType, txtFrequencyExtInfo, txtLastDueDate);
}

void frmBuyInvestment::cboBI_Change(int index) {
    vbf::ComboBox* list = cboBI(index);
    const QString text = list->Text();
    // Text equal to an entry clears the typed text; any other text is kept as typed, for
    // leaveFieldCheck to put back.
    for (int j = 0; j < list->ListCount(); ++j)
        if (list->List(j) == text) {
            mTypedText[size_t(index)].clear();
            return;
        }
    mTypedText[size_t(index)] = text;
}

void frmBuyInvestment::cboBI_Click(int index) {
    if (!mHandleClick || mChecking)
        return;
    // The choice is checked at once, as leaving the box would check it; the choice itself stands.
    mHandleClick = false;
    mTypedText[size_t(index)].clear();
    if (CheckListEntry(index) && index == kFund)
        UpdatePayeeLabel();
    mHandleClick = true;
}

void frmBuyInvestment::UpdatePayeeLabel() {
    // The last five characters of the caption, the access key part, are kept, and the payee word
    // in front of them is replaced.
    const QString key = lblBI(10)->Caption().right(5);
    const rt::Variant fund = selectedData(cboBI(kFund));
    rt::Variant name;
    if (fund.isNull()) {
        // Without a fund account, the word comes from the basic fund type and from whether an item
        // is chosen; with one, it comes from that account's own type.
        name = gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeColumnString, zelTTDecrease,
                                                       zelBATFund, QStringLiteral("Payee"),
                                                       cboBI(kItem)->ListIndex() >= 0);
    } else {
        const std::optional<int32_t> type = ReadAccountType(rt::CLng(fund));
        // An account whose type cannot be read, or an empty word, leaves the label unchanged.
        if (!type)
            return;
        name = gZel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeColumnString, zelTTDecrease, *type,
                                                      QStringLiteral("Payee"));
    }
    if (!name.isNull() && !rt::CStr(name).isEmpty())
        lblBI(10)->setCaption(rt::CStr(name) + key);
}

void frmBuyInvestment::FocusLastField() {
    QWidget* field = mLastFocused;
    // A missing, hidden or disabled field falls back to the account list, which is focused only if
    // it can take the focus.
    if (!field || !field->isVisible() || !field->isEnabled())
        field = cboBI(kAccount);
    if (field->isVisible() && field->isEnabled())
        field->setFocus();
}

void frmBuyInvestment::cmdAllDonotEnterNow_Click() {
    // AllDonotEnterNow is read by the caller after the dialog closes; nothing is written.
    AllDonotEnterNow = true;
    Hide();
}

bool frmBuyInvestment::CheckListEntry(int index) {
    vbf::ComboBox* list = cboBI(index);
    switch (index) {
    case kAccount: return ValidateAccountEntry(*list, zelBATInvestment, true, true);
    case kItem: return ValidateAccountItemEntry(*list, zelBATInvestment, true, true);
    case kFund: return ValidateAccountEntry(*list, zelBATFund, true, true);
    case kNumber: {
        const rt::Variant fund = selectedData(cboBI(kFund));
        // Without a fund account there is no next check number to put in.
        if (fund.isNull() && list->Text() == gNextCheckNumberText)
            list->setText(QString());
        return ValidateTransactionNumberEntry(*list, fund.isNull() ? 0 : rt::CLng(fund));
    }
    case kPayee: return ValidatePayeeEntry(*list, true, true);
    default: return true;
    }
}

bool frmBuyInvestment::leaveCheck(QWidget* field) {
    // While mChecking is set, the check is skipped and leaving is allowed.
    if (mChecking)
        return true;
    // Leaving for Cancel, for "enter all later" or for another window checks nothing.
    vbf::Control* next = vbf::Screen::ActiveControl();
    if (next == cmdCancel || next == cmdAllDonotEnterNow)
        return true;
    if (next && next->widget() && !isAncestorOf(next->widget()))
        return true;
    return leaveFieldCheck(field);
}

bool frmBuyInvestment::leaveFieldCheck(QWidget* field) {
    for (int i : cboBI.indices())
        if (field == cboBI(i)) {
            // A name typed over a list entry chosen meanwhile is the one checked.
            vbf::ComboBox* list = cboBI(i);
            // The typed text is put back only in an unlocked list whose Style is not 2.
            if (!mTypedText[size_t(i)].isEmpty() && !list->Locked() && list->Style() != 2)
                list->setText(mTypedText[size_t(i)]);
            mTypedText[size_t(i)].clear();
            const bool ok = CheckListEntry(i);
            if (ok && i == kFund)
                UpdatePayeeLabel();
            return ok;
        }
    vbf::TextBox* box = nullptr;
    int index = -1;
    for (int i : txtBI.indices())
        if (field == txtBI(i)) {
            box = txtBI(i);
            index = i;
        }
    // The two frequency boxes are checked like the other text boxes; a disabled box, or a field
    // that is not found, passes.
    if (field == txtFrequencyExtInfo || field == txtLastDueDate)
        box = static_cast<vbf::TextBox*>(field);
    if (!box || !box->Enabled())
        return true;
    bool ok = true;
    if (box == txtFrequencyExtInfo) {
        ok = ValidateFrequencyExtInfo(box);
    } else if (box == txtLastDueDate) {
        ok = ValidateDateText(*box);
    } else {
        switch (index) {
        // Each amount check gets the other three amount boxes of the buy, together with the
        // investment account type and the buy transaction type.
        case kQuantity:
            ok = ValidateQuantityText(*box, true, txtBI(kPrice), txtBI(kCommission), txtBI(kTotal), zelBATInvestment, zelTTBuy);
            break;
        case kPrice:
            ok = ValidatePriceText(*box, true, txtBI(kQuantity), txtBI(kCommission), txtBI(kTotal), zelBATInvestment, zelTTBuy);
            break;
        case kTotal:
            ok = ValidateAmountText(1, *box, false, true, txtBI(kQuantity), txtBI(kPrice), txtBI(kCommission),
                                    zelBATInvestment, zelTTBuy);
            break;
        case kCommission:
            ok = ValidateCommissionText(*box, true, txtBI(kQuantity), txtBI(kPrice), txtBI(kTotal), zelBATInvestment,
                                        zelTTBuy);
            break;
        case kDate: ok = ValidateDateText(*box); break;
        default: break;
        }
    }
    // A passing box has its whole text selected.
    if (ok)
        investmentdialogs::SelectWholeText(box);
    return ok;
}

bool frmBuyInvestment::anyFieldChanged() const {
    for (int i : cboBI.indices())
        if (cboBI(i)->DataChanged())
            return true;
    for (int i : txtBI.indices())
        if (txtBI(i)->DataChanged())
            return true;
    // The frequency list and its two boxes count too, so a changed schedule on its own is a
    // change.
    return txtFrequencyExtInfo->DataChanged() || cboFrequencyType->DataChanged() || txtLastDueDate->DataChanged();
}

long frmBuyInvestment::write(const rt::Variant& date, const rt::Variant& number, const rt::Variant& fund,
                             const rt::Variant& payee, int32_t frequency, const ScheduledBuyValues& schedule,
                             rt::Variant& record, QString& scheduleStepMessage) {
    const auto writeBuy = [&] {
        const rt::Variant M = rt::Variant::missing();
        // An empty amount box is written as 0.
        const auto amount = [](vbf::TextBox* box) {
            return rt::Variant(rt::Trim(box->Text()).isEmpty() ? QStringLiteral("0") : box->Text());
        };
        gZel.ModifyTransactionRecordTableRecord(
            EditTransactionType == 1 ? zelMTRTNew : zelMTRTEdit, gDb, rsTransactionRecord, record, zelTTBuy,
            selectedData(cboBI(kAccount)), selectedData(cboBI(kItem)), TransactionRecordType, date, number, fund, payee,
            M, M, M, M, M, M, TransactionFlagType, rt::Variant(rt::CDbl(amount(txtBI(kQuantity)))),
            rt::Variant(rt::CDbl(amount(txtBI(kPrice)))), rt::Variant(rt::CCur(amount(txtBI(kTotal)))),
            rt::Variant(txtBI(kComment)->Text()), M, frequency, rt::Variant(schedule.every), rt::Variant(schedule.last),
            gFundOrderType);
    };
    // The hourglass covers the whole write, until the function returns.
    rt::HourglassCursor hourglass;
    bool written = false, endsSchedule = false;
    scheduleStepMessage.clear();
    // A step after the buy that fails is named: deleting a run-out schedule, else changing it.
    const auto stepMessage = [&] {
        if (written)
            scheduleStepMessage = endsSchedule ? QStringLiteral("不能删除交易记录。请与程序开发商联系。")
                                               : QStringLiteral("不能修改交易记录。请与程序开发商联系。");
    };
    // FrequencyInfoModified is reset first and set only after a schedule change commits.
    FrequencyInfoModified = false;
    try {
        if (mMode.entering) {
            // The occurrence, its mark and its schedule's move are one write: a refusal of any
            // leaves the file as it was, so the occurrence can be entered again.
            CompleteScheduledOccurrence(
                TransactionRecordNumber, TransactionDate,
                [&] {
                    writeBuy();
                    written = true;
                },
                &endsSchedule);
        } else if (mMode.scheduled && EditTransactionType == 2) {
            // A changed schedule drops the marks of its occurrences, with the change.
            dao::Workspace& ws = dao::DBEngine::Workspaces(0);
            ws.BeginTrans();
            try {
                writeBuy();
                // Any change of the next due date, frequency, count or last due date counts; for
                // example, moving only the date deletes the CheckInfo rows of this record.
                const bool changed = rt::CDate(date) != mOldNextDueDate || frequency != mOldFrequencyType ||
                                     schedule.every != mOldFrequencyExtInfo || schedule.last != mOldLastDueDate;
                if (changed)
                    gDb->Execute(QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber=%1").arg(TransactionRecordNumber),
                                 {}, dao::dbFailOnError);
                ws.CommitTrans();
                FrequencyInfoModified = changed;
            } catch (...) {
                // A failed buy or delete rolls back both, and the error goes on to the outer
                // handlers.
                ws.Rollback();
                throw;
            }
        } else {
            writeBuy();
        }
    } catch (const rt::Error& e) {
        stepMessage();
        // The error number is returned, or -1 when that number is 0 or the failure was not an
        // rt::Error; 0 means everything was written.
        return e.number() != 0 ? e.number() : -1;
    } catch (const std::exception&) {
        stepMessage();
        return -1;
    }
    return 0;
}

void frmBuyInvestment::cmdOK_Click() {
    // The field that had the focus last is checked first, then the amounts are balanced.
    cmdOK->setFocus();
    if (mLastFocused && !leaveFieldCheck(mLastFocused))
        return;
    if (!CheckInvestmentAmounts(txtBI(kQuantity), txtBI(kPrice), txtBI(kTotal), txtBI(kCommission), zelBATInvestment,
                                zelTTBuy))
        return;
    // An occurrence is entered even as it was proposed.
    if (!anyFieldChanged() && !mMode.entering) {
        // With nothing changed, the dialog closes without writing and without setting Cancel to
        // false.
        Hide();
        return;
    }
    // The lists' typed texts must name entries before anything is written.
    if (cboBI(kAccount)->ListIndex() < 0) {
        rt::MsgBox(QStringLiteral("您必须选择一个投资帐户。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(cboBI(kAccount));
        return;
    }
    if (cboBI(kItem)->ListIndex() < 0) {
        rt::MsgBox(QStringLiteral("您必须选择一个投资项目。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(cboBI(kItem));
        return;
    }
    rt::Variant date, transactionNumber, fund, payee;
    // A split part takes its date, number, fund and payee from the caller, unchecked.
    if (mMode.tempSplit) {
        date = rt::Variant(TransactionDate);
        transactionNumber = rt::Variant(TransactionNumber);
        fund = FundAccountNumber;
        payee = PayeeNumber;
    } else {
        // A buy happens on a day: without one it would be stored at the file's "no date" and count
        // in no figure of any date.
        const QString dateText = rt::Trim(txtBI(kDate)->Text());
        if (dateText.isEmpty()) {
            rt::MsgBox(mMode.scheduled ? QStringLiteral("您必须输入下次到期日。") : QStringLiteral("您必须输入买入的日期。"),
                       rt::vbExclamation, gAppTitle);
            FocusAndSelectAll(txtBI(kDate));
            return;
        }
        date = rt::Variant(gZel.ConvertToDate(dateText));
        // A scheduled buy keeps no number: any text is removed after the message.
        if (mMode.scheduled && !cboBI(kNumber)->Text().isEmpty()) {
            rt::MsgBox(QStringLiteral("预期交易的号码只能设置为空。您可以在将预期交易输入帐户登记薄时指定号码。"), rt::vbInformation,
                       gAppTitle);
            cboBI(kNumber)->setText(QString());
        }
        transactionNumber = rt::Variant(cboBI(kNumber)->Text());
        fund = selectedData(cboBI(kFund));
        payee = selectedData(cboBI(kPayee));
    }
    int32_t frequency = zelFTNone;
    ScheduledBuyValues schedule{1, rt::DateSerial(9999, 12, 31)};
    if (mMode.scheduled) {
        // Without a chosen frequency, the buy is scheduled monthly.
        frequency = cboFrequencyType->ListIndex() < 0 ? zelFTMonthly : cboFrequencyType->ItemData(cboFrequencyType->ListIndex());
        const QString every = rt::Trim(txtFrequencyExtInfo->Text()), last = rt::Trim(txtLastDueDate->Text());
        schedule = ScheduledBuyValuesOf(
            txtFrequencyExtInfo->Enabled(),
            every.isEmpty() ? std::nullopt : std::optional<int32_t>(FrequencyExtInfoValue(every)), txtLastDueDate->Enabled(),
            last.isEmpty() ? std::nullopt : std::optional<rt::Date>(gZel.ConvertToDate(last)), rt::CDate(date));
        // The last due date may equal the next due date but not come before it.
        if (schedule.last < rt::CDate(date)) {
            rt::MsgBox(QStringLiteral("截止日期不能早于下次到期日。"), rt::vbExclamation, gAppTitle);
            FocusAndSelectAll(txtLastDueDate);
            return;
        }
    }
    // A new buy passes an empty record, which write fills with the new number.
    rt::Variant record = EditTransactionType == 1 ? rt::Variant::empty() : rt::Variant(TransactionRecordNumber);
    QString scheduleStepMessage;
    const long error = write(date, transactionNumber, fund, payee, frequency, schedule, record, scheduleStepMessage);
    // Every refusal leaves the file as it was, and the dialog stays open with everything typed.
    if (!scheduleStepMessage.isEmpty()) {
        rt::MsgBox(scheduleStepMessage, rt::vbCritical, gAppTitle);
        return;
    }
    // For a field limit of n, the message allows n characters or n / 2 Chinese characters, e.g. 10
    // or 5.
    if (error == zelENDataIsTooBig) {
        const int n = gZel.GetEditTableFieldCtrMaxLength(QStringLiteral("TransactionRecord"), QStringLiteral("TransactionNumber"));
        rt::MsgBox(QStringLiteral("交易号码只能为") + QString::number(n) + QStringLiteral("个数字、字母或其他符号，或者为") +
                       QString::number(n / 2) + QStringLiteral("个汉字。请输入一个在此范围内的交易号码。"),
                   rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(cboBI(kNumber));
        return;
    }
    if (investmentdialogs::ReportedWriteError(error))
        return;
    // Cancel becomes false only after a write that reported no error; a new buy also hands back
    // its record number.
    Cancel = false;
    if (EditTransactionType == 1)
        TransactionRecordNumber = rt::CLng(record);
    Hide();
}

// A record number that is not found returns the default result without showing anything.
OccurrenceDialogResult frmBuyInvestment::RunForSchedule(const OccurrenceDialogRequest& request) {
    OccurrenceDialogResult result;
    rsTransactionRecord->setIndex(QStringLiteral("PrimaryIndex"));
    rsTransactionRecord->Seek(u"=", rt::Variant(request.TransactionRecordNumber));
    if (rsTransactionRecord->NoMatch())
        return result;
    const auto& t = rsTransactionRecord;
    auto* dialog = new frmBuyInvestment(vbf::App::mainWindow());
    dialog->FundAccountNumber = t->Fields("ToOrFundAccountNumber");
    dialog->PayeeNumber = t->Fields("PayeeNumber");
    dialog->TransactionRecordNumber = request.TransactionRecordNumber;
    dialog->TransactionDate = request.TransactionDate;
    // Editing the schedule edits its own record, with the record's flags, number and type;
    // otherwise a new, unreconciled, common buy is entered as an occurrence.
    if (request.EditSchedule) {
        dialog->EditTransactionType = 2;
        dialog->TransactionFlagType = rt::CLng(t->Fields("TransactionFlagType"));
        dialog->TransactionNumber = fieldText(t->Fields("TransactionNumber"));
        dialog->TransactionRecordType = rt::CLng(t->Fields("TransactionRecordType"));
    } else {
        dialog->EditTransactionType = 1;
        dialog->EnterPaymentCalendarTransactionWork = true;
        dialog->ShowCmdAllDonotEnterNow = request.ShowCmdAllDonotEnterNow;
        dialog->TransactionFlagType = zelTFTUnreconciled;
        dialog->TransactionRecordType = zelTRTCommon;
    }
    dialog->Show(vbf::vbModal, vbf::App::mainWindow());
    result.Cancel = dialog->Cancel;
    result.AllDonotEnterNow = dialog->AllDonotEnterNow;
    result.FrequencyInfoModified = dialog->FrequencyInfoModified;
    // The results are copied out before the dialog is unloaded.
    vbf::Unload(dialog);
    return result;
}

namespace {
// The field checks open this dialog when the buy-investment category is chosen for an entry.
const ViewInstaller installFrmBuyInvestment([](frmMain&) {
    // A fund account number of 0 is passed as null, and a null or empty date leaves the dialog's
    // own TransactionDate in place.
    SetBuyInvestmentDialogRunner([](const BuyInvestmentDialogRequest& request) {
        auto* dialog = new frmBuyInvestment;
        dialog->EditTransactionType = request.editTransactionType;
        dialog->TransactionRecordNumber = request.transactionRecordNumber;
        dialog->TransactionRecordType = request.transactionRecordType;
        dialog->FundAccountNumber = request.fundAccountNumber == 0 ? rt::Variant::null() : rt::Variant(request.fundAccountNumber);
        dialog->PayeeNumber = request.payeeNumber;
        if (!request.transactionDate.isNull() && !request.transactionDate.isEmpty())
            dialog->TransactionDate = rt::CDate(request.transactionDate);
        dialog->TransactionNumber = request.transactionNumber;
        dialog->TransactionFlagType = request.transactionFlagType;
        dialog->Show(vbf::vbModal, vbf::App::mainWindow());
        BuyInvestmentDialogResult result{dialog->Cancel, dialog->TransactionRecordNumber};
        vbf::Unload(dialog);
        return result;
    });
});
} // namespace
