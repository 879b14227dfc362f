#pragma once
// The backup archive: one ZIP file holding the catalogue database under its own file name. Zipping
// writes the archive under a temporary name and renames it when complete; unzipping checks every
// entry's name before it writes anything, and refuses an archive whose entries would land outside
// the chosen folder (absolute paths, "..", drive letters), writing nothing for it.

#include <QString>
#include <functional>
#include <stdexcept>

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
// archive there is replaced only once the new one is complete. Throws ZipError.
void ZipFile(const QString& file, const QString& zipPath, const ZipProgress& progress = {});

// Unpacks every entry of the archive into `folder` (created when missing), replacing files of the same
// name; each file is written under a temporary name and renamed when complete. A file that a running
// program holds (its database use lock) is not replaced: store::DbError 3356. Throws ZipError.
void UnzipArchive(const QString& zipPath, const QString& folder, const ZipProgress& progress = {});

// The path an entry name takes below the destination folder ("a/b.mdb"), or empty when the name is
// unsafe: empty, absolute, with a drive letter, or with a "." or ".." component. Backslashes count as
// separators.
QString SafeEntryPath(const QString& entryName);

}  // namespace maint
