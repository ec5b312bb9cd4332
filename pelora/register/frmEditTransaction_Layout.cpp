// The transaction edit dialog's field rows: which rows a transaction type shows and what they are
// called (the library's column tables), and where they stand in the two columns of the field frame.
#include "pelora/register/frmEditTransaction.h"

#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/frmSplitTransaction_CellSource.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "zel/ZelEnums.h"

namespace {

// Row tops are measured from the frame's top in the same units as rowHeight. The left column
// starts one pitch below this row, under the title.
constexpr double kFirstRowTop = 180;   // the title row, and the first row of the right column
constexpr double kRowGap = 15;         // between two rows

} // namespace

// The frame height is the given rows plus two, or plus one for a fund transfer, each a pitch high,
// plus a fixed margin. For example, rowHeight 20, 5 rows and no fund transfer give n = 7, so the
// height is 35 * 7 + 225 = 470.
double EditFrameHeight(double rowHeight, int32_t rows, bool fundTransfer) {
    const int32_t n = fundTransfer ? rows + 1 : rows + 2;
    return (rowHeight + kRowGap) * n + (kFirstRowTop - kRowGap + 60);
}

// Each shown row gets a top and a column in a fixed order: left rows go downward from one pitch
// below the title, then right rows go downward from the title row. A row that is not shown is
// never written into p, so its entry keeps EditFieldPlaces' own value, which LayoutFields reads
// through Shown.
EditFieldPlaces PlaceEditFieldRows(const EditFieldColumns& c, bool investment, bool accountShown,
                                   int32_t classificationCount, double rowHeight, double frameHeight) {
    EditFieldPlaces p;
    const double pitch = rowHeight + kRowGap;
    // With rowHeight 20 the pitch is 35, so the first left row sits at 215 and the first right row
    // at 180.
    double left = kFirstRowTop + pitch;
    double right = kFirstRowTop;
    const auto onLeft = [&](EditFieldRow row, bool shown) {
        if (!shown)
            return;
        p[row] = EditRowPlace{true, left, false};
        left += pitch;
    };
    // A row that lands on the first right row of an investment register makes the next one skip
    // the transaction-type row beneath it.
    const auto onRight = [&](EditFieldRow row, bool shown) {
        if (!shown)
            return;
        p[row] = EditRowPlace{true, right, true};
        // In an investment register the first right row at 180 is followed by one at 250, which
        // leaves 215 free for the transaction-type list. In a fund register the step is one pitch
        // every time.
        right += (right == kFirstRowTop && investment) ? 2 * pitch : pitch;
    };
    onLeft(EditFieldRow::Account, accountShown);
    onLeft(EditFieldRow::AccountItem, c.AccountItem);
    onLeft(EditFieldRow::FromAccount, c.FromAccount);
    onLeft(EditFieldRow::ToAccount, c.ToAccount);
    onLeft(EditFieldRow::Payee, c.Payee);
    onLeft(EditFieldRow::Category, c.Category);
    // A classification row needs its column shown and enough defined classifications: a count of 1
    // shows only the first, and 0 shows neither.
    onLeft(EditFieldRow::Classification1, c.Classification && classificationCount >= 1);
    onLeft(EditFieldRow::Classification2, c.Classification && classificationCount >= 2);
    onLeft(EditFieldRow::Commission, c.Commission);
    // The type list sits at a fixed top one pitch below the first right row, whichever right rows
    // are shown.
    if (investment)
        p[EditFieldRow::TransactionType] = EditRowPlace{true, kFirstRowTop + pitch, true};
    onRight(EditFieldRow::Number, c.Number);
    onRight(EditFieldRow::Date, c.Date);
    onRight(EditFieldRow::Quantity, c.Quantity);
    onRight(EditFieldRow::Price, c.Price);
    onRight(EditFieldRow::Total, c.Total);
    // The comment stays on the left while it fits in the frame, else it goes under the right column.
    if (c.Comment) {
        // left already points past the last left row, so this tests whether one more row would end
        // inside the frame height passed in.
        if (left + rowHeight <= frameHeight)
            onLeft(EditFieldRow::Comment, true);
        else
            onRight(EditFieldRow::Comment, true);
    }
    return p;
}

// The account the dialog points at is taken from the list that names it. A fund register reads the
// from-account list for a transfer and the account list otherwise. An investment register reads
// the account list while it is visible, else the from-account list. A register that is neither
// leaves both members as they were.
void frmEditTransaction::ReadSelectedAccount() {
    vbf::ComboBox* list = nullptr;
    if (BasicAccountType & zelBATFund)
        list = cboET(TransactionType == zelTTTransfer ? 2 : 0);
    else if (BasicAccountType & zelBATInvestment)
        list = cboET(0)->Visible() ? cboET(0) : cboET(2);
    if (!list)
        return;
    // With no selection the account becomes 0 and the type zelATNone, which LayoutFields treats as
    // no account chosen.
    if (list->ListIndex() < 0) {
        mSelectedAccountNumber = 0;
        mSelectedAccountType = zelATNone;
        return;
    }
    mSelectedAccountNumber = list->ItemData(list->ListIndex());
    // An account whose type cannot be read counts as having no type.
    mSelectedAccountType = ReadAccountType(mSelectedAccountNumber).value_or(zelATNone);
}

