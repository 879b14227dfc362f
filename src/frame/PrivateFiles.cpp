/*
 * Sets owner-only modes on user files and folders, and creates folder chains whose new levels are
 * owner-only; the results of setPermissions are not checked.
 */
#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace frame {

void MakeFilePrivate(const QString& path) {
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void MakeFolderPrivate(const QString& path) {
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool CreatePrivateFolder(const QString& path) {
    const QString absolute = QDir::cleanPath(QDir().absoluteFilePath(path));
    if (QFileInfo(absolute).isDir()) return true;
    const QString parent = QFileInfo(absolute).absolutePath();
    // Parents are made first by recursion, which stops at the root because its parent is itself;
    // folders that already exist keep their modes.
    if (parent != absolute && !CreatePrivateFolder(parent)) return false;
    // A failed mkdir is accepted when the folder exists anyway, for example because another
    // process made it meanwhile.
    if (!QDir().mkdir(absolute) && !QFileInfo(absolute).isDir()) return false;
    MakeFolderPrivate(absolute);
    return true;
}

void TightenInstallation(const QString& userFile, const QString& usersFolder) {
    if (QFileInfo(userFile).isFile()) MakeFilePrivate(userFile);
    const QDir users(usersFolder);
    for (const QFileInfo& folder : users.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!folder.isSymLink()) MakeFolderPrivate(folder.absoluteFilePath());
}

}  // namespace frame
