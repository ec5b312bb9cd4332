#pragma once
// The chart control: a grid of values (rows × columns) with row and column labels, drawn as a
// two-dimensional bar, line or pie chart. Columns are the series, named in the legend by their
// column labels; rows are the points of every series, named on the category axis by their row labels.
//   1 row × n columns:  n bars side by side, n pie slices, or n one-point line series;
//   n rows × 1 column:  one series through n points (a pie then has one slice per row);
//   r rows × m columns: m series over r points (a pie then draws one pie per row).
// Negative values stand below zero in bar and line charts; a pie draws a slice by its magnitude.
// Properties set while Repaint is False are only drawn when Repaint becomes True again.
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include "platform/forms/Control.h"
#include "platform/runtime/Variant.h"

class QLabel;
class QChart;
class QChartView;

namespace chart {

// The chart-type codes of the control.
enum ChartTypeCode : int {
    kChartBar2d = 1,
    kChartLine2d = 3,
    kChartPie2d = 14,
};

// Rows of values, every row as long as the first.
using ChartGrid = QList<QList<double>>;

// A control of the forms layer: Name, Index, Tag, Left/Top/Width/Height in its container's units,
// Visible, MousePointer and Container come from vbf::Control.
class ChartControl : public QWidget, public vbf::Control {
    Q_OBJECT
public:
    explicit ChartControl(QWidget* container = nullptr);
    ~ChartControl() override;

    // chartType: kChartBar2d, kChartLine2d or kChartPie2d; any other code raises error 380.
    int ChartType() const { return m_chartType; }
    void setChartType(int code);

    // ChartData: rows of values, every row as long as the first (else error 380). Sets RowCount and
    // ColumnCount, and Row and Column to 1; labels of rows and columns that remain keep their text,
    // new ones are empty.
    ChartGrid ChartData() const { return m_data; }
    void setChartData(const ChartGrid& rows);
    // The same from a two-dimensional array Variant of numbers (any bounds; the first index is the
    // row). Raises error 13 when it is no two-dimensional array or an element is no number.
    void setChartData(const rt::Variant& array2d);

    int RowCount() const { return int(m_data.size()); }
    void setRowCount(int count);
    int ColumnCount() const { return m_columnCount; }
    void setColumnCount(int count);

    // Row and Column choose the cell that RowLabel, ColumnLabel and Data act on (1-based). A value
    // outside 1..RowCount (1..ColumnCount) raises error 380.
    int Row() const { return m_row; }
    void setRow(int row);
    int Column() const { return m_column; }
    void setColumn(int column);
    QString RowLabel() const;
    void setRowLabel(const QString& label);
    QString ColumnLabel() const;
    void setColumnLabel(const QString& label);
    double Data() const;
    void setData(double value);

    bool ShowLegend() const { return m_showLegend; }
    void setShowLegend(bool show);
    QFont LegendFont() const { return m_legendFont; }
    void setLegendFont(const QFont& font);

    QString TitleText() const { return m_title; }
    void setTitleText(const QString& text);
    QString FootnoteText() const { return m_footnote; }
    void setFootnoteText(const QString& text);
    // The title of the value axis (axis 1, the axis of the values).
    QString ValueAxisTitle() const { return m_valueAxisTitle; }
    void setValueAxisTitle(const QString& text);

    bool Repaint() const { return m_repaint; }
    void setRepaint(bool on);

    // The drawn chart as it stands after the last repaint (for reading back what is shown).
    QChart* chart() const;

signals:
    // Arguments as MouseArgs.h describes them: button and shift bits, x and y in the container's
    // units. GotFocus is raised by the forms layer's focus tracking.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void GotFocus();

public:
    void raiseGotFocus() override { emit GotFocus(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();
    void redraw();
    QFont legendFontFor(const QFont& font, int entries) const;
    void checkRow(int row) const;
    void checkColumn(int column) const;

    int m_chartType = kChartBar2d;
    ChartGrid m_data;  // RowCount rows of ColumnCount values
    int m_columnCount = 0;
    QStringList m_rowLabels;
    QStringList m_columnLabels;
    int m_row = 0;
    int m_column = 0;
    bool m_showLegend = true;
    QFont m_legendFont;
    QString m_title;
    QString m_footnote;
    QString m_valueAxisTitle;
    bool m_repaint = true;

    QChartView* m_view = nullptr;
    QLabel* m_footnoteLabel = nullptr;
};

} // namespace chart
