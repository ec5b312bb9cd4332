// Creating a data file: the schema, the built-in rows and the default categories, then the file
// handed back opened exclusively. A creation that fails leaves no file behind.
#include "zel/clsZel.h"

#include "platform/db/DBEngine.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"
#include "zel/ZelAccessCode.h"
#include "zel/ZelDefaultCategories.h"
#include "zel/ZelInitialRows.h"
#include "zel/ZelSchema.h"
#include "zel/ZelVersion.h"

#include <QFile>
#include <QStringList>

namespace {

// The files that the engine may keep next to a data file while it is open.
QStringList companionFiles(const QString& path)
{
    return {path + QStringLiteral("-journal"), path + QStringLiteral("-wal"),
            path + QStringLiteral("-shm")};
}

// The files at and next to `path` that exist now: a failed creation removes only the others.
QStringList existingFiles(const QString& path)
{
    QStringList found;
    for (const QString& file : QStringList{path} + companionFiles(path))
        if (QFile::exists(file))
            found << file;
    return found;
}

void addDefaultCategories(clsZel& zel, const dao::DatabasePtr& db)
{
    // A default category that cannot be added is missing from the file; the creation goes on.
    try {
        ZelAddDefaultCategories(zel, db);
    } catch (...) {
    }
}

// A transaction of the default workspace that is rolled back unless committed.
class WorkspaceTransaction {
public:
    explicit WorkspaceTransaction(dao::Workspace& workspace) : workspace_(workspace)
    {
        workspace_.BeginTrans();
    }
    ~WorkspaceTransaction()
    {
        if (open_) {
            try {
                workspace_.Rollback();
            } catch (...) {
            }
        }
    }
    WorkspaceTransaction(const WorkspaceTransaction&) = delete;
    WorkspaceTransaction& operator=(const WorkspaceTransaction&) = delete;

    void commit()
    {
        open_ = false;
        workspace_.CommitTrans();
    }

private:
    dao::Workspace& workspace_;
    bool open_ = true;
};

// Every table, each followed at once by its built-in rows; the references that point forward
// are added as soon as their target exists, and the default categories once Category holds its
// reserved rows and SubCategory exists, before any budget table. Statements run without
// fail-on-error, as the engine then passes over a row that a key refuses. The whole build is
// one transaction: one flush to disk instead of one per statement.
void buildDataFile(clsZel& zel, const dao::DatabasePtr& db, bool withDefaultCategories)
{
    WorkspaceTransaction transaction(dao::DBEngine::Workspaces(0));
    for (const zel::schema::Table& table : zel::schema::Tables()) {
        db->Execute(table.createStatement);
        for (const QString& row : zel::InitialRows(table.name))
            db->Execute(row);
        if (table.name == QLatin1String("Account"))
            db->Execute(zel::schema::CommonInfoLastOpenedAccountReference());
        else if (table.name == QLatin1String("TransactionRecord")) {
            db->Execute(zel::schema::AccountCurrTransactionRecordReference());
            for (const zel::schema::Index& index : zel::schema::WorkingIndexes())
                db->Execute(index.createStatement, dao::dbFailOnError);
        }
        else if (table.name == QLatin1String("SubCategory") && withDefaultCategories)
            addDefaultCategories(zel, db);
    }
    // Only now is the file complete; an opening refuses a file without this mark.
    db->Execute(zel::schema::MarkCreationComplete());
    transaction.commit();
}

// Closes `db` and removes what this creation put on disk: the data file and its companions
// that did not exist before it began. A file that was there already (CreateDatabase refuses
// it) is never touched.
void discardDataFile(dao::DatabasePtr& db, const QString& path, const QStringList& before)
{
    if (db) {
        try {
            db->Close();
        } catch (...) {
        }
        db.reset();
    }
    for (const QString& file : QStringList{path} + companionFiles(path))
        if (!before.contains(file))
            QFile::remove(file);
}

} // namespace

dao::DatabasePtr clsZel::CreateZel(const QString& strPeloraFileName, const QString& strLumarin,
                                   bool blnSetDefaultCategory)
{
    if (strLumarin != zel::ZelAccessCode())
        return nullptr;

    const QString password = QStringLiteral(";pwd=") + zel::ZelAccessCode();
    const QStringList before = existingFiles(strPeloraFileName);
    dao::Workspace& workspace = dao::DBEngine::Workspaces(0);
    dao::DatabasePtr db;
    QString reason;
    try {
        db = workspace.CreateDatabase(strPeloraFileName, dao::dbLangChineseSimplified + password,
                                      dao::dbVersion30);
        buildDataFile(*this, db, blnSetDefaultCategory);
        db->Close();
        db = workspace.OpenDatabase(strPeloraFileName, true, false, password);
        mstrCurrPassword.clear();
        return db;
    } catch (const rt::Error& error) {
        reason = error.description();
    } catch (const std::exception& error) {
        reason = QString::fromLocal8Bit(error.what());
    }

    discardDataFile(db, strPeloraFileName, before);
    rt::MsgBox(QStringLiteral("不能建立文件：\r\n") + FileTitle(strPeloraFileName)
                   + QStringLiteral("\r\n\r\n可能原因是：\r\n") + reason,
               rt::vbOKOnly | rt::vbInformation, zel::ZelProductName());
    return nullptr;
}
