#pragma once
// The clipboard's text.
#include <QString>

namespace vbf::Clipboard {

QString GetText();
void SetText(const QString& text);
void Clear();

} // namespace vbf::Clipboard
