/*
 * Maps message-box style bits to the answers their buttons give, and sends every box through the
 * installed modal seam, putting the product name in place of an empty title.
 */
#include "platform/runtime/MsgBox.h"

#include <QList>

namespace rt {

QList<int> msgBoxAnswers(int style) {
    switch (msgBoxButtons(style)) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    // Button codes with no case of their own, such as vbOKOnly (0) or 6 and above, offer OK alone.
    default: return {vbOK};
    }
}

int msgBoxDefaultAnswer(int style) {
    const QList<int> answers = msgBoxAnswers(style);
    const int index = msgBoxDefaultIndex(style);
    // A default index beyond the buttons falls back to the first answer. vbYesNo with
    // vbDefaultButton3 gives index 2 with two answers, so the result is vbYes.
    return index < answers.size() ? answers[index] : answers.front();
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    return modalSeam().messageBox(prompt, buttons, title.isEmpty() ? ProductName : title);
}

} // namespace rt
