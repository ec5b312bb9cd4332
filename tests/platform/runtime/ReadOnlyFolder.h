#pragma once
// A folder that this process cannot write while the object lives: for root, whom the folder's mode
// does not stop, the folder is mounted over by a read-only view of itself (where the system lets
// the test mount one); for anyone else its mode is made 0555. Files already open in it stay
// open as they were, as when a disk is switched to read-only under a running program.
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt::test {

struct ReadOnlyFolder {
    QByteArray path;
    bool mounted = false;
    bool made = false;  // the folder cannot be written now
    explicit ReadOnlyFolder(const QString& folder) : path(QFile::encodeName(folder)) {
        if (::geteuid() == 0) {
            mounted = ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0;
            made = mounted && ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        } else {
            made = ::chmod(path.constData(), 0555) == 0;
        }
    }
    ~ReadOnlyFolder() {
        if (mounted)
            ::umount2(path.constData(), MNT_DETACH);
        else if (made)
            ::chmod(path.constData(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
};

} // namespace rt::test
