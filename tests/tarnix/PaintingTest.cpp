// The button's drawing, read back pixel by pixel from a rendered image: the bands and their
// exchange when pressed, the shadow strip, the mitred corners, each border style, the caption
// with only its key underlined, the pictures of each state and where they are placed.
#include "TarnixFixtures.h"
#include "tarnix/TxPicture.h"
#include "tests/support/TestSupport.h"
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tarnixtest;

namespace {

// The frame is kept small so that its rows and columns can be spelled out pixel by pixel.
constexpr int kW = 40;
constexpr int kH = 20;

// A custom-style button with distinct colours and no caption, so that its status can be set.
std::unique_ptr<TxCommandButton> frameButton(int w = kW, int h = kH) {
    auto b = newButton(QStringLiteral("txcFrame"), w, h);
    useTestColors(*b);
    b->SetCaption(QString());
    b->SetStyle(txcCustom);
    return b;
}

// A fixed font makes the text width, height and ascent match what the tests compute with
// QFontMetrics for the same font.
std::unique_ptr<TxCommandButton> captionButton(const QString& caption, int w = 120, int h = 30) {
    auto b = newButton(QStringLiteral("txcCaption"), w, h);
    useTestColors(*b);
    b->SetFont(std::make_shared<QFont>(QStringLiteral("DejaVu Sans"), 12));
    b->SetCaption(caption);
    return b;
}

TxPictureRef solidPicture(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return TxPicture::make(image);
}

// Bounding box of the pixels of one colour.
QRect areaOf(const QImage& image, QRgb color) {
    // A default QRect is empty, so a colour that does not occur yields an empty rectangle. Each
    // matching pixel is united in as a 1 by 1 rectangle.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Expected colour of each pixel on a row or column, written as one letter per pixel:
// r red, b blue, g green, w white, k black.
QString lettersOf(const QImage& image, QPoint from, QPoint step, int count) {
    QString out;
    for (int i = 0; i < count; ++i) {
        // '?' marks any other colour so that an unexpected pixel shows up in the failure message.
        const QRgb p = image.pixel(from + step * i);
        out += p == rgbOf(kRed) ? u'r' : p == rgbOf(kBlue) ? u'b' : p == rgbOf(kGreen) ? u'g'
             : p == rgbOf(kWhite) ? u'w' : p == rgbOf(kBlack) ? u'k' : u'?';
    }
    return out;
}
// row reads rightwards from x0 along y; column reads downwards from y0 along x.
QString row(const QImage& image, int y, int x0, int count) { return lettersOf(image, {x0, y}, {1, 0}, count); }
QString column(const QImage& image, int x, int y0, int count) { return lettersOf(image, {x, y0}, {0, 1}, count); }

} // namespace

TEST(TxCommandButtonPainting, UpButtonHasOnePixelBandsAndAShadowInsideTheLowerRight) {
    auto b = frameButton();
    const QImage img = render(*b);
    ASSERT_EQ(img.size(), QSize(kW, kH));
    // With the test colours on an up button, red is the upper-left band, blue the lower-right
    // band, green the shadow and white the face.
    EXPECT_EQ(row(img, 0, 0, 4), QStringLiteral("rrrr"));
    EXPECT_EQ(row(img, 0, kW - 3, 3), QStringLiteral("rrb")) << "the right band starts on the top row";
    EXPECT_EQ(column(img, 0, kH - 3, 3), QStringLiteral("rrb")) << "the bottom band starts in the left column";
    EXPECT_EQ(row(img, kH - 1, 0, 3), QStringLiteral("bbb"));
    // Column 0 still belongs to the left band; from column 1 the shadow runs along row kH - 2.
    EXPECT_EQ(row(img, kH - 2, 0, 4), QStringLiteral("rggg")) << "shadow row just inside the bottom band";
    EXPECT_EQ(row(img, kH - 2, kW - 3, 3), QStringLiteral("ggb"));
    // Row 0 belongs to the top band, so the shadow column begins on row 1.
    EXPECT_EQ(column(img, kW - 2, 0, 3), QStringLiteral("rgg")) << "shadow column just inside the right band";
    EXPECT_EQ(row(img, 1, 1, 3), QStringLiteral("www"));
    EXPECT_EQ(img.pixel(kW / 2, kH / 2), rgbOf(kWhite));
}

TEST(TxCommandButtonPainting, PressedButtonExchangesBandsAndMovesTheShadowUpperLeft) {
    auto b = frameButton();
    b->SetStatus(txcDown);
    const QImage img = render(*b);
    // Pressed, the top and left bands take the blue, and the bottom and right bands take the red.
    EXPECT_EQ(row(img, 0, 0, 3), QStringLiteral("bbb"));
    EXPECT_EQ(row(img, kH - 1, 0, 3), QStringLiteral("rrr"));
    EXPECT_EQ(column(img, kW - 1, 0, 3), QStringLiteral("rrr"));
    EXPECT_EQ(row(img, 1, 0, 4), QStringLiteral("bggg")) << "shadow row just inside the top band";
    EXPECT_EQ(row(img, 1, kW - 4, 4), QStringLiteral("ggwr")) << "ends one pixel short of the right band";
    EXPECT_EQ(column(img, 1, 1, 3), QStringLiteral("ggg"));
    EXPECT_EQ(column(img, 1, kH - 3, 3), QStringLiteral("gwr")) << "ends one pixel short of the bottom band";
    // Inside the bands at the lower right there is only face, with no shadow, when pressed.
    EXPECT_EQ(row(img, kH - 2, kW - 3, 2), QStringLiteral("ww"));
}

TEST(TxCommandButtonPainting, StatusOtherThanDownAndEitherStylePaintTheSame) {
    auto b = frameButton();
    const QImage up = render(*b);
    // Status 7 is neither up nor down and renders exactly as up. Switching to the standard style
    // also leaves the image unchanged.
    b->SetStatus(TarnixStatusConstants(7));
    EXPECT_EQ(render(*b), up);
    b->SetStatus(txcUp);
    b->SetStyle(txcStandard);
    EXPECT_EQ(render(*b), up);
}

TEST(TxCommandButtonPainting, WideBandsHaveMitredCorners) {
    auto b = frameButton();
    // With WidthHeight1 at 3, the expected rows pin every pixel of the two corners where bands of
    // different colours meet.
    b->SetWidthHeight1(3);
    const QImage img = render(*b);
    // Upper-right corner: the top band's last rows are cut diagonally by the right band's colour.
    EXPECT_EQ(row(img, 0, kW - 3, 3), QStringLiteral("rrb"));
    EXPECT_EQ(row(img, 1, kW - 3, 3), QStringLiteral("rbb"));
    EXPECT_EQ(row(img, 2, kW - 3, 3), QStringLiteral("rrb"));
    // Lower-left corner likewise.
    EXPECT_EQ(row(img, kH - 1, 0, 4), QStringLiteral("bbbb"));
    EXPECT_EQ(row(img, kH - 2, 0, 4), QStringLiteral("rbrg"));
    EXPECT_EQ(row(img, kH - 3, 0, 4), QStringLiteral("rrrw"));
    // The face begins inside the three-pixel bands.
    EXPECT_EQ(row(img, 3, 0, 4), QStringLiteral("rrrw"));
}

TEST(TxCommandButtonPainting, BorderStylesSetTheBandsInset) {
    const struct {
        TarnixBorderStyleConstants style;
        float width;
        int inset;       // where the bands start
        bool solidEdge;  // the whole outer edge is border colour
    } cases[] = {
        {txcSolid, 3, 3, true},
        {txcInsideSolid, 2, 2, true},
        {txcDot, 5, 1, false},
        {txcDash, 1, 1, false},
        {txcDashDotDot, 1, 1, false},
        {txcSolid, 0, 0, false},
        {txcInvisible, 4, 0, false},
    };
    // Each case starts from a fresh button so that no border setting carries over.
    for (const auto& c : cases) {
        auto b = frameButton();
        b->SetBorderStyle(c.style);
        b->SetBorderWidth(c.width);
        const QImage img = render(*b);
        const QString where = QStringLiteral("style %1 width %2").arg(c.style).arg(double(c.width));
        // The pixel at (inset, inset) is the first of the red band. A solid border of width 3
        // pushes the bands in by 3, the dashed styles by their one-pixel pen, and no border by 0.
        EXPECT_EQ(img.pixel(c.inset, c.inset), rgbOf(kRed)) << where.toStdString();
        const QString top = row(img, 0, 0, kW);
        if (c.solidEdge) {
            // Every row and every right-hand column covered by the solid border is black
            // throughout.
            for (int i = 0; i < c.inset; ++i) {
                EXPECT_EQ(row(img, i, 0, kW), QString(kW, u'k')) << where.toStdString();
                EXPECT_EQ(column(img, kW - 1 - i, 0, kH), QString(kH, u'k')) << where.toStdString();
            }
            EXPECT_EQ(img.pixel(kW - 1 - c.inset, kH / 2), rgbOf(kBlue)) << "the right band inside the border";
        } else if (c.inset == 1) {
            EXPECT_TRUE(top.contains(u'k') && top.contains(u'w')) << "a broken line: " << top.toStdString();
            EXPECT_FALSE(top.contains(u'r')) << where.toStdString();
        } else {
            EXPECT_FALSE(top.contains(u'k')) << "no border: " << where.toStdString();
        }
    }
}

TEST(TxCommandButtonPainting, UnknownBorderStyleDrawsEverythingButTheBorder) {
    auto b = frameButton();
    // Style 99 passes through with a width of 1 in borderMetrics, so the bands move in one pixel
    // although no line is drawn.
    b->SetBorderStyle(TarnixBorderStyleConstants(99));
    b->SetBorderWidth(2);
    const QImage img = render(*b);
    EXPECT_EQ(img.pixel(1, 1), rgbOf(kRed)) << "bands one pixel in, as for the dashed styles";
    EXPECT_EQ(img.pixel(0, 0), rgbOf(kWhite)) << "no border line";
}

TEST(TxCommandButtonPainting, OnlyTheAccessKeyIsUnderlined) {
    // Caption centred on a face 117 by 27 at (1, 1); the letters used have no descenders, so
    // below the baseline only an underline can show.
    const auto belowBaseline = [](const QString& caption, int* textX = nullptr) {
        auto b = captionButton(caption);
        const QFontMetrics fm(*b->Font());
        const QString shown = parseCaptionAccessKey(caption).text();
        const int x = int(roundHalfEven(1 + (117 - float(fm.horizontalAdvance(shown))) / 2));
        const int top = int(roundHalfEven(1 + (27 - float(fm.height())) / 2));
        if (textX)
            *textX = x;
        const QImage img = render(*b);
        // Starts at the first row below the baseline. Only that part of the image is searched for
        // black, and the result is moved back into button coordinates.
        const int below = top + fm.ascent() + 1;
        return areaOf(img.copy(0, below, img.width(), img.height() - below), rgbOf(kBlack)).translated(0, below);
    };
    const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 12));

    int x = 0;
    const QRect underO = belowBaseline(QStringLiteral("&OK"), &x);
    ASSERT_FALSE(underO.isEmpty()) << "the key is underlined";
    // Allows one pixel of slack to the left of the computed text start.
    EXPECT_GE(underO.left(), x - 1);
    EXPECT_LE(underO.right(), x + fm.horizontalAdvance(u'O')) << "only under the O";
    EXPECT_LE(underO.height(), 3);
    EXPECT_TRUE(belowBaseline(QStringLiteral("OK")).isEmpty());

    const QRect underA = belowBaseline(QStringLiteral("&A&B"), &x);
    ASSERT_FALSE(underA.isEmpty());
    EXPECT_LE(underA.right(), x + fm.horizontalAdvance(u'A')) << "the second & is an ordinary character";
    EXPECT_TRUE(belowBaseline(QStringLiteral("A&")).isEmpty()) << "a final & marks nothing";
    EXPECT_TRUE(belowBaseline(QStringLiteral("Save && Exit")).isEmpty());

    // A font with underline set prints the caption without it, but for the key.
    auto underlined = captionButton(QStringLiteral("&OK"));
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    font.setUnderline(true);
    underlined->SetFont(std::make_shared<QFont>(font));
    // The font's underline is ignored: the image equals the one drawn with the plain font, where
    // only the key is underlined.
    EXPECT_EQ(render(*underlined), render(*captionButton(QStringLiteral("&OK"))));
}

