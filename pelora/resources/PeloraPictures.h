#pragma once
// The pictures the main window is built with (drawn for this program, compiled in from
// pelora.qrc under ":/pelora/"), as the forms layer's pictures and image lists, and the data-file
// library's account-type icons as image lists of the forms layer.
#include "platform/forms/ImageList.h"
#include "platform/forms/Picture.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>

class PeloraPictures {
public:
    // The image list ilsPelora(index), a new object owned by parent:
    //   0  list marks "Checked" and "Unchecked", 16 by 16 (payment calendar occurrence list);
    //   1  "DueDate", 16 by 16 (the due-day mark of the month grid);
    //   2  "Customized", 16 by 16 (the mark of a customised chart or report);
    //   3  the toolbar images, 24 by 24, keyed by the toolbar buttons' keys (toolbarKeys());
    //   4  one picture per view, 32 by 32, in view order (picture v + 1 is view v; keys "View0".."View15").
    // Any other index raises error 9.
    static vbf::ImageList* imageList(int index, QObject* parent);
    // The toolbar buttons' keys in toolbar order, "Back" first.
    static const QStringList& toolbarKeys();

    // The design pictures of the title bar picToolbar and of the panel picWindow(0), both seamless
    // tiles painted tiled over the whole box.
    static vbf::Picture titleBarPicture();
    static vbf::Picture windowPicture();
    // The logo, 16, 32, 48, 64 or 128 pixels square (other sizes: the 64 one scaled), the
    // splash picture (480 by 270) and the window icon with every logo size.
    static vbf::Picture logoPicture(int size);
    static vbf::Picture splashPicture();
    static QIcon windowIcon();

    // The data-file library's account-type icons ("Savings" .. "Other", in account-type order) as
    // an image list of the forms layer (large: 32 pixels, else 16), for the account manager's list
    // view and the register's title icon. A new object owned by parent.
    static vbf::ImageList* accountTypeImageList(bool large, QObject* parent);

    // The resource path of a picture, for LoadPicture and style sheets (":/pelora/<name>.png").
    static QString path(const QString& name);
};
