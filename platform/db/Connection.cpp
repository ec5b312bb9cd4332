#include "platform/db/Connection.h"
#include "platform/db/ConnectionMemory.h"
#include "platform/db/Collation.h"
#include "platform/db/DaoErrors.h"
#include "platform/db/RecordsetBase.h"
#include "platform/db/SqlLexer.h"
#include "platform/runtime/Error.h"

#include <atomic>

// The key functions are declared only for builds with encryption, which this library is.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace dao {

namespace {

constexpr int kPageSize = 4096;

QString sqliteMessage(sqlite3* db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(); }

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
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);  // also ends the lock
        lockFd_ = -1;
    }
    schema_.setDatabase(nullptr);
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
    lockFd_ = ::open(QFile::encodeName(options_.path).constData(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0) err::raise(err::CannotOpenFile, options_.path);
    const int how = options_.exclusive ? LOCK_EX : LOCK_SH;
    if (::flock(lockFd_, how | LOCK_NB) != 0) err::raise(err::FileInUse, options_.path);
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
    if ((rc & 0xff) == SQLITE_IOERR) err::raise(err::DiskFull, message);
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

void Connection::commitSavepoint() {
    exec(QStringLiteral("RELEASE lumarin_t%1").arg(depth_));
    --depth_;
}

void Connection::rollbackSavepoint() {
    exec(QStringLiteral("ROLLBACK TO lumarin_t%1").arg(depth_));
    exec(QStringLiteral("RELEASE lumarin_t%1").arg(depth_));
    --depth_;
    dataChanged();
}

void Connection::verifyPassword(const QString& password) const {
    if (password != options_.password) err::raise(err::InvalidPassword);
}

void Connection::rekey(const QString& newPassword) {
    ensureOpen();
    if (options_.password.isEmpty() || newPassword.isEmpty()) err::raise(err::InvalidArgument);
    if (depth_ > 0) err::raise(err::InvalidArgument);
    clearStatementCache();
    settleRecordsets();
    const QByteArray key = newPassword.toUtf8();
    const int rc = sqlite3_rekey(db_, key.constData(), key.size());
    if (rc != SQLITE_OK) raiseLast(rc, StatementKind::Schema);
    options_.password = newPassword;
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
