// Drawing of the chart control: turns the grid of values and labels into Qt Charts series and axes.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/chart/ChartControl.h"
#include "platform/chart/Fonts.h"

namespace chart {

namespace {

// Distinct colours that stay apart on screen and on a grey-scale printout.
const QColor kSeriesColours[] = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c), QColor(0xd6, 0x27, 0x28),
    QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f),
    QColor(0xbc, 0xbd, 0x22), QColor(0x17, 0xbe, 0xcf), QColor(0x39, 0x3b, 0x79), QColor(0xad, 0x49, 0x4a),
};

QColor seriesColour(int i) { return kSeriesColours[i % std::size(kSeriesColours)]; }

QFont withPointSize(QFont font, double points, bool bold = false) {
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Decimals the value-axis labels need for the tick spacing of the axis.
QString labelFormatFor(const QValueAxis* axis) {
    const double span = axis->max() - axis->min();
    const double step = axis->tickCount() > 1 ? span / (axis->tickCount() - 1) : span;
    if (step >= 1 || step == 0)
        return QStringLiteral("%.0f");
    if (step >= 0.1)
        return QStringLiteral("%.1f");
    return QStringLiteral("%.2f");
}

struct Drawing {
    QChart* chart;
    const ChartGrid& data;
    const QStringList& rowLabels;
    const QStringList& columnLabels;
    const QFont& baseFont;
    double scale;  // text sizes shrink with a small control, down to three quarters
    QFont sized(double points) const { return withPointSize(baseFont, points * scale); }
    int rows() const { return int(data.size()); }
    int columns() const { return data.isEmpty() ? 0 : int(data.first().size()); }

    // The value axis over the range of the data; bars always stand on zero, so their axis takes
    // zero in, while lines use the axis for their own range.
    QValueAxis* valueAxis(const QString& title, bool fromZero) const {
        bool any = fromZero;
        double lo = 0, hi = 0;
        for (const auto& row : data)
            for (double v : row) {
                if (!std::isfinite(v))
                    continue;  // a value that is no number is not drawn and does not stretch the axis
                lo = any ? std::min(lo, v) : v;
                hi = any ? std::max(hi, v) : v;
                any = true;
            }
        if (lo == hi) {
            lo = std::min(lo, 0.0);
            hi = std::max(hi, 0.0) + (lo == hi ? 1 : 0);
        }
        auto* axis = new QValueAxis;
        axis->setRange(lo, hi);
        axis->setTickCount(6);
        axis->applyNiceNumbers();
        axis->setLabelFormat(labelFormatFor(axis));
        axis->setLabelsFont(sized(8));
        axis->setTitleText(title);
        axis->setTitleFont(sized(9));
        axis->setTitleVisible(!title.isEmpty());
        chart->addAxis(axis, Qt::AlignLeft);
        return axis;
    }

    void bars(const QString& axisTitle) const {
        auto* series = new QBarSeries;
        for (int c = 0; c < columns(); ++c) {
            auto* set = new QBarSet(columnLabels[c]);
            set->setColor(seriesColour(c));
            set->setBorderColor(seriesColour(c).darker(130));
            for (int r = 0; r < rows(); ++r)
                set->append(data[r][c]);
            series->append(set);
        }
        series->setBarWidth(rows() == 1 ? 0.8 : 0.7);
        chart->addSeries(series);
        auto* categories = new QBarCategoryAxis;
        categories->append(rowLabels);
        categories->setLabelsFont(sized(8));
        categories->setTruncateLabels(true);
        // A single row without a label (one bar per column) leaves no room for empty labels.
        categories->setLabelsVisible(std::any_of(rowLabels.begin(), rowLabels.end(),
                                                 [](const QString& l) { return !l.isEmpty(); }));
        chart->addAxis(categories, Qt::AlignBottom);
        series->attachAxis(categories);
        series->attachAxis(valueAxis(axisTitle, true));
    }

    // The category axis of a line chart: the row labels at their points, thinned so that shown
    // labels never overlap.
    QCategoryAxis* lineCategoryAxis(double plotWidth) const {
        auto* axis = new QCategoryAxis;
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axis->setLabelsFont(sized(8));
        axis->setRange(-0.5, std::max(0.5, rows() - 0.5));
        const QFontMetricsF metrics(axis->labelsFont());
        double widest = 1;
        for (const QString& label : rowLabels)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        const double slot = std::max(1.0, plotWidth / std::max(1, rows()));
        const int every = std::max(1, int(std::ceil((widest * 1.25 + metrics.averageCharWidth() * 2) / slot)));
        for (int r = 0; r < rows(); r += every)
            if (!rowLabels[r].isEmpty())
                axis->append(rowLabels[r], r);
        axis->setGridLineVisible(false);
        return axis;
    }

    void lines(const QString& axisTitle, double plotWidth) const {
        auto* categories = lineCategoryAxis(plotWidth);
        chart->addAxis(categories, Qt::AlignBottom);
        QValueAxis* values = valueAxis(axisTitle, false);
        // Points are marked while there are few of them; a one-point series is only its mark.
        const bool markers = rows() <= 12;
        for (int c = 0; c < columns(); ++c) {
            auto* series = new QLineSeries;
            series->setName(columnLabels[c]);
            QPen pen(seriesColour(c));
            pen.setWidthF(2);
            series->setPen(pen);
            series->setPointsVisible(markers);
            series->setMarkerSize(rows() == 1 ? 8 : 5);
            for (int r = 0; r < rows(); ++r)
                series->append(r, data[r][c]);
            chart->addSeries(series);
            series->attachAxis(categories);
            series->attachAxis(values);
        }
    }

    QPieSeries* pie(const QStringList& labels, const QList<double>& values, bool showSliceLabels) const {
        auto* series = new QPieSeries;
        for (int i = 0; i < values.size(); ++i) {
            auto* slice = series->append(labels[i], std::abs(values[i]));
            slice->setColor(seriesColour(i));
            slice->setBorderColor(Qt::white);
            slice->setLabelFont(sized(8));
            slice->setLabelVisible(showSliceLabels && !labels[i].isEmpty());
        }
        chart->addSeries(series);
        return series;
    }

    // One pie of the rows when there is a single column, else one pie per row, side by side.
    void pies(bool showSliceLabels) const {
        if (columns() == 1 && rows() > 1) {
            QList<double> values;
            for (const auto& row : data)
                values.append(row[0]);
            pie(rowLabels, values, showSliceLabels)->setPieSize(0.75);
            return;
        }
        const int n = rows();
        for (int r = 0; r < n; ++r) {
            QPieSeries* series = pie(columnLabels, data[r], showSliceLabels);
            series->setHorizontalPosition((r + 0.5) / n);
            series->setPieSize(std::min(0.75, 0.9 / n));
            series->setName(rowLabels[r]);
        }
    }
};

} // namespace

