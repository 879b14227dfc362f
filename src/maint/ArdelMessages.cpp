/*
 * Looks up a message in section MANUTENZIONE of the language file; with no file set, or an empty
 * value, the English text is returned.
 */
#include "ArdelMessages.h"

#include "frame/Folders.h"
#include "frame/Ini.h"

namespace maint {

QString ArdelText(const char* key, const QString& english) {
    const QString file = frame::folders().languageFile;
    if (file.isEmpty()) return english;
    const QString value = frame::GetINI(QStringLiteral("MANUTENZIONE"), QLatin1String(key), QString(), file);
    return value.isEmpty() ? english : value;
}

}  // namespace maint
