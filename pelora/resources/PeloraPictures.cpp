/*
 * Builds the main window's pictures, icons and image lists from the PNG files compiled into the
 * resources under ":/pelora/", through path. The library's account-type icons are also copied into
 * image lists of the forms layer. Every image list is created new with the caller's parent as its
 * owner.
 */
#include "pelora/resources/PeloraPictures.h"

#include "platform/runtime/Error.h"
#include "zel/frmZelResource.h"

#include <QPixmap>

namespace {

// A name with no resource gives an empty QPixmap, not an error.
vbf::Picture picture(const QString& name) { return vbf::Picture(QPixmap(PeloraPictures::path(name))); }

// Each key is both the key in the list and the file name inside folder. The list's images are size
// by size pixels.
vbf::ImageList* listOf(QObject* parent, int size, const QString& folder, const QStringList& keys) {
    auto* list = new vbf::ImageList(parent, size, size);
    for (const QString& key : keys)
        list->Add(key, picture(folder + QLatin1Char('/') + key));
    return list;
}

} // namespace

QString PeloraPictures::path(const QString& name) { return QStringLiteral(":/pelora/") + name + QStringLiteral(".png"); }

const QStringList& PeloraPictures::toolbarKeys() {
    static const QStringList keys = {
        QStringLiteral("Back"),           QStringLiteral("FinanceOfTheDay"),   QStringLiteral("AccountRegister"),
        QStringLiteral("PaymentCalendar"), QStringLiteral("AccountManager"),    QStringLiteral("InvestmentManager"),
        QStringLiteral("ChartReport"),    QStringLiteral("PayeesAndCategories"),
    };
    return keys;
}

vbf::ImageList* PeloraPictures::imageList(int index, QObject* parent) {
    switch (index) {
    case 0: return listOf(parent, 16, QStringLiteral("marks"), {QStringLiteral("Checked"), QStringLiteral("Unchecked")});
    case 1: return listOf(parent, 16, QStringLiteral("marks"), {QStringLiteral("DueDate")});
    case 2: return listOf(parent, 16, QStringLiteral("marks"), {QStringLiteral("Customized")});
    case 3: return listOf(parent, 24, QStringLiteral("toolbar"), toolbarKeys());
    case 4: {
        QStringList keys;
        // Sixteen keys, "View0" to "View15", in view order.
        for (int view = 0; view < 16; ++view)
            keys << QStringLiteral("View%1").arg(view);
        return listOf(parent, 32, QStringLiteral("views"), keys);
    }
    // Any index other than 0 to 4 raises the subscript-out-of-range error.
    default: rt::raise(rt::err::SubscriptOutOfRange);
    }
}

vbf::Picture PeloraPictures::titleBarPicture() { return picture(QStringLiteral("backgrounds/TitleBar")); }
vbf::Picture PeloraPictures::windowPicture() { return picture(QStringLiteral("backgrounds/Window")); }

vbf::Picture PeloraPictures::logoPicture(int size) {
    // A size that was drawn is loaded directly. Any other size scales the 128-pixel logo, so a
    // size of 24 gives Logo128 shrunk to 24 by 24.
    for (int drawn : {16, 32, 48, 64, 128})
        if (size == drawn)
            return picture(QStringLiteral("logo/Logo%1").arg(size));
    const QPixmap logo(path(QStringLiteral("logo/Logo128")));
    return vbf::Picture(logo.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

vbf::Picture PeloraPictures::splashPicture() { return picture(QStringLiteral("logo/Splash")); }

QIcon PeloraPictures::windowIcon() {
    QIcon icon;
    // Every logo size is added with its own size, so Qt can pick the closest one.
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(path(QStringLiteral("logo/Logo%1").arg(size)), QSize(size, size));
    return icon;
}

vbf::ImageList* PeloraPictures::accountTypeImageList(bool large, QObject* parent) {
    const frmZelResource& zel = frmZelResource::instance();
    const ZelImageList& icons = large ? zel.ilsAccountTypeLargeIcon() : zel.ilsAccountTypeSmallIcon();
    // The image size is taken from the library's list, and keys are copied by position alongside
    // their images.
    auto* list = new vbf::ImageList(parent, icons.imageSize().width(), icons.imageSize().height());
    for (int i = 0; i < icons.count(); ++i)
        list->Add(icons.keys().at(i), vbf::Picture(icons.image(i)));
    return list;
}
