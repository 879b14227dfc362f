#include "FoldersDataHome.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "FileUtils.h"
#include "Folders.h"
#include "Ini.h"

namespace frame {

namespace {

constexpr QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner;

DataHomeResult failure(const QString& path, const QString& reason) {
    return {false, path, reason};
}

// Makes a folder and its missing parents, each new one private to the user. The modes are set with
// chmod, not through the umask, so a permissive umask cannot widen them.
DataHomeResult makePrivateFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return {};
    if (info.exists()) return failure(path, QStringLiteral("Not a folder"));
    const QString parent = QFileInfo(QDir::cleanPath(path)).path();
    if (parent != path) {
        const DataHomeResult up = makePrivateFolder(parent);
        if (!up.ok) return up;
    }
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return failure(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (::chmod(native.constData(), 0700) != 0)
        return failure(path, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

DataHomeResult copyPrivateFile(const QString& from, const QString& to) {
    QString why;
    if (!CopyFileTo(from, to, &why)) return failure(to, why);
    if (!QFile::setPermissions(to, kPrivateFile))
        return failure(to, QStringLiteral("Cannot set the file's mode"));
    return {};
}

// Copies a folder's tree; folders are made private, files 0600. Links are followed.
DataHomeResult copyPrivateTree(const QString& from, const QString& to) {
    DataHomeResult r = makePrivateFolder(to);
    if (!r.ok) return r;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + '/' + QDir(from).relativeFilePath(source);
        r = it.fileInfo().isDir() ? makePrivateFolder(target) : copyPrivateFile(source, target);
        if (!r.ok) return r;
    }
    return {};
}

// A user's folder is copied under a hidden name and renamed into place when complete, so the data
// home never holds half a folder under a user's name.
DataHomeResult copyUserFolder(const QString& from, const QString& usersFolder, const QString& name) {
    const QString target = usersFolder + '/' + name;
    const QString partial = usersFolder + "/." + name + ".partial";
    QDir(partial).removeRecursively();  // left by a start cut short
    DataHomeResult r = copyPrivateTree(from, partial);
    if (!r.ok) {
        QDir(partial).removeRecursively();
        return r;
    }
    if (!QDir().rename(partial, target)) {
        QDir(partial).removeRecursively();
        return failure(target, QStringLiteral("Cannot rename the copied folder into place"));
    }
    return {};
}

}  // namespace

DataHomeResult PrepareDataHome(const InstallationLayout& layout) {
    if (!layout.dataFromTemplate()) return {};
    const QString userFile = layout.data + "/cfg/usr.ini";
    if (QFileInfo::exists(userFile)) return {};

    // The data home's own folders are private even when they were there before (a prefix whose
    // share/trovex2 is the data home made them with the program files).
    for (const QString& folder : {layout.data, layout.data + "/cfg", layout.data + "/usr"}) {
        DataHomeResult made = makePrivateFolder(folder);
        if (made.ok && !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            made = failure(folder, QStringLiteral("Cannot set the folder's mode"));
        if (!made.ok) return made;
    }

    DataHomeResult r;
    const QString templateUsers = layout.userTemplate + "/usr";
    const QStringList users = QDir(templateUsers).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& user : users) {
        if (QFileInfo::exists(layout.data + "/usr/" + user)) continue;
        r = copyUserFolder(templateUsers + '/' + user, layout.data + "/usr", user);
        if (!r.ok) return r;
    }
    // The user file last: its presence says the data home is complete.
    return copyPrivateFile(layout.userTemplate + "/cfg/usr.ini", userFile);
}

QString DataHomeFailureMessage() {
    return GetINI(
        QStringLiteral("MSGERROR"), QStringLiteral("errDatiUtente"),
        QStringLiteral(
            "The folder for your catalogue could not be made. Check that your home folder can be written "
            "to and that the disk is not full:"),
        folders().languageFile);
}

QString DataHomeFailureDetail(const DataHomeResult& result) {
    return result.path + QStringLiteral("\n") + result.reason;
}

}  // namespace frame
