// The fields a transaction type shows, their captions, the order of the category list, the
// account lists of an investment row and the OK button; in the edit area also where each field
// stands. Which column a type shows and its caption are the data-file library's answers.
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/PickLists.h"
#include "pelora/register/modAccountRegister_Entry.h"
#include "platform/db/Recordset.h"
#include "zel/ZelEnums.h"

namespace {

// Answers, for one transaction type, whether a column shows and what its caption is. Fund accounts
// ask the fund table by account type; other accounts ask the basic table by account flags and
// whether an account item is chosen.
struct ColumnRules {
    int32_t type;
    bool hasItem;
    // Read once when the rules are built, so a change of account flags later does not reach an
    // existing ColumnRules.
    bool fund = (gCurrentAccountFlags & zelBATFund) != 0;

    bool shows(const char* column) const {
        const QString name = QString::fromLatin1(column);
        const rt::Variant v = fund ? gZel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeColumnBoolean, type,
                                                                             gCurrentAccountType, name)
                                   : gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeColumnBoolean,
                                                                              type, gCurrentAccountFlags, name, hasItem);
        // Only a number or string answer is read as a boolean; Null, Empty or any other kind of
        // answer hides the column.
        return v.isNumber() || v.isString() ? v.toBool() : false;
    }
    QString caption(const char* column) const {
        const QString name = QString::fromLatin1(column);
        const rt::Variant v = fund ? gZel.GetFundAccountTransactionTypeInfo(zelFundAccountTransactionTypeColumnString, type,
                                                                             gCurrentAccountType, name)
                                   : gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeColumnString,
                                                                              type, gCurrentAccountFlags, name, hasItem);
        // A Null or Empty answer gives an empty caption rather than the text of the variant.
        return v.isNull() || v.isEmpty() ? QString() : v.toString();
    }
};

// The names of the first two classifications, in the file's order.
QString classificationName(int which) {
    // The index is set before MoveFirst, so "first" and "second" follow PrimaryIndex. Only 0 and 1
    // are passed, each only when the file has more classifications than that, so the record
    // exists. The shared recordset is left on that record.
    rsClassification->setIndex(QStringLiteral("PrimaryIndex"));
    rsClassification->MoveFirst();
    if (which == 1)
        rsClassification->MoveNext();
    return rsClassification->Fields("ClassificationName").toString();
}

// Changes nothing when the account is not listed or its line is already selected, so no needless
// ListIndex change is fired.
void selectAccount(vbf::ComboBox* list, int32_t account) {
    if (const int i = list->IndexOfItemData(account); i >= 0 && list->ListIndex() != i)
        list->setListIndex(i);
}

// Only an untouched list is preselected: typed text or a chosen line is never overwritten.
void preselect(vbf::ComboBox* list, int32_t account) {
    if (list->Text().isEmpty() && list->ListIndex() < 0)
        selectAccount(list, account);
}

// The account lists of an investment row offer investment accounts for a transfer, fund
// accounts otherwise; neither the refill nor the preselection counts as the user's change.
void investmentAccountLists(frmMain& f, int32_t previous, int32_t type) {
    vbf::ComboBox *from = f.cboARTE(1), *to = f.cboARTE(2);
    // Saved here and restored at the end, so the refills and preselections below are not taken as
    // the user's edits.
    const bool fromChanged = from->DataChanged(), toChanged = to->DataChanged();
    // Refills happen only when the type crosses into or out of transfer (or leaves none). Going
    // from Buy to Sell, for example, refills nothing and preselects nothing, keeping the chosen
    // accounts.
    if (previous != zelTTTransfer && type == zelTTTransfer) {
        FillAccountCombo(*from, zelBATInvestment, false, 0);
        FillAccountCombo(*to, zelBATInvestment, false, 0);
        preselect(from, gCurrentAccountNumber);
    } else if ((previous == zelTTTransfer || previous == zelTTNone) && type != zelTTTransfer && type != zelTTNone) {
        FillAccountCombo(*from, zelBATFund, false, 0);
        FillAccountCombo(*to, zelBATFund, false, 0);
        if (gHasAssociatedAccount) {
            if (type == zelTTBuy || type == zelTTOtherExpense)
                preselect(from, gAssociatedAccountNumber);
            else if (type == zelTTSell || type == zelTTDivident || type == zelTTInterest || type == zelTTOtherIncome)
                preselect(to, gAssociatedAccountNumber);
        }
    }
    from->setDataChanged(fromChanged);
    to->setDataChanged(toChanged);
}

