#pragma once
// Copying rows between two record sets by column name, as report printing fills the print database
// from the catalogue: every column of the target row takes the value of the column of the same name
// in the source row; a column the source lacks, or an empty value, stays empty.

namespace store {

class RecordSet;

// Adds to `to` (an updatable set) the current row of `from`, and with `all` every row after it too.
// Returns the rows added; throws DbError.
int CopyRowsByName(RecordSet& from, RecordSet& to, bool all);

}  // namespace store
