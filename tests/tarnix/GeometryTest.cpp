// The derived drawing state as pure functions: the caption's access key, the border really
// drawn, the face rectangle, where caption and picture go and their positions on the face.
#include "tarnix/TxButtonGeometry.h"
#include <gtest/gtest.h>

using namespace tarnix;

TEST(TxButtonGeometry, CaptionSplitsAtItsAccessKey) {
    const struct {
        const char16_t* caption;
        const char16_t* before;
        const char16_t* key;
        const char16_t* after;
    } cases[] = {
        {u"&OK", u"", u"O", u"K"},
        {u"预算显示(&?):", u"预算显示(", u"?", u"):"},
        {u"Save && Exit", u"Save & Exit", u"", u""},
        {u"&&&A", u"&", u"A", u""},
        {u"&A&B", u"", u"A", u"&B"},
        {u"A&", u"A&", u"", u""},
        {u"&", u"&", u"", u""},
        {u"", u"", u"", u""},
        {u"a&&&&b&c", u"a&&b", u"c", u""},
    };
    for (const auto& c : cases) {
        const CaptionParts p = parseCaptionAccessKey(QString::fromUtf16(c.caption));
        EXPECT_EQ(p.before, QString::fromUtf16(c.before)) << QString::fromUtf16(c.caption).toStdString();
        EXPECT_EQ(p.key, QString::fromUtf16(c.key)) << QString::fromUtf16(c.caption).toStdString();
        EXPECT_EQ(p.after, QString::fromUtf16(c.after)) << QString::fromUtf16(c.caption).toStdString();
    }
}

TEST(TxButtonGeometry, BorderMetricsFollowStyleAndWidth) {
    const struct {
        qint32 style;
        float width;
        qint32 effectiveStyle;
        float effectiveWidth;
    } cases[] = {
        {txcSolid, 3, txcInsideSolid, 3},    // solid lies inside the control
        {txcInsideSolid, 2.5f, txcInsideSolid, 2.5f},
        {txcDot, 5, txcDot, 1},              // dashed and dotted pens are one pixel
        {txcDashDotDot, 0.5f, txcDashDotDot, 1},
        {txcSolid, 0, txcInvisible, 0},      // no width, no border
        {txcDash, -2, txcInvisible, 0},
        {txcInvisible, 4, txcInvisible, 0},
        {99, 2, 99, 1},                      // unknown styles pass through
    };
    for (const auto& c : cases) {
        const BorderMetrics m = borderMetrics(c.style, c.width);
        EXPECT_EQ(m.style, c.effectiveStyle) << c.style << "/" << c.width;
        EXPECT_EQ(m.width, c.effectiveWidth) << c.style << "/" << c.width;
    }
}

TEST(TxButtonGeometry, FaceRectangleIsInsideBandsAndShadowAndNotClamped) {
    FrameWidths f;
    f.w1 = 2;
    f.w2 = 3;
    f.w3 = 1;
    f.faceTop = 1;
    f.faceBottom = 2;
    f.faceLeft = 3;
    f.faceRight = 4;
    const FaceRect r = faceRectangle(1, f, 100, 30);
    EXPECT_EQ(r.x, 6.0f);
    EXPECT_EQ(r.y, 4.0f);
    EXPECT_EQ(r.xDown, 7.0f);
    EXPECT_EQ(r.yDown, 5.0f);
    EXPECT_EQ(r.width, 100 - 2 - 3 - 4 - 2 - 3 - 1.0f);
    EXPECT_EQ(r.height, 30 - 2 - 1 - 2 - 2 - 3 - 1.0f);
    EXPECT_LT(faceRectangle(1, f, 10, 8).height, 0.0f);
}

