#include "tarnix/OleColor.h"

#include "platform/forms/SystemColors.h"

namespace tarnix {

// One mapping of stored colours for the whole program: the forms layer's.
OleColor oleColorFromRgb(const QColor& color) { return vbf::oleColorOf(color); }

QColor resolveOleColor(OleColor value, const QPalette& palette) { return vbf::colorOf(value, palette); }

} // namespace tarnix
