/*
 * Wraps the platform file dialog in clsCommonDialog, whose public fields are set before ShowOpen
 * or ShowSave and read back afterwards from FileName, FileTitle and FilterIndex. DialogFilter
 * turns the "|" pair format into the dialog's ";;" list. OpenFileDialog and SaveFileDialog set
 * CancelError, turn the resulting DialogCancelled into an empty result, and keep their start
 * folders in two file-scope strings across calls. GetCDDrive reads the kernel's CD-ROM list and
 * falls back to /dev. sbShellOpen sends non-file addresses straight to the desktop and checks
 * local paths first.
 */
#include "Dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "Folders.h"
#include "Paths.h"

namespace frame {

namespace {
// Empty until the first open dialog fills it with the installation folder; after each accepted
// dialog it holds the chosen file's full path, which becomes the next InitDir.
QString rememberedOpenFolder;
// Filled with the installation folder on the first save dialog and never changed after that.
QString rememberedSaveFolder;
}  // namespace

QString DialogFilter(const QString& filter) {
    if (filter.isEmpty()) return QString();
    // A description that already shows its patterns ("Backup (*.zip)") drops them: the dialog shows
    // the patterns once, from the pattern part.
    static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\*[^()]*\\)\\s*$"));
    const QStringList parts = filter.split('|');
    QStringList out;
    // Walks the pairs; i + 1 must be in range, so a trailing description with no pattern is
    // dropped. For example, "Pictures|*.jpg;*.gif|All files|*.*" gives "Pictures (*.jpg
    // *.gif);;All files (*.*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString description = parts[i];
        // For example, "Backup (*.zip)" becomes "Backup" before the patterns are appended.
        description.remove(shownPatterns);
        out << description + " (" + patterns.trimmed() + ")";
    }
    return out.join(";;");
}

bool clsCommonDialog::show(bool save) {
    QFileDialog dialog(Parent, DialogTitle, InitDir);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // An open dialog requires an existing file only when kDlgFileMustExist is set;
    // kDlgPathMustExist is not read here.
    dialog.setFileMode(
        save ? QFileDialog::AnyFile
             : ((Flags & kDlgFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    const QStringList filters = DialogFilter(Filter).split(";;", Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1, and 0 or less picks the first filter; a value past the end
        // clamps to the last, so 5 with two filters gives index 1.
        const int index = std::clamp(FilterIndex > 0 ? FilterIndex - 1 : 0, 0, int(filters.size()) - 1);
        dialog.selectNameFilter(filters[index]);
    }
    if (!DefaultExt.isEmpty()) dialog.setDefaultSuffix(DefaultExt);
    // A proposed name longer than MaxFileSize characters is cut to that length.
    if (!FileName.isEmpty()) dialog.selectFile(FileName.left(MaxFileSize));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        FileName = QDir::toNativeSeparators(dialog.selectedFiles().first());
        FileTitle = QFileInfo(FileName).fileName();
        // Stored back counting from 1; a filter not found in the list gives -1 + 1 = 0.
        if (!filters.isEmpty()) FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        return true;
    }
    // Only a cancelled open dialog clears FileName; a cancelled save dialog keeps the proposed
    // name.
    if (!save) {
        FileName.clear();
        extendedError_ = 0;  // a plain cancel: the platform reports no error
    }
    // Thrown after FileName is cleared, so a caller that catches it already sees the cleared name.
    if (CancelError) throw DialogCancelled(save ? "FileSaveDialog" : "FileOpenDialog");
    return false;
}

bool clsCommonDialog::ShowOpen() {
    return show(false);
}
bool clsCommonDialog::ShowSave() {
    return show(true);
}

QString OpenFileDialog(QWidget* window, const QString& filter) {
    if (rememberedOpenFolder.isEmpty()) rememberedOpenFolder = folders().installation;
    clsCommonDialog dialog;
    dialog.Parent = window;
    dialog.CancelError = true;
    dialog.Filter = filter;
    dialog.Flags = kDlgPathMustExist | kDlgFileMustExist;
    dialog.InitDir = rememberedOpenFolder;
    try {
        if (!dialog.ShowOpen()) return QString();
    } catch (const DialogCancelled&) {
        return QString();
    }
    rememberedOpenFolder = dialog.FileName;
    return dialog.FileName;
}

QString SaveFileDialog(QWidget* window, const QString& filter) {
    if (rememberedSaveFolder.isEmpty()) rememberedSaveFolder = folders().installation;
    clsCommonDialog dialog;
    dialog.Parent = window;
    dialog.CancelError = true;
    dialog.Filter = filter;
    dialog.Flags = kDlgPathMustExist;
    dialog.InitDir = rememberedSaveFolder;
    try {
        if (!dialog.ShowSave()) return QString();
    } catch (const DialogCancelled&) {
        return QString();
    }
    return dialog.FileName;
}

QString WithTrailingSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith('/')) return folder;
    return folder + '/';
}

QString BrowseFolder(QWidget* owner, const QString& title) {
    const QString chosen =
        QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
    return WithTrailingSlash(chosen);
}

QString FirstCDDriveFromInfo(const QString& infoText) {
    for (const QString& line : infoText.split('\n')) {
        // For example, "drive name:\t\tsr0\tsr1" gives "/dev/sr0".
        if (!line.startsWith("drive name:")) continue;
        const QStringList names =
            line.mid(int(qstrlen("drive name:"))).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        if (!names.isEmpty()) return "/dev/" + names.first();
    }
    return QString();
}

QString GetCDDrive() {
    QFile info("/proc/sys/dev/cdrom/info");
    if (info.open(QIODevice::ReadOnly)) {
        const QString drive = FirstCDDriveFromInfo(QString::fromLatin1(info.readAll()));
        if (!drive.isEmpty()) return drive;
    }
    // No kernel list: the SCSI CD-ROM devices in name order.
    const QStringList devices = QDir("/dev").entryList({"sr[0-9]*"}, QDir::System | QDir::Files, QDir::Name);
    return devices.isEmpty() ? QString() : "/dev/" + devices.first();
}

bool sbShellOpen(QWidget*, const QString& target) {
    // A blank target counts as success.
    if (target.trimmed().isEmpty()) return true;
    // The scheme needs at least two characters before ":", so a single letter followed by ":" is
    // treated as a path.
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    QString path;
    if (scheme.match(target).hasMatch()) {
        const QUrl url(target);
        // Addresses other than file: URLs (http, mailto) go straight to the desktop with no file
        // checks.
        if (!url.isLocalFile()) return QDesktopServices::openUrl(url);
        path = url.toLocalFile();
    } else {
        path = ResolvePath(target);
    }
    const QFileInfo file(path);
    // Only a regular file or a folder goes to the desktop: a FIFO or a device would keep its handler
    // waiting for data that never comes.
    if (!file.isFile() && !file.isDir()) return false;
    // Nothing is ever started, whatever its mode bits (on FAT, NTFS and network mounts every file has
    // the execute bit): the desktop's handler for the file's type opens it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

}  // namespace frame
