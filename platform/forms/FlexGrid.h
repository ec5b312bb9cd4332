#pragma once
// The grid control: rows and columns of text with fixed (frozen) header rows and columns, per-row
// data, custom sorting through a Compare event, and the cell events of the forms runtime.
//
// Current cell and selection. Row/Col is the current cell; RowSel/ColSel the other corner of the
// selection. A grid selects whole rows unless SelectionMode says otherwise: a click or a key that
// moves the current cell selects the whole new row, drawn highlighted with the focus rectangle on
// the current cell. With flexSelectionFree a move selects the current cell alone, which shows only
// its focus rectangle. Moving the current cell, by the user or by code, raises LeaveCell (before the move),
// EnterCell, RowColChange and then SelChange; if a LeaveCell handler moves the current cell itself,
// the pending move is dropped. Setting Row or Col collapses the selection to the current cell.
// Changing only RowSel/ColSel raises SelChange. A click runs MouseDown, the cell events, MouseUp
// and Click in that order. Code that must not trigger its own handlers mutes them by a flag.
//
// Sizes are in twips. Scrolling is by whole rows and columns: TopRow and LeftCol are the first
// rows and columns shown below and right of the fixed ones. Redraw = False stops all repainting
// until it is set True again, which repaints once.
//
// The data live in FlexGridModel; painting walks only the visible rows, so filling and sorting
// 100,000 rows costs no more than the text itself.
#include "platform/forms/Control.h"
#include "platform/forms/FlexGridModel.h"
#include "platform/forms/Units.h"

#include <QAbstractScrollArea>
#include <cstdint>
#include <functional>

namespace vbf {

enum FlexSortSettings { flexSortNone = 0, flexSortCustom = 9 };
enum FlexSelectionSettings { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
enum FlexHighLightSettings { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };
enum FlexFillStyleSettings { flexFillSingle = 0, flexFillRepeat = 1 };
enum FlexScrollBarsSettings { flexScrollBarNone = 0, flexScrollBarHorizontal = 1, flexScrollBarVertical = 2, flexScrollBarBoth = 3 };

class FlexGrid : public QAbstractScrollArea, public Control {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* container = nullptr);
    ~FlexGrid() override;

    // Shape.
    int Rows() const { return m_model.rows(); }
    void setRows(int n);
    int Cols() const { return m_model.cols(); }
    void setCols(int n);
    int FixedRows() const { return m_model.fixedRows(); }
    void setFixedRows(int n);
    int FixedCols() const { return m_model.fixedCols(); }
    void setFixedCols(int n);

    // Cells and data.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QString Text() const { return TextMatrix(m_row, m_col); }
    void setText(const QString& text);
    std::int32_t RowData(int row) const;
    void setRowData(int row, std::int32_t value);
    std::int32_t ColData(int col) const;
    void setColData(int col, std::int32_t value);
    // Inserts a row at index (appends for -1); the item's tab-separated parts fill its cells.
    void AddItem(const QString& item, int index = -1);
    // Removes a row; the last row below the fixed rows cannot be removed (set Rows = FixedRows).
    void RemoveItem(int index);
    // Takes row `from` out and puts it back so that it lands at index `to`, with its texts, data,
    // height, styles and pending cells; both must be rows below the fixed ones. The current cell
    // and the selection keep their indices. For putting one changed row in its place in a sorted
    // grid, where a sort of every row would do the same at far greater cost.
    void MoveRow(int from, int to);
    // Empties the text of every cell.
    void Clear();
    // The rows below the fixed rows come from `source` (FlexGridModel.h); a write to any row
    // makes them ordinary rows, and fewer rows drop the source. RefreshRowSource repaints after
    // the source changed what it gives (and follows a new count).
    void setRowSource(std::shared_ptr<const FlexRowSource> source);
    const std::shared_ptr<const FlexRowSource>& RowSource() const { return m_model.rowSource(); }
    void RefreshRowSource();

    // Cells made when needed. A grid of many rows need not hold every text: a cell marked pending
    // is asked of the cell source when it is first read (TextMatrix, Text) or painted, and keeps
    // the text given until it is set or marked again. Without a source a pending cell reads as it
    // was. The source gets the row and column at the time of asking (read RowData there to know
    // what the row stands for); it must not raise nor read the cell it is asked for.
    using CellSource = std::function<QString(int row, int col)>;
    void setCellSource(CellSource source);
    // Marks the cells of rows firstRow..lastRow in the columns whose bit is set in `columns`
    // (bit c for column c, columns below 64) to be asked of the source again.
    void MarkCellsPending(int firstRow, int lastRow, std::uint64_t columns);

