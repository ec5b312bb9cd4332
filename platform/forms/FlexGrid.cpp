// The grid's properties and data operations; painting is in FlexGridView.cpp, moves and input in
// FlexGridInput.cpp.
#include "platform/forms/FlexGrid.h"

#include "platform/forms/FormsError.h"

#include <QApplication>
#include <QPalette>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace vbf {

// Colours come from the application palette. The default shape is 2×2 with one fixed row and one
// fixed column, and the current cell, the selection and the scroll position all start at cell 1,1,
// the first non-fixed cell.
FlexGrid::FlexGrid(QWidget* container) : QAbstractScrollArea(hostOf(container)), Control(this) {
    const QPalette pal = QApplication::palette();
    m_backColor = pal.color(QPalette::Base);
    m_foreColor = pal.color(QPalette::Text);
    m_backColorFixed = pal.color(QPalette::Button);
    m_foreColorFixed = pal.color(QPalette::ButtonText);
    m_backColorSel = pal.color(QPalette::Highlight);
    m_foreColorSel = pal.color(QPalette::HighlightedText);
    m_gridColor = pal.color(QPalette::Mid);
    // StrongFocus lets both Tab and a click give the grid focus for key moves. Mouse tracking
    // delivers move events without a pressed button, so MouseRow and MouseCol stay current.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Scrolling is by whole rows and columns, so one scroll bar step is one row or one column.
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    m_model.setCols(2);
    m_model.setRows(2);
    m_model.setFixedRows(1);
    m_model.setFixedCols(1);
    m_row = m_rowSel = m_topRow = 1;
    m_col = m_colSel = m_leftCol = 1;
}

FlexGrid::~FlexGrid() = default;

// Valid indices are 0 to Rows() - 1, fixed rows included.
void FlexGrid::checkRow(int row) const {
    if (row < 0 || row >= Rows())
        raiseForms(errSubscriptOutOfRange, QStringLiteral("下标越界：行 %1").arg(row));
}

void FlexGrid::checkCol(int col) const {
    if (col < 0 || col >= Cols())
        raiseForms(errSubscriptOutOfRange, QStringLiteral("下标越界：列 %1").arg(col));
}

void FlexGrid::checkCell(int row, int col) const {
    checkRow(row);
    checkCol(col);
}

// Keeps the current cell, the selection and the scroll position inside the grid after its shape
// changed. No events: the cell did not move by a user's or a program's choice.
void FlexGrid::clampPositions() {
    // std::max(0, …) keeps the upper bound at least 0 for an empty grid, so each clamp has ordered
    // bounds. TopRow stays at FixedRows or below the last row. For example, with 5 rows and 1
    // fixed, a TopRow of 9 becomes 4; when every row is fixed it becomes FixedRows.
    const int lastRow = std::max(0, Rows() - 1), lastCol = std::max(0, Cols() - 1);
    m_row = std::clamp(m_row, 0, lastRow);
    m_rowSel = std::clamp(m_rowSel, 0, lastRow);
    m_col = std::clamp(m_col, 0, lastCol);
    m_colSel = std::clamp(m_colSel, 0, lastCol);
    m_topRow = std::clamp(m_topRow, FixedRows(), std::max(FixedRows(), lastRow));
    m_leftCol = std::clamp(m_leftCol, FixedCols(), std::max(FixedCols(), lastCol));
}

// Every change of shape ends here. Clamping comes before updateScrollBars so the scroll bars are
// sized from valid positions. With Redraw off, both steps wait for setRedraw(true).
void FlexGrid::structureChanged() {
    clampPositions();
    if (m_redraw) {
        updateScrollBars();
        viewport()->update();
    }
}

void FlexGrid::setRows(int n) {
    // Rows may equal FixedRows, which leaves no scrolling rows.
    if (n < FixedRows())
        raiseForms(errGridInvalidRow, QStringLiteral("行数不能少于固定行数"));
    m_model.setRows(n);
    structureChanged();
}

void FlexGrid::setRowSource(std::shared_ptr<const FlexRowSource> source) {
    m_model.setRowSource(std::move(source));
    structureChanged();
}

void FlexGrid::RefreshRowSource() { structureChanged(); }

