// The wizard window: its controls, loading, the type and option selections, the step checks and
// the moves between steps.
#include "vosket/frmVosket.h"

#include "platform/db/Dao.h"
#include "platform/forms/Units.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "vosket/modVosket.h"
#include "zel/clsZel.h"

namespace {

// The step frames' place and size, and the picture's inside each frame, in twips.
constexpr double kFrameLeft = 60, kFrameTop = 60, kFrameWidth = 6555, kFrameHeight = 3375;

// Names and places a new control in twips and returns it with its own type, so creating, naming
// and placing fit in one expression.
template <class C>
C* placed(C* control, const QString& name, double left, double top, double width, double height)
{
    control->setName(name);
    control->Move(left, top, width, height);
    return control;
}

// Selects the whole text from position 0, so typing replaces it.
void selectAll(vbf::TextBox* box)
{
    box->setSelStart(0);
    box->setSelLength(box->Text().length());
}

// The account types a basic-type query answers, in its order; empty for no collection.
QList<int32_t> typeCodes(const rt::Variant& collection)
{
    QList<int32_t> codes;
    if (!collection.isArray())
        return codes;
    try {
        // Bounds are read from the array rather than assumed; each element is converted with
        // toLong.
        for (int i = rt::LBound(collection); i <= rt::UBound(collection); ++i)
            codes << collection(i).toLong();
    } catch (const rt::Error&) {
        // An array without dimensions: no collection.
    }
    return codes;
}

QString typeName(int32_t accountType)
{
    return modVosket::Zel().GetAccountTypeInfo(zelAccountTypeName, accountType).toString();
}

QString openingBalanceTitle(int32_t accountType)
{
    return modVosket::Zel()
        .GetAccountTypeInfo(zelAccountTypeColumnString, accountType, QStringLiteral("OpeningBalance"))
        .toString();
}

// Goes from the account type to its basic type, then to that basic type's fund account types. An
// empty list means the type has no fund account, which turns the associated step off.
QList<int32_t> associatedTypesOf(int32_t accountType)
{
    const int32_t basic =
        modVosket::Zel().GetAccountTypeInfo(zelAccountTypeBasicAccountType, accountType).toLong();
    return typeCodes(modVosket::Zel().GetBasicAccountTypeInfo(
        zelBasicAccountTypeAssociatedAccountTypeCollection, basic));
}

void addListItem(vbf::ListCore& list, const QString& text, int32_t itemData)
{
    list.AddItem(text);
    // NewIndex gives the entry AddItem just made, so the type code is attached to that entry.
    list.setItemData(list.NewIndex(), itemData);
}

void warn(const QString& prompt) { rt::MsgBox(prompt, rt::vbExclamation); }

} // namespace

