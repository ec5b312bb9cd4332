// The views' set-up at load: remembered options, grid headings, sample widths and choosers.
#include "pelora/frmMain.h"

#include "pelora/modGlobal.h"

void frmMain::SetupViewsAtLoad() {}
