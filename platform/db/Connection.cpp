#include "platform/db/Connection.h"
#include "platform/db/ConnectionMemory.h"
#include "platform/db/Collation.h"
#include "platform/db/DaoErrors.h"
#include "platform/db/RecordsetBase.h"
#include "platform/db/SqlLexer.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"

#include <cstring>
#include <utility>

#include <atomic>

// The key functions are declared only for builds with encryption, which this library is.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dao {

namespace {

constexpr int kPageSize = 4096;

QString sqliteMessage(sqlite3* db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(); }

// A file in a folder this process cannot write cannot be written either: the engine keeps its
// journal beside it. Told with the folder's name, which is what the user must change.
[[noreturn]] void raiseFolderNotWritable(const QString& path) {
    throw rt::Error(err::CannotOpenFile, rt::FolderNotWritableText(QFileInfo(path).absolutePath()),
                    QStringLiteral("DAO"));
}

// The part of SQLite's constraint message after the colon: "T.col", a constraint name...
QString constraintSubject(const QString& message) {
    const int colon = message.indexOf(u':');
    return colon < 0 ? QString() : message.mid(colon + 1).trimmed();
}

} // namespace

quint64 Connection::nextGeneration() {
    static std::atomic<quint64> last{0};
    return ++last;
}

Connection::Connection(const OpenOptions& options) : options_(options) {
    PrepareProcessMemory();
    openAndConfigure();
}

// A failure on the way leaves the connection closed.
void Connection::openAndConfigure() {
    try {
        openFile();
        configure();
    } catch (...) {
        close();
        throw;
    }
}

Connection::~Connection() { close(); }

void Connection::ensureOpen() const {
    if (!db_) err::raise(err::ObjectClosed);
}

void Connection::close() {
    for (RecordsetBase* rs : QList<RecordsetBase*>(recordsets_)) rs->connectionClosing();
    recordsets_.clear();
    clearStatementCache();
    if (db_) {
        // Closed cleanly: nothing left pending (no transaction, no statement keeping the file open).
        const bool clean = sqlite3_get_autocommit(db_) && !sqlite3_next_stmt(db_, nullptr);
        const bool closed = sqlite3_close_v2(db_) == SQLITE_OK;
        db_ = nullptr;
        if (clean && closed) removeEmptyJournal();
    }
    ownsJournal_ = false;
    if (lockFd_ >= 0) {
        ::close(lockFd_);  // also ends the lock
        lockFd_ = -1;
    }
    if (heldLock_ >= 0) {
        ::close(heldLock_);
        heldLock_ = -1;
    }
    schema_.setDatabase(nullptr);
}

// True when the file this connection locked is still the one at its path: a file renamed away or
// replaced is no longer the one that other openings of the path meet.
bool Connection::holdsFileAtPath() const {
    struct stat locked, named;
    return lockFd_ >= 0 && ::fstat(lockFd_, &locked) == 0 &&
           ::stat(QFile::encodeName(options_.path).constData(), &named) == 0 && locked.st_dev == named.st_dev &&
           locked.st_ino == named.st_ino;
}

