#include "Operations.h"

#include <QStringList>

#include <zip.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

#include "ArdelMessages.h"
#include "ArdelTexts.h"
#include "Restore.h"
#include "ZipArchive.h"
#include "store/DatabaseUse.h"
#include "store/Maintenance.h"
#include "store/Repair.h"

namespace maint {
namespace {

OperationResult failure(int number, const QString& description) {
    return OperationResult{false, number, description, {}};
}

// The share of the whole run that each step takes, so one progress bar covers the operation.
OperationProgress stage(const OperationProgress& progress, double from, double to) {
    if (!progress) return {};
    return [progress, from, to](double f) { progress(f < 0 ? -1 : from + (to - from) * f); };
}

// A check that fails for another reason than a missing file or a program that has it open: the file
// is damaged (or does not open with the password).
bool damage(const store::DbError& e) {
    return e.number() != store::err::kOpenByAnotherProgram && e.number() != store::err::kFileNotFound;
}

QString dated(const QString& path, const QString& tag) {
    return DatedName(path, tag, QDate::currentDate().toString(Qt::ISODate));
}

// Repair and compaction under an exclusive lock the caller keeps (the lock moves to the new file). A
// file that fails the check is recovered into a fresh one instead, which needs no compaction; the
// notes then tell what was saved and where the damaged file is.
void repairAndCompact(store::DatabaseUseLock& lock, const QString& database, const QString& password,
                      const OperationProgress& progress, double share, QStringList& notes) {
    lock = store::DatabaseUseLock::Exclusive(database);
    try {
        store::CheckDatabase(database, password, stage(progress, 0, share * 0.3));
    } catch (const store::DbError& e) {
        if (!damage(e)) throw;
        const QString kept = dated(database, QStringLiteral(".damaged-"));
        const std::vector<store::TableRecovery> tables =
            store::RecoverDatabase(database, password, kept, stage(progress, share * 0.3, share));
        notes << ArdelText("msgDanneggiato", QStringLiteral("The catalogue was damaged: %1"))
                     .arg(e.description());
        for (const store::TableRecovery& t : tables)
            notes << ArdelText("msgRecuperato", QStringLiteral("%1: %2 rows saved, %3 lost."))
                         .arg(t.table)
                         .arg(t.saved)
                         .arg(t.lost);
        notes << ArdelText("msgConservatoDanneggiato", QStringLiteral("The damaged file is kept as %1."))
                     .arg(QDir::toNativeSeparators(kept));
        lock = store::DatabaseUseLock::Exclusive(database);  // the recovered file
        return;
    }
    lock = store::CompactDatabase(database, password, stage(progress, share * 0.3, share));
}

// The files of the user's folder for a full backup, each under "user/": everything but the database
// folder (the catalogue goes in on its own, the print database is made again), the restore's staging
// folder and the archive itself.
ZipEntries userFiles(const QString& userFolder, const QString& zipPath) {
    ZipEntries files;
    const QString root = QDir::cleanPath(QDir().absoluteFilePath(userFolder));
    const QString zip = QDir::cleanPath(QFileInfo(zipPath).absoluteFilePath());
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (relative.startsWith(QLatin1String("db/")) || relative.contains(QLatin1String(".ardel-")) ||
            it.fileInfo().isSymLink() || path == zip || path.startsWith(zip + '.'))
            continue;
        files.push_back({path, kUserEntryPrefix + relative});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return files;
}

}  // namespace

// The archive may not be the catalogue nor lie in its folder, where a restore or a repair works.
bool ArchiveInDatabaseFolder(const QString& database, const QString& zipPath) {
    const QFileInfo zip(zipPath);
    const QFileInfo db(database);
    const auto inside = [](const QString& folder, const QString& path) {
        return path == folder || path.startsWith(folder + '/');
    };
    const QString dbFolder = QDir::cleanPath(db.absolutePath());
    if (inside(dbFolder, QDir::cleanPath(zip.absoluteFilePath()))) return true;
    // The same folders reached through links.
    const QString realDbFolder = QFileInfo(dbFolder).canonicalFilePath();
    const QString realZipFolder = QFileInfo(zip.absolutePath()).canonicalFilePath();
    return !realDbFolder.isEmpty() && !realZipFolder.isEmpty() && inside(realDbFolder, realZipFolder);
}

QString RestoreUserFolder(const QString& folder, const QString& database, const QString& userFolder) {
    const QString chosen = QDir::cleanPath(QDir().absoluteFilePath(folder));
    const QString own = QDir::cleanPath(QFileInfo(database).absolutePath());
    const QString realChosen = QFileInfo(chosen).canonicalFilePath();
    const bool same =
        chosen == own || (!realChosen.isEmpty() && realChosen == QFileInfo(own).canonicalFilePath());
    return same ? userFolder : chosen + QStringLiteral("/user");
}

bool OperationResult::openElsewhere() const {
    return !ok && number == store::err::kOpenByAnotherProgram;
}

QStringList OperationResult::failureLines() const {
    if (ok) return {};
    QStringList lines;
    lines << (openElsewhere() ? OpenElsewhere() : ErrorNumber(number) + ' ' + description);
    lines << Failed();
    return lines;
}

OperationResult RepairAndCompact(const QString& database, const QString& password,
                                 const OperationProgress& progress) {
    try {
        store::DatabaseUseLock lock;
        OperationResult result;
        repairAndCompact(lock, database, password, progress, 1.0, result.notes);
        return result;
    } catch (const store::DbError& e) {
        return failure(e.number(), e.description());
    }
}

OperationResult Backup(const QString& database, const QString& zipPath, const QString& password,
                       const QString& userFolder, const OperationProgress& progress) {
    if (ArchiveInDatabaseFolder(database, zipPath))
        return failure(
            ZIP_ER_INVAL,
            ArdelText("errArchivioInDb", QStringLiteral("The archive '%1' would be the catalogue or lie "
                                                        "in its folder '%2'; choose another place."))
                .arg(QDir::toNativeSeparators(zipPath),
                     QDir::toNativeSeparators(QFileInfo(database).absolutePath())));
    try {
        store::DatabaseUseLock lock = store::DatabaseUseLock::Exclusive(database);
        OperationResult result;
        bool damaged = false;
        try {
            store::CheckDatabase(database, password, stage(progress, 0, 0.15));
        } catch (const store::DbError& e) {
            if (!damage(e)) throw;
            // A damaged catalogue is saved as it is, so the user keeps what they have.
            damaged = true;
            result.notes << ArdelText(
                                "msgBackupDanneggiato",
                                QStringLiteral("Warning: the catalogue is damaged (%1). The archive holds it "
                                               "as it is; repair it with Compact."))
                                .arg(e.description());
        }
        if (!damaged) lock = store::CompactDatabase(database, password, stage(progress, 0.15, 0.5));
        ZipEntries files{{database, QFileInfo(database).fileName()}};
        if (!userFolder.isEmpty()) {
            const ZipEntries more = userFiles(userFolder, zipPath);
            files.insert(files.end(), more.begin(), more.end());
        }
        ZipFiles(files, zipPath, stage(progress, 0.5, 1.0));
        return result;
    } catch (const store::DbError& e) {
        return failure(e.number(), e.description());
    } catch (const ZipError& e) {
        return failure(e.number(), e.description());
    }
}

OperationResult Restore(const QString& zipPath, const QString& folder, const QString& password,
                        const QString& userFolder, const OperationProgress& progress) {
    try {
        const RestoreOutcome outcome = RestoreArchive({zipPath, folder, userFolder, password}, progress);
        OperationResult result;
        for (const QString& kept : outcome.kept)
            result.notes << ArdelText("msgConservato", QStringLiteral("The catalogue you had is kept as %1."))
                                .arg(QDir::toNativeSeparators(kept));
        return result;
    } catch (const store::DbError& e) {
        return failure(e.number(), e.description());
    } catch (const ZipError& e) {
        return failure(e.number(), e.description());
    }
}

}  // namespace maint
