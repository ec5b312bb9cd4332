#pragma once
// Schema statements of the engine's dialect (CREATE TABLE with the engine's types and named
// constraints, ALTER TABLE ... ADD CONSTRAINT / ADD COLUMN, CREATE INDEX, DROP TABLE, DROP INDEX)
// carried out on SQLite with the same result: the types, ranges and text sizes enforced, and every
// named constraint kept as a named index of its table.
#include "platform/db/SqlLexer.h"

namespace dao {

class Connection;

// True when the statement is one of the schema statements above.
bool isSchemaStatement(const sql::Tokens& tokens);
void executeSchemaStatement(Connection& connection, const sql::Tokens& tokens);

// Creates the layer's own index list in a new file.
void createIndexTable(Connection& connection);

} // namespace dao
