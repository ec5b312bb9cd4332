#pragma once
// The shared frame of the record operations: kind checks, finding the row, one engine transaction
// around the writes, the look-up recordsets the operation opens itself, argument conversions and
// the clean-up on failure (cancel the pending row, roll back, close what was opened, map the
// engine's "value too large" error 3163 to zelENDataIsTooBig).
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/db/Dao.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"
#include "zel/ZelEnums.h"

namespace zel {

// The prefix that lists put before subcategory and classification sub-item names; no category
// or classification item name may begin with it.
inline const QString kListPrefix = QStringLiteral("  -");

// Raises one of the library's error numbers.
[[noreturn]] void fail(long number);

// Closes a recordset when it goes out of scope (errors while closing are swallowed).
class ScopedClose {
public:
    explicit ScopedClose(dao::RecordsetPtr rs) : m_rs(std::move(rs)) {}
    ~ScopedClose();
    ScopedClose(const ScopedClose&) = delete;
    ScopedClose& operator=(const ScopedClose&) = delete;

private:
    dao::RecordsetPtr m_rs;
};

// A number as the library joins it into SQL text: one blank before a number that is not
// negative (" 7"), the minus sign otherwise ("-32768").
QString sqlNumber(long n);

// Argument conversions. Each raises zelENInvalidPara where the value does not convert (Null
// included where the column takes no Null).
long argLong(const rt::Variant& v);
QString argText(const rt::Variant& v);
// Null stays Null; any other value converted to text, currency or date.
rt::Variant argTextOrNull(const rt::Variant& v);
rt::Variant argCurrencyOrNull(const rt::Variant& v);
rt::Currency argCurrency(const rt::Variant& v);
rt::Variant argDateOrNull(const rt::Variant& v);

// A name argument: converted to text (zelENInvalidPara, Null included); the empty text raises
// zelENNameCannotBeEmpty. Blanks are kept: a name of blanks is a name.
QString argName(const rt::Variant& v);

inline bool given(const rt::Variant& v) { return !v.isMissing(); }

// The caller's in/out number argument as the frame takes it: null when it was left out.
inline rt::Variant* outNumber(rt::Variant& v) { return v.isMissing() ? nullptr : &v; }

// The key of the row being edited, none for a new row.
inline std::optional<long> ownKey(bool isNew, long number)
{
    return isNew ? std::nullopt : std::optional<long>(number);
}

// A text column and its argument, for the runs of optional text columns of a table.
using TextColumn = std::pair<const char*, const rt::Variant*>;

class RecordFrame {
public:
    // The kinds of the six-kind operations.
    static bool isNewKind(long kind) { return kind == zelMTRTNew || kind == zelMTRTIfCanNew; }

    RecordFrame(const dao::DatabasePtr& db, const dao::RecordsetPtr& rec);
    ~RecordFrame();
    RecordFrame(const RecordFrame&) = delete;
    RecordFrame& operator=(const RecordFrame&) = delete;

    // Runs `body`; on any failure cleans up (closes look-ups, cancels the pending row, rolls back)
    // and raises again, with 3163 mapped to zelENDataIsTooBig when `mapTooBig`.
    bool run(const std::function<bool()>& body, bool mapTooBig = true);

    // Steps common to the six-kind operations: the kind and both objects.
    void checkKindAndObjects(long kind);
    // The free number of `table`; none (or Null) raises zelENTableIsFull.
    long newNumber(const QString& table);
    // The own number argument: missing raises zelENWantingPara, not a number zelENInvalidPara;
    // seeks it on PrimaryIndex of the caller's recordset (no match: zelENInvalidPara).
    long seekOwnRow(const rt::Variant& varNumber);

    // Begins the transaction, AddNew on the caller's recordset and sets the key column.
    void beginNew(const QString& keyField, long number);
    // Begins the transaction and Edit on the caller's recordset (which stands on the found row).
    void beginEdit();
    void beginTrans();
    // Update on the caller's recordset, then commit.
    void updateAndCommit();
    // Update only (the transaction stays open for further statements).
    void update();
    void commit();

    // Writes a column of the pending row.
    void setField(const QString& name, const rt::Variant& value);
    // Writes each given text argument to its column: Null clears, other values as text.
    void setTextColumns(std::initializer_list<TextColumn> columns);
    // Reads a column of the caller's current row.
    rt::Variant field(const QString& name) const;

