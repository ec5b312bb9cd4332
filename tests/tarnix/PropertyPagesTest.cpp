// The two property pages: filling from the first selected button without marking the page
// changed, marking it changed only by the user's edits, and applying every field to each
// selected button through its setters, skipping a field that cannot be applied.
#include "TarnixFixtures.h"
#include "tarnix/TxPropertyPageDialog.h"
#include "tarnix/pagAppearance.h"
#include "tarnix/pagGeneral.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarnixtest;

namespace {

// The button is in designer mode, and every field is moved off its default, so a filled page shows
// this button's values rather than defaults.
std::unique_ptr<TxCommandButton> styledButton(const QString& caption) {
    auto b = newButton(QStringLiteral("txcPage"), 128, 27, false);
    b->SetCaption(caption);
    b->SetStyle(txcCustom);
    b->SetBorderStyle(txcDot);
    b->SetBorderWidth(2.5f);
    b->SetCaptionAlign(txcAlignLeft);
    b->SetPictureAlign(txcAlignBottomRight);
    b->SetCaptionPictureDistance(4);
    b->SetWidthHeight2(3);
    b->SetFaceLeft(1.5f);
    return b;
}

// The user picks an item through the list's pop-up.
void pickFromPopup(QComboBox* list, int index) {
    // Opens the list, moves the view's current item and presses Return, following the path of a
    // user's choice instead of calling setCurrentIndex directly.
    list->showPopup();
    list->view()->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
}

} // namespace

TEST(TxPropertyPages, ListsHoldTheValuesWithTheirNamesAndNothingSelected) {
    pagGeneral page;
    // Items read "number - name", and an item's index equals the constant's value; the fill test
    // relies on this by comparing indexes with constants such as txcDot.
    EXPECT_EQ(page.cboStyle->count(), 2);
    EXPECT_EQ(page.cboStyle->itemText(1), QStringLiteral("1 - Custom"));
    EXPECT_EQ(page.cboBorderStyle->count(), 7);
    EXPECT_EQ(page.cboBorderStyle->itemText(6), QStringLiteral("6 - InsideSolid"));
    for (QComboBox* align : {page.cboCaptionAlign, page.cboPictureAlign}) {
        EXPECT_EQ(align->count(), 14);
        EXPECT_EQ(align->itemText(0), QStringLiteral("0 - AlignNone"));
        EXPECT_EQ(align->itemText(13), QStringLiteral("13 - AlignBottomRight"));
        // Before any selection both alignment lists show no item.
        EXPECT_EQ(align->currentIndex(), -1);
    }
    // lblGeneral is an indexed array of labels; entry 7 belongs to the CaptionPictureDistance
    // field.
    EXPECT_EQ(page.lblGeneral[7]->text(), QStringLiteral("文本与图形之距离(CaptionPictureDistance)："));
}