// The journal stays in place between transactions (configure); at the close an empty one is
// removed so that no empty file is left beside the data file. A journal with anything in it is
// kept: it may be what the next opening needs to roll back a transaction broken off. Only a
// journal of this connection's own is removed, while the file's lock is still held: one it set up
// holding the lock on the file that is still at the path. An opening that was refused or failed
// never owned one: the journal beside the file is then another opening's, which may need it to
// roll back a write broken off.
void Connection::removeEmptyJournal() const {
    if (!ownsJournal_ || !holdsFileAtPath()) return;
    const QByteArray journal = QFile::encodeName(options_.path + QStringLiteral("-journal"));
    struct stat st;
    if (::lstat(journal.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) ::unlink(journal.constData());
}

// A file that is not an encrypted database of this layer is told apart from one with another
// password by its size (whole pages) and by its first page, which an encrypted file fills with
// bytes of every value while text, images of a plain database and empty files do not.
void Connection::checkForeignFile() const {
    QFile f(options_.path);
    if (!f.open(QIODevice::ReadOnly)) err::raise(err::CannotOpenFile, options_.path);
    const qint64 size = f.size();
    const QByteArray head = f.read(kPageSize);
    if (size == 0 || size % kPageSize != 0) err::raise(err::UnrecognizedFormat, options_.path);
    if (head.startsWith(QByteArray("SQLite format 3\0", 16))) err::raise(err::UnrecognizedFormat, options_.path);
    bool seen[256] = {};
    int distinct = 0;
    for (char c : head)
        if (!seen[uchar(c)]) { seen[uchar(c)] = true; ++distinct; }
    if (distinct < 200) err::raise(err::UnrecognizedFormat, options_.path);
}

void Connection::lockFile() {
    if (heldLock_ >= 0) {
        lockFd_ = std::exchange(heldLock_, -1);
    } else {
        lockFd_ = ::open(QFile::encodeName(options_.path).constData(), O_RDONLY | O_CLOEXEC);
        if (lockFd_ < 0) err::raise(err::CannotOpenFile, options_.path);
        const int how = options_.exclusive ? LOCK_EX : LOCK_SH;
        if (::flock(lockFd_, how | LOCK_NB) != 0) err::raise(err::FileInUse, options_.path);
    }
    // The lock guards the file only when it is the one at the path and the one the engine opened.
    // They differ when the file was replaced during this opening: another program's password
    // change renamed its new copy over it, and that program holds the new file.
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) moved = 0;
    if (!holdsFileAtPath() || moved) err::raise(err::FileInUse, options_.path);
}

void Connection::openFile() {
    const QFileInfo fi(options_.path);
    if (options_.create) {
        if (fi.exists()) err::raise(err::DatabaseExists, options_.path);
        if (!fi.absoluteDir().exists()) err::raise(err::InvalidPath, options_.path);
    } else {
        if (!fi.exists() || fi.isDir()) err::raise(err::FileNotFound, options_.path);
        if (!options_.password.isEmpty()) checkForeignFile();
    }
    if ((options_.create || !options_.readOnly) && !rt::FolderWritable(fi.absolutePath()))
        raiseFolderNotWritable(options_.path);
    int flags = SQLITE_OPEN_NOMUTEX;  // a connection is used by one thread only
    flags |= options_.readOnly && !options_.create ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (options_.create) flags |= SQLITE_OPEN_CREATE;
    const QByteArray path = QFile::encodeName(options_.path);
    const int rc = sqlite3_open_v2(path.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (options_.create) err::raise(err::CannotOpenFile, options_.path);
        err::raise(err::CannotOpenFile, options_.path);
    }
    sqlite3_extended_result_codes(db_, 1);
    if (!options_.create) lockFile();
    if (!options_.password.isEmpty()) {
        const QByteArray key = options_.password.toUtf8();
        sqlite3_key(db_, key.constData(), key.size());
        exec(QStringLiteral("PRAGMA cipher_page_size=%1").arg(kPageSize));
    }
    if (options_.create) {
        lockFile();
        return;
    }
    // The key takes effect at the first read: a wrong one fails here.
    sqlite3_stmt* s = nullptr;
    int r = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &s, nullptr);
    if (r == SQLITE_OK) r = sqlite3_step(s);
    sqlite3_finalize(s);
    if (r == SQLITE_ROW) return;
    if ((r & 0xff) == SQLITE_NOTADB) {
        // Without a password an encrypted file of this layer asks for one; anything else is foreign.
        if (options_.password.isEmpty()) checkForeignFile();
        err::raise(err::InvalidPassword, options_.path);
    }
    if ((r & 0xff) == SQLITE_BUSY || (r & 0xff) == SQLITE_LOCKED) err::raise(err::FileInUse, options_.path);
    err::raise(err::UnrecognizedFormat, options_.path);
}

void Connection::configure() {
    sqlite3_busy_timeout(db_, 0);
    installCollationAndFunctions(db_);
    schema_.setDatabase(db_);
    exec(QStringLiteral("PRAGMA cache_size=-200000"));
    exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    if (options_.exclusive || options_.create) {
        // Held from now on: no other connection can read or write the file while it is open.
        exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        // The journal stays in place between transactions instead of being created and deleted
        // for each; a commit is as durable and as atomic as before.
        exec(QStringLiteral("PRAGMA journal_mode=TRUNCATE"));
        if (!options_.readOnly) {
            exec(QStringLiteral("BEGIN EXCLUSIVE"));
            exec(QStringLiteral("COMMIT"));
            ownsJournal_ = true;
        }
    }
}

