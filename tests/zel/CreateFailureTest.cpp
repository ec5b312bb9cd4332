// What CreateZel hands back and how it fails: the file protected by the access code and held
// exclusively, nothing at all for a wrong access code, and for any other failure the library's
// message naming the file, with no file left behind and an existing file never touched.
#include "CreateSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Runs the sqlcipher shell on `path` with `script` on its standard input; its whole output.
QString sqlcipherShell(const QString& path, const QString& script)
{
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("sqlcipher"), {path});
    if (!shell.waitForStarted())
        return QStringLiteral("<sqlcipher did not start>");
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished();
    return QString::fromUtf8(shell.readAll());
}

// The message a failed creation shows: information icon, one OK button, the product name as
// title, the file title and the engine's reason.
void expectCreationFailureMessage(const rt::test::ScriptedSeam& seam, const QString& fileTitle)
{
    ASSERT_EQ(seam.messages.size(), 1u);
    const rt::test::AskedMessage& message = seam.messages.front();
    EXPECT_EQ(message.buttons, rt::vbOKOnly | rt::vbInformation);
    EXPECT_EQ(message.title, QStringLiteral("Lumarin"));
    const QString lead = QStringLiteral("不能建立文件：\r\n") + fileTitle + QStringLiteral("\r\n\r\n可能原因是：\r\n");
    EXPECT_TRUE(message.prompt.startsWith(lead)) << message.prompt.toStdString();
    EXPECT_GT(message.prompt.size(), lead.size()) << "no reason given";
}

} // namespace

TEST(CreateZel, WrongAccessCodeGivesNothingShowsNothingAndCreatesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.zel");
    const QString code = zel::ZelAccessCode();
    QString oneCharOff = code;
    oneCharOff[5] = QChar(oneCharOff[5].unicode() + 1);
    for (const QString& wrong : {oneCharOff, code.toLower(), code.toUpper(), code + " ", code.left(5), QString()}) {
        ASSERT_NE(wrong, code);
        rt::test::ScriptedSeam seam;
        clsZel zel;
        EXPECT_EQ(zel.CreateZel(path, wrong), nullptr) << wrong.toStdString();
        EXPECT_TRUE(seam.messages.empty());
        EXPECT_TRUE(entries(dir.path()).isEmpty());
    }
}

TEST(CreateZel, ExistingFileIsRefusedByItsTitleAndLeftUnchanged)
{
    QTemporaryDir dir;
    // A foreign file and a complete data file: neither is overwritten.
    const QString foreign = dir.filePath("家庭帐本.zel");
    writeFile(foreign, "not a data file");
    zeltest::NewDataFile dataFile(zeltest::WithoutDefaultCategories, "旧文件.zel");
    dataFile.close();
    const QByteArray dataFileBefore = contents(dataFile.path());

    for (const auto& [path, before] : {std::pair{foreign, QByteArray("not a data file")},
                                       std::pair{dataFile.path(), dataFileBefore}}) {
        rt::test::ScriptedSeam seam;
        clsZel zel;
        EXPECT_EQ(zel.CreateZel(path, zel::ZelAccessCode()), nullptr);
        expectCreationFailureMessage(seam, zel.FileTitle(path));
        EXPECT_EQ(contents(path), before) << path.toStdString();
    }
    EXPECT_EQ(entries(dir.path()), QStringList{"家庭帐本.zel"});
}

TEST(CreateZel, FolderThatCannotBeWrittenIsReported)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("plain.txt"), "a file, not a folder");
    // A folder that does not exist, and a "folder" that is a file (no write permission bits
    // would stop a test running as root).
    for (const QString& path : {dir.filePath("missing/new.zel"), dir.filePath("plain.txt/new.zel")}) {
        rt::test::ScriptedSeam seam;
        clsZel zel;
        EXPECT_EQ(zel.CreateZel(path, zel::ZelAccessCode()), nullptr) << path.toStdString();
        expectCreationFailureMessage(seam, "new.zel");
    }
    EXPECT_EQ(entries(dir.path()), QStringList{"plain.txt"});
}

TEST(CreateZel, CreationThatFailsPartWayLeavesNoFileBehind)
{
    // The disk "fills up" half-way: writes beyond half the size of a complete file fail, as
    // on a full disk. The half-built file must go, so that the same file can be created again
    // once there is room.
    QTemporaryDir dir;
    qint64 completeSize = 0;
    {
        zeltest::NewDataFile complete;
        complete.close();
        completeSize = QFileInfo(complete.path()).size();
    }
    ASSERT_GT(completeSize, 0);
    const QString path = dir.filePath("MyLumarin.zel");

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const rlimit halfFull{rlim_t(completeSize / 2), previous.rlim_max};
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    {
        rt::test::ScriptedSeam seam;
        clsZel zel;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &halfFull), 0);
        const dao::DatabasePtr db = zel.CreateZel(path, zel::ZelAccessCode());
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_EQ(db, nullptr);
        expectCreationFailureMessage(seam, "MyLumarin.zel");
        // It failed while writing the file, not while creating it.
        if (!seam.messages.empty()) {
            EXPECT_TRUE(seam.messages[0].prompt.endsWith(dao::err::description(dao::err::DiskFull)));
        }
    }
    EXPECT_TRUE(entries(dir.path()).isEmpty()) << entries(dir.path()).join(' ').toStdString();
    EXPECT_EQ(dao::DBEngine::Workspaces(0).TransactionLevel(), 0) << "the creation's transaction was left open";

    rt::test::ScriptedSeam seam;
    clsZel zel;
    dao::DatabasePtr db = zel.CreateZel(path, zel::ZelAccessCode());
    EXPECT_NE(db, nullptr);
    EXPECT_TRUE(seam.messages.empty());
    if (db)
        db->Close();
}

TEST(CreateZel, FileCannotBeReadWithoutItsPassword)
{
    zeltest::NewDataFile file;
    file.close();
    // Neither the shell nor the engine reads it without the password; with the access code
    // alone, the password of a new file, the engine opens it.
    EXPECT_TRUE(sqlcipherShell(file.path(), "SELECT count(*) FROM sqlite_master;\n").contains("not a database"));
    EXPECT_FALSE(contents(file.path()).contains("CommonInfo"));
    dao::Workspace& workspace = dao::DBEngine::Workspaces(0);
    try {
        workspace.OpenDatabase(file.path(), true, false, ";pwd=" + zel::ZelAccessCode() + "x");
        ADD_FAILURE() << "opened with a wrong password";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), dao::err::InvalidPassword);
    }
    dao::DatabasePtr db = workspace.OpenDatabase(file.path(), true, false, ";pwd=" + zel::ZelAccessCode());
    EXPECT_EQ(zeltest::countRows(db, "ChartReportSubType"), 59);
    db->Close();
}

TEST_F(ZelNewFileTest, ReturnedFileCannotBeOpenedASecondTimeWhileOpen)
{
    dao::Workspace& workspace = dao::DBEngine::Workspaces(0);
    for (bool exclusive : {true, false}) {
        try {
            workspace.OpenDatabase(file().path(), exclusive, false, ";pwd=" + zel::ZelAccessCode());
            ADD_FAILURE() << "opened a second time, exclusive " << exclusive;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), dao::err::FileInUse);
        }
    }
    // The file is still the caller's to use.
    EXPECT_EQ(zeltest::countRows(db, "Budget"), 1);
}
