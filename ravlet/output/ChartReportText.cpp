/*
 * Computes the texts that charts and reports share. Byte widths drive the rule and padding
 * helpers, so the columns of one report agree in bytes. The scale helpers reduce a grid of values
 * to divided values plus a value-axis title. The caption and frequency helpers turn codes and
 * dates into display words. No function keeps state between calls.
 */
#include "ravlet/output/ChartReportText.h"

#include <cmath>

#include "platform/runtime/Format.h"
#include "zel/clsZel.h"

namespace ravlet {

int ByteWidth(QStringView text)
{
    int bytes = 0;
    // Counts code units, so each half of a surrogate pair counts two bytes.
    for (const QChar c : text)
        bytes += c.unicode() <= 255 ? 1 : 2;
    return bytes;
}

QString GetRuleLine(int width)
{
    // Rounds half up. For example, width 5 gives 3 rules (6 bytes), width 4 gives 2, and a
    // negative width gives none.
    const int count = width < 0 ? 0 : (width + 1) / 2;
    return QString(count, QChar(0x2500));
}

QString PadToByteWidth(int width, const QString& text)
{
    const int bytes = ByteWidth(text);
    // The padding goes in front, so the text ends at the column's right edge. For example, width 8
    // and "合计" (4 bytes) give four blanks, then "合计".
    return width > bytes ? QString(width - bytes, QLatin1Char(' ')) + text : text;
}

int GetColumnByteWidth(const QStringList& texts, const QString& heading)
{
    int widest = ByteWidth(heading);
    for (const QString& text : texts)
        widest = std::max(widest, ByteWidth(text));
    return widest;
}

int GetColumnByteWidth(const rt::Variant& texts, const QString& heading)
{
    QStringList list;
    // Starts at 1 even when the array's lower bound is 0, so an element 0 is never measured.
    if (texts.isArray() && texts.dimensions() == 1)
        for (int i = std::max(1, texts.lbound()); i <= texts.ubound(); ++i)
            list << texts(i).toString();
    return GetColumnByteWidth(list, heading);
}

QString GetFrequencyText(int32_t frequencyType, int32_t n)
{
    static const char* const kTexts[] = {"仅一次", "每日", "每周", "每两周", "每半月", "每月",
                                         "每两月", "每季度", "每半年", "每年", "每两年"};
    if (frequencyType < 0 || frequencyType > 10)
        return {};
    // A count of 2 or more is written out only for daily, weekly, monthly and yearly types. For
    // example, type 5 with n 3 gives "每3月". Every other type keeps its fixed text whatever n is.
    if (n >= 2) {
        const char* unit = nullptr;
        switch (frequencyType) {
        case 1: unit = "日"; break;
        case 2: unit = "周"; break;
        case 5: unit = "月"; break;
        case 9: unit = "年"; break;
        default: break;
        }
        if (unit)
            return QStringLiteral("每%1%2").arg(n).arg(QString::fromUtf8(unit));
    }
    return QString::fromUtf8(kTexts[frequencyType]);
}

QString GetDateRangeCaption(_clsZel& zel, rt::Date from, rt::Date to)
{
    const bool openStart = from == zel.zelMinDate();
    const bool openEnd = to == zel.zelMaxDate();
    const auto text = [&](rt::Date d) { return zel.FormatDate(rt::Variant(d)); };
    // Both ends are checked before either alone, so the fully open range gives no caption rather
    // than one with a bound date.
    if (openStart && openEnd)
        return {};
    if (openStart)
        return QStringLiteral("截止到") + text(to);
    if (openEnd)
        return QStringLiteral("自") + text(from) + QStringLiteral("起");
    return text(from) + QStringLiteral("至") + text(to);
}

ChartScale ChartScaleFor(double largestMagnitude)
{
    static const char* const kWords[] = {"",     "十",   "百",   "千",   "万",   "十万", "百万",
                                         "千万", "亿",   "十亿", "百亿", "千亿", "万亿"};
    // A non-finite magnitude is taken as 1e300, so the loop stops at the power cap instead of
    // running forever.
    const double m = std::isfinite(largestMagnitude) ? std::fabs(largestMagnitude) : 1e300;
    // The power of ten that brings the largest magnitude below 1,000,000.
    int power = 0;
    // For example, 2,500,000 is at least 1e6 but below 1e7, so the power is 1, the divisor 10 and
    // the word "十", which leaves 250,000 on the axis.
    while (power < 300 && m >= 1e6 * std::pow(10.0, power))
        ++power;
    ChartScale scale;
    scale.divisor = std::pow(10.0, power);
    scale.unitWord = power < int(std::size(kWords)) ? QString::fromUtf8(kWords[power])
                                                    : QStringLiteral("10^%1").arg(power);
    return scale;
}

QString ScaleChartValues(const chart::ChartGrid& values, chart::ChartGrid& scaled, bool percent)
{
    double largest = 0;
    for (const auto& row : values)
        for (const double v : row)
            largest = std::max(largest, std::isfinite(v) ? std::fabs(v) : HUGE_VAL);
    const ChartScale scale = ChartScaleFor(largest);
    scaled = values;
    for (auto& row : scaled)
        for (double& v : row)
            v /= scale.divisor;
    return QStringLiteral("单位:") + scale.unitWord + (percent ? QStringLiteral("%") : QStringLiteral("元"));
}

void SetChartType(chart::ChartControl& chart, int32_t chartType)
{
    switch (chartType) {
    case 0: chart.setChartType(chart::kChartLine2d); break;
    case 1: chart.setChartType(chart::kChartBar2d); break;
    case 2: chart.setChartType(chart::kChartPie2d); break;
    default: break;
    }
}

QString FormatMoney(double amount) { return rt::Format(rt::Variant(amount), QStringLiteral("#,##0.00")); }

} // namespace ravlet
