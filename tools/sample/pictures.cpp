// Draws the program's pictures into pelora/resources/ (they are kept in the repository and compiled
// into the program through pelora/resources/pelora.qrc):
//
//   lumarin_pictures <source folder>/pelora/resources
//
// Every picture is drawn here with QPainter in one palette: toolbar images (24 pixels, by toolbar
// key), one picture per view (32 pixels, View0..View15), the list and calendar marks (16 pixels),
// two seamless background tiles (title bar and view panels), the logo in five sizes and the
// splash picture.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QFont>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <functional>

// Palette shared by every drawing below, so toolbar images, view pictures, marks and logo use the
// same few colours.
static const QColor kBlue(0x2F, 0x6F, 0x9F), kBlueLight(0x7F, 0xB2, 0xD9), kOrange(0xE0, 0x8A, 0x2E),
    kGreen(0x3C, 0x9A, 0x5F), kRed(0xC8, 0x45, 0x3B), kGrey(0x6B, 0x77, 0x85), kPaper(0xFB, 0xFC, 0xFD),
    kGold(0xE8, 0xB8, 0x30), kPurple(0x7A, 0x5C, 0xA8);

using Draw = std::function<void(QPainter&)>; // draws in a 32x32 box

// Makes a transparent square image of `size` pixels and scales the painter by size/32, so each
// Draw function works in a 32-unit box; at size 24 the scale is 0.75 and the point (16,16) lands
// on pixel (12,12).
static QImage render(int size, const Draw& d) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    d(p);
    return img;
}

// Pens with round joins and round caps, so line ends and corners are rounded rather than square or
// mitred at these small sizes.
static QPen pen(const QColor& c, double w) { QPen p(c, w); p.setJoinStyle(Qt::RoundJoin); p.setCapStyle(Qt::RoundCap); return p; }

// A disk shaded from light at the top to dark at the bottom, with a white left-pointing arrow: the
// tip is at (8,16), the head spans x 8 to 16, and the shaft runs to x 24 between y 12.5 and 19.5.
static void arrowBack(QPainter& p) {
    p.setPen(pen(kBlue.darker(120), 1.5));
    QLinearGradient g(0, 3, 0, 29); g.setColorAt(0, kBlueLight); g.setColorAt(1, kBlue);
    p.setBrush(g);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QPainterPath a;
    a.moveTo(8, 16); a.lineTo(16, 8.5); a.lineTo(16, 12.5); a.lineTo(24, 12.5); a.lineTo(24, 19.5); a.lineTo(16, 19.5); a.lineTo(16, 23.5); a.closeSubpath();
    p.setPen(Qt::NoPen); p.setBrush(Qt::white); p.drawPath(a);
}

// Eight rays 45 degrees apart, then the gold disk; each ray runs from r+2 to r+4.5 from the
// centre, so with r = 5.5 the rays go from 7.5 to 10 units out and stay clear of the disk.
static void sun(QPainter& p, QPointF c, double r) {
    p.setPen(pen(kOrange, 1.6));
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(c.x() + std::cos(a) * (r + 2), c.y() + std::sin(a) * (r + 2)),
                   QPointF(c.x() + std::cos(a) * (r + 4.5), c.y() + std::sin(a) * (r + 4.5)));
    }
    p.setBrush(kGold); p.setPen(pen(kOrange, 1));
    p.drawEllipse(c, r, r);
}

// The gradient's centre sits a fifth of the width up and left of the coin's centre, with a radius
// of 0.7 of the width, so the lighter colour gives an upper-left highlight that fades to the base
// colour.
static void coin(QPainter& p, QRectF r, const QColor& c) {
    QRadialGradient g(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() * 0.7);
    g.setColorAt(0, c.lighter(150)); g.setColorAt(1, c);
    p.setBrush(g); p.setPen(pen(c.darker(140), 1));
    p.drawEllipse(r);
    // The glyph is sized at 62% of the coin's height and truncated: a 16-unit coin gets int(9.92)
    // = 9 units, which the painter's scale then shrinks further.
    QFont f("Noto Sans CJK SC"); f.setPixelSize(int(r.height() * 0.62)); f.setBold(true);
    p.setFont(f); p.setPen(c.darker(170));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("¥"));
}

