// Moving the grid's current cell and selection, scrolling, and mouse and keyboard input.
#include "platform/forms/FlexGrid.h"

#include "platform/forms/FormsError.h"
#include "platform/forms/KeyRouting.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace vbf {

// Moves the current cell and, unless keepSelection, collapses the selection onto it. Raises
// LeaveCell before and EnterCell, RowColChange after a change of cell, then SelChange when the
// selection changed. A LeaveCell handler that moves the current cell cancels this move.
void FlexGrid::moveCurrent(int row, int col, bool keepSelection) {
    // Each call takes a new generation number. If a LeaveCell handler moves the current cell, the
    // counter no longer matches, and this older move stops before it touches m_row or m_col, so
    // the handler's move stands.
    const unsigned generation = ++m_moveGeneration;
    const bool cellChanges = row != m_row || col != m_col;
    if (cellChanges) {
        emit LeaveCell();
        // The handler may also have shrunk the grid, so the target is checked again against the
        // present Rows() and Cols() before it is stored.
        if (generation != m_moveGeneration || row >= Rows() || col >= Cols())
            return;
        m_row = row;
        m_col = col;
    }
    // Kept so that SelChange can be raised when only the selection end moved and the cell stayed.
    const int oldRowSel = m_rowSel, oldColSel = m_colSel;
    if (!keepSelection) {
        m_rowSel = row;
        // By-row mode stretches the selection to the last column: clicking row 5 of a 4-column
        // grid gives RowSel 5, ColSel 3. By-column mode stretches it to the last row in the same
        // way on the next line.
        m_colSel = m_selectionMode == flexSelectionByRow ? Cols() - 1 : col;
        if (m_selectionMode == flexSelectionByColumn)
            m_rowSel = Rows() - 1;
    }
    repaintIfDrawing();
    // EnterCell and RowColChange come after the repaint, when the new cell and selection are
    // already stored.
    if (cellChanges) {
        emit EnterCell();
        emit RowColChange();
    }
    if (cellChanges || m_rowSel != oldRowSel || m_colSel != oldColSel)
        emit SelChange();
}

// Moves only the far corner of the selection and leaves the current cell where it is. A call with
// the present corner does nothing and raises no SelChange.
void FlexGrid::setSelectionEnd(int rowSel, int colSel) {
    if (rowSel == m_rowSel && colSel == m_colSel)
        return;
    m_rowSel = rowSel;
    m_colSel = colSel;
    repaintIfDrawing();
    emit SelChange();
}

void FlexGrid::setRow(int row) {
    // Rows outside 0..Rows()-1 go to raiseForms with the invalid-row error; fixed rows are
    // accepted here.
    if (row < 0 || row >= Rows())
        raiseForms(errGridInvalidRow, QStringLiteral("无效的行值：%1").arg(row));
    moveCurrent(row, m_col);
}

void FlexGrid::setCol(int col) {
    if (col < 0 || col >= Cols())
        raiseForms(errGridInvalidCol, QStringLiteral("无效的列值：%1").arg(col));
    moveCurrent(m_row, col);
}

// RowSel is checked like Row, but only the selection's far row changes; the current cell and its
// events stay untouched.
void FlexGrid::setRowSel(int row) {
    if (row < 0 || row >= Rows())
        raiseForms(errGridInvalidRow, QStringLiteral("无效的行值：%1").arg(row));
    setSelectionEnd(row, m_colSel);
}

void FlexGrid::setColSel(int col) {
    if (col < 0 || col >= Cols())
        raiseForms(errGridInvalidCol, QStringLiteral("无效的列值：%1").arg(col));
    setSelectionEnd(m_rowSel, col);
}

void FlexGrid::setTopRow(int row) {
    // Rows outside the grid are rejected by checkRow. Valid rows are then clamped into
    // FixedRows()..maxTopRow(): with 2 fixed rows, setTopRow(0) scrolls to row 2.
    checkRow(row);
    scrollTo(std::clamp(row, FixedRows(), maxTopRow()), m_leftCol);
}

