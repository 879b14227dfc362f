#pragma once
// Repair and compaction of a catalogue file: the maintenance tool's two operations on the database
// engine. The caller holds the file's exclusive use lock (DatabaseUse.h) and no open connection to
// it; both release every shared connection of the process when they end.

#include <QString>
#include <functional>

#include "DatabaseUse.h"

namespace store {

// Told now and then how far a long operation has come: 0 to 1, or -1 when it cannot say. The window
// repaints from it.
using MaintenanceProgress = std::function<void(double fraction)>;

// Checks the file's integrity with the engine. A damaged file throws DbError with the engine's own
// findings; a missing file or a wrong password throws as opening it would.
void CheckDatabase(const QString& path, const QString& password, const MaintenanceProgress& progress = {});

// Rebuilds the file without its free space: the compacted copy is written beside it as path + ".tmp",
// with the same password and the same schema version, and then replaces the file in one atomic
// rename, so the database is never missing whatever fails. On failure the file is as it was and the
// copy is gone. Returns the exclusive use lock of the new file (the caller's lock held the old one).
[[nodiscard]] DatabaseUseLock CompactDatabase(const QString& path, const QString& password,
                                              const MaintenanceProgress& progress = {});

// Lets the engine settle what a writer that was killed left in the file's rollback journal (it rolls
// the unfinished change back), so the file is whole by itself and the journal no longer belongs to
// it. Quiet when the file does not open: the journal then stays as it was.
void SettleJournal(const QString& path, const QString& password);

}  // namespace store
