#pragma once
// Texts shared by the shell's dialogs: how a version is written (the new-version dialog, the about
// box and the splash) and how a failure is told to the user (the backup and the version check).
#include <QString>

namespace modDialogText {

// The minor number as it follows the major one, read like hundredths: a single digit other than 0
// gets a leading "0" (5 -> "05"), two digits ending in "0" lose it (50 -> "5"), others stay.
QString MinorVersionText(int minor);

// "1.05.3": major, minor text and revision, always three parts (the new-version dialog).
QString FullVersionText(int major, int minor, int revision);

// "版本:1.58" or "版本:1.58.3": the revision only when it is not 0 (about box and splash).
QString AboutVersionText(int major, int minor, int revision);

// What failed, a line break, an empty line, "可能原因是：", a line break and the reason.
QString FailureMessage(const QString& whatFailed, const QString& reason);

} // namespace modDialogText
