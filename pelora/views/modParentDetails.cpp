/*
 * Drives the details views of categories and classifications. Install, called once per view, wires
 * its controls, the grid comparisons, the chart and the column-fitting hook. Show then takes the
 * switcher's keys, arranges the controls for a parent or a leaf record, and fills the child list,
 * the comment, the transactions and the chart. The subclass's virtuals give the SQL, names,
 * dialogs and record state. mTx and mChildren hold the two lists that the detailslist helpers
 * fill, sort and total. Commands from buttons, grid events and the Edit menu end in
 * RefreshTransactions or RefreshChildren, which patch the affected rows instead of refilling the
 * lists.
 */
#include "pelora/views/modParentDetails.h"

#include "pelora/frmMain.h"
#include "pelora/frmMainLayoutHost.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/views/modChartReportDetails.h"
#include "pelora/views/modPayeesAndCategories.h"
#include "pelora/views/modViewRecords.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelEnums.h"

using modPayeesAndCategories::SqlNumber;

frmMain& ParentDetailsView::form() const { return *MainWindow(); }

// mEditMenuConnectedTo is set only when item 1 connects, so a menu not yet made is tried again on
// the next Show. A different main window, or a destroyed one (the QPointer becomes null), connects
// again.
void ParentDetailsView::connectEditMenu() {
    if (mEditMenuConnectedTo == &form())
        return;
    // The category details window uses the mnuCDE family and the other window mnuCLDE. The flag
    // and void item names are built on that prefix.
    const char* family = controls(form()).window == wndCategoryDetails ? "mnuCDE" : "mnuCLDE";
    const QByteArray flags = QByteArray(family) + "MarkAsFlag";
    const QByteArray voidItem = QByteArray(family) + "MarkAsVoid";
    if (detailslist::ConnectEditMenuItem(family, 1, [this] { ChildDetails(); }))
        mEditMenuConnectedTo = &form();
    detailslist::ConnectEditMenuItem(family, 3, [this] { RenameChild(); });
    detailslist::ConnectEditMenuItem(family, 4, [this] { DeleteChild(); });
    // Inside the pop-up, DeferWhilePopup takes the click and the edit does not run now.
    detailslist::ConnectEditMenuItem(family, 6, [this, family] {
        if (!detailslist::DeferWhilePopup(family, 6))
            EditTransaction();
    });
    detailslist::ConnectEditMenuItem(family, 21, [this] { MoveTransaction(); });
    detailslist::ConnectGoToItems(family, 8, true);
    for (int flag = 0; flag <= 2; ++flag)
        detailslist::ConnectEditMenuItem(flags.constData(), flag, [this, flag] { SetFlag(flag); });
    detailslist::ConnectEditMenuItem(voidItem.constData(), -1, [this] { ToggleVoid(); });
}

void ParentDetailsView::Show(const rt::Variant& key1, const rt::Variant& key2, const rt::Variant& key3) {
    connectEditMenu();
    // Must come before anything that reads number() or kind().
    takeKeys(key1, key2, key3);
    const Controls c = controls(form());
    // The comment box allows half the field length the library reports for the comment table, e.g.
    // 200 gives 100.
    c.comment->setMaxLength(gZel.GetEditTableFieldCtrMaxLength(commentTable(), QStringLiteral("Comment")) / 2);
    SetLabelCaption(c.kind, kindText(), true, 0, false, true);
    ShowTitle();
    arrange();
    // arrange has just disabled the child grid for a read-only record, so such a record, like a
    // non-parent, gets an empty child list.
    if (isParent() && c.childGrid->isEnabled())
        detailslist::FillNames(mChildren, childSql(), childNumberField());
    else
        ClearGrid(c.childGrid, false);
    showComment();
    if (hasTransactions())
        fillTransactions();
    else
        ClearGrid(c.txGrid, false);
    // Lets the subclass adjust the view once it has been filled, before the layout pass.
    afterShow();
    detailslist::LayOutShownView(c.window);
    if (form().updateViewEditMenu)
        form().updateViewEditMenu(false);
}

