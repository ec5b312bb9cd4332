#pragma once
// The default workspace: creates and opens databases and runs the one transaction of the
// process. Transactions nest: BeginTrans inside an open transaction starts an inner one that
// CommitTrans merges into its outer one and Rollback undoes alone.
#include "platform/db/DaoTypes.h"

namespace dao {

class WorkspaceState;

class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Creates a new file and gives it back opened exclusively. `connect` is the locale text
    // (dbLangChineseSimplified) optionally followed by ";pwd=<password>". An existing file is
    // never touched: 3204. `options` is the file-format option (dbVersion30) and is accepted as is.
    DatabasePtr CreateDatabase(const QString& path, const QString& connect, int options = dbVersion30);

    // Opens a file. `exclusive` holds it against every other opening, in this process or another,
    // until the database is closed; `connect` carries the password as ";pwd=<password>".
    // Errors: 3024 no such file, 3031 wrong password, 3343 not a database of this engine,
    // 3045 held by another opening.
    DatabasePtr OpenDatabase(const QString& path, bool exclusive = false, bool readOnly = false,
                             const QString& connect = {});

    void BeginTrans();
    void CommitTrans();  // 3034 without a transaction
    void Rollback();     // 3034 without a transaction; pending AddNew/Edit buffers are dropped

    int TransactionLevel() const;  // 0 when no transaction is open

    WorkspaceState& state();

private:
    std::unique_ptr<WorkspaceState> d;
};

} // namespace dao
