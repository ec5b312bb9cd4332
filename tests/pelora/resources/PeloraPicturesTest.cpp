// The main window's pictures: every image list holds every key the window asks for, at its size;
// the background tiles are seamless; the account-type icons serve a list view.
#include "pelora/resources/PeloraPictures.h"

#include "platform/forms/ListView.h"
#include "platform/runtime/Error.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

// Each case pairs an image-list index with the pixel size of its pictures and its keys in order;
// the list must hold exactly those keys, each at the 1-based position that matches its place in
// the list.
TEST(PeloraPictures, ImageListsHoldEveryKeyAtTheirSize) {
    struct Case {
        int index;
        int size;
        QStringList keys;
    };
    QStringList views;
    // Sixteen keys, View0 to View15, are expected in the list at index 4, each 32 pixels square.
    for (int v = 0; v < 16; ++v)
        views << QStringLiteral("View%1").arg(v);
    const Case cases[] = {
        {0, 16, {"Checked", "Unchecked"}},
        {1, 16, {"DueDate"}},
        {2, 16, {"Customized"}},
        {3, 24, PeloraPictures::toolbarKeys()},
        {4, 32, views},
    };
    for (const Case& c : cases) {
        std::unique_ptr<vbf::ImageList> list(PeloraPictures::imageList(c.index, nullptr));
        // ASSERT returns from the whole test, so a count mismatch in one case leaves the later
        // cases unchecked.
        ASSERT_EQ(list->Count(), c.keys.size()) << c.index;
        for (int i = 0; i < c.keys.size(); ++i) {
            const vbf::ListImage& image = list->ListImages(c.keys[i]);
            // ListImages positions are 1-based: in case 0 "Checked" must sit at Index 1 and
            // "Unchecked" at 2.
            EXPECT_EQ(image.Index, i + 1) << qPrintable(c.keys[i]);
            ASSERT_FALSE(image.Picture.isNull()) << qPrintable(c.keys[i]);
            EXPECT_EQ(image.Picture.pixmap().size(), QSize(c.size, c.size)) << qPrintable(c.keys[i]);
        }
    }
    // Case 3 takes its expected keys from toolbarKeys itself and would pass for any list, so the
    // first key and the count of eight are checked here on their own.
    EXPECT_EQ(PeloraPictures::toolbarKeys().first(), "Back");
    EXPECT_EQ(PeloraPictures::toolbarKeys().size(), 8);
    // number stays 0 when nothing is thrown, so the expectation below fails rather than passing by
    // default.
    long number = 0;
    try {
        // Index 5 lies past the five lists above; delete frees the list if one is returned anyway.
        delete PeloraPictures::imageList(5, nullptr);
    } catch (const rt::Error& e) {
        number = e.number();
    }
    EXPECT_EQ(number, 9);
}

TEST(PeloraPictures, BackgroundTilesAreSeamless) {
    for (const vbf::Picture& tile : {PeloraPictures::titleBarPicture(), PeloraPictures::windowPicture()}) {
        ASSERT_FALSE(tile.isNull());
        const QImage image = tile.pixmap().toImage();
        // Opposite edges continue each other: neighbouring pixels across a seam differ no more
        // than neighbouring pixels inside the tile do.
        auto diff = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        };
        // inside is the largest step between neighbouring pixels across the middle column and the
        // middle row; across is the largest step between the first and last column and between the
        // first and last row, the pixels that meet when the tile repeats.
        int inside = 0, across = 0;
        const int w = image.width(), h = image.height();
        for (int y = 0; y < h; ++y) {
            // w / 2 - 1 and h / 2 - 1 need a tile at least 2 pixels wide and high.
            inside = std::max(inside, diff(image.pixel(w / 2, y), image.pixel(w / 2 - 1, y)));
            across = std::max(across, diff(image.pixel(0, y), image.pixel(w - 1, y)));
        }
        for (int x = 0; x < w; ++x) {
            inside = std::max(inside, diff(image.pixel(x, h / 2), image.pixel(x, h / 2 - 1)));
            across = std::max(across, diff(image.pixel(x, 0), image.pixel(x, h - 1)));
        }
        // The floor of 12 allows small seam differences in a tile that is flat inside: with inside
        // 3, an across of 10 passes and 13 fails.
        EXPECT_LE(across, std::max(inside, 12));
    }
}

