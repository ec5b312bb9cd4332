// File statements: existence, length, delete and copy, with the platform's file error numbers and
// a copy that never leaves a half-written destination.
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "ReadOnlyFolder.h"
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <future>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs f and returns the number of the rt::Error it throws, or 0 when it returns normally. The
// optional pointers receive the error's description and source. Exceptions of any other type pass
// on to the test.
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

// Creates or truncates path and writes bytes. A failed open ASSERT returns from this helper only,
// so the calling test goes on.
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
    // Opens the file read-only and takes a non-blocking shared flock, and the test fails if the
    // lock is refused. The lock lasts until the destructor closes the descriptor, and FileInUse,
    // Kill, FileCopy and ReplacingFile are expected to notice it.
    explicit HeldLikeADataFile(const QString& path) : fd(::open(QFile::encodeName(path).constData(), O_RDONLY)) {
        EXPECT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
    }
    ~HeldLikeADataFile() { ::close(fd); }
};

// A fresh temporary folder, removed with the object. entries lists plain and hidden files but no
// folders, so a stray temporary file beside the target shows up in comparisons.
struct Folder {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
};

} // namespace

// Each case gives an errno, whether the path named a folder, and the expected number. ENOENT gives
// 53 for a file but 76 for a folder. ENOTDIR gives 76 because a part of the path is not a folder.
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
    // The errno is printed with any failure so the failing row can be found.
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
    // A file error's source is the path it is about, here the missing file.
    EXPECT_EQ(errorOf([&] { rt::FileLen(f.path("b.zel")); }, nullptr, &source), 53);
    EXPECT_EQ(source, f.path("b.zel"));
    EXPECT_EQ(errorOf([&] { rt::FileLen(f.path("无此文件夹/a.zel")); }), 76);
    // An empty name counts as a bad file name (52), not as a missing file (53).
    EXPECT_EQ(errorOf([&] { rt::FileLen(QString()); }), 52);
}