void place(vbf::Control* c, double rowTop) { c->setTop(rowTop + (gEditRowLineHeight - c->Height()) / 2); }

void setVisible(std::initializer_list<vbf::Control*> controls, bool visible) {
    for (vbf::Control* c : controls)
        c->widget()->setVisible(visible);
}

void arrangeEditArea(frmMain& f, const ColumnRules& rules, long classifications) {
    // One line plus a 15-unit gap between lines.
    const double pitch = gEditRowLineHeight + 15;
    const bool investment = gCurrentAccountFlags & zelBATInvestment;
    // OK is enabled only if the library allows OK for this type and an edit is open; while no edit
    // is open it stays disabled.
    f.cmdARTE(2)->setEnabled(gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeIfCanOK, rules.type,
                                                                      gCurrentAccountFlags, QString(), rules.hasItem)
                                     .toBool() &&
                             gEditState != 0);
    f.lblARTE(0)->setVisible(true);
    f.lblARTE(1)->setVisible(false);
    // The left column starts 30 below the buttons. The right column starts level with the top of
    // the buttons.
    const double t = f.cmdARTE(0)->Top(), b = f.cmdARTE(0)->Height();
    double L = t + b + 30, R = t;

    struct Row {
        const char* column;
        int label;
        std::vector<vbf::Control*> fields;
        int classification = -1;
    };
    // Both classification rows share the "Classification" column. Each also needs the file to hold
    // more classifications than its index: with one classification, row 0 shows and row 1 hides.
    const bool classShown = rules.shows("Classification");
    const std::vector<Row> left = {
        {"AccountItem", 2, {f.cboARTE(0)}},
        {"FromAccount", 3, {f.cboARTE(1)}},
        {"ToAccount", 4, {f.cboARTE(2)}},
        {"Payee", 5, {f.cboARTE(3)}},
        {"Category", 6, {f.cboARTE(4), f.cboARTE(5)}},
        {"Classification", 7, {f.cboARTE(6), f.cboARTE(7)}, 0},
        {"Classification", 8, {f.cboARTE(8), f.cboARTE(9)}, 1},
        {"Commission", 9, {f.txtARTE(0)}},
    };
    for (const Row& row : left) {
        vbf::Label* label = f.lblARTE(row.label);
        const bool shows = row.classification >= 0 ? classShown && classifications > row.classification
                                                   : rules.shows(row.column);
        if (!shows) {
            label->setVisible(false);
            for (vbf::Control* c : row.fields)
                c->widget()->setVisible(false);
            continue;
        }
        QString caption;
        if (row.classification >= 0)
            caption = classificationName(row.classification);
        else if (row.label == 2)
            caption = gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, gCurrentAccountFlags).toString() +
                      rules.caption(row.column);
        else
            caption = rules.caption(row.column);
        SetLabelCaption(label, caption, true, 0, true, true);
        place(label, L);
        label->setVisible(true);
        for (vbf::Control* c : row.fields) {
            place(c, L);
            c->widget()->setVisible(true);
        }
        // L advances only for shown rows, so hidden rows leave no gap.
        L += pitch;
    }
    // The type list takes the line just below the buttons. For investment accounts the right
    // column skips that line.
    if (investment) {
        SetLabelCaption(f.lblARTE(12), QStringLiteral("交易类型"), true, 1, true, true);
        place(f.lblARTE(12), t + b + 30);
        place(f.cboARTE(11), t + b + 30);
        setVisible({f.lblARTE(12), f.cboARTE(11)}, true);
    } else {
        setVisible({f.lblARTE(12), f.cboARTE(11)}, false);
    }
    const std::pair<const char*, std::pair<int, vbf::Control*>> right[] = {
        {"Number", {11, f.cboARTE(10)}}, {"Date", {13, f.txtARTE(2)}}, {"Quantity", {14, f.txtARTE(3)}},
        {"Price", {15, f.txtARTE(4)}},   {"Total", {16, f.txtARTE(5)}}};
    for (const auto& [column, pair] : right) {
        vbf::Label* label = f.lblARTE(pair.first);
        if (!rules.shows(column)) {
            setVisible({label, pair.second}, false);
            continue;
        }
        SetLabelCaption(label, rules.caption(column), true, 1, true, true);
        place(label, R);
        place(pair.second, R);
        setVisible({label, pair.second}, true);
        // The first shown right field sits level with the buttons, and the next drops below them.
        // With t 100 and b 400, it drops to 530, or to 530 + pitch for an investment account.
        // Later fields follow one pitch apart.
        if (R == t)
            R = investment ? t + b + 30 + pitch : t + b + 30;
        else
            R += pitch;
    }
    // The second amount box is never shown in the edit area.
    f.txtARTE(6)->setVisible(false);
    vbf::Label* commentLabel = f.lblARTE(10);
    vbf::TextBox* comment = f.txtARTE(1);
    if (!rules.shows("Comment")) {
        setVisible({commentLabel, comment}, false);
        return;
    }
    const QString caption = rules.caption("Comment");
    // If the comment would run past the bottom of the frame, it moves to the right column at R.
    // Its label then takes the number label's left and width, and its box the number list's.
    // Otherwise it goes on the next left line.
    if (L + gEditRowLineHeight > f.fraAR(0)->Height()) {
        commentLabel->Move(f.lblARTE(11)->Left(), commentLabel->Top(), f.lblARTE(11)->Width());
        SetLabelCaption(commentLabel, caption, true, 1, true, true);
        place(commentLabel, R);
        comment->Move(f.cboARTE(10)->Left(), R, f.cboARTE(10)->Width(), gEditRowLineHeight);
    } else {
        commentLabel->Move(f.lblARTE(2)->Left(), commentLabel->Top(), f.lblARTE(2)->Width());
        SetLabelCaption(commentLabel, caption, true, 0, true, true);
        place(commentLabel, L);
        comment->Move(f.cboARTE(0)->Left(), L, f.cboARTE(0)->Width(), gEditRowLineHeight);
    }
    setVisible({commentLabel, comment}, true);
}