    // Sizes in twips; ColWidth 0 hides a column.
    double ColWidth(int col) const;
    void setColWidth(int col, double twips);
    double RowHeight(int row) const;
    void setRowHeight(int row, double twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int FixedAlignment(int col) const;
    void setFixedAlignment(int col, int alignment);

    // Style of the current cell (of the selection when FillStyle is flexFillRepeat).
    int CellAlignment() const;
    void setCellAlignment(int alignment);
    QColor CellBackColor() const;
    void setCellBackColor(const QColor& c);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor& c);
    Picture CellPicture() const;
    void setCellPicture(const Picture& p);
    int CellPictureAlignment() const;
    void setCellPictureAlignment(int alignment);
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int s) { m_fillStyle = s; }
    // Which scroll bars the grid shows when its rows or columns do not fit (flexScrollBarBoth by
    // default); 380 for a value outside 0 to 3.
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int setting);
    // Geometry of the current cell in twips, relative to the grid's outer edge.
    double CellLeft() const;
    double CellTop() const;
    double CellWidth() const;
    double CellHeight() const;

    // Colours and look.
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor& c);
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& c);
    QColor BackColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(const QColor& c);
    QColor ForeColorFixed() const { return m_foreColorFixed; }
    void setForeColorFixed(const QColor& c);
    QColor BackColorSel() const { return m_backColorSel; }
    void setBackColorSel(const QColor& c);
    QColor ForeColorSel() const { return m_foreColorSel; }
    void setForeColorSel(const QColor& c);
    QColor GridColor() const { return m_gridColor; }
    void setGridColor(const QColor& c);
    int GridLineWidth() const { return m_gridLineWidth; }
    void setGridLineWidth(int pixels);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    // flexSelectionByRow (the default), flexSelectionFree or flexSelectionByColumn.
    int SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(int mode);
    int HighLight() const { return m_highLight; }
    void setHighLight(int mode);
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    // Current cell, selection and scrolling.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int col);
    int TopRow() const { return m_topRow; }
    void setTopRow(int row);
    int LeftCol() const { return m_leftCol; }
    void setLeftCol(int col);
    // Whether a row or column is wholly inside the visible area.
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;
    // The row and column under the mouse at its last event over the grid; -1 where it was over no
    // row (below the last one, or outside the grid while a button is held) or no column.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }
    // Whether a cell is drawn highlighted as part of the selection (never a fixed cell).
    bool CellHighlighted(int row, int col) const;

    // Sort = flexSortCustom sorts the rows below the fixed rows, raising Compare for pairs of rows
    // (by their indices before the sort); rows that compare equal keep their order.
    void setSort(int setting);
    // The same sort with `compare` (-1, 0 or 1 for two rows by their indices before the sort) in
    // place of the Compare event: a caller that has its rows' keys at hand compares them directly.
    void SortRows(const std::function<int(int row1, int row2)>& compare);

    // The row and column at a point of the grid in pixels (-1 outside the cells).
    QPoint cellAt(const QPoint& gridPixel) const;

    void raiseGotFocus() override;
    void raiseLostFocus() override;

signals:
    void Compare(int Row1, int Row2, int& Cmp);
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void SelChange();
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void Scroll();
    void GotFocus();
    void LostFocus();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // Pixel geometry (FlexGridView.cpp).
    int colWidthPx(int c) const;
    int rowHeightPx(int r) const;
    int defaultRowHeightPx() const;
    int fixedHeightPx() const;
    int fixedWidthPx() const;
    int rowTopPx(int r) const;
    int colLeftPx(int c) const;
    int maxTopRow() const;
    int maxLeftCol() const;
    void updateScrollBars();
    // Lays the viewport out for the grid's size now when a resize is still pending (a grid sized
    // on a form not shown yet): what is visible is then measured on the size the user will see.
    void layOutPendingResize() const;
    void paintCell(QPainter& p, int r, int c, const QRect& rect) const;
    // The text of a cell, asked of the cell source first when the cell is pending.
    QString cellText(int r, int c) const;
    void repaintIfDrawing();
    void structureChanged();

    // Moves and events (FlexGridInput.cpp).
    void moveCurrent(int row, int col, bool keepSelection = false);
    void setSelectionEnd(int rowSel, int colSel);
    void ensureVisible(int row, int col);
    void userMoveTo(int row, int col, bool extend);
    void scrollTo(int topRow, int leftCol);
    double toTwipsX(double px) const;
    double toTwipsY(double px) const;
    void trackMouse(const QPoint& viewportPos);

    void checkRow(int row) const;
    void checkCol(int col) const;
    void checkCell(int row, int col) const;
    template <class F> void forEachStyledCell(F&& f);
    void clampPositions();

    // Mutable: reading a pending cell stores what the source gave.
    mutable FlexGridModel m_model;
    CellSource m_cellSource;
    int m_row = 0, m_col = 0, m_rowSel = 0, m_colSel = 0;
    int m_topRow = 0, m_leftCol = 0;
    int m_mouseRow = -1, m_mouseCol = -1;
    unsigned m_moveGeneration = 0;
    bool m_redraw = true;
    bool m_wordWrap = false;
    bool m_settingScroll = false;
    bool m_hasFocus = false;
    int m_selectionMode = flexSelectionByRow;
    int m_highLight = flexHighlightAlways;
    int m_fillStyle = flexFillSingle;
    int m_scrollBars = flexScrollBarBoth;
    int m_gridLineWidth = 1;
    QColor m_backColor, m_foreColor, m_backColorFixed, m_foreColorFixed, m_backColorSel, m_foreColorSel, m_gridColor;
    mutable int m_defaultRowHeightPx = -1;
};

} // namespace vbf
