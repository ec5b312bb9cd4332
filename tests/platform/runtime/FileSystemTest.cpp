// File statements: existence, length, delete and copy, with the platform's file error numbers and
// a copy that never leaves a half-written destination.
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long errorOf(const std::function<void()>& f, QString* description = nullptr, QString* source = nullptr) {
    try {
        f();
    } catch (const rt::Error& e) {
        if (description)
            *description = e.description();
        if (source)
            *source = e.source();
        return e.number();
    }
    return 0;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Holds the lock an open data file keeps on its file.
struct HeldLikeADataFile {
    int fd;
    explicit HeldLikeADataFile(const QString& path) : fd(::open(QFile::encodeName(path).constData(), O_RDONLY)) {
        EXPECT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
    }
    ~HeldLikeADataFile() { ::close(fd); }
};

struct Folder {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
};

} // namespace

TEST(FileErrors, SystemErrorsMapToTheFileErrorNumbers) {
    struct Case {
        int systemError;
        bool forFolder;
        long number;
    };
    const Case cases[] = {
        {ENOENT, false, 53}, {ENOENT, true, 76}, {ENOTDIR, false, 76}, {EACCES, false, 70},
        {EPERM, false, 70},  {EROFS, false, 70}, {ENOSPC, false, 61},  {EDQUOT, false, 61},
        {EIO, false, 71},    {ENOMEDIUM, false, 71}, {ENAMETOOLONG, false, 52}, {EINVAL, false, 52},
        {EISDIR, false, 75}, {EMFILE, false, 75},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::fileErrorNumber(c.systemError, c.forFolder), c.number) << c.systemError;
}

TEST(FileErrors, EveryFileErrorHasTheRuntimesDescription) {
    const std::pair<long, const char*> texts[] = {
        {52, "文件名或文件号错误"}, {53, "文件未找到"},        {61, "磁盘已满"},      {70, "拒绝的权限"},
        {71, "磁盘未准备好"},       {75, "路径/文件访问错误"}, {76, "路径未找到"},
    };
    for (const auto& [number, text] : texts)
        EXPECT_EQ(rt::Error(number).description(), QString::fromUtf8(text)) << number;
}

TEST(FileStatements, ExistsAndFileLen) {
    Folder f;
    writeFile(f.path("a.zel"), "12345");
    writeFile(f.path("空.zel"), "");
    EXPECT_TRUE(rt::FileExists(f.path("a.zel")));
    EXPECT_FALSE(rt::FileExists(f.path("b.zel")));
    EXPECT_FALSE(rt::FileExists(f.dir.path())) << "a folder is no file";
    EXPECT_FALSE(rt::FileExists(QString()));
    EXPECT_TRUE(rt::FolderExists(f.dir.path()));
    EXPECT_EQ(rt::FileLen(f.path("a.zel")), 5);
    EXPECT_EQ(rt::FileLen(f.path("空.zel")), 0);
    QString source;
    EXPECT_EQ(errorOf([&] { rt::FileLen(f.path("b.zel")); }, nullptr, &source), 53);
    EXPECT_EQ(source, f.path("b.zel"));
    EXPECT_EQ(errorOf([&] { rt::FileLen(f.path("无此文件夹/a.zel")); }), 76);
    EXPECT_EQ(errorOf([&] { rt::FileLen(QString()); }), 52);
}

TEST(FileStatements, KillDeletesOnlyAFileNoDataFileHolds) {
    Folder f;
    writeFile(f.path("a.zel"), "data");
    EXPECT_EQ(errorOf([&] { rt::Kill(f.path("b.zel")); }), 53);
    EXPECT_EQ(errorOf([&] { rt::Kill(f.path("无此文件夹/b.zel")); }), 76);
    EXPECT_EQ(errorOf([&] { rt::Kill(f.dir.path()); }), 53);
    {
        HeldLikeADataFile open(f.path("a.zel"));
        EXPECT_TRUE(rt::FileInUse(f.path("a.zel")));
        EXPECT_EQ(errorOf([&] { rt::Kill(f.path("a.zel")); }), 70);
        EXPECT_EQ(readFile(f.path("a.zel")), "data");
    }
    EXPECT_FALSE(rt::FileInUse(f.path("a.zel")));
    rt::Kill(f.path("a.zel"));
    EXPECT_FALSE(rt::FileExists(f.path("a.zel")));
}

TEST(FileStatements, FileCopyReplacesTheDestinationWhole) {
    Folder f;
    const QByteArray big(300000, 'x');
    writeFile(f.path("a.zel"), big);
    writeFile(f.path("备份.zel"), "old copy");
    rt::FileCopy(f.path("a.zel"), f.path("备份.zel"));
    EXPECT_EQ(readFile(f.path("备份.zel")), big);
    EXPECT_EQ(f.entries(), QStringList({"a.zel", "备份.zel"})) << "no temporary file is left";

    rt::FileCopy(f.path("a.zel"), f.path("a.zel"));
    EXPECT_EQ(readFile(f.path("a.zel")), big) << "a file copied onto itself is unchanged";
}

