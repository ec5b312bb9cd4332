/*
 * Property page holding seven number boxes, each bound by fields() to a getter and setter pair on
 * TxCommandButton. SelectionChanged fills the boxes from the first selected button with Loading
 * raised. ApplyChanges writes every box into every selected button, one setter call per applyStep.
 * The boxes are created before their labels, and the tab order chains only the boxes, in row
 * order.
 */
#include "tarnix/pagAppearance.h"
#include "tarnix/TxCommandButton.h"
#include <QLabel>
#include <QLineEdit>

namespace tarnix {

pagAppearance::pagAppearance(QWidget* parent) : TxPropertyPage(parent) {
    setObjectName(QStringLiteral("pagAppearance"));
    setWindowTitle(QStringLiteral("外观"));
    setFixedSize(375, 186); // 5625 x 2790 twips

    const char16_t* captions[] = {
        u"左上宽度及高度(WidthHeight1)：",          u"右下宽度及高度(WidthHeight2)：",
        u"阴影宽度及高度(WidthHeight3)：",          u"显示表面与上边界之距离(FaceTop)：",
        u"显示表面与下边界之距离(FaceBottom)：",    u"显示表面与左边界之距离(FaceLeft)：",
        u"显示表面与右边界之距离(FaceRight)：",
    };
    QLineEdit** boxes[] = {&txtWidthHeight1, &txtWidthHeight2, &txtWidthHeight3, &txtFaceTop,
                           &txtFaceBottom,   &txtFaceLeft,     &txtFaceRight};
    for (int i = 0; i < 7; ++i) {
        // Each row sits 360 twips below the last, starting at 120, so the seventh row's top is 120
        // + 360 × 6 = 2280.
        const int top = 120 + 360 * i;
        *boxes[i] = addTextBox(3420, top, 1575);
        // The first box has no predecessor, so linking starts at the second.
        if (i > 0)
            setTabOrder(*boxes[i - 1], *boxes[i]);
    }
    for (int i = 0; i < 7; ++i)
        lblShow[i] = addLabel(QString::fromUtf16(captions[i]), 120, 120 + 360 * i, 180);
}

// The order of the list is the row order of the boxes. The list is built afresh on each call,
// pairing a box with its button accessors.
QList<pagAppearance::Field> pagAppearance::fields() const {
    using B = TxCommandButton;
    return {
        {txtWidthHeight1, &B::WidthHeight1, &B::SetWidthHeight1},
        {txtWidthHeight2, &B::WidthHeight2, &B::SetWidthHeight2},
        {txtWidthHeight3, &B::WidthHeight3, &B::SetWidthHeight3},
        {txtFaceTop, &B::FaceTop, &B::SetFaceTop},
        {txtFaceBottom, &B::FaceBottom, &B::SetFaceBottom},
        {txtFaceLeft, &B::FaceLeft, &B::SetFaceLeft},
        {txtFaceRight, &B::FaceRight, &B::SetFaceRight},
    };
}

void pagAppearance::SelectionChanged() {
    // Loading stays true while the boxes are filled, so handlers that test it (as the Enabled box
    // on the general page does) do not take the filling for a user change.
    Loading = true;
    // With nothing selected the boxes keep whatever they showed before.
    if (!SelectedControls().isEmpty()) {
        const TxCommandButton* first = SelectedControls().first();
        for (const Field& f : fields())
            showNumber(f.box, (first->*f.get)());
    }
    Loading = false;
}

void pagAppearance::ApplyChanges() {
    // Every field is written to every selected button, even a field the user did not touch, and
    // each write is its own applyStep call.
    for (TxCommandButton* button : SelectedControls())
        for (const Field& f : fields())
            applyStep([&] { (button->*f.set)(numberOf(f.box)); });
}

} // namespace tarnix
