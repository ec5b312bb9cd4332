#pragma once
// Constants and handle types shared by the engine, workspace, database and recordset classes.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>
#include <cstdint>

namespace rt { class Variant; }

namespace dao {

class Workspace;
class Database;
class Recordset;
using DatabasePtr = std::shared_ptr<Database>;
using RecordsetPtr = std::shared_ptr<Recordset>;

// Kinds of recordset (OpenRecordset's type argument).
enum RecordsetTypeEnum {
    dbOpenTable = 1,     // a live view of one table in the order of its current index; Seek
    dbOpenDynaset = 2,   // the rows of a table or query read at opening; FindFirst; writable on a table
    dbOpenSnapshot = 4,  // like a dynaset, read-only
};

// Execute options.
enum : int {
    dbFailOnError = 128,  // all or nothing: the first refused row fails the whole statement
};

// CreateDatabase options (accepted for the file-format argument; one format exists).
enum : int { dbVersion30 = 32 };

// Recordset::EditMode values.
enum EditModeEnum { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

// Locale part of CreateDatabase's connect argument for a Simplified Chinese file.
inline const QString dbLangChineseSimplified = QStringLiteral(";LANGID=0x0804;CP=936;COUNTRY=0");

// A position in a recordset, as given by Bookmark() and LastModified().
using RowBookmark = std::int64_t;

// Values bound to the "?" placeholders of an SQL text, in order.
using Params = std::vector<rt::Variant>;

} // namespace dao
