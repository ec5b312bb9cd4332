#pragma once
// Makes the open file refuse one kind of reading, through the engine itself, as an unreadable file
// would: every query that reads all of a table's columns and picks its rows by one of them (the
// column is read for the row and again for the condition) is refused when it is prepared. Table
// recordsets (which read rows in their index order) and queries that read a column or two still
// read. The chart-and-report builders read the categories of one type that way ("SELECT * FROM
// Category WHERE CategoryType=..."); the views' totals and the library's look-up tables do not.
#include <sqlcipher/sqlite3.h>

#include <QString>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace refusedreading {

class RefusedSelection {
public:
    RefusedSelection(const dao::DatabasePtr& db, const QString& table, const QString& column)
        : db_(db), table_(table.toUtf8()), column_(column.toUtf8())
    {
        // Setting an authorizer makes every prepared statement be prepared again before its next
        // run, so statements kept from earlier readings meet the refusal too.
        sqlite3_set_authorizer(db_->connection().db(), &RefusedSelection::authorize, this);
    }
    ~RefusedSelection()
    {
        if (db_ && db_->IsOpen())
            sqlite3_set_authorizer(db_->connection().db(), nullptr, nullptr);
    }
    RefusedSelection(const RefusedSelection&) = delete;
    RefusedSelection& operator=(const RefusedSelection&) = delete;

    int refused() const { return refused_; }

private:
    // The column read a second time by one statement: for its rows and for its condition.
    static int authorize(void* self, int action, const char* table, const char* column, const char*, const char*)
    {
        auto* me = static_cast<RefusedSelection*>(self);
        if (action == SQLITE_SELECT) {
            me->reads_ = 0;
            return SQLITE_OK;
        }
        if (action != SQLITE_READ || !table || !column || me->table_ != table || me->column_ != column)
            return SQLITE_OK;
        if (++me->reads_ < 2)
            return SQLITE_OK;
        ++me->refused_;
        return SQLITE_DENY;
    }

    dao::DatabasePtr db_;
    QByteArray table_, column_;
    int reads_ = 0;
    int refused_ = 0;
};

} // namespace refusedreading
