#pragma once
// Runs a translated write statement with the engine's two behaviours: with fail-on-error all or
// nothing; without it the rows a key, reference or field rule refuses are passed over one by one
// and the others changed.
#include "platform/db/SqlDialect.h"

namespace dao {

// Binds the values of the "?" placeholders; a value compared with or given to a CURRENCY field is
// bound as ten-thousandths, a date as the stored day number. 3061 when values are missing.
void bindParams(sqlite3_stmt* s, const Params& params, const QVector<JetType>& types);

// Returns the number of rows changed.
long runWrite(Connection& c, const Translated& statement, const Params& params, bool failOnError);

// Runs the statement once per set of values, all or nothing; returns the rows changed in all.
long runWriteEach(Connection& c, const Translated& statement, const std::vector<Params>& rows);

} // namespace dao