TEST(TxPropertyPages, ShowingASelectionFillsTheFieldsWithoutMarkingTheChange) {
    auto b = styledButton(QStringLiteral("&OK"));
    pagGeneral general;
    pagAppearance appearance;
    general.setSelectedControls({b.get()});
    appearance.setSelectedControls({b.get()});
    EXPECT_EQ(general.cboStyle->currentIndex(), 1);
    EXPECT_TRUE(general.chkEnabled->isChecked());
    EXPECT_EQ(general.cboBorderStyle->currentIndex(), txcDot);
    // Numbers are shown without trailing zeros: 2.5 as "2.5", 4 as "4", and the default width 1 as
    // "1".
    EXPECT_EQ(general.txtBorderWidth->text(), QStringLiteral("2.5"));
    EXPECT_EQ(general.txtCaption->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(general.txtCaption->isEnabled());
    EXPECT_EQ(general.cboCaptionAlign->currentIndex(), txcAlignLeft);
    EXPECT_EQ(general.cboPictureAlign->currentIndex(), txcAlignBottomRight);
    EXPECT_EQ(general.txtCaptionPictureDistance->text(), QStringLiteral("4"));
    EXPECT_EQ(appearance.txtWidthHeight1->text(), QStringLiteral("1"));
    EXPECT_EQ(appearance.txtWidthHeight2->text(), QStringLiteral("3"));
    EXPECT_EQ(appearance.txtFaceLeft->text(), QStringLiteral("1.5"));
    // Filling the fields from the selection must not mark either page changed.
    EXPECT_FALSE(general.Changed());
    EXPECT_FALSE(appearance.Changed());

    // The user's edits mark the page.
    QTest::keyClicks(appearance.txtFaceTop, QStringLiteral("2"));
    EXPECT_TRUE(appearance.Changed());
    general.chkEnabled->click();
    EXPECT_TRUE(general.Changed());
}

TEST(TxPropertyPages, SeveralButtonsGetEveryFieldButTheCaption) {
    auto first = styledButton(QStringLiteral("第一"));
    auto second = newButton(QStringLiteral("txcSecond"), 128, 27, false);
    second->SetCaption(QStringLiteral("第二"));
    pagGeneral page;
    page.setSelectedControls({first.get(), second.get()});
    // With two buttons the caption field is disabled but still shows the first button's caption.
    EXPECT_FALSE(page.txtCaption->isEnabled());
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("第一")) << "still shows the first caption";
    page.txtBorderWidth->setText(QStringLiteral("3"));
    // ApplyChanges writes every field except the caption to each selected button. The second
    // button therefore takes the first one's style, alignment and distance, plus the edited width
    // of 3.
    page.ApplyChanges();
    for (TxCommandButton* b : {first.get(), second.get()}) {
        EXPECT_EQ(b->Style(), txcCustom);
        EXPECT_EQ(b->BorderStyle(), txcDot);
        EXPECT_EQ(b->BorderWidth(), 3.0f);
        EXPECT_EQ(b->CaptionAlign(), txcAlignLeft);
        EXPECT_EQ(b->PictureAlign(), txcAlignBottomRight);
        EXPECT_EQ(b->CaptionPictureDistance(), 4.0f);
    }
    EXPECT_EQ(first->Caption(), QStringLiteral("第一"));
    EXPECT_EQ(second->Caption(), QStringLiteral("第二"));

    // Back to one button: the caption can be edited and is written.
    page.setSelectedControls({second.get()});
    EXPECT_TRUE(page.txtCaption->isEnabled());
    page.txtCaption->setText(QStringLiteral("新(&N)"));
    page.ApplyChanges();
    EXPECT_EQ(second->Caption(), QStringLiteral("新(&N)"));
}

TEST(TxPropertyPages, PickingFromAListMarksTheChangeOnlyForAnotherItem) {
    auto b = styledButton(QStringLiteral("OK"));
    pagGeneral page;
    page.show();
    page.setSelectedControls({b.get()});
    // The first pick is the item already shown (custom), so the page stays unchanged; the second
    // pick is a different item and marks it.
    pickFromPopup(page.cboStyle, 1);
    EXPECT_FALSE(page.Changed()) << "the item already shown";
    pickFromPopup(page.cboStyle, 0);
    EXPECT_TRUE(page.Changed());
}

TEST(TxPropertyPages, EachListComparesWithItsOwnItem) {
    // Picked by keyboard after another list was dropped down: still a change of this list.
    auto b = styledButton(QStringLiteral("OK"));
    b->SetBorderStyle(txcSolid);
    pagGeneral page;
    page.show();
    page.setSelectedControls({b.get()});
    pickFromPopup(page.cboStyle, 1);
    page.cboBorderStyle->setFocus();
    // Border style starts at 0 (txcSolid); the Down key moves it to 1. It is marked as a change
    // only if compared with this list's own starting item, not with the item of the style list
    // opened before.
    QTest::keyClick(page.cboBorderStyle, Qt::Key_Down);
    ASSERT_EQ(page.cboBorderStyle->currentIndex(), 1);
    EXPECT_TRUE(page.Changed());
    page.ApplyChanges();
    EXPECT_EQ(b->BorderStyle(), txcDash);
}

TEST(TxPropertyPages, FieldsThatCannotBeAppliedAreSkippedTheRestWritten) {
    auto b = styledButton(QStringLiteral("OK"));
    pagGeneral general;
    pagAppearance appearance;
    general.setSelectedControls({b.get()});
    appearance.setSelectedControls({b.get()});
    // "wide" and the empty text are not numbers and are skipped; the distance, style and FaceRight
    // fields are still written.
    general.txtBorderWidth->setText(QStringLiteral("wide"));
    general.txtCaptionPictureDistance->setText(QStringLiteral("6"));
    general.cboStyle->setCurrentIndex(0);
    appearance.txtWidthHeight1->setText(QString());
    appearance.txtFaceRight->setText(QStringLiteral("2"));
    general.ApplyChanges();
    appearance.ApplyChanges();
    EXPECT_EQ(b->BorderWidth(), 2.5f) << "letters leave the width as it was";
    EXPECT_EQ(b->CaptionPictureDistance(), 6.0f);
    EXPECT_EQ(b->Style(), txcStandard);
    EXPECT_EQ(b->WidthHeight1(), 1.0f) << "an empty text is no number";
    EXPECT_EQ(b->FaceRight(), 2.0f);
}

