#pragma once
// Recovering a damaged catalogue file: every row that can still be read is copied, table by table,
// into a fresh file with the same schema, schema version and password; the damaged file is kept
// beside it under the name the caller gives, and the recovered file takes its place.
//
// The engine stops a table scan at the first page it cannot read. The copy goes on past it: it seeks
// to the next rowid it can reach (probing further and further, then closing in on the first
// readable one), and it looks up one by one the rows that the table's indexes still name. The rows a
// table lost are those that an index or a probe showed to exist but that could not be read, or the
// table's own count when it can still be taken, whichever is more.

#include <QString>
#include <functional>
#include <vector>

namespace store {

struct TableRecovery {
    QString table;
    qint64 saved = 0;
    qint64 lost = 0;  // at least this many; rows of which no trace is left cannot be counted
};

using RecoveryProgress = std::function<void(double fraction)>;

// Recovers `path` in place as described above; `keptPath` receives the damaged file (with its
// journal, if any). The caller holds the file's exclusive use lock. Throws DbError when nothing can
// be read (the first page is gone, or the password does not open it), leaving the file as it was.
std::vector<TableRecovery> RecoverDatabase(const QString& path, const QString& password,
                                           const QString& keptPath, const RecoveryProgress& progress = {});

}  // namespace store