TEST(FileStatements, KillDeletesOnlyAFileNoDataFileHolds) {
    Folder f;
    writeFile(f.path("a.zel"), "data");
    EXPECT_EQ(errorOf([&] { rt::Kill(f.path("b.zel")); }), 53);
    EXPECT_EQ(errorOf([&] { rt::Kill(f.path("无此文件夹/b.zel")); }), 76);
    // Kill given a folder reports 53 like a missing file, not 76, because the folder itself
    // exists.
    EXPECT_EQ(errorOf([&] { rt::Kill(f.dir.path()); }), 53);
    {
        // While the shared lock is held, FileInUse sees it and Kill refuses with 70, leaving the
        // content alone. When the block ends the lock goes away, and Kill then succeeds.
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
    // 300000 bytes against an 8-byte old destination, so a destination that was only overwritten
    // at its start, or left short, fails the comparison.
    const QByteArray big(300000, 'x');
    writeFile(f.path("a.zel"), big);
    writeFile(f.path("备份.zel"), "old copy");
    rt::FileCopy(f.path("a.zel"), f.path("备份.zel"));
    EXPECT_EQ(readFile(f.path("备份.zel")), big);
    EXPECT_EQ(f.entries(), QStringList({"a.zel", "备份.zel"})) << "no temporary file is left";

    // A copy onto itself must still leave all 300000 bytes in the file.
    rt::FileCopy(f.path("a.zel"), f.path("a.zel"));
    EXPECT_EQ(readFile(f.path("a.zel")), big) << "a file copied onto itself is unchanged";
}

TEST(FileStatements, FileCopyFailuresLeaveTheDestinationAsItWas) {
    Folder f;
    writeFile(f.path("a.zel"), "new");
    writeFile(f.path("b.zel"), "old");
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("none.zel"), f.path("b.zel")); }), 53);
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), f.path("无此文件夹/b.zel")); }), 76);
    // A destination that names an existing folder gives 75.
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), f.dir.path()); }), 75);
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), QString()); }), 52);
    {
        // A shared lock on the destination makes the copy fail with 70.
        HeldLikeADataFile open(f.path("b.zel"));
        EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), f.path("b.zel")); }), 70);
    }
    {
        HeldLikeADataFile open(f.path("a.zel"));
        EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), f.path("c.zel")); }), 70)
            << "a data file that is open may be half written";
    }
    // ReadOwner|ReadGroup gives mode 0440. A read-only destination is refused with 70, not
    // replaced. After every failure above, b.zel still holds "old" and no temporary file is left
    // beside it.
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
    // Letter case counts: A.zel is not a.zel.
    EXPECT_FALSE(rt::SameFile(f.path("a.zel"), f.path("A.zel")));
    // The missing file still matches once x/.. is cleaned away, even though no folder x exists.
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
    // abs points outside the folder. rel is relative and resolves through sub/.. to a file that
    // does not exist yet. chain names the abs link, so LinkedFile has to follow links more than
    // once.
    const Link links[] = {
        {"abs.zel", QFile::encodeName(elsewhere.path("备份.zel")), elsewhere.path("备份.zel")},
        {"rel.zel", "sub/../a2.zel", f.path("a2.zel")},  // relative, and a file not there yet
        {"chain.zel", "abs.zel", elsewhere.path("备份.zel")},
    };
    // sub has to exist, or the relative target sub/../a2.zel cannot be resolved.
    ASSERT_TRUE(QDir(f.dir.path()).mkdir("sub"));
    for (const Link& l : links)
        ASSERT_EQ(::symlink(l.to.constData(), QFile::encodeName(f.path(l.name)).constData()), 0);
    for (const Link& l : links) {
        // Each round writes different source text, so the check below shows which copy reached the
        // named file.
        writeFile(f.path("a.zel"), "new " + l.name.toUtf8());
        EXPECT_EQ(rt::LinkedFile(f.path(l.name)), l.file) << l.name.toStdString();
        rt::FileCopy(f.path("a.zel"), f.path(l.name));
        EXPECT_EQ(readFile(l.file), "new " + l.name.toUtf8()) << l.name.toStdString();
        // The link itself survives: the copy wrote through it instead of replacing the link with a
        // plain file.
        EXPECT_TRUE(QFileInfo(f.path(l.name)).isSymLink()) << l.name.toStdString();
    }
    // rel's copy created a2.zel, and no temporary file is left in either folder.
    EXPECT_EQ(f.entries(), QStringList({"a.zel", "a2.zel", "abs.zel", "chain.zel", "rel.zel"}));
    EXPECT_EQ(elsewhere.entries(), QStringList({"备份.zel"}));

    // A link to an open data file: nothing but its holder's password change replaces it.
    {
        // a2.zel, which rel.zel names, is locked. A ReplacingFile with its own folder, and one
        // written through create(), both end in 70 somewhere between construction and commit, so
        // a2.zel keeps the last copy's content.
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

    // Two links that name each other cannot be resolved. The copy fails with 75 and loop1 is still
    // a link.
    ASSERT_EQ(::symlink("loop2", QFile::encodeName(f.path("loop1")).constData()), 0);
    ASSERT_EQ(::symlink("loop1", QFile::encodeName(f.path("loop2")).constData()), 0);
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("a.zel"), f.path("loop1")); }), 75);
    EXPECT_TRUE(QFileInfo(f.path("loop1")).isSymLink());
}

TEST(FileStatements, AFileWithOtherNamesIsKnown) {
    Folder f;
    writeFile(f.path("a.zel"), "x");
    ASSERT_EQ(::symlink("a.zel", QFile::encodeName(f.path("link.zel")).constData()), 0);
    // A second hard link marks the file as having other names, asked by its own path or through
    // the symbolic link. A missing file or a folder is never marked.
    EXPECT_FALSE(rt::FileHasOtherNames(f.path("a.zel")));
    EXPECT_FALSE(rt::FileHasOtherNames(f.path("link.zel"))) << "a symbolic link is no second name of the file";
    ASSERT_EQ(::link(QFile::encodeName(f.path("a.zel")).constData(), QFile::encodeName(f.path("hard.zel")).constData()), 0);
    EXPECT_TRUE(rt::FileHasOtherNames(f.path("a.zel")));
    EXPECT_TRUE(rt::FileHasOtherNames(f.path("link.zel")));
    EXPECT_FALSE(rt::FileHasOtherNames(f.path("none.zel")));
    EXPECT_FALSE(rt::FileHasOtherNames(f.dir.path()));
}

namespace {

// Returns the permission bits of path (07777 keeps setuid, setgid and sticky), following links.
// When stat fails it returns 0xffff, which no real mode can equal.
unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0xffffu;
}

