#pragma once
// The backup archive: a ZIP file holding the catalogue database under its own file name and, in a
// full backup, the files of the user's folder under "user/". Zipping writes the archive under a
// temporary name and renames it when complete; unzipping checks every entry's name and size before
// it writes anything, and refuses an archive whose entries would land outside the chosen folder
// (absolute paths, "..", drive letters) or would not fit on its disk, writing nothing for it.

#include <QString>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace maint {

// A failure of the ZIP library or of the files around it: the library's error number and text.
class ZipError : public std::runtime_error {
public:
    ZipError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

using ZipProgress = std::function<void(double fraction)>;

// Writes `file` into a new archive at zipPath, stored under the file's name, compressed. An existing
// archive there is replaced only once the new one is complete; the archive is readable by its owner
// only. Throws ZipError.
void ZipFile(const QString& file, const QString& zipPath, const ZipProgress& progress = {});

// The same for several files, each stored under its entry name (first: the file, second: the name).
using ZipEntries = std::vector<std::pair<QString, QString>>;
void ZipFiles(const ZipEntries& files, const QString& zipPath, const ZipProgress& progress = {});

// One entry of an archive, as its directory lists it.
struct ArchiveEntry {
    quint64 index = 0;
    QString path;  // below the destination folder ("user/cat/1/a.jpg")
    bool folder = false;
    quint64 size = 0;        // unpacked
    quint64 compressed = 0;  // as stored
};

// The entries of an archive, every name checked (SafeEntryPath) and every size checked against the
// bounds below. Throws ZipError for an archive that does not open or breaks a rule.
std::vector<ArchiveEntry> ListArchive(const QString& zipPath);

// An entry that unpacks to more than this many times its stored size, and to more than
// kRatioFloor bytes, is refused as a hostile archive: catalogues are encrypted and media are
// compressed, so real backups come nowhere near; text shrinks about tenfold.
inline constexpr quint64 kMaxCompressionRatio = 100;
inline constexpr quint64 kRatioFloor = quint64(1) << 20;

// Throws ZipError when the entries together would not fit in the free space of the disk of `folder`
// (or of its nearest existing parent).
void CheckRoomFor(const std::vector<ArchiveEntry>& entries, const QString& folder);

// Unpacks every entry of the archive into `folder` (created when missing), replacing files of the same
// name; each file is written under a temporary name and renamed when complete, readable by its owner
// only. Before anything is written, the unpacked sizes together must fit in the free space of the
// folder's disk, and no entry may have an absurd compression ratio; an entry that unpacks to more
// than its directory said is cut off with an error. A file that a running program holds (its
// database use lock) is not replaced: store::DbError 3356. Throws ZipError.
void UnzipArchive(const QString& zipPath, const QString& folder, const ZipProgress& progress = {});

// The path an entry name takes below the destination folder ("a/b.mdb"), or empty when the name is
// unsafe: empty, absolute, with a drive letter, or with a "." or ".." component. Backslashes count as
// separators.
QString SafeEntryPath(const QString& entryName);

}  // namespace maint
