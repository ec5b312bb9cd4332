#pragma once
// A form: a window with controls in twips, shown modeless or modal with an owner.
//
// Life of a dialog: construct it with new (its constructor is the Load), set its public members,
// Show(vbModal, owner) — the FirstPaint signal runs its set-up just before the window appears, and a
// Hide() there ends the show without the window ever appearing — then read its members after Hide()
// has ended the modal wait, and Unload() it. Hide() ends the modal wait from any handler, Paint
// included. Enter clicks the Default button, Esc and the close box click the Cancel button.
#include "platform/forms/Surface.h"

#include <QDialog>
#include <QPointer>

class QMenuBar;

namespace vbf {

class CommandButton;
class Control;
class Menu;

enum FormShowConstants { vbModeless = 0, vbModal = 1 };
enum StartUpPositionConstants { vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2 };
enum FormWindowStateConstants { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum FormBorderStyleConstants { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3 };
enum QueryUnloadConstants { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2 };
enum PopupMenuConstants { vbPopupMenuLeftAlign = 0, vbPopupMenuRightButton = 2, vbPopupMenuCenterAlign = 4 };

class Form : public QDialog, public Surface {
    Q_OBJECT
public:
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    // The widget that holds the controls (below the menu bar, when there is one).
    QWidget* client() const { return m_client; }
    // The form's menu bar, made on first use.
    QMenuBar* menuBar();

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& c) { setWindowTitle(c); }

    // Outer geometry in twips, border included.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setWidth(double twips);
    void setHeight(double twips);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);

    int WindowState() const;
    void setWindowState(int state);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int StartUpPosition() const { return m_startUpPosition; }
    void setStartUpPosition(int p) { m_startUpPosition = p; }
    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on);
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

    // Shows the form; a modal show returns when the form is hidden or unloaded. Without an owner a
    // modal form is owned by the main window (App::setMainWindow).
    void Show(int modal = vbModeless, QWidget* owner = nullptr);
    void Hide();
    bool isUnloaded() const { return m_unloaded; }
    void Refresh();

    // The control that has (or last had) the focus in this form.
    Control* ActiveControl() const;

    CommandButton* defaultButton() const;
    CommandButton* cancelButton() const;
    void setDefaultButton(CommandButton* b);
    void setCancelButton(CommandButton* b);

    // Shows a menu at (x, y) in the form's scale units (the mouse position when omitted) and returns
    // after the chosen item's Click has run. With vbPopupMenuRightButton the right button may choose.
    void PopupMenu(Menu* menu, int flags = 0);
    void PopupMenu(Menu* menu, int flags, double x, double y);

    // Used by Control::SetFocus on a form that is not shown yet.
    void setPendingFocus(QWidget* w) { m_pendingFocus = w; }

    // Runs QueryUnload and Unload (either may cancel), hides the form and deletes it later.
    // Returns false when a handler cancelled.
    bool unloadForm(int mode = vbFormCode);

signals:
    void FirstPaint();
    void Paint();
    void Resize();
    void Activate();
    void Deactivate();
    void QueryUnload(int& Cancel, int UnloadMode);
    void Unload(int& Cancel);
    void KeyDown(int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class FormClient;
    void paintClient(QPainter& p);
    void layoutClient();
    void placeForShow();
    bool runUnloadEvents(int mode);

    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QPointer<CommandButton> m_default;
    QPointer<CommandButton> m_cancel;
    QPointer<QWidget> m_pendingFocus;
    int m_borderStyle = vbSizable;
    int m_startUpPosition = vbStartUpOwner;
    int m_mousePointer = 0;
    bool m_keyPreview = false;
    bool m_firstPaintDone = false;
    bool m_inSetup = false;
    bool m_hideDuringSetup = false;
    bool m_inPaint = false;
    bool m_unloaded = false;
};

// Unload statement: unloads a form (see Form::unloadForm). Inside a form's own methods write
// vbf::Unload(this): the name Unload alone finds the form's Unload event.
bool Unload(Form* form);

} // namespace vbf