    // Runs a statement on the database without the engine's fail-on-error option.
    void execute(const QString& sql);
    // Deletion: begins the transaction, runs the statements in order (the last one removes the
    // row itself), checks that the row is really gone, commits. A row that is still there (a
    // reference that no statement cleared) rolls everything back and raises the engine's
    // "related records exist" error, so that a delete never reports success it did not make.
    void deleteRow(const QStringList& statements, const QString& table, long number);

    // A look-up table recordset of the operation's own, closed by the frame at the end.
    dao::RecordsetPtr openTable(const QString& table);
    // Seeks keys on `index` of a look-up table recordset of `table`; true when a row matches.
    bool rowExists(const QString& table, const QString& index, const QList<rt::Variant>& keys);

    // Raises `error` when the unique index of `table` holds `keys` in a row other than the one
    // being edited (`ownKey`, none for New).
    void requireKeyFree(const QString& table, const QString& index, const QList<rt::Variant>& keys,
                        const QString& keyField, std::optional<long> ownKey,
                        long error = zelENNameIsBeingUsed);
    // True when the query yields any row; user text goes in `params`, never into `sql`.
    bool anyRow(const QString& sql, const dao::Params& params = {});

    const dao::DatabasePtr& db() const { return m_db; }

private:
    void cleanup() noexcept;
    // Uniqueness of a name: true when a row other than the one with `ownKey` in `keyField`
    // holds `keys` on the unique index (the row being edited is left out, so a rename that only
    // changes letter case is allowed).
    bool keyTakenByOther(const QString& table, const QString& index,
                         const QList<rt::Variant>& keys, const QString& keyField,
                         std::optional<long> ownKey);

    dao::DatabasePtr m_db;
    dao::RecordsetPtr m_rec;
    std::vector<dao::RecordsetPtr> m_lookups;
    bool m_transOpen = false;
    bool m_editPending = false;
};

// What one six-kind operation adds to the frame. Hooks left empty do nothing.
struct RecordSpec {
    QString table;     // the operation's own table, also the name for the free-number rule
    QString keyField;  // its key column
    // New, after the IfCanNew answer: the required arguments.
    std::function<void()> requireNew;
    // New, right after AddNew and the key: columns every new row receives.
    std::function<void()> initNew;
    // Edit, Delete and their checks, on the found row: refusals of a reserved row.
    std::function<void(long number)> checkFound;
    // Delete and IfCanDel: the preconditions of a deletion.
    std::function<void(long number)> checkDelete;
    // Delete: the statements, dependent rows first, the row itself last.
    std::function<QStringList(const QString& n)> deleteStatements;
    // Delete done by the operation itself instead of the statements (begins its own transaction
    // through the frame and commits).
    std::function<void(long number)> deleteRow;
    // New and Edit: the column rules, in parameter order, on the pending row.
    std::function<void(bool isNew, long number)> columns;
    // New and Edit: after the row's Update, before the commit.
    std::function<void(bool isNew, long number)> afterUpdate;
};

// Runs a six-kind operation through the frame: kind and objects, the free number or the found
// row, the check-only answers, the deletion, or the columns with Update and commit. For New the
// new number is stored in *varNumber when the caller passed it (varNumber not null).
bool runRecordOperation(RecordFrame& frame, long kind, rt::Variant* varNumber,
                        const RecordSpec& spec);

// The tables of investment vocabulary kept by users beside reserved rows (price types,
// account-item types): an attribute that is 0 for a user's row, a basic account type that may
// only be investment, and a name unique within that basic type.
struct TypedNameColumns {
    QString table;
    QString keyField;
    QString attrField;
    QString nameField;
    QString nameIndex;
};

// The spec of such a table: New requires the basic type and the name; a row whose attribute is
// not 0 is reserved; the attribute argument accepts 255 (no change) and 0, the basic type 0 (no
// change) and investment. The name and comment are held by reference and must outlive the spec.
RecordSpec typedNameSpec(RecordFrame& frame, const TypedNameColumns& columns, long attr, long basicType, const rt::Variant& name,
                         const rt::Variant& comment);

// Seeks with one to three keys on the recordset's current index.
void seekKeys(const dao::RecordsetPtr& rs, const QList<rt::Variant>& keys);

} // namespace zel