// There is one menu item per flag type in the library's collection, loaded by index when missing
// and reused on later calls. Each caption is the type's name followed by its access key as
// "(&key)". The tag holds the flag number that LoadTransaction compares to check the item.
void frmEditTransaction::BuildMarkAsFlagMenu() {
    const rt::Variant flags = gZel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeCollection, 0);
    int i = 0;
    // i numbers the menu items from 0, whatever the array's lower bound is.
    for (int k = flags.lbound(); k <= flags.ubound(); ++k, ++i) {
        const int32_t flag = flags(k).toLong();
        vbf::Menu* m = mnuETMarkAsFlag.exists(i) ? mnuETMarkAsFlag(i) : mnuETMarkAsFlag.Load(i);
        m->setVisible(true);
        m->setCaption(gZel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeName, flag).toString() + QStringLiteral("(&") +
                      gZel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeAccessKey, flag).toString() +
                      QStringLiteral(")"));
        m->setTag(QString::number(flag));
    }
}

void frmEditTransaction::LayoutFields(int32_t transactionType, bool hasAccountItem) {
    const bool fund = (BasicAccountType & zelBATFund) != 0;
    const bool investment = (BasicAccountType & zelBATInvestment) != 0;

    // The account lists of an investment register: a transfer moves between two investment
    // accounts and has no account row; every other type names the investment account and the
    // fund accounts beside it.
    if (investment) {
        // The lists are refilled only when the type crosses between transfer and non-transfer, so
        // picking the same kind again keeps the current selections. prev must be read before
        // mLayoutTransactionType is overwritten below.
        const int32_t prev = mLayoutTransactionType;
        if (transactionType == zelTTTransfer && prev != zelTTTransfer) {
            cboET(0)->setVisible(false);
            lblET(1)->setVisible(false);
            FillAccountCombo(*cboET(2), zelBATInvestment, false, 0);
            FillAccountCombo(*cboET(3), zelBATInvestment, false, 0);
        } else if (transactionType == zelTTNone) {
            cboET(0)->setVisible(false);
            lblET(1)->setVisible(false);
        } else if (transactionType != zelTTTransfer && (prev == zelTTTransfer || prev == zelTTNone)) {
            FillAccountCombo(*cboET(0), zelBATInvestment, false, 0);
            cboET(0)->setVisible(true);
            lblET(1)->setVisible(true);
            // Focus moves only once the form is painted and visible, so the layout done while
            // loading does not take focus.
            if (mPainted && isVisible())
                cboET(0)->setFocus();
            FillAccountCombo(*cboET(2), zelBATFund, false, 0);
            FillAccountCombo(*cboET(3), zelBATFund, false, 0);
        }
    }

    // The category list: the side the transaction takes first.
    const bool decrease =
        gZel.GetBasicAccountTransactionTypeInfo(fund ? zelBasicAccountTransactionTypeIncreaseOrDecreaseType
                                                     : zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
                                                transactionType, BasicAccountType, QString(), false)
            .toLong() == 1;
    // An answer of 1 from the increase-or-decrease table is passed as FillCategoryCombo's last
    // argument, the same flag LoadTransaction computes from that table.
    FillCategoryCombo(*cboET(5), cslIncome | cslExpense, BasicAccountType, false, false, 0, 0, nullptr, true, decrease);

    // These are stored only after the list switch above, which compares against the previous type.
    mLayoutTransactionType = transactionType;
    mLayoutHasAccountItem = hasAccountItem;

    // The answers of the column table: the account type's own table once a fund account is chosen.
    const bool accountTable = mSelectedAccountType != zelATNone && fund;
    // ask is the single query; shown and text read its answer as a flag or as a caption for the
    // named column.
    const auto ask = [&](int32_t kind, const char* column) {
        const QString name = QString::fromLatin1(column);
        return accountTable ? gZel.GetFundAccountTransactionTypeInfo(kind, transactionType, mSelectedAccountType, name)
                            : gZel.GetBasicAccountTransactionTypeInfo(kind, transactionType, BasicAccountType, name,
                                                                      hasAccountItem);
    };
    const auto shown = [&](const char* column) { return ask(zelBasicAccountTransactionTypeColumnBoolean, column).toBool(); };
    const auto text = [&](const char* column) { return ask(zelBasicAccountTransactionTypeColumnString, column).toString(); };

    EditFieldColumns c;
    c.AccountItem = shown("AccountItem");
    c.FromAccount = shown("FromAccount");
    c.ToAccount = shown("ToAccount");
    c.Payee = shown("Payee");
    c.Category = shown("Category");
    c.Classification = shown("Classification");
    c.Commission = shown("Commission");
    c.Number = shown("Number");
    c.Date = shown("Date");
    c.Quantity = shown("Quantity");
    c.Price = shown("Price");
    c.Total = shown("Total");
    c.Comment = shown("Comment");
    // The account row counts as shown exactly when its list is visible, as set by the investment
    // switch above or by the loader.
    const EditFieldPlaces p = PlaceEditFieldRows(c, investment, cboET(0)->Visible(), mClassificationCount,
                                                 mRowHeight, fraEditTransaction->Height());

    // Each row: its label and fields, the label recaptioned in front of its access key.
    struct RowControls {
        EditFieldRow row;
        int label;
        const char* column;  // nothing: the caption is not the table's
        std::vector<vbf::Control*> fields;  // the label's row fields
    };
    // The label and control indexes tie each row to the form's control arrays. Note that the
    // transaction-type row uses label 12 and the comment row uses label 10.
    const std::vector<RowControls> rows = {
        {EditFieldRow::Account, 1, nullptr, {cboET(0)}},
        {EditFieldRow::AccountItem, 2, "AccountItem", {cboET(1)}},
        {EditFieldRow::FromAccount, 3, "FromAccount", {cboET(2)}},
        {EditFieldRow::ToAccount, 4, "ToAccount", {cboET(3)}},
        {EditFieldRow::Payee, 5, "Payee", {cboET(4)}},
        {EditFieldRow::Category, 6, "Category", {cboET(5), cboET(6)}},
        {EditFieldRow::Classification1, 7, nullptr, {cboET(7), cboET(8)}},
        {EditFieldRow::Classification2, 8, nullptr, {cboET(9), cboET(10)}},
        {EditFieldRow::Commission, 9, "Commission", {txtET(0)}},
        {EditFieldRow::TransactionType, 12, nullptr, {cboET(12)}},
        {EditFieldRow::Number, 11, "Number", {cboET(11)}},
        {EditFieldRow::Date, 13, "Date", {txtET(2)}},
        {EditFieldRow::Quantity, 14, "Quantity", {txtET(3)}},
        {EditFieldRow::Price, 15, "Price", {txtET(4)}},
        {EditFieldRow::Total, 16, "Total", {txtET(5)}},
        {EditFieldRow::Comment, 10, "Comment", {txtET(1)}},
    };
    // Rows that are not placed are hidden and skipped. Placed rows are captioned, aligned and
    // moved to their top, and only then made visible.
    for (const RowControls& r : rows) {
        vbf::Label* label = lblET(r.label);
        const EditRowPlace& place = p[r.row];
        if (!place.Shown) {
            // The account row's visibility is the loader's (fund) or the list switch's (investment).
            if (r.row != EditFieldRow::Account) {
                label->setVisible(false);
                for (vbf::Control* f : r.fields)
                    f->widget()->setVisible(false);
            }
            continue;
        }
        // The last five characters of the current caption are kept as the access-key part and
        // appended to each new caption.
        const QString suffix = label->Caption().right(5);
        // The account-item row puts the account type's name before the table's text. The type and
        // next-due-date rows get fixed captions, and classifications take their defined names.
        // Other table rows take the table's caption, and the account row keeps its own.
        if (r.row == EditFieldRow::AccountItem)
            label->setCaption(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, BasicAccountType).toString() +
                              text(r.column) + suffix);
        else if (r.row == EditFieldRow::TransactionType)
            label->setCaption(QStringLiteral("交易类型") + suffix);
        else if (r.row == EditFieldRow::Date && IsPaymentCalendarTransaction)
            label->setCaption(QStringLiteral("下次到期日") + suffix);
        else if (r.row == EditFieldRow::Classification1 || r.row == EditFieldRow::Classification2)
            SetLabelCaption(label, mClassificationNames[r.row == EditFieldRow::Classification1 ? 0 : 1], true, 0, true,
                            true);
        else if (r.column)
            label->setCaption(text(r.column) + suffix);
        // Right-column labels take alignment 1 and left-column labels take 0.
        label->setAlignment(place.Right ? 1 : 0);
        if (r.row == EditFieldRow::Comment) {
            // The comment takes the shape of the column it stands in.
            vbf::Control* shape = place.Right ? static_cast<vbf::Control*>(lblET(11)) : lblET(2);
            vbf::Control* box = place.Right ? static_cast<vbf::Control*>(cboET(11)) : cboET(1);
            label->Move(shape->Left(), label->Top(), shape->Width());
            txtET(1)->Move(box->Left(), txtET(1)->Top(), box->Width());
        }
        // The label is centred in the row: with rowHeight 20 and a label 12 high, it sits 4 below
        // the row top.
        label->setTop(place.Top + (mRowHeight - label->Height()) / 2);
        for (vbf::Control* f : r.fields) {
            // Text boxes are stretched to the full row height; other fields keep their height and
            // are centred like the label.
            if (dynamic_cast<vbf::TextBox*>(f))
                f->Move(f->Left(), place.Top, f->Width(), mRowHeight);
            else
                f->setTop(place.Top + (mRowHeight - f->Height()) / 2);
        }
        label->setVisible(true);
        for (vbf::Control* f : r.fields)
            f->widget()->setVisible(true);
    }
}
