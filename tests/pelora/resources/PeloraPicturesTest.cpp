// The main window's pictures: every image list holds every key the window asks for, at its size;
// the background tiles are seamless; the account-type icons serve a list view.
#include "pelora/resources/PeloraPictures.h"

#include "platform/forms/ListView.h"
#include "platform/runtime/Error.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

TEST(PeloraPictures, ImageListsHoldEveryKeyAtTheirSize) {
    struct Case {
        int index;
        int size;
        QStringList keys;
    };
    QStringList views;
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
        ASSERT_EQ(list->Count(), c.keys.size()) << c.index;
        for (int i = 0; i < c.keys.size(); ++i) {
            const vbf::ListImage& image = list->ListImages(c.keys[i]);
            EXPECT_EQ(image.Index, i + 1) << qPrintable(c.keys[i]);
            ASSERT_FALSE(image.Picture.isNull()) << qPrintable(c.keys[i]);
            EXPECT_EQ(image.Picture.pixmap().size(), QSize(c.size, c.size)) << qPrintable(c.keys[i]);
        }
    }
    EXPECT_EQ(PeloraPictures::toolbarKeys().first(), "Back");
    EXPECT_EQ(PeloraPictures::toolbarKeys().size(), 8);
    long number = 0;
    try {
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
        int inside = 0, across = 0;
        const int w = image.width(), h = image.height();
        for (int y = 0; y < h; ++y) {
            inside = std::max(inside, diff(image.pixel(w / 2, y), image.pixel(w / 2 - 1, y)));
            across = std::max(across, diff(image.pixel(0, y), image.pixel(w - 1, y)));
        }
        for (int x = 0; x < w; ++x) {
            inside = std::max(inside, diff(image.pixel(x, h / 2), image.pixel(x, h / 2 - 1)));
            across = std::max(across, diff(image.pixel(x, 0), image.pixel(x, h - 1)));
        }
        EXPECT_LE(across, std::max(inside, 12));
    }
}

TEST(PeloraPictures, LogoSplashAndWindowIcon) {
    EXPECT_EQ(PeloraPictures::logoPicture(48).pixmap().size(), QSize(48, 48));
    EXPECT_EQ(PeloraPictures::logoPicture(40).pixmap().size(), QSize(40, 40));
    EXPECT_EQ(PeloraPictures::splashPicture().pixmap().size(), QSize(480, 270));
    EXPECT_FALSE(PeloraPictures::windowIcon().isNull());
}

TEST(PeloraPictures, AccountTypeIconsServeTheListView) {
    std::unique_ptr<vbf::ImageList> large(PeloraPictures::accountTypeImageList(true, nullptr));
    std::unique_ptr<vbf::ImageList> small(PeloraPictures::accountTypeImageList(false, nullptr));
    ASSERT_EQ(large->Count(), 10);
    ASSERT_EQ(small->Count(), 10);
    EXPECT_EQ(large->ListImages(1).Key, "Savings");
    EXPECT_EQ(large->ListImages(10).Key, "Other");
    EXPECT_EQ(large->ImageWidth(), 32);
    EXPECT_EQ(small->ImageWidth(), 16);
    EXPECT_FALSE(small->icon("Savings").isNull());

    vbf::ListView lvw;
    lvw.setIcons(large.get());
    lvw.setSmallIcons(small.get());
    EXPECT_EQ(lvw.Icons(), large.get());
}