void Connection::exec(const QString& sqlText, StatementKind kind) {
    ensureOpen();
    settleRecordsets();
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sqlText.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) raiseLast(rc, kind, sqlText);
}

sqlite3_stmt* Connection::prepare(const QString& sqlText) {
    ensureOpen();
    auto it = statements_.find(sqlText);
    if (it != statements_.end()) {
        sqlite3_stmt* s = it.value();
        statements_.erase(it);
        inUse_.insert(s, sqlText);
        return s;
    }
    sqlite3_stmt* s = nullptr;
    const QByteArray u = sqlText.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, u.constData(), u.size(), &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        raiseLast(rc, StatementKind::Read, sqlText);
    }
    if (!s) err::raise(err::InvalidSqlStatement, sqlText);
    inUse_.insert(s, sqlText);
    return s;
}

void Connection::release(sqlite3_stmt* s) {
    if (!s) return;
    const QString text = inUse_.take(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (!db_ || text.isEmpty() || statements_.contains(text) || statements_.size() > 200) {
        sqlite3_finalize(s);
        return;
    }
    statements_.insert(text, s);
}

void Connection::clearStatementCache() {
    for (sqlite3_stmt* s : std::as_const(statements_)) sqlite3_finalize(s);
    statements_.clear();
}

bool Connection::step(sqlite3_stmt* s, StatementKind kind) {
    if (kind != StatementKind::Read) settleRecordsets();
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        if (kind != StatementKind::Read) dataChanged();
        return false;
    }
    sqlite3_reset(s);
    raiseLast(rc, kind);
}

void Connection::raiseLast(int rc, StatementKind kind, const QString& context) const {
    const QString message = sqliteMessage(db_);
    const QString subject = constraintSubject(message);
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: err::raise(err::DuplicateKey, subject);
    case SQLITE_CONSTRAINT_NOTNULL: err::raise(err::NullNotAllowed, subject);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        err::raise(kind == StatementKind::Delete ? err::RelatedRecordsExist : err::RelatedRecordRequired, subject);
    case SQLITE_CONSTRAINT_CHECK:
        if (subject.startsWith(u"len:")) err::raise(err::FieldTooSmall, subject.mid(4));
        if (subject.startsWith(u"range:")) err::raise(err::NumericOverflow, subject.mid(6));
        err::raise(err::ConversionError, subject);
    case SQLITE_READONLY:
    case SQLITE_READONLY_DBMOVED: err::raise(err::ReadOnly);
    case SQLITE_FULL: err::raise(err::DiskFull);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: err::raise(err::UnrecognizedFormat, options_.path);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: err::raise(err::FileInUse, options_.path);
    default: break;
    }
    if ((rc & 0xff) == SQLITE_CONSTRAINT) err::raise(err::DuplicateKey, subject);
    // The journal could not be made beside the file.
    if ((rc & 0xff) == SQLITE_CANTOPEN) {
        if (!rt::FolderWritable(QFileInfo(options_.path).absolutePath())) raiseFolderNotWritable(options_.path);
        err::raise(err::CannotOpenFile, options_.path);
    }
    if ((rc & 0xff) == SQLITE_IOERR) err::raise(err::DiskFull, message);
    // A failure inside an SQL function (the encryption's export) comes back as a plain error
    // carrying the engine's message.
    if (message.contains(u"disk is full")) err::raise(err::DiskFull);
    if (message.contains(u"disk I/O error")) err::raise(err::DiskFull, message);
    if (isInvalidPatternMessage(message)) err::raise(err::InvalidPattern);
    if (message.startsWith(u"no such table")) err::raise(err::TableNotFound, subject);
    if (message.startsWith(u"no such column")) err::raise(err::TooFewParameters, subject);
    if (message.contains(u"already exists")) err::raise(err::TableExists, message);
    if (message.contains(u"integer overflow")) throw rt::Error(rt::err::Overflow, QStringLiteral("溢出"), "DAO");
    err::raise(err::SyntaxError, context.isEmpty() ? message : context + QStringLiteral("（") + message + u'）');
}

void Connection::beginSavepoint() {
    exec(QStringLiteral("SAVEPOINT lumarin_t%1").arg(depth_ + 1));
    ++depth_;
}