// The legend font, made smaller (down to 6 points) when the legend's entries would not otherwise
// all fit beside the plot of a small control.
QFont ChartControl::legendFontFor(const QFont& font, int entries) const {
    const double available = std::max(20, height() - 60);
    const double needed = entries * QFontMetricsF(font).height() * 2.1;
    if (needed <= available)
        return font;
    return withPointSize(font, std::max(6.0, font.pointSizeF() * available / needed), font.bold());
}

void ChartControl::redraw() {
    QChart* chart = m_view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis), delete axis;

    const QFont base = drawingFont(m_legendFont);
    chart->setTheme(QChart::ChartThemeLight);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(6, 6, 6, 6));
    chart->setTitle(m_title);
    // The title grows with the control, from 8 points in a small panel to the legend's size + 3.
    const double titlePoints = std::clamp(height() / 24.0, 8.0, std::max(8.0, base.pointSizeF() + 3));
    chart->setTitleFont(withPointSize(base, titlePoints, true));

    const double scale = std::clamp(height() / 300.0, 0.75, 1.0);
    Drawing drawing{chart, m_data, m_rowLabels, m_columnLabels, base, scale};
    // The width the plot will get: the control less the value axis and, when shown, the legend
    // (whose labels are at most half the control wide).
    double legendWidth = 0;
    if (m_showLegend) {
        const QFontMetricsF metrics(base);
        for (const QString& label : m_columnLabels)
            legendWidth = std::max(legendWidth, metrics.horizontalAdvance(label) + 40);
        legendWidth = std::min(legendWidth, width() / 2.0);
    }
    const double plotWidth = std::max(40.0, width() - legendWidth - 80);
    if (drawing.rows() > 0 && drawing.columns() > 0) {
        switch (m_chartType) {
        case kChartLine2d:
            drawing.lines(m_valueAxisTitle, plotWidth);
            break;
        case kChartPie2d:
            drawing.pies(!m_showLegend);
            break;
        default:
            drawing.bars(m_valueAxisTitle);
            break;
        }
    }

    QLegend* legend = chart->legend();
    legend->setAlignment(Qt::AlignRight);
    legend->setFont(legendFontFor(base, int(std::count_if(m_columnLabels.begin(), m_columnLabels.end(),
                                                          [](const QString& l) { return !l.isEmpty(); }))));
    // Series without a name (a line chart's columns are left unnamed) get no legend entry, and a
    // legend without entries takes no room.
    bool anyEntry = false;
    for (QLegendMarker* marker : legend->markers()) {
        marker->setVisible(!marker->label().isEmpty());
        anyEntry = anyEntry || !marker->label().isEmpty();
    }
    legend->setVisible(m_showLegend && anyEntry);

    m_footnoteLabel->setFont(withPointSize(base, base.pointSizeF() * scale));
    m_footnoteLabel->setText(m_footnote);
    m_footnoteLabel->setVisible(!m_footnote.isEmpty());
    update();
}

} // namespace chart