void FlexGrid::setCols(int n) {
    if (n < FixedCols())
        raiseForms(errGridInvalidCol, QStringLiteral("列数不能少于固定列数"));
    m_model.setCols(n);
    structureChanged();
}

void FlexGrid::setFixedRows(int n) {
    // n may equal Rows, which makes every row fixed.
    if (n < 0 || n > Rows())
        raiseForms(errInvalidPropertyValue, QStringLiteral("无效的固定行数"));
    // This is tested before the model changes, while FixedRows() still gives the old count.
    if (m_topRow == FixedRows())
        m_topRow = n; // a grid scrolled to its top stays at the top
    m_model.setFixedRows(n);
    // A current row that became fixed moves to the first non-fixed row, if one exists. For
    // example, when FixedRows goes from 1 to 2, a current row of 1 becomes 2, and the selection
    // collapses onto it.
    if (m_row < n && n < Rows())
        m_row = m_rowSel = n;
    structureChanged();
}

void FlexGrid::setFixedCols(int n) {
    if (n < 0 || n > Cols())
        raiseForms(errInvalidPropertyValue, QStringLiteral("无效的固定列数"));
    if (m_leftCol == FixedCols())
        m_leftCol = n;
    m_model.setFixedCols(n);
    if (m_col < n && n < Cols())
        m_col = m_colSel = n;
    structureChanged();
}

QString FlexGrid::TextMatrix(int row, int col) const {
    checkCell(row, col);
    return cellText(row, col);
}

QString FlexGrid::cellText(int r, int c) const {
    // Runs on const paths such as painting, hence the mutable model. A pending cell without a
    // source reads its stored text.
    if (m_cellSource && m_model.isPending(r, c))
        m_model.setText(r, c, m_cellSource(r, c));
    return m_model.text(r, c);
}

void FlexGrid::setCellSource(CellSource source) {
    m_cellSource = std::move(source);
    repaintIfDrawing();
}

void FlexGrid::MarkCellsPending(int firstRow, int lastRow, std::uint64_t columns) {
    // An empty range does nothing and is not checked.
    if (firstRow > lastRow)
        return;
    // Checking both ends is enough, because every row between them is then in range.
    checkRow(firstRow);
    checkRow(lastRow);
    for (int r = firstRow; r <= lastRow; ++r)
        m_model.markPending(r, columns);
    repaintIfDrawing();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col);
    m_model.setText(row, col, text);
    repaintIfDrawing();
}

void FlexGrid::setText(const QString& text) { setTextMatrix(m_row, m_col, text); }

std::int32_t FlexGrid::RowData(int row) const {
    checkRow(row);
    return m_model.rowData(row);
}

void FlexGrid::setRowData(int row, std::int32_t value) {
    checkRow(row);
    m_model.setRowData(row, value);
}

std::int32_t FlexGrid::ColData(int col) const {
    checkCol(col);
    return m_model.colData(col);
}

void FlexGrid::setColData(int col, std::int32_t value) {
    checkCol(col);
    m_model.setColData(col, value);
}

void FlexGrid::AddItem(const QString& item, int index) {
    // Any negative index appends, as does index == Rows().
    if (index < 0)
        index = Rows();
    if (index > Rows())
        raiseForms(errSubscriptOutOfRange, QStringLiteral("下标越界：行 %1").arg(index));
    m_model.insertRow(index, item.split(QLatin1Char('\t')));
    structureChanged();
}

void FlexGrid::RemoveItem(int index) {
    checkRow(index);
    // Only the sole non-fixed row is refused. For example, with Rows 2 and FixedRows 1,
    // RemoveItem(1) raises, while RemoveItem(0) passes this check.
    if (index >= FixedRows() && Rows() - FixedRows() == 1)
        raiseForms(errGridCannotRemoveLastRow, QStringLiteral("不能删除最后一个非固定行"));
    m_model.removeRow(index);
    structureChanged();
}

void FlexGrid::MoveRow(int from, int to) {
    checkRow(from);
    checkRow(to);
    if (from < FixedRows() || to < FixedRows())
        raiseForms(errSubscriptOutOfRange, QStringLiteral("下标越界：固定行不能移动"));
    m_model.moveRow(from, to);
    // The row count is unchanged, so a repaint is enough, and the current cell keeps its index.
    repaintIfDrawing();
}

