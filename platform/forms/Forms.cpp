/*
 * Lists the loaded forms by scanning the application's top-level widgets for Form objects not yet
 * marked unloaded, and runs pending events once for DoEvents.
 */
#include "platform/forms/Forms.h"

#include "platform/forms/Form.h"

#include <QApplication>

namespace vbf {

QList<Form*> Forms() {
    QList<Form*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<Form*>(w); f && !f->isUnloaded())
            out << f;
    return out;
}

void DoEvents() { QApplication::processEvents(); }

} // namespace vbf
