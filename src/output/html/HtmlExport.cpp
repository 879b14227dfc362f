#include "HtmlExport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "PageRender.h"
#include "PageText.h"
#include "frame/Cp1252.h"
#include "frame/FileUtils.h"
#include "frame/Folders.h"
#include "frame/Paths.h"

namespace output::html {

namespace {

using Status = ExportResult::Status;

ExportResult Failure(Status status, const QString& path, const QString& reason = {}) {
    ExportResult r;
    r.status = status;
    r.path = QDir::toNativeSeparators(path);
    r.reason = reason;
    return r;
}

QString SameFolderKey(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

// Copies a file over whatever the page folder holds under that name: the copy is complete under a
// temporary name before it replaces the old file in one step.
bool ReplaceFile(const QString& source, const QString& destination, QString* reason) {
    const QString fresh = destination + QStringLiteral(".new");
    QFile::remove(fresh);
    if (!frame::CopyFileTo(source, fresh, reason)) return false;
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(destination).constData()) != 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(fresh);
        return false;
    }
    return true;
}

}  // namespace

QStringList TemplateNames(const QString& templateFolder) {
    if (templateFolder.isEmpty()) return {};
    return QDir(frame::ResolvePath(templateFolder))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QString PageFolder(const QString& destination, const QString& title) {
    return frame::JoinPath(destination, CleanTitle(title));
}

ExportResult sbHTMLExport(const QString& templatePath, const QString& destination, const CardPage& page) {
    return sbHTMLExport(templatePath, destination, page, frame::folders().installation);
}

ExportResult sbHTMLExport(const QString& templatePath, const QString& destination, const CardPage& page,
                          const QString& installationFolder) {
    const QString templateFolder = frame::ResolvePath(templatePath);
    QFile in(frame::ResolvePath(frame::JoinPath(templateFolder, QStringLiteral("index.htm"))));
    if (!in.open(QIODevice::ReadOnly))
        return Failure(Status::NoTemplatePage, in.fileName(), in.errorString());
    const QStringList templateLines = SplitLines(frame::fromCp1252(in.readAll()));
    in.close();

    const QString folder = PageFolder(destination, page.title);
    // A page written as the template's own folder, or as a folder beside it among the templates, would
    // overwrite a template (a card named like one, exported into the template folder).
    const QString pageKey = SameFolderKey(folder), templateKey = SameFolderKey(templateFolder);
    if (pageKey == templateKey || QFileInfo(pageKey).path() == QFileInfo(templateKey).path())
        return Failure(Status::TemplateFolder, folder);
    frame::sbCreateFolder(folder);
    const QString pageFolder = frame::ResolvePath(folder);
    // Asked once more, the system says why the folder cannot be made.
    if (!QFileInfo(pageFolder).isDir() && ::mkdir(QFile::encodeName(pageFolder).constData(), 0777) != 0)
        return Failure(Status::FolderNotCreated, folder, QString::fromLocal8Bit(std::strerror(errno)));

    const RenderedPage rendered = RenderPage(templateLines, page, [&](const QString& stored) {
        return LocateStoredFile(installationFolder, stored);
    });
    QByteArray bytes;
    for (const QString& line : rendered.lines) bytes += frame::toCp1252(line) + "\r\n";
    const QString indexFile = frame::JoinPath(pageFolder, QStringLiteral("index.htm"));
    QSaveFile out(indexFile);
    // The old page is replaced only by a complete new one. Written unbuffered, so a short write (a full
    // disk, a file too large) is seen at once with the system's reason, which Qt does not keep for it.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure(Status::PageNotWritten, indexFile, out.errorString());
    errno = 0;
    if (out.write(bytes) != bytes.size()) {
        const int why = errno;
        out.cancelWriting();
        return Failure(Status::PageNotWritten, indexFile, frame::WriteFailureReason(why, out));
    }
    if (!out.commit()) return Failure(Status::PageNotWritten, indexFile, out.errorString());

    ExportResult result;
    // A later row's file of the same name is the one that stays.
    std::vector<FileCopy> copies;
    for (const FileCopy& copy : rendered.copies) {
        std::erase_if(copies, [&](const FileCopy& c) { return c.fileName == copy.fileName; });
        copies.push_back(copy);
    }
    const QString logo = frame::ResolvePath(frame::JoinPath(templateFolder, QStringLiteral("trovex2.gif")));
    if (QFileInfo(logo).isFile()) copies.push_back({logo, QStringLiteral("trovex2.gif")});
    for (const FileCopy& copy : copies) {
        QString reason;
        if (!ReplaceFile(copy.source, frame::JoinPath(pageFolder, copy.fileName), &reason)) {
            result.status = Status::FilesNotCopied;
            result.path = QDir::toNativeSeparators(pageFolder);
            result.reason = reason;
            result.missed << copy.fileName;
        }
    }
    return result;
}

}  // namespace output::html
