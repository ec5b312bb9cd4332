#pragma once
// The sample household that ships with the program: a family of three in Beijing over the year
// that ends on `today`, written through the data-file library's own operations.
#include "platform/runtime/DateTime.h"

#include <QString>
#include <cstdint>

namespace sample {

// Writes the household into the new file at `path` (which must not exist) and closes it properly.
// The same seed and day always give the same file. Raises the library's error, or
// std::runtime_error when the file cannot be created.
void writeSampleHousehold(const QString& path, rt::Date today, uint32_t seed);

} // namespace sample
