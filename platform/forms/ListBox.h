/*
 * Combines QListWidget, Control and ListCore. The protected overrides map ListCore's item
 * primitives onto the widget's rows, with ItemData held in each item's Qt::UserRole.
 */
#pragma once
// A list box: one selected item, ListIndex whose every write raises Click, sorted AddItem,
// ItemData, DblClick and the key events.
#include "platform/forms/Control.h"
#include "platform/forms/ListCore.h"

#include <QListWidget>

namespace vbf {

class ListBox : public QListWidget, public Control, public ListCore {
    Q_OBJECT
public:
    explicit ListBox(QWidget* container = nullptr);

    // The selected item's text ("" with none).
    QString Text() const { return List(ListIndex()); }
    int TopIndex() const;
    void setTopIndex(int index);

    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    // KeyCode is passed by reference: a handler that sets it to 0 makes routeKeyEvent consume the
    // key.
    void KeyDown(int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);
    // A handler may zero KeyAscii to swallow the character, or change it, in which case a
    // replacement key event carries the new character.
    void KeyPress(int& KeyAscii);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

    int itemCount() const override { return count(); }
    QString itemText(int i) const override { return item(i)->text(); }
    void setItemText(int i, const QString& t) override { item(i)->setText(t); }
    std::int32_t itemData(int i) const override;
    void setItemDataValue(int i, std::int32_t v) override;
    void insertItemAt(int i, const QString& t) override;
    void removeItemAt(int i) override;
    void clearItems() override;
    void showListIndex(int index) override;
    void listIndexWritten() override { emit Click(); }

private:
    bool m_syncing = false;
};

} // namespace vbf
