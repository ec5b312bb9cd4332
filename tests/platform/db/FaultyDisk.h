#pragma once
// A disk that fills up, for tests: the database engine's file layer is wrapped so that, for files
// under one folder, writes that need new space fail as a full disk fails them (SQLITE_FULL), while
// writes over space a file already has still succeed, as on a real full disk. It can also count
// the file operations there and call a function before one of them (a test forks and ends the
// child there, as a kill would). Only files the database engine writes are affected.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <functional>

namespace faultydisk {

struct State {
    QByteArray folder;  // files under it are affected; empty: none
    bool full = false;
    bool refuseOpen = false;  // every opening of a file there fails, as on a disk gone away
    long operations = 0;                           // writes, syncs, truncations and deletions counted so far
    std::function<void(long operation)> before;    // called before each counted operation
};

inline State& state() {
    static State s;
    return s;
}

struct File {
    sqlite3_file base;
    bool watched;
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

inline sqlite3_vfs*& innerVfs() {
    static sqlite3_vfs* v = nullptr;
    return v;
}

inline bool watched(const char* name) {
    const State& s = state();
    return name && !s.folder.isEmpty() && QByteArray(name).startsWith(s.folder);
}

inline void counted() {
    State& s = state();
    ++s.operations;
    if (s.before)
        s.before(s.operations);
}

inline int xClose(sqlite3_file* f) {
    auto* me = reinterpret_cast<File*>(f);
    const int rc = me->inner()->pMethods ? me->inner()->pMethods->xClose(me->inner()) : SQLITE_OK;
    return rc;
}
inline int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    auto* me = reinterpret_cast<File*>(f);
    return me->inner()->pMethods->xRead(me->inner(), p, n, o);
}
inline int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    auto* me = reinterpret_cast<File*>(f);
    if (me->watched) {
        counted();
        sqlite3_int64 size = 0;
        if (state().full && (me->inner()->pMethods->xFileSize(me->inner(), &size) != SQLITE_OK || o + n > size))
            return SQLITE_FULL;
    }
    return me->inner()->pMethods->xWrite(me->inner(), p, n, o);
}
inline int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    auto* me = reinterpret_cast<File*>(f);
    if (me->watched)
        counted();
    return me->inner()->pMethods->xTruncate(me->inner(), size);
}
inline int xSync(sqlite3_file* f, int flags) {
    auto* me = reinterpret_cast<File*>(f);
    if (me->watched)
        counted();
    return me->inner()->pMethods->xSync(me->inner(), flags);
}
inline int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    auto* me = reinterpret_cast<File*>(f);
    return me->inner()->pMethods->xFileSize(me->inner(), size);
}
inline int xLock(sqlite3_file* f, int l) {
    auto* me = reinterpret_cast<File*>(f);
    return me->inner()->pMethods->xLock(me->inner(), l);
}
inline int xUnlock(sqlite3_file* f, int l) {
    auto* me = reinterpret_cast<File*>(f);
    return me->inner()->pMethods->xUnlock(me->inner(), l);
}
inline int xCheckReservedLock(sqlite3_file* f, int* out) {
    auto* me = reinterpret_cast<File*>(f);
    return me->inner()->pMethods->xCheckReservedLock(me->inner(), out);
}
inline int xFileControl(sqlite3_file* f, int op, void* arg) {
    auto* me = reinterpret_cast<File*>(f);
    return me->inner()->pMethods->xFileControl(me->inner(), op, arg);
}
inline int xSectorSize(sqlite3_file* f) {
    auto* me = reinterpret_cast<File*>(f);
    return me->inner()->pMethods->xSectorSize(me->inner());
}
inline int xDeviceCharacteristics(sqlite3_file* f) {
    auto* me = reinterpret_cast<File*>(f);
    return me->inner()->pMethods->xDeviceCharacteristics(me->inner());
}

inline const sqlite3_io_methods* methods() {
    // Version 1: no shared memory and no memory mapping, so their entries stay empty.
    static const sqlite3_io_methods m = {1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock,
                                         xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &m;
}

inline int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* me = reinterpret_cast<File*>(f);
    me->watched = watched(name);
    me->base.pMethods = nullptr;
    if (me->watched && state().refuseOpen)
        return SQLITE_CANTOPEN;
    const int rc = innerVfs()->xOpen(innerVfs(), name, me->inner(), flags, outFlags);
    if (rc == SQLITE_OK)
        me->base.pMethods = methods();
    return rc;
}

inline int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (watched(name))
        counted();
    return innerVfs()->xDelete(innerVfs(), name, syncDir);
}

// Installs the wrapped file layer as the engine's default, once per process; it passes every
// call through unchanged until a Disk below watches a folder.
inline void install() {
    static sqlite3_vfs vfs = [] {
        sqlite3_initialize();
        innerVfs() = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v = *innerVfs();
        v.iVersion = 1;
        v.zName = "lumarin-faulty-disk";
        v.szOsFile = int(sizeof(File)) + innerVfs()->szOsFile;
        v.pAppData = nullptr;
        v.xOpen = vfsOpen;
        v.xDelete = vfsDelete;
        v.xAccess = [](sqlite3_vfs*, const char* n, int f, int* r) { return innerVfs()->xAccess(innerVfs(), n, f, r); };
        v.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
            return innerVfs()->xFullPathname(innerVfs(), n, size, out);
        };
        v.xDlOpen = [](sqlite3_vfs*, const char* n) { return innerVfs()->xDlOpen(innerVfs(), n); };
        v.xDlError = [](sqlite3_vfs*, int n, char* m) { innerVfs()->xDlError(innerVfs(), n, m); };
        v.xDlSym = [](sqlite3_vfs*, void* h, const char* s) { return innerVfs()->xDlSym(innerVfs(), h, s); };
        v.xDlClose = [](sqlite3_vfs*, void* h) { innerVfs()->xDlClose(innerVfs(), h); };
        v.xRandomness = [](sqlite3_vfs*, int n, char* out) { return innerVfs()->xRandomness(innerVfs(), n, out); };
        v.xSleep = [](sqlite3_vfs*, int us) { return innerVfs()->xSleep(innerVfs(), us); };
        v.xCurrentTime = [](sqlite3_vfs*, double* t) { return innerVfs()->xCurrentTime(innerVfs(), t); };
        v.xGetLastError = [](sqlite3_vfs*, int n, char* m) { return innerVfs()->xGetLastError(innerVfs(), n, m); };
        return v;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
    (void)registered;
}

// Installed before any test opens a file: a file opened before would bypass it.
inline const bool installedAtStart = (install(), true);

// The disk holding `folder` for the life of the object: full or not, counting its operations.
class Disk {
public:
    explicit Disk(const QString& folder) {
        install();
        state() = State{};
        state().folder = QFile::encodeName(QDir(folder).absolutePath() + u'/');
    }
    ~Disk() { state() = State{}; }
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;

    void setFull(bool full) { state().full = full; }
    void setRefuseOpen(bool refuse) { state().refuseOpen = refuse; }
    long operations() const { return state().operations; }
    void beforeOperation(std::function<void(long)> f) { state().before = std::move(f); }
};

} // namespace faultydisk
