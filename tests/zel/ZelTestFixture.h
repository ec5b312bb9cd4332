#pragma once
// A data file freshly created by CreateZel in a temporary folder, open and holding the rows of a
// new file, for the tests of everything that works on a data file:
//
//   TEST_F(ZelNewFileTest, Something) { ... zel.ModifyPayeeTableRecord(..., db, ...); ... }
//   TEST_F(ZelNewFileWithDefaultCategoriesTest, Something) { ... }
//
// or, where a test needs more than one file or its own file name:
//
//   zeltest::NewDataFile file(zeltest::WithDefaultCategories);
//   file.db(); file.zel(); file.path(); file.close();
//
// The file is closed when the test ends (a test may close it earlier) and the folder removed.
// Message boxes go through a scripted seam, so a test never waits for a dialog; a failed
// creation fails the test with the message it showed.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/Dao.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/ScriptedSeam.h"
#include "zel/ZelAccessCode.h"
#include "zel/clsZel.h"

namespace zeltest {

enum DefaultCategories { WithoutDefaultCategories, WithDefaultCategories };

class NewDataFile {
public:
    explicit NewDataFile(DefaultCategories categories = WithoutDefaultCategories,
                         const QString& fileName = QStringLiteral("新文件.zel"))
        : path_(dir_.filePath(fileName))
    {
        rt::test::ScriptedSeam seam;
        db_ = zel_.CreateZel(path_, zel::ZelAccessCode(), categories == WithDefaultCategories);
        if (!db_) {
            QString shown;
            for (const auto& message : seam.messages)
                shown += message.prompt;
            ADD_FAILURE() << "CreateZel failed: " << shown.toStdString();
        }
    }
    ~NewDataFile() { close(); }
    NewDataFile(const NewDataFile&) = delete;
    NewDataFile& operator=(const NewDataFile&) = delete;

    clsZel& zel() { return zel_; }
    const dao::DatabasePtr& db() const { return db_; }
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }

    // Closes the file (as the main program's closing would not: CloseOK stays as it is).
    void close()
    {
        if (db_)
            db_->Close();
        db_.reset();
    }

private:
    QTemporaryDir dir_;
    clsZel zel_;
    QString path_;
    dao::DatabasePtr db_;
};

// The number of rows of `table` (or of any FROM clause with a condition).
inline long countRows(const dao::DatabasePtr& db, const QString& fromClause)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM ") + fromClause,
                                             dao::dbOpenSnapshot);
    const long n = rs->Fields(QStringLiteral("N")).toLong();
    rs->Close();
    return n;
}

// A test whose file is created before it runs and closed after it.
class NewDataFileTest : public ::testing::Test {
protected:
    explicit NewDataFileTest(DefaultCategories categories) : categories_(categories) {}

    void SetUp() override
    {
        file_ = std::make_unique<NewDataFile>(categories_);
        ASSERT_TRUE(file_->db()) << "the data file could not be created";
        db = file_->db();
    }
    void TearDown() override
    {
        db.reset();
        file_.reset();
    }

    NewDataFile& file() { return *file_; }
    clsZel& zel() { return file_->zel(); }

    dao::DatabasePtr db;

private:
    DefaultCategories categories_;
    std::unique_ptr<NewDataFile> file_;
};

} // namespace zeltest

// A new data file with only the built-in rows: the reserved categories and no others.
class ZelNewFileTest : public zeltest::NewDataFileTest {
protected:
    ZelNewFileTest() : NewDataFileTest(zeltest::WithoutDefaultCategories) {}
};

// A new data file as the main program creates it: with the default categories.
class ZelNewFileWithDefaultCategoriesTest : public zeltest::NewDataFileTest {
protected:
    ZelNewFileWithDefaultCategoriesTest() : NewDataFileTest(zeltest::WithDefaultCategories) {}
};
