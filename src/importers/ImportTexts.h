#pragma once
// The import's texts: section IMPORTCOLLEZIONE of the language file, the built-in text as fallback.

#include <QString>

class QFile;

namespace importers {

inline constexpr char kTextSection[] = "IMPORTCOLLEZIONE";

QString Say(const char* key, const QString& builtIn);

// Opens `file` for reading, or throws the import's error that `shownPath` cannot be read, with the
// system's reason.
void OpenForReading(QFile& file, const QString& shownPath);

// "Imported 3 cards, 1 element and 2 pictures from FILE.": the counts in the singular for one alone.
QString ImportedText(qlonglong cards, qlonglong elements, qlonglong pictures, const QString& file);

}  // namespace importers
