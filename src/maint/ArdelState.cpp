/*
 * Decides what the maintenance window enables and which guide it shows, for each operation and for
 * which of its boxes are filled. It also checks ZIP names typed or chosen for a backup or a
 * restore.
 */
#include "ArdelState.h"

#include <QDir>

#include "ArdelTexts.h"
#include "Operations.h"

namespace maint {

ArdelView RefreshFor(int operation, bool mdbFilled, bool zipFilled, bool pathFilled) {
    ArdelView v;
    switch (operation) {
        // Every flag keeps its false default, so no control is enabled while an operation runs.
        case kRunning:
            v.guide = GuideRunning();
            break;
        case kBackup:
            // Fields follow ArdelView's order; Start needs both the database and the archive, and
            // only the MDB and ZIP labels are enabled.
            v = {false, mdbFilled && zipFilled, true, true, true, true, false, GuideBackup()};
            break;
        case kRestore:
            v = {false, zipFilled && pathFilled, true, true, false, true, true, GuideRestore()};
            break;
        case kCompact:
            v = {false, mdbFilled, true, true, true, false, false, GuideCompact()};
            break;
        default:  // idle
            v = {true, false, false, true, false, false, false, GuideIdle()};
            break;
    }
    return v;
}

QString BackupZipChoice(const QString& chosen) {
    if (chosen.trimmed().isEmpty()) return {};
    // For example "backup" becomes "backup.zip", while "Backup.ZIP" is kept as typed.
    return chosen.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ? chosen
                                                                       : chosen + QStringLiteral(".zip");
}

QString RestoreZipChoice(const QString& chosen) {
    return chosen.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ? chosen : QString();
}

bool ZipBoxValid(int operation, const QString& zipText, const QString& database) {
    const QString path = QDir::fromNativeSeparators(zipText.trimmed());
    if (operation == kRestore) return !RestoreZipChoice(path).isEmpty();
    const QString zip = BackupZipChoice(path);
    return !zip.isEmpty() && !ArchiveInDatabaseFolder(database, zip);
}

}  // namespace maint
