#pragma once
// The database types that the library's interface names, declared without the database layer's
// headers so that a caller of the vocabulary needs no more than this.

#include <memory>

namespace dao {
class Database;
class Recordset;
using DatabasePtr = std::shared_ptr<Database>;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao
