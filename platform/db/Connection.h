#pragma once
// One open file: the SQLite connection with its key, the exclusive lock, the statement cache,
// the schema as the engine sees it, and the recordsets open on it. Shared by the Database
// object and its recordsets; internal to the layer.
#include "platform/db/DaoTypes.h"
#include "platform/db/JetTypes.h"
#include "platform/db/Schema.h"

#include <QHash>
#include <QString>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

class RecordsetBase;

// What a statement did, so that a refused row is reported with the right number.
enum class StatementKind { Read, Insert, Update, Delete, Schema };

class Connection {
public:
    struct OpenOptions {
        QString path;
        QString password;  // empty: the file is not encrypted
        bool exclusive = false;
        bool readOnly = false;
        bool create = false;
    };
    explicit Connection(const OpenOptions& options);  // raises the engine's opening errors
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return db_; }
    const QString& path() const { return options_.path; }
    bool isOpen() const { return db_ != nullptr; }
    void ensureOpen() const;  // 3420 after Close
    void close();

    // Runs SQL with no result rows; errors are raised as engine errors for `kind`.
    void exec(const QString& sql, StatementKind kind = StatementKind::Schema);

    // A prepared statement for `sql`, kept for reuse; give it back with release().
    sqlite3_stmt* prepare(const QString& sql);
    void release(sqlite3_stmt* stmt);
    void clearStatementCache();

    // Steps `stmt`; true for a row, false when done; raises the engine error otherwise.
    bool step(sqlite3_stmt* stmt, StatementKind kind);
    // Raises the engine error for the SQLite result `rc` of the last call on this connection.
    [[noreturn]] void raiseLast(int rc, StatementKind kind, const QString& context = {}) const;

    Schema& schema() { return schema_; }

    long recordsAffected() const { return recordsAffected_; }
    void setRecordsAffected(long n) { recordsAffected_ = n; }

    // Changes with every change of data (every write and every rollback), so that recordsets
    // know when a row they hold may be stale. The values come from one count for the whole
    // process: no two files, and no two openings of a file, ever show the same one.
    quint64 dataGeneration() const { return dataGeneration_; }
    void dataChanged() { dataGeneration_ = nextGeneration(); }
    static quint64 nextGeneration();

    // Savepoints of the workspace's transactions.
    int transactionDepth() const { return depth_; }
    void beginSavepoint();
    void commitSavepoint();
    void rollbackSavepoint();

    void verifyPassword(const QString& password) const;  // 3031 when it is not the one in force
    // Puts the file under a new password. A copy of the file is written beside it under the new
    // password, put on the disk, opened afresh with the new password and compared with the file,
    // and only then renamed over it; the connection then reopens the file with the new password.
    // The copy is locked before it takes the file's place and that lock is the reopened file's,
    // so that no other opening can take the file at any moment of the change.
    // On any failure (a full disk, a folder that cannot be written) the copy is removed and the
    // file stays as it was, under its old password; a kill at any moment leaves either the old
    // file or the complete new one. Raises the failure's error. A file opened through a symbolic
    // link keeps the link (the file it names is replaced); a file with other names on its disk
    // (hard links) is refused, since a replacing copy would leave those names on the old file.
    void rekey(const QString& newPassword);
    // Called at the steps of rekey ("encrypted", "verified", "replaced"), for tests that break
    // the change off there.
    static std::function<void(const char* step)>& rekeyStepHook();

    void attach(RecordsetBase* rs);
    void detach(RecordsetBase* rs);
    void forEachRecordset(const std::function<void(RecordsetBase&)>& fn);
    void settleRecordsets();  // before every write: see RecordsetBase::settle

private:
    void openFile();
    void openAndConfigure();
    void lockFile();
    void configure();
    void checkForeignFile() const;
    void writeCopyUnder(const QString& copyPath, const QString& password);
    void reopen(const QString& password, int heldLock);
    bool holdsFileAtPath() const;
    void removeEmptyJournal() const;
    bool transactionEndedByEngine() const;
    void transactionLost();

    OpenOptions options_;
    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    int heldLock_ = -1;  // a lock taken before the opening, which lockFile adopts (rekey)
    // Set once this connection holds the file's lock and has set its journal up: only then is an
    // empty journal beside the file its own to remove at the close.
    bool ownsJournal_ = false;
    int depth_ = 0;
    quint64 dataGeneration_ = nextGeneration();
    long recordsAffected_ = 0;
    QHash<QString, sqlite3_stmt*> statements_;
    QHash<sqlite3_stmt*, QString> inUse_;
    Schema schema_;
    QList<RecordsetBase*> recordsets_;
};

} // namespace dao
