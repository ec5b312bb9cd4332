#include "platform/runtime/FileSystem.h"

#include "platform/runtime/Error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <QSet>

#include <climits>
#include <csignal>
#include <limits>
#include <optional>
#include <vector>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

long fileErrorNumber(int systemError, bool forFolder) {
    switch (systemError) {
    case ENOENT: return forFolder ? err::PathNotFound : err::FileNotFound;
    case ENOTDIR: return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EWOULDBLOCK: return err::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DiskFull;
    case EIO:
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV: return err::DiskNotReady;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL: return err::BadFileName;
    default: return err::PathFileAccess;
    }
}

namespace {

// A path as the system takes it; an empty name or one with a NUL character is no file name.
QByteArray systemPath(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0)))
        raise(err::BadFileName, {}, path);
    return QFile::encodeName(QDir::fromNativeSeparators(path));
}

bool parentFolderExists(const QString& path) {
    return FolderExists(QFileInfo(QDir::fromNativeSeparators(path)).absolutePath());
}

// Raises the file error for errno met on path: a missing entry in a missing folder is 76.
[[noreturn]] void raiseFileError(int systemError, const QString& path) {
    const bool folderMissing = systemError == ENOENT && !parentFolderExists(path);
    raise(fileErrorNumber(systemError, folderMissing), {}, path);
}

bool statOf(const QString& path, struct stat& st) {
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    return ::stat(QFile::encodeName(QDir::fromNativeSeparators(path)).constData(), &st) == 0;
}

// Closes a descriptor on every way out of a scope.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Writes all of data, retrying after interruptions; false with errno set on failure.
bool writeAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

// Everything readable from `in` into the temporary file of `file`.
static void copyBytes(int in, ReplacingFile& file, const QString& source) {
    const int out = file.create();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            raiseFileError(errno, source);
        if (n == 0)
            break;
        if (!writeAll(out, buffer, n))
            raise(fileErrorNumber(errno), {}, file.target());
    }
}

bool FileExists(const QString& path) {
    struct stat st;
    return statOf(path, st) && S_ISREG(st.st_mode);
}

bool FolderExists(const QString& path) {
    struct stat st;
    return statOf(path, st) && S_ISDIR(st.st_mode);
}

qint64 FileLen(const QString& path) {
    const QByteArray name = systemPath(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        raiseFileError(errno, path);
    if (S_ISDIR(st.st_mode))
        raise(err::FileNotFound, {}, path);
    return qint64(st.st_size);
}

bool FileInUse(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    // Not blocking: a FIFO of that name would otherwise wait for a writer.
    Fd f{::open(QFile::encodeName(QDir::fromNativeSeparators(path)).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0)
        return false;
    // An open data file keeps a lock on its file for as long as it is open; a lock of our own
    // through a second descriptor conflicts with it even inside this process.
    if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    ::flock(f.fd, LOCK_UN);
    return false;
}

bool SameFile(const QString& a, const QString& b) {
    struct stat sa, sb;
    if (statOf(a, sa) && statOf(b, sb))
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(a)).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(b)).absoluteFilePath());
}

