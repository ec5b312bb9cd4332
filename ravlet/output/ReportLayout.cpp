#include "ravlet/output/ReportLayout.h"

#include <numeric>

#include <QFontMetricsF>

#include "platform/chart/Fonts.h"
#include "platform/chart/RichTextControl.h"
#include "platform/forms/Units.h"
#include "ravlet/output/ChartReportText.h"

namespace ravlet {

ReportLayout::ReportLayout(chart::RichTextControl& report, double reportWidth, ReportFonts fonts)
    : report_(report), reportWidth_(reportWidth), fonts_(std::move(fonts))
{
}

void ReportLayout::setColumns(std::vector<int> widths)
{
    widths_ = std::move(widths);
    lineWidth_ = std::accumulate(widths_.begin(), widths_.end(), 0) + 2 * (int(widths_.size()) - 1);
    // A width in bytes is that many blanks of the report text font, the font the columns are written
    // in, drawn as the control draws that font name (a font whose Latin glyphs are half a Chinese
    // one wide): then the padded amounts end exactly at the stops, whatever the font of the window
    // the control sits in.
    const QFontMetricsF metrics(chart::drawingFont(fonts_.text), &report_);
    const double twipsPerPixel = vbf::twipsPerPixelX(&report_);
    const auto blanks = [&](int bytes) {
        return metrics.horizontalAdvance(QString(std::max(bytes, 0), QLatin1Char(' '))) * twipsPerPixel;
    };
    const double indent = report_.SelIndent();
    const double margin = indent + blanks(lineWidth_) + report_.SelRightIndent() + 390;
    report_.setRightMargin(margin < reportWidth_ ? reportWidth_ : margin);
    report_.setSelTabCount(int(widths_.size()));
    double stop = indent;
    for (size_t k = 0; k < widths_.size(); ++k) {
        if (k > 0)
            stop += blanks(widths_[k - 1] + 2);
        report_.setSelTabs(int(k), stop);
    }
}

void ReportLayout::useFont(const QFont& font)
{
    report_.setSelFontName(font.family());
    report_.setSelFontSize(font.pointSizeF());
}

void ReportLayout::headingBlock(const QString& title, const QString& caption)
{
    report_.setSelAlignment(chart::kAlignCenter);
    useFont(fonts_.text);
    write(kCrLf);
    useFont(fonts_.title);
    write(title + kCrLf);
    useFont(fonts_.text);
    write(caption.isEmpty() ? kCrLf + kCrLf : kCrLf + caption + kCrLf + kCrLf + kCrLf);
    report_.setSelAlignment(chart::kAlignLeft);
}

QString ReportLayout::cells(const QStringList& texts, int rightAlignedFrom) const
{
    QString line;
    for (int k = 0; k < texts.size(); ++k) {
        const QString cell = k >= rightAlignedFrom ? PadToByteWidth(columnWidth(k), texts[k]) : texts[k];
        line += k == 0 ? cell : QStringLiteral("\t") + cell;
    }
    return line;
}

QString ReportLayout::rule() const { return GetRuleLine(lineWidth_); }

void ReportLayout::write(const QString& text) { report_.setSelText(text); }

} // namespace ravlet
