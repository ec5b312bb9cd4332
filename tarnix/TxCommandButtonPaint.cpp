// TxCommandButton: the derived drawing state and painting. A paint fills the face colour,
// then draws the picture, the caption, the frame (bands with mitred corners and the shadow
// strip) and the border, in that order.
#include "tarnix/TxCommandButton.h"
#include "tarnix/OleColor.h"
#include "tarnix/TxPicture.h"
#include "tarnix/TxSurface.h"
#include <QKeySequence>
#include <QPainter>

namespace tarnix {

void TxCommandButton::Refresh() { repaint(); }

QColor TxCommandButton::colorOf(OleColor value) const { return resolveOleColor(value, palette()); }

void TxCommandButton::UpdateBorderMetrics() { m_border = borderMetrics(m_borderStyle, m_borderWidth); }

void TxCommandButton::UpdateFaceRectangle() {
    m_face = faceRectangle(m_border.width, m_frame, float(width()), float(height()));
}

void TxCommandButton::ParseCaptionAccessKey() {
    m_captionParts = parseCaptionAccessKey(m_caption);
    // The access key is the marked character pressed with Alt.
    if (m_shortcutId != 0) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    if (!m_captionParts.key.isEmpty())
        m_shortcutId = grabShortcut(QKeySequence::mnemonic(QStringLiteral("&") + m_captionParts.key));
}

void TxCommandButton::ResolveAlignment() { m_alignment = resolveAlignment(m_captionAlign, m_pictureAlign); }

void TxCommandButton::ChooseStatePictures() {
    const auto nonEmpty = [](const TxPictureRef& p) -> TxPictureRef {
        return p && p->Height() != 0 && p->Width() != 0 ? p : nullptr;
    };
    m_upPicture = nonEmpty(m_picture);
    m_downPicture = nonEmpty(m_pictureDown);
    m_disabledPicture = nonEmpty(m_pictureDisabled);
    // A state picture of its own shows only beside an up picture; without one the up picture serves.
    for (TxPictureRef* state : {&m_downPicture, &m_disabledPicture}) {
        if (!*state)
            *state = m_upPicture;
        else if (!m_upPicture)
            *state = nullptr;
    }
}

void TxCommandButton::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    UpdateFaceRectangle();
    Refresh();
}

void TxCommandButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colorOf(m_backColor));
    TxSurface surface(painter, QWidget::font());
    paintButton(surface);
}

void TxCommandButton::paintButton(TxSurface& s) {
    const float sw = float(width()), sh = float(height());
    const float bw = m_border.width;
    const float w1 = m_frame.w1, w2 = m_frame.w2, w3 = m_frame.w3;
    const bool down = m_status == txcDown;
    const bool enabled = isEnabled();

    // 1. Origin and picture of the state.
    const float x0 = down ? m_face.xDown : m_face.x;
    const float y0 = down ? m_face.yDown : m_face.y;
    const TxPictureRef picture = down ? m_downPicture : enabled ? m_upPicture : m_disabledPicture;

    // 2, 3. Sizes; an element missing on either side makes the other stand alone.
    const QString text = m_captionParts.text();
    qint32 relation = m_alignment.pictureRelation;
    float tw = 0, th = 0, pw = 0, ph = 0;
    if (text.isEmpty()) {
        relation = 0;
    } else {
        tw = s.textWidth(text);
        th = s.textHeight(text);
    }
    if (!picture) {
        relation = 0;
    } else {
        pw = himetricToPixels(float(picture->Width()));
        ph = himetricToPixels(float(picture->Height()));
    }
    const float d = m_captionPictureDistance;

    // 4. The picture.
    if (picture) {
        const Placement p{m_alignment.picturePlace, pw, ph, relation, tw, th, d};
        if (const auto at = placeOnFace(p, x0, y0, m_face.width, m_face.height)) {
            s.currentX = float(at->x());
            s.currentY = float(at->y());
        }
        s.paintPicture(picture->image(), s.currentX, s.currentY);
    }

    // 5, 6. The caption, in three pieces with only the key underlined.
    if (!text.isEmpty()) {
        const Placement c{m_alignment.captionPlace, tw, th, oppositeRelation(relation), pw, ph, d};
        if (const auto at = placeOnFace(c, x0, y0, m_face.width, m_face.height)) {
            s.currentX = float(at->x());
            s.currentY = float(at->y());
        }
        const QColor fore = colorOf(enabled ? m_foreColor : m_foreColorDisabled);
        s.print(m_captionParts.before, fore, false);
        s.print(m_captionParts.key, fore, true);
        s.print(m_captionParts.after, fore, false);
    }

    // 7. Bands: the upper-left pair and the lower-right pair exchange colours when down.
    const QColor c1 = colorOf(down ? m_backColor2 : m_backColor1);
    const QColor c2 = colorOf(down ? m_backColor1 : m_backColor2);
    s.fillBox(bw, bw, sw - 1 - bw, bw + w1 - 1, c1);
    s.fillBox(bw, bw + w1, bw + w1 - 1, sh - 1 - bw, c1);
    s.fillBox(bw + w1 - 1, sh - w2 - bw, sw - 1 - bw, sh - 1 - bw, c2);
    s.fillBox(sw - w2 - bw, bw + w1 - 1, sw - 1 - bw, sh - 1 - w2 - bw, c2);

    // 8. Mitred corners: the lower-right colour cuts the upper-left bands diagonally at the
    //    lower-left and upper-right corners.
    const int first = int(roundHalfEven(bw));
    const int last = int(roundHalfEven(bw + w1 - 2));
    for (int i = first; i <= last; ++i) {
        const float fi = float(i);
        s.fillBox(fi, sh - 1 - fi, bw + w1 - 2, sh - 1 - fi, c2);
        s.fillBox(sw - 1 - fi, fi, sw - 1 - fi, bw + w1 - 2, c2);
    }

    // 9. Shadow strip: inside the lower-right bands when up, inside the upper-left ones when down.
    const QColor c3 = colorOf(m_backColor3);
    if (!down) {
        s.fillBox(bw + w1, sh - bw - w2 - w3, sw - bw - w2 - 1, sh - bw - w2 - 1, c3);
        s.fillBox(sw - bw - w2 - w3, bw + w1, sw - bw - w2 - 1, sh - bw - w2 - w3 - 1, c3);
    } else {
        s.fillBox(bw + w1, bw + w1, sw - bw - w2 - 2, bw + w1 + w3 - 1, c3);
        s.fillBox(bw + w1, bw + w1 + w3, bw + w1 + w3 - 1, sh - bw - w2 - 2, c3);
    }

    // 10. Border; a drawing style the surface does not know leaves it out.
    if (m_border.style != txcInvisible)
        s.outlineBox(0, 0, sw - 1, sh - 1, colorOf(m_borderColor), m_border.style,
                     int(roundHalfEven(m_border.width)));
}

} // namespace tarnix
