#pragma once
// The transaction edit dialog: one transaction entered or changed outside the account register.
// Its modes, by the members the caller sets:
//
//   new transaction            EditTransactionType 1                                   "编辑交易"
//   new scheduled transaction  EditTransactionType 1, IsPaymentCalendarTransaction     "编辑预期交易"
//   edit (scheduled or not)    EditTransactionType 2, TransactionRecordNumber           from the record
//   enter one occurrence       EditTransactionType 1, EnterPaymentCalendarTransactionWork,
//                              TransactionRecordNumber (the schedule), TransactionDate  "输入预期交易"
//
// The caller makes the form, sets the members, Show(vbModal)s it, reads Cancel (and, by mode,
// TransactionRecordNumber, FrequencyInfoModified, AllDonotEnterNow) and unloads it. Every way out
// goes through OkCancel: OK checks the fields in a fixed order, stores the transaction and makes
// the split lines its parts in one database transaction (a refusal keeps the dialog open with
// everything typed), and every close drops the temporary split lines that are left.
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class _clsZel;

namespace vbf {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class Menu;
class TextBox;
} // namespace vbf

class frmEditTransaction : public vbf::Form {
    Q_OBJECT
public:
    explicit frmEditTransaction(QWidget* owner = nullptr);
    ~frmEditTransaction() override;

    // --- in ------------------------------------------------------------------------------------
    int32_t BasicAccountType = 1;
    int32_t EditTransactionType = 1;
    bool EnterPaymentCalendarTransactionWork = false;
    bool IsPaymentCalendarTransaction = false;
    bool ShowCmdAllDonotEnterNow = false;
    rt::Date TransactionDate;
    int32_t TransactionType = 11;
    int32_t TransactionRecordNumber = 0;  // also out: the record a new entry stored
    int32_t DefaultAccountNumber = 0;
    bool HasDefaultAccountNumber = false;
    int32_t DefaultAccountItemNumber = 0;
    bool HasDefaultAccountItemNumber = false;
    // The schedule rule of the payment calendar: the occurrence after a date, by frequency and
    // every-N value. The caller that enters occurrences hands it in.
    std::function<rt::Date(rt::Date, int32_t, int32_t)> NextDueDate;
    // --- out -----------------------------------------------------------------------------------
    bool Cancel = true;
    bool AllDonotEnterNow = false;
    bool FrequencyInfoModified = false;

    // --- controls ------------------------------------------------------------------------------
    vbf::Frame* fraEditTransaction;
    vbf::Frame* fraFrequency;
    vbf::ControlArray<vbf::ComboBox> cboET{"cboET"};
    vbf::ControlArray<vbf::TextBox> txtET{"txtET"};
    vbf::ControlArray<vbf::Label> lblET{"lblET"};
    vbf::TextBox* txtFrequencyExtInfo;
    vbf::ComboBox* cboFrequencyType;
    vbf::TextBox* txtLastDueDate;
    vbf::Label *lblFrequency, *lblLastDueDate, *lblLastDueDateComment;
    vbf::CommandButton *cmdOK, *cmdCancel, *cmdAllDonotEnterNow;
    vbf::Menu *mnuET, *mnuETOK, *mnuETCancel, *mnuETAllDonotEnterNow, *mnuETSplitSepBar, *mnuETSplit,
        *mnuETMarkAsSepBar, *mnuETMarkAs, *mnuETMarkAsVoidSepBar, *mnuETMarkAsVoid, *mnuETAddToPaymentCalendarSepBar,
        *mnuETAddToPaymentCalendar;
    vbf::ControlArray<vbf::Menu> mnuETMarkAsFlag{"mnuETMarkAsFlag"};