// The sun sits top-left and the coin fills the bottom-right quarter (14..30), overlapping the
// sun's lower rays.
static void financeOfTheDay(QPainter& p) {
    sun(p, QPointF(12, 12), 5.5);
    coin(p, QRectF(14, 14, 16, 16), kGold);
}

// A cover rounded rectangle with an inset paper page, five ruled lines and a red margin line at x
// 13.5.
static void book(QPainter& p, const QColor& cover) {
    p.setPen(pen(cover.darker(150), 1.2));
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(5, 3, 22, 26), 2, 2);
    p.setBrush(kPaper); p.setPen(pen(kGrey, 0.8));
    p.drawRect(QRectF(9, 5.5, 16, 21));
    p.setPen(pen(kBlueLight, 1));
    // The lines are 3.6 apart from y 9.5, so the fifth is at 9.5 + 4 × 3.6 = 23.9, inside the
    // page's bottom edge at 26.5.
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(11, 9.5 + i * 3.6), QPointF(23, 9.5 + i * 3.6));
    p.setPen(pen(kRed, 0.8)); p.drawLine(QPointF(13.5, 6), QPointF(13.5, 26));
}

static void accountRegister(QPainter& p) { book(p, kBlue); }

// A paper body, a red header, two binder rings and a 3-by-4 grid of day cells.
static void calendar(QPainter& p) {
    p.setPen(pen(kGrey.darker(130), 1.2));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(4, 6, 24, 22), 2.5, 2.5);
    p.setBrush(kRed); p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 6, 24, 7), 2.5, 2.5);
    // The rounded header rectangle has rounded lower corners too; this plain strip from y 10 to 13
    // squares them off, so the header meets the body in a straight edge.
    p.drawRect(QRectF(4, 10, 24, 3));
    p.setPen(pen(kGrey.darker(130), 1.6));
    p.drawLine(QPointF(10, 3.5), QPointF(10, 8.5)); p.drawLine(QPointF(22, 3.5), QPointF(22, 8.5));
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            // Exactly one cell, row 1 and column 2, is orange; it sits at x 7.5 + 2 × 4.5 = 16.5
            // and y 15.5 + 3.8 = 19.3.
            p.setBrush(r == 1 && c == 2 ? kOrange : kBlueLight);
            p.drawRect(QRectF(7.5 + c * 4.5, 15.5 + r * 3.8, 3, 2.6));
        }
}

static void accountManager(QPainter& p) {
    // a bank: pediment, columns, base
    p.setPen(pen(kBlue.darker(140), 1.1));
    p.setBrush(kBlueLight.lighter(115));
    QPolygonF roof; roof << QPointF(3, 11) << QPointF(16, 3.5) << QPointF(29, 11);
    p.drawPolygon(roof);
    p.setBrush(kBlue);
    p.drawRect(QRectF(4, 11, 24, 2.5));
    p.setBrush(kPaper);
    // Four columns 5.5 apart from x 6.5; the last one spans 23..26, inside the beam's 4..28.
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(6.5 + i * 5.5, 14.5, 3, 9));
    p.setBrush(kBlue);
    p.drawRect(QRectF(3, 24.5, 26, 3.5));
    // The coin is placed inside the pediment triangle, above the beam.
    coin(p, QRectF(12.5, 5.3, 7, 7), kGold);
}

static void investment(QPainter& p) {
    p.setPen(pen(kGrey, 1.2));
    p.drawLine(QPointF(4, 4), QPointF(4, 28)); p.drawLine(QPointF(4, 28), QPointF(29, 28));
    const double h[] = {6, 10, 8, 15};
    const QColor cs[] = {kBlueLight, kBlueLight, kBlueLight, kBlue};
    p.setPen(Qt::NoPen);
    // Bars grow upward from y 27, one unit above the x axis at 28; the tallest (h = 15) has its
    // top at y 12 and is the only one in dark blue.
    for (int i = 0; i < 4; ++i) { p.setBrush(cs[i]); p.drawRect(QRectF(7 + i * 5.5, 27 - h[i], 4, h[i])); }
    p.setPen(pen(kGreen, 2.2));
    QPainterPath line; line.moveTo(6, 19); line.lineTo(12, 14); line.lineTo(17, 16); line.lineTo(26, 6);
    // The brush is cleared because it still holds the last bar's colour; drawing the open path
    // with it would fill the area under the line.
    p.setBrush(Qt::NoBrush); p.drawPath(line);
    p.setBrush(kGreen); p.setPen(Qt::NoPen);
    // The arrowhead triangle sits just past the line's last point at (26,6).
    QPolygonF head; head << QPointF(28.5, 3.5) << QPointF(27.5, 10) << QPointF(22, 5.5);
    p.drawPolygon(head);
}

