// Pictures of every view panel as its rule lays it out, at the least size and in a 1920 × 1080
// window: each control a labelled box, so a reader sees the arrangement without the views.
#include "LayoutTestSupport.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace pelora::layout::test {
namespace {

// The frame a control sits in, when its place is relative to a frame.
std::optional<Ctl> frameOf(const CtlKey& k) {
    if (k.first.find("ARTE") != std::string::npos) return Ctl{"fraAR", 0};
    const bool quickSet = (k.first == "lblBUD" && k.second >= 2 && k.second <= 5) || k.first == "cboBUD" ||
                          (k.first == "txtBUD" && k.second == 0) || k.first == "chkBUD" ||
                          (k.first == "cmdBUD" && k.second == 1);
    if (quickSet) return Ctl{"fraBUD", 0};
    if ((k.first == "lblBUD" && k.second >= 6) || k.first == "txtBUD") return Ctl{"fraBUD", 1};
    return std::nullopt;
}

QColor colourOf(const std::string& name) {
    if (name.starts_with("shp")) return QColor(90, 90, 90);
    if (name.starts_with("msg") || name.starts_with("lvw")) return QColor(200, 235, 200);
    if (name.starts_with("msc") || name.starts_with("rtf")) return QColor(250, 220, 170);
    if (name.starts_with("txc") || name.starts_with("cmd")) return QColor(180, 205, 245);
    if (name.starts_with("txt") || name.starts_with("cbo") || name.starts_with("upd") || name.starts_with("chk"))
        return QColor(255, 255, 255);
    if (name.starts_with("fra")) return QColor(235, 235, 250);
    return QColor(245, 243, 225);
}

void savePicture(const DesignPanel& d, const MemoryHost& h, double w, double hgt, const QString& file) {
    const double tpp = 15;
    QImage img(static_cast<int>(w / tpp) + 1, static_cast<int>(hgt / tpp) + 1, QImage::Format_RGB32);
    img.fill(QColor(120, 140, 160));
    QPainter p(&img);
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    std::vector<std::pair<CtlKey, Rect>> rects;
    for (const auto& [k, r] : h.controls) {
        if (k.first == "lblWDWindowOverlay" || (k.first == "cmdAR" && k.second >= 5)) continue;
        Rect abs = r;
        if (auto fr = frameOf(k)) {
            const Rect fa = at(h, *fr);
            abs.left += fa.left;
            abs.top += fa.top;
        }
        rects.push_back({k, abs});
    }
    // Boxes first, the controls they hold on top of them.
    std::stable_sort(rects.begin(), rects.end(), [](const auto& a, const auto& b) {
        return a.second.width * a.second.height > b.second.width * b.second.height;
    });
    for (const auto& [k, r] : rects) {
        const QRectF px(r.left / tpp, r.top / tpp, r.width / tpp, r.height / tpp);
        p.fillRect(px, colourOf(k.first));
        if (k.first.starts_with("shp")) continue;
        p.setPen(QColor(40, 40, 40));
        p.drawRect(px.adjusted(0, 0, -1, -1));
        p.drawText(px.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(k.first) + "(" + QString::number(k.second) + ")");
    }
    p.end();
    const QString dir = testsupport::outputDir() + "/pelora/layouts";
    QDir().mkpath(dir);
    ASSERT_TRUE(img.save(dir + "/" + file)) << file.toStdString();
    (void)d;
}

TEST(LayoutPictures, EveryPanelAtItsLeastSizeAndInA1920x1080Window) {
    for (int view : viewsWithRules()) {
        const DesignPanel d = designPanel(view);
        // The least size: a panel of one pixel keeps the layout of the least size; the picture
        // shows as much as the lowest and rightmost control needs.
        const MemoryHost small = laidOut(d, 15, 15);
        double w = 0, hgt = 0;
        for (const auto& [k, r] : small.controls) {
            if (k.first == "lblWDWindowOverlay" || frameOf(k)) continue;
            w = std::max(w, r.right());
            hgt = std::max(hgt, r.bottom());
        }
        savePicture(d, small, w + 120, hgt + 240, QString::fromStdString(d.name) + "-least.png");
        const double W = 1920 * 15, H = 1080 * 15 - 1500;
        savePicture(d, laidOut(d, W, H), W, H, QString::fromStdString(d.name) + "-1920x1080.png");
    }
}

} // namespace
} // namespace pelora::layout::test