TEST(FileStatements, FileCopyFailuresLeaveTheDestinationAsItWas) {
    Folder f;
    writeFile(f.path("a.zel"), "new");
    writeFile(f.path("b.zel"), "old");
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("none.zel"), f.path("b.zel")); }), 53);
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), f.path("无此文件夹/b.zel")); }), 76);
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), f.dir.path()); }), 75);
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), QString()); }), 52);
    {
        HeldLikeADataFile open(f.path("b.zel"));
        EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), f.path("b.zel")); }), 70);
    }
    {
        HeldLikeADataFile open(f.path("a.zel"));
        EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), f.path("c.zel")); }), 70)
            << "a data file that is open may be half written";
    }
    ASSERT_TRUE(QFile::setPermissions(f.path("b.zel"), QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), f.path("b.zel")); }), 70) << "a read-only copy is kept";
    EXPECT_EQ(readFile(f.path("b.zel")), "old");
    EXPECT_EQ(f.entries(), QStringList({"a.zel", "b.zel"}));
}

TEST(FileStatements, SameFileFollowsLinksAndKeepsLetterCase) {
    Folder f;
    writeFile(f.path("a.zel"), "x");
    ASSERT_EQ(::symlink(QFile::encodeName(f.path("a.zel")).constData(), QFile::encodeName(f.path("link.zel")).constData()), 0);
    EXPECT_TRUE(rt::SameFile(f.path("a.zel"), f.path("link.zel")));
    EXPECT_TRUE(rt::SameFile(f.path("a.zel"), f.dir.path() + "/./a.zel"));
    EXPECT_FALSE(rt::SameFile(f.path("a.zel"), f.path("A.zel")));
    EXPECT_TRUE(rt::SameFile(f.path("none.zel"), f.dir.path() + "/x/../none.zel"));
}

// A copy onto a symbolic link replaces the file the link names (beside which its temporary file is
// written) and keeps the link: a backup kept through a link is the one file the link names.
TEST(FileStatements, FileCopyOntoALinkWritesTheFileItNames) {
    Folder f;
    Folder elsewhere;
    writeFile(f.path("a.zel"), "new");
    writeFile(elsewhere.path("备份.zel"), "old");
    struct Link {
        QString name;
        QByteArray to;  // as the link holds it
        QString file;   // the file it names
    };
    const Link links[] = {
        {"abs.zel", QFile::encodeName(elsewhere.path("备份.zel")), elsewhere.path("备份.zel")},
        {"rel.zel", "sub/../a2.zel", f.path("a2.zel")},  // relative, and a file not there yet
        {"chain.zel", "abs.zel", elsewhere.path("备份.zel")},
    };
    ASSERT_TRUE(QDir(f.dir.path()).mkdir("sub"));
    for (const Link& l : links)
        ASSERT_EQ(::symlink(l.to.constData(), QFile::encodeName(f.path(l.name)).constData()), 0);
    for (const Link& l : links) {
        writeFile(f.path("a.zel"), "new " + l.name.toUtf8());
        EXPECT_EQ(rt::LinkedFile(f.path(l.name)), l.file) << l.name.toStdString();
        rt::FileCopy(f.path("a.zel"), f.path(l.name));
        EXPECT_EQ(readFile(l.file), "new " + l.name.toUtf8()) << l.name.toStdString();
        EXPECT_TRUE(QFileInfo(f.path(l.name)).isSymLink()) << l.name.toStdString();
    }
    EXPECT_EQ(f.entries(), QStringList({"a.zel", "a2.zel", "abs.zel", "chain.zel", "rel.zel"}));
    EXPECT_EQ(elsewhere.entries(), QStringList({"备份.zel"}));

    // A link to an open data file: nothing but its holder's password change replaces it.
    {
        HeldLikeADataFile open(f.path("a2.zel"));
        EXPECT_EQ(errorOf([&] {
                      rt::ReplacingFile file(f.path("rel.zel"), "new", true);
                      writeFile(file.temporaryPath(), "empty new file");
                      file.commit();
                  }),
                  70);
        EXPECT_EQ(errorOf([&] {
                      rt::ReplacingFile file(f.path("rel.zel"), "save");
                      file.create();
                      file.commit();
                  }),
                  70);
    }
    EXPECT_EQ(readFile(f.path("a2.zel")), "new rel.zel");

    ASSERT_EQ(::symlink("loop2", QFile::encodeName(f.path("loop1")).constData()), 0);
    ASSERT_EQ(::symlink("loop1", QFile::encodeName(f.path("loop2")).constData()), 0);
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), f.path("loop1")); }), 75);
    EXPECT_TRUE(QFileInfo(f.path("loop1")).isSymLink());
}

TEST(FileStatements, AFileWithOtherNamesIsKnown) {
    Folder f;
    writeFile(f.path("a.zel"), "x");
    ASSERT_EQ(::symlink("a.zel", QFile::encodeName(f.path("link.zel")).constData()), 0);
    EXPECT_FALSE(rt::FileHasOtherNames(f.path("a.zel")));
    EXPECT_FALSE(rt::FileHasOtherNames(f.path("link.zel"))) << "a symbolic link is no second name of the file";
    ASSERT_EQ(::link(QFile::encodeName(f.path("a.zel")).constData(), QFile::encodeName(f.path("hard.zel")).constData()), 0);
    EXPECT_TRUE(rt::FileHasOtherNames(f.path("a.zel")));
    EXPECT_TRUE(rt::FileHasOtherNames(f.path("link.zel")));
    EXPECT_FALSE(rt::FileHasOtherNames(f.path("none.zel")));
    EXPECT_FALSE(rt::FileHasOtherNames(f.dir.path()));
}