TEST(TxCommandButtonPainting, DisabledCaptionUsesItsOwnColourUpAndDown) {
    auto b = captionButton(QStringLiteral("&OK"));
    // The custom style lets the status be set to down.
    b->SetStyle(txcCustom);
    EXPECT_FALSE(areaOf(render(*b), rgbOf(kBlack)).isEmpty());
    b->SetEnabled(false);
    for (TarnixStatusConstants status : {txcUp, txcDown}) {
        b->SetStatus(status);
        const QImage img = render(*b);
        // In the test colours, yellow is the disabled caption colour and black the enabled one.
        EXPECT_FALSE(areaOf(img, rgbOf(kYellow)).isEmpty()) << "status " << status;
        EXPECT_TRUE(areaOf(img, rgbOf(kBlack)).isEmpty()) << "status " << status;
    }
}

TEST(TxCommandButtonPainting, PictureAloneSitsAtItsGridPlace) {
    // Face: 1 pixel in at the top left, 100 - 3 wide and 40 - 3 high; picture 16 by 16.
    const struct {
        TarnixAlignConstants align;
        QPoint topLeft;
    } cases[] = {
        {txcAlignTopLeft, {1, 1}},       {txcAlignTopMiddle, {42, 1}},   {txcAlignTopRight, {82, 1}},
        {txcAlignMiddleLeft, {1, 12}},   {txcAlignMiddle, {42, 12}},     {txcAlignBottomRight, {82, 22}},
        {txcAlignNone, {42, 12}},
    };
    for (const auto& c : cases) {
        auto b = newButton(QStringLiteral("txcPic"), 100, 40);
        useTestColors(*b);
        b->SetCaption(QString());
        b->SetPicture(solidPicture(16, 16, QColor(255, 0, 255)));
        b->SetPictureAlign(c.align);
        const QRect area = areaOf(render(*b), qRgb(255, 0, 255));
        EXPECT_EQ(area, QRect(c.topLeft, QSize(16, 16))) << "align " << c.align;
    }
}

