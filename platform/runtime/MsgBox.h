#pragma once
// Message boxes in the platform's terms: style bits for buttons, icon and default button, and
// the answer as the number of the button pressed. Every box goes through the modal seam.
#include "platform/runtime/ModalSeam.h"

#include <QString>

namespace rt {

// The product name: the title of every message box unless a caller gives another.
inline const QString ProductName = QStringLiteral("Lumarin");

// Buttons
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
// Icons
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
// Default button
constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;
// Modality (every box here is application-modal)
constexpr int vbApplicationModal = 0;
constexpr int vbSystemModal = 4096;

// Answers
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// The parts of a style value.
inline int msgBoxButtons(int style) { return style & 0x0F; }
inline int msgBoxIcon(int style) { return style & 0x70; }
inline int msgBoxDefaultIndex(int style) { return (style & 0x300) >> 8; }  // 0-based
// The answers a style offers, in the order of its buttons (vbYesNo: vbYes, vbNo).
QList<int> msgBoxAnswers(int style);
// The answer of the style's default button.
int msgBoxDefaultAnswer(int style);

// Asks through the modal seam; an empty title is the product name.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});

} // namespace rt
