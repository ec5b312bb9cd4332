#include "platform/forms/Label.h"

#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"

#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace vbf {

Label::Label(QWidget* container, const QString& caption) : QLabel(hostOf(container)), Control(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setTextFormat(Qt::PlainText);
    QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCaption(caption);
    m_dataChanged = false;
}

void Label::setCaption(const QString& caption) {
    m_caption = caption;
    m_dataChanged = true;
    setText(caption);
    if (caption.contains(QLatin1Char('&')) && isVisible())
        findBuddy();
}

void Label::setAlignment(int a) {
    m_alignment = a;
    const Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    QLabel::setAlignment(h | Qt::AlignTop);
}

QColor Label::ForeColor() const { return palette().color(QPalette::WindowText); }

void Label::setForeColor(const QColor& color) {
    QPalette p = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        p.setColor(g, QPalette::WindowText, color);
    setPalette(p);
}

void Label::setBorderStyle(int style) {
    setFrameShape(style ? QFrame::Box : QFrame::NoFrame);
}

void Label::setBackStyle(int style) {
    m_backStyle = style ? 1 : 0;
    update();
}

void Label::setBackColor(const QColor& color) {
    m_backColor = color;
    setBackStyle(1);
}

int Label::firstBaseline(const QFont& font) {
    const int em = QFontInfo(font).pixelSize();
    return static_cast<int>(std::ceil(em * 0.9));
}

int Label::lineDistance(const QFont& font) {
    const int em = QFontInfo(font).pixelSize();
    return std::max(em + 1, static_cast<int>(std::lround(em * 1.1)));
}

namespace {
// The caption as shown: "&&" is one ampersand, "&X" underlines X.
QString shownCaption(const QString& caption, int& underlined) {
    QString out;
    underlined = -1;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != QLatin1Char('&') && underlined < 0)
                underlined = out.size();
        }
        out += caption[i];
    }
    return out;
}
} // namespace

void Label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_backStyle == 1)
        p.fillRect(rect(), m_backColor);
    if (frameShape() != QFrame::NoFrame) {
        p.setPen(QColor(0x7f, 0x7f, 0x7f));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (m_caption.isEmpty())
        return;
    const QRect area = contentsRect().adjusted(frameShape() != QFrame::NoFrame ? 1 : 0, 0, 0, 0);
    int underlined = -1;
    QTextLayout layout(shownCaption(m_caption, underlined), font());
    QTextOption option(QLabel::alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    if (underlined >= 0) {
        QTextLayout::FormatRange range;
        range.start = underlined;
        range.length = 1;
        range.format.setFontUnderline(true);
        layout.setFormats({range});
    }
    const int baseline = firstBaseline(font());
    const int distance = lineDistance(font());
    layout.beginLayout();
    for (int n = 0;; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, baseline + n * distance - line.ascent()));
    }
    layout.endLayout();
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.setClipRect(area);
    layout.draw(&p, area.topLeft());
}

// The control after this label in the focus chain takes the focus on the label's access key.
void Label::findBuddy() {
    if (buddy())
        return;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w->window() != window())
            continue;
        if (w->focusPolicy() & Qt::TabFocus) {
            setBuddy(w);
            return;
        }
    }
}

void Label::showEvent(QShowEvent* e) {
    QLabel::showEvent(e);
    if (m_caption.contains(QLatin1Char('&')))
        findBuddy();
}

namespace {
double twX(const QWidget* w, double px) { return px * twipsPerPixelX(w); }
double twY(const QWidget* w, double px) { return px * twipsPerPixelY(w); }
} // namespace

void Label::mousePressEvent(QMouseEvent* e) {
    emit MouseDown(buttonsOf(e->button()), shiftOf(e->modifiers()), twX(this, e->position().x()), twY(this, e->position().y()));
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseUp(buttonsOf(e->button()), shiftOf(e->modifiers()), twX(this, e->position().x()), twY(this, e->position().y()));
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

} // namespace vbf