namespace {

unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0xffffu;
}

// The number of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(FileStatements, WrittenFilesFollowTheUmaskAndAReplacedFileKeepsItsMode) {
    Folder d;
    writeFile(d.path("source"), "data");
    ::chmod(QFile::encodeName(d.path("source")).constData(), 0600);
    const mode_t old = ::umask(027);
    EXPECT_EQ(rt::NewFileMode(), 0640u);
    rt::FileCopy(d.path("source"), d.path("copy"));
    {
        rt::ReplacingFile report(d.path("report.rtf"), "save");
        ASSERT_EQ(::write(report.create(), "{\\rtf1}", 7), 7);
        report.commit();
    }
    ::umask(old);
    EXPECT_EQ(modeOf(d.path("copy")), 0640u) << "not the source's mode: a new file of the user's";
    EXPECT_EQ(modeOf(d.path("report.rtf")), 0640u);
    EXPECT_EQ(readFile(d.path("report.rtf")), "{\\rtf1}");
    ::chmod(QFile::encodeName(d.path("copy")).constData(), 0604);
    writeFile(d.path("source"), "newer");
    rt::FileCopy(d.path("source"), d.path("copy"));
    EXPECT_EQ(readFile(d.path("copy")), "newer");
    EXPECT_EQ(modeOf(d.path("copy")), 0604u);
    EXPECT_EQ(d.entries(), QStringList({"copy", "report.rtf", "source"}));
}

TEST(FileStatements, AReplacingFileNotCommittedLeavesTheTargetAndNothingElse) {
    Folder d;
    writeFile(d.path("a.zel"), "old");
    {
        rt::ReplacingFile file(d.path("a.zel"), "new", true);
        EXPECT_EQ(file.temporaryPath(), d.path(QStringLiteral(".a.zel.%1.new/a.zel").arg(::getpid())));
        writeFile(file.temporaryPath(), "half");
        writeFile(file.temporaryPath() + "-journal", "j");
    }
    EXPECT_EQ(readFile(d.path("a.zel")), "old");
    EXPECT_EQ(d.entries(), QStringList({"a.zel"}));
    EXPECT_FALSE(rt::FolderExists(d.path(QStringLiteral(".a.zel.%1.new").arg(::getpid()))));
}

TEST(FileStatements, LeftoversOfEndedProcessesAreRemovedAndNothingElse) {
    Folder d;
    const QString ended = QString::number(endedProcess());
    const QString self = QString::number(::getpid());
    const QStringList leftovers{".a.zel." + ended + ".copy", ".a.zel." + ended + ".rekey-journal",
                                ".r.rtf." + ended + ".save"};
    const QStringList kept{"a.zel",
                           ".a.zel." + self + ".copy",      // this process is writing it
                           ".a.zel.1.copy",                 // a running process
                           ".a.zel." + ended + ".other",    // not a kind of ours
                           "a.zel." + ended + ".copy",      // not hidden
                           ".a.zel.XXXXXX"};
    for (const QString& name : leftovers + kept)
        writeFile(d.path(name), "x");
    QDir().mkpath(d.path(".b.zel." + ended + ".new"));
    writeFile(d.path(".b.zel." + ended + ".new/b.zel"), "x");
    QDir().mkpath(d.path(".c.zel." + ended + ".new"));
    writeFile(d.path(".c.zel." + ended + ".new/mine.txt"), "x");  // not what New writes: the folder stays
    {
        HeldLikeADataFile held(d.path(".r.rtf." + ended + ".save"));
        rt::RemoveLeftovers(d.dir.path());
        EXPECT_TRUE(QFile::exists(d.path(".r.rtf." + ended + ".save"))) << "held by an open data file";
    }
    rt::RemoveLeftovers(d.dir.path());
    QStringList expected = kept;
    expected.sort();
    QStringList found = d.entries();
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(rt::FolderExists(d.path(".b.zel." + ended + ".new")));
    EXPECT_TRUE(QFile::exists(d.path(".c.zel." + ended + ".new/mine.txt")));
}

TEST(FileStatements, FileCopyOntoAFullDiskKeepsTheDestination) {
    rt::test::SmallDisk disk("64k");
    if (!disk.mounted)
        GTEST_SKIP() << "no file system can be mounted here";
    Folder f;
    writeFile(f.path("big.zel"), QByteArray(256 * 1024, 'x'));
    writeFile(disk.path("b.zel"), "old");
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("big.zel"), disk.path("b.zel")); }), rt::err::DiskFull);
    EXPECT_EQ(readFile(disk.path("b.zel")), "old");
    EXPECT_EQ(QDir(disk.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"b.zel"}));
}
