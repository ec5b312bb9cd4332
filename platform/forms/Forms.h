#pragma once
// The loaded forms and DoEvents.
#include <QList>

namespace vbf {

class Form;

// Every form that is loaded (made and not unloaded), shown or hidden.
QList<Form*> Forms();

// Lets waiting events run once (painting, timers, input), as a long loop does to keep the
// windows alive.
void DoEvents();

} // namespace vbf
