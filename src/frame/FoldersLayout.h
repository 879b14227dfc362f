#pragma once
// Where the program files and the user's data live.
//
// A folder laid out beside the programs (the build folder's runnable installation, or a copy of it)
// holds both, as long as the user may write it. An installed copy keeps the program files under
// <prefix>/share/trovex2/, beside <prefix>/bin/ where the programs are, and the user's data (the user
// file and the users' folders) in the data home, $XDG_DATA_HOME/trovex2/ (~/.local/share/trovex2/ by
// default); a laid-out folder the user cannot write does the same. Nothing is ever written beside the
// program files then.

#include <QString>

namespace frame {

struct InstallationLayout {
    QString programs;      // folder of the running programs (trovex2, ardel)
    QString programFiles;  // cfg/lang.ini, tpl/, img/, hlp/
    QString data;          // cfg/usr.ini and usr/: the user file and the users' folders
    // The fresh installation's user part (cfg/usr.ini and usr/) that the data is made from: the
    // program files' own in a folder laid out beside the programs, their fresh/ folder when installed.
    QString userTemplate;

    // The user's data is made from the template on the first start, apart from the template.
    bool dataFromTemplate() const { return data != userTemplate; }
};

// A self-contained installation: program files and data in one folder.
InstallationLayout SelfContainedLayout(const QString& folder);

// Decides the layout from the program's folder, looking at the disk without writing anything:
// program files beside the programs (their cfg/ folder is there) or in ../share/trovex2/; the data
// beside them when they are beside the programs and writable, else in dataHome.
InstallationLayout FindInstallationLayout(const QString& programFolder, const QString& dataHome);
// The running program's layout, with the user's data home.
InstallationLayout FindInstallationLayout();

// The program's data home: xdgDataHome + "/trovex2" when xdgDataHome is an absolute path (a relative
// or empty one is ignored, as the XDG base directory rules say), else home + "/.local/share/trovex2".
QString DataHomeFolder(const QString& xdgDataHome, const QString& home);
// The same, from $XDG_DATA_HOME and the home folder.
QString DataHomeFolder();

}  // namespace frame
