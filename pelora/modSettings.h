#pragma once
// The main program's settings: texts in the per-user store under the application name gAppTitle,
// by section and key. Every read follows one rule: the stored text (or the default when the key is
// missing) is converted to the setting's type; a text that does not convert, or a value the
// setting does not accept, is replaced by the fall-back, which is written back at once. A missing
// key is never written by a read. Values adjusted after a correct read (a size cut to the screen)
// are the caller's business and are not written back.
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace settings {

// The text forms of the values, as written and as read back. A read gives nothing for a text
// that is unreadable as the type.
QString LongText(int32_t value);
QString SingleText(float value);
QString BoolText(bool value);
// A whole number; a fraction rounds to the nearest whole number, a half to the even neighbour;
// no number or beyond 32 bits is unreadable.
std::optional<int32_t> ReadLongText(const QString& text);
std::optional<float> ReadSingleText(const QString& text);
// "True"/"False" in any letter case, or a number (0 False, any other True).
std::optional<bool> ReadBoolText(const QString& text);

// Raw access to the store; both raise the store's error when it refuses.
QString Get(const QString& section, const QString& key, const QString& defaultText);
void Save(const QString& section, const QString& key, const QString& text);
// Saves and swallows a refusal of the store: for the load and shutdown, where every setting is
// handled on its own. Returns whether the store took it.
bool TrySave(const QString& section, const QString& key, const QString& text);

using LongAccept = std::function<bool(int32_t)>;

// A Long setting accepted when `accept` says so (always, without it); the fall-back defaults to
// the default.
int32_t ReadLong(const QString& section, const QString& key, int32_t defaultValue, const LongAccept& accept = {},
                 std::optional<int32_t> fallback = std::nullopt);
// A Long setting accepted within [low, high] (the indexes of an option menu).
int32_t ReadLongInRange(const QString& section, const QString& key, int32_t defaultValue, int32_t low, int32_t high);
float ReadSingle(const QString& section, const QString& key, float defaultValue);
bool ReadBool(const QString& section, const QString& key, bool defaultValue);
// A String setting; the store always gives text, so only a refusal of the store falls back.
QString ReadString(const QString& section, const QString& key, const QString& defaultValue);

void SaveLong(const QString& section, const QString& key, int32_t value);
void SaveSingle(const QString& section, const QString& key, float value);
void SaveBool(const QString& section, const QString& key, bool value);

} // namespace settings
