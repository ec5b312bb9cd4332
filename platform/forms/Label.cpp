/*
 * Draws the caption itself with a QTextLayout. Lines sit at a baseline and line distance derived
 * only from the font's pixel size, and these static helpers also measure and draw other controls'
 * captions. setCaption re-registers the access key, and the Shortcut event moves the focus.
 */
#include "platform/forms/Label.h"

#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"

#include <QFontInfo>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vbf {

Label::Label(QWidget* container, const QString& caption) : QLabel(hostOf(container)), Control(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setTextFormat(Qt::PlainText);
    QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCaption(caption);
    // setCaption marks DataChanged, so the mark is cleared here and a new label starts unchanged.
    m_dataChanged = false;
}

void Label::setCaption(const QString& caption) {
    m_caption = caption;
    m_dataChanged = true;
    setText(caption);
    // The previous access key is released first, so an old mnemonic stops firing.
    if (m_accessKeyId) {
        releaseShortcut(m_accessKeyId);
        m_accessKeyId = 0;
    }
    // For example, "&Name" gives Alt+N; a caption with no access key grabs nothing.
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty())
        m_accessKeyId = grabShortcut(key);
}

void Label::setAlignment(int a) {
    m_alignment = a;
    // Values other than 1 and 2 fall back to left, and the text always stays at the top.
    const Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    QLabel::setAlignment(h | Qt::AlignTop);
}

QColor Label::ForeColor() const { return palette().color(QPalette::WindowText); }

void Label::setForeColor(const QColor& color) {
    QPalette p = palette();
    // Only Active and Inactive are set, so the Disabled group keeps its own text colour, which
    // paintEvent uses for a disabled label.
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
    // A 12-pixel em gives a baseline at ceil(10.8) = 11.
    return static_cast<int>(std::ceil(em * 0.9));
}

int Label::lineDistance(const QFont& font) {
    const int em = QFontInfo(font).pixelSize();
    // A 12-pixel em gives max(13, 13) = 13; a 30-pixel em gives max(31, 33) = 33.
    return std::max(em + 1, static_cast<int>(std::lround(em * 1.1)));
}

namespace {
// The caption as shown: "&&" is one ampersand, "&X" underlines X.
QString shownCaption(const QString& caption, int& underlined) {
    QString out;
    underlined = -1;
    for (int i = 0; i < caption.size(); ++i) {
        // A lone '&' at the end has no character after it and is copied as it is.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
            // Only the first single '&' underlines, and its index is counted in the output:
            // "a&&b&c" shows "a&bc" with index 3 underlined.
            if (caption[i] != QLatin1Char('&') && underlined < 0)
                underlined = out.size();
        }
        out += caption[i];
    }
    return out;
}
} // namespace

namespace {
// Lays the caption's lines out in `width` pixels, each line's top where the label's line distance
// puts it; returns the lines' count.
int layCaption(QTextLayout& layout, const QString& caption, Qt::Alignment align, bool wrap, int width) {
    int underlined = -1;
    layout.setText(shownCaption(caption, underlined));
    QTextOption option(align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    if (underlined >= 0) {
        QTextLayout::FormatRange range;
        range.start = underlined;
        range.length = 1;
        range.format.setFontUnderline(true);
        layout.setFormats({range});
    }
    const int baseline = Label::firstBaseline(layout.font());
    const int distance = Label::lineDistance(layout.font());
    int n = 0;
    layout.beginLayout();
    for (;; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Each baseline lands at firstBaseline + n × lineDistance, whatever the font's own
        // leading.
        line.setPosition(QPointF(0, baseline + n * distance - line.ascent()));
    }
    layout.endLayout();
    return n;
}
} // namespace

QSize Label::captionExtent(const QFont& font, const QString& caption, int width, bool wrap) {
    if (caption.isEmpty())
        return {};
    QTextLayout layout(QString(), font);
    // When not wrapping, a huge width keeps each line whole, so widest is its natural width.
    const int lines = layCaption(layout, caption, Qt::AlignLeft, wrap, wrap ? width : 100000);
    double widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    // The height is one em for the last line plus a line distance for each earlier one: two lines
    // at a 12-pixel em give 13 + 12 = 25.
    return {static_cast<int>(std::ceil(widest)), (lines - 1) * lineDistance(font) + QFontInfo(font).pixelSize()};
}

void Label::drawCaption(QPainter& p, const QRect& area, const QFont& font, const QString& caption, Qt::Alignment align,
                        bool wrap) {
    if (caption.isEmpty())
        return;
    QTextLayout layout(QString(), font);
    layCaption(layout, caption, align, wrap, area.width());
    p.save();
    p.setClipRect(area, Qt::IntersectClip);
    layout.draw(&p, area.topLeft());
    p.restore();
}

void Label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_backStyle == 1)
        p.fillRect(rect(), m_backColor);
    if (frameShape() != QFrame::NoFrame) {
        p.setPen(QColor(0x7f, 0x7f, 0x7f));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // With a border, the text starts one pixel further right.
    const QRect area = contentsRect().adjusted(frameShape() != QFrame::NoFrame ? 1 : 0, 0, 0, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    drawCaption(p, area, font(), m_caption, QLabel::alignment(), wordWrap());
}

// The access key gives the focus to the control after the label in tab order; a button is not
// pressed by it.
bool Label::event(QEvent* e) {
    if (e->type() != QEvent::Shortcut)
        return QLabel::event(e);
    // A buddy set on the label takes precedence over the tab order.
    QWidget* target = buddy();
    if (!target) {
        Control* next = Control::nextTabStop(this);
        target = next ? next->widget() : nullptr;
    }
    if (target) {
        (target->focusProxy() ? target->focusProxy() : target)->setFocus(Qt::ShortcutFocusReason);
        // Marks the change as keyboard-driven, so the focused widget shows its focus indication.
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
    }
    return true;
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
    // Click is raised only when the left button is released inside the label, so dragging off the
    // label cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

} // namespace vbf
