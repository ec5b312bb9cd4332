/*
 * Implements the chart control widget: setters check their input, store it in the grid, label
 * lists or display fields, and call changed(), which redraws only while Repaint is on. The grid
 * holds RowCount rows of m_columnCount values, with one label per row and one per column. Row and
 * Column form a 1-based cursor, 0 when that dimension is empty, through which RowLabel,
 * ColumnLabel and Data read and write one cell. An event filter on the chart view's viewport and
 * the footnote label turns presses and releases into MouseDown and MouseUp.
 */
#include "platform/chart/ChartControl.h"

#include <QChartView>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/chart/Errors.h"
#include "platform/chart/Fonts.h"
#include "platform/chart/MouseArgs.h"
#include "platform/runtime/Error.h"

namespace chart {

ChartControl::ChartControl(QWidget* container)
    : QWidget(vbf::hostOf(container)), vbf::Control(this), m_legendFont(defaultFontName()) {
    m_legendFont.setPointSizeF(kDefaultFontPoints);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(0);
    m_view = new QChartView(new QChart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    // The view takes no focus, so keyboard focus stays on the control, which has StrongFocus.
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->viewport()->installEventFilter(this);
    layout->addWidget(m_view, 1);

    m_footnoteLabel = new QLabel(this);
    m_footnoteLabel->setAlignment(Qt::AlignCenter);
    m_footnoteLabel->setFont(drawingFont(m_legendFont));
    m_footnoteLabel->setTextFormat(Qt::PlainText);
    m_footnoteLabel->installEventFilter(this);
    m_footnoteLabel->hide();
    layout->addWidget(m_footnoteLabel);
    // Called directly rather than through changed(), so the empty chart is drawn once at creation.
    redraw();
}

ChartControl::~ChartControl() = default;

QChart* ChartControl::chart() const { return m_view->chart(); }

void ChartControl::setChartType(int code) {
    if (code != kChartBar2d && code != kChartLine2d && code != kChartPie2d)
        raiseInvalidPropertyValue(QStringLiteral("chartType"));
    m_chartType = code;
    changed();
}

void ChartControl::setChartData(const ChartGrid& rows) {
    // The width comes from the first row. For example, {{1,2},{3}} is rejected because the second
    // row has 1 value, not 2.
    const int columns = rows.isEmpty() ? 0 : int(rows.first().size());
    for (const auto& row : rows)
        if (row.size() != columns)
            raiseInvalidPropertyValue(QStringLiteral("ChartData"));
    m_data = rows;
    m_columnCount = columns;
    // Resizing keeps the labels of the rows and columns that remain and adds empty ones. Three row
    // labels with two new rows lose the third.
    m_rowLabels.resize(rows.size());
    m_columnLabels.resize(columns);
    m_row = rows.isEmpty() ? 0 : 1;
    m_column = columns == 0 ? 0 : 1;
    changed();
}

void ChartControl::setChartData(const rt::Variant& array2d) {
    if (!array2d.isArray() || array2d.dimensions() != 2)
        rt::raise(rt::err::TypeMismatch, {}, QStringLiteral("ChartData"));
    ChartGrid rows;
    for (int r = array2d.lbound(1); r <= array2d.ubound(1); ++r) {
        QList<double> row;
        for (int c = array2d.lbound(2); c <= array2d.ubound(2); ++c) {
            const rt::Variant& value = array2d.at(r, c);
            if (!value.isNumber() && !value.isEmpty())
                rt::raise(rt::err::TypeMismatch, {}, QStringLiteral("ChartData"));
            // An Empty element becomes 0. A 0..1 × 0..2 array gives 2 rows of 3 values.
            row.append(value.isEmpty() ? 0.0 : value.toDouble());
        }
        rows.append(row);
    }
    setChartData(rows);
}

void ChartControl::setRowCount(int count) {
    if (count < 0)
        raiseInvalidPropertyValue(QStringLiteral("RowCount"));
    m_data.resize(count, QList<double>(m_columnCount, 0.0));
    m_rowLabels.resize(count);
    // Clamps the cursor into 1..count, or 0 when count is 0. For example, m_row 0 with count 3
    // gives 1, and m_row 5 with count 2 gives 2.
    m_row = std::min(std::max(m_row, count > 0 ? 1 : 0), count);
    changed();
}

void ChartControl::setColumnCount(int count) {
    if (count < 0)
        raiseInvalidPropertyValue(QStringLiteral("ColumnCount"));
    // The width is kept apart from the data so that, with no rows, it is still known when rows are
    // added later.
    m_columnCount = count;
    for (auto& row : m_data)
        row.resize(count, 0.0);
    m_columnLabels.resize(count);
    m_column = std::min(std::max(m_column, count > 0 ? 1 : 0), count);
    changed();
}

void ChartControl::checkRow(int row) const {
    // With no rows m_row is 0, so every cell accessor that checks it raises.
    if (row < 1 || row > RowCount())
        raiseInvalidPropertyValue(QStringLiteral("Row"));
}

void ChartControl::checkColumn(int column) const {
    if (column < 1 || column > ColumnCount())
        raiseInvalidPropertyValue(QStringLiteral("Column"));
}

void ChartControl::setRow(int row) {
    checkRow(row);
    // Moving the cursor changes nothing drawn, so there is no changed() call.
    m_row = row;
}

void ChartControl::setColumn(int column) {
    checkColumn(column);
    m_column = column;
}

QString ChartControl::RowLabel() const {
    checkRow(m_row);
    // Converts the 1-based cursor to a list index.
    return m_rowLabels[m_row - 1];
}

void ChartControl::setRowLabel(const QString& label) {
    checkRow(m_row);
    m_rowLabels[m_row - 1] = label;
    changed();
}

QString ChartControl::ColumnLabel() const {
    checkColumn(m_column);
    return m_columnLabels[m_column - 1];
}

void ChartControl::setColumnLabel(const QString& label) {
    checkColumn(m_column);
    m_columnLabels[m_column - 1] = label;
    changed();
}

double ChartControl::Data() const {
    checkRow(m_row);
    checkColumn(m_column);
    return m_data[m_row - 1][m_column - 1];
}

void ChartControl::setData(double value) {
    checkRow(m_row);
    checkColumn(m_column);
    m_data[m_row - 1][m_column - 1] = value;
    changed();
}

void ChartControl::setShowLegend(bool show) {
    m_showLegend = show;
    changed();
}

void ChartControl::setLegendFont(const QFont& font) {
    m_legendFont = font;
    changed();
}

void ChartControl::setTitleText(const QString& text) {
    m_title = text;
    changed();
}

void ChartControl::setFootnoteText(const QString& text) {
    m_footnote = text;
    changed();
}

void ChartControl::setValueAxisTitle(const QString& text) {
    m_valueAxisTitle = text;
    changed();
}

void ChartControl::setRepaint(bool on) {
    m_repaint = on;
    changed();
}

void ChartControl::changed() {
    // While Repaint is off, setters only store. setRepaint(true) itself calls changed(), which
    // draws everything set meanwhile.
    if (m_repaint)
        redraw();
}

void ChartControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Title and legend sizes and the thinning of a line chart's axis labels follow the size.
    changed();
}

bool ChartControl::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Positions are mapped from global to this widget, so a click gives the same coordinates
        // whether the viewport or the footnote label received it.
        const MouseArgs a = mouseArgs(*mouse, mapFromGlobal(mouse->globalPosition()), *this);
        if (type == QEvent::MouseButtonPress) {
            // Focus is taken here because the view beneath does not accept focus.
            setFocus(Qt::MouseFocusReason);
            emit MouseDown(a.button, a.shift, a.x, a.y);
        } else {
            emit MouseUp(a.button, a.shift, a.x, a.y);
        }
    }
    // The base result is returned, so the event is not consumed and the view still gets the click.
    return QWidget::eventFilter(watched, event);
}

} // namespace chart