// The engine ends a whole transaction itself after some failures (a full disk, an I/O error): the
// savepoints are gone then, and the file is as it was before the transaction.
bool Connection::transactionEndedByEngine() const { return depth_ > 0 && db_ && sqlite3_get_autocommit(db_); }

void Connection::transactionLost() {
    depth_ = 0;
    dataChanged();
    forEachRecordset([](RecordsetBase& rs) { rs.transactionRolledBack(); });
}

void Connection::commitSavepoint() {
    try {
        exec(QStringLiteral("RELEASE lumarin_t%1").arg(depth_));
    } catch (...) {
        // Only the outermost commit writes the file. When it fails (a full disk) the engine may
        // keep the transaction pending, and every later write would join it and be lost at the
        // close: the whole transaction is rolled back, the file stays as it was before it, and
        // the error reaches the caller.
        if (depth_ == 1 && db_ && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (depth_ == 1 || transactionEndedByEngine()) transactionLost();
        throw;
    }
    --depth_;
}

void Connection::rollbackSavepoint() {
    if (transactionEndedByEngine()) {
        transactionLost();
        return;
    }
    exec(QStringLiteral("ROLLBACK TO lumarin_t%1").arg(depth_));
    exec(QStringLiteral("RELEASE lumarin_t%1").arg(depth_));
    --depth_;
    dataChanged();
}

void Connection::verifyPassword(const QString& password) const {
    if (password != options_.password) err::raise(err::InvalidPassword);
}

std::function<void(const char*)>& Connection::rekeyStepHook() {
    static std::function<void(const char*)> hook;
    return hook;
}

namespace {

void stepReached(const char* step) {
    if (const auto& hook = Connection::rekeyStepHook()) hook(step);
}

// One statement on a bare connection: its rows go to `row`; false when it failed.
bool eachRow(sqlite3* db, const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) row(s);
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

bool sameColumn(sqlite3_stmt* a, sqlite3_stmt* b, int i) {
    const int type = sqlite3_column_type(a, i);
    if (type != sqlite3_column_type(b, i)) return false;
    switch (type) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER: return sqlite3_column_int64(a, i) == sqlite3_column_int64(b, i);
    case SQLITE_FLOAT: {
        const double x = sqlite3_column_double(a, i), y = sqlite3_column_double(b, i);
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default: {
        const void* x = sqlite3_column_blob(a, i);
        const int n = sqlite3_column_bytes(a, i);
        const void* y = sqlite3_column_blob(b, i);
        return n == sqlite3_column_bytes(b, i) && (n == 0 || std::memcmp(x, y, size_t(n)) == 0);
    }
    }
}

// Steps both statements together: true when they give the same rows, value for value.
bool sameRows(sqlite3* a, sqlite3* b, const QByteArray& sql) {
    sqlite3_stmt* sa = nullptr;
    sqlite3_stmt* sb = nullptr;
    bool same = sqlite3_prepare_v2(a, sql.constData(), int(sql.size()), &sa, nullptr) == SQLITE_OK &&
                sqlite3_prepare_v2(b, sql.constData(), int(sql.size()), &sb, nullptr) == SQLITE_OK &&
                sqlite3_column_count(sa) == sqlite3_column_count(sb);
    while (same) {
        const int ra = sqlite3_step(sa);
        const int rb = sqlite3_step(sb);
        if (ra != rb || (ra != SQLITE_ROW && ra != SQLITE_DONE)) same = false;
        if (!same || ra == SQLITE_DONE) break;
        for (int i = 0, n = sqlite3_column_count(sa); same && i < n; ++i) same = sameColumn(sa, sb, i);
    }
    sqlite3_finalize(sa);
    sqlite3_finalize(sb);
    return same;
}

// True when the copy holds the same schema and the same rows as the file, table for table.
bool sameContent(sqlite3* file, sqlite3* copy) {
    const QByteArray master = "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master ORDER BY type, name";
    if (!sameRows(file, copy, master)) return false;
    QList<QByteArray> tables;
    if (!eachRow(file, "SELECT name FROM sqlite_master WHERE type='table' AND (name NOT LIKE 'sqlite_%' OR name='sqlite_sequence')",
                 [&](sqlite3_stmt* s) { tables << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))); }))
        return false;
    for (const QByteArray& table : tables) {
        QByteArray quoted = table;
        quoted.replace('"', "\"\"");
        if (!sameRows(file, copy, "SELECT _rowid_, * FROM \"" + quoted + "\" ORDER BY _rowid_")) return false;
    }
    return true;
}

} // namespace