TEST(TxButtonGeometry, AlignmentResolvesSidesAndGridPlaces) {
    const struct {
        qint32 caption, picture;
        Alignment expected;
    } cases[] = {
        {txcAlignMiddle, txcAlignTop, {txcAlignMiddle, txcAlignMiddle, txcAlignTop}},       // the default pair
        {txcAlignTopRight, txcAlignTopRight, {txcAlignTopRight, txcAlignTopRight, txcAlignTop}},
        {txcAlignTopLeft, txcAlignBottomRight, {txcAlignTopLeft, txcAlignBottomRight, 0}},
        {txcAlignRight, txcAlignBottomLeft, {txcAlignBottomLeft, txcAlignBottomLeft, txcAlignLeft}},
        {txcAlignTop, txcAlignMiddle, {txcAlignMiddle, txcAlignMiddle, txcAlignBottom}},
        {txcAlignLeft, txcAlignRight, {txcAlignMiddle, txcAlignMiddle, txcAlignRight}},
        {txcAlignNone, txcAlignNone, {txcAlignMiddle, txcAlignMiddle, txcAlignTop}},       // none counts as middle
        {txcAlignBottomMiddle, txcAlignLeft, {txcAlignBottomMiddle, txcAlignBottomMiddle, txcAlignLeft}},
        {20, txcAlignMiddle, {20, txcAlignMiddle, 0}},
    };
    for (const auto& c : cases) {
        const Alignment a = resolveAlignment(c.caption, c.picture);
        EXPECT_EQ(a.captionPlace, c.expected.captionPlace) << c.caption << "/" << c.picture;
        EXPECT_EQ(a.picturePlace, c.expected.picturePlace) << c.caption << "/" << c.picture;
        EXPECT_EQ(a.pictureRelation, c.expected.pictureRelation) << c.caption << "/" << c.picture;
    }
}

TEST(TxButtonGeometry, PictureAndCaptionAreAlignedAsOneBlock) {
    // Face 100 by 40 at (2, 2), caption 30 by 12, picture 16 by 16, distance 2.
    const auto at = [](qint32 place, bool picture, qint32 relation) {
        const Placement p = picture ? Placement{place, 16, 16, relation, 30, 12, 2}
                                    : Placement{place, 30, 12, oppositeRelation(relation), 16, 16, 2};
        return *placeOnFace(p, 2, 2, 100, 40);
    };
    // Centred, picture above: the block runs from y = 7 to y = 36.
    EXPECT_EQ(at(txcAlignMiddle, true, txcAlignTop), QPointF(44, 7));
    EXPECT_EQ(at(txcAlignMiddle, false, txcAlignTop), QPointF(37, 25));
    // Top right, picture above: picture at the top, caption below it, each right-aligned.
    EXPECT_EQ(at(txcAlignTopRight, true, txcAlignTop), QPointF(86, 2));
    EXPECT_EQ(at(txcAlignTopRight, false, txcAlignTop), QPointF(72, 20));
    // Bottom left, picture left of the caption.
    EXPECT_EQ(at(txcAlignBottomLeft, true, txcAlignLeft), QPointF(2, 26));
    EXPECT_EQ(at(txcAlignBottomLeft, false, txcAlignLeft), QPointF(20, 30));
    // Centred, picture right of the caption: the block of 30 + 2 + 16 is centred.
    EXPECT_EQ(at(txcAlignMiddle, false, txcAlignRight), QPointF(28, 16));
    EXPECT_EQ(at(txcAlignMiddle, true, txcAlignRight), QPointF(60, 14));
    // Picture below at the bottom: the caption moves up.
    EXPECT_EQ(at(txcAlignBottomMiddle, true, txcAlignBottom), QPointF(44, 26));
    EXPECT_EQ(at(txcAlignBottomMiddle, false, txcAlignBottom), QPointF(37, 12));
    // Alone: no shift.
    EXPECT_EQ(at(txcAlignBottomRight, true, 0), QPointF(86, 26));
    // A place outside the grid sets no position.
    EXPECT_FALSE(placeOnFace(Placement{0, 16, 16, 0, 0, 0, 0}, 2, 2, 100, 40));
    EXPECT_FALSE(placeOnFace(Placement{14, 16, 16, 0, 0, 0, 0}, 2, 2, 100, 40));
}

TEST(TxButtonGeometry, RoundingSendsHalvesToEven) {
    EXPECT_EQ(roundHalfEven(0.5f), 0.0f);
    EXPECT_EQ(roundHalfEven(1.5f), 2.0f);
    EXPECT_EQ(roundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(roundHalfEven(-0.5f), 0.0f);
    EXPECT_EQ(roundHalfEven(2.6f), 3.0f);
}
