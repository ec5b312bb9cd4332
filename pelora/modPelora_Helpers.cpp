// The grid, list and label helpers every view uses.
#include "pelora/frmMain.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ListCore.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <optional>

// Adds the text as the list's newest item (NewIndex) and tags it with itemData. The item is
// selected only when select is set and it is not already selected, so no selection change is made
// for nothing.
void AddListItem(vbf::ListCore* list, const QString& text, int32_t itemData, bool select) {
    list->AddItem(text);
    list->setItemData(list->NewIndex(), itemData);
    if (select && list->ListIndex() != list->NewIndex())
        list->setListIndex(list->NewIndex());
}

// Cuts the grid back to its fixed rows, keeping one blank row after them when withNewRow is set.
// Redraw is off during the change and is then set back to what it was.
void ClearGrid(vbf::FlexGrid* grid, bool withNewRow) {
    const bool redraw = grid->Redraw();
    if (redraw)
        grid->setRedraw(false);
    if (withNewRow) {
        // With one fixed row, for example, Rows becomes 2 and every cell of row 1 is blanked.
        grid->setRows(grid->FixedRows() + 1);
        for (int c = 0; c < grid->Cols(); ++c)
            grid->setTextMatrix(grid->FixedRows(), c, QString());
    } else {
        grid->setRows(grid->FixedRows());
    }
    if (grid->Redraw() != redraw)
        grid->setRedraw(redraw);
}

namespace {
// A cell's text read as a whole-number key. Empty or non-numeric text gives no value, and no value
// compares unequal to any key in SelectGridRow.
std::optional<int32_t> keyIn(vbf::FlexGrid* g, int row, int col) {
    const QString t = g->TextMatrix(row, col);
    if (!rt::IsNumeric(rt::Variant(t)))
        return std::nullopt;
    return rt::CLng(rt::Variant(t));
}
} // namespace

// Mode 0, or any mode outside 1 to 4, takes target as the row index. Modes 1 to 3 take the first
// data row whose RowData equals target; mode 2 also needs key1 in the last column, and mode 3 also
// needs key2 in the column before it. Mode 4 acts only on the register grid msgAR(0) and uses the
// current account's stored transaction record number. With no match, fallbackRow is used; with a
// single data row, that row is chosen.
void SelectGridRow(int mode, vbf::FlexGrid* grid, bool& gridEvents, bool noNewRow, int32_t target, int32_t key1,
                   int32_t key2, int32_t fallbackRow) {
    frmMain* f = MainWindow();
    const bool isRegister = f && f->msgAR.exists(0) && grid == f->msgAR(0);
    // This returns before EnsureGridRowVisible, so the register grid's scroll position is left as
    // it is.
    if (mode == 4 && !isRegister)
        return;
    const int fixed = grid->FixedRows();
    const int dataRows = grid->Rows() - fixed;
    if (dataRows <= 0)
        return;
    int row = fallbackRow;
    if (dataRows == 1) {
        row = fixed;
    } else if (mode >= 1 && mode <= 4) {
        std::optional<int32_t> wanted = target;
        if (mode == 4) {
            // If the account seek raises an error or the field is Null, wanted stays empty and
            // fallbackRow is used.
            wanted.reset();
            try {
                rsAccount->setIndex(QStringLiteral("PrimaryIndex"));
                rsAccount->Seek(u"=", rt::Variant(gCurrentAccountNumber));
                const rt::Variant v = rsAccount->Fields("CurrTransactionRecordNumber");
                if (!v.isNull())
                    wanted = rt::CLng(v);
            } catch (const rt::Error&) {
            }
        }
        if (wanted) {
            // The search leaves out the new row at the end unless noNewRow is set.
            const int last = noNewRow ? grid->Rows() - 1 : grid->Rows() - 2;
            for (int r = fixed; r <= last; ++r) {
                if (grid->RowData(r) != *wanted)
                    continue;
                if (mode == 2 || mode == 3) {
                    if (keyIn(grid, r, grid->Cols() - 1) != key1)
                        continue;
                    if (mode == 3 && keyIn(grid, r, grid->Cols() - 2) != key2)
                        continue;
                }
                row = r;
                break;
            }
        }
    } else {
        row = target;
    }
    // A row outside the grid, such as a fallbackRow of 0 under one fixed row, leaves the selection
    // unchanged. The current row is still scrolled into view.
    if (row >= fixed && row <= grid->Rows() - 1) {
        const bool saved = gridEvents;
        // gridEvents is false only while Row and Col move. It is restored before the selection is
        // widened to span every column of the row.
        gridEvents = false;
        if (grid->Row() != row)
            grid->setRow(row);
        if (grid->Col() != 0)
            grid->setCol(0);
        gridEvents = saved;
        if (grid->RowSel() != grid->Row())
            grid->setRowSel(grid->Row());
        if (grid->ColSel() != grid->Cols() - 1)
            grid->setColSel(grid->Cols() - 1);
    }
    EnsureGridRowVisible(grid);
}

