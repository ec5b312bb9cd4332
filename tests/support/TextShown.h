#pragma once
// Whether a text box shows its whole text: how far its text is scrolled, found from where the
// caret stands at the text's start and end.
#include <QLineEdit>
#include <QVariant>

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

} // namespace testsupport
