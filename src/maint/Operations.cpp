#include "Operations.h"

#include <QStringList>

#include "ArdelTexts.h"
#include "ZipArchive.h"
#include "store/DatabaseUse.h"
#include "store/Maintenance.h"

namespace maint {
namespace {

OperationResult failure(int number, const QString& description) {
    return OperationResult{false, number, description};
}

// The share of the whole run that each step takes, so one progress bar covers the operation.
OperationProgress stage(const OperationProgress& progress, double from, double to) {
    if (!progress) return {};
    return [progress, from, to](double f) { progress(f < 0 ? -1 : from + (to - from) * f); };
}

// Repair and compaction under an exclusive lock the caller keeps (the lock moves to the new file).
void repairAndCompact(store::DatabaseUseLock& lock, const QString& database, const QString& password,
                      const OperationProgress& progress, double share) {
    lock = store::DatabaseUseLock::Exclusive(database);
    store::CheckDatabase(database, password, stage(progress, 0, share * 0.3));
    lock = store::CompactDatabase(database, password, stage(progress, share * 0.3, share));
}

}  // namespace

bool OperationResult::openElsewhere() const {
    return !ok && number == store::err::kOpenByAnotherProgram;
}

QStringList OperationResult::failureLines() const {
    if (ok) return {};
    QStringList lines;
    lines << (openElsewhere() ? kOpenElsewhere : ErrorTitle(number) + ' ' + description);
    lines << kFailed;
    return lines;
}

OperationResult RepairAndCompact(const QString& database, const QString& password,
                                 const OperationProgress& progress) {
    try {
        store::DatabaseUseLock lock;
        repairAndCompact(lock, database, password, progress, 1.0);
        return {};
    } catch (const store::DbError& e) {
        return failure(e.number(), e.description());
    }
}

OperationResult Backup(const QString& database, const QString& zipPath, const QString& password,
                       const OperationProgress& progress) {
    try {
        store::DatabaseUseLock lock;
        repairAndCompact(lock, database, password, progress, 0.5);
        ZipFile(database, zipPath, stage(progress, 0.5, 1.0));
        return {};
    } catch (const store::DbError& e) {
        return failure(e.number(), e.description());
    } catch (const ZipError& e) {
        return failure(e.number(), e.description());
    }
}

OperationResult Restore(const QString& zipPath, const QString& folder, const OperationProgress& progress) {
    try {
        UnzipArchive(zipPath, folder, progress);
        return {};
    } catch (const store::DbError& e) {
        return failure(e.number(), e.description());
    } catch (const ZipError& e) {
        return failure(e.number(), e.description());
    }
}

}  // namespace maint