void FlexGrid::setLeftCol(int col) {
    checkCol(col);
    scrollTo(m_topRow, std::clamp(col, FixedCols(), maxLeftCol()));
}

void FlexGrid::scrollTo(int topRow, int leftCol) {
    if (topRow == m_topRow && leftCol == m_leftCol)
        return;
    m_topRow = topRow;
    m_leftCol = leftCol;
    // The flag is raised around the scroll bar writes, so the scrollContentsBy calls that setValue
    // triggers are not taken for a user scroll that raises Scroll a second time.
    m_settingScroll = true;
    verticalScrollBar()->setValue(m_topRow);
    horizontalScrollBar()->setValue(m_leftCol);
    m_settingScroll = false;
    repaintIfDrawing();
    emit Scroll();
}

// QAbstractScrollArea calls this when a scroll bar moves. The pixel deltas are ignored because the
// bar values are row and column indices, read back directly as TopRow and LeftCol.
void FlexGrid::scrollContentsBy(int, int) {
    if (m_settingScroll)
        return;
    const int top = verticalScrollBar()->value(), left = horizontalScrollBar()->value();
    if (top == m_topRow && left == m_leftCol)
        return;
    m_topRow = top;
    m_leftCol = left;
    viewport()->update();
    emit Scroll();
}

// Scrolls as little as needed to show a cell the user moved to.
void FlexGrid::ensureVisible(int row, int col) {
    int top = m_topRow, left = m_leftCol;
    if (row >= FixedRows()) {
        // A row above the view becomes the top row at once.
        if (row < top)
            top = row;
        const int limit = maxTopRow();
        // Otherwise the top row steps down one at a time, never past maxTopRow, until the rows
        // from top through row fit below the fixed rows. With a 100 px viewport, 20 px of fixed
        // rows and 20 px rows, row 10 with top 5 needs 140 px; top steps to 7, where 100 px fits.
        while (top < limit && top < row) {
            int y = fixedHeightPx();
            for (int r = top; r <= row; ++r)
                y += rowHeightPx(r);
            if (y <= viewport()->height())
                break;
            ++top;
        }
    }
    // Columns follow the same rule with widths and LeftCol.
    if (col >= FixedCols()) {
        if (col < left)
            left = col;
        const int limit = maxLeftCol();
        while (left < limit && left < col) {
            int x = fixedWidthPx();
            for (int c = left; c <= col; ++c)
                x += colWidthPx(c);
            if (x <= viewport()->width())
                break;
            ++left;
        }
    }
    scrollTo(top, left);
}

void FlexGrid::userMoveTo(int row, int col, bool extend) {
    // Keyboard and mouse targets are clamped to the scrollable cells, so moving past an edge stays
    // put: Up from row 1 under one fixed row asks for row 0 and is clamped back to 1.
    row = std::clamp(row, FixedRows(), Rows() - 1);
    col = std::clamp(col, FixedCols(), Cols() - 1);
    if (row < FixedRows() || col < FixedCols())
        return; // no cells below or right of the fixed ones
    // Shift-extend moves only the selection end; by-row mode keeps that end in the last column.
    if (extend)
        setSelectionEnd(row, m_selectionMode == flexSelectionByRow ? Cols() - 1 : col);
    else
        moveCurrent(row, col);
    // Scrolls after either kind of move, so the cell moved to comes into view.
    ensureVisible(row, col);
}

// Mouse positions are relative to the viewport; adding the viewport's offset inside the widget
// gives widget coordinates, which are then scaled to twips for the mouse events.
double FlexGrid::toTwipsX(double px) const { return (px + viewport()->x()) * twipsPerPixelX(this); }
double FlexGrid::toTwipsY(double py) const { return (py + viewport()->y()) * twipsPerPixelY(this); }