void ParentDetailsView::ShowTitle() {
    const Controls c = controls(form());
    const QString title = titleText();
    SetLabelCaption(form().lblTB(1), title, true, 0, false, true);
    SetLabelCaption(c.title, title, true, 0, false, true);
    showChart();
}

// The chart title is set even without transactions, but the chart is drawn only when the record
// has them, with both parameters Null until chartParameters fills them.
void ParentDetailsView::showChart() {
    const Controls c = controls(form());
    c.chartTitle->setCaption(detailslist::ReservedChartTitle(c.chartAttribute));
    if (!hasTransactions())
        return;
    rt::Variant p1 = rt::Variant::null(), p2 = rt::Variant::null();
    chartParameters(p1, p2);
    detailslist::DrawReservedChart(c.chartAttribute, c.chart, p1, p2);
}

// Stacks the controls down from 240 below the rename button. For a parent, the create button goes
// at y and both headings are centred on it, e.g. a 375 high button and a 255 high label give an
// offset of 60. The child grid sits under the left heading, and y moves 60 below the grid. The
// comment box then goes at y, its label 30 lower.
void ParentDetailsView::arrange() {
    const Controls c = controls(form());
    double y = c.rename->Top() + c.rename->Height() + 240;
    const bool parent = isParent();
    for (QWidget* w : std::initializer_list<QWidget*>{c.create, c.childHeadingLeft, c.childHeading, c.childGrid})
        w->setVisible(parent);
    if (parent) {
        c.create->Move(c.create->Left(), y);
        for (vbf::Label* l : {c.childHeadingLeft, c.childHeading})
            l->Move(l->Left(), y + (c.create->Height() - l->Height()) / 2);
        c.childGrid->Move(c.childGrid->Left(), c.childHeadingLeft->Top() + c.childHeadingLeft->Height());
        y = c.childGrid->Top() + c.childGrid->Height() + 60;
    }
    const bool enabled = !readOnly();
    for (QWidget* w : std::initializer_list<QWidget*>{c.rename, c.create, c.childHeading, c.childGrid, c.commentLabel,
                                                      c.comment})
        w->setEnabled(enabled);
    c.commentLabel->Move(c.commentLabel->Left(), y + 30);
    c.comment->Move(c.comment->Left(), y);
}

void ParentDetailsView::showComment() {
    const Controls c = controls(form());
    const rt::Variant v = commentOf();
    // A Null or empty value shows as empty text.
    const QString text = v.isNull() || v.isEmpty() ? QString() : rt::CStr(v);
    c.comment->setText(text);
    // Resetting the changed flag means CanLeave sees no pending edit until the user types.
    c.comment->setDataChanged(false);
    c.comment->setSelStart(0);
    c.comment->setSelLength(text.size());
}

void ParentDetailsView::fillTransactions() {
    detailslist::Fill(mTx, transactionSql());
    showChart();
}

