#pragma once
// Catalogues written by earlier versions declared the program's own text order ("TEXT COLLATE TEXTORDER")
// on every text column and in the title index. Tools other than the program do not know that order, so
// they could neither check such a file (PRAGMA integrity_check) nor read it in order. Opening such a file
// rebuilds its tables and indexes without it, in place and in one transaction, keeping every row; the
// statements of the store name the order where it counts (SqlText.h), so nothing the user sees changes.

#include <memory>

namespace store {

class Connection;

// True when the file was in the earlier layout and has been upgraded. A file that another program holds
// or that cannot be written stays as it is (the connection still knows the order, so it works as
// before) and the upgrade is tried again on the next opening; it never half happens.
bool UpgradeSchema(const std::shared_ptr<Connection>& connection);

}  // namespace store
