#pragma once
// The tables of a file as the engine sees them: columns with their field types and the named
// indexes of each table. Read from the SQLite schema and the layer's index list, kept until a
// statement changes the schema.
#include "platform/db/JetTypes.h"

#include <QAnyStringView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

struct sqlite3;

namespace dao {

struct ColumnInfo {
    QString name;
    JetType type = JetType::Untyped;
    int size = 0;          // TEXT (n): n bytes of code page 936
    bool notNull = false;
};

struct IndexInfo {
    QString name;          // the engine's name, e.g. PrimaryIndex
    QStringList columns;   // key columns in order
    bool unique = false;
    bool primary = false;
    bool foreign = false;
    QString sqlName;       // the SQLite index; empty when the key is the row number (COUNTER)
};

struct TableInfo {
    QString name;
    QVector<ColumnInfo> columns;
    QVector<IndexInfo> indexes;
    int counterColumn = -1;

    int columnIndex(QAnyStringView name) const;             // case-insensitive, -1 if none
    // The same, trying the column `hint` first (callers ask for the same or the next one often).
    int columnIndex(QAnyStringView name, int hint) const;
    const IndexInfo* index(const QString& name) const;       // case-insensitive
    const ColumnInfo* column(QAnyStringView name) const;
};

// The name of the layer's own table listing the engine's indexes.
inline constexpr const char* kIndexTable = "lumarin_indexes";
QString sqliteIndexName(const QString& table, const QString& index);

class Schema {
public:
    void setDatabase(sqlite3* db) { db_ = db; }
    // The table of that name (any letter case), or nullptr.
    std::shared_ptr<const TableInfo> table(const QString& name);
    QStringList tableNames();  // user tables in creation order
    void invalidate();
    quint64 version() const { return version_; }

private:
    void load();
    sqlite3* db_ = nullptr;
    bool loaded_ = false;
    quint64 version_ = 0;
    QStringList names_;
    QHash<QString, std::shared_ptr<TableInfo>> tables_;  // by lower-case name
};

} // namespace dao