// The number of a process that has ended.
pid_t endedProcess() {
    // The child exits at once and waitpid reaps it, so the returned pid names no running process,
    // unless the system gives it to a new one.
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
    // With umask 027, a new file gets 0666 with group write and all bits for others cleared, which
    // is 0640, not the source's 0600.
    const mode_t old = ::umask(027);
    EXPECT_EQ(rt::NewFileMode(), 0640u);
    rt::FileCopy(d.path("source"), d.path("copy"));
    {
        rt::ReplacingFile report(d.path("report.rtf"), "save");
        // create() gives a writable descriptor for the temporary file, and commit puts that file
        // in place of report.rtf.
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
        // With its own folder, the temporary file has the target's name inside a hidden folder,
        // .<target>.<pid>.new, beside the target.
        EXPECT_EQ(file.temporaryPath(), d.path(QStringLiteral(".a.zel.%1.new/a.zel").arg(::getpid())));
        writeFile(file.temporaryPath(), "half");
        // A journal beside the temporary file goes too when the uncommitted ReplacingFile is
        // destroyed, and so does its folder.
        writeFile(file.temporaryPath() + "-journal", "j");
    }
    EXPECT_EQ(readFile(d.path("a.zel")), "old");
    EXPECT_EQ(d.entries(), QStringList({"a.zel"}));
    EXPECT_FALSE(rt::FolderExists(d.path(QStringLiteral(".a.zel.%1.new").arg(::getpid()))));
}

// A temporary name is a dot, the target, a process number and a kind, with -journal optional after
// the kind. The target may contain dots, so the process and kind are the last two dotted parts:
// ".a.b.12.new" gives target "a.b", process 12. The process number must be positive, have no
// leading zero and fit in qint64. The kind must be copy, rekey, save or new. The target must not
// be empty.
TEST(FileStatements, TemporaryNamesAreReadExactly) {
    struct Case {
        const char* name;
        bool parsed;
        const char* target;
        qint64 process;
        const char* kind;
        bool journal;
    };
    const Case cases[] = {
        {".a.zel.123.copy", true, "a.zel", 123, "copy", false},
        {".家.zel.4567.rekey-journal", true, "家.zel", 4567, "rekey", true},
        {".notes.txt.2675.copy", true, "notes.txt", 2675, "copy", false},
        {".taxes.2024.save", true, "taxes", 2024, "save", false},
        {".a.b.12.new", true, "a.b", 12, "new", false},
        {".a.zel.0123.copy", false},   // no process number is written with a leading zero
        {".a.zel.0.copy", false},
        {".a.zel.99999999999999999999.copy", false},
        {"a.zel.123.copy", false},     // not hidden
        {".a.zel.123.other", false},
        {".a.zel.123.copy-journal.x", false},
        {".123.copy", false},
        {".a.zel.123.", false},
    };
    for (const Case& c : cases) {
        rt::TemporaryName parts;
        ASSERT_EQ(rt::ParseTemporaryName(QString::fromUtf8(c.name), parts), c.parsed) << c.name;
        if (!c.parsed)
            continue;
        EXPECT_EQ(parts.target, QString::fromUtf8(c.target)) << c.name;
        EXPECT_EQ(parts.process, c.process) << c.name;
        EXPECT_EQ(parts.kind, QString::fromUtf8(c.kind)) << c.name;
        EXPECT_EQ(parts.journal, c.journal) << c.name;
    }
}

namespace {

// Makes a symbolic link at at, holding the encoded path to. A failed ASSERT ends only this helper.
void makeLink(const QString& to, const QString& at) {
    ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()), 0) << at.toStdString();
}

// Every entry under a folder, its subfolders' entries as "folder/name", links not followed.
QStringList allEntries(const QString& folder) {
    QStringList found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        found << name;
        const QFileInfo fi(dir.filePath(name));
        // A linked folder is listed but not entered, so a link to a folder elsewhere does not pull
        // that folder's content into the list.
        if (fi.isDir() && !fi.isSymLink())
            for (const QString& inner : allEntries(fi.filePath()))
                found << name + u'/' + inner;
    }
    // Sorted so the result can be compared with kept, which is sorted before the check.
    found.sort();
    return found;
}

} // namespace

