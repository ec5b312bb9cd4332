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
// and renamed over it only once it is complete and on the disk (ReplacingFile), so a failure
// (disk full, no permission) leaves the destination as it was and no partial file behind. A destination held by
// an open data file or marked read-only (ReadOnlyFile) is refused with 70. Copying a file onto
// itself leaves it unchanged.
void FileCopy(const QString& source, const QString& destination);

// A file written under the program's own temporary name beside its target and renamed over the
// target only once it is complete and on the disk: a failure, or the program killed at any
// moment, leaves the target as it was. The temporary name is "<folder>/.<name>.<process>.<kind>",
// so that what a killed process left behind is known as the program's own and removed later
// (RemoveLeftovers); the kinds are "new" (File > New), "copy" (a copy of a file), "rekey" (a
// data file under a new password) and "save" (a report the user saves).
// The target gets the mode of the file it replaces, or, when it is new, the one the user's umask
// gives a new file. A target whose owner may not write it (ReadOnlyFile) is never replaced: the
// new file would keep that mode and be of no use, and the user marked the old one to keep it. A
// target that is a symbolic link is written through: the file the link names is replaced (its
// temporary file beside it) and the link stays as it was.
class ReplacingFile {
public:
    // Removes the leftovers of killed processes in the target's folder and any file at the
    // temporary name; creates nothing (the writer creates the temporary file). A read-only
    // target and a folder this process cannot write are refused with 70, the description naming
    // the target or the folder, before anything is written. With ownFolder
    // the temporary name is a folder, created here, and the file is written inside it under the
    // target's own name: a writer that names the file it writes in its messages (the library's
    // creation of a data file) then names the user's file.
    ReplacingFile(const QString& target, const QString& kind, bool ownFolder = false);
    ~ReplacingFile();  // drops the temporary file and its journal unless committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    const QString& target() const { return target_; }
    // The file that is replaced: the target, or the file it names when it is a symbolic link.
    const QString& destination() const { return destination_; }
    const QString& temporaryPath() const { return temporary_; }
    // Creates the temporary file for writing (0666 less the umask); its descriptor, which the
    // caller writes and commit() closes. Raises the file error.
    int create();
    // Puts the temporary file on the disk with the target's mode and renames it over the target;
    // raises the file error (the target unchanged, the temporary file removed) on failure. A
    // target held by an open data file is refused with 70, except for "rekey" (the holder's own
    // password change).
    void commit();
    // Removes the temporary file and its journal (also done by the destructor).
    void discard();

private:
    QString target_;       // the name the caller gave, for its messages
    QString destination_;  // the file the rename replaces
    QString kind_;
    QString folder_;  // the temporary folder of ownFolder, else empty
    QString temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

// The file a path names once symbolic links in its last part are followed (relative links from
// the link's own folder), so that a write replacing it keeps the link: the path itself when it is
// no link, the named path when a link names a file that does not exist (yet). A loop of links is
// refused with 75.
QString LinkedFile(const QString& path);

// True when the file at path (a link followed) has more than one name on its disk (hard links):
// replacing it by a rename would leave its other names on the old file. Never raises.
bool FileHasOtherNames(const QString& path);

// The program's own temporary name beside target for the kind of write (see ReplacingFile).
QString TemporaryPathBeside(const QString& target, const QString& kind);

// The parts of a name of the form of ReplacingFile's temporary name: ".<target>.<process>.<kind>",
// with "-journal" after it for the engine's journal beside such a file.
struct TemporaryName {
    QString target;
    qint64 process = 0;
    QString kind;
    bool journal = false;
};
// The parts of name, or false when it is not exactly of that form (a process number as the
// system writes it, a kind of ReplacingFile's).
bool ParseTemporaryName(const QString& name, TemporaryName& parts);

// Removes from folder what a process of this program left behind when it was killed in the middle
// of a write, and nothing else. Only the program's own can go, and only when its process has
// ended, the user owns it and no lock holds it:
//  - a temporary folder (of New, a copy, a saved report) holding nothing but the file it was
//    made for and that file's journal, all regular files;
//  - a temporary file (of a password change, or a copy or report of an earlier run) with its
//    journal, a regular file with one name, beside the file it was to replace.
// Nothing is followed through a link, nothing is opened to decide (a FIFO or device of such a
// name is left alone), and every other entry stays whatever its name. Never raises.
void RemoveLeftovers(const QString& folder);

// The mode a new file gets under the user's umask: 0666 less the umask.
unsigned NewFileMode();

// True when path names a file its owner may not write (the owner's write bit is off), as a file
// marked read-only is. Never raises.
bool ReadOnlyFile(const QString& path);

// True when this process may create and remove files in folder. A folder on a disk mounted
// read-only is not writable, whoever asks. Never raises.
bool FolderWritable(const QString& folder);

// The reason told when a file cannot be written because its folder cannot be: names the folder.
QString FolderNotWritableText(const QString& folder);

// What keeps ReplacingFile from writing target, in the user's words: a target marked read-only
// (named) or a folder this process cannot write (named); empty when neither does (the write may
// still fail, on a full disk say). Never raises.
QString ReplacingRefusal(const QString& target);

// True when the file is held by an open data file (an exclusive lock on it). Never raises.
bool FileInUse(const QString& path);

// True when both paths name the same file: the same file system object (links included) when
// both exist, else the same absolute path. Letter case counts, as file names on this system do.
bool SameFile(const QString& a, const QString& b);

// The file error number for a system error code (errno) met on a file, or on the folder that
// should hold it (forFolder: a missing entry is 76 rather than 53).
long fileErrorNumber(int systemError, bool forFolder = false);

} // namespace rt
