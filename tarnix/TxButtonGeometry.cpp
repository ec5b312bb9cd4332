/*
 * Computes the button control's geometry: the border style and width actually drawn, the face
 * rectangle inside border and frames, the caption split at its access key, and where caption and
 * picture sit on the face. resolveAlignment turns the two stored alignments into grid places plus
 * a side relation. placeOnFace then puts each element on the 3x3 grid of the face and shifts it by
 * that relation, so that both stand as one block. None of the functions keeps state.
 */
#include "tarnix/TxButtonGeometry.h"
#include "platform/runtime/Rounding.h"

namespace tarnix {

// Rounds through double with the runtime's half-to-even rule, so 2.5 gives 2 and 3.5 gives 4.
float roundHalfEven(float x) { return float(rt::roundHalfEven(double(x))); }

BorderMetrics borderMetrics(qint32 borderStyle, float borderWidth) {
    BorderMetrics m;
    if (borderWidth > 0)
        // A solid border of any width lies wholly inside the control.
        m.style = borderStyle == txcSolid ? qint32(txcInsideSolid) : borderStyle;
    // An invisible border takes no width, and an inside-solid border keeps the width it was given.
    if (m.style == txcInvisible)
        m.width = 0;
    else if (m.style == txcInsideSolid)
        m.width = borderWidth;
    else
        m.width = 1; // the dashed and dotted pens are one pixel wide whatever the width
    return m;
}

FaceRect faceRectangle(float bw, const FrameWidths& f, float sw, float sh) {
    FaceRect r;
    r.x = bw + f.w1 + f.faceLeft;
    r.y = bw + f.w1 + f.faceTop;
    // When the button is pressed, the face moves right and down by w3.
    r.xDown = bw + f.w1 + f.w3 + f.faceLeft;
    r.yDown = bw + f.w1 + f.w3 + f.faceTop;
    // The face loses the border on both sides, both face margins and the three frame widths. For
    // example, sw 100, bw 1, margins 2 and 2, and frames 1, 1, 1 give 100-2-4-3 = 91.
    r.width = sw - 2 * bw - f.faceLeft - f.faceRight - f.w1 - f.w2 - f.w3;
    r.height = sh - 2 * bw - f.faceTop - f.faceBottom - f.w1 - f.w2 - f.w3;
    return r;
}

CaptionParts parseCaptionAccessKey(const QString& caption) {
    CaptionParts p;
    auto append = [&p](QChar c) { (p.key.isEmpty() ? p.before : p.after).append(c); };
    const qsizetype n = caption.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = caption.at(i);
        const bool hasNext = i + 1 < n;
        const QChar next = hasNext ? caption.at(i + 1) : QChar();
        // Only the first single & marks a key. The character after it becomes the key and leaves
        // the text, while a later single & stays as text. For example, "Sa&ve && &Exit" gives
        // before "Sa", key "v" and after "e & &Exit".
        if (c == u'&' && p.key.isEmpty() && hasNext && next != u'&') {
            p.key = QString(next);
            i += 2;
        } else if (c == u'&' && hasNext && next == u'&') {
            append(u'&');
            i += 2;
        } else {
            append(c);
            i += 1;
        }
    }
    return p;
}

namespace {
bool isSide(qint32 align) { return align >= txcAlignTop && align <= txcAlignRight; }
} // namespace

qint32 oppositeRelation(qint32 relation) {
    switch (relation) {
    case txcAlignTop: return txcAlignBottom;
    case txcAlignBottom: return txcAlignTop;
    case txcAlignLeft: return txcAlignRight;
    case txcAlignRight: return txcAlignLeft;
    default: return relation;
    }
}

Alignment resolveAlignment(qint32 captionAlign, qint32 pictureAlign) {
    // None counts as the middle of the face.
    const qint32 c = captionAlign == txcAlignNone ? qint32(txcAlignMiddle) : captionAlign;
    const qint32 p = pictureAlign == txcAlignNone ? qint32(txcAlignMiddle) : pictureAlign;
    Alignment a;
    // Side values (top, bottom, left, right) relate one element to the other, while grid values
    // place it on the face. With two grid places, the third value is Top only when the places
    // coincide.
    if (!isSide(c) && !isSide(p)) {
        a = {c, p, c == p ? qint32(txcAlignTop) : 0};
    } else if (isSide(c) && !isSide(p)) {
        // A side caption with a grid picture puts both at the picture's place, with the side
        // reversed: for example, a Left caption gives Right.
        a = {p, p, oppositeRelation(c)};
    } else if (!isSide(c) && isSide(p)) {
        a = {c, c, p};
    } else {
        a = {txcAlignMiddle, txcAlignMiddle, p};
    }
    return a;
}

namespace {

// 0, 1, 2 for the first, middle and last row (or column) of the grid.
int gridRow(qint32 place) { return (place - txcAlignTopLeft) / 3; }
// For example, MiddleRight (10) gives row 5/3 = 1 and column 5%3 = 2.
int gridColumn(qint32 place) { return (place - txcAlignTopLeft) % 3; }

// Offset that aligns an element with the other as one block along one axis: the element
// lies before the other (above or left of it) or after it, and `other` is the other's size.
float blockShift(bool before, int slot, float other, float distance) {
    // full is the other element's size plus the gap. For example, an element before the other in
    // the middle slot, with other 20 and distance 4, moves by -12, so the pair stays centred.
    const float full = other + distance;
    if (before)
        return slot == 0 ? 0.0f : slot == 1 ? -full / 2 : -full;
    return slot == 0 ? full : slot == 1 ? full / 2 : 0.0f;
}

float gridOffset(int slot, float faceSize, float size) {
    // Slot 0 is flush with the start, slot 1 centred and slot 2 flush with the end; for example,
    // face 100 and size 30 give 0, 35 and 70.
    return slot == 0 ? 0.0f : slot == 1 ? (faceSize - size) / 2 : faceSize - size;
}

} // namespace

std::optional<QPointF> placeOnFace(const Placement& e, float x0, float y0, float fw, float fh) {
    // None and the four side values lie outside TopLeft..BottomRight and give no position.
    if (e.place < txcAlignTopLeft || e.place > txcAlignBottomRight)
        return std::nullopt;
    const int row = gridRow(e.place);
    const int column = gridColumn(e.place);
    float x = x0 + gridOffset(column, fw, e.w);
    float y = y0 + gridOffset(row, fh, e.h);
    // Top and Bottom shift the element vertically and Left and Right horizontally; any other
    // relation keeps the plain grid position.
    switch (e.relation) {
    case txcAlignTop: y += blockShift(true, row, e.otherH, e.distance); break;
    case txcAlignBottom: y += blockShift(false, row, e.otherH, e.distance); break;
    case txcAlignLeft: x += blockShift(true, column, e.otherW, e.distance); break;
    case txcAlignRight: x += blockShift(false, column, e.otherW, e.distance); break;
    default: break;
    }
    return QPointF(x, y);
}

} // namespace tarnix
