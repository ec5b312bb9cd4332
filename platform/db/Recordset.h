#pragma once
// A set of rows with a current row. Table recordsets (dbOpenTable) are a live view of one table
// in the order of their index, positioned with Seek. Dynasets and snapshots hold the rows of a
// query as read at opening, in the query's order (or the table's entry order), searched with
// FindFirst. Field values are Variants: Null for an empty field, Currency for CURRENCY, Date for
// DATETIME, Boolean for YESNO.
#include "platform/db/DaoTypes.h"
#include "platform/runtime/Variant.h"

#include <QAnyStringView>

namespace dao {

class Recordset {
public:
    virtual ~Recordset();

    virtual int Type() const = 0;  // dbOpenTable, dbOpenDynaset or dbOpenSnapshot
    virtual QString Name() const = 0;

    // Table recordsets: the name of the index that orders the rows and that Seek uses
    // (PrimaryIndex, a unique or foreign-key index of the table); empty for entry order.
    virtual QString Index() const;
    virtual void setIndex(const QString& name);  // 3800 for a name the table has no index of
    // Equality seek ("=" only) on the index's key columns, one to three values; the current row
    // becomes the first match in index order. NoMatch() tells whether one was found. 3019 without
    // an index set, 3001 for another comparison than "=".
    virtual void Seek(QAnyStringView comparison, const rt::Variant& key1,
                      const rt::Variant& key2 = rt::Variant::missing(),
                      const rt::Variant& key3 = rt::Variant::missing());

    // Dynasets and snapshots: the first (next...) row from the start (the current row) for which
    // the criteria, a WHERE condition in the engine's dialect, holds.
    virtual void FindFirst(const QString& criteria);
    virtual void FindNext(const QString& criteria);
    virtual void FindLast(const QString& criteria);

    bool NoMatch() const { return noMatch_; }

    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;
    virtual void MovePrevious() = 0;
    virtual bool BOF() const = 0;
    virtual bool EOF_() const = 0;  // EOF itself is the C library's macro
    virtual long RecordCount() const = 0;

    // Field values of the current row (3021 without one; 3265 for an unknown name). During
    // AddNew/Edit the pending values are read.
    virtual rt::Variant Fields(QAnyStringView name) const = 0;
    virtual rt::Variant Fields(int index) const = 0;
    virtual int FieldCount() const = 0;
    virtual QString FieldName(int index) const = 0;
    rt::Variant operator()(QAnyStringView name) const { return Fields(name); }

    // Sets a field of the pending row (after AddNew or Edit; 3020 otherwise). The value is
    // converted to the field's type at once: 3163 for a text too long, 3349 for a number out of
    // range, 3421 for a value that does not convert, 3164 for a COUNTER field.
    virtual void setField(QAnyStringView name, const rt::Variant& value) = 0;

    virtual void AddNew() = 0;
    virtual void Edit() = 0;          // 3021 without a current row
    virtual void Update() = 0;        // writes the pending row; key and reference errors here
    virtual void CancelUpdate() = 0;  // drops the pending row
    virtual void Delete() = 0;        // deletes the current row; it stays current as deleted
    virtual int EditMode() const = 0;

    virtual RowBookmark LastModified() const = 0;  // the row last added or changed here
    virtual RowBookmark Bookmark() const = 0;      // the current row (3021 without one)
    virtual void setBookmark(RowBookmark b) = 0;   // makes that row current

    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

protected:
    bool noMatch_ = false;
};

} // namespace dao
