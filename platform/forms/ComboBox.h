#pragma once
// A combo box: Style 0 (editable text with a list) or 2 (a drop-down list).
//
// Click runs on every write of ListIndex by code and on every choice of the user (mouse, arrow and
// page keys on the closed box). Text is independent of ListIndex: typing never resets ListIndex,
// and writing ListIndex puts the item's text into Text. On Style 2 Text can only be set to an
// item's text (error 383 otherwise). Change runs for every change of the editable text, by the user
// or by code. DropDown runs before the list opens. There is no automatic completion. DataChanged is
// set by every change of text or selection and cleared only by code.
#include "platform/forms/Control.h"
#include "platform/forms/ListCore.h"

#include <QComboBox>

namespace vbf {

enum ComboBoxStyle { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

class ComboBox : public QComboBox, public Control, public ListCore {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* container = nullptr, int style = vbComboDropdown);

    using QComboBox::setStyle;
    // Both bases have setItemData: a 32-bit value is the list's ItemData, a QVariant the widget's role data.
    using ListCore::setItemData;
    using QComboBox::setItemData;
    int Style() const { return m_style; }
    void setStyle(int style);
    QString Text() const;
    void setText(const QString& text);
    bool Locked() const { return m_locked; }
    void setLocked(bool on);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    // Replaces the selection of the editable text (or inserts at the caret), as a paste does;
    // Change runs. A drop-down list (Style 2) has no editable text: error 383.
    void setSelText(const QString& text);
    bool DataChanged() const { return m_dataChanged; }
    void setDataChanged(bool on) { m_dataChanged = on; }

    // The outer width in twips at which the box shows `text` whole, unscrolled, as
    // TextBox::widthToShow: the text's own width and what is drawn around it (frame, drop button,
    // the line edit's margins and caret).
    double widthToShow(const QString& text) const;

    void showPopup() override;
    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

signals:
    void Click();
    void Change();
    void DropDown();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    int itemCount() const override { return count(); }
    QString itemText(int i) const override { return QComboBox::itemText(i); }
    void setItemText(int i, const QString& t) override;
    std::int32_t itemData(int i) const override;
    void setItemDataValue(int i, std::int32_t v) override;
    void insertItemAt(int i, const QString& t) override;
    void removeItemAt(int i) override;
    void clearItems() override;
    void showListIndex(int index) override;
    void listIndexWritten() override;

private:
    void onUserIndexChanged(int index);
    void connectEditor();
    void noteTextChange();
    template <class F> void keepingText(F&& change);

    int m_style = vbComboDropdown;
    bool m_locked = false;
    bool m_dataChanged = false;
    int m_syncing = 0; // > 0 while code changes the widget
    QString m_reportedText;
};

} // namespace vbf
