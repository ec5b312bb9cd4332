#pragma once
// The main window as the host of the views' layout rules: its panels and controls by name and
// index (the forms layer's host), with what only the main window knows: the title-bar strip, the
// application state the rules read and the views' fitting routines.
#include "pelora/layout/PanelLayoutHost.h"

#include <functional>

class frmMain;

class frmMainLayoutHost : public pelora::layout::PanelLayoutHost {
public:
    explicit frmMainLayoutHost(frmMain& form);

    double titleBarHeight() const override;
    pelora::layout::LayoutState state() const override;
    void fitColumns(pelora::layout::Fit routine, int mode, int arg = 0) override;
    void positionEditRowOverGrid() override;

    // The views' own fitting routines replace the plain fitting of the elastic column; each
    // returns false for a routine its view does not serve yet.
    std::function<bool(pelora::layout::Fit routine, int mode, int arg)> viewFitting;
    std::function<void()> editRowOverGrid;

private:
    frmMain& m_form;
};
