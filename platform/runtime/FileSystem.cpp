#include "platform/runtime/FileSystem.h"

#include "platform/runtime/Error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

    const QFileInfo target(QDir::fromNativeSeparators(destination));
    QByteArray temporary =
        QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    Fd out{::mkstemp(temporary.data())};
    if (out.fd < 0) {
        const int e = errno;
        raise(fileErrorNumber(e, true), {}, destination);
    }
    // Any failure from here on drops the temporary file; the destination was never touched.
    const auto failWith = [&](int e, const QString& path) {
        if (out.fd >= 0)
            ::close(out.fd);
        out.fd = -1;
        ::unlink(temporary.constData());
        raise(fileErrorNumber(e), {}, path);
    };

    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failWith(errno, source);
        if (n == 0)
            break;
        if (!writeAll(out.fd, buffer, n))
            failWith(errno, destination);
    }
    if (::fchmod(out.fd, st.st_mode & 07777) != 0 || ::fsync(out.fd) != 0)
        failWith(errno, destination);
    const int closed = ::close(out.fd);
    out.fd = -1;
    if (closed != 0)
        failWith(errno, destination);
    if (::rename(temporary.constData(), to.constData()) != 0)
        failWith(errno, destination);
    // The new name on the disk too, so that a crash right after does not bring the old file back.
    Fd folder{::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd >= 0)
        ::fsync(folder.fd);
}

} // namespace rt
