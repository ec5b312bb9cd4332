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

// The value of a twips property, or the pixel value converted at 96 dots per inch when the block
// was never given one.
inline double blockTwips(const QTextBlockFormat& format, int property, double pixels) {
    return format.hasProperty(property) ? format.doubleProperty(property) : pixels * 15.0;
}

inline QList<double> blockTabsTwips(const QTextBlockFormat& format) {
    QList<double> stops;
    if (format.hasProperty(kTabsTwips)) {
        for (const QVariant& v : format.property(kTabsTwips).toList())
            stops.append(v.toDouble());
        return stops;
    }
    for (const auto& tab : format.tabPositions())
        stops.append(tab.position * 15.0);
    return stops;
}

} // namespace chart
