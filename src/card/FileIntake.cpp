#include "FileIntake.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "frame/FileUtils.h"
#include "frame/Paths.h"

namespace card {

namespace {

// Whether two files of the same size hold the same bytes; read in blocks, so large files are never
// held whole. A file that cannot be read is not the same file.
bool sameContents(const QString& a, const QString& b) {
    constexpr qint64 kBlock = 256 * 1024;
    QFile first(a), second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)) return false;
    if (first.size() != second.size()) return false;
    for (;;) {
        const QByteArray x = first.read(kBlock);
        const QByteArray y = second.read(kBlock);
        if (x != y) return false;
        if (x.isEmpty()) return first.atEnd() && second.atEnd();
    }
}

}  // namespace

QString TakeFileIntoFolder(const QString& source, const QString& catPath, int& counter, QString* failure) {
    const QFileInfo from(frame::ResolvePath(source));
    if (!from.isFile()) {
        if (failure) *failure = QString::fromLocal8Bit(std::strerror(ENOENT));
        return QString();
    }
    frame::sbCreateFolder(catPath);
    const QString name = from.fileName().toLower();
    QString dest = frame::JoinPath(catPath, name);
    for (;;) {
        // A differently cased name on disk is the same name for the catalogue.
        const QFileInfo existing(frame::ResolvePath(dest));
        if (!existing.exists()) {
            if (!frame::CopyFileTo(from.absoluteFilePath(), dest, failure)) return QString();
            break;
        }
        if (existing.isFile() && existing.size() == from.size() &&
            sameContents(existing.absoluteFilePath(), from.absoluteFilePath())) {
            dest = existing.absoluteFilePath();
            break;
        }
        ++counter;
        dest = frame::JoinPath(catPath, QString::number(counter) + name);
    }
    return frame::GetRelativePath(dest);
}

QString TakeFileIntoFolder(const QString& source, const QString& catPath) {
    int counter = 0;
    return TakeFileIntoFolder(source, catPath, counter);
}

}  // namespace card