// Only an edit (zelMTRTEdit) is patched, and only with a row selected. Every row of the selected
// row's whole transaction is removed and then re-read. For the reserved split category, each split
// part matching splitPartCondition is added back, and the first one is selected. Otherwise the
// whole transaction comes back only if carriesCurrent says it still belongs to the record. An
// rt::Error stops the patch without a message, but the Edit menu is still updated.
void ParentDetailsView::RefreshTransactions(int modifyType) {
    if (modifyType != zelMTRTEdit)
        return;
    vbf::FlexGrid* g = mTx.grid;
    const int row = detailslist::SelectedRow(g);
    if (row < 0)
        return;
    const detailslist::NoRedraw quiet(g);
    try {
        const int32_t whole = detailslist::WholeOfRow(mTx, row);
        detailslist::RemoveRowsOf(mTx, whole);
        std::optional<int32_t> key;
        if (viewrec::Seek(rsTransactionRecord, whole)) {
            const std::optional<int32_t> category = viewrec::Long(rsTransactionRecord, "CategoryNumber");
            const bool split = category && viewrec::Seek(rsCategory, *category) &&
                               rt::CLng(rsCategory->Fields("CategoryAttr")) == zelCAReservedSplit;
            // Puts rsTransactionRecord back on the whole transaction before carriesCurrent reads
            // its current record.
            viewrec::Seek(rsTransactionRecord, whole);
            if (split) {
                dao::RecordsetPtr rs = viewrec::Query(
                    gDb, QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 WHERE "
                                        "T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND "
                                        "T2.TransactionRecordNumber=") +
                             SqlNumber(whole) + QStringLiteral(" AND ") + splitPartCondition());
                std::vector<int32_t> parts;
                for (; !rs->EOF_(); rs->MoveNext())
                    parts.push_back(rt::CLng(rs->Fields("TransactionRecordNumber")));
                rs->Close();
                for (int32_t p : parts)
                    detailslist::AddRow(mTx, p);
                if (!parts.empty())
                    key = parts.front();
            } else if (carriesCurrent()) {
                detailslist::AddRow(mTx, whole);
                key = whole;
            }
        }
        detailslist::FitElasticColumn(mTx, 0);
        // The second column is fitted only when a row was added back.
        if (key)
            detailslist::FitElasticColumn(mTx, 1);
        detailslist::SortAndSelect(mTx, key);
        detailslist::ShowTotal(mTx);
        showChart();
    } catch (const rt::Error&) {
    }
    if (form().updateViewEditMenu)
        form().updateViewEditMenu(false);
}

// For New, value is a child number; it is added only when its parent is the shown record. For
// Edit, value is a row: the child stays selected if it still belongs here, otherwise its row goes.
// For Delete, the row is removed. Any other mode, or a row out of range, returns inside the try,
// before the Edit menu update.
void ParentDetailsView::RefreshChildren(int modifyType, int32_t value) {
    vbf::FlexGrid* g = mChildren.grid;
    const detailslist::NoRedraw quiet(g);
    std::optional<int32_t> key;
    try {
        if (modifyType == zelMTRTNew) {
            if (parentOfChild(value) == number()) {
                g->AddItem(QString(), g->Rows());
                g->setRowData(g->Rows() - 1, value);
                key = value;
            }
        } else if (modifyType == zelMTRTEdit && value >= 0 && value < g->Rows()) {
            const int32_t child = g->RowData(value);
            if (parentOfChild(child) == number())
                key = child;
            else
                detailslist::RemoveGridRow(g, value);
        } else if (modifyType == zelMTRTDel && value >= 0 && value < g->Rows()) {
            detailslist::RemoveGridRow(g, value);
        } else {
            return;
        }
        detailslist::FitNameColumn(mChildren, 1);
        SortGrid(g, gGridEventsEnabled, true, false, false);
        if (key)
            SelectGridRow(1, g, gGridEventsEnabled, true, *key);
    } catch (const rt::Error&) {
    }
    if (form().updateViewEditMenu)
        form().updateViewEditMenu(false);
}

void ParentDetailsView::CommitComment() {
    const Controls c = controls(form());
    // The counter rises before writeComment, so it counts each commit the library was offered,
    // even one that throws. The last lambda gives back the stored comment, with Null or empty read
    // as empty text.
    detailslist::CommitBox(
        c.comment, c.window,
        [this](const QString& text) {
            ++mCommentCommits;
            writeComment(text);
        },
        commentFailure(), [this]() -> std::optional<QString> {
            const rt::Variant v = commentOf();
            return v.isNull() || v.isEmpty() ? QString() : rt::CStr(v);
        });
}

