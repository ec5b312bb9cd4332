/*
 * Implements the form window: a QDialog whose FormClient child sits below an optional menu bar,
 * holds the controls and paints through Surface. Geometry is read and set in twips with the window
 * frame included. Show fires FirstPaint once for set-up, and a Hide there only records that the
 * form stays hidden. It then places the form and either waits modally through the modal seam or
 * shows it modelessly. The close box and Unload share runUnloadEvents, and m_unloaded stops a
 * second unload from running the events again before the form is hidden and deleted later.
 */
#include "platform/forms/Form.h"

#include "platform/forms/App.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Control.h"
#include "platform/forms/KeyRouting.h"
#include "platform/runtime/ModalSeam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace vbf {

// The client area of a form: holds the controls and paints the form's picture and Paint event.
class FormClient : public QWidget {
public:
    explicit FormClient(Form* form) : QWidget(form), m_form(form) { setProperty("vbf.client", true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        m_form->paintClient(p);
    }

private:
    Form* m_form;
};

Form::Form(QWidget* owner) : QDialog(owner), Surface(nullptr) {
    m_client = new FormClient(this);
    setSurfaceWidget(m_client);
    // With delete-on-close off, closing alone never frees the form; closeEvent and unloadForm call
    // deleteLater themselves once the unload events have passed.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() {
    // The application-wide filter exists only while KeyPreview is on, so it is removed only in
    // that case.
    if (m_keyPreview)
        qApp->removeEventFilter(this);
}

QMenuBar* Form::menuBar() {
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->show();
        // The client is laid out again at once, so the controls move below the new bar.
        layoutClient();
    }
    return m_menuBar;
}

void Form::layoutClient() {
    int top = 0;
    if (m_menuBar) {
        // The bar takes its hinted height across the full width and the client takes the rest,
        // clamped at zero for a window shorter than the bar.
        top = m_menuBar->sizeHint().height();
        m_menuBar->setGeometry(0, 0, width(), top);
    }
    m_client->setGeometry(0, top, width(), std::max(0, height() - top));
}

void Form::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    layoutClient();
    emit Resize();
}

void Form::paintClient(QPainter& p) {
    // Hide checks this flag to defer hiding when a Paint handler calls it.
    m_inPaint = true;
    paintSurface(p, [this] { emit Paint(); });
    m_inPaint = false;
}

namespace {
// Rounds to the nearest pixel: 1000 twips at 15 twips per pixel is 66.67, which gives 67.
int px(double twips, double tpp) { return int(std::lround(twips / tpp)); }
} // namespace

// Outer size = inner size + frame; before the window is shown there is no frame yet.
double Form::Left() const { return frameGeometry().x() * twipsPerPixelX(this); }
double Form::Top() const { return frameGeometry().y() * twipsPerPixelY(this); }
double Form::Width() const { return frameGeometry().width() * twipsPerPixelX(this); }
double Form::Height() const { return frameGeometry().height() * twipsPerPixelY(this); }

void Form::setWidth(double twips) {
    // The frame's width is the outer width minus the inner width, and the inner size is set to the
    // requested outer size minus that frame. For example, 6000 twips at 15 twips per pixel is 400
    // px, and with an 8 px frame the inner width becomes 392.
    const int frame = frameGeometry().width() - width();
    resize(std::max(0, px(twips, twipsPerPixelX(this)) - frame), height());
}

void Form::setHeight(double twips) {
    const int frame = frameGeometry().height() - height();
    resize(width(), std::max(0, px(twips, twipsPerPixelY(this)) - frame));
}

void Form::Move(double left, double top) {
    move(px(left, twipsPerPixelX(this)), px(top, twipsPerPixelY(this)));
}

void Form::Move(double left, double top, double width, double height) {
    // The position is set first, then each size, each measured against the frame as it is at that
    // moment.
    Move(left, top);
    setWidth(width);
    setHeight(height);
}

int Form::WindowState() const {
    if (isMinimized())
        return vbMinimized;
    return isMaximized() ? vbMaximized : vbNormal;
}

void Form::setWindowState(int state) {
    QWidget::setWindowState(state == vbMinimized ? Qt::WindowMinimized
                            : state == vbMaximized ? Qt::WindowMaximized
                                                   : Qt::WindowNoState);
}

void Form::setBorderStyle(int style) {
    m_borderStyle = style;
    // The min/max and frameless hints are cleared first, so switching styles never leaves an
    // earlier style's hint behind. Fixed styles get only a title and a close button.
    Qt::WindowFlags f = windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::FramelessWindowHint);
    if (style == vbBSNone)
        f |= Qt::FramelessWindowHint;
    else if (style == vbSizable)
        f |= Qt::WindowMinMaxButtonsHint;
    else
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    setWindowFlags(f);
}

