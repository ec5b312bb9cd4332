/*
 * Keeps the installers in a list made on first use, so installers constructed at static
 * initialization in any file find it ready.
 */
#include "pelora/ViewInstaller.h"

#include <vector>

namespace {
std::vector<ViewInstaller::Install>& installers() {
    static std::vector<ViewInstaller::Install> list;
    return list;
}
} // namespace

ViewInstaller::ViewInstaller(Install install) { installers().push_back(std::move(install)); }

void ViewInstaller::InstallAll(frmMain& form) {
    for (const Install& install : installers())
        install(form);
}