TEST(TxCommandButtonPainting, ResizingMovesTheFaceWithTheSize) {
    auto b = frameButton(60, 40);
    b->SetPicture(solidPicture(10, 10, QColor(255, 0, 255)));
    b->SetPictureAlign(txcAlignBottomRight);
    // The face is recomputed at paint time. At 90 by 50 it spans x 1 to 87 and y 1 to 47, so a
    // bottom-right picture ends at (87, 47), and the bottom band fills row 49.
    b->resize(90, 50);
    const QImage img = render(*b);
    EXPECT_EQ(areaOf(img, qRgb(255, 0, 255)).bottomRight(), QPoint(87, 47)) << "inside the shadow strip";
    EXPECT_EQ(row(img, 49, 85, 5), QStringLiteral("bbbbb"));
}

TEST(TxCommandButtonPainting, PictureAboveCaptionFormsOneCentredBlock) {
    auto b = captionButton(QStringLiteral("OK"), 100, 60);
    b->SetPicture(solidPicture(16, 16, QColor(255, 0, 255)));
    const QFontMetrics fm(*b->Font());
    const QRect picture = areaOf(render(*b), qRgb(255, 0, 255));
    // Face 97 by 57 at (1, 1); the picture is raised by half of the caption's height and the distance.
    const float pw = himetricToPixels(float(b->Picture()->Width()));
    const float x = 1 + (97 - pw) / 2;
    // The face is 97 by 57 at (1, 1), and the 2 is the distance between picture and caption.
    const float y = 1 + (57 - pw) / 2 - (float(fm.height()) + 2) / 2;
    EXPECT_EQ(picture.topLeft(), QPoint(int(roundHalfEven(x)), int(roundHalfEven(y))));
    const QImage img = render(*b);
    const QRect text = areaOf(img, rgbOf(kBlack));
    EXPECT_GT(text.top(), picture.bottom() + 2) << "the caption starts below the picture and the gap";
}

