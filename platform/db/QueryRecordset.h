#pragma once
// A dynaset or snapshot: the rows of a query (or of a whole table in entry order) read when it is
// opened, in the query's order. FindFirst evaluates its criteria on these rows. A dynaset of a
// table name can also add, edit and delete rows of that table.
#include "platform/db/RecordsetBase.h"
#include "platform/db/SqlDialect.h"

namespace dao {

class QueryRecordset : public RecordsetBase {
public:
    // A query: `translated` is its SQLite form, `params` its values.
    QueryRecordset(std::shared_ptr<Connection> connection, int type, const QString& name, const Translated& translated,
                   const Params& params);
    // All rows of a table.
    QueryRecordset(std::shared_ptr<Connection> connection, int type, std::shared_ptr<const TableInfo> table);

    int Type() const override { return type_; }
    QString Name() const override { return name_; }

    void FindFirst(const QString& criteria) override;
    void FindNext(const QString& criteria) override;
    void FindLast(const QString& criteria) override;

    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    void MovePrevious() override;
    bool BOF() const override { return live() == 0 || cur_ < 0; }
    bool EOF_() const override { return live() == 0 || cur_ >= rows_.size(); }
    long RecordCount() const override { return live(); }

    rt::Variant Fields(QAnyStringView name) const override;
    rt::Variant Fields(int index) const override;
    int FieldCount() const override { return names_.size(); }
    QString FieldName(int index) const override;
    void setField(QAnyStringView name, const rt::Variant& value) override;

    void AddNew() override;
    void Edit() override;
    void Update() override;
    void Delete() override;

    RowBookmark LastModified() const override;
    RowBookmark Bookmark() const override;
    void setBookmark(RowBookmark b) override;

private:
    // The values of the rows are kept in one array, row after row (`values_`), not as an array
    // per row: a register of many thousand rows is then one growing block instead of as many
    // small allocations, which the first query of a process pays for in fresh pages.
    struct Row {
        std::int64_t rowid = 0;
        bool deleted = false;
    };

    void readAll(sqlite3_stmt* s, const Translated* translated, bool withRowid);
    int live() const;
    int column(QAnyStringView name) const;
    const Row& current() const;
    void requireWritable() const;
    // Index of the first row from `from` in steps of `step` meeting the criteria, or -1.
    int find(const QString& criteria, int from, int step);
    void moveTo(int index, int step);  // the nearest row not deleted from index, in steps of step
    // Reads row `index` (or, at the end, a new row) again from the table.
    void refreshFrom(std::int64_t rowid, int index);
    const SqlValue& value(int row, int column) const { return values_[size_t(row) * names_.size() + column]; }

    int type_;
    QString name_;
    std::shared_ptr<const TableInfo> table_;  // set for a table's dynaset: rows are writable
    QStringList names_;
    QVector<JetType> types_;
    QVector<Row> rows_;
    std::vector<SqlValue> values_;
    int cur_ = -1;
    int deletedRows_ = 0;
    int lastModified_ = -1;
};

} // namespace dao
