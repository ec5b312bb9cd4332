#pragma once
// The file statements the program uses on its data files and their copies: whether a file
// exists, its length, deleting it and copying it, with the platform's file error numbers:
//   52 bad file name, 53 file not found, 61 disk full, 70 permission denied (also: the file is
//   held by an open data file), 71 disk not ready, 75 path/file access error, 76 path not found.
// Every failure is an rt::Error with the runtime's description and the path as its source.
#include <QString>

namespace rt {

namespace err {
constexpr long BadFileName = 52;
constexpr long FileNotFound = 53;
constexpr long DiskFull = 61;
constexpr long PermissionDenied = 70;
constexpr long DiskNotReady = 71;
constexpr long PathFileAccess = 75;
constexpr long PathNotFound = 76;
} // namespace err

// True when path names an existing file (not a folder). Never raises.
bool FileExists(const QString& path);
// True when path names an existing folder. Never raises.
bool FolderExists(const QString& path);

// The length of a file in bytes (53 when there is none).
qint64 FileLen(const QString& path);

// Deletes a file. A file an open data file holds (in this or another program) is refused with
// 70 and left as it is: deleting it would lose the household's data while it is being written.
void Kill(const QString& path);

// Copies source over destination. The copy is written to a temporary file beside the destination
// and renamed over it only once it is complete and on the disk, so a failure (disk full, no
// permission) leaves the destination as it was and no partial file behind. A destination held by
// an open data file or marked read-only is refused with 70. Copying a file onto itself leaves it
// unchanged.
void FileCopy(const QString& source, const QString& destination);

// True when the file is held by an open data file (an exclusive lock on it). Never raises.
bool FileInUse(const QString& path);

// True when both paths name the same file: the same file system object (links included) when
// both exist, else the same absolute path. Letter case counts, as file names on this system do.
bool SameFile(const QString& a, const QString& b);

// The file error number for a system error code (errno) met on a file, or on the folder that
// should hold it (forFolder: a missing entry is 76 rather than 53).
long fileErrorNumber(int systemError, bool forFolder = false);

} // namespace rt
