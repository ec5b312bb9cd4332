/*
 * Property page for a button's style, enabled state, border, caption, alignments and
 * caption-picture distance. In each list the item's index is the constant it stands for:
 * ApplyChanges casts currentIndex straight to the enum, and SelectionChanged shows a value through
 * showListValue. SelectionChanged shows the first selected button with Loading raised.
 * ApplyChanges writes each control into every selected button, skipping a list that has no
 * selection. The caption is editable and written only while at most one button is selected.
 */
#include "tarnix/pagGeneral.h"
#include "tarnix/TxCommandButton.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace tarnix {

namespace {

// The order of the items is the order of the constants: inserting or moving an item shifts the
// value every later item writes.
const QStringList kStyleItems = {QStringLiteral(" - Standard"), QStringLiteral(" - Custom")};
const QStringList kBorderStyleItems = {QStringLiteral(" - Solid"), QStringLiteral(" - Dash"),
                                       QStringLiteral(" - Dot"), QStringLiteral(" - DashDot"),
                                       QStringLiteral(" - DashDotDot"), QStringLiteral(" - Invisible"),
                                       QStringLiteral(" - InsideSolid")};
// Both alignment lists share these fourteen items, so their indices mean the same constants.
const QStringList kAlignItems = {
    QStringLiteral(" - AlignNone"), QStringLiteral(" - AlignTop"), QStringLiteral(" - AlignBottom"),
    QStringLiteral(" - AlignLeft"), QStringLiteral(" - AlignRight"), QStringLiteral(" - AlignTopLeft"),
    QStringLiteral(" - AlignTopMiddle"), QStringLiteral(" - AlignTopRight"), QStringLiteral(" - AlignMiddleLeft"),
    QStringLiteral(" - AlignMiddle"), QStringLiteral(" - AlignMiddleRight"), QStringLiteral(" - AlignBottomLeft"),
    QStringLiteral(" - AlignBottomMiddle"), QStringLiteral(" - AlignBottomRight")};

// Layout values are in twips, like the other coordinates this page passes to addTextBox and
// addLabel.
constexpr int kLabelLeft = 120;
constexpr int kLabelHeight = 195;
constexpr int kInputLeft = 2640;
constexpr int kInputWidth = 2415;

} // namespace

pagGeneral::pagGeneral(QWidget* parent) : TxPropertyPage(parent) {
    setObjectName(QStringLiteral("pagGeneral"));
    setWindowTitle(QStringLiteral("通用"));
    setFixedSize(375, 224); // 5625 x 3360 twips

    cboStyle = addList(120, kStyleItems);
    chkEnabled = new QCheckBox(this);
    // The checkbox is placed directly in pixels, at 15 twips each: 2640 / 15 = 176 and 505 / 15 =
    // 33 by integer division, with a 13 by 20 pixel box.
    chkEnabled->setGeometry(kInputLeft / 15, 505 / 15, 13, 20);
    // setChecked in SelectionChanged also emits toggled, and the Loading test keeps that from
    // marking the page changed.
    connect(chkEnabled, &QCheckBox::toggled, this, [this] {
        if (!Loading)
            SetChanged(true);
    });
    cboBorderStyle = addList(890, kBorderStyleItems);
    txtBorderWidth = addTextBox(kInputLeft, 1275, kInputWidth);
    txtCaption = addTextBox(kInputLeft, 1660, kInputWidth);
    cboCaptionAlign = addList(2045, kAlignItems);
    cboPictureAlign = addList(2430, kAlignItems);
    // This box is narrower but ends where the others do: 4020 + 1035 = 2640 + 2415 = 5055 twips.
    txtCaptionPictureDistance = addTextBox(4020, 2820, 1035);

    // index is the slot in lblGeneral and top is the row, and the two orders differ: lblGeneral[5]
    // is the border style label on the row at 890.
    const struct {
        int index, top;
        const char16_t* caption;
    } labels[] = {
        {0, 120, u"命令按钮类型(Style)："},
        {1, 505, u"命令按钮被允许(Enabled)："},
        {5, 890, u"边框类型(BorderStyle)："},
        {6, 1275, u"边框宽度(BorderWidth)："},
        {2, 1660, u"标题(Caption)："},
        {3, 2045, u"标题对齐方式(CaptionAlign)："},
        {4, 2430, u"图形对齐方式(PictureAlign)："},
        {7, 2820, u"文本与图形之距离(CaptionPictureDistance)："},
    };
    for (const auto& l : labels)
        lblGeneral[l.index] = addLabel(QString::fromUtf16(l.caption), kLabelLeft, l.top, kLabelHeight);

    // Tab order follows the controls from top to bottom.
    QWidget* order[] = {cboStyle, chkEnabled, cboBorderStyle, txtBorderWidth,
                        txtCaption, cboCaptionAlign, cboPictureAlign, txtCaptionPictureDistance};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void pagGeneral::SelectionChanged() {
    Loading = true;
    // The caption stays editable with no button selected as well as with exactly one.
    txtCaption->setEnabled(SelectedControls().size() <= 1);
    if (!SelectedControls().isEmpty()) {
        const TxCommandButton* first = SelectedControls().first();
        showListValue(cboStyle, first->Style());
        chkEnabled->setChecked(first->Enabled());
        showListValue(cboBorderStyle, first->BorderStyle());
        showNumber(txtBorderWidth, first->BorderWidth());
        txtCaption->setText(first->Caption());
        showListValue(cboCaptionAlign, first->CaptionAlign());
        showListValue(cboPictureAlign, first->PictureAlign());
        showNumber(txtCaptionPictureDistance, first->CaptionPictureDistance());
    }
    Loading = false;
}

void pagGeneral::ApplyChanges() {
    // A list with no item selected writes nothing rather than -1.
    const auto listValue = [](const QComboBox* list) { return list->currentIndex(); };
    for (TxCommandButton* button : SelectedControls()) {
        if (listValue(cboStyle) >= 0)
            button->SetStyle(TarnixStyleConstants(listValue(cboStyle)));
        // Enabled has no empty state, so it is written to every button each time.
        button->SetEnabled(chkEnabled->isChecked());
        if (listValue(cboBorderStyle) >= 0)
            button->SetBorderStyle(TarnixBorderStyleConstants(listValue(cboBorderStyle)));
        // A number box goes through applyStep, unlike the list writes, which are plain setter
        // calls.
        applyStep([&] { button->SetBorderWidth(numberOf(txtBorderWidth)); });
        // With several buttons selected each keeps its own caption.
        if (SelectedControls().size() <= 1)
            button->SetCaption(txtCaption->text());
        if (listValue(cboCaptionAlign) >= 0)
            button->SetCaptionAlign(TarnixAlignConstants(listValue(cboCaptionAlign)));
        if (listValue(cboPictureAlign) >= 0)
            button->SetPictureAlign(TarnixAlignConstants(listValue(cboPictureAlign)));
        applyStep([&] { button->SetCaptionPictureDistance(numberOf(txtCaptionPictureDistance)); });
    }
}

} // namespace tarnix