// Sets only visibility and captions for the in-grid row; no positions are set here. An account
// with neither the fund nor the investment flag changes nothing.
void arrangeGridRow(frmMain& f, const ColumnRules& rules, long classifications) {
    const auto captioned = [&](int label, const QString& caption) { SetLabelCaption(f.lblARTE(label), caption, true, 1, true, true); };
    // Fund is tested first, so an account with both flags takes the fund arrangement.
    if (gCurrentAccountFlags & zelBATFund) {
        setVisible({f.lblARTE(0), f.lblARTE(1)}, true);
        setVisible({f.lblARTE(2), f.lblARTE(3), f.lblARTE(4), f.lblARTE(5), f.cboARTE(0), f.cboARTE(1), f.cboARTE(2),
                    f.lblARTE(9), f.txtARTE(0), f.lblARTE(12), f.cboARTE(11), f.lblARTE(11), f.lblARTE(13),
                    f.lblARTE(14), f.txtARTE(3), f.lblARTE(15), f.txtARTE(4), f.lblARTE(16)},
                   false);
        f.cboARTE(3)->setVisible(rules.shows("Payee"));
        const bool category = rules.shows("Category");
        if (category)
            captioned(6, rules.caption("Category"));
        setVisible({f.lblARTE(6), f.cboARTE(4), f.cboARTE(5)}, category);
        const bool classShown = rules.shows("Classification");
        for (int k = 0; k < 2; ++k) {
            const bool shows = classShown && classifications > k;
            if (shows)
                captioned(7 + k, classificationName(k));
            setVisible({f.lblARTE(7 + k), f.cboARTE(6 + 2 * k), f.cboARTE(7 + 2 * k)}, shows);
        }
        const bool comment = rules.shows("Comment");
        if (comment)
            captioned(10, rules.caption("Comment"));
        setVisible({f.lblARTE(10), f.txtARTE(1)}, comment);
        f.cboARTE(10)->setVisible(rules.shows("Number"));
        f.txtARTE(2)->setVisible(rules.shows("Date"));
        // Both amount boxes follow the Total column. When an edit begins, the amount goes into one
        // of them by increase or decrease, and the other is emptied.
        setVisible({f.txtARTE(5), f.txtARTE(6)}, rules.shows("Total"));
    } else if (gCurrentAccountFlags & zelBATInvestment) {
        setVisible({f.lblARTE(2), f.lblARTE(5), f.cboARTE(3), f.lblARTE(6), f.lblARTE(7), f.lblARTE(8), f.cboARTE(6),
                    f.cboARTE(7), f.cboARTE(8), f.cboARTE(9), f.lblARTE(12), f.lblARTE(11), f.cboARTE(10),
                    f.lblARTE(13), f.lblARTE(14), f.lblARTE(15), f.lblARTE(16), f.txtARTE(6)},
                   false);
        f.cboARTE(0)->setVisible(rules.shows("AccountItem"));
        // The from-account stays hidden for a transfer even when the library shows that column.
        const bool from = rules.shows("FromAccount") && rules.type != zelTTTransfer;
        if (from)
            captioned(3, rules.caption("FromAccount"));
        setVisible({f.lblARTE(3), f.cboARTE(1)}, from);
        const bool to = rules.shows("ToAccount");
        if (to)
            captioned(4, rules.caption("ToAccount"));
        setVisible({f.lblARTE(4), f.cboARTE(2)}, to);
        setVisible({f.cboARTE(4), f.cboARTE(5)}, rules.shows("Category"));
        const bool commission = rules.shows("Commission");
        if (commission)
            captioned(9, rules.caption("Commission"));
        setVisible({f.lblARTE(9), f.txtARTE(0)}, commission);
        const bool comment = rules.shows("Comment");
        if (comment)
            captioned(10, rules.caption("Comment"));
        setVisible({f.lblARTE(10), f.txtARTE(1)}, comment);
        // The investment row always shows the type list.
        f.cboARTE(11)->setVisible(true);
        f.txtARTE(2)->setVisible(rules.shows("Date"));
        f.txtARTE(3)->setVisible(rules.shows("Quantity"));
        f.txtARTE(4)->setVisible(rules.shows("Price"));
        f.txtARTE(5)->setVisible(rules.shows("Total"));
    }
}

} // namespace

