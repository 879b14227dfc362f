/*
 * Reads key from the language file's DESIGNER section; an empty or absent value gives the caller's
 * fallback text.
 */
#include "DesignerTexts.h"

#include "frame/Folders.h"
#include "frame/Ini.h"

namespace report::designer {

QString Text(const QString& key, const QString& fallback) {
    const QString value =
        frame::GetINI(QStringLiteral("DESIGNER"), key, QString(), frame::folders().languageFile);
    return value.isEmpty() ? fallback : value;
}

}  // namespace report::designer
