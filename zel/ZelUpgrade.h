#pragma once
// Bringing a data file written by an older version up to date. Every opening runs it, whatever
// version the file carries: each step looks at the file's content (a missing table, a row that
// holds an old value, a missing built-in definition) and changes only what is out of date, so a
// current file passes through unchanged. A step that fails is skipped without a message; the
// next opening tries it again.
#include "platform/db/DaoTypes.h"

class clsZel;

namespace zel {

// The content steps: budget tables, reserved category headings, and the built-in chart-and-
// report definitions (date ranges, new names, the kinds added by later versions). A built-in
// definition is found by its group and kind, so a user's favourite of the same kind is never
// taken for it. The definitions are written through `zel`'s record operation for them.
void UpgradeDataFile(clsZel& zel, const dao::DatabasePtr& db);

// Writes the library's version into the identity row where it differs. The opening calls it
// only once everything else has succeeded, so a failed opening leaves the old version in the
// file. Raises the engine's error.
void StampLibraryVersion(const dao::DatabasePtr& db);

} // namespace zel