void ConfigureEditRow(int32_t transactionType, bool hasAccountItem) {
    frmMain& f = *MainWindow();
    // Read before gEditTransactionType is overwritten below, so the account lists compare the old
    // type with the new one.
    const int32_t previous = gEditTransactionType;
    // The lists are refilled only during an open edit, and only for an investment account that is
    // not also a fund account.
    if (gEditState != 0 && (gCurrentAccountFlags & zelBATInvestment) && !(gCurrentAccountFlags & zelBATFund))
        investmentAccountLists(f, previous, transactionType);

    const bool fund = gCurrentAccountFlags & zelBATFund;
    // Fund accounts ask for the type's own direction; other accounts ask for its direction on the
    // fund side. Only a decrease passes true as the last argument of FillCategoryCombo.
    const int32_t direction =
        gZel.GetBasicAccountTransactionTypeInfo(fund ? zelBasicAccountTransactionTypeIncreaseOrDecreaseType
                                                     : zelBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
                                                transactionType, gCurrentAccountFlags, QString(), false)
            .toLong();
    FillCategoryCombo(*f.cboARTE(4), cslIncome | cslExpense, gCurrentAccountFlags, false, false, 0, 0, nullptr, true,
                      direction == zelIODTDecrease);

    // Stored before the arrangement so that other code reads the same type and account item flag
    // the fields were laid out for, such as the OK check when an edit begins.
    gEditTransactionType = transactionType;
    gEditHasAccountItem = hasAccountItem;
    const ColumnRules rules{transactionType, hasAccountItem};
    // No classification recordset counts as zero, which hides both classification rows.
    const long classifications = rsClassification ? rsClassification->RecordCount() : 0;
    if (gShowTransactionEditArea)
        arrangeEditArea(f, rules, classifications);
    else
        arrangeGridRow(f, rules, classifications);
}
