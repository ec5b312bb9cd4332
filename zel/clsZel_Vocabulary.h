#pragma once
// Helpers shared by the vocabulary queries: the variants they answer with and the comparison of
// texts from the fixed tables (UTF-8 literals in the source).

#include <cstdint>
#include <initializer_list>
#include <vector>

#include <QString>

#include "platform/runtime/Variant.h"

namespace zel::vocabulary {

inline rt::Variant empty() { return rt::Variant(); }
inline rt::Variant text(const char* utf8) { return rt::Variant(QString::fromUtf8(utf8)); }
inline rt::Variant boolean(bool value) { return rt::Variant(value); }
inline rt::Variant longValue(int32_t value) { return rt::Variant(value); }
rt::Variant integer(int16_t value);

// A new collection of 32-bit numbers in the given order (see clsZel.h for its form), and Nothing.
rt::Variant collection(const std::vector<int32_t>& values);
rt::Variant nothing();

// A text from a table, or Empty where the table has none (nullptr).
inline rt::Variant textOrEmpty(const char* utf8) { return utf8 ? text(utf8) : empty(); }

inline bool is(const QString& name, const char* utf8) { return name == QLatin1String(utf8); }

inline bool isOneOf(int32_t value, std::initializer_list<int32_t> values) {
    for (int32_t v : values)
        if (v == value)
            return true;
    return false;
}

} // namespace zel::vocabulary