void Kill(const QString& path) {
    const QByteArray name = systemPath(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        raiseFileError(errno, path);
    if (S_ISDIR(st.st_mode))
        raise(err::FileNotFound, {}, path);
    if (FileInUse(path))
        raise(err::PermissionDenied, {}, path);
    if (::unlink(name.constData()) != 0)
        raiseFileError(errno, path);
}

void FileCopy(const QString& source, const QString& destination) {
    const QByteArray from = systemPath(source);
    systemPath(destination);

    Fd in{::open(from.constData(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0)
        raiseFileError(errno, source);
    struct stat st;
    if (::fstat(in.fd, &st) != 0)
        raiseFileError(errno, source);
    if (!S_ISREG(st.st_mode))
        raise(err::FileNotFound, {}, source);
    if (SameFile(source, destination))
        return;
    // A data file being written may be copied half old, half new: refused as the platform does.
    if (FileInUse(source))
        raise(err::PermissionDenied, {}, source);
    if (FolderExists(destination))
        raise(err::PathFileAccess, {}, destination);
    if (FileInUse(destination))
        raise(err::PermissionDenied, {}, destination);

    // A read-only destination is refused there, as the platform's copy refuses it.
    ReplacingFile copy(destination, QStringLiteral("copy"), true);
    copyBytes(in.fd, copy, source);
    copy.commit();
}

QString LinkedFile(const QString& path) {
    systemPath(path);
    QString file = QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath();
    // The system's own limit on links followed in one path.
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray name = systemPath(file);
        struct stat st;
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return file;
        QByteArray named(PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.constData(), named.data(), size_t(named.size()));
        if (n < 0 || n >= named.size())
            raise(err::PathFileAccess, {}, path);
        named.truncate(int(n));
        const QString next = QFile::decodeName(named);
        file = QDir::cleanPath(QDir::isAbsolutePath(next) ? next : QFileInfo(file).absolutePath() + u'/' + next);
    }
    raise(err::PathFileAccess, {}, path);
}

bool FileHasOtherNames(const QString& path) {
    struct stat st;
    return statOf(path, st) && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

QString TemporaryPathBeside(const QString& target, const QString& kind) {
    const QFileInfo t(QDir::fromNativeSeparators(target));
    return t.absolutePath() + QStringLiteral("/.") + t.fileName() + u'.' + QString::number(::getpid()) + u'.' + kind;
}

unsigned NewFileMode() {
    // The umask can only be read by setting it; /proc tells it without that where it can.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666u & ~mask;
            }
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666u & ~unsigned(mask);
}

bool ReadOnlyFile(const QString& path) {
    struct stat st;
    return statOf(path, st) && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

bool FolderWritable(const QString& folder) {
    if (folder.isEmpty() || folder.contains(QChar(0)))
        return false;
    // As this process acts (its effective user); a read-only mount answers EROFS even to root.
    return ::faccessat(AT_FDCWD, QFile::encodeName(QDir::fromNativeSeparators(folder)).constData(), W_OK | X_OK,
                       AT_EACCESS) == 0;
}

QString FolderNotWritableText(const QString& folder) {
    return QStringLiteral("不能写入文件夹“%1”。请检查您是否有权写入这个文件夹，以及它所在的磁盘是否可写。")
        .arg(QDir::toNativeSeparators(folder));
}

QString ReplacingRefusal(const QString& target) {
    if (target.isEmpty() || target.contains(QChar(0)))
        return {};
    const QFileInfo file(QDir::fromNativeSeparators(target));
    if (ReadOnlyFile(file.absoluteFilePath()))
        return QStringLiteral("文件“%1”为只读文件，不能被替换。请先取消它的只读属性，或换一个文件名。").arg(file.fileName());
    const QString folder = file.absolutePath();
    if (FolderExists(folder) && !FolderWritable(folder))
        return FolderNotWritableText(folder);
    return {};
}

bool ParseTemporaryName(const QString& name, TemporaryName& parts) {
    // The process number as the system writes it: no leading zero.
    static const QRegularExpression form(
        QStringLiteral("^\\.(.+)\\.([1-9][0-9]{0,18})\\.(new|copy|rekey|save)(-journal)?$"));
    const QRegularExpressionMatch m = form.match(name);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const qint64 process = m.captured(2).toLongLong(&ok);
    if (!ok || process > std::numeric_limits<pid_t>::max())
        return false;
    parts = {m.captured(1), process, m.captured(3), m.hasCaptured(4)};
    return true;
}

namespace {

// The entries of an open folder, read through a descriptor of its own.
std::vector<QString> entriesOf(int folderFd) {
    std::vector<QString> names;
    const int fd = ::dup(folderFd);
    if (fd < 0)
        return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray raw(e->d_name);
        if (raw != "." && raw != "..")
            names.push_back(QFile::decodeName(raw));
    }
    ::closedir(dir);
    return names;
}

// The files that a lock holds now, by inode number, as the system lists them: an open data file
// holds its file so, in this or another program. Read from the system's list, so that no file
// is opened to learn it; any inode of that number counts, whatever its disk.
QSet<quint64> lockedInodes() {
    QSet<quint64> inodes;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return inodes;
    // "1: FLOCK  ADVISORY  WRITE 4321 08:02:131090 0 EOF": the device and inode field.
    static const QRegularExpression deviceAndInode(QStringLiteral("\\s[0-9a-f]+:[0-9a-f]+:([0-9]+)\\s"));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QRegularExpressionMatch m = deviceAndInode.match(QString::fromLatin1(line));
        if (m.hasMatch())
            inodes.insert(m.captured(1).toULongLong());
    }
    return inodes;
}

bool processEnded(qint64 process) {
    return process != ::getpid() && ::kill(pid_t(process), 0) != 0 && errno == ESRCH;
}

// A regular file of one name, this user's, that no lock holds: what the program itself writes.
bool ownPlainFile(const struct stat& st, const QSet<quint64>& locked) {
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid() && !locked.contains(quint64(st.st_ino));
}

bool entryOf(int folderFd, const QString& name, struct stat& st) {
    return ::fstatat(folderFd, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The temporary folder `name` (already seen to be a folder of this user's) with what is inside,
// when it holds nothing but `target` and its journal as plain files of this user's; else nothing.
void removeTemporaryFolder(int folderFd, const QString& name, const struct stat& seen, const QString& target,
                           const QSet<quint64>& locked) {
    Fd inner{::openat(folderFd, QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat st;
    if (inner.fd < 0 || ::fstat(inner.fd, &st) != 0 || st.st_dev != seen.st_dev || st.st_ino != seen.st_ino)
        return;
    const std::vector<QString> inside = entriesOf(inner.fd);
    for (const QString& entry : inside) {
        struct stat e;
        if ((entry != target && entry != target + QStringLiteral("-journal")) || !entryOf(inner.fd, entry, e) ||
            !ownPlainFile(e, locked))
            return;
    }
    for (const QString& entry : inside)
        ::unlinkat(inner.fd, QFile::encodeName(entry).constData(), 0);
    ::unlinkat(folderFd, QFile::encodeName(name).constData(), AT_REMOVEDIR);
}

} // namespace

void RemoveLeftovers(const QString& folder) {
    if (folder.isEmpty() || folder.contains(QChar(0)))
        return;
    Fd dir{::open(QFile::encodeName(QDir::fromNativeSeparators(folder)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0)
        return;
    std::optional<QSet<quint64>> locked;  // read once, when a candidate needs it
    for (const QString& name : entriesOf(dir.fd)) {
        TemporaryName parts;
        if (!ParseTemporaryName(name, parts) || !processEnded(parts.process))
            continue;
        struct stat st;
        if (!entryOf(dir.fd, name, st) || st.st_uid != ::geteuid())
            continue;
        if (!locked)
            locked = lockedInodes();
        // New, a copy and a report are written inside a folder of their own; a password change
        // (and a copy or report of an earlier run) writes a file beside the one it replaces.
        if (S_ISDIR(st.st_mode)) {
            if (!parts.journal && parts.kind != QLatin1String("rekey"))
                removeTemporaryFolder(dir.fd, name, st, parts.target, *locked);
            continue;
        }
        struct stat target;
        const bool beside = entryOf(dir.fd, parts.target, target) && (S_ISREG(target.st_mode) || S_ISLNK(target.st_mode));
        if (parts.kind != QLatin1String("new") && beside && ownPlainFile(st, *locked))
            ::unlinkat(dir.fd, QFile::encodeName(name).constData(), 0);
    }
}

ReplacingFile::ReplacingFile(const QString& target, const QString& kind, bool ownFolder)
    : target_(QFileInfo(QDir::fromNativeSeparators(target)).absoluteFilePath()),
      destination_(LinkedFile(target)),
      kind_(kind),
      temporary_(TemporaryPathBeside(destination_, kind)) {
    systemPath(target);
    const QString refusal = ReplacingRefusal(destination_);
    if (!refusal.isEmpty())
        raise(err::PermissionDenied, refusal, target_);
    RemoveLeftovers(QFileInfo(destination_).absolutePath());
    if (ownFolder) {
        folder_ = temporary_;
        temporary_ = folder_ + u'/' + QFileInfo(destination_).fileName();
    }
    discard();
    if (ownFolder && ::mkdir(QFile::encodeName(folder_).constData(), 0700) != 0) {
        const int e = errno;
        raise(fileErrorNumber(e, true), {}, target_);
    }
}

ReplacingFile::~ReplacingFile() {
    if (!committed_)
        discard();
}

void ReplacingFile::discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    ::unlink(QFile::encodeName(temporary_).constData());
    ::unlink(QFile::encodeName(temporary_ + QStringLiteral("-journal")).constData());
    if (!folder_.isEmpty())
        ::rmdir(QFile::encodeName(folder_).constData());
}

int ReplacingFile::create() {
    if (fd_ >= 0)
        return fd_;
    // 0666 as any new file: the user's umask decides what others may do with it.
    fd_ = ::open(QFile::encodeName(temporary_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        const int e = errno;
        raise(fileErrorNumber(e, true), {}, target_);
    }
    return fd_;
}

void ReplacingFile::commit() {
    const QByteArray from = QFile::encodeName(temporary_);
    const QByteArray to = QFile::encodeName(destination_);
    // Any failure drops the temporary file; the target was never touched.
    const auto failWith = [&](int e) {
        discard();
        raise(fileErrorNumber(e), {}, target_);
    };
    // An open data file is replaced only by its own holder's password change: anything else
    // (a new file or a copy reaching it through a link) would take the household's file away.
    if (kind_ != QLatin1String("rekey") && FileInUse(destination_))
        failWith(EWOULDBLOCK);
    if (fd_ < 0) {
        fd_ = ::open(from.constData(), O_RDWR | O_CLOEXEC);
        if (fd_ < 0)
            failWith(errno);
    }
    struct stat existing;
    const unsigned mode = ::stat(to.constData(), &existing) == 0 ? unsigned(existing.st_mode & 07777) : NewFileMode();
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0)
        failWith(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0)
        failWith(errno);
    if (::rename(from.constData(), to.constData()) != 0)
        failWith(errno);
    committed_ = true;
    ::unlink(QFile::encodeName(temporary_ + QStringLiteral("-journal")).constData());
    if (!folder_.isEmpty())
        ::rmdir(QFile::encodeName(folder_).constData());
    // The new name on the disk too, so that a crash right after does not bring the old file back.
    Fd folder{::open(QFile::encodeName(QFileInfo(destination_).absolutePath()).constData(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd >= 0)
        ::fsync(folder.fd);
}

} // namespace rt
