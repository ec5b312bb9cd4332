#pragma once
// The layout host over the forms layer: panels that are picture boxes and controls found by name
// and index. A control that is a plain widget (the drawn command buttons) is placed like a
// control of the forms layer, in the scale units of its container. The main window derives from it and adds what only it knows (the title-bar strip,
// the application state and the views' fitting routines); a fitting routine whose view is not
// built yet can be served by fitElasticFallback.
#include "pelora/layout/LayoutHost.h"

#include <QString>
#include <functional>

class QWidget;
namespace vbf {
class Control;
class PictureBox;
} // namespace vbf

namespace pelora::layout {

class PanelLayoutHost : public LayoutHost {
public:
    using PanelOf = std::function<vbf::PictureBox*(int index)>;
    // The control of that name and index anywhere in the window, or nullptr when not loaded.
    using ControlOf = std::function<QWidget*(const QString& name, int index)>;

    PanelLayoutHost(PanelOf panel, ControlOf control);

    int scaleMode(int panel) const override;
    void setScaleMode(int panel, int mode) override;
    double scaleWidth(int panel) const override;
    double scaleHeight(int panel) const override;
    double panelWidth(int panel) const override;
    double panelHeight(int panel) const override;
    Rect rect(int panel, Ctl c) const override;
    // A negative Width or Height is refused (the forms layer would clamp it to 0).
    void place(int panel, Ctl c, const Placement& p) override;
    int lowerBound(int panel, std::string_view name) const override;
    int upperBound(int panel, std::string_view name) const override;
    int alignment(int panel, Ctl c) const override;
    bool enabled(int panel, Ctl c) const override;
    double screenWidth() const override;
    double screenHeight() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;

    // Fits the elastic column of the grid that `routine` serves (and its heading grid) to the
    // grid's width, not below the routine's sample text. For the register the column follows the
    // current account's kind. Returns true when the width changed.
    bool fitElasticFallback(Fit routine, int arg);

    // The highest index looked for in a control array.
    static constexpr int kMaxArrayIndex = 255;

private:
    vbf::PictureBox& panelAt(int index) const;
    QWidget& widget(Ctl c) const;

    PanelOf m_panel;
    ControlOf m_control;
};

} // namespace pelora::layout
