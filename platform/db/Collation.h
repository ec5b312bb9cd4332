#pragma once
// The engine's text comparison and scalar functions, installed on every connection: the one
// collation of every text column (no regard to letter case, code page 936 order), the byte
// measure of TEXT (n) fields, the engine's LIKE patterns, and the dialect's functions the SQL
// texts may call.
#include <QString>

struct sqlite3;

namespace dao {

void installCollationAndFunctions(sqlite3* db);

// Name of the SQLite function that stands for the dialect's function `jetName` (IIf, Mid,
// Year...), or nullptr when the dialect's name is not one of them.
const char* functionFor(const char* jetName);

// The message of a LIKE whose pattern has a fault (the layer raises err::InvalidPattern for it).
bool isInvalidPatternMessage(const QString& sqliteMessage);

} // namespace dao