void FlexGrid::Clear() {
    m_model.clearCells();
    repaintIfDrawing();
}

double FlexGrid::ColWidth(int col) const {
    checkCol(col);
    const int tw = m_model.colWidth(col);
    // A negative stored width means "default"; the drawn pixel width is then converted to twips.
    return tw >= 0 ? tw : colWidthPx(col) * twipsPerPixelX(this);
}

void FlexGrid::setColWidth(int col, double twips) {
    checkCol(col);
    // Any negative width stores -1, meaning default; others are rounded to whole twips, so 150.6
    // is stored as 151.
    m_model.setColWidth(col, twips < 0 ? -1 : int(std::lround(twips)));
    structureChanged();
}

double FlexGrid::RowHeight(int row) const {
    checkRow(row);
    const int tw = m_model.rowHeight(row);
    return tw >= 0 ? tw : rowHeightPx(row) * twipsPerPixelY(this);
}

void FlexGrid::setRowHeight(int row, double twips) {
    checkRow(row);
    m_model.setRowHeight(row, twips < 0 ? -1 : int(std::lround(twips)));
    structureChanged();
}

int FlexGrid::ColAlignment(int col) const {
    checkCol(col);
    return m_model.colAlignment(col);
}

void FlexGrid::setColAlignment(int col, int alignment) {
    checkCol(col);
    if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral)
        raiseForms(errInvalidPropertyValue, QStringLiteral("无效的对齐方式"));
    m_model.setColAlignment(col, alignment);
    repaintIfDrawing();
}

int FlexGrid::FixedAlignment(int col) const {
    checkCol(col);
    const int a = m_model.fixedAlignment(col);
    // A negative fixed alignment falls back to the column alignment.
    return a >= 0 ? a : m_model.colAlignment(col);
}

void FlexGrid::setFixedAlignment(int col, int alignment) {
    checkCol(col);
    if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral)
        raiseForms(errInvalidPropertyValue, QStringLiteral("无效的对齐方式"));
    m_model.setFixedAlignment(col, alignment);
    repaintIfDrawing();
}

// Applies a change to the current cell, or to every selected cell under flexFillRepeat.
template <class F>
void FlexGrid::forEachStyledCell(F&& f) {
    // Covers the rectangle between the current cell and the selection corner, whichever corner is
    // the smaller; for example, Row 3 and RowSel 1 span rows 1 to 3.
    if (m_fillStyle == flexFillRepeat) {
        for (int r = std::min(m_row, m_rowSel); r <= std::max(m_row, m_rowSel); ++r)
            for (int c = std::min(m_col, m_colSel); c <= std::max(m_col, m_colSel); ++c)
                f(m_model.styleForWrite(r, c));
    } else {
        checkCell(m_row, m_col);
        f(m_model.styleForWrite(m_row, m_col));
    }
    repaintIfDrawing();
}

int FlexGrid::CellAlignment() const {
    checkCell(m_row, m_col);
    const int a = m_model.style(m_row, m_col).alignment;
    // A negative cell alignment means "unset" and reads as the column alignment.
    return a >= 0 ? a : m_model.colAlignment(m_col);
}

void FlexGrid::setCellAlignment(int alignment) {
    forEachStyledCell([alignment](FlexCellStyle& s) { s.alignment = alignment; });
}

QColor FlexGrid::CellBackColor() const {
    checkCell(m_row, m_col);
    const QColor c = m_model.style(m_row, m_col).back;
    // An invalid colour means "unset". It reads as the fixed colour when the cell is in a fixed
    // row or column, and as BackColor otherwise.
    return c.isValid() ? c : (m_row < FixedRows() || m_col < FixedCols() ? m_backColorFixed : m_backColor);
}

void FlexGrid::setCellBackColor(const QColor& color) {
    forEachStyledCell([color](FlexCellStyle& s) { s.back = color; });
}

QColor FlexGrid::CellForeColor() const {
    checkCell(m_row, m_col);
    const QColor c = m_model.style(m_row, m_col).fore;
    return c.isValid() ? c : (m_row < FixedRows() || m_col < FixedCols() ? m_foreColorFixed : m_foreColor);
}

