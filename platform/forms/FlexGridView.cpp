// Painting and pixel geometry of the grid. Only the rows and columns in view are visited.
#include "platform/forms/FlexGrid.h"
#include "platform/forms/FormsError.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace vbf {

int FlexGrid::defaultRowHeightPx() const {
    // Computed once and cached as the larger of 240 twips and the font's line height plus 3
    // pixels. changeEvent resets the cache to -1 on a font change.
    if (m_defaultRowHeightPx < 0)
        m_defaultRowHeightPx = std::max(twipsToPixelsY(240, this), fontMetrics().height() + 3);
    return m_defaultRowHeightPx;
}

int FlexGrid::colWidthPx(int c) const {
    const int tw = m_model.colWidth(c);
    // A width of -1 means the grid's default of 960 twips.
    return tw >= 0 ? twipsToPixelsX(tw, this) : twipsToPixelsX(960, this);
}

int FlexGrid::rowHeightPx(int r) const {
    const int tw = m_model.rowHeight(r);
    return tw >= 0 ? twipsToPixelsY(tw, this) : defaultRowHeightPx();
}

int FlexGrid::fixedHeightPx() const {
    // Summed again on each call, not cached.
    int h = 0;
    for (int r = 0; r < FixedRows(); ++r)
        h += rowHeightPx(r);
    return h;
}

int FlexGrid::fixedWidthPx() const {
    int w = 0;
    for (int c = 0; c < FixedCols(); ++c)
        w += colWidthPx(c);
    return w;
}

// Top of a row inside the viewport: fixed rows from 0, the others counted from TopRow (rows above
// TopRow get negative positions).
int FlexGrid::rowTopPx(int r) const {
    if (r < FixedRows()) {
        int y = 0;
        for (int i = 0; i < r; ++i)
            y += rowHeightPx(i);
        return y;
    }
    // With 20 px of fixed rows, TopRow 5 and 20 px rows, row 7 starts at 20 + 2*20 = 60 and row 3
    // at 20 - 2*20 = -20.
    int y = fixedHeightPx();
    if (r >= m_topRow) {
        for (int i = m_topRow; i < r; ++i)
            y += rowHeightPx(i);
    } else {
        for (int i = r; i < m_topRow; ++i)
            y -= rowHeightPx(i);
    }
    return y;
}

int FlexGrid::colLeftPx(int c) const {
    if (c < FixedCols()) {
        int x = 0;
        for (int i = 0; i < c; ++i)
            x += colWidthPx(i);
        return x;
    }
    // Columns are placed from LeftCol the same way.
    int x = fixedWidthPx();
    if (c >= m_leftCol) {
        for (int i = m_leftCol; i < c; ++i)
            x += colWidthPx(i);
    } else {
        for (int i = c; i < m_leftCol; ++i)
            x -= colWidthPx(i);
    }
    return x;
}

// A grid sized while it is hidden gets its resize event only when it is shown, and until then its
// viewport keeps the size it was made with: what is in view (a row or column visible, the last top
// row, a cell's place) is measured on the viewport that the grid's present size lays out.
void FlexGrid::layOutPendingResize() const {
    if (!testAttribute(Qt::WA_PendingResizeEvent))
        return;
    auto* self = const_cast<FlexGrid*>(this);
    // The attribute is cleared before the event is sent. resizeEvent then reaches maxTopRow
    // through updateScrollBars, and that nested call returns without sending it again. const_cast
    // lets const queries bring the layout up to date.
    self->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent resize(size(), QSize());
    QCoreApplication::sendEvent(self, &resize);
}

