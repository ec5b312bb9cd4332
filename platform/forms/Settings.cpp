/*
 * Reads and writes per-user texts through QSettings in INI format, keyed as "section/key". An
 * empty section or key is refused before the store is opened.
 */
#include "platform/forms/Settings.h"

#include "platform/forms/FormsError.h"

#include <QSettings>

namespace vbf {

namespace {
QString pathOf(const QString& section, const QString& key) {
    if (section.isEmpty() || key.isEmpty())
        raiseForms(errInvalidProcedureCall, QStringLiteral("设置的节和键不能为空"));
    // The section becomes the INI group and the key an entry inside it.
    return section + QLatin1Char('/') + key;
}
} // namespace

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue) {
    // Organisation and application are both appName, so each application name gets a file of its
    // own.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    const QVariant v = s.value(pathOf(section, key));
    return v.isValid() ? v.toString() : defaultValue;
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    s.setValue(pathOf(section, key), value);
    // Syncing first makes status() report a failure to write the file.
    s.sync();
    if (s.status() != QSettings::NoError)
        raiseForms(errInvalidProcedureCall, QStringLiteral("不能保存设置：%1\\%2").arg(section, key));
}

} // namespace vbf