// QPainter pie angles are in sixteenths of a degree, counted counter-clockwise from three o'clock;
// the slices cover 90..240, 240..320 and 320..380 degrees. The gold slice covers 20..90 degrees,
// completing 360, and is shifted up-right by 1.2 units so it stands out.
static void pie(QPainter& p, QRectF r) {
    p.setPen(pen(Qt::white, 1));
    p.setBrush(kBlue); p.drawPie(r, 90 * 16, 150 * 16);
    p.setBrush(kOrange); p.drawPie(r, 240 * 16, 80 * 16);
    p.setBrush(kGreen); p.drawPie(r, 320 * 16, 60 * 16);
    p.setBrush(kGold); p.drawPie(r.translated(1.2, -1.2), 20 * 16, 70 * 16);
}

static void chartReport(QPainter& p) { pie(p, QRectF(3, 4, 25, 25)); }

static void person(QPainter& p, QPointF at, double s, const QColor& c) {
    p.setPen(pen(c.darker(140), 1));
    p.setBrush(c.lighter(130));
    p.drawEllipse(QRectF(at.x() - 3.6 * s, at.y(), 7.2 * s, 7.2 * s));
    QPainterPath body;
    body.moveTo(at.x() - 7 * s, at.y() + 17 * s);
    body.cubicTo(at.x() - 7 * s, at.y() + 9 * s, at.x() + 7 * s, at.y() + 9 * s, at.x() + 7 * s, at.y() + 17 * s);
    body.closeSubpath();
    p.setBrush(c);
    p.drawPath(body);
}

// A label shape whose left end is a point at mid-height, with shoulders half the height to the
// right and a white hole just inside them. For (14,17,16,10), the point is at (14,22), the
// shoulders at x 19 and the hole at (19.5,22).
static void tag(QPainter& p, QRectF r, const QColor& c) {
    QPainterPath t;
    t.moveTo(r.left(), r.top() + r.height() / 2);
    t.lineTo(r.left() + r.height() / 2, r.top());
    t.lineTo(r.right(), r.top()); t.lineTo(r.right(), r.bottom());
    t.lineTo(r.left() + r.height() / 2, r.bottom()); t.closeSubpath();
    p.setPen(pen(c.darker(140), 1)); p.setBrush(c); p.drawPath(t);
    p.setBrush(Qt::white); p.drawEllipse(QPointF(r.left() + r.height() / 2 + 0.5, r.center().y()), 1.5, 1.5);
}

static void payeesAndCategories(QPainter& p) {
    person(p, QPointF(11, 4), 1.0, kBlue);
    tag(p, QRectF(14, 17, 16, 10), kOrange);
}

// A page whose top-right corner is cut from (20,3) to (26,9); the polyline then draws the fold
// inside that corner.
static void blank(QPainter& p) {
    p.setPen(pen(kGrey, 1.1)); p.setBrush(kPaper);
    QPainterPath d; d.moveTo(7, 3); d.lineTo(20, 3); d.lineTo(26, 9); d.lineTo(26, 29); d.lineTo(7, 29); d.closeSubpath();
    p.drawPath(d);
    // No brush here, so the fold is drawn as lines only and the page does not get a second fill.
    p.setBrush(Qt::NoBrush); p.drawPolyline(QPolygonF() << QPointF(20, 3) << QPointF(20, 9) << QPointF(26, 9));
}

// A lens in the bottom-right corner, centred at (21,21) with radius 5 and a half-transparent white
// fill (alpha 170). It is meant to be drawn over another picture. The handle starts at (25,25),
// about 5.7 units from the centre, just outside the rim.
static void magnifier(QPainter& p) {
    p.setPen(pen(kGrey.darker(150), 2.4)); p.drawLine(QPointF(25, 25), QPointF(29.5, 29.5));
    p.setPen(pen(kGrey.darker(150), 1.4)); p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(21, 21), 5, 5);
}

