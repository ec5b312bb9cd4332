#pragma once
// The per-user settings store: texts by application, section and key, on QSettings (an INI file in
// the user's configuration folder, one per application name).
#include <QString>

namespace vbf {

// The stored text, or `defaultValue` when the key is not there.
QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue = {});
// Writes the text and flushes it to the store at once.
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);

} // namespace vbf
