#pragma once
// The maintenance tool's messages about restores, backups and repairs, read from section MANUTENZIONE
// of the language file; the English text is the default when the file lacks the key.

#include <QString>

namespace maint {

// The text of `key` ("errNonBackup"), or `english` when the language file has no value for it.
QString ArdelText(const char* key, const QString& english);

}  // namespace maint
