#pragma once
// The main window as the host of the views' layout rules: finds the controls of a panel by name
// and index and moves them in their container's units.
#include "pelora/layout/LayoutHost.h"

#include <functional>

class frmMain;
class QWidget;

class frmMainLayoutHost : public pelora::layout::LayoutHost {
public:
    explicit frmMainLayoutHost(frmMain& form) : m_form(form) {}

    int scaleMode(int panel) const override;
    void setScaleMode(int panel, int mode) override;
    double scaleWidth(int panel) const override;
    double scaleHeight(int panel) const override;
    double panelWidth(int panel) const override;
    double panelHeight(int panel) const override;
    pelora::layout::Rect rect(int panel, pelora::layout::Ctl c) const override;
    void place(int panel, pelora::layout::Ctl c, const pelora::layout::Placement& p) override;
    int lowerBound(int panel, std::string_view name) const override;
    int upperBound(int panel, std::string_view name) const override;
    int alignment(int panel, pelora::layout::Ctl c) const override;
    bool enabled(int panel, pelora::layout::Ctl c) const override;
    double screenWidth() const override;
    double screenHeight() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    double titleBarHeight() const override;
    pelora::layout::LayoutState state() const override;
    void fitColumns(pelora::layout::Fit routine, int mode, int arg = 0) override;
    void positionEditRowOverGrid() override;

    // The views' own fitting routines replace the plain fitting of the elastic column.
    std::function<bool(pelora::layout::Fit routine, int mode, int arg)> viewFitting;
    std::function<void()> editRowOverGrid;

private:
    QWidget* widget(pelora::layout::Ctl c) const;
    frmMain& m_form;
};
