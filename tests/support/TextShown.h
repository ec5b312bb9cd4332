#pragma once
// Whether a text box shows its whole text: how far its text is scrolled, found from where the
// caret stands at the text's start and end.
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QVariant>

#include <algorithm>
#include <cstdlib>

namespace testsupport {

// The text's own width less the caret's travel from its start to its end: 0 when the whole text is
// shown, the pixels scrolled out of sight otherwise. The line edit works out its scrolling when it
// paints, so it is painted at each caret place. The caret is left at the start.
inline int scrolledBy(QLineEdit* le) {
    const auto caretX = [le](int pos) {
        le->setCursorPosition(pos);
        le->repaint();
        return le->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    };
    const int atEnd = caretX(int(le->text().size()));
    const int atStart = caretX(0);
    return le->fontMetrics().horizontalAdvance(le->text()) - (atEnd - atStart);
}

// Whether the line edit draws a caret as it paints now: its picture has a column of the text's
// colour as tall as most of a line where the caret stands. A caret left standing (not blinking) is
// found as well as a blinking one caught while shown.
inline bool drawsCaret(QLineEdit* le) {
    const QImage picture = le->grab().toImage();
    // The caret's rectangle as the line edit tells an input method: five pixels to the left of the
    // caret's line and four to its right.
    const QRect around = le->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = around.x() + 5;
    if (x < 0 || x >= picture.width())
        return false;
    const QColor text = le->palette().color(QPalette::Active, QPalette::Text);
    int dark = 0;
    for (int y = around.top(); y <= around.bottom(); ++y) {
        const QColor c = picture.pixelColor(x, std::clamp(y, 0, picture.height() - 1));
        if (std::abs(c.lightness() - text.lightness()) < 60)
            ++dark;
    }
    return dark >= le->fontMetrics().height() * 3 / 4;
}

} // namespace testsupport
