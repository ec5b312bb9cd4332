/*
 * Turns setting values into their stored texts and back, and reads settings from the per-user
 * store, replacing a stored text that is unreadable or not accepted. Every typed read goes through
 * readSetting: Get with the default's text, then a text reader, then the setting's acceptance
 * test, then the fall-back written through TrySave. Writes use Save, which raises the store's
 * error.
 */
#include "pelora/modSettings.h"

#include "pelora/modGlobal.h"
#include "platform/forms/Settings.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Rounding.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace settings {

QString LongText(int32_t value) { return QString::number(value); }

QString SingleText(float value) {
    // Seven significant digits, no exponent for the sizes stored here; "1234.5", "1440".
    return QString::number(double(value), 'g', 7);
}

QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

namespace {
// The C locale makes "." the decimal point whatever the user's locale. Blanks, non-numbers,
// infinities and NaN give no value.
std::optional<double> numberOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}
} // namespace

std::optional<int32_t> ReadLongText(const QString& text) {
    const auto d = numberOf(text);
    if (!d)
        return std::nullopt;
    // For example, "2.5" gives 2, "3.5" gives 4 and "0.5" gives 0. The range check runs after
    // rounding, so 2147483647.4 is still readable.
    const double r = rt::roundHalfEven(*d);
    if (r < double(std::numeric_limits<int32_t>::min()) || r > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(r);
}

std::optional<float> ReadSingleText(const QString& text) {
    const auto d = numberOf(text);
    // A value beyond float's range gives no value rather than infinity; a value within it may lose
    // digits as a float.
    if (!d || std::fabs(*d) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(*d);
}

std::optional<bool> ReadBoolText(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    // For example, "0" gives False, "-1" gives True and "yes" gives no value.
    if (const auto d = numberOf(t))
        return *d != 0;
    return std::nullopt;
}

QString Get(const QString& section, const QString& key, const QString& defaultText) {
    return vbf::GetSetting(gAppTitle, section, key, defaultText);
}

void Save(const QString& section, const QString& key, const QString& text) {
    vbf::SaveSetting(gAppTitle, section, key, text);
}

bool TrySave(const QString& section, const QString& key, const QString& text) {
    try {
        Save(section, key, text);
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

namespace {
// The reading rule for any type: read with the default, convert, check, else fall back and write
// the fall-back back. A store that cannot be read gives the default.
template <class T, class Convert, class Accept, class Text>
T readSetting(const QString& section, const QString& key, T defaultValue, T fallback, Convert convert,
              Accept accept, Text text) {
    QString stored;
    try {
        // Get is passed the default's text, so a missing key yields that text and takes the normal
        // conversion path.
        stored = Get(section, key, text(defaultValue));
    } catch (const rt::Error&) {
        return defaultValue;
    }
    const std::optional<T> value = convert(stored);
    if (value && accept(*value))
        return *value;
    // The fall-back is written only when the text did not convert or was not accepted. A failed
    // write is ignored.
    TrySave(section, key, text(fallback));
    return fallback;
}
} // namespace

int32_t ReadLong(const QString& section, const QString& key, int32_t defaultValue, const LongAccept& accept,
                 std::optional<int32_t> fallback) {
    // Without accept, every readable value is accepted.
    return readSetting<int32_t>(
        section, key, defaultValue, fallback.value_or(defaultValue), ReadLongText,
        [&](int32_t v) { return !accept || accept(v); }, LongText);
}

int32_t ReadLongInRange(const QString& section, const QString& key, int32_t defaultValue, int32_t low, int32_t high) {
    // With low 0 and high 2, for example, a stored "3" gives the default, which is written back.
    return ReadLong(section, key, defaultValue, [low, high](int32_t v) { return v >= low && v <= high; });
}

float ReadSingle(const QString& section, const QString& key, float defaultValue) {
    return readSetting<float>(
        section, key, defaultValue, defaultValue, ReadSingleText, [](float) { return true; }, SingleText);
}

bool ReadBool(const QString& section, const QString& key, bool defaultValue) {
    return readSetting<bool>(
        section, key, defaultValue, defaultValue, ReadBoolText, [](bool) { return true; }, BoolText);
}

// There is no conversion step, so only an error from the store returns the default.
QString ReadString(const QString& section, const QString& key, const QString& defaultValue) {
    try {
        return Get(section, key, defaultValue);
    } catch (const rt::Error&) {
        return defaultValue;
    }
}

// These use Save rather than TrySave, so an error from the store reaches the caller.
void SaveLong(const QString& section, const QString& key, int32_t value) { Save(section, key, LongText(value)); }
void SaveSingle(const QString& section, const QString& key, float value) { Save(section, key, SingleText(value)); }
void SaveBool(const QString& section, const QString& key, bool value) { Save(section, key, BoolText(value)); }

} // namespace settings