    // Which items the pop-up menu shows (run before it pops up).
    void PrepareEditPopupMenu();

public slots:
    void Form_FirstPaint();
    void cboET_Click(int index);
    void cboET_Change(int index);
    void cboET_GotFocus(int index);
    void cboET_LostFocus(int index);
    void cboET_DropDown(int index);
    void cboET_KeyDown(int index, int& KeyCode, int Shift);
    void cboET_KeyUp(int index, int& KeyCode, int Shift);
    void txtET_GotFocus(int index);
    void txtET_LostFocus(int index);
    void cboFrequencyType_Click();
    void txtFrequencyExtInfo_LostFocus();
    void txtLastDueDate_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdAllDonotEnterNow_Click();
    void mnuETSplit_Click();
    void mnuETMarkAsFlag_Click(int index);
    void mnuETMarkAsVoid_Click();
    void mnuETAddToPaymentCalendar_Click();
    void fraEditTransaction_MouseUp(int Button, int Shift, double X, double Y);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // layout (frmEditTransaction_Layout.cpp) and loading (frmEditTransaction_Load.cpp)
    void LayoutFields(int32_t transactionType, bool hasAccountItem);
    void ReadSelectedAccount();
    void BuildMarkAsFlagMenu();
    void LoadTransaction();
    void PrepareTempSplitRows(int32_t recordFlag, bool splitParent);
    void showFlagState(int32_t flag, bool isVoid, bool loading);
    void PlaceButtons();
    // field checks (frmEditTransaction.cpp)
    bool CommitFocusedField();
    bool CommitPendingFields();
    bool RunFieldCheck(int index);
    void FieldLeaveCheck(int index);
    bool leaveChecks(QWidget* to) const;
    bool accountChanged();
    bool categoryStep();
    bool classificationItemStep(int index);
    bool splitGuard(vbf::ComboBox& list);
    bool readCheckTotal(rt::Currency& total);
    void RefillListsAfterDialog();
    void showSplitTotal(rt::Currency total);
    void CommitCategoryOnTheSpot();
    void RestoreFieldFocus();
    // schedule fields (frmEditTransaction_Schedule.cpp)
    void OnFrequencyTypeChanged();
    bool ValidateFrequencyExtInfo();
    // committing (frmEditTransaction_Commit.cpp)
    void OkCancel(bool cancel, bool saveHere, int32_t savedRecordNumber);
    bool anyFieldChanged() const;
    void DropTempSplitLines();
    void closingSteps(bool committed, bool okUse, bool edited, int32_t scheduledNumber, const rt::Variant& storedDate);

    bool mPainted = false;
    bool mClosing = false;
    bool mReactToComboClick = false;
    std::array<bool, 13> mComboChecked{};
    std::array<QString, 13> mTypedText;
    bool mSplitAllowed = false;
    int32_t mLayoutTransactionType = 255;
    bool mLayoutHasAccountItem = false;
    int32_t mSelectedAccountNumber = 0;
    int32_t mSelectedAccountType = 255;
    int32_t mStoredFlagType = 0;  // the stored TransactionFlagType of an edited record
    int32_t mStoredTransactionType = 255;  // the stored TransactionType of an edited record
    QWidget* mLastFocusedControl = nullptr;
    double mRowHeight = 0;
    int32_t mClassificationCount = 0;
    std::array<QString, 2> mClassificationNames;  // the first two classifications, in number order
    rt::Date mLoadedTransactionDate, mLoadedLastDueDate;
    int32_t mLoadedFrequencyExtInfo = 1, mLoadedFrequencyType = 255;
    bool mSplitMenuChanged = false;  // the split command changed the lines (counts as a change)
};

// --- the save of the dialog, assembled from its fields by one pure function ---------------------

// What the fields hold when OK is pressed (a pick list: the number of its chosen line, or none).
struct EditTransactionFields {
    int32_t BasicAccountType = 1;
    bool Edit = false;                 // changing a stored record
    bool Scheduled = false;            // the record is a scheduled transaction
    int32_t TransactionType = 255;     // of a fund transaction (the member)
    int32_t LayoutTransactionType = 255;
    bool LayoutHasAccountItem = false;
    std::optional<int32_t> Account, AccountItem, FromAccount, ToAccount, Payee, Category, SubCategory;
    std::optional<int32_t> Classification1Item, Classification1SubItem, Classification2Item, Classification2SubItem;
    std::optional<int32_t> InvestmentType;  // the type list of an investment transaction
    bool FromAccountShown = true, ToAccountShown = true, NumberShown = true, CategoryShown = true,
         SubCategoryShown = true;
    QString CategoryText;              // what the category list shows (split and transfer entries)
    QString TotalText, Number, Comment, QuantityText, PriceText;
    std::optional<rt::Date> Date;      // nothing: the box is empty
    bool Void = false;
    int32_t Flag = 0;                  // the checked flag item
    int32_t StoredFlagType = 0;        // the stored TransactionFlagType of an edited record
    // the schedule
    std::optional<int32_t> FrequencyType;
    QString FrequencyExtInfoText;
    bool FrequencyExtInfoOpen = false;
    std::optional<rt::Date> LastDueDate;  // nothing: empty
    bool LastDueDateOpen = false;
};

// The field a refusal sends the user back to.
enum class EditField {
    None, Account, AccountItem, FromAccount, ToAccount, Category, SubCategory, TransactionType, Date, Number, Total,
    LastDueDate
};

