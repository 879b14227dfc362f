#pragma once
// The application folder table and the per-user paths: written at start-up and at login, read by
// every window. Folder entries are absolute native paths ending with "/".
//
// The installation folder is the root of the user's data: the user file, the users' folders, and the
// folder that stored paths are relative to. In a self-contained installation (the build folder's) it
// is also where the program files are; an installed copy keeps them apart (see FoldersLayout.h).

#include <QString>

#include "FoldersLayout.h"

namespace frame {

// The fixed catalogue password of both database files of every user.
inline constexpr const char* kDatabasePassword = "KRV4172";
inline constexpr const char* kDefaultSkin = "predeterminado/";

struct Folders {
    QString installation;  // the user's data: user file and users' folders, no trailing separator
    QString programFiles;  // the program files, no trailing separator (read-only when installed)
    QString programs;      // the running programs' folder, no trailing separator
    QString config;        // programFiles/cfg/
    QString languageFile;  // config + "lang.ini"
    QString dataConfig;    // installation/cfg/: the user file
    QString users;         // installation/usr/
    QString templates;     // programFiles/tpl/
    QString help;          // programFiles/hlp/
    QString images;        // programFiles/img/
    QString credits;       // images + "cred/"
    QString skins;         // images + "skins/"
    QString icons;         // images + "ico/"
    QString currentSkin;   // skins + the current skin's folder name + "/"

    // Per-user entries, empty until a login succeeds.
    QString userData;  // users + dir + "/"
    QString catalogueDatabase;
    QString databasePassword;
    QString printDatabase;
    QString reports;
    QString userConfig;
    bool loginSucceeded = false;

    QString userFile() const { return dataConfig + "usr.ini"; }
};

Folders& folders();

// Fills the folder table and makes the default skin current; the per-user entries are cleared. By
// default from the running program's layout; from a folder, as a self-contained installation.
void sbInitFolders();
void sbInitFolders(const QString& installationFolder);
void sbInitFolders(const InstallationLayout& layout);

// Fills the per-user entries for the user whose data folder is named dirName below the users folder.
void SetUserFolders(const QString& dirName);

// The category folder of category n of the logged-in user: user's data folder + "cat/" + n + "/". It
// holds the category label file, "thumb.jpg", the technical icons and the files taken in for cards.
QString CategoryFolder(int category);
// The category label file of a category folder: its "lang.ini", or, when the language file's
// [LANGUAGE] code is not "en" and the folder holds "lang_<code>.ini" (for example "lang_it.ini"), that
// one.
QString CategoryLabelFile(const QString& categoryFolder);

// Makes the skin folder named by a `skins` value (with a trailing "\" or "/") current. A value that
// leaves the skins folder ("..\..\") is refused: the default skin is used and the result is false.
bool SetCurrentSkin(const QString& skinValue);

}  // namespace frame