// The highest TopRow that still fills the view: the last rows fit exactly below the fixed ones.
int FlexGrid::maxTopRow() const {
    layOutPendingResize();
    const int avail = viewport()->height() - fixedHeightPx();
    // Adds rows from the last upward while they fit below the fixed rows; top + 1 is then the
    // first row of the last full page. With 60 px available, one fixed row and ten 20 px rows,
    // rows 9, 8 and 7 fit, row 6 overflows, and the result is 7.
    int top = Rows() - 1, used = 0;
    while (top >= FixedRows()) {
        used += rowHeightPx(top);
        if (used > avail)
            break;
        --top;
    }
    // The clamp keeps a valid TopRow when even the last row is taller than the view (giving the
    // last row) or when every row fits (giving the first scrollable row).
    return std::max(FixedRows(), std::min(Rows() - 1, top + 1));
}

int FlexGrid::maxLeftCol() const {
    layOutPendingResize();
    const int avail = viewport()->width() - fixedWidthPx();
    int left = Cols() - 1, used = 0;
    while (left >= FixedCols()) {
        used += colWidthPx(left);
        if (used > avail)
            break;
        --left;
    }
    return std::max(FixedCols(), std::min(Cols() - 1, left + 1));
}

void FlexGrid::setScrollBars(int setting) {
    if (setting < flexScrollBarNone || setting > flexScrollBarBoth)
        raiseForms(errInvalidPropertyValue, QStringLiteral("滚动条设置只能是0到3"));
    // The setting is read as two bits, and each one turns its bar on as needed.
    m_scrollBars = setting;
    setHorizontalScrollBarPolicy(setting & flexScrollBarHorizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(setting & flexScrollBarVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::updateScrollBars() {
    m_settingScroll = true;
    const int maxTop = maxTopRow(), maxLeft = maxLeftCol();
    // The vertical bar's range runs from the first scrollable row to maxTopRow, so its value is
    // TopRow itself.
    verticalScrollBar()->setRange(FixedRows(), maxTop);
    // The page step is the number of default-height rows that fit below the fixed rows: 200 px of
    // viewport, 20 px of fixed rows and 18 px rows give 180 / 18 = 10.
    verticalScrollBar()->setPageStep(std::max(1, (viewport()->height() - fixedHeightPx()) / std::max(1, defaultRowHeightPx())));
    verticalScrollBar()->setValue(m_topRow);
    horizontalScrollBar()->setRange(FixedCols(), maxLeft);
    horizontalScrollBar()->setPageStep(1);
    horizontalScrollBar()->setValue(m_leftCol);
    m_settingScroll = false;
}

bool FlexGrid::RowIsVisible(int row) const {
    checkRow(row);
    layOutPendingResize();
    // A scrollable row above TopRow is off screen. Otherwise only a row lying wholly inside the
    // viewport counts, so a partly shown last row is not visible.
    if (row >= FixedRows() && row < m_topRow)
        return false;
    const int top = rowTopPx(row);
    return top >= 0 && top + rowHeightPx(row) <= viewport()->height();
}

bool FlexGrid::ColIsVisible(int col) const {
    checkCol(col);
    layOutPendingResize();
    if (col >= FixedCols() && col < m_leftCol)
        return false;
    const int left = colLeftPx(col);
    return left >= 0 && left + colWidthPx(col) <= viewport()->width();
}

double FlexGrid::CellLeft() const {
    checkCell(m_row, m_col);
    layOutPendingResize();
    // Twips from the widget's origin, adding the viewport offset as toTwipsX does.
    return (viewport()->x() + colLeftPx(m_col)) * twipsPerPixelX(this);
}

double FlexGrid::CellTop() const {
    checkCell(m_row, m_col);
    layOutPendingResize();
    return (viewport()->y() + rowTopPx(m_row)) * twipsPerPixelY(this);
}

double FlexGrid::CellWidth() const {
    checkCell(m_row, m_col);
    // Sizes do not depend on scrolling or layout, so no pending resize is applied here.
    return colWidthPx(m_col) * twipsPerPixelX(this);
}

double FlexGrid::CellHeight() const {
    checkCell(m_row, m_col);
    return rowHeightPx(m_row) * twipsPerPixelY(this);
}

QPoint FlexGrid::cellAt(const QPoint& p) const {
    // Adds sizes across the fixed rows from 0, then the scrollable ones from TopRow, until the
    // edge passes pos. With one 20 px fixed row, TopRow 4 and 20 px rows, y = 50 passes edges 20
    // and 40 and lands in row 5. Past the last row the result is -1.
    auto find = [](int pos, int fixedCount, int first, int count, auto sizeOf) {
        int edge = 0;
        for (int i = 0; i < fixedCount; ++i) {
            edge += sizeOf(i);
            if (pos < edge)
                return i;
        }
        for (int i = first; i < count; ++i) {
            edge += sizeOf(i);
            if (pos < edge)
                return i;
        }
        return -1;
    };
    if (p.x() < 0 || p.y() < 0)
        return {-1, -1};
    const int row = find(p.y(), FixedRows(), m_topRow, Rows(), [this](int r) { return rowHeightPx(r); });
    const int col = find(p.x(), FixedCols(), m_leftCol, Cols(), [this](int c) { return colWidthPx(c); });
    // QPoint carries the column in x and the row in y.
    return {col, row};
}

bool FlexGrid::CellHighlighted(int r, int c) const {
    if (m_highLight == flexHighlightNever || (m_highLight == flexHighlightWithFocus && !m_hasFocus))
        return false;
    if (r < FixedRows() || c < FixedCols())
        return false;
    // The ranges run between the current cell and the selection end in either direction, so a
    // selection dragged upward or leftward covers the same cells.
    const bool inRows = r >= std::min(m_row, m_rowSel) && r <= std::max(m_row, m_rowSel);
    const bool inCols = c >= std::min(m_col, m_colSel) && c <= std::max(m_col, m_colSel);
    if (m_selectionMode == flexSelectionByRow)
        return inRows;
    if (m_selectionMode == flexSelectionByColumn)
        return inCols;
    // A selection of the current cell alone shows only the focus rectangle; a selection that
    // reaches further (a whole row selected from its first cell) shows the current cell
    // highlighted with the rest, the focus rectangle drawn over it.
    const bool alone = m_row == m_rowSel && m_col == m_colSel;
    return inRows && inCols && !(alone && r == m_row && c == m_col);
}

namespace {
Qt::Alignment alignmentFlags(int code, const QString& text) {
    // General alignment puts numbers right and other text left, both centred vertically. Commas
    // are removed first, so "1,234.5" counts as a number.
    if (code == flexAlignGeneral) {
        bool numeric = false;
        QString t = text.trimmed();
        t.remove(QLatin1Char(','));
        t.toDouble(&numeric);
        return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // Codes split into a horizontal part code / 3 and a vertical part code % 3: 7 gives right and
    // vertical centre.
    code = std::clamp(code, 0, 8);
    return h[code / 3] | v[code % 3];
}

QString displayText(const QString& text) {
    // CR LF and lone CR both become LF, so drawText breaks lines on them.
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
} // namespace

void FlexGrid::paintCell(QPainter& p, int r, int c, const QRect& rect) const {
    const bool fixed = r < FixedRows() || c < FixedCols();
    const FlexCellStyle& st = m_model.style(r, c);
    const bool selected = CellHighlighted(r, c);
    // Colours come from the grid's fixed or normal colours, then the cell's style, and the
    // selection colours override both.
    QColor back = fixed ? m_backColorFixed : m_backColor;
    QColor fore = fixed ? m_foreColorFixed : m_foreColor;
    if (st.back.isValid())
        back = st.back;
    if (st.fore.isValid())
        fore = st.fore;
    if (selected) {
        back = m_backColorSel;
        fore = m_foreColorSel;
    }
    p.fillRect(rect, back);
    const int line = m_gridLineWidth;
    // Content keeps 2 px at the sides and 1 px at top and bottom, and leaves room for the grid
    // lines on the right and bottom.
    const QRect inner = rect.adjusted(2, 1, -2 - line, -1 - line);
    // The picture is drawn before the text, so text lies over it.
    if (!st.picture.isNull()) {
        const QSize ps = st.picture.pixmap().deviceIndependentSize().toSize();
        const QRect pr = QStyle::alignedRect(Qt::LeftToRight, alignmentFlags(st.pictureAlignment, QString()), ps, inner);
        p.drawPixmap(pr, st.picture.pixmap());
    }
    const QString& text = cellText(r, c);
    if (!text.isEmpty()) {
        int code = st.alignment >= 0 ? st.alignment : m_model.colAlignment(c);
        // Fixed rows use the column's FixedAlignment when one is set and the cell has no alignment
        // of its own. Fixed columns in scrollable rows keep the normal column alignment.
        if (fixed && r < FixedRows() && m_model.fixedAlignment(c) >= 0 && st.alignment < 0)
            code = m_model.fixedAlignment(c);
        p.setPen(fore);
        int flags = int(alignmentFlags(code, text));
        if (m_wordWrap)
            flags |= Qt::TextWordWrap;
        p.drawText(inner, flags, displayText(text));
    }
    if (line > 0) {
        // Grid lines fill the right and bottom edges inside each cell's rect; fixed cells draw
        // them in the fixed fore colour.
        const QColor gc = fixed ? m_foreColorFixed : m_gridColor;
        p.fillRect(QRect(rect.right() - line + 1, rect.top(), line, rect.height()), gc);
        p.fillRect(QRect(rect.left(), rect.bottom() - line + 1, rect.width(), line), gc);
    }
    // The dotted focus rectangle is drawn only on the current, non-fixed cell while the grid has
    // focus, inside the grid lines.
    if (r == m_row && c == m_col && m_hasFocus && !fixed) {
        QPen pen(fore, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(0, 0, -line - 1, -line - 1));
    }
}

void FlexGrid::paintEvent(QPaintEvent*) {
    if (!m_redraw)
        return;
    QPainter p(viewport());
    // The area beyond the last row and column shows the window colour, slightly darkened.
    p.fillRect(viewport()->rect(), palette().color(QPalette::Window).darker(105));
    const int vh = viewport()->height(), vw = viewport()->width();
    auto paintRow = [&](int r, int y) {
        const int h = rowHeightPx(r);
        if (h <= 0)
            return;
        int x = 0;
        auto paintCol = [&](int c) {
            const int w = colWidthPx(c);
            if (w > 0)
                paintCell(p, r, c, QRect(x, y, w, h));
            x += w;
        };
        // Each row paints the fixed columns, then the scrollable ones from LeftCol, and stops once
        // x passes the right edge.
        for (int c = 0; c < FixedCols() && x < vw; ++c)
            paintCol(c);
        for (int c = m_leftCol; c < Cols() && x < vw; ++c)
            paintCol(c);
    };
    int y = 0;
    for (int r = 0; r < FixedRows() && y < vh; ++r) {
        paintRow(r, y);
        y += rowHeightPx(r);
    }
    // Clipping to the area below the fixed rows keeps the scrollable rows from drawing over them.
    p.setClipRect(QRect(0, y, vw, vh - y));
    for (int r = m_topRow; r < Rows() && y < vh; ++r) {
        paintRow(r, y);
        y += rowHeightPx(r);
    }
}

void FlexGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // The scroll bar ranges and page step depend on the viewport's size, so they are recomputed
    // after a resize while drawing is on.
    if (m_redraw)
        updateScrollBars();
}

void FlexGrid::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) {
        // A font change invalidates the cached default row height, which is measured from the
        // font.
        m_defaultRowHeightPx = -1;
        structureChanged();
    }
    QAbstractScrollArea::changeEvent(e);
}

} // namespace vbf