void Form::setKeyPreview(bool on) {
    // Returning when nothing changes keeps install and remove paired, so the filter is never
    // installed twice.
    if (on == m_keyPreview)
        return;
    m_keyPreview = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void Form::setMousePointer(int pointer) {
    m_mousePointer = pointer;
    // Pointer 0 restores the inherited cursor instead of mapping a shape through cursorFor.
    if (pointer == 0)
        unsetCursor();
    else
        setCursor(cursorFor(pointer));
}

void Form::placeForShow() {
    // Fixed border styles lock the current size before placement, so the shown form cannot be
    // resized.
    if (m_borderStyle == vbFixedSingle || m_borderStyle == vbFixedDialog)
        setFixedSize(size());
    QRect area;
    // With no parent, an owner position falls through to the screen branch. Manual leaves the area
    // invalid, so the form is not moved.
    if (m_startUpPosition == vbStartUpOwner && parentWidget())
        area = parentWidget()->window()->frameGeometry();
    else if (m_startUpPosition != vbStartUpManual && screen())
        area = screen()->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

void Form::Show(int modal, QWidget* owner) {
    // A modal show with no owner given falls back to the main window, unless this form is the main
    // window.
    if (!owner && modal == vbModal && App::mainWindow() != this)
        owner = App::mainWindow();
    // The Dialog flag is kept on re-parenting, so the form stays a top-level window over its
    // owner.
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags() | Qt::Dialog);
    // This runs once per form, before the first placement. Either a Hide inside FirstPaint or an
    // unload that sets m_unloaded ends Show here.
    if (!m_firstPaintDone) {
        m_firstPaintDone = true;
        m_inSetup = true;
        emit FirstPaint();
        m_inSetup = false;
        if (m_hideDuringSetup || m_unloaded) {
            m_hideDuringSetup = false;
            return; // the set-up decided the form is not shown at all
        }
    }
    // Only a hidden form is placed, so showing a visible form again does not move it.
    if (!isVisible())
        placeForShow();
    if (modal == vbModal) {
        // The form is modal only for the length of the wait, so a later modeless Show is not
        // modal.
        setModal(true);
        rt::modalSeam().execDialog(*this); // tests answer dialogs through the seam
        setModal(false);
    } else {
        show();
        raise();
        activateWindow();
    }
}

void Form::Hide() {
    if (m_inSetup) {
        m_hideDuringSetup = true;
        return;
    }
    // The queued call runs after paintClient has returned and cleared m_inPaint.
    if (m_inPaint) {
        // Hiding inside a paint event would end the paint on a hidden window; do it right after.
        QMetaObject::invokeMethod(this, [this] { hide(); }, Qt::QueuedConnection);
        return;
    }
    hide(); // ends a modal wait: exec() returns when the dialog is hidden
}

void Form::Refresh() { m_client->repaint(); }

void Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A focus requested through setPendingFocus before showing is applied once and then cleared.
    // QPointer leaves it null if that widget was deleted in the meantime.
    if (m_pendingFocus) {
        m_pendingFocus->setFocus(Qt::OtherFocusReason);
        m_pendingFocus = nullptr;
    }
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        emit Activate();
    else if (e->type() == QEvent::WindowDeactivate)
        emit Deactivate();
    return QDialog::event(e);
}

Control* Form::ActiveControl() const {
    QWidget* fw = focusWidget(); // the focus widget of this window, also while it is inactive
    return fw ? Control::of(fw) : nullptr;
}

CommandButton* Form::defaultButton() const { return m_default; }
CommandButton* Form::cancelButton() const { return m_cancel; }
void Form::setDefaultButton(CommandButton* b) { m_default = b; }
void Form::setCancelButton(CommandButton* b) { m_cancel = b; }

namespace {
// A button counts only when it is visible within its window and enabled. A null pointer, including
// one QPointer cleared after the button was deleted, never presses.
bool canPress(CommandButton* b) { return b && b->isVisibleTo(b->window()) && b->isEnabled(); }
} // namespace

void Form::keyPressEvent(QKeyEvent* e) {
    // Return or keypad Enter, with no modifier other than the keypad flag.
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                       !(e->modifiers() & ~Qt::KeypadModifier);
    if (enter && canPress(m_default)) {
        m_default->setValue(true);
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (canPress(m_cancel))
            m_cancel->setValue(true);
        return; // never the dialog's own reject(): the form decides how it ends
    }
    // The key goes to QWidget's handler rather than QDialog's, so the dialog's own Enter and Esc
    // handling never runs.
    QWidget::keyPressEvent(e);
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    // Non-key events, and every event while KeyPreview is off, go to the base filter.
    if (!m_keyPreview || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease))
        return QDialog::eventFilter(watched, e);
    auto* w = qobject_cast<QWidget*>(watched);
    // Only key events aimed at the application's focus widget inside this form are routed; the
    // rest pass on untouched.
    if (!w || w != QApplication::focusWidget() || w->window() != this)
        return false;
    return routeKeyEvent(this, w, e);
}

bool Form::runUnloadEvents(int mode) {
    // A non-zero Cancel from QueryUnload stops before Unload runs; after that, Unload's own Cancel
    // decides the result.
    int cancel = 0;
    emit QueryUnload(cancel, mode);
    if (cancel)
        return false;
    emit Unload(cancel);
    return cancel == 0;
}

void Form::closeEvent(QCloseEvent* e) {
    // A form that is already unloaded closes without running the events again.
    if (m_unloaded) {
        e->accept();
        return;
    }
    if (m_cancel) {
        // The close box counts as the Cancel button.
        e->ignore();
        if (canPress(m_cancel))
            m_cancel->setValue(true);
        return;
    }
    if (!runUnloadEvents(vbFormControlMenu)) {
        e->ignore();
        return;
    }
    m_unloaded = true;
    e->accept();
    // Unloaded by its close box, freed as one unloaded by code is: a form is never shown again
    // once unloaded, and one left alive would stay for the rest of the run.
    deleteLater();
}

bool Form::unloadForm(int mode) {
    // The events run only on the first unload; a form already marked unloaded is simply hidden and
    // deleted.
    if (!m_unloaded) {
        if (!runUnloadEvents(mode))
            return false;
        m_unloaded = true;
    }
    // Hiding ends a running modal exec before the deferred deletion.
    hide();
    deleteLater();
    return true;
}

// A null form counts as nothing to unload and reports success.
bool Unload(Form* form) { return form ? form->unloadForm(vbFormCode) : true; }

} // namespace vbf
