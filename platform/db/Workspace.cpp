#include "platform/db/Workspace.h"
#include "platform/db/Connection.h"
#include "platform/db/DBEngine.h"
#include "platform/db/DaoErrors.h"
#include "platform/db/Database.h"
#include "platform/db/RecordsetBase.h"
#include "platform/db/SchemaDdl.h"
#include "platform/runtime/Error.h"

#include <sqlcipher/sqlite3.h>

#include <exception>

namespace dao {

// The databases of the workspace and the depth of its transaction.
class WorkspaceState {
public:
    QList<std::weak_ptr<Connection>> connections;
    int level = 0;

    QList<std::shared_ptr<Connection>> open() {
        QList<std::shared_ptr<Connection>> out;
        for (auto it = connections.begin(); it != connections.end();) {
            auto c = it->lock();
            if (c && c->isOpen()) {
                out << c;
                ++it;
            } else {
                it = connections.erase(it);
            }
        }
        return out;
    }
};

namespace {

// The password of a connect text: everything after ";pwd=" (a password may hold ";").
QString passwordOf(const QString& connect) {
    const int at = connect.indexOf(QLatin1String("pwd="), 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : connect.mid(at + 4);
}

// Opens (or creates) a file and makes it one of the workspace's databases.
DatabasePtr openIn(WorkspaceState& ws, const Connection::OpenOptions& options) {
    auto c = std::make_shared<Connection>(options);
    if (options.create) createIndexTable(*c);
    ws.connections << c;
    return std::make_shared<Database>(c);
}

} // namespace

Workspace::Workspace() : d(std::make_unique<WorkspaceState>()) {}
Workspace::~Workspace() = default;

WorkspaceState& Workspace::state() { return *d; }

DatabasePtr Workspace::CreateDatabase(const QString& path, const QString& connect, int) {
    return openIn(*d, {path, passwordOf(connect), true, false, true});
}

DatabasePtr Workspace::OpenDatabase(const QString& path, bool exclusive, bool readOnly, const QString& connect) {
    return openIn(*d, {path, passwordOf(connect), exclusive, readOnly, false});
}

void Workspace::BeginTrans() {
    for (auto& c : d->open()) c->beginSavepoint();
    ++d->level;
}

void Workspace::CommitTrans() {
    if (d->level == 0) err::raise(err::NoTransaction);
    --d->level;
    // Every file ends its part of the transaction, also after another one's commit failed (that
    // one is rolled back); the first failure is raised.
    std::exception_ptr failure;
    for (auto& c : d->open()) {
        if (c->transactionDepth() == 0) continue;
        try {
            c->commitSavepoint();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void Workspace::Rollback() {
    if (d->level == 0) err::raise(err::NoTransaction);
    --d->level;
    for (auto& c : d->open()) {
        if (c->transactionDepth() == 0) continue;
        c->rollbackSavepoint();
        c->forEachRecordset([](RecordsetBase& rs) { rs.transactionRolledBack(); });
    }
}

int Workspace::TransactionLevel() const { return d->level; }

Workspace& DBEngine::Workspaces(int index) {
    if (index != 0) err::raise(err::ItemNotFound, QString::number(index));
    static Workspace workspace;
    return workspace;
}

void DBEngine::RepairDatabase(const QString& path, const QString& connect) {
    Connection c({path, passwordOf(connect), true, false, false});
    const auto sound = [&] {
        sqlite3_stmt* s = c.prepare(QStringLiteral("PRAGMA integrity_check"));
        bool ok = false;
        try {
            ok = c.step(s, StatementKind::Read) &&
                 qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") == 0;
        } catch (...) {
            ok = false;
        }
        c.release(s);
        return ok;
    };
    // Rebuilding the file writes every page anew and gives back unused space; a file that is
    // still not sound afterwards cannot be repaired here.
    try {
        c.clearStatementCache();
        c.exec(QStringLiteral("VACUUM"));
    } catch (const rt::Error&) {
        if (!sound()) err::raise(err::CannotRepair, path);
        throw;
    }
    if (!sound()) err::raise(err::CannotRepair, path);
}

} // namespace dao
