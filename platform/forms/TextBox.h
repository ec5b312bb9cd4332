#pragma once
// A text box: one line (QLineEdit) or several with a scroll bar (QPlainTextEdit), chosen when it is
// made, as MultiLine cannot change at run time.
//
// Change runs on every change of Text, by the user or by code. DataChanged is set by every such
// change and also by a write of the same text from code; only code clears it. MaxLength counts
// characters (0 = no limit). IMEMode vbIMEDisable switches the input method off.
#include "platform/forms/Control.h"

#include <QWidget>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

namespace vbf {

enum IMEModeConstants { vbIMENoOp = 0, vbIMEOn = 1, vbIMEOff = 2, vbIMEDisable = 3 };
enum TextAlignmentConstants { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class TextBox : public QWidget, public Control {
    Q_OBJECT
public:
    explicit TextBox(QWidget* container = nullptr, bool multiLine = false);

    QString Text() const;
    void setText(const QString& text);
    bool MultiLine() const { return m_plain != nullptr; }
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int n);
    // 0-based caret position and selection, in characters.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    // Replaces the selection (or inserts at the caret).
    void setSelText(const QString& text);
    bool Locked() const { return m_locked; }
    void setLocked(bool on);
    int IMEMode() const { return m_imeMode; }
    void setIMEMode(int mode);
    int Alignment() const { return m_alignment; }
    void setAlignment(int a);
    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString& c);
    bool DataChanged() const { return m_dataChanged; }
    // Clearing the mark also takes the text as the box's unchanged text: what it showed before the
    // user's next edit. RevertChanges shows that text again, unmarked, all of it selected.
    void setDataChanged(bool on);
    QString UnchangedText() const { return m_unchangedText; }
    void RevertChanges();

    // A one-line box's room for its text in pixels (its width less its frame and the margins
    // around the text), and the outer width in twips it needs to show `text` whole.
    int textRoom() const;
    double widthToShow(const QString& text) const;

    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* plainTextEdit() const { return m_plain; }

    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void onEditorTextChanged();
    void showSelection(bool on);
    bool multiLineEnter(QKeyEvent* ke);
    QWidget* editor() const;

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_plain = nullptr;
    int m_maxLength = 0;
    bool m_locked = false;
    int m_imeMode = vbIMENoOp;
    int m_alignment = vbLeftJustify;
    QString m_passwordChar;
    bool m_dataChanged = false;
    QString m_unchangedText;
    bool m_trimming = false;
};

// Routes a key event of an editor through KeyDown/KeyPress/KeyUp signals of a control: returns true
// when a handler swallowed the key (KeyCode or KeyAscii set to 0). Shared by the text, list and grid
// controls.
template <class C>
bool routeKeyEvent(C* control, QObject* target, QEvent* e);

} // namespace vbf

#include "platform/forms/KeyRouting.h"
