/*
 * Passes text to and from the system clipboard through QGuiApplication's clipboard, which needs a
 * QGuiApplication to exist.
 */
#include "platform/forms/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vbf::Clipboard {

QString GetText() { return QGuiApplication::clipboard()->text(); }
void SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
void Clear() { QGuiApplication::clipboard()->clear(); }

} // namespace vbf::Clipboard
