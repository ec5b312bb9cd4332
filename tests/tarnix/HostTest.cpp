// The button as a control of a form: container-side members in twips, copies loaded into a
// control array, and the focus tracking that names the button itself, not the panel holding it.
#include "TarnixFixtures.h"
#include "tarnix/TxPicture.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Error.h"
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarnixtest;

namespace {

// Shows and activates the window, then waits for the window system to report it active. Callers
// assert on the result because the focus and mouse checks only mean something on an active window.
bool showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// A main window in twips with a view panel holding a text box and an array of buttons, as the
// program's views are built.
struct Panel {
    // Members are built in declaration order, so the form exists before the picture box and text
    // box are parented to it. Deleting the form in the destructor also deletes its child widgets
    // through Qt's parent ownership.
    vbf::Form* form = new vbf::Form;
    vbf::PictureBox* picWindow = new vbf::PictureBox(form);
    vbf::TextBox* txtName = new vbf::TextBox(picWindow);
    vbf::ControlArray<TxCommandButton> txcAR{QStringLiteral("txcAR")};
    QStringList log;

    Panel() {
        form->resize(400, 300);
        picWindow->setName(QStringLiteral("picWindow"));
        // At 15 twips to the pixel, 6000 by 4500 twips cover the whole 400 by 300 form.
        picWindow->Move(0, 0, 6000, 4500);
        txtName->setName(QStringLiteral("txtName"));
        txtName->Move(150, 150, 1500, 300);
        // Element 0 is parented to the panel, not the form, so its Container is the panel and its
        // Move numbers are read in the panel's twips.
        auto* b = txcAR.add(0, new TxCommandButton(picWindow));
        b->InitProperties();
        b->Move(150, 600, 1200, 405);
        // The cast tells the two controls apart. The panel logs when it gets the focus, and the
        // text box logs when it loses it, together with the control Screen::ActiveControl names at
        // that moment. The log therefore shows whether the focus went to a button or to the panel.
        for (vbf::Control* c : std::initializer_list<vbf::Control*>{picWindow, txtName}) {
            if (auto* p = dynamic_cast<vbf::PictureBox*>(c)) {
                QObject::connect(p, &vbf::PictureBox::GotFocus, form, [this] { log << "Got picWindow"; });
            } else {
                auto* t = static_cast<vbf::TextBox*>(c);
                QObject::connect(t, &vbf::TextBox::LostFocus, form, [this] {
                    vbf::Control* next = vbf::Screen::ActiveControl();
                    log << "Lost txtName to " + (next ? next->Name() + QString::number(next->Index()) : "none");
                });
            }
        }
        // Handlers registered on the array receive the element's index; the load test shows that
        // elements loaded later get them as well.
        txcAR.on(&TxCommandButton::GotFocus, form, [this](int i) { log << QStringLiteral("Got txcAR%1").arg(i); });
        txcAR.on(&TxCommandButton::LostFocus, form, [this](int i) { log << QStringLiteral("Lost txcAR%1").arg(i); });
    }
    ~Panel() { delete form; }
};

} // namespace

TEST(TxHost, ContainerSideMembersWorkInTheContainersTwips) {
    Panel p;
    TxCommandButton* b = p.txcAR(0);
    EXPECT_EQ(b->Name(), "txcAR");
    EXPECT_EQ(b->Index(), 0);
    EXPECT_EQ(b->Container(), p.picWindow);
    // With 15 twips to the pixel, Move(150, 600, 1200, 405) gives 150/15 = 10, 600/15 = 40,
    // 1200/15 = 80 and 405/15 = 27 pixels.
    EXPECT_EQ(b->geometry(), QRect(10, 40, 80, 27));
    EXPECT_DOUBLE_EQ(b->Left(), 150);
    EXPECT_DOUBLE_EQ(b->Height(), 405);
    b->setTag(QStringLiteral("3"));
    b->setToolTipText(QStringLiteral("当前窗口的帮助"));
    EXPECT_EQ(b->Tag(), "3");
    EXPECT_EQ(b->toolTip(), "当前窗口的帮助");
    EXPECT_EQ(b->Caption(), "txcAR") << "a new element is captioned with its array's name";

    // Only the left is given: 300 twips become x = 20, while top, width and height stay.
    b->Move(300);
    EXPECT_EQ(b->geometry(), QRect(20, 40, 80, 27));
    // Three arguments set left, top and width; 1500 twips give 100 pixels.
    b->Move(150, 600, 1500);
    EXPECT_EQ(b->geometry(), QRect(10, 40, 100, 27)) << "the height is kept";

    // Moved to the form itself, it keeps its numbers and reports the form as its container.
    b->setContainer(p.form);
    EXPECT_EQ(b->Container(), p.form);
    EXPECT_DOUBLE_EQ(b->Left(), 150);
    EXPECT_DOUBLE_EQ(b->Top(), 600);
}

