#pragma once
// The button's derived drawing state as pure functions of its properties: the border that
// is really drawn, the face rectangle, the caption split at its access key, where caption
// and picture go, and the position of each at paint time. All lengths are surface pixels,
// computed in single precision.
#include "tarnix/TarnixTypes.h"
#include <QPointF>
#include <QString>
#include <optional>

namespace tarnix {

// x rounded to the nearest whole number, halves to the even one.
float roundHalfEven(float x);

struct BorderMetrics {
    qint32 style = txcInvisible; // txcInvisible: no border
    float width = 0;             // thickness, also the inset of everything inside it
};
BorderMetrics borderMetrics(qint32 borderStyle, float borderWidth);

struct FrameWidths {
    float w1 = 0, w2 = 0, w3 = 0; // upper-left bands, lower-right bands, shadow strip
    float faceTop = 0, faceBottom = 0, faceLeft = 0, faceRight = 0;
};

struct FaceRect {
    float x = 0, y = 0;         // top-left corner when up
    float xDown = 0, yDown = 0; // top-left corner when down
    float width = 0, height = 0;
};
// Not clamped: a control smaller than its frame gets a negative face size.
FaceRect faceRectangle(float borderWidth, const FrameWidths& frame, float scaleWidth, float scaleHeight);

struct CaptionParts {
    QString before, key, after; // key is empty or one character
    QString text() const { return before + key + after; }
};
// "&" marks the next character as the access key (the first such only); "&&" shows one "&".
CaptionParts parseCaptionAccessKey(const QString& caption);

struct Alignment {
    qint32 captionPlace = txcAlignMiddle; // grid places 5 to 13 (others place nothing)
    qint32 picturePlace = txcAlignMiddle;
    qint32 pictureRelation = 0; // 0 independent, else where the picture lies: 1 above, 2 below, 3 left, 4 right
};
Alignment resolveAlignment(qint32 captionAlign, qint32 pictureAlign);

// An element to place on the face.
struct Placement {
    qint32 place;       // grid place
    float w, h;         // its size
    qint32 relation;    // where the element lies beside the other: 0 alone, 1 above, 2 below, 3 left, 4 right
    float otherW, otherH, distance;
};
// Top-left corner of the element on the face whose top-left corner is (x0, y0); none for a
// place outside the grid, which leaves the element at whatever drawing position there is.
std::optional<QPointF> placeOnFace(const Placement& element, float x0, float y0, float faceWidth, float faceHeight);

// The side opposite a relation: what the caption's relation to the picture is.
qint32 oppositeRelation(qint32 relation);

} // namespace tarnix