static void accountDetails(QPainter& p) {
    // a bank card
    p.setPen(pen(kBlue.darker(150), 1)); p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(2, 6, 26, 17), 2.5, 2.5);
    // No pen, so the dark stripe and chip have no outlines; the stripe runs the card's full width.
    p.setPen(Qt::NoPen); p.setBrush(kBlue.darker(160)); p.drawRect(QRectF(2, 9.5, 26, 3));
    p.setBrush(kGold); p.drawRoundedRect(QRectF(5, 15, 5, 4), 1, 1);
    magnifier(p);
}

// Two overlapping coins; the second is painted over the first, then the lens goes over both.
static void itemDetails(QPainter& p) {
    coin(p, QRectF(3, 8, 15, 15), kGold);
    coin(p, QRectF(9, 3, 15, 15), kGold);
    magnifier(p);
}

static void payeeDetails(QPainter& p) { person(p, QPointF(13, 3), 1.1, kBlue); magnifier(p); }
static void categoryDetails(QPainter& p) { tag(p, QRectF(2, 7, 22, 13), kOrange); magnifier(p); }

// A small tree: a purple parent box top-left, a grey trunk at x 7 with branches at y 16 and 24,
// and two lighter child boxes at the branch ends.
static void classificationDetails(QPainter& p) {
    p.setPen(pen(kGrey, 1.2));
    p.drawLine(QPointF(7, 10), QPointF(7, 24)); p.drawLine(QPointF(7, 16), QPointF(13, 16)); p.drawLine(QPointF(7, 24), QPointF(13, 24));
    p.setPen(pen(kPurple.darker(140), 1));
    p.setBrush(kPurple); p.drawRoundedRect(QRectF(3, 3, 10, 7), 1.5, 1.5);
    p.setBrush(kPurple.lighter(140)); p.drawRoundedRect(QRectF(13, 13, 8, 6), 1.5, 1.5); p.drawRoundedRect(QRectF(13, 21, 8, 6), 1.5, 1.5);
    magnifier(p);
}

// A blank page holding a small pie and two text lines above it, drawn by reusing blank() and pie()
// at a smaller size.
static void chartReportDetails(QPainter& p) {
    blank(p);
    pie(p, QRectF(10, 13, 13, 13));
    p.setPen(pen(kBlueLight, 1)); p.drawLine(QPointF(10, 8), QPointF(19, 8)); p.drawLine(QPointF(10, 10.5), QPointF(17, 10.5));
}

static void budget(QPainter& p) {
    // a piggy bank
    p.setPen(pen(QColor(0xC0, 0x5A, 0x7A), 1.1));
    p.setBrush(QColor(0xF2, 0x9C, 0xB4));
    p.drawEllipse(QRectF(4, 10, 23, 16));
    // The snout: a small ellipse overlapping the body's right side.
    p.drawEllipse(QRectF(24, 15, 5, 5.5));
    QPolygonF ear; ear << QPointF(9, 12) << QPointF(11, 6.5) << QPointF(14.5, 10.5);
    p.drawPolygon(ear);
    p.drawRect(QRectF(8, 23, 3.5, 5)); p.drawRect(QRectF(19, 23, 3.5, 5));
    // The eye is black and unoutlined; the rounded bar on the back is the slot, with the coin
    // drawn above it.
    p.setBrush(Qt::black); p.setPen(Qt::NoPen); p.drawEllipse(QPointF(21.5, 15), 1, 1);
    p.setBrush(QColor(0xC0, 0x5A, 0x7A)); p.drawRoundedRect(QRectF(12, 9.5, 7, 1.8), 0.8, 0.8);
    coin(p, QRectF(12.5, 1, 7.5, 7.5), kGold);
}

// ---- 16-pixel marks ----
static QImage mark(const Draw& d) { return render(16, d); }

// Creates the file's folder first (for example out/toolbar for out/toolbar/Back.png). If writing
// fails, qFatal ends the program instead of continuing with a partial set.
static void save(const QImage& img, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    if (!img.save(path, "PNG")) qFatal("cannot save %s", qPrintable(path));
}