// Returns true in every case. A read-only view, which has rename disabled, or an unchanged comment
// leaves at once. Otherwise the focus moves to rename. If the comment box had the focus, its
// LostFocus commits the comment. When no commit happened, the counter is unchanged, and the commit
// button is pressed with Tag "0" instead. The previously active control then gets the focus back.
bool ParentDetailsView::CanLeave() {
    const Controls c = controls(form());
    if (!c.rename->isEnabled())
        return true;
    if (!c.comment->DataChanged())
        return true;
    vbf::Control* active = vbf::Screen::ActiveControl();
    const int commits = mCommentCommits;
    c.rename->setFocus();
    // Leaving the box offered the comment already (and told the user if it was refused): it is
    // not offered, nor refused, a second time.
    if (mCommentCommits == commits) {
        c.commit->setTag(QStringLiteral("0"));
        c.commit->setValue(true);
    }
    if (active)
        active->widget()->setFocus();
    return true;
}

void ParentDetailsView::RenameShown() {
    if (renameShown())
        ShowTitle();
}

void ParentDetailsView::NewChild() {
    // The new child joins the list only when the user chose the shown record as its parent; first
    // is the child's number.
    if (const auto made = newChild(); made && made->second == number())
        RefreshChildren(zelMTRTNew, made->first);
}

void ParentDetailsView::ChildDetails() {
    const int row = detailslist::SelectedRow(mChildren.grid);
    if (row >= 0)
        gotoChild(mChildren.grid->RowData(row));
}

void ParentDetailsView::RenameChild() {
    const int row = detailslist::SelectedRow(mChildren.grid);
    // Edit passes the grid's current row, so a rename that moved the child to another parent drops
    // it from the list.
    if (row >= 0 && renameChild(mChildren.grid->RowData(row)))
        RefreshChildren(zelMTRTEdit, mChildren.grid->Row());
}

void ParentDetailsView::DeleteChild() {
    const int row = detailslist::SelectedRow(mChildren.grid);
    if (row < 0)
        return;
    if (rt::MsgBox(deleteQuestion(), rt::vbYesNo | rt::vbQuestion, gAppTitle) != rt::vbYes)
        return;
    // Only an rt::Error, the library's refusal, counts as failure. The hourglass block ends before
    // either message box.
    bool failed = false;
    {
        rt::HourglassCursor hourglass;
        try {
            deleteChild(mChildren.grid->RowData(row));
        } catch (const rt::Error&) {
            failed = true;
        }
    }
    if (failed) {
        rt::MsgBox(deleteFailure(), rt::vbCritical, gAppTitle);
        return;
    }
    RefreshChildren(zelMTRTDel, mChildren.grid->Row());
}

void ParentDetailsView::EditTransaction() {
    if (detailslist::EditTransaction(mTx))
        RefreshTransactions(zelMTRTEdit);
}

bool ParentDetailsView::SetFlag(int32_t flag) {
    // The callback re-reads the transaction's rows once the flag has been set.
    return detailslist::SetFlag(mTx, flag, [this] { RefreshTransactions(zelMTRTEdit); });
}

bool ParentDetailsView::ToggleVoid() {
    return detailslist::ToggleVoid(mTx, [this] { RefreshTransactions(zelMTRTEdit); });
}

// The rows are refreshed only after a move that succeeded; false leaves the list as it was.
bool ParentDetailsView::MoveTransaction() {
    if (!detailslist::MoveTransaction(mTx))
        return false;
    RefreshTransactions(zelMTRTEdit);
    return true;
}