// Writes a copy of this file at copyPath encrypted under `password`: every page of the file,
// read through this connection and written through a new one with the new key, so that the copy
// holds the same pages (the same rows under the same row numbers) as the file.
void Connection::writeCopyUnder(const QString& copyPath, const QString& password) {
    Connection copy({copyPath, password, true, false, true});
    // The copy is thrown away on any failure, and put on the disk whole before it is used: no
    // journal of its own is needed while it is written.
    copy.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    copy.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    sqlite3_backup* pages = sqlite3_backup_init(copy.db_, "main", db_, "main");
    if (!pages) copy.raiseLast(sqlite3_errcode(copy.db_), StatementKind::Schema);
    const int rc = sqlite3_backup_step(pages, -1);
    sqlite3_backup_finish(pages);
    if (rc != SQLITE_DONE) copy.raiseLast(rc == SQLITE_OK ? SQLITE_ERROR : rc, StatementKind::Schema);
    copy.close();
}

// Opens the file at path afresh under `password`, holding it with `heldLock` (a descriptor of that
// file already locked, which the connection takes over); the recordsets stay open on it.
void Connection::reopen(const QString& password, int heldLock) {
    for (RecordsetBase* rs : QList<RecordsetBase*>(recordsets_)) rs->connectionReopening();
    clearStatementCache();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    ownsJournal_ = false;
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    heldLock_ = heldLock;
    options_.password = password;
    // A file this connection created is there now, and held as the creation held it.
    options_.exclusive = options_.exclusive || options_.create;
    options_.create = false;
    openAndConfigure();
    dataChanged();
}

void Connection::rekey(const QString& newPassword) {
    ensureOpen();
    if (options_.password.isEmpty() || newPassword.isEmpty()) err::raise(err::InvalidArgument);
    if (depth_ > 0 || options_.readOnly) err::raise(err::InvalidArgument);
    if (rt::FileHasOtherNames(options_.path))
        rt::raise(rt::err::PathFileAccess,
                  QStringLiteral("文件在磁盘上还有其他名称（硬链接）。更改密码会使这些名称分别指向新旧两个不同的文件，"
                                 "因此不能更改。请只保留文件的一个名称后再试。"),
                  options_.path);
    settleRecordsets();
    clearStatementCache();
    rt::ReplacingFile copy(options_.path, QStringLiteral("rekey"));
    writeCopyUnder(copy.temporaryPath(), newPassword);
    stepReached("encrypted");
    {
        // Read back from the disk, not from what the engine says it wrote.
        Connection fresh({copy.temporaryPath(), newPassword, false, true, false});
        if (!sameContent(db_, fresh.db_)) err::raise(err::DiskFull);
    }
    stepReached("verified");
    // Locked as the file is before it takes the file's place, and held on into the reopening.
    struct Descriptor {
        int fd;
        ~Descriptor() {
            if (fd >= 0) ::close(fd);
        }
    } copyLock{::open(QFile::encodeName(copy.temporaryPath()).constData(), O_RDONLY | O_CLOEXEC)};
    if (copyLock.fd < 0) err::raise(err::CannotOpenFile, options_.path);
    const int how = options_.exclusive || options_.create ? LOCK_EX : LOCK_SH;
    if (::flock(copyLock.fd, how | LOCK_NB) != 0) err::raise(err::FileInUse, options_.path);
    copy.commit();
    stepReached("replaced");
    reopen(newPassword, std::exchange(copyLock.fd, -1));
}

void Connection::attach(RecordsetBase* rs) { recordsets_.append(rs); }
void Connection::detach(RecordsetBase* rs) { recordsets_.removeAll(rs); }

void Connection::settleRecordsets() {
    for (RecordsetBase* rs : std::as_const(recordsets_)) rs->settle();
}

void Connection::forEachRecordset(const std::function<void(RecordsetBase&)>& fn) {
    for (RecordsetBase* rs : QList<RecordsetBase*>(recordsets_)) fn(*rs);
}

} // namespace dao