// An opening-balance text read as an amount (grouping separators and a sign allowed), or nothing.
std::optional<rt::Currency> frmVosket::amountOf(const QString& text)
{
    // The conversion raises rt::Error on text that is not an amount; that is reported as no value.
    try {
        return rt::CCur(rt::Variant(text));
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

frmVosket::frmVosket()
{
    setObjectName(QStringLiteral("frmVosket"));
    setCaption(QStringLiteral("新建帐户向导"));
    setBorderStyle(vbf::vbFixedDialog);
    setStartUpPosition(vbf::vbStartUpScreen);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // A fixed-size dialog of 6705 by 4260 twips, converted to pixels. The controls are created
    // before connectEvents, which needs their pointers.
    setFixedSize(vbf::twipsToPixelsX(6705, this), vbf::twipsToPixelsY(4260, this));
    createControls();
    connectEvents();
}

void frmVosket::createControls()
{
    // All four step frames share one place and size; only the first starts visible. Each frame
    // holds its own stretched picture.
    for (int i = 0; i < StepCount; ++i) {
        fraStep[i] = placed(new vbf::Frame(this), QStringLiteral("fraStep"), kFrameLeft, kFrameTop,
                            kFrameWidth, kFrameHeight);
        fraStep[i]->setIndex(i);
        fraStep[i]->setBorderStyle(0);
        fraStep[i]->setVisible(i == 0);
        imgStep[i] = placed(new vbf::Image(fraStep[i]), QStringLiteral("imgStep"), 60, 60, 1515, 3255);
        imgStep[i]->setIndex(i);
        imgStep[i]->setStretch(true);
    }
    vbf::Frame* f0 = fraStep[StepType];
    lblAccountTypeStep = placed(new vbf::Label(f0, QStringLiteral("请选择您要新建帐户的类型(&T):")),
                                QStringLiteral("lblAccountTypeStep"), 1740, 60, 4755, 195);
    lstAccountType = placed(new vbf::ListBox(f0), QStringLiteral("lstAccountType"), 2040, 360, 1995, 1860);
    lblAccountTypeComment = placed(new vbf::Label(f0), QStringLiteral("lblAccountTypeComment"), 1740,
                                   2340, 4755, 975);
    lblAccountTypeComment->setWordWrap(true);

    vbf::Frame* f1 = fraStep[StepName];
    lblAccountNameStep = placed(new vbf::Label(f1, QStringLiteral("请给您要新建的帐户命名。")),
                                QStringLiteral("lblAccountNameStep"), 1740, 60, 4755, 195);
    lblAccountName = placed(new vbf::Label(f1, QStringLiteral("帐户名(N):")),
                            QStringLiteral("lblAccountName"), 1740, 480, 915, 195);
    txtAccountName = placed(new vbf::TextBox(f1), QStringLiteral("txtAccountName"), 2700, 420, 3795, 315);

    vbf::Frame* f2 = fraStep[StepAssociated];
    lblAssociatedAccountStep =
        placed(new vbf::Label(f2, QStringLiteral("您要新建的投资帐户有关联的资金帐户吗？")),
               QStringLiteral("lblAssociatedAccountStep"), 1740, 60, 4755, 195);
    optHasAssociatedAccount =
        placed(new vbf::OptionButton(f2, QStringLiteral("是，此帐户有关联资金帐户(&Y)")),
               QStringLiteral("optHasAssociatedAccount"), 1740, 600, 2775, 195);
    optHasnotAssociatedAccount =
        placed(new vbf::OptionButton(f2, QStringLiteral("否，此帐户没有关联资金帐户(&N)")),
               QStringLiteral("optHasnotAssociatedAccount"), 1740, 1020, 2955, 195);
    lblAssociatedAccountType = placed(new vbf::Label(f2, QStringLiteral("关联帐户类型(&T):")),
                                      QStringLiteral("lblAssociatedAccountType"), 1740, 1740, 1455, 195);
    cboAssociatedAccountType = placed(new vbf::ComboBox(f2, vbf::vbComboDropdownList),
                                      QStringLiteral("cboAssociatedAccountType"), 3240, 1680, 1815, 300);

    vbf::Frame* f3 = fraStep[StepBalance];
    lblOpeningBalanceStep = placed(new vbf::Label(f3, QStringLiteral("您要新建的帐户的初始余额是多少？")),
                                   QStringLiteral("lblOpeningBalanceStep"), 1740, 60, 4755, 195);
    lblOpeningBalance = placed(new vbf::Label(f3, QStringLiteral("初始余额(&A):")),
                               QStringLiteral("lblOpeningBalance"), 1740, 480, 1275, 195);
    txtOpeningBalance = placed(new vbf::TextBox(f3), QStringLiteral("txtOpeningBalance"), 3060, 420, 1815, 315);

    fraSepBar = placed(new vbf::Frame(this), QStringLiteral("fraSepBar"), 120, 3540, 6435, 75);
    cmdHelp = placed(new vbf::CommandButton(this, QStringLiteral("帮助(&H)")), QStringLiteral("cmdHelp"),
                     120, 3780, 1095, 315);
    cmdBack = placed(new vbf::CommandButton(this, QStringLiteral("< 上一步(&B)")),
                     QStringLiteral("cmdBack"), 3000, 3780, 1155, 315);
    cmdNextOrFinish = placed(new vbf::CommandButton(this, QStringLiteral("下一步 >")),
                             QStringLiteral("cmdNextOrFinish"), 4140, 3780, 1155, 315);
    // Default and Cancel let Enter press Next/Finish and Esc press Cancel.
    cmdNextOrFinish->setDefault(true);
    cmdCancel = placed(new vbf::CommandButton(this, QStringLiteral("取消")), QStringLiteral("cmdCancel"),
                       5460, 3780, 1095, 315);
    cmdCancel->setCancel(true);
    dlgHelp = new vbf::CommonDialog(this);
    dlgHelp->setObjectName(QStringLiteral("dlgHelp"));

    // "Yes" starts selected, so a type with fund accounts uses the balance step until "no" is
    // chosen.
    optHasAssociatedAccount->setValue(true);
}

void frmVosket::connectEvents()
{
    connect(lstAccountType, &vbf::ListBox::Click, this, &frmVosket::lstAccountType_Click);
    connect(lstAccountType, &vbf::ListBox::DblClick, this, &frmVosket::lstAccountType_DblClick);
    connect(cboAssociatedAccountType, &vbf::ComboBox::Click, this,
            &frmVosket::cboAssociatedAccountType_Click);
    connect(optHasAssociatedAccount, &vbf::OptionButton::Click, this,
            &frmVosket::optHasAssociatedAccount_Click);
    connect(optHasnotAssociatedAccount, &vbf::OptionButton::Click, this,
            &frmVosket::optHasnotAssociatedAccount_Click);
    connect(txtAccountName, &vbf::TextBox::LostFocus, this, &frmVosket::txtAccountName_LostFocus);
    connect(txtOpeningBalance, &vbf::TextBox::LostFocus, this, &frmVosket::txtOpeningBalance_LostFocus);
    connect(cmdNextOrFinish, &vbf::CommandButton::Click, this, &frmVosket::cmdNextOrFinish_Click);
    connect(cmdBack, &vbf::CommandButton::Click, this, &frmVosket::cmdBack_Click);
    connect(cmdCancel, &vbf::CommandButton::Click, this, &frmVosket::cmdCancel_Click);
    connect(cmdHelp, &vbf::CommandButton::Click, this, &frmVosket::cmdHelp_Click);

    // Focus memory: the control last focused in each step.
    connect(lstAccountType, &vbf::ListBox::GotFocus, this, [this] { rememberFocus(StepType, lstAccountType); });
    connect(txtAccountName, &vbf::TextBox::GotFocus, this, [this] { rememberFocus(StepName, txtAccountName); });
    connect(optHasAssociatedAccount, &vbf::OptionButton::GotFocus, this,
            [this] { rememberFocus(StepAssociated, optHasAssociatedAccount); });
    connect(optHasnotAssociatedAccount, &vbf::OptionButton::GotFocus, this,
            [this] { rememberFocus(StepAssociated, optHasnotAssociatedAccount); });
    connect(cboAssociatedAccountType, &vbf::ComboBox::GotFocus, this,
            [this] { rememberFocus(StepAssociated, cboAssociatedAccountType); });
    connect(txtOpeningBalance, &vbf::TextBox::GotFocus, this,
            [this] { rememberFocus(StepBalance, txtOpeningBalance); });
}

void frmVosket::rememberFocus(int step, QWidget* control) { mStepFocus[step] = control; }

// Must run before Show. It resets the step state, fills the type list, and raises when nothing can
// be offered; clsVosket then deletes the form and passes the error on.
void frmVosket::Form_Load()
{
    for (int i = 0; i < StepCount; ++i) {
        fraStep[i]->Move(fraStep[0]->Left(), fraStep[0]->Top(), fraStep[0]->Width(), fraStep[0]->Height());
        imgStep[i]->Move(imgStep[0]->Left(), imgStep[0]->Top(), imgStep[0]->Width(), imgStep[0]->Height());
        mStepInUse[i] = true;
        mStepFocus[i] = defaultFocus(i);
    }
    mLastStep = false;
    mDefaultNames.clear();
    mCurrentStep = StepType;

    // In fund-only mode the list holds the basic type's fund account types; otherwise it holds all
    // types of that basic type.
    const QList<int32_t> offered = typeCodes(modVosket::Zel().GetBasicAccountTypeInfo(
        modVosket::blnOnlyCreateAssociatedFundAccountType
            ? zelBasicAccountTypeAssociatedAccountTypeCollection
            : zelBasicAccountTypeAccountTypeCollection,
        modVosket::lngBasicAccountType));
    if (offered.isEmpty())
        rt::raise(zelENInvalidPara, QStringLiteral("没有可以新建的帐户类型。"), QStringLiteral("Vosket"));
    // Each entry shows the type name and carries the type code; its proposed name is worked out
    // once here and kept per code.
    for (int32_t code : offered) {
        const QString name = typeName(code);
        addListItem(*lstAccountType, name, code);
        mDefaultNames.insert(code, defaultAccountName(code, name));
    }
    lstAccountType->setListIndex(0);

    txtAccountName->setMaxLength(
        modVosket::Zel().GetEditTableFieldCtrMaxLength(QStringLiteral("Account"), QStringLiteral("AccountName")) / 2);
    // The balance starts as 0.00, selected so typing replaces it.
    txtOpeningBalance->setText(QStringLiteral("0.00"));
    selectAll(txtOpeningBalance);
    // The target equals the current step, so no frame changes; the call still sets the buttons and
    // the focus.
    GotoStep(StepType, 0);
}

// The caller's name when it gave one, else the type name numbered from the count of accounts of
// the type plus one, the first such name that is free; empty when 10000 candidates are all used.
QString frmVosket::defaultAccountName(int32_t accountType, const QString& typeName)
{
    // A caller-given name is proposed unchanged for every type, even if taken; validateNameStep
    // checks it later.
    if (!modVosket::strDefaultAccountName.isEmpty())
        return modVosket::strDefaultAccountName;
    // Counts the type's accounts. With 3 accounts of type "X", the candidates start at "X4", then
    // "X5", and so on.
    dao::RecordsetPtr rs = modVosket::dbZel->OpenRecordset(
        QStringLiteral("SELECT COUNT(AccountNumber) AS AccountCount FROM Account ") +
            QStringLiteral("WHERE AccountType=") + QString::number(accountType),
        dao::dbOpenSnapshot);
    const long count = rs->Fields(QStringLiteral("AccountCount")).toLong();
    rs->Close();
    for (long n = count + 1; n <= count + 10000; ++n) {
        // Copies are made because AccountNameIsUsed may overwrite its arguments.
        int32_t type = accountType;
        QString candidate = typeName + QString::number(n);
        if (!AccountNameIsUsed(type, candidate))
            return candidate;
    }
    return {};
}

// True when the name cannot be used for an account of the type: an account of the type has it,
// or, for a type with fund accounts, one of the listed fund types has the name followed by
// "(资金)". Then the arguments name the record in the way.
bool frmVosket::AccountNameIsUsed(int32_t& accountType, QString& accountName)
{
    // Seeks on the (type, name) index for an exact match; NoMatch tells whether such a record
    // exists.
    dao::RecordsetPtr rs = modVosket::dbZel->OpenRecordset(QStringLiteral("Account"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("AccountType_AccountNameIndex"));
    auto taken = [&rs](int32_t type, const QString& name) {
        rs->Seek(QStringLiteral("="), rt::Variant(type), rt::Variant(name));
        return !rs->NoMatch();
    };
    bool used = taken(accountType, accountName);
    // The fund names are checked only for types with fund accounts, against the fund types listed
    // in cboAssociatedAccountType at call time.
    if (!used && !associatedTypesOf(accountType).isEmpty()) {
        const QString fundName = accountName + QStringLiteral("(资金)");
        // The loop stops at the first hit and rewrites the arguments to that fund type and the
        // name with "(资金)" appended, so the message names that record.
        for (int i = 0; i < cboAssociatedAccountType->ListCount() && !used; ++i) {
            const int32_t fundType = cboAssociatedAccountType->ItemData(i);
            if (taken(fundType, fundName)) {
                used = true;
                accountType = fundType;
                accountName = fundName;
            }
        }
    }
    rs->Close();
    return used;
}

void frmVosket::lstAccountType_Click()
{
    // ListIndex is negative when no entry is selected; nothing is changed then.
    const int index = lstAccountType->ListIndex();
    if (index < 0)
        return;
    const int32_t t = lstAccountType->ItemData(index);
    const QString T = lstAccountType->List(index);
    lblAccountTypeComment->setCaption(modVosket::Zel().GetAccountTypeInfo(zelAccountTypeComment, t).toString());
    lblAccountNameStep->setCaption(QStringLiteral("请给您要新建的") + T + QStringLiteral("帐户命名。"));
    txtAccountName->setText(mDefaultNames.value(t));
    selectAll(txtAccountName);

    const QList<int32_t> associated = associatedTypesOf(t);
    // A type without fund accounts skips the associated step and always asks for its own opening
    // balance.
    if (associated.isEmpty()) {
        mStepInUse[StepAssociated] = false;
        mStepInUse[StepBalance] = true;
        setOpeningBalanceCaptions(QStringLiteral("您要新建的") + T + QStringLiteral("帐户的"), t);
        return;
    }
    mStepInUse[StepAssociated] = true;
    // The combo is refilled with this type's fund types and the first one is selected.
    cboAssociatedAccountType->Clear();
    for (int32_t code : associated)
        addListItem(*cboAssociatedAccountType, typeName(code), code);
    cboAssociatedAccountType->setListIndex(0);
    lblAssociatedAccountStep->setCaption(QStringLiteral("您要新建的") + T +
                                         QStringLiteral("帐户有关联的资金帐户吗？"));
    // With fund accounts, the balance step is used only while "yes" is chosen; its captions follow
    // the chosen fund type (see cboAssociatedAccountType_Click).
    mStepInUse[StepBalance] = optHasAssociatedAccount->Value();
}

// A double click acts like Next/Finish, including the step check.
void frmVosket::lstAccountType_DblClick() { cmdNextOrFinish_Click(); }

void frmVosket::cboAssociatedAccountType_Click()
{
    const int index = cboAssociatedAccountType->ListIndex();
    if (index < 0)
        return;
    // The balance question then refers to the fund account and uses that fund type's column title.
    setOpeningBalanceCaptions(QStringLiteral("您要新建的") + lstAccountType->Text() +
                                  QStringLiteral("帐户的关联资金帐户的"),
                              cboAssociatedAccountType->ItemData(index));
}

// The opening-balance question and label for the type whose balance is asked: the question ends
// in the type's title and "是多少？", the label keeps its access-key part "(&A):".
void frmVosket::setOpeningBalanceCaptions(const QString& question, int32_t columnType)
{
    const QString title = openingBalanceTitle(columnType);
    lblOpeningBalanceStep->setCaption(question + title + QStringLiteral("是多少？"));
    // right(5) keeps the label's last five characters: "初始余额(&A):" keeps "(&A):", so the new title
    // is followed by the same access key.
    lblOpeningBalance->setCaption(title + lblOpeningBalance->Caption().right(5));
}

void frmVosket::optHasAssociatedAccount_Click()
{
    // GotoStep to the current step changes no frame but recomputes Next versus Finish, since the
    // balance step's use has just changed.
    mStepInUse[StepBalance] = true;
    cboAssociatedAccountType->setEnabled(true);
    GotoStep(mCurrentStep, 0);
}

void frmVosket::optHasnotAssociatedAccount_Click()
{
    // With "no", the combo is disabled and the balance step is dropped, so the associated step can
    // become the last one.
    mStepInUse[StepBalance] = false;
    cboAssociatedAccountType->setEnabled(false);
    GotoStep(mCurrentStep, 0);
}

void frmVosket::txtAccountName_LostFocus()
{
    txtAccountName->setText(txtAccountName->Text().trimmed());
    selectAll(txtAccountName);
}

void frmVosket::txtOpeningBalance_LostFocus()
{
    // Empty text becomes 0.00. A valid amount is reformatted, so "1234.5" becomes "1,234.50".
    // Invalid text is left as typed, trimmed, for validateBalanceStep to refuse.
    QString text = txtOpeningBalance->Text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("0.00");
    if (const auto amount = amountOf(text))
        text = rt::Format(rt::Variant(*amount), QStringLiteral("#,##0.00"));
    txtOpeningBalance->setText(text);
    selectAll(txtOpeningBalance);
}

bool frmVosket::ValidateCurrentStep()
{
    // Only the name and balance steps can refuse; the type and associated steps always pass.
    switch (mCurrentStep) {
    case StepName: return validateNameStep();
    case StepBalance: return validateBalanceStep();
    default: return true;
    }
}

void frmVosket::showNameIsUsedMessage(int32_t accountType, const QString& accountName)
{
    warn(QStringLiteral("已有一") + typeName(accountType) + QStringLiteral("帐户名称为“") + accountName +
         QStringLiteral("”。请选择另外的类型或输入其他的名称。"));
}

// Selects the whole name and puts the focus into it, for the user to correct it.
void frmVosket::refuseName()
{
    selectAll(txtAccountName);
    // The focus is set only while the box is shown within the form.
    if (txtAccountName->isVisibleTo(this))
        txtAccountName->SetFocus();
}

bool frmVosket::validateNameStep()
{
    // The trimmed name is written back, so the box shows what is checked.
    const QString name = txtAccountName->Text().trimmed();
    txtAccountName->setText(name);
    if (name.isEmpty()) {
        warn(QStringLiteral("帐户名称不能为空。请输入一个非空的名称。"));
        refuseName();
        return false;
    }
    int32_t type = lstAccountType->ItemData(lstAccountType->ListIndex());
    // The selected type is kept apart because AccountNameIsUsed may replace `type` with a fund
    // type.
    const int32_t selectedType = type;
    QString inTheWay = name;
    if (AccountNameIsUsed(type, inTheWay)) {
        showNameIsUsedMessage(type, inTheWay);
        refuseName();
        return false;
    }
    // The accepted name becomes this type's proposal, so reselecting the type later shows it
    // again.
    mDefaultNames.insert(selectedType, name);
    selectAll(txtAccountName);
    return true;
}

bool frmVosket::validateBalanceStep()
{
    QString text = txtOpeningBalance->Text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("0.00");
    // Unlike on lost focus, an invalid amount here warns and keeps the user on the step.
    const auto amount = amountOf(text);
    if (!amount) {
        txtOpeningBalance->setText(text);
        warn(QStringLiteral("您输入的数据不是一个有效的金额数。请重新输入。"));
        selectAll(txtOpeningBalance);
        if (txtOpeningBalance->isVisibleTo(this))
            txtOpeningBalance->SetFocus();
        return false;
    }
    txtOpeningBalance->setText(rt::Format(rt::Variant(*amount), QStringLiteral("#,##0.00")));
    selectAll(txtOpeningBalance);
    return true;
}

// direction 0 goes to `step`, 1 to the next step in use, 2 to the previous one in use; then the
// buttons follow the new step and the focus goes into it.
void frmVosket::GotoStep(int step, int direction)
{
    // Starting from the current step means that, when no step in use lies in the requested
    // direction, the wizard stays where it is.
    int target = mCurrentStep;
    if (direction == 0) {
        target = step;
    } else if (direction == 1) {
        for (int i = mCurrentStep + 1; i < StepCount; ++i)
            if (mStepInUse[i]) { target = i; break; }
    } else {
        for (int i = mCurrentStep - 1; i >= 0; --i)
            if (mStepInUse[i]) { target = i; break; }
    }
    if (target != mCurrentStep) {
        fraStep[mCurrentStep]->setVisible(false);
        fraStep[target]->setVisible(true);
        mCurrentStep = target;
    }
    // Back is enabled when any earlier step is in use; the type step is always in use, so Back is
    // off only on it.
    bool before = false;
    for (int i = 0; i < mCurrentStep; ++i)
        before = before || mStepInUse[i];
    cmdBack->setEnabled(before);
    bool after = false;
    for (int i = mCurrentStep + 1; i < StepCount; ++i)
        after = after || mStepInUse[i];
    // This is the last step when no later step is in use. For a type without fund accounts, steps
    // 0, 1 and 3 are used, so Finish shows on the balance step. With "no" chosen, it shows on the
    // associated step.
    mLastStep = !after;
    const QString caption = mLastStep ? QStringLiteral("完成") : QStringLiteral("下一步 >");
    // The caption is set only when it differs.
    if (cmdNextOrFinish->Caption() != caption)
        cmdNextOrFinish->setCaption(caption);
    FocusCurrentStep();
    // However the name step is reached (Next, Enter, a double click, Back), its name is wholly
    // selected once the box holds the focus, so that typing replaces the proposal: leaving the
    // box earlier took its selection with it.
    if (mCurrentStep == StepName)
        selectAll(txtAccountName);
}

// The control a step focuses when it has none of its own to give back.
QWidget* frmVosket::defaultFocus(int step) const
{
    // The order must match the step numbers used in createControls: type, name, associated,
    // balance. The pointers exist only after createControls.
    const std::array<QWidget*, StepCount> defaults{lstAccountType, txtAccountName,
                                                   optHasAssociatedAccount, txtOpeningBalance};
    return defaults[step];
}

void frmVosket::FocusCurrentStep()
{
    // A control is usable when it is non-null, visible within the form and enabled. The combo is
    // disabled under "no", so the step falls back to optHasAssociatedAccount.
    auto usable = [this](QWidget* w) { return w && w->isVisibleTo(this) && w->isEnabled(); };
    QWidget* target = mStepFocus[mCurrentStep];
    if (!usable(target))
        target = defaultFocus(mCurrentStep);
    // If even the default is not usable, the focus is left as it is.
    if (usable(target))
        vbf::Control::of(target)->SetFocus();
}

void frmVosket::cmdNextOrFinish_Click()
{
    // A step that fails its check stays put. On the last step, a passing check hands over to
    // finish().
    if (!ValidateCurrentStep())
        return;
    if (mLastStep)
        finish();
    else
        GotoStep(mCurrentStep, 1);
}

void frmVosket::cmdBack_Click()
{
    // Going back also checks the current step, so a bad name or amount cannot be left behind.
    if (ValidateCurrentStep())
        GotoStep(mCurrentStep, 2);
}

// Unloading here sets no result; the flags keep what ShowVosket cleared.
void frmVosket::cmdCancel_Click() { vbf::Unload(this); }

void frmVosket::cmdHelp_Click()
{
    // Without a help file, a notice is shown instead; an error from ShowHelp is shown as a warning
    // and not raised.
    if (modVosket::strHelpFile.isEmpty()) {
        rt::MsgBox(QStringLiteral("该程序的这个版本无对应的帮助文件。请与程序开发商联系。"), rt::vbInformation);
        return;
    }
    try {
        dlgHelp->HelpFile = modVosket::strHelpFile;
        dlgHelp->HelpCommand = vbf::cdlHelpContext;
        dlgHelp->HelpContext = modVosket::lngContext;
        dlgHelp->ShowHelp();
    } catch (const rt::Error& e) {
        warn(e.description());
    }
}