void FlexGrid::trackMouse(const QPoint& pos) {
    // Below the last row or right of the last column the mouse is over no row or column: a click
    // on the empty part of a list is not a click on its last row.
    const QPoint cell = cellAt(pos);
    m_mouseRow = cell.y();
    m_mouseCol = cell.x();
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    trackMouse(pos);
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    // MouseDown is raised before the current cell moves. Buttons other than the left one only
    // raise the event.
    emit MouseDown(buttonsOf(e->button()), shiftOf(e->modifiers()), toTwipsX(pos.x()), toTwipsY(pos.y()));
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint cell = cellAt(pos);
    // A press on a fixed row or column, or outside every cell (cellAt gives -1), raises MouseDown
    // but leaves the current cell where it is.
    if (cell.y() >= FixedRows() && cell.x() >= FixedCols())
        userMoveTo(cell.y(), cell.x(), e->modifiers() & Qt::ShiftModifier);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    trackMouse(pos);
    emit MouseMove(buttonsOf(e->buttons()), shiftOf(e->modifiers()), toTwipsX(pos.x()), toTwipsY(pos.y()));
    // Dragging with the left button extends the selection to the cell under the mouse, which
    // trackMouse has just stored.
    if ((e->buttons() & Qt::LeftButton) && m_mouseRow >= FixedRows() && m_mouseCol >= FixedCols())
        userMoveTo(m_mouseRow, m_mouseCol, true);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    trackMouse(pos);
    emit MouseUp(buttonsOf(e->button()), shiftOf(e->modifiers()), toTwipsX(pos.x()), toTwipsY(pos.y()));
    // Click is raised only when the release is still inside the viewport, so a drag released
    // outside the grid gives none.
    if (e->button() == Qt::LeftButton && viewport()->rect().contains(pos))
        emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    trackMouse(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        emit DblClick();
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    if (routeKeyEvent(this, this, e))
        return;
    const bool extend = e->modifiers() & Qt::ShiftModifier;
    // With Shift the move starts from the selection end, so repeated Shift+Down grows the
    // selection one row at a time. Without Shift it starts from the current cell.
    const int fromRow = extend ? m_rowSel : m_row, fromCol = extend ? m_colSel : m_col;
    // A page is the vertical scroll bar's page step, which updateScrollBars sets to the number of
    // default-height rows that fit; it is at least 1.
    const int page = std::max(1, verticalScrollBar()->pageStep());
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Up: userMoveTo(fromRow - 1, fromCol, extend); break;
    case Qt::Key_Down: userMoveTo(fromRow + 1, fromCol, extend); break;
    case Qt::Key_Left: userMoveTo(fromRow, fromCol - 1, extend); break;
    case Qt::Key_Right: userMoveTo(fromRow, fromCol + 1, extend); break;
    case Qt::Key_PageUp: userMoveTo(fromRow - page, fromCol, extend); break;
    case Qt::Key_PageDown: userMoveTo(fromRow + page, fromCol, extend); break;
    // Ctrl+Home and Ctrl+End go to the first scrollable row or the last row in the same column.
    // Without Ctrl they go to the first scrollable column or the last column in the same row.
    case Qt::Key_Home: ctrl ? userMoveTo(FixedRows(), fromCol, extend) : userMoveTo(fromRow, FixedCols(), extend); break;
    case Qt::Key_End: ctrl ? userMoveTo(Rows() - 1, fromCol, extend) : userMoveTo(fromRow, Cols() - 1, extend); break;
    // Keys not handled here are ignored, so the event passes on to the parent widget.
    default: e->ignore(); return;
    }
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e) {
    if (!routeKeyEvent(this, this, e))
        e->ignore();
}

void FlexGrid::raiseGotFocus() {
    // CellHighlighted and the focus rectangle read m_hasFocus, so the grid is repainted before the
    // event is raised.
    m_hasFocus = true;
    repaintIfDrawing();
    emit GotFocus();
}

void FlexGrid::raiseLostFocus() {
    m_hasFocus = false;
    repaintIfDrawing();
    emit LostFocus();
}

} // namespace vbf
