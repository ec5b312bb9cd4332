#pragma once
// Record numbers of the numbered master tables and the small rules that go with them.
#include <QString>

#include "platform/db/DaoTypes.h"
#include "platform/runtime/Variant.h"

namespace zel {

// The primary-key number for a new row of `table` (spelled exactly as the table's name; its key
// column is the name followed by "Number"). 16-bit tables take -32768..32767, 8-bit tables 0..255.
// The largest number in use plus one while that lies below the top, else the smallest minus one
// while that lies above the bottom, else the lowest gap. Reads only.
// Raises zelENInvalidPara (no database, unknown table), zelENTableIsFull (every number taken) and
// zelENFatalErr for any other failure.
rt::Variant GetNewNumber(const dao::DatabasePtr& db, const QString& table);

// True for the account types 0 to 9.
bool IsValidAccountType(long value);

// True for 0, 1 and 2.
bool IsValidZeroToTwo(long value);

// The text without leading and trailing blanks (U+0020 only).
QString TrimBlanks(const QString& text);

// True when `number` without surrounding blanks is not empty and holds only the digits 0 to 9.
bool IsCheckNumberText(const QString& number);

// The check number that follows `number` ("0099" gives "100"), or the empty text when `number` is
// not a check number, does not fit 32 bits, or the result would be longer than eight characters.
QString NextCheckNumberAfter(const QString& number);

} // namespace zel
