/*
 * Reads the language code from the language file and installs Qt's own translation catalogue for
 * it into the application. The single installed translator is remembered, so a later call replaces
 * it rather than stacking a second one.
 */
#include "ToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <memory>

#include "Folders.h"
#include "Ini.h"

namespace frame {

namespace {
QTranslator* g_installed = nullptr;  // owned by the application object
}

QString LanguageCode() {
    const QString code =
        GetINI(QStringLiteral("LANGUAGE"), QStringLiteral("code"), QString(), folders().languageFile)
            .trimmed()
            .toLower();
    static const QRegularExpression plainCode(QStringLiteral("^[a-z]{2,3}$"));
    // Example: " IT " becomes "it"; "en_us" or "ital" fails the pattern and gives the empty text.
    return plainCode.match(code).hasMatch() ? code : QString();
}

bool LoadToolkitTranslations() {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    // The previous translator is removed and deleted first, so a call that returns without
    // installing leaves Qt's built-in texts.
    if (g_installed) {
        QCoreApplication::removeTranslator(g_installed);
        delete g_installed;
        g_installed = nullptr;
    }
    const QString code = LanguageCode();
    if (code.isEmpty() || code == QLatin1String("en")) return false;
    // "qt_<code>" gathers the catalogues of Qt's modules; an installation may have only the base one.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Parented to the application and released into g_installed only once installed; on any
    // earlier return the unique_ptr deletes it.
    auto translator = std::make_unique<QTranslator>(app);
    const QLocale language(code);
    if (!translator->load(language, QStringLiteral("qt"), QStringLiteral("_"), folder) &&
        !translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return false;
    if (!QCoreApplication::installTranslator(translator.get())) return false;
    g_installed = translator.release();
    return true;
}

}  // namespace frame
