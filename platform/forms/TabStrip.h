#pragma once
// A tab strip: tabs with keys and captions (1-based), BeforeClick that can cancel a change of tab,
// by the user or by code, and Click after the change.
#include "platform/forms/Control.h"

#include <QTabBar>

namespace vbf {

class TabStrip : public QTabBar, public Control {
    Q_OBJECT
public:
    struct Tab {
        QString Key;
        QString Caption;
        QString Tag;
        int Index = 0; // 1-based
    };

    explicit TabStrip(QWidget* container = nullptr);

    // Adds a tab at the end; keys are unique (error 35602).
    Tab Add(const QString& key, const QString& caption);
    Tab Tabs(int index) const;
    Tab Tabs(const QString& key) const;
    int TabsCount() const { return count(); }
    Tab SelectedItem() const;
    // Selects a tab by 1-based index; BeforeClick may cancel. Returns whether the tab changed.
    bool setSelectedItem(int index);
    bool setSelectedItem(const QString& key);

    void raiseGotFocus() override { emit GotFocus(); }
    void raiseLostFocus() override { emit LostFocus(); }

signals:
    void BeforeClick(int& Cancel);
    void Click();
    void GotFocus();
    void LostFocus();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    int indexOfKey(const QString& key) const;
    bool trySelect(int zeroBased);
};

} // namespace vbf