TEST(TxHost, MouseCoordinatesFollowTheContainersScale) {
    Panel p;
    TxCommandButton* b = p.txcAR(0);
    // In pixel scale the press at (4, 6) arrives unchanged. After the panel switches to twips, the
    // same press reads 4 × 15 = 60 and 6 × 15 = 90, so the button converts with the container's
    // current scale.
    p.picWindow->setScaleMode(vbf::vbPixels);
    float x = 0, y = 0;
    QObject::connect(b, &TxCommandButton::MouseDown, b, [&](short&, short&, float& X, float& Y) { x = X, y = Y; });
    ASSERT_TRUE(showActive(p.form));
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_FLOAT_EQ(x, 4);
    EXPECT_FLOAT_EQ(y, 6);
    // Each press is released before the next one so that the second press starts from an unpressed
    // button.
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(4, 6));
    p.picWindow->setScaleMode(vbf::vbTwips);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_FLOAT_EQ(x, 60);
    EXPECT_FLOAT_EQ(y, 90);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(4, 6));
}

TEST(TxHost, LoadedElementsKeepEveryPropertyAndGetTheArraysHandlers) {
    Panel p;
    TxCommandButton* model = p.txcAR(0);
    useTestColors(*model);
    model->SetStyle(txcCustom);
    model->SetStatus(txcDown);
    model->SetCaption(QStringLiteral("支出(&P)"));
    model->SetCaptionAlign(txcAlignMiddleRight);
    model->SetBorderStyle(txcDot);
    model->SetWidthHeight2(3);
    model->SetFaceLeft(4);
    auto font = std::make_shared<QFont>(*model->Font());
    font->setBold(true);
    model->SetFont(font);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const TxPictureRef picture = TxPicture::make(image);
    model->SetPicture(picture);
    model->SetPictureDown(TxPicture::make(image));
    model->SetPictureAlign(txcAlignLeft);
    model->setTag(QStringLiteral("17"));
    model->setToolTipText(QStringLiteral("支出"));

    // Starts at -1, a value no element index can have, so a handler that never runs is caught.
    int clicked = -1;
    // The custom style answers Value = True with AccessKeyPress.
    p.txcAR.on(&TxCommandButton::AccessKeyPress, p.form, [&](int index, short&) { clicked = index; });
    TxCommandButton* copy = p.txcAR.Load(2);

    EXPECT_EQ(copy->Name(), "txcAR");
    EXPECT_EQ(copy->Index(), 2);
    EXPECT_EQ(copy->Container(), p.picWindow);
    EXPECT_EQ(copy->geometry(), model->geometry());
    // A loaded element starts hidden, even though its model is not.
    EXPECT_TRUE(copy->isHidden());
    EXPECT_EQ(copy->Tag(), "17");
    EXPECT_EQ(copy->ToolTipText(), "支出");
    // Compared through Qt's property system, so each name must be a registered property of the
    // button.
    for (const char* name : {"Style", "Status", "Caption", "CaptionAlign", "BorderStyle", "BorderColor", "BackColor",
                             "BackColor1", "BackColor2", "BackColor3", "ForeColor", "ForeColorDisabled",
                             "WidthHeight2", "FaceLeft", "PictureAlign", "Picture", "PictureDown"})
        EXPECT_EQ(copy->property(name), model->property(name)) << name;
    EXPECT_EQ(copy->Picture(), picture);
    ASSERT_TRUE(copy->Font());
    EXPECT_NE(copy->Font(), model->Font()) << "each element prints in a font object of its own";
    EXPECT_EQ(*copy->Font(), *model->Font());
    // The key comes from the copied caption, where &P marks P.
    EXPECT_EQ(copy->AccessKey(), "P");

    // The copy draws as its model does.
    copy->show();
    model->SetStatus(txcDown);
    EXPECT_EQ(render(*copy), render(*model));

    // On the custom style, setting Value raises AccessKeyPress, and the handler registered before
    // Load receives the copy's index 2.
    copy->SetValue(true);
    EXPECT_EQ(clicked, 2);
}

TEST(TxHost, FocusTrackingNamesTheButtonNotItsPanel) {
    Panel p;
    // Loaded elements start hidden, so element 1 is shown before it can take the focus.
    p.txcAR.Load(1)->show();
    ASSERT_TRUE(showActive(p.form));
    // The focus starts on the text box and the log is cleared, so the expected log begins with the
    // text box losing the focus.
    p.txtName->SetFocus();
    p.log.clear();

    p.txcAR(0)->SetFocus();
    EXPECT_EQ(vbf::Screen::ActiveControl(), static_cast<vbf::Control*>(p.txcAR(0)));
    p.txcAR(1)->SetFocus();
    EXPECT_EQ(p.form->ActiveControl(), static_cast<vbf::Control*>(p.txcAR(1)));
    EXPECT_EQ(p.log, QStringList({"Lost txtName to txcAR0", "Got txcAR0", "Lost txcAR0", "Got txcAR1"}))
        << "the panel never gets the focus, so its GotFocus never pulls the focus away";

    // A hidden element cannot take the focus on a shown form, as every control.
    p.txcAR(1)->hide();
    // Stays 0 if SetFocus throws nothing, which makes the check below fail.
    long number = 0;
    try {
        p.txcAR(1)->SetFocus();
    } catch (const rt::Error& e) {
        number = e.number();
    }
    EXPECT_EQ(number, 5);
}
