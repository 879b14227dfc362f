/*
 * Gives the import its messages in the user's language. Say looks a key up in the language file's
 * section and falls back to the built-in English when no language file is set or the key has no
 * text. The error and summary helpers build their texts through Say, so they follow the same
 * fallback.
 */
#include "ImportTexts.h"

#include <QDir>
#include <QFile>

#include "SourceData.h"

#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"

namespace importers {

QString Say(const char* key, const QString& builtIn) {
    const QString& file = frame::folders().languageFile;
    if (file.isEmpty()) return builtIn;
    const QString t = frame::GetINI(kTextSection, key, QString(), file);
    return t.isEmpty() ? builtIn : t;
}

void OpenForReading(QFile& file, const QString& shownPath) {
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(Say("errNonLeggibile", QStringLiteral("%1 cannot be read (%2)."))
                              .arg(QDir::toNativeSeparators(shownPath), file.errorString()));
}

QString ImportedText(qlonglong cards, qlonglong elements, qlonglong pictures, const QString& file) {
    auto count = [](const char* key, qlonglong n, const char* one, const char* many) {
        // With no language file, the built-in singular is used only for exactly 1, so 0 cards
        // gives "0 cards", 1 gives "1 card" and 2 gives "2 cards".
        if (frame::folders().languageFile.isEmpty()) return QString::fromLatin1(n == 1 ? one : many).arg(n);
        return frame::CountText(kTextSection, key, n, QString::fromLatin1(one), QString::fromLatin1(many));
    };
    return Say("msgImportateCollezioni", QStringLiteral("Imported %1, %2 and %3 from %4."))
        .arg(count("cntSchede", cards, "%1 card", "%1 cards"),
             count("cntElementi", elements, "%1 element", "%1 elements"),
             count("cntImmagini", pictures, "%1 picture", "%1 pictures"), file);
}

}  // namespace importers
