#pragma once
// `ardel --import FILE --user NAME [--category N]`: a Tellico or GCstar collection added to the
// logged-in user's catalogue with the default mapping, likely duplicates skipped. It holds the
// database's exclusive use lock, as the other commands do, so it never writes under a running
// catalogue program.

#include <QString>

class QTextStream;

namespace maint {

// Returns the exit code (kExitOk, kExitFailed, kExitOpenElsewhere); what was imported and skipped goes
// to `out`, failures to `err`.
int RunImportCommand(const QString& file, int category, QTextStream& out, QTextStream& err);

}  // namespace maint
