#pragma once
// What the rich-text control keeps in a format beside Qt's own values: the font name the caller
// asked for (Qt's family is the installed font that draws it), and paragraph measures in twips, so
// that what a caller set reads back exactly and the RTF writer writes the caller's values.
#include <QList>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QVariant>

namespace chart {

enum BlockTwipsProperty : int {
    kIndentTwips = QTextFormat::UserProperty + 1,
    kRightIndentTwips = QTextFormat::UserProperty + 2,
    kTabsTwips = QTextFormat::UserProperty + 3,  // QVariantList of doubles, in the order set
};

constexpr int kRequestedFontName = QTextFormat::UserProperty + 10;

// The font name of a run as the caller gave it; Qt's first family when none was recorded.
inline QString requestedFontName(const QTextCharFormat& format) {
    const QString requested = format.stringProperty(kRequestedFontName);
    return requested.isEmpty() ? format.fontFamilies().toStringList().value(0) : requested;
}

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
