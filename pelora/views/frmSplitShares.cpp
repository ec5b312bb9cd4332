/*
 * Builds the share split dialog and writes its single transaction record. Run creates the dialog,
 * shows it modally and returns Success. The first paint normalises the basic type, relabels the
 * controls and lists only items whose type allows a split; with none, it hides at once. Each box
 * is checked as it loses focus. OK reruns those checks, asks before replacing a split the item
 * already has on that date, and then passes item, date, N and M to the library's transaction
 * writer.
 */
#include "pelora/views/frmSplitShares.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "pelora/views/frmUpdatePrice.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/App.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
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

using namespace investmentdialogs;

frmSplitShares::frmSplitShares(QWidget* owner) : vbf::Form(owner) {
    setObjectName(QStringLiteral("frmSplitShares"));
    setCaption(QStringLiteral("拆细"));
    // Sizes are in twips, and setFixedDialog turns them into pixels.
    setFixedDialog(*this, 4170, 2640);
    const auto label = [this](const char* name, const char* caption, double l, double t, double w) {
        auto* c = new vbf::Label(this, QString::fromUtf8(caption));
        c->setName(QString::fromLatin1(name));
        c->Move(l, t, w, 195);
        return c;
    };
    const auto box = [this](const char* name, double l, double t, double w) {
        auto* c = new vbf::TextBox(this);
        c->setName(QString::fromLatin1(name));
        c->Move(l, t, w, 315);
        return c;
    };
    lblTitle = label("lblTitle", "请输入要进行拆细的帐户项目的名称、拆细的日期、拆细的比例等信息。", 120, 120, 3930);
    lblTitle->setWordWrap(true);
    // Moved again to 435, two lines high, because the label helper gives every label a one-line
    // height of 195.
    lblTitle->Move(120, 120, 3930, 435);
    lblAccountItem = label("lblAccountItem", "帐户项目(&I):", 120, 720, 1095);
    cboAccountItem = new vbf::ComboBox(this, vbf::vbComboDropdownList);
    cboAccountItem->setName(QStringLiteral("cboAccountItem"));
    cboAccountItem->setSorted(true);
    cboAccountItem->Move(1260, 660, 2790, 300);
    lblDate = label("lblDate", "拆细日期(&D):", 120, 1080, 1095);
    txtDate = box("txtDate", 1260, 1020, 1515);
    lblEach = label("lblEach", "每(&E)", 120, 1560, 495);
    txtSourceShares = box("txtSourceShares", 660, 1500, 1035);
    lblSplit = label("lblSplit", "份拆为(&S)", 1740, 1560, 855);
    txtTargetShares = box("txtTargetShares", 2640, 1500, 1035);
    lblShare = label("lblShare", "份", 3720, 1560, 255);
    cmdOK = new vbf::CommandButton(this, QStringLiteral("确定"));
    cmdOK->setName(QStringLiteral("cmdOK"));
    cmdOK->Move(1620, 2100, 1095, 315);
    cmdOK->setDefault(true);
    cmdCancel = new vbf::CommandButton(this, QStringLiteral("取消"));
    cmdCancel->setName(QStringLiteral("cmdCancel"));
    cmdCancel->Move(2880, 2100, 1095, 315);
    cmdCancel->setCancel(true);

    connect(this, &vbf::Form::FirstPaint, this, &frmSplitShares::Form_FirstPaint);
    connect(cmdOK, &vbf::CommandButton::Click, this, &frmSplitShares::cmdOK_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmSplitShares::cmdCancel_Click);
    connect(txtDate, &vbf::TextBox::LostFocus, this, &frmSplitShares::txtDate_LostFocus);
    // Both unit boxes share one handler, which is told which box lost focus.
    connect(txtSourceShares, &vbf::TextBox::LostFocus, this, [this] { txtShares_LostFocus(txtSourceShares); });
    connect(txtTargetShares, &vbf::TextBox::LostFocus, this, [this] { txtShares_LostFocus(txtTargetShares); });
}