// The arguments of the store, or the refusal that keeps the dialog open.
struct EditTransactionSave {
    QString Refusal;           // empty: the transaction may be stored
    EditField Focus = EditField::None;
    bool NumberCleared = false;  // a scheduled transaction's number was dropped (with a notice)
    bool Split = false;          // the split entry: the split lines become the parts
    int32_t TransactionType = 255;
    int32_t Account = 0;
    rt::Variant AccountItem = rt::Variant::null();
    int32_t RecordType = 0;
    rt::Date Date;
    QString Number;
    rt::Variant ToOrFundAccount = rt::Variant::null();
    rt::Variant Payee = rt::Variant::null(), Category = rt::Variant::null(), SubCategory = rt::Variant::null();
    rt::Variant Classification1Item = rt::Variant::null(), Classification1SubItem = rt::Variant::null();
    rt::Variant Classification2Item = rt::Variant::null(), Classification2SubItem = rt::Variant::null();
    int32_t FlagType = 0;
    double Quantity = 0, Price = 0;
    rt::Currency Total;
    QString Comment;
    int32_t FrequencyType = 255;
    int32_t FrequencyExtInfo = 1;
    rt::Date LastDueDate;
};

// Steps 4 to 21 of OK: the refusals in their order (a fund transaction is never stored under the
// reserved buy-investment category: only the buy dialog writes a buy), reverse types for a negative amount (a
// transfer's accounts change places, and with them their halves of the reconcile flag),
// transfers by category, the flag of an edited record and the schedule. accountType answers the
// AccountType of an account (nothing when it cannot be read).
EditTransactionSave AssembleEditTransaction(const EditTransactionFields& f, _clsZel& zel,
                                            const std::function<std::optional<int32_t>(int32_t)>& accountType,
                                            const QString& transferCategoryName, const QString& splitCategoryName,
                                            const QString& buyInvestmentCategoryName = {});

// How the total box is checked when it is left: a fund transaction's amount may be negative when
// its type has a reverse type (OK stores the reverse); an investment's total never, and for a buy,
// sell or reinvestment it recomputes the commission.
struct EditTotalRule {
    int32_t AmountKind = 0;  // 0 names the amount "金额", 1 the total "合计"
    bool AllowNegative = false;
    bool RecomputeCommission = false;
};
EditTotalRule EditTotalEntryRule(_clsZel& zel, int32_t basicAccountType, int32_t transactionType);
// Whether leaving the quantity recomputes the total: not for an increase, decrease or transfer.
bool EditQuantityRecomputes(int32_t transactionType);

// The reconcile flag with the halves of the two accounts exchanged (the price-record mark kept).
int32_t SwapFlagSides(int32_t flagType);

// --- the field rows of the dialog, placed by one pure function ----------------------------------

// The field rows, each with its label.
enum class EditFieldRow {
    Account, AccountItem, FromAccount, ToAccount, Payee, Category, Classification1, Classification2, Commission,
    TransactionType, Number, Date, Quantity, Price, Total, Comment, Count
};

// Which columns the library's table shows for the transaction type laid out.
struct EditFieldColumns {
    bool AccountItem = false, FromAccount = false, ToAccount = false, Payee = false, Category = false,
         Classification = false, Commission = false, Number = false, Date = false, Quantity = false, Price = false,
         Total = false, Comment = false;
};

// Where a row stands: the top of the row in twips inside the field frame, and its column.
struct EditRowPlace {
    bool Shown = false;
    double Top = 0;
    bool Right = false;
};
struct EditFieldPlaces {
    std::array<EditRowPlace, static_cast<std::size_t>(EditFieldRow::Count)> Rows{};
    EditRowPlace& operator[](EditFieldRow r) { return Rows[static_cast<std::size_t>(r)]; }
    const EditRowPlace& operator[](EditFieldRow r) const { return Rows[static_cast<std::size_t>(r)]; }
};

// The shown rows stacked without gaps: the account, item, accounts, payee, category,
// classifications and fee on the left under the title row; the number, date, quantity, price and
// total on the right from the top, an investment register's transaction type fixed on the second
// right row; the comment on the left while it fits in the frame, else under the right column.
EditFieldPlaces PlaceEditFieldRows(const EditFieldColumns& columns, bool investment, bool accountShown,
                                   int32_t classificationCount, double rowHeight, double frameHeight);

// The height of the field frame for `rows` field rows (the library's edit-area rows) below the title
// row and the account row; a fund transfer has no account row.
double EditFrameHeight(double rowHeight, int32_t rows, bool fundTransfer);
