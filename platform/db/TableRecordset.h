#pragma once
// A table recordset: the rows of one table in the order of its current index (entry order when
// none is set), read live from the file at every move, so that it always shows what the file
// holds. The current row is kept by its key and row number; a move asks for the next key.
#include "platform/db/RecordsetBase.h"

namespace dao {

class TableRecordset : public RecordsetBase {
public:
    TableRecordset(std::shared_ptr<Connection> connection, std::shared_ptr<const TableInfo> table);
    ~TableRecordset() override;

    int Type() const override { return dbOpenTable; }
    QString Name() const override { return table_->name; }

    QString Index() const override;
    void setIndex(const QString& name) override;
    void Seek(QAnyStringView comparison, const rt::Variant& key1, const rt::Variant& key2,
              const rt::Variant& key3) override;

    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    void MovePrevious() override;
    bool BOF() const override { return empty_ || pos_ == Bof; }
    bool EOF_() const override { return empty_ || pos_ == Eof; }
    long RecordCount() const override;

    rt::Variant Fields(QAnyStringView name) const override;
    rt::Variant Fields(int index) const override;
    int FieldCount() const override { return table_->columns.size(); }
    QString FieldName(int index) const override;
    void setField(QAnyStringView name, const rt::Variant& value) override;

    void AddNew() override;
    void Edit() override;
    void Update() override;
    void Delete() override;

    RowBookmark LastModified() const override;
    RowBookmark Bookmark() const override;
    void setBookmark(RowBookmark b) override;

    void transactionRolledBack() override;
    void settle() const override;

private:
    enum Position { Row, Bof, Eof, NoCurrent, Deleted };

    struct Order {
        QStringList keys;      // key expressions, the row number last when keys may repeat
        QVector<int> columns;  // the column of each key (-1 for the row number)
        QString ascending, descending;
        QString after, before;  // conditions "key greater / less than the bound keys"
        QString seek[3];        // SQL of a seek on the first 1, 2, 3 index columns
    };

    void buildOrder();
    void moveBy(const QString& where, const QString& orderBy, bool bindKeys, Position ifNone);
    // Makes the row of a stepped statement current. The statement is kept unfinished and the
    // fields are read from it as they are asked for, until it is settled or moved on.
    void load(sqlite3_stmt* s);
    void dropLive() const;                 // finishes the held statement without copying
    void rememberKeys();                   // the order keys of the current row, for moves
    SqlValue cell(int sqlColumn) const;    // rowid at 0, then the columns
    void refreshRow() const;     // reads the row again when the file changed since
    int column(QAnyStringView name) const;
    rt::Variant valueAt(int column) const;
    SqlValue keyValue(int column) const;
    void releaseStatements() override;
    sqlite3_stmt* statement(const QString& text);

    std::shared_ptr<const TableInfo> table_;
    const IndexInfo* index_ = nullptr;
    Order order_;
    mutable Position pos_ = NoCurrent;
    bool empty_ = false;  // the last MoveFirst/MoveLast found no row: BOF and EOF both hold
    mutable SqlRow row_;  // rowid, then the columns, once copied out of the statement
    mutable sqlite3_stmt* live_ = nullptr;  // the stepped statement holding the current row
    mutable int lastColumn_ = -1;           // the field last asked for by name
    mutable quint64 rowGeneration_ = 0;
    SqlRow keys_;          // the order keys of the current (or last deleted) row
    std::int64_t lastModified_ = -1;
    QHash<QString, sqlite3_stmt*> statements_;
    sqlite3_stmt* seekStatements_[3] = {};  // of the current index, once prepared
};

} // namespace dao
