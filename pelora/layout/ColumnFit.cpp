#include "pelora/layout/ColumnFit.h"

#include "platform/forms/FlexGrid.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Units.h"

#include <QScrollBar>
#include <cmath>

namespace pelora::layout {

FitTarget fitTargetOf(Fit routine, int arg) {
    switch (routine) {
    case Fit::RegisterColumns:
        // The register's payee or item column, before its own sample widths are known.
        return {{"msgAR", 0}, {"", -1}, (arg & 2) ? 1 : 2, QStringLiteral("项目/资金/注释X"), true};
    case Fit::PaymentCalendarPayeeColumn: return {{"msgPC", 1}, {"msgPC", 0}, 2, QStringLiteral("收付人X")};
    case Fit::PaymentCalendarAccountColumn: return {{"msgPC", 3}, {"msgPC", 2}, 0, QStringLiteral("帐户X")};
    case Fit::InvestmentNameColumn: return {{"msgIM", 1}, {"msgIM", 0}, 0, QStringLiteral("名称X")};
    case Fit::ChartReportNameColumn: return {{"msgCR", 0}, {"", -1}, 1, QString(21, QLatin1Char(' '))};
    case Fit::PayeesAndCategoriesNameColumn:
        return {{"msgPAC", 1}, {"msgPAC", 0}, 0,
                arg == 0 ? QStringLiteral("收付人X") : arg == 1 ? QStringLiteral("类别X") : QStringLiteral("分类X")};
    case Fit::AccountItemDetailsAccountColumn: return {{"msgAID", 1}, {"msgAID", 0}, 1, QStringLiteral("帐户X")};
    case Fit::PayeeDetailsCategoryColumn: return {{"msgPD", 1}, {"msgPD", 0}, 2, QStringLiteral("类别X")};
    case Fit::CategoryDetailsSubCategoryColumn: return {{"msgCD", 0}, {"", -1}, 0, QStringLiteral("收支子类别X")};
    case Fit::CategoryDetailsPayeeColumn: return {{"msgCD", 2}, {"msgCD", 1}, 2, QStringLiteral("收付人X")};
    case Fit::ClassificationDetailsSubItemColumn: return {{"msgCLD", 0}, {"", -1}, 0, QStringLiteral("分类子项目X")};
    case Fit::ClassificationDetailsPayeeColumn: return {{"msgCLD", 2}, {"msgCLD", 1}, 2, QStringLiteral("收付人X")};
    }
    return {};
}

double elasticColumnWidth(double innerWidth, const std::vector<double>& otherColumns, double minWidth,
                          double twipsPerPixel) {
    double used = 0;
    for (double w : otherColumns) used += std::floor(w / twipsPerPixel + 0.5);
    const double innerPixels = std::floor(innerWidth / twipsPerPixel + 1e-9);
    const double left = (innerPixels - used) * twipsPerPixel;
    return left > minWidth ? left : minWidth;
}

namespace {
// Whether the grid's rows are taller than its inner height (the room a vertical bar would scroll).
bool needsVerticalScrollBar(const vbf::FlexGrid& grid) {
    if (!(grid.ScrollBars() & vbf::flexScrollBarVertical)) return false;
    const int room = grid.height() - 2 * grid.frameWidth();
    int rows = 0;
    for (int r = 0; r < grid.Rows() && rows <= room; ++r) rows += vbf::twipsToPixelsY(grid.RowHeight(r), &grid);
    return rows > room;
}
} // namespace

bool fitElasticColumn(vbf::FlexGrid& grid, int column, double minWidth, vbf::FlexGrid* heads, const QString& sample,
                      bool lastColumnCounts) {
    if (column < 0 || column >= grid.Cols()) return false;
    if (minWidth < 0) minWidth = std::round(vbf::TextWidth(grid.font(), sample, vbf::vbTwips, &grid));
    const double tpp = vbf::twipsPerPixelX(&grid);
    std::vector<double> others;
    const int counted = lastColumnCounts ? grid.Cols() : grid.Cols() - 1;
    for (int c = 0; c < counted; ++c)
        if (c != column) others.push_back(grid.ColWidth(c));
    // The grid's inner width from its own size, since the grid of a hidden panel has no laid-out
    // viewport: the outer width less the frame and a vertical scroll bar when its rows need one.
    // The bar's own visibility is not asked: the grid shows or hides it only after its rows
    // changed, later than a fit right after a fill.
    const QScrollBar* bar = grid.verticalScrollBar();
    const int barWidth = bar && needsVerticalScrollBar(grid) ? bar->sizeHint().width() : 0;
    const double inner = (grid.width() - 2 * grid.frameWidth() - barWidth) * tpp;
    const double width = elasticColumnWidth(inner, others, minWidth, tpp);
    const bool changed = std::abs(grid.ColWidth(column) - width) >= tpp / 2;
    if (changed) grid.setColWidth(column, width);
    if (heads && column < heads->Cols()) heads->setColWidth(column, grid.ColWidth(column));
    return changed;
}

} // namespace pelora::layout