bool frmSplitShares::Run(int32_t basicAccountType, int32_t defaultItem, bool hasDefault) {
    auto* dialog = new frmSplitShares;
    dialog->BasicAccountType = basicAccountType;
    dialog->DefaultAccountItemNumber = defaultItem;
    dialog->HasDefaultAccountItemNumber = hasDefault;
    dialog->Show(vbf::vbModal, vbf::App::mainWindow());
    const bool success = dialog->Success;
    // Success is read before the unload, so the result survives it. Unload runs only if the dialog
    // is still loaded.
    if (!dialog->isUnloaded())
        vbf::Unload(dialog);
    return success;
}

std::optional<int32_t> frmSplitShares::SharesValue(const QString& text) {
    try {
        // CLng of the trimmed text throws rt::Error when the text is not a number. That case and
        // an out-of-range value both give nothing. For example, " 10 " gives 10, while "0" and
        // "40000" give nothing.
        const int32_t n = rt::CLng(rt::Variant(rt::Trim(text)));
        if (n >= 1 && n <= 32767)
            return n;
    } catch (const rt::Error&) {
    }
    return std::nullopt;
}

void frmSplitShares::Form_FirstPaint() {
    // Any investment subtype becomes the investment type before the kind word and the item query
    // use it.
    BasicAccountType = NormalBasicType(BasicAccountType);
    mKindWord = KindWord(BasicAccountType);
    lblTitle->setCaption(QStringLiteral("请输入要进行拆细的") + mKindWord + QStringLiteral("项目的名称、拆细的日期、拆细的比例等信息。"));
    // right(5) keeps the caption's last five characters, the "(&I):" that the constructor set.
    lblAccountItem->setCaption(mKindWord + QStringLiteral("项目") + lblAccountItem->Caption().right(5));
    // Only items whose type allows the share split are offered: the library would refuse the others.
    if (FillAccountItemChoice(cboAccountItem, BasicAccountType, true, DefaultAccountItemNumber,
                              HasDefaultAccountItemNumber) == 0) {
        // The dialog hides before it is seen, and Run returns false.
        rt::MsgBox(QStringLiteral("没有可以进行拆细操作的") + mKindWord + QStringLiteral("项目。"), rt::vbInformation, gAppTitle);
        Hide();
    }
}

// A focus move to Cancel skips the checks, so invalid text never stops the user from leaving the
// dialog.
bool frmSplitShares::focusGoesToCancel() const { return vbf::Screen::ActiveControl() == cmdCancel; }

void frmSplitShares::txtDate_LostFocus() {
    if (focusGoesToCancel())
        return;
    if (ValidateDateText(*txtDate))
        SelectWholeText(txtDate);
}

