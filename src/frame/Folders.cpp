/*
 * Holds the single folder table as a function-local static. sbInitFolders fills it from an
 * installation layout, either the running program's own or a self-contained folder, and resets
 * every entry, including the per-user ones. SetUserFolders builds on the users entry, so it must
 * run after sbInitFolders. CategoryFolder, CategoryLabelFile and SetCurrentSkin derive further
 * paths from the table.
 */
#include "Folders.h"

#include <QFileInfo>

#include "Ini.h"
#include "Paths.h"
#include "ToolkitLanguage.h"

namespace frame {

Folders& folders() {
    static Folders table;
    return table;
}

void sbInitFolders() {
    sbInitFolders(FindInstallationLayout());
}

void sbInitFolders(const QString& installationFolder) {
    sbInitFolders(SelfContainedLayout(installationFolder));
}

void sbInitFolders(const InstallationLayout& layout) {
    Folders& f = folders();
    // The reset clears the previous user's entries and loginSucceeded, so a re-initialisation
    // starts logged out.
    f = Folders{};
    f.installation = layout.data;
    f.programFiles = layout.programFiles;
    f.programs = layout.programs;
    f.config = layout.programFiles + "/cfg/";
    f.languageFile = f.config + "lang.ini";
    f.dataConfig = layout.data + "/cfg/";
    f.users = layout.data + "/usr/";
    f.templates = layout.programFiles + "/tpl/";
    f.help = layout.programFiles + "/hlp/";
    f.images = layout.programFiles + "/img/";
    f.credits = f.images + "cred/";
    f.skins = f.images + "skins/";
    f.icons = f.images + "ico/";
    // kDefaultSkin already ends with "/".
    f.currentSkin = f.skins + kDefaultSkin;
}

void SetUserFolders(const QString& dirName) {
    Folders& f = folders();
    f.userData = ResolvePath(f.users + dirName) + "/";
    f.catalogueDatabase = ResolvePath(f.userData + "db/dbTrovex2.mdb");
    f.databasePassword = QString::fromLatin1(kDatabasePassword);
    f.printDatabase = ResolvePath(f.userData + "db/dbPrint.mdb");
    f.reports = ResolvePath(f.userData + "rpt") + "/";
    f.userConfig = ResolvePath(f.userData + "cfg/trovex2.ini");
}

QString CategoryFolder(int category) {
    QString folder = folders().userData;
    // Before login userData is empty, so the result is the relative "cat/3/" for category 3.
    if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
    return folder + "cat/" + QString::number(category) + "/";
}

QString CategoryLabelFile(const QString& categoryFolder) {
    // An installation in another language shows the captions of the category's label file in that
    // language, where the folder has one; a folder without it keeps its "lang.ini".
    const QString code = LanguageCode();
    if (!code.isEmpty() && code != QLatin1String("en")) {
        const QString own = JoinPath(categoryFolder, QStringLiteral("lang_") + code + QStringLiteral(".ini"));
        if (QFileInfo::exists(ResolvePath(own))) return own;
    }
    return JoinPath(categoryFolder, "lang.ini");
}

bool SetCurrentSkin(const QString& skinValue) {
    // A refused value leaves the name empty, which selects the default skin below.
    const bool inside = StaysInsideFolder(skinValue);
    QString name = inside ? skinValue : QString();
    name.replace('\\', '/');
    while (name.endsWith('/')) name.chop(1);
    // chopped(1) drops the default skin's trailing "/". A value such as "blue\" is normalised to
    // "blue" by the lines above.
    if (name.isEmpty()) name = QString::fromLatin1(kDefaultSkin).chopped(1);
    Folders& f = folders();
    f.currentSkin = ResolvePath(f.skins + name) + "/";
    return inside;
}

}  // namespace frame
