#pragma once
// The data of a grid, apart from its window: cell texts, row and column data, sizes, alignments and
// the sparse per-cell styles. Rows are kept in one vector and moved whole, so that inserting,
// removing and sorting keep each row's text, RowData, height and cell styles together.
#include "platform/forms/Picture.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace vbf {

enum FlexAlignmentSettings {
    flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
    flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
    flexAlignGeneral = 9,
};

struct FlexCellStyle {
    QColor back;            // invalid: the grid's colour
    QColor fore;
    int alignment = -1;     // -1: the column's alignment
    Picture picture;
    int pictureAlignment = flexAlignLeftTop;
    bool isDefault() const { return !back.isValid() && !fore.isValid() && alignment < 0 && picture.isNull(); }
};

// Rows kept outside the grid: the grid asks the source for a row's texts, data and cell styles
// only when it needs them (painting the rows on screen, TextMatrix, RowData), so a list of any
// length costs what its visible rows cost. Row indices are counted from the source's first row.
class FlexRowSource {
public:
    virtual ~FlexRowSource() = default;
    virtual int count() const = 0;
    virtual QString text(int row, int col) const = 0;
    virtual std::int32_t data(int row) const = 0;
    // Null for the default style.
    virtual const FlexCellStyle* style(int row, int col) const { (void)row; (void)col; return nullptr; }
};

class FlexGridModel {
public:
    FlexGridModel();

    int rows() const { return int(m_rows.size()) + (m_source ? m_source->count() : 0); }
    int cols() const { return m_cols; }
    // New rows and columns are empty; fixed counts are clamped to the new size.
    void setRows(int n);
    void setCols(int n);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int n) { m_fixedRows = n; }
    void setFixedCols(int n) { m_fixedCols = n; }

    QString text(int r, int c) const {
        return isSourced(r) ? m_source->text(r - storedRows(), c) : m_rows[size_t(r)].cells[size_t(c)];
    }
    // Setting a cell's text ends its wait for the cell source.
    void setText(int r, int c, const QString& t) {
        materialize();
        Row& row = m_rows[size_t(r)];
        row.cells[size_t(c)] = t;
        if (c < kMaxPendingCols) row.pending &= ~(std::uint64_t(1) << c);
    }
    // Cells whose text is still to be asked of the grid's cell source (columns below
    // kMaxPendingCols only): a bit per column, kept with the row when rows move. Rows of a row
    // source are never pending.
    static constexpr int kMaxPendingCols = 64;
    bool isPending(int r, int c) const {
        return !isSourced(r) && c < kMaxPendingCols && (m_rows[size_t(r)].pending >> c & 1) != 0;
    }
    void markPending(int r, std::uint64_t columns) {
        materialize();
        m_rows[size_t(r)].pending |= columns & m_pendingMask;
    }
    std::int32_t rowData(int r) const { return isSourced(r) ? m_source->data(r - storedRows()) : m_rows[size_t(r)].data; }
    void setRowData(int r, std::int32_t v) { materialize(); m_rows[size_t(r)].data = v; }
    std::int32_t colData(int c) const { return m_colInfo[size_t(c)].data; }
    void setColData(int c, std::int32_t v) { m_colInfo[size_t(c)].data = v; }

    // Sizes in twips; -1 stands for the grid's default.
    int rowHeight(int r) const { return isSourced(r) ? -1 : m_rows[size_t(r)].height; }
    void setRowHeight(int r, int twips) { materialize(); m_rows[size_t(r)].height = twips; }
    int colWidth(int c) const { return m_colInfo[size_t(c)].width; }
    void setColWidth(int c, int twips) { m_colInfo[size_t(c)].width = twips; }
    int colAlignment(int c) const { return m_colInfo[size_t(c)].alignment; }
    void setColAlignment(int c, int a) { m_colInfo[size_t(c)].alignment = a; }
    // -1: the column's alignment.
    int fixedAlignment(int c) const { return m_colInfo[size_t(c)].fixedAlignment; }
    void setFixedAlignment(int c, int a) { m_colInfo[size_t(c)].fixedAlignment = a; }

    // The style of a cell; the default style when the cell has none.
    const FlexCellStyle& style(int r, int c) const;
    FlexCellStyle& styleForWrite(int r, int c);

    // Inserts a row before `at` (0..rows()), its cells from the tab-separated parts.
    void insertRow(int at, const QStringList& cells);
    void removeRow(int r);
    // Takes row `from` out and puts it back so that it lands at index `to`.
    void moveRow(int from, int to);
    // Puts the rows from `first` on in the given order: order[i] is the old index of the row
    // that lands at first + i.
    void reorderRows(int first, const std::vector<int>& order);
    // Empties every cell's text and style; sizes, data and structure stay.
    void clearCells();

    // The rows below the fixed rows come from `source` (none: no rows below them). Any write to
    // the rows first makes the source's rows ordinary rows; fewer rows drop the source.
    void setRowSource(std::shared_ptr<const FlexRowSource> source);
    const std::shared_ptr<const FlexRowSource>& rowSource() const { return m_source; }

private:
    struct Row {
        std::vector<QString> cells;
        std::int32_t data = 0;
        int height = -1;
        std::uint64_t pending = 0;
        std::unique_ptr<std::vector<FlexCellStyle>> styles; // null while every cell has the default
    };
    struct ColInfo {
        int width = -1;
        int alignment = flexAlignGeneral;
        int fixedAlignment = -1;
        std::int32_t data = 0;
    };
    Row makeRow() const;
    int storedRows() const { return int(m_rows.size()); }
    bool isSourced(int r) const { return m_source && r >= storedRows(); }
    void materialize();

    std::vector<Row> m_rows;
    std::vector<ColInfo> m_colInfo;
    int m_cols = 0;
    std::uint64_t m_pendingMask = 0;  // the columns there are
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    std::shared_ptr<const FlexRowSource> m_source; // the rows after the stored ones
};

} // namespace vbf