TEST(TxCommandButtonPainting, StatePicturesFollowStatusAndEnabled) {
    const QRgb up = qRgb(255, 0, 255), down = qRgb(0, 255, 255), disabled = qRgb(128, 128, 128);
    auto b = frameButton(60, 40);
    b->SetPicture(solidPicture(10, 10, QColor::fromRgb(up)));
    b->SetPictureDown(solidPicture(10, 10, QColor::fromRgb(down)));
    b->SetPictureDisabled(solidPicture(10, 10, QColor::fromRgb(disabled)));
    const QRect upArea = areaOf(render(*b), up);
    ASSERT_FALSE(upArea.isEmpty());
    b->SetStatus(txcDown);
    // Pressed, the picture moves one pixel right and one pixel down.
    EXPECT_EQ(areaOf(render(*b), down), upArea.translated(1, 1)) << "moved by the shadow width";
    b->SetEnabled(false);
    EXPECT_FALSE(areaOf(render(*b), down).isEmpty()) << "down shows the down picture, also disabled";
    b->SetStatus(txcUp);
    EXPECT_EQ(areaOf(render(*b), disabled), upArea);

    // No own down or disabled picture: the up picture serves in every state.
    auto only = frameButton(60, 40);
    only->SetPicture(solidPicture(10, 10, QColor::fromRgb(up)));
    only->SetStatus(txcDown);
    EXPECT_EQ(areaOf(render(*only), up), upArea.translated(1, 1));
    only->SetEnabled(false);
    only->SetStatus(txcUp);
    EXPECT_EQ(areaOf(render(*only), up), upArea);

    // A down picture without an up picture, or an empty picture, shows nothing.
    auto none = frameButton(60, 40);
    none->SetPictureDown(solidPicture(10, 10, QColor::fromRgb(down)));
    none->SetStatus(txcDown);
    // With no up picture, a down picture alone is not drawn.
    EXPECT_TRUE(areaOf(render(*none), down).isEmpty());
    // An empty image as the up picture shows no down picture either.
    none->SetPicture(TxPicture::make(QImage()));
    EXPECT_TRUE(areaOf(render(*none), down).isEmpty());
}

