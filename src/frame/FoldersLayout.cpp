/*
 * Works out an InstallationLayout by reading the disk only, never writing. A cfg/ folder beside
 * the programs, or none in ../share/trovex2, keeps the program files and the template beside the
 * programs. Otherwise the shared folder holds the program files and its fresh/ folder the
 * template. The overloads without arguments feed the running program's folder and the environment
 * into the ones that take them.
 */
#include "FoldersLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace frame {

namespace {

QString clean(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// A folder the user may write, and whose cfg/ folder (holding the user file) may be written too.
bool writable(const QString& folder) {
    const QFileInfo top(folder);
    const QFileInfo cfg(folder + "/cfg");
    return top.isDir() && top.isWritable() && (!cfg.exists() || (cfg.isDir() && cfg.isWritable()));
}

}  // namespace

InstallationLayout SelfContainedLayout(const QString& folder) {
    const QString f = clean(folder);
    return {f, f, f, f};
}

InstallationLayout FindInstallationLayout(const QString& programFolder, const QString& dataHome) {
    const QString programs = clean(programFolder);
    const QString beside = programs;
    const QString shared = clean(programs + "/../share/trovex2");
    InstallationLayout layout;
    layout.programs = programs;
    // Beside wins when both folders have cfg/, and also when neither has one.
    if (QFileInfo(beside + "/cfg").isDir() || !QFileInfo(shared + "/cfg").isDir()) {
        layout.programFiles = beside;
        layout.userTemplate = beside;
        // A writable beside folder makes data equal userTemplate, so dataFromTemplate() is false;
        // otherwise the data home is filled from it.
        layout.data = writable(beside) ? beside : clean(dataHome);
    } else {
        layout.programFiles = shared;
        layout.userTemplate = shared + "/fresh";
        layout.data = clean(dataHome);
    }
    return layout;
}

InstallationLayout FindInstallationLayout() {
    return FindInstallationLayout(QCoreApplication::applicationDirPath(), DataHomeFolder());
}

QString DataHomeFolder(const QString& xdgDataHome, const QString& home) {
    // "/tmp/x/" gives "/tmp/x/trovex2"; "x" or an empty value falls back to the home folder.
    if (xdgDataHome.startsWith('/')) return QDir::cleanPath(xdgDataHome + "/trovex2");
    return QDir::cleanPath(home + "/.local/share/trovex2");
}

QString DataHomeFolder() {
    return DataHomeFolder(qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}

}  // namespace frame
