#pragma once
// Restoring a backup archive without risking the catalogue in place. The archive is unpacked into a
// staging folder inside the chosen folder; every catalogue database in it (a ".mdb" entry at the top
// of the archive) must open with the catalogue password and pass the engine's integrity check. Only
// then are the files moved into place, each by one rename. An earlier catalogue is first kept beside
// itself under a dated name ("dbTrovex2.mdb.before-restore-2026-12-13"), and its journal goes with
// it, so the engine never replays an old journal onto the restored file. When a move fails, the
// files already moved are put back, so the folders hold what they held before.
//
// Entries under "user/" (a full backup) go into userFolder, each where it was (the caller chooses it:
// Operations.h, RestoreUserFolder); the catalogue databases into the chosen folder.

#include <QString>
#include <QStringList>
#include <functional>

namespace maint {

// The prefix of the user's folder in a full backup archive.
inline const QString kUserEntryPrefix = QStringLiteral("user/");

struct RestoreRequest {
    QString zipPath;
    QString folder;      // where the catalogue databases go
    QString userFolder;  // where the "user/" entries go; empty: an archive with them is refused
    QString password;    // the catalogue password
};

struct RestoreOutcome {
    QStringList kept;  // the dated copies of the catalogues that were replaced
    int files = 0;     // the files put in place
};

using RestoreProgress = std::function<void(double fraction)>;

// Throws ZipError (an archive that is no backup, or a failure of the files) or store::DbError (a
// database that does not open or is damaged; 3356 while a program has a target open). Whatever it
// throws, the chosen folder and the user's folder are as they were.
RestoreOutcome RestoreArchive(const RestoreRequest& request, const RestoreProgress& progress = {});

// The catalogue databases the archive would replace in `folder` (existing files of the same names),
// for the window's question; empty when the archive cannot be read.
QStringList CataloguesReplacedBy(const QString& zipPath, const QString& folder);

// The dated name an earlier file is kept under: path + tag + date (".before-restore-", "2026-12-13"),
// with "-2", "-3"... when that name is taken.
QString DatedName(const QString& path, const QString& tag, const QString& date);
inline QString KeptName(const QString& path, const QString& date) {
    return DatedName(path, QStringLiteral(".before-restore-"), date);
}

}  // namespace maint
