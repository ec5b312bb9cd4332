#pragma once
// Paragraph measures kept in twips beside Qt's pixel values, so that what a caller set reads back
// exactly and the RTF writer writes the caller's numbers.
#include <QList>
#include <QTextBlockFormat>
#include <QVariant>

namespace chart {

enum BlockTwipsProperty : int {
    kIndentTwips = QTextFormat::UserProperty + 1,
    kRightIndentTwips = QTextFormat::UserProperty + 2,
    kTabsTwips = QTextFormat::UserProperty + 3,  // QVariantList of doubles, in the order set
};

// The paragraph's measures in twips: what was set through the control, else Qt's pixel values
// converted with twipsPerPixel (tab stops counted from the text area's edge, not from the indent).
inline double blockIndentTwips(const QTextBlockFormat& format, double twipsPerPixel) {
    return format.hasProperty(kIndentTwips) ? format.doubleProperty(kIndentTwips)
                                            : format.leftMargin() * twipsPerPixel;
}

inline double blockRightIndentTwips(const QTextBlockFormat& format, double twipsPerPixel) {
    return format.hasProperty(kRightIndentTwips) ? format.doubleProperty(kRightIndentTwips)
                                                 : format.rightMargin() * twipsPerPixel;
}

inline QList<double> blockTabsTwips(const QTextBlockFormat& format, double twipsPerPixel) {
    QList<double> stops;
    if (format.hasProperty(kTabsTwips)) {
        for (const QVariant& v : format.property(kTabsTwips).toList())
            stops.append(v.toDouble());
        return stops;
    }
    for (const auto& tab : format.tabPositions())
        stops.append((tab.position + format.leftMargin()) * twipsPerPixel);
    return stops;
}

} // namespace chart