// Sorting does nothing with fewer than two data rows. The new row is taken off before the sort, so
// it stays last, and it is put back afterwards.
void SortGrid(vbf::FlexGrid* grid, bool& gridEvents, bool noNewRow, bool byKey1, bool byKey2,
              const std::function<int(int, int)>& compare) {
    if (grid->Rows() - grid->FixedRows() <= 1)
        return;
    const bool redraw = grid->Redraw();
    if (redraw)
        grid->setRedraw(false);
    const bool savedEvents = gridEvents;
    gridEvents = false;
    bool onNewRow = false;
    int32_t data = 0, k1 = 0, k2 = 0;
    // Records the current row's RowData and, as asked, key1 from the last column and key2 from the
    // one before. An unreadable key is recorded as 0.
    const auto note = [&] {
        data = grid->RowData(grid->Row());
        if (byKey1)
            k1 = keyIn(grid, grid->Row(), grid->Cols() - 1).value_or(0);
        if (byKey1 && byKey2)
            k2 = keyIn(grid, grid->Row(), grid->Cols() - 2).value_or(0);
    };
    if (noNewRow) {
        note();
    } else {
        onNewRow = grid->Row() == grid->Rows() - 1;
        if (!onNewRow)
            note();
        // This assumes the new row is the grid's last row.
        grid->setRows(grid->Rows() - 1);
    }
    if (compare)
        grid->SortRows(compare);
    else
        grid->setSort(vbf::flexSortCustom);
    bool done = false;
    if (!noNewRow) {
        // The re-added new row takes the height of the last sorted row.
        const double h = grid->RowHeight(grid->Rows() - 1);
        grid->setRows(grid->Rows() + 1);
        grid->setRowHeight(grid->Rows() - 1, h);
        if (onNewRow) {
            // When the new row was current, it is selected again by its index.
            SelectGridRow(0, grid, gridEvents, false, grid->Rows() - 1);
            done = true;
        }
    }
    if (!done) {
        // For example, byKey1 without byKey2 gives mode 2: the row whose RowData and last-column
        // key both match what note recorded.
        const int mode = !byKey1 ? 1 : (!byKey2 ? 2 : 3);
        SelectGridRow(mode, grid, gridEvents, noNewRow, data, k1, byKey2 ? k2 : 0, 0);
    }
    gridEvents = savedEvents;
    if (grid->Redraw() != redraw)
        grid->setRedraw(redraw);
}

// Scrolls so that the current row is visible, and the row below it too when there is one. Redraw
// is turned on for these checks and then set back.
void EnsureGridRowVisible(vbf::FlexGrid* grid) {
    const bool redraw = grid->Redraw();
    if (!redraw)
        grid->setRedraw(true);
    if (grid->Rows() > grid->FixedRows()) {
        if (!grid->RowIsVisible(grid->Row()))
            grid->setTopRow(grid->Row());
        if (grid->Row() != grid->Rows() - 1) {
            if (!grid->RowIsVisible(grid->Row() + 1) && grid->TopRow() < grid->Rows() - 1)
                grid->setTopRow(grid->TopRow() + 1);
        } else if (grid->TopRow() < grid->Rows() - 1 && !grid->RowIsVisible(grid->Row())) {
            grid->setTopRow(grid->TopRow() + 1);
        }
    }
    if (grid->Redraw() != redraw)
        grid->setRedraw(redraw);
}

// The full text is kept in Tag. FitCaption builds the shown caption from Tag, either now (fitNow)
// or when it is called later.
void SetLabelCaption(vbf::Label* label, const QString& text, bool fitNow, int alignment, bool withColon,
                     bool withEllipsis) {
    label->setTag(text);
    if (fitNow)
        FitCaption(label, alignment, withColon, withEllipsis);
}

// The caption is Tag plus an optional colon when it fits the label's Width; otherwise it is the
// shortened text from gZel.LimitedStr.
void FitCaption(vbf::Label* label, int alignment, bool withColon, bool withEllipsis) {
    label->setAlignment(alignment);
    const QString full = label->Tag() + (withColon ? QStringLiteral(":") : QString());
    frmMain* f = MainWindow();
    double width = 0;
    // The text is measured with picPelora(0) set to the label's font. Without it, font metrics are
    // used, scaled by 15; for example, 80 gives 1200.
    if (f && f->picPelora.exists(0)) {
        f->picPelora(0)->setFont(label->font());
        width = f->picPelora(0)->TextWidth(full);
    } else {
        width = QFontMetricsF(label->font()).horizontalAdvance(full) * 15;
    }
    if (width <= label->Width())
        label->setCaption(full);
    else
        label->setCaption(gZel.LimitedStr(label->Tag(), label->font(), float(label->Width()), false, 0, withColon,
                                          withEllipsis));
}

// A null, hidden or disabled control is left alone. Text is selected only in a TextBox or in a
// ComboBox whose Style is not 2.
void FocusAndSelectAll(QWidget* control) {
    if (!control || control->isHidden() || !control->isEnabled())
        return;
    control->setFocus();
    if (auto* t = qobject_cast<vbf::TextBox*>(control)) {
        t->setSelStart(0);
        t->setSelLength(t->Text().size());
    } else if (auto* c = qobject_cast<vbf::ComboBox*>(control); c && c->Style() != 2) {
        c->setSelStart(0);
        c->setSelLength(c->Text().size());
    }
}

namespace {
// Drops a trailing point, so 1234 gives "1,234" rather than "1,234.", while 1234.5 gives
// "1,234.5".
rt::Variant formatTrimmed(const rt::Variant& value, const QString& pattern) {
    QString s = rt::Format(value, pattern);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return rt::Variant(s);
}
} // namespace

rt::Variant FormatAmountShort(rt::Currency amount) { return formatTrimmed(rt::Variant(amount), QStringLiteral("#,##0.##")); }
rt::Variant FormatQuantity(double quantity) { return formatTrimmed(rt::Variant(quantity), QStringLiteral("#,##0.######")); }

// The largest numeric value, compared as doubles; values that are not numeric are skipped. With
// none, the result is Null. The strict comparison keeps the first of equal values.
rt::Variant MaxNumeric(std::initializer_list<rt::Variant> values) {
    rt::Variant result = rt::Variant::null();
    for (const rt::Variant& v : values) {
        if (!rt::IsNumeric(v))
            continue;
        if (result.isNull() || rt::CDbl(result) < rt::CDbl(v))
            result = v;
    }
    return result;
}
