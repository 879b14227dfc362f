#pragma once
// Catalogues written by earlier versions declared the program's own text order ("TEXT COLLATE TEXTORDER")
// on every text column and in the title index. Tools other than the program do not know that order, so
// they could neither check such a file (PRAGMA integrity_check) nor read it in order. Opening such a file
// rebuilds its tables and indexes without it, in place and in one transaction, keeping every row; the
// statements of the store name the order where it counts (SqlText.h), so nothing the user sees changes.

#include <QString>
#include <memory>

namespace store {

class Connection;

// True when the file was in the earlier layout and has been upgraded. When the rebuild cannot run the
// file stays as it is (the connection still knows the order, so it works as before) and the upgrade is
// tried again on the next opening; it never half happens. A file that another program holds or that
// cannot be written is left silently; any other failure (a disk without room for the copy) is reported
// (ReportError) with the room the rebuild needs.
bool UpgradeSchema(const std::shared_ptr<Connection>& connection);

// The report of a rebuild that failed for `reason`: the space it needs and the space that is free.
QString RebuildFailureText(const QString& path, const QString& reason);

}  // namespace store