int main(int argc, char** argv) {
    // This must run before QGuiApplication is built, so the offscreen platform is chosen and no
    // display is needed; it also overrides any platform the environment had set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exit status 2 means wrong arguments; no picture is written then.
    if (argc != 2) {
        qWarning("usage: lumarin_pictures <folder>");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Pairs a file name key with the function that draws it.
    struct Named { const char* key; Draw draw; };
    const Named toolbar[] = {
        {"Back", arrowBack}, {"FinanceOfTheDay", financeOfTheDay}, {"AccountRegister", accountRegister},
        {"PaymentCalendar", calendar}, {"AccountManager", accountManager}, {"InvestmentManager", investment},
        {"ChartReport", chartReport}, {"PayeesAndCategories", payeesAndCategories},
    };
    // Toolbar images are rendered at 24 pixels and named by key, for example out/toolbar/Back.png.
    for (const auto& t : toolbar) save(render(24, t.draw), out + "/toolbar/" + t.key + ".png");
    // The array index is the view number in the file name, so views[9] (accountDetails) becomes
    // View9.png; views 7 and 8 both use the blank page. The loop's count of 16 matches the entries
    // here.
    const Draw views[] = {financeOfTheDay, accountRegister, calendar, accountManager, investment, chartReport,
                          payeesAndCategories, blank, blank, accountDetails, itemDetails, payeeDetails,
                          categoryDetails, classificationDetails, chartReportDetails, budget};
    for (int v = 0; v < 16; ++v) save(render(32, views[v]), out + QString("/views/View%1.png").arg(v));

    // Calendar and list marks, 16 pixels, drawn in a 32 box.
    save(mark([](QPainter& p) {
        // Marks are drawn in the 32 box and rendered at 16, halving every width: this 2-unit
        // border is 1 pixel, and the 4.5-unit check is 2.25 pixels.
        p.setPen(pen(kGrey.darker(130), 2)); p.setBrush(Qt::white); p.drawRoundedRect(QRectF(4, 4, 24, 24), 4, 4);
        p.setPen(pen(kGreen.darker(110), 4.5)); p.setBrush(Qt::NoBrush);
        QPainterPath c; c.moveTo(9, 16.5); c.lineTo(14, 22); c.lineTo(24, 9.5); p.drawPath(c);
    }), out + "/marks/Checked.png");
    // The same box as Checked without the check, so the two marks line up when swapped.
    save(mark([](QPainter& p) {
        p.setPen(pen(kGrey.darker(130), 2)); p.setBrush(Qt::white); p.drawRoundedRect(QRectF(4, 4, 24, 24), 4, 4);
    }), out + "/marks/Unchecked.png");
    save(mark([](QPainter& p) {
        // a small bell: a payment falls due that day
        p.setPen(pen(kOrange.darker(150), 1.8)); p.setBrush(kGold);
        // Two cubic curves meet at the top (16,6) and flare out to y 24 at x 6 and 26. A clapper
        // is drawn at the bottom and a knob at the top.
        QPainterPath b; b.moveTo(6, 24); b.cubicTo(9, 21, 8, 6, 16, 6); b.cubicTo(24, 6, 23, 21, 26, 24); b.closeSubpath();
        p.drawPath(b);
        p.setBrush(kOrange.darker(130)); p.setPen(Qt::NoPen); p.drawEllipse(QPointF(16, 26.5), 3, 3);
        p.drawEllipse(QPointF(16, 4.5), 2, 2);
    }), out + "/marks/DueDate.png");
    save(mark([](QPainter& p) {
        // a pencil: a chart or report the user has customised
        p.translate(16, 16); p.rotate(45); p.translate(-16, -16);
        p.setPen(pen(kOrange.darker(150), 1.5)); p.setBrush(kGold); p.drawRect(QRectF(12, 3, 8, 19));
        p.setBrush(QColor(0xF2, 0x9C, 0xB4)); p.drawRect(QRectF(12, 3, 8, 4));
        p.setBrush(QColor(0xF5, 0xDE, 0xB3)); QPolygonF tip; tip << QPointF(12, 22) << QPointF(20, 22) << QPointF(16, 30); p.drawPolygon(tip);
    }), out + "/marks/Customized.png");

    // Backgrounds: seamless tiles.
    {
        QImage t(64, 64, QImage::Format_RGB32);
        t.fill(QColor(0xE4, 0xEE, 0xF7));
        QPainter p(&t); p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xD6, 0xE4, 0xF1), 1.2));
        for (int k = -64; k <= 128; k += 16) p.drawLine(QPointF(k, 0), QPointF(k + 64, 64));
        save(t, out + "/backgrounds/TitleBar.png");
    }
    {
        // A 48-pixel tile with four larger dots at 12 and 36 and small dots on a 24 grid. The
        // extra dots at x or y = 48 complete the edge dots that are cut off, so they join up when
        // tiled.
        QImage t(48, 48, QImage::Format_RGB32);
        t.fill(QColor(0xF7, 0xF9, 0xFB));
        QPainter p(&t); p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen); p.setBrush(QColor(0xE9, 0xEF, 0xF5));
        for (int y = 0; y < 2; ++y) for (int x = 0; x < 2; ++x) p.drawEllipse(QPointF(12 + x * 24, 12 + y * 24), 1.3, 1.3);
        p.setBrush(QColor(0xEF, 0xF3, 0xF8));
        for (int y = 0; y < 2; ++y) for (int x = 0; x < 2; ++x) p.drawEllipse(QPointF(x * 24, y * 24), 1.0, 1.0);
        p.drawEllipse(QPointF(48, 0), 1.0, 1.0); p.drawEllipse(QPointF(0, 48), 1.0, 1.0); p.drawEllipse(QPointF(48, 48), 1.0, 1.0);
        p.drawEllipse(QPointF(24, 48), 1.0, 1.0); p.drawEllipse(QPointF(48, 24), 1.0, 1.0);
        save(t, out + "/backgrounds/Window.png");
    }
    // The logo: a coin in front of a ledger, for the window icon, about box and splash.
    const Draw logo = [](QPainter& p) {
        QLinearGradient g(0, 0, 0, 32); g.setColorAt(0, kBlue.lighter(125)); g.setColorAt(1, kBlue.darker(115));
        p.setPen(Qt::NoPen); p.setBrush(g); p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
        // The ledger page is slightly translucent (alpha 235) over the rounded blue square; the
        // coin overlaps its lower-right corner.
        p.setBrush(QColor(255, 255, 255, 235)); p.drawRoundedRect(QRectF(6, 6, 15, 19), 1.5, 1.5);
        p.setPen(pen(kBlueLight, 1)); for (int i = 0; i < 4; ++i) p.drawLine(QPointF(8.5, 10 + i * 3.5), QPointF(18.5, 10 + i * 3.5));
        coin(p, QRectF(14, 14, 14, 14), kGold);
    };
    // Writes Logo16.png through Logo128.png; each size is drawn afresh rather than scaled from
    // another.
    for (int s : {16, 32, 48, 64, 128}) save(render(s, logo), out + QString("/logo/Logo%1.png").arg(s));
    // The splash picture.
    {
        // The opaque image starts with undefined pixels; the diagonal gradient fill covers all of
        // them before anything else is drawn.
        QImage s(480, 270, QImage::Format_RGB32);
        QPainter p(&s); p.setRenderHint(QPainter::Antialiasing); p.setRenderHint(QPainter::TextAntialiasing);
        QLinearGradient g(0, 0, 480, 270); g.setColorAt(0, kBlue.lighter(120)); g.setColorAt(1, kBlue.darker(140));
        p.fillRect(s.rect(), g);
        // Two very faint white circles (alpha 18), partly off the edges.
        p.setPen(Qt::NoPen); p.setBrush(QColor(255, 255, 255, 18));
        p.drawEllipse(QPointF(420, 40), 140, 140); p.drawEllipse(QPointF(60, 260), 90, 90);
        // The logo is rendered at 96 pixels into a 96-by-96 rectangle, so it is placed without
        // resampling.
        p.drawImage(QRect(40, 70, 96, 96), render(96, logo));
        QFont f("Noto Sans CJK SC"); f.setPixelSize(46); f.setBold(true); p.setFont(f); p.setPen(Qt::white);
        // The name starts at x 160, 24 pixels right of the logo's edge at 136; the subtitle below
        // it starts 2 pixels further right.
        p.drawText(QRectF(160, 72, 300, 56), Qt::AlignLeft | Qt::AlignVCenter, "Lumarin");
        f.setPixelSize(24); f.setBold(false); p.setFont(f); p.setPen(QColor(0xE4, 0xEE, 0xF7));
        p.drawText(QRectF(162, 128, 300, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("家庭理财 · 一本明白账"));
        f.setPixelSize(13); p.setFont(f); p.setPen(QColor(255, 255, 255, 190));
        // A small, half-transparent status line near the bottom left.
        p.drawText(QRectF(40, 222, 400, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("正在启动……"));
        save(s, out + "/logo/Splash.png");
    }
    return 0;
}