void ParentDetailsView::Install(frmMain& f) {
    const Controls c = controls(f);
    mTx.grid = c.txGrid;
    mTx.header = c.txHeader;
    mTx.totalLabel = c.total;
    mTx.window = c.window;
    mTx.withWholeColumn = true;
    // Sample text for the width of the payee column, whose text for each record is its payee name.
    // A missing record or payee gives empty text.
    mTx.elasticSample = QStringLiteral("收付人X");
    mTx.elasticText = [](int32_t record) {
        if (!viewrec::Seek(rsTransactionRecord, record))
            return QString();
        const std::optional<int32_t> payee = viewrec::Long(rsTransactionRecord, "PayeeNumber");
        return payee ? detailslist::PayeeName(*payee) : QString();
    };
    mChildren.grid = c.childGrid;
    mChildren.window = c.window;
    // The child name column's sample text depends on the window, as the family does in
    // connectEditMenu.
    mChildren.sample = c.window == wndCategoryDetails ? QStringLiteral("收支子类别X") : QStringLiteral("分类子项目X");
    mChildren.name = [this](int32_t child) { return childName(child); };

    const int window = c.window;
    f.viewHooks[window].show = [this](const rt::Variant& k1, const rt::Variant& k2, const rt::Variant& k3) {
        Show(k1, k2, k3);
    };
    f.viewHooks[window].canLeave = [this] { return CanLeave(); };
    detailslist::ConnectCompare(c.txGrid, detailslist::CompareTransactions);
    // Children sort by name, case-sensitively, with the result cut to -1, 0 or 1.
    detailslist::ConnectCompare(c.childGrid, [this](int32_t a, int32_t b) {
        const int r = QString::compare(childName(a), childName(b), Qt::CaseSensitive);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    });
    QObject::connect(c.rename, &vbf::CommandButton::Click, c.rename, [this] { RenameShown(); });
    QObject::connect(c.create, &vbf::CommandButton::Click, c.create, [this] { NewChild(); });
    QObject::connect(c.commit, &vbf::CommandButton::Click, c.commit, [this] { CommitComment(); });
    QObject::connect(c.comment, &vbf::TextBox::LostFocus, c.comment, [this] { CommitComment(); });
    vbf::FlexGrid* tx = c.txGrid;
    QObject::connect(tx, &vbf::FlexGrid::DblClick, tx, [this, tx] {
        if (detailslist::SelectedRow(tx) >= 0)
            EditTransaction();
    });
    // Key 13 (Enter) on a selected row edits it, like a double click.
    QObject::connect(tx, &vbf::FlexGrid::KeyPress, tx, [this, tx](int& key) {
        if (key == 13 && detailslist::SelectedRow(tx) >= 0)
            EditTransaction();
    });
    for (vbf::FlexGrid* g : {c.txGrid, c.childGrid})
        detailslist::ConnectListEvents(g, window);
    ConnectReservedChartPopup(f, window, c.chart, [attr = c.chartAttribute] { return attr; });
    SetReservedChartTitleRefresher(c.chartAttribute, [this] {
        const Controls now = controls(form());
        now.chartTitle->setCaption(detailslist::ReservedChartTitle(now.chartAttribute));
    });
    QObject::connect(c.rename, &vbf::CommandButton::GotFocus, c.rename, [b = c.rename, window] { gWindowFocus[window] = b; });
    QObject::connect(c.create, &vbf::CommandButton::GotFocus, c.create, [b = c.create, window] { gWindowFocus[window] = b; });
    QObject::connect(c.comment, &vbf::TextBox::GotFocus, c.comment, [b = c.comment, window] { gWindowFocus[window] = b; });
    QObject::connect(c.chart, &chart::ChartControl::GotFocus, c.chart, [b = c.chart, window] { gWindowFocus[window] = b; });

    const bool isCategory = window == wndCategoryDetails;
    auto previous = f.layoutHost().viewFitting;
    // Chains onto the previous fitting hook. The payee and child column routines of this window
    // are answered here with true, even when no database is open and nothing was fitted. Every
    // other routine goes on to the previous hook, or false when there is none.
    f.layoutHost().viewFitting = [this, previous, isCategory](pelora::layout::Fit routine, int mode, int arg) {
        using pelora::layout::Fit;
        const Fit payee = isCategory ? Fit::CategoryDetailsPayeeColumn : Fit::ClassificationDetailsPayeeColumn;
        const Fit child = isCategory ? Fit::CategoryDetailsSubCategoryColumn : Fit::ClassificationDetailsSubItemColumn;
        if (routine == payee) {
            if (gDb)
                FitPayeeColumn(mode);
            return true;
        }
        if (routine == child) {
            if (gDb)
                FitChildColumn(mode);
            return true;
        }
        return previous ? previous(routine, mode, arg) : false;
    };
}