void FlexGrid::setCellForeColor(const QColor& color) {
    forEachStyledCell([color](FlexCellStyle& s) { s.fore = color; });
}

Picture FlexGrid::CellPicture() const {
    checkCell(m_row, m_col);
    return m_model.style(m_row, m_col).picture;
}

void FlexGrid::setCellPicture(const Picture& p) {
    forEachStyledCell([&p](FlexCellStyle& s) { s.picture = p; });
}

int FlexGrid::CellPictureAlignment() const {
    checkCell(m_row, m_col);
    return m_model.style(m_row, m_col).pictureAlignment;
}

void FlexGrid::setCellPictureAlignment(int alignment) {
    forEachStyledCell([alignment](FlexCellStyle& s) { s.pictureAlignment = alignment; });
}

namespace {
void assignColor(QColor& target, const QColor& c) { target = c; }
} // namespace

void FlexGrid::setBackColor(const QColor& c) { assignColor(m_backColor, c); repaintIfDrawing(); }
void FlexGrid::setForeColor(const QColor& c) { assignColor(m_foreColor, c); repaintIfDrawing(); }
void FlexGrid::setBackColorFixed(const QColor& c) { assignColor(m_backColorFixed, c); repaintIfDrawing(); }
void FlexGrid::setForeColorFixed(const QColor& c) { assignColor(m_foreColorFixed, c); repaintIfDrawing(); }
void FlexGrid::setBackColorSel(const QColor& c) { assignColor(m_backColorSel, c); repaintIfDrawing(); }
void FlexGrid::setForeColorSel(const QColor& c) { assignColor(m_foreColorSel, c); repaintIfDrawing(); }
void FlexGrid::setGridColor(const QColor& c) { assignColor(m_gridColor, c); repaintIfDrawing(); }

void FlexGrid::setGridLineWidth(int pixels) {
    // Limited to 0 to 10 pixels, so 15 becomes 10.
    m_gridLineWidth = std::clamp(pixels, 0, 10);
    repaintIfDrawing();
}

void FlexGrid::setWordWrap(bool on) {
    m_wordWrap = on;
    repaintIfDrawing();
}

void FlexGrid::setSelectionMode(int mode) {
    m_selectionMode = mode;
    repaintIfDrawing();
}

void FlexGrid::setHighLight(int mode) {
    m_highLight = mode;
    repaintIfDrawing();
}

void FlexGrid::setRedraw(bool on) {
    // Setting the current value does nothing. Turning Redraw back on sizes the scroll bars and
    // repaints once, which catches up on shape changes made while it was off.
    if (on == m_redraw)
        return;
    m_redraw = on;
    if (on) {
        updateScrollBars();
        viewport()->update();
    }
}

void FlexGrid::repaintIfDrawing() {
    if (m_redraw)
        viewport()->update();
}

void FlexGrid::setSort(int setting) {
    // flexSortNone does nothing; only flexSortCustom (9) is accepted.
    if (setting == flexSortNone)
        return;
    if (setting != flexSortCustom)
        raiseForms(errInvalidPropertyValue, QStringLiteral("只支持自定义排序（9）"));
    SortRows([this](int a, int b) {
        // A handler that leaves Cmp at 0 calls the rows equal, so they keep their order.
        int cmp = 0;
        emit Compare(a, b, cmp);
        return cmp;
    });
}

void FlexGrid::SortRows(const std::function<int(int, int)>& compare) {
    const int first = FixedRows();
    // With fewer than two non-fixed rows there is nothing to sort.
    if (Rows() - first < 2)
        return;
    // Lists the original indices of the rows below the fixed ones; for example, Rows 4 and
    // FixedRows 1 give {1, 2, 3}.
    std::vector<int> order(size_t(Rows() - first));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = first + int(i);
    // The rows stay in place while the handler reads them; only the order is sorted, then applied.
    std::stable_sort(order.begin(), order.end(), [&compare](int a, int b) { return compare(a, b) < 0; });
    // Hands the sorted indices to the model; the row count is unchanged, so there is no clamping.
    m_model.reorderRows(first, order);
    repaintIfDrawing();
}

} // namespace vbf