TEST(TxCommandButtonPainting, DefaultColoursComeFromThePalette) {
    auto b = newButton(QStringLiteral("txcSys"), kW, kH);
    b->SetCaption(QString());
    const QPalette pal = b->palette();
    const QImage img = render(*b);
    // The top band takes Light, the bottom band Shadow, the shadow strip Dark and the face Button.
    EXPECT_EQ(img.pixel(kW / 2, 0), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(img.pixel(kW / 2, kH - 1), pal.color(QPalette::Shadow).rgb());
    EXPECT_EQ(img.pixel(kW / 2, kH - 2), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(img.pixel(kW / 2, kH / 2), pal.color(QPalette::Button).rgb());
}

// A sheet of buttons in their main looks, saved for a reviewer to look at.
TEST(TxCommandButtonPainting, SavesASheetOfRenderedButtons) {
    // A transparent ARGB background means only the triangle covers the button face.
    QImage arrow(16, 16, QImage::Format_ARGB32);
    arrow.fill(Qt::transparent);
    {
        QPainter p(&arrow);
        p.setBrush(QColor(0, 120, 215));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({{2, 4}, {14, 4}, {8, 12}}));
    }
    const TxPictureRef picture = TxPicture::make(arrow);
    const auto font = std::make_shared<QFont>(QStringLiteral("Noto Sans CJK SC"), 9);

    struct Look {
        QString caption;
        std::function<void(TxCommandButton&)> set;
    };
    const QList<Look> looks = {
        {QStringLiteral("默认(&D)"), [](TxCommandButton&) {}},
        {QStringLiteral("按下(&P)"), [](TxCommandButton& b) { b.SetStatus(txcDown); }},
        {QStringLiteral("禁止(&N)"), [](TxCommandButton& b) { b.SetEnabled(false); }},
        {QStringLiteral("实线边框"), [](TxCommandButton& b) { b.SetBorderStyle(txcSolid); b.SetBorderWidth(2); }},
        {QStringLiteral("点线边框"), [](TxCommandButton& b) { b.SetBorderStyle(txcDot); }},
        {QStringLiteral("宽边 3"), [](TxCommandButton& b) { b.SetWidthHeight1(3); b.SetWidthHeight2(3); b.SetWidthHeight3(2); }},
        {QStringLiteral("图形在上"), [&](TxCommandButton& b) { b.SetPicture(picture); }},
        {QStringLiteral("图形在左"), [&](TxCommandButton& b) { b.SetPicture(picture); b.SetPictureAlign(txcAlignLeft); }},
        {QStringLiteral("图形在右"), [&](TxCommandButton& b) { b.SetPicture(picture); b.SetCaptionAlign(txcAlignLeft); b.SetPictureAlign(txcAlignMiddle); }},
        {QStringLiteral("左下角"), [&](TxCommandButton& b) { b.SetPicture(picture); b.SetCaptionAlign(txcAlignRight); b.SetPictureAlign(txcAlignBottomLeft); }},
        {QStringLiteral("右上角"), [&](TxCommandButton& b) { b.SetPicture(picture); b.SetCaptionAlign(txcAlignTopRight); b.SetPictureAlign(txcAlignTopRight); }},
        {QStringLiteral("预算显示(&?):"), [&](TxCommandButton& b) { b.SetPicture(picture); b.SetPictureAlign(txcAlignRight); b.SetStatus(txcDown); }},
    };
    const int cellW = 140, cellH = 56, columns = 4;
    // Rows are rounded up: 12 looks in 4 columns give 3 rows, so the sheet is 560 by 168.
    QImage sheet(columns * cellW, int((looks.size() + columns - 1) / columns) * cellH, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < looks.size(); ++i) {
        auto b = newButton(QStringLiteral("txcSheet"), 128, 48);
        b->SetFont(font);
        b->SetStyle(txcCustom);
        b->SetCaption(looks[i].caption);
        looks[i].set(*b);
        // Look i goes to column i % 4 and row i / 4, offset by (6, 4) within its cell; look 5, for
        // example, lands at (146, 60).
        painter.drawImage(QPoint((i % columns) * cellW + 6, (i / columns) * cellH + 4), render(*b));
    }
    // The painter is ended before the sheet is saved, so all drawing is finished.
    painter.end();
    const QString path = QDir(testsupport::outputDir()).filePath(QStringLiteral("tarnix-buttons.png"));
    ASSERT_TRUE(sheet.save(path)) << path.toStdString();
    // The same, three times as large without smoothing, to read single pixels.
    const QString zoomed = QDir(testsupport::outputDir()).filePath(QStringLiteral("tarnix-buttons-x3.png"));
    // The fast transformation repeats each pixel three times without blending, so every colour
    // stays exact.
    ASSERT_TRUE(sheet.scaled(sheet.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(zoomed));
}