TEST(TxPropertyPages, ValueOutsideAListKeepsItsItemAndAnEmptyListWritesNothing) {
    auto odd = styledButton(QStringLiteral("OK"));
    // Style 7 and alignment 40 have no item in their lists.
    odd->SetStyle(TarnixStyleConstants(7));
    odd->SetCaptionAlign(TarnixAlignConstants(40));
    pagGeneral page;
    page.setSelectedControls({odd.get()});
    // On the first display such a value selects nothing, and applying an empty list leaves the
    // property unchanged.
    EXPECT_EQ(page.cboStyle->currentIndex(), -1) << "nothing shown on the first display";
    EXPECT_EQ(page.cboCaptionAlign->currentIndex(), -1);
    page.ApplyChanges();
    EXPECT_EQ(odd->Style(), 7) << "an empty list leaves the property alone (not -1)";
    EXPECT_EQ(odd->CaptionAlign(), 40);

    auto normal = styledButton(QStringLiteral("OK"));
    // Showing a normal button first leaves its items selected. Showing the odd button afterwards
    // does not clear them, so the lists keep the previous button's items.
    page.setSelectedControls({normal.get()});
    page.setSelectedControls({odd.get()});
    EXPECT_EQ(page.cboStyle->currentIndex(), txcCustom) << "keeps the previous item";
}

TEST(TxPropertyPages, NoSelectionLeavesTheFieldsAndWritesNothing) {
    auto b = styledButton(QStringLiteral("OK"));
    pagGeneral page;
    // The same button is selected twice, which counts as two controls.
    page.setSelectedControls({b.get(), b.get()});
    page.setSelectedControls({});
    // After the empty selection the caption field is enabled again, while its text and the style
    // list keep what the earlier selection put there.
    EXPECT_TRUE(page.txtCaption->isEnabled());
    EXPECT_EQ(page.txtCaption->text(), QStringLiteral("OK"));
    EXPECT_EQ(page.cboStyle->currentIndex(), txcCustom);
    // ApplyChanges with no selected control writes nothing and must not fail.
    page.ApplyChanges();
}

TEST(TxPropertyPages, DialogAppliesChangedPagesAndClearsTheirMarks) {
    auto b = styledButton(QStringLiteral("OK"));
    TxPropertyPageDialog dialog({b.get()});
    QPushButton* apply = dialog.buttons()->button(QDialogButtonBox::Apply);
    // Apply stays disabled until a page is marked changed.
    EXPECT_FALSE(apply->isEnabled());
    // Changing fields programmatically counts as an edit here and enables Apply.
    dialog.appearance()->txtWidthHeight3->setText(QStringLiteral("2"));
    dialog.general()->chkEnabled->setChecked(false);
    EXPECT_TRUE(apply->isEnabled());
    // Apply writes both changed pages, clears their marks and disables the button again.
    apply->click();
    EXPECT_EQ(b->WidthHeight3(), 2.0f);
    EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(dialog.general()->Changed());
    EXPECT_FALSE(apply->isEnabled());

    // Cancel writes nothing.
    dialog.appearance()->txtWidthHeight3->setText(QStringLiteral("5"));
    // Cancel discards the pending edit, so the width keeps the applied 2.
    dialog.buttons()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(b->WidthHeight3(), 2.0f);
}

TEST(TxPropertyPages, OkInTheModalFrameAppliesTheEdits) {
    auto b = styledButton(QStringLiteral("OK"));
    rt::test::ScriptedSeam seam;
    // The seam hands the modal dialog to this callback, which edits the caption and presses OK.
    // editProperties then returns Accepted, the caption has been written, and the access key is
    // derived from the new caption.
    seam.onDialog([](QDialog& d) {
        auto& frame = static_cast<TxPropertyPageDialog&>(d);
        frame.general()->txtCaption->setText(QStringLiteral("确定(&O)"));
        frame.buttons()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(TxPropertyPageDialog::editProperties({b.get()}), QDialog::Accepted);
    EXPECT_EQ(b->Caption(), QStringLiteral("确定(&O)"));
    EXPECT_EQ(b->AccessKey(), QStringLiteral("O"));
}