TEST(PeloraPictures, LogoSplashAndWindowIcon) {
    // The logo is drawn at the size asked for, so two sizes are checked.
    EXPECT_EQ(PeloraPictures::logoPicture(48).pixmap().size(), QSize(48, 48));
    EXPECT_EQ(PeloraPictures::logoPicture(40).pixmap().size(), QSize(40, 40));
    EXPECT_EQ(PeloraPictures::splashPicture().pixmap().size(), QSize(480, 270));
    EXPECT_FALSE(PeloraPictures::windowIcon().isNull());
}

TEST(PeloraPictures, AccountTypeIconsServeTheListView) {
    std::unique_ptr<vbf::ImageList> large(PeloraPictures::accountTypeImageList(true, nullptr));
    std::unique_ptr<vbf::ImageList> small(PeloraPictures::accountTypeImageList(false, nullptr));
    // Both lists hold ten account-type icons, keyed from "Savings" at 1 to "Other" at 10, at 32
    // and 16 pixels wide.
    ASSERT_EQ(large->Count(), 10);
    ASSERT_EQ(small->Count(), 10);
    EXPECT_EQ(large->ListImages(1).Key, "Savings");
    EXPECT_EQ(large->ListImages(10).Key, "Other");
    EXPECT_EQ(large->ImageWidth(), 32);
    EXPECT_EQ(small->ImageWidth(), 16);
    EXPECT_FALSE(small->icon("Savings").isNull());

    // lvw is declared after the lists, so it is destroyed before them and never holds a deleted
    // list; the unique_ptrs keep ownership.
    vbf::ListView lvw;
    lvw.setIcons(large.get());
    lvw.setSmallIcons(small.get());
    EXPECT_EQ(lvw.Icons(), large.get());
}

// A picture of the whole set on the two background tiles, for a reviewer to look at
// (test-output/pelora/pictures.png).
TEST(PeloraPictures, SheetForReview) {
    // A 48-pixel title strip sits over a 212-pixel window area, each filled by tiling its picture
    // through a QBrush.
    QImage sheet(560, 260, QImage::Format_RGB32);
    QPainter p(&sheet);
    p.fillRect(QRect(0, 0, 560, 48), QBrush(PeloraPictures::titleBarPicture().pixmap()));
    p.fillRect(QRect(0, 48, 560, 212), QBrush(PeloraPictures::windowPicture().pixmap()));
    int x = 8;
    std::unique_ptr<vbf::ImageList> toolbar(PeloraPictures::imageList(3, nullptr));
    // Toolbar icons are 24 wide, so 36-pixel steps leave 12 pixels between them; the eighth icon
    // ends at 8 + 7*36 + 24 = 284.
    for (int i = 1; i <= toolbar->Count(); ++i, x += 36)
        p.drawPixmap(x, 12, toolbar->ListImages(i).Picture.pixmap());
    std::unique_ptr<vbf::ImageList> views(PeloraPictures::imageList(4, nullptr));
    for (int i = 1; i <= views->Count(); ++i)
        p.drawPixmap(8 + ((i - 1) % 8) * 40, 60 + ((i - 1) / 8) * 40, views->ListImages(i).Picture.pixmap());
    x = 8;
    // The three small lists share one row at y = 150, their 16-pixel marks at 24-pixel steps
    // carried on by x.
    for (int index : {0, 1, 2}) {
        std::unique_ptr<vbf::ImageList> marks(PeloraPictures::imageList(index, nullptr));
        for (int i = 1; i <= marks->Count(); ++i, x += 24)
            p.drawPixmap(x, 150, marks->ListImages(i).Picture.pixmap());
    }
    std::unique_ptr<vbf::ImageList> accounts(PeloraPictures::accountTypeImageList(true, nullptr));
    // Ten 32-pixel icons at 40-pixel steps; the last starts at 8 + 9*40 = 368.
    for (int i = 1; i <= accounts->Count(); ++i)
        p.drawPixmap(8 + (i - 1) * 40, 190, accounts->ListImages(i).Picture.pixmap());
    p.drawPixmap(340, 60, PeloraPictures::logoPicture(128).pixmap());
    // Painting is ended before the image is saved, so the file holds every drawn picture.
    p.end();
    const QString folder = testsupport::outputDir() + QStringLiteral("/pelora");
    // mkpath also succeeds when the folder exists, so repeated runs pass.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(sheet.save(folder + QStringLiteral("/pictures.png")));
}
