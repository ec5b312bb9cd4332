/*
 * Stores the grid's cells in a vector of rows, optionally followed by rows read on demand from a
 * FlexRowSource at index r - storedRows(). Apart from setRowSource, which replaces the source, and
 * setRows, which drops it when shrinking, the methods that change rows or cells first call
 * materialize. Materialize copies the source's rows into stored rows and drops the source, so
 * writes only ever meet stored rows. Per-cell styles are allocated per row only once a cell needs
 * one, and cells without one share a single default style.
 */
#include "platform/forms/FlexGridModel.h"

#include <algorithm>

namespace vbf {

namespace {
// Made on first use: a picture may only be made once the application object exists.
const FlexCellStyle& defaultStyle() {
    static const FlexCellStyle style{};
    return style;
}
} // namespace

FlexGridModel::FlexGridModel() = default;

FlexGridModel::Row FlexGridModel::makeRow() const {
    // A new row has one empty cell per present column, no style vector, data 0 and the default
    // height.
    Row r;
    r.cells.resize(size_t(m_cols));
    return r;
}

void FlexGridModel::setRows(int n) {
    n = std::max(0, n);
    // Shrinking to no more than the stored rows discards the source without copying it. For
    // example, with one stored fixed row and a 10000-row source, setRows(1) just drops the source.
    if (m_source && n <= storedRows())
        m_source.reset();
    // Growing, or shrinking into the source's range, copies the source rows in first and then
    // trims or pads with empty rows.
    materialize();
    if (n < rows()) {
        m_rows.resize(size_t(n));
    } else {
        m_rows.reserve(size_t(n));
        while (rows() < n)
            m_rows.push_back(makeRow());
    }
    m_fixedRows = std::min(m_fixedRows, n);
}

void FlexGridModel::setCols(int n) {
    materialize();
    n = std::max(0, n);
    m_cols = n;
    // One bit per existing column, capped at 64: 3 columns give binary 111, and 64 or more give
    // all ones. The separate case avoids shifting a 64-bit value by 64.
    m_pendingMask = n >= kMaxPendingCols ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
    m_colInfo.resize(size_t(n));
    for (Row& r : m_rows) {
        r.cells.resize(size_t(n));
        // Pending bits of removed columns are cleared along with their cells.
        r.pending &= m_pendingMask;
        if (r.styles)
            r.styles->resize(size_t(n));
    }
    m_fixedCols = std::min(m_fixedCols, n);
}

const FlexCellStyle& FlexGridModel::style(int r, int c) const {
    // A source that returns null for the cell means the default style.
    if (isSourced(r)) {
        const FlexCellStyle* s = m_source->style(r - storedRows(), c);
        return s ? *s : defaultStyle();
    }
    const Row& row = m_rows[size_t(r)];
    return row.styles ? (*row.styles)[size_t(c)] : defaultStyle();
}

FlexCellStyle& FlexGridModel::styleForWrite(int r, int c) {
    materialize();
    Row& row = m_rows[size_t(r)];
    // A row's style vector is created on the first write to any of its cells, sized to the present
    // column count.
    if (!row.styles)
        row.styles = std::make_unique<std::vector<FlexCellStyle>>(size_t(m_cols));
    return (*row.styles)[size_t(c)];
}

void FlexGridModel::insertRow(int at, const QStringList& cells) {
    materialize();
    Row row = makeRow();
    // Parts beyond the column count are dropped, and columns without a part stay empty.
    for (int c = 0; c < std::min(m_cols, int(cells.size())); ++c)
        row.cells[size_t(c)] = cells[c];
    m_rows.insert(m_rows.begin() + at, std::move(row));
}

void FlexGridModel::removeRow(int r) {
    materialize();
    m_rows.erase(m_rows.begin() + r);
    m_fixedRows = std::min(m_fixedRows, rows());
}

void FlexGridModel::moveRow(int from, int to) {
    materialize();
    const auto at = [this](int r) { return m_rows.begin() + r; };
    // Moving row 2 to 5 rotates [2,6) so that row 3 comes first, leaving 3,4,5,2: row 2 lands at 5
    // and the others move up one. The other branch brings `from` to the front of [to, from].
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
}

void FlexGridModel::reorderRows(int first, const std::vector<int>& order) {
    materialize();
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    // Rows are moved out into `sorted` and back from `first`, so order must name each index from
    // first to first + order.size() - 1 exactly once. A repeated index would copy back a
    // moved-from row.
    for (int old : order)
        sorted.push_back(std::move(m_rows[size_t(old)]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
}

void FlexGridModel::clearCells() {
    materialize();
    for (Row& r : m_rows) {
        for (QString& s : r.cells)
            s.clear();
        r.pending = 0;
        r.styles.reset();
    }
}

void FlexGridModel::setRowSource(std::shared_ptr<const FlexRowSource> source) {
    m_source.reset();
    // Stored rows past the fixed ones are dropped, so the new source's rows follow the fixed rows
    // directly.
    m_rows.resize(size_t(m_fixedRows));
    m_source = std::move(source);
}

void FlexGridModel::materialize() {
    if (!m_source)
        return;
    // m_source is empty while the copy runs, so rows() counts only stored rows and a nested
    // materialize returns at once.
    const std::shared_ptr<const FlexRowSource> source = std::move(m_source);
    m_source.reset();
    const int n = source->count();
    m_rows.reserve(m_rows.size() + size_t(n));
    for (int i = 0; i < n; ++i) {
        Row row = makeRow();
        for (int c = 0; c < m_cols; ++c) {
            row.cells[size_t(c)] = source->text(i, c);
            // Only non-default styles allocate the row's style vector; rows whose cells all have
            // the default style keep none.
            if (const FlexCellStyle* st = source->style(i, c); st && !st->isDefault()) {
                if (!row.styles)
                    row.styles = std::make_unique<std::vector<FlexCellStyle>>(size_t(m_cols));
                (*row.styles)[size_t(c)] = *st;
            }
        }
        // Height is not asked of the source; copied rows keep the default height -1.
        row.data = source->data(i);
        m_rows.push_back(std::move(row));
    }
}

} // namespace vbf
