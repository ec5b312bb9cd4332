#pragma once
// A toolbar: buttons with keys, captions, tool tips and pictures from an image list; ButtonClick
// passes the button pressed.
#include "platform/forms/Control.h"

#include <QToolBar>
#include <memory>
#include <vector>

class QAction;

namespace vbf {

class ImageList;

enum ToolbarButtonStyle { tbrDefault = 0, tbrCheck = 1, tbrButtonGroup = 2, tbrSeparator = 3, tbrPlaceholder = 4 };

class ToolbarButton {
public:
    ToolbarButton(QAction* action, QString key, int index) : m_action(action), m_key(std::move(key)), m_index(index) {}
    QString Key() const { return m_key; }
    int Index() const { return m_index; }
    QString Caption() const;
    void setCaption(const QString& c);
    QString ToolTipText() const;
    void setToolTipText(const QString& t);
    bool Enabled() const;
    void setEnabled(bool on);
    bool Visible() const;
    void setVisible(bool on);
    // Pressed state of a check or group button.
    bool Value() const;
    void setValue(bool on);
    QString Tag() const { return m_tag; }
    void setTag(const QString& t) { m_tag = t; }
    QAction* action() const { return m_action; }

private:
    QAction* m_action;
    QString m_key;
    int m_index;
    QString m_tag;
};

class Toolbar : public QToolBar, public Control {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* container = nullptr);
    ~Toolbar() override;

    void setImageList(ImageList* images) { m_images = images; }
    // Adds a button at the end; image is a key of the image list (or empty).
    ToolbarButton& Add(const QString& key, const QString& caption = {}, int style = tbrDefault, const QString& image = {});
    // By key or 1-based index (error 35601 when missing).
    ToolbarButton& Buttons(const QString& key);
    ToolbarButton& Buttons(int index);
    int ButtonsCount() const { return int(m_buttons.size()); }

signals:
    void ButtonClick(vbf::ToolbarButton* Button);

private:
    ImageList* m_images = nullptr;
    std::vector<std::unique_ptr<ToolbarButton>> m_buttons;
};

} // namespace vbf
