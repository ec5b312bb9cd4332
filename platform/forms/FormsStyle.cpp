#include "platform/forms/FormsStyle.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionComplex>
#include <QWidget>

#include <algorithm>

namespace vbf {

namespace {

class FormsStyle : public QProxyStyle {
public:
    static constexpr int dropButtonWidth = 15;

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override {
        QRect r = QProxyStyle::subControlRect(cc, opt, sc, w);
        if (cc != CC_ComboBox || (sc != SC_ComboBoxArrow && sc != SC_ComboBoxEditField))
            return r;
        const QRect button = QProxyStyle::subControlRect(cc, opt, SC_ComboBoxArrow, w);
        const int spare = std::max(0, button.width() - dropButtonWidth);
        return sc == SC_ComboBoxArrow ? r.adjusted(spare, 0, 0, 0) : r.adjusted(0, 0, spare, 0);
    }

    int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w, QStyleHintReturn* ret) const override {
        // Asked when a line's selection changes and when it gets the focus: a line the focus is
        // not in (itself, or the combo box it is the text of) shows no caret over its selection.
        if (hint == SH_BlinkCursorWhenTextSelected && w && !w->hasFocus() &&
            !(w->focusProxy() && w->focusProxy()->hasFocus()))
            return 0;
        return QProxyStyle::styleHint(hint, opt, w, ret);
    }
};

} // namespace

QStyle* formsStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new FormsStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace vbf
