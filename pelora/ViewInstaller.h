#pragma once
// The views' modules plug themselves into the main window here: each module defines one
// installer at namespace scope, named after its file so that files compiled together never
// define the same name,
//
//     static const ViewInstaller installModBudget([](frmMain& f) { f.viewHooks[wndBudget].show = ...; });
//
// and the main window runs every installer once, when it is made (after its controls exist,
// before its load). Installers run in no set order: each touches only its own view's hooks,
// controls and events.
#include <functional>

class frmMain;

class ViewInstaller {
public:
    using Install = std::function<void(frmMain&)>;
    explicit ViewInstaller(Install install);
    // Runs every installer on a newly made main window.
    static void InstallAll(frmMain& form);
};
