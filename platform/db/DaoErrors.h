#pragma once
// The database engine's error numbers, in one place. Every failure of the database layer is an
// rt::Error carrying one of these numbers and a description in the user's language.
#include <QString>

namespace dao {
namespace err {

constexpr long InvalidPattern = 93;            // a LIKE pattern with a "[" left open or a reversed range
constexpr long InvalidArgument = 3001;          // an argument the operation cannot use
constexpr long TableExists = 3010;              // CREATE TABLE of a table that is already there
constexpr long FileNotFound = 3024;             // the file to open does not exist
constexpr long DiskFull = 3026;                 // no space left on the disk
constexpr long InvalidPassword = 3031;          // not a valid password
constexpr long NoTransaction = 3034;            // commit or rollback without a transaction
constexpr long InvalidPath = 3044;              // the folder of the file does not exist
constexpr long FileInUse = 3045;                // the file is held by another opening
constexpr long CannotOpenFile = 3051;           // no permission to open or create the file
constexpr long UpdateWithoutEdit = 3020;        // Update or CancelUpdate without AddNew or Edit
constexpr long NoCurrentRecord = 3021;          // no current record
constexpr long DuplicateKey = 3022;             // a unique index or primary key would hold a value twice
constexpr long TooFewParameters = 3061;         // an unknown column name in an SQL text
constexpr long SyntaxError = 3075;              // the SQL text cannot be understood
constexpr long TableNotFound = 3078;            // no table or query of that name
constexpr long InvalidSqlStatement = 3129;      // not an SQL statement this engine runs
constexpr long FieldTooSmall = 3163;            // a value too long for its field
constexpr long FieldCannotBeUpdated = 3164;     // a field the engine fills itself (COUNTER)
constexpr long RecordDeleted = 3167;            // the current record has been deleted
constexpr long DatabaseExists = 3204;           // CreateDatabase on a path that exists
constexpr long RelatedRecordsExist = 3200;      // the record is referred to by rows of another table
constexpr long RelatedRecordRequired = 3201;    // the referenced record does not exist
constexpr long OperationNotSupported = 3251;    // not possible on this kind of recordset
constexpr long ItemNotFound = 3265;             // no field of that name
constexpr long NullNotAllowed = 3314;           // a required field got no value
constexpr long UnrecognizedFormat = 3343;       // not a database of this engine, or damaged
constexpr long NumericOverflow = 3349;          // a number outside the range of its field
constexpr long ObjectClosed = 3420;             // the database or recordset is closed
constexpr long ConversionError = 3421;          // a value that does not convert to the field's type
constexpr long NotAnIndex = 3800;               // the index name is not an index of the table
constexpr long ReadOnly = 3027;                 // the database or recordset cannot be written
constexpr long CannotRepair = 3049;
constexpr long NoCurrentIndex = 3019;          // Seek without an index set
constexpr long InvalidBookmark = 3159;         // a bookmark of no row
constexpr long CannotExecuteSelect = 3065;     // Execute of a SELECT             // the file is damaged beyond repair

// The engine's description of an error number; "|" in the text stands for `detail`.
QString description(long number, const QString& detail = {});

// Raises rt::Error(number, description(number, detail), "DAO").
[[noreturn]] void raise(long number, const QString& detail = {});

} // namespace err
} // namespace dao
