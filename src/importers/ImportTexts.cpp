#include "ImportTexts.h"

#include "frame/Folders.h"
#include "frame/Ini.h"

namespace importers {

QString Say(const char* key, const QString& builtIn) {
    const QString& file = frame::folders().languageFile;
    if (file.isEmpty()) return builtIn;
    const QString t = frame::GetINI(kTextSection, key, QString(), file);
    return t.isEmpty() ? builtIn : t;
}

}  // namespace importers
