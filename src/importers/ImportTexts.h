#pragma once
// The import's texts: section IMPORTCOLLEZIONE of the language file, the built-in text as fallback.

#include <QString>

namespace importers {

inline constexpr char kTextSection[] = "IMPORTCOLLEZIONE";

QString Say(const char* key, const QString& builtIn);

}  // namespace importers
