#pragma once
// A small file system of its own for a test that needs a disk that really fills up, where the
// system lets the test mount one (as root); elsewhere none is mounted and the test is skipped.
#include <QFile>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

namespace rt::test {

struct SmallDisk {
    QTemporaryDir dir;
    bool mounted = false;
    explicit SmallDisk(const char* size) {
        const QByteArray options = QByteArray("size=") + size;
        mounted = dir.isValid() && ::geteuid() == 0 &&
                  ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    QString path(const QString& name) const { return dir.filePath(name); }
    // Fills what room is left with a file of its own; false when the disk never filled.
    bool fill() const {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'f');
        for (int i = 0; i < 1 << 20; ++i)
            if (filler.write(block) != block.size() || !filler.flush())
                return true;
        return false;
    }
};

} // namespace rt::test
