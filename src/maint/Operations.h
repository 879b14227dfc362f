#pragma once
// The maintenance tool's three operations, shared by its window and its command line so both do
// exactly the same: the same repair, compaction, archive layout and refusals. Each holds the
// database's exclusive use lock for its whole run, so a catalogue program that has the file open
// makes it fail with error 3356 and leaves the file as it was.

#include <QString>
#include <QStringList>
#include <functional>

namespace maint {

enum Operation { kIdle = 0, kRunning = 1, kBackup = 2, kRestore = 3, kCompact = 4 };

// What an operation ended with. A failure carries the engine's or the ZIP library's number and
// text; number 3356 means that another program has the database open.
struct OperationResult {
    bool ok = true;
    int number = 0;
    QString description;
    // On success, what the user should know beyond "done": where an earlier catalogue was kept, the
    // rows a repair saved and lost, a warning about a damaged file that was backed up as it is.
    QStringList notes;
    bool openElsewhere() const;
    // The lines the user is told on failure, as the window shows them one box after the other:
    // the 3356 text, or "[ n ] description"; then the failure text.
    QStringList failureLines() const;
};

// Told how far the operation has come (0 to 1, -1 when it cannot say); the window repaints.
using OperationProgress = std::function<void(double fraction)>;

// Repair (integrity check) and compaction of the database file. A file that fails the check is
// recovered instead (store/Repair.h): the notes give the rows saved and lost per table and the name
// the damaged file is kept under.
OperationResult RepairAndCompact(const QString& database, const QString& password,
                                 const OperationProgress& progress = {});
// Repair and compaction, then the database zipped into zipPath, with the files of userFolder under
// "user/" when it is given (a full backup). A failed compaction writes no ZIP. A damaged database is
// zipped as it is, with a warning in the notes. An archive that would be the catalogue or lie in its
// folder is refused.
OperationResult Backup(const QString& database, const QString& zipPath, const QString& password,
                       const QString& userFolder = {}, const OperationProgress& progress = {});
// Whether a backup archive at zipPath would be the catalogue or lie in its folder (also through
// links), where restores and repairs work: such an archive is refused.
bool ArchiveInDatabaseFolder(const QString& database, const QString& zipPath);

// Where the files of a full backup go when restoring into `folder`: back into the user's folder when
// the folder is the catalogue's own; otherwise below the folder, in "user", so that a backup opened
// elsewhere to look at it changes nothing of the user's.
QString RestoreUserFolder(const QString& folder, const QString& database, const QString& userFolder);

// A backup restored: the archive proven (Restore.h), then its catalogue put into `folder` and the files
// of a full backup into userFolder. The notes name the dated copies of the replaced catalogues.
OperationResult Restore(const QString& zipPath, const QString& folder, const QString& password,
                        const QString& userFolder = {}, const OperationProgress& progress = {});

}  // namespace maint