void frmSplitShares::txtShares_LostFocus(vbf::TextBox* box) {
    if (focusGoesToCancel())
        return;
    const QString text = TrimBoxText(*box);
    // An empty box passes here. cmdOK reports it as missing.
    if (text.isEmpty())
        return;
    const auto n = SharesValue(text);
    if (!n) {
        rt::MsgBox(QStringLiteral("请输入一个有效的数字，输入的数字应在1至32767之间。请重新输入。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(box);
        return;
    }
    // The box is rewritten in plain form, so " 007" becomes "7".
    box->setText(QString::number(*n));
    SelectWholeText(box);
}

// Runs the focus-loss checks of all three boxes in turn. A failing check moves focus back to its
// box, so focus no longer on cmdOK means failure. On success, the focus the user had is restored.
bool frmSplitShares::ValidateEditBoxes() {
    vbf::Control* active = vbf::Screen::ActiveControl();
    // With focus on OK, focusGoesToCancel is false for the checks below, so they always run.
    cmdOK->setFocus();
    txtDate_LostFocus();
    if (vbf::Screen::ActiveControl() != cmdOK)
        return false;
    txtShares_LostFocus(txtSourceShares);
    if (vbf::Screen::ActiveControl() != cmdOK)
        return false;
    txtShares_LostFocus(txtTargetShares);
    if (vbf::Screen::ActiveControl() != cmdOK)
        return false;
    if (active && active->widget())
        active->widget()->setFocus();
    return true;
}

void frmSplitShares::cmdOK_Click() {
    if (!ValidateEditBoxes())
        return;
    if (rt::Trim(txtDate->Text()).isEmpty()) {
        rt::MsgBox(QStringLiteral("请先输入拆细的具体日期。"), rt::vbInformation, gAppTitle);
        FocusAndSelectAll(txtDate);
        return;
    }
    if (txtSourceShares->Text().isEmpty() || txtTargetShares->Text().isEmpty()) {
        rt::MsgBox(QStringLiteral("请先输入拆细的比例信息。"), rt::vbInformation, gAppTitle);
        FocusAndSelectAll(txtSourceShares->Text().isEmpty() ? txtSourceShares : txtTargetShares);
        return;
    }
    // With no item selected, there is nothing to write.
    if (cboAccountItem->ListIndex() < 0)
        return;
    const int32_t item = cboAccountItem->ItemData(cboAccountItem->ListIndex());
    const rt::Date date = gZel.ConvertToDate(txtDate->Text());
    // Both boxes passed ValidateEditBoxes and are non-empty, so SharesValue holds a value here.
    const int32_t n = *SharesValue(txtSourceShares->Text());
    const int32_t m = *SharesValue(txtTargetShares->Text());

    int32_t mode = zelMTRTNew;
    rt::Variant record = rt::Variant::empty();
    try {
        const auto existing = ExistingSplit(item, date);
        if (existing) {
            // ExistingSplit returns a split's N and M from its Quantity and Price fields. An
            // identical ratio only closes the dialog, and Success stays false, so Run reports no
            // write.
            if (existing->quantity == n && existing->price == m) {
                Hide(); // the same split is recorded already
                return;
            }
            // Answering No returns to the date box, so another date can be typed.
            if (rt::MsgBox(ReplaceSplitQuestion(mKindWord, item, date, existing->quantity, existing->price),
                           rt::vbYesNo | rt::vbQuestion, gAppTitle) != rt::vbYes) {
                FocusAndSelectAll(txtDate);
                return;
            }
            // Replacing edits the existing record rather than adding a second split on the same
            // date.
            mode = zelMTRTEdit;
            record = rt::Variant(existing->record);
        }
    } catch (const std::exception&) {
        // A failed lookup stops before any write.
        rt::MsgBox(QStringLiteral("不能输入交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        return;
    }

    long error = 0;
    {
        // The hourglass covers only the write, so it is gone before any message box appears.
        rt::HourglassCursor hourglass;
        try {
            const rt::Variant M = rt::Variant::missing();
            // n and m go in as doubles in the two slots after the fund type. All other optional
            // slots are missing.
            gZel.ModifyTransactionRecordTableRecord(mode, gDb, rsTransactionRecord, record, zelTTSplitShares, M,
                                                    rt::Variant(item), zelTRTNone, rt::Variant(date), M, M, M, M, M, M,
                                                    M, M, M, zelTFTNone, rt::Variant(double(n)), rt::Variant(double(m)),
                                                    M, M, M, zelFTNone, M, M, gFundOrderType);
        } catch (const rt::Error& e) {
            // An rt::Error keeps its number so ReportedWriteError can tell a full table from other
            // failures. Any other exception becomes -1, which is reported as a general failure.
            error = e.number();
        } catch (const std::exception&) {
            error = -1;
        }
    }
    // The library writes the split and its rescaling in one transaction: a refusal has changed
    // nothing, and the dialog stays open with what was typed.
    if (investmentdialogs::ReportedWriteError(error))
        return;
    // Success is set only after a write the library accepted.
    Success = true;
    Hide();
}

void frmSplitShares::cmdCancel_Click() { Hide(); }