TEST(FileStatements, LeftoversOfEndedProcessesAreRemovedAndNothingElse) {
    Folder d;
    Folder elsewhere;
    // e is the pid of an ended process. Only temporary names carrying e can count as leftovers.
    // self is this process, whose own temporary files are still being written.
    const QString e = QString::number(endedProcess());
    const QString self = QString::number(::getpid());
    for (const char* user : {"a.zel", "e.zel", "f.zel", "o.zel", "r.rtf"})
        writeFile(d.path(user), "users");
    // What killed writes left: a password change's copy with its journal, a copy of an earlier
    // run, and the folders New, a copy and a saved report write in.
    const QStringList leftovers{".a.zel." + e + ".rekey", ".a.zel." + e + ".rekey-journal", ".a.zel." + e + ".copy"};
    const QStringList leftoverFolders{".b.zel." + e + ".new/b.zel", ".b.zel." + e + ".new/b.zel-journal",
                                      ".c.zel." + e + ".copy/c.zel", ".r.rtf." + e + ".save/r.rtf"};
    // The user's own, whatever they look like.
    const QStringList users{".a.zel." + self + ".copy",    // this process is writing it
                            ".a.zel.1.copy",               // a running process
                            ".a.zel." + e + ".other",      // not a kind of ours
                            "a.zel." + e + ".copy",        // not hidden
                            ".a.zel.XXXXXX",
                            ".taxes." + e + ".save",       // no file "taxes" beside it
                            ".预算." + e + ".new",          // New writes a folder, never a file
                            ".notes.txt." + e + ".copy",   // no "notes.txt" beside it
                            ".a.zel." + e + ".new",
                            ".d.zel." + e + ".new/mine.txt"};  // a folder holding anything else stays whole
    for (const QString& name : leftovers + leftoverFolders + users) {
        // Names with a slash need their hidden folder made before the file is written.
        QDir().mkpath(QFileInfo(d.path(name)).absolutePath());
        writeFile(d.path(name), "x");
    }
    // An empty folder from a New is a leftover too, so it is not in kept.
    QDir().mkpath(d.path(".g.zel." + e + ".new"));  // the folder of a New killed before it wrote
    // Links named like leftovers, to the user's files elsewhere and here: neither is followed.
    QDir().mkpath(elsewhere.path("data"));
    writeFile(elsewhere.path("data/link.zel"), "users");
    writeFile(elsewhere.path("precious"), "users");
    // Both links carry leftover-looking names, yet each link must stay and its target must keep
    // "users".
    makeLink(elsewhere.path("data"), d.path(".link.zel." + e + ".new"));
    makeLink(elsewhere.path("precious"), d.path(".e.zel." + e + ".copy"));
    QDir().mkpath(d.path(".h.zel." + e + ".new"));
    makeLink(elsewhere.path("precious"), d.path(".h.zel." + e + ".new/h.zel"));
    // A hard link named like a save leftover is also the user's a.zel, so it is kept.
    ASSERT_EQ(::link(QFile::encodeName(d.path("a.zel")).constData(),
                     QFile::encodeName(d.path(".a.zel." + e + ".save")).constData()), 0);
    // A FIFO is never opened: that would wait for a writer for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(d.path(".f.zel." + e + ".rekey")).constData(), 0600), 0);
    // Everything expected to remain: the users' names, the links and folders that must not be
    // touched, and the five user files. Everything in leftovers and leftoverFolders, folders
    // included, is expected to be gone, and so is the r.rtf save folder after the second removal.
    QStringList kept = users;
    kept << ".d.zel." + e + ".new" << ".link.zel." + e + ".new" << ".e.zel." + e + ".copy"
         << ".h.zel." + e + ".new" << ".h.zel." + e + ".new/h.zel" << ".a.zel." + e + ".save"
         << ".f.zel." + e + ".rekey" << "a.zel" << "e.zel" << "f.zel" << "o.zel" << "r.rtf";
    // Only root can give a file to another user (uid 65534 here), so this case runs only as root.
    // A leftover-looking file that another user owns must stay.
    if (::geteuid() == 0) {
        // Another user's file of that name is theirs.
        writeFile(d.path(".o.zel." + e + ".rekey"), "x");
        ASSERT_EQ(::chown(QFile::encodeName(d.path(".o.zel." + e + ".rekey")).constData(), 65534, 65534), 0);
        kept << ".o.zel." + e + ".rekey";
    }
    {
        // While r.rtf in its save folder is locked, the first removal keeps it. The second
        // RemoveLeftovers, after the lock is gone, is expected to remove that folder.
        HeldLikeADataFile held(d.path(".r.rtf." + e + ".save/r.rtf"));
        // Runs on another thread so the 30-second wait can tell whether the removal hangs on the
        // FIFO. If it does, opening the FIFO's writer end lets the removal finish so the test can
        // end.
        const auto removal = std::async(std::launch::async, [&] { rt::RemoveLeftovers(d.dir.path()); });
        if (removal.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "the removal waits on the FIFO";
            const int writer = ::open(QFile::encodeName(d.path(".f.zel." + e + ".rekey")).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        removal.wait();
        EXPECT_TRUE(QFile::exists(d.path(".r.rtf." + e + ".save/r.rtf"))) << "held by an open data file";
    }
    rt::RemoveLeftovers(d.dir.path());
    kept.sort();
    EXPECT_EQ(allEntries(d.dir.path()), kept);
    EXPECT_EQ(readFile(d.path("a.zel")), "users");
    EXPECT_EQ(readFile(elsewhere.path("data/link.zel")), "users");
    EXPECT_EQ(readFile(elsewhere.path("precious")), "users");
}

TEST(FileStatements, AReadOnlyTargetOrFolderIsRefusedBeforeAnythingIsWritten) {
    Folder d;
    writeFile(d.path("a.zel"), "old");
    writeFile(d.path("source"), "new");
    ASSERT_EQ(::chmod(QFile::encodeName(d.path("a.zel")).constData(), 0444), 0);
    // Both forms of ReplacingFile refuse the 0444 target in the constructor with 70, and the
    // description names the file.
    for (const bool ownFolder : {false, true}) {
        QString description;
        EXPECT_EQ(errorOf([&] { rt::ReplacingFile file(d.path("a.zel"), "new", ownFolder); }, &description), 70);
        EXPECT_EQ(description, "文件“a.zel”为只读文件，不能被替换。请先取消它的只读属性，或换一个文件名。");
    }
    EXPECT_EQ(errorOf([&] { rt::FileCopy(d.path("source"), d.path("a.zel")); }), 70);
    EXPECT_EQ(readFile(d.path("a.zel")), "old");
    // The refusal leaves the target's mode at 0444; no permission was changed to allow the write.
    EXPECT_EQ(modeOf(d.path("a.zel")), 0444u);

    Folder ro;
    writeFile(ro.path("b.zel"), "old");
    // ReadOnlyFolder makes the folder unwritable, and made reports whether that worked.
    rt::test::ReadOnlyFolder readOnly(ro.dir.path());
    ASSERT_TRUE(readOnly.made);
    EXPECT_FALSE(rt::FolderWritable(ro.dir.path()));
    EXPECT_TRUE(rt::FolderWritable(d.dir.path()));
    QString description, source;
    // An unwritable folder also gives 70, but the description names the folder while the source
    // names the file.
    EXPECT_EQ(errorOf([&] { rt::FileCopy(d.path("source"), ro.path("b.zel")); }, &description, &source), 70);
    EXPECT_EQ(description, "不能写入文件夹“" + ro.dir.path() + "”。请检查您是否有权写入这个文件夹，以及它所在的磁盘是否可写。");
    EXPECT_EQ(source, ro.path("b.zel"));
    EXPECT_EQ(readFile(ro.path("b.zel")), "old");
    // An empty refusal: nothing stops a new file in a writable folder.
    EXPECT_EQ(rt::ReplacingRefusal(d.path("new.zel")), QString());
}

TEST(FileStatements, FileCopyOntoAFullDiskKeepsTheDestination) {
    // A 64k file system. The test is skipped when none can be mounted.
    rt::test::SmallDisk disk("64k");
    if (!disk.mounted)
        GTEST_SKIP() << "no file system can be mounted here";
    Folder f;
    // 256 KiB cannot fit on the 64k disk. The copy fails with DiskFull, b.zel keeps "old", and no
    // partial temporary file is left.
    writeFile(f.path("big.zel"), QByteArray(256 * 1024, 'x'));
    writeFile(disk.path("b.zel"), "old");
    EXPECT_EQ(errorOf([&] { rt::FileCopy(f.path("big.zel"), disk.path("b.zel")); }), rt::err::DiskFull);
    EXPECT_EQ(readFile(disk.path("b.zel")), "old");
    EXPECT_EQ(QDir(disk.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"b.zel"}));
}
