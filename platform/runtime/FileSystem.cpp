#include "platform/runtime/FileSystem.h"

#include "platform/runtime/Error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>
#include <csignal>
#include <limits>

#include <cerrno>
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
    Fd f{::open(QFile::encodeName(QDir::fromNativeSeparators(path)).constData(), O_RDONLY | O_CLOEXEC)};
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
    const QByteArray to = systemPath(destination);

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
    // A destination marked read-only is kept, as the platform's copy keeps it: the rename below
    // would replace it regardless of its mark.
    struct stat existing;
    if (::stat(to.constData(), &existing) == 0 && (existing.st_mode & 0222) == 0)
        raise(err::PermissionDenied, {}, destination);

    ReplacingFile copy(destination, QStringLiteral("copy"));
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

void RemoveLeftovers(const QString& folder) {
    static const QRegularExpression ownName(QStringLiteral("^\\.(.+)\\.([0-9]+)\\.(new|copy|rekey|save)(-journal)?$"));
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    const qint64 self = ::getpid();
    for (const QString& name : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = ownName.match(name);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const qint64 pid = m.captured(2).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == self || pid > std::numeric_limits<pid_t>::max())
            continue;
        // A process of that number still running may be writing it.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        const QString path = dir.filePath(name);
        if (FolderExists(path)) {
            // The folder of a new file: only that file and its journal, then the empty folder.
            const QString inside = QDir(path).filePath(m.captured(1));
            if (FileInUse(inside))
                continue;
            ::unlink(QFile::encodeName(inside).constData());
            ::unlink(QFile::encodeName(inside + QStringLiteral("-journal")).constData());
            ::rmdir(QFile::encodeName(path).constData());
            continue;
        }
        if (FileInUse(path))
            continue;
        ::unlink(QFile::encodeName(path).constData());
    }
}

ReplacingFile::ReplacingFile(const QString& target, const QString& kind, bool ownFolder)
    : target_(QFileInfo(QDir::fromNativeSeparators(target)).absoluteFilePath()),
      destination_(LinkedFile(target)),
      kind_(kind),
      temporary_(TemporaryPathBeside(destination_, kind)) {
    RemoveLeftovers(QFileInfo(destination_).absolutePath());
    if (ownFolder) {
        folder_ = temporary_;
        temporary_ = folder_ + u'/' + QFileInfo(target_).fileName();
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
