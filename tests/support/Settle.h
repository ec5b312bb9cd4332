#pragma once
// Waiting as a user waits for a window to be ready, never for a fixed time or a fixed number of
// passes of the event queue.
class QWidget;

namespace testsupport {

// Waits until `window` (when given) is exposed at the size it was last given, the window system
// having answered (a second at most for the size: the program may keep a window smaller), and the event queue has run dry (for a second at most: an animated window never
// does): the layouts, resizes and paints queued by a change have been handled, as on a user's
// screen once it has settled. False when the window was not ready within `timeoutMs`.
bool settle(QWidget* window = nullptr, int timeoutMs = 5000);

} // namespace testsupport
