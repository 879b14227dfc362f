#include "FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>

#include "Folders.h"
#include "Paths.h"

namespace frame {

bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    return QFileInfo(ResolvePath(path)).isFile();
}

QString GetFileName(const QString& path) {
    const QFileInfo info(ResolvePath(path));
    return info.isFile() ? info.fileName() : QString();
}

int32_t GetFileSize(const QString& path) {
    const QFileInfo info(ResolvePath(path));
    if (!info.isFile()) return 0;
    const qint64 size = info.size();
    return size > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                      : static_cast<int32_t>(size);
}

QString GetRelativePath(const QString& path) {
    QString p = path.toLower();
    p.replace('/', '\\');
    QString base = (folders().installation + '/').toLower();
    base.replace('/', '\\');
    // Only a path that begins with the installation folder is stored relative to it: the same folder
    // names further in (a backup of the installation) belong to another file.
    return p.startsWith(base) ? p.mid(base.size()) : p;
}

namespace {
// Reads and writes in blocks; on failure *why holds the system's reason (a short write leaves it in
// errno only: Qt reports no error for it).
bool copyByReading(QFile& in, QFile& out, QString* why) {
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n == 0) return true;
        if (n < 0) {
            *why = in.errorString();
            return false;
        }
        errno = 0;
        if (out.write(buffer.constData(), n) != n) {
            *why = WriteFailureReason(errno, out);
            return false;
        }
    }
}
}  // namespace

bool CopyFileTo(const QString& source, const QString& destination, QString* failure) {
    const auto fail = [failure](const QString& why) {
        if (failure) *failure = why;
        return false;
    };
    QFile in(ResolvePath(source));
    if (QFileInfo::exists(destination)) return fail(QString::fromLocal8Bit(std::strerror(EEXIST)));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return fail(in.errorString());
    const QString part = destination + QStringLiteral(".part");
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(out.errorString());
    // The kernel copies without passing the bytes through the program where it can; where it cannot (another
    // kind of file system), the file is read and written in blocks.
    bool ok = true;
    qint64 copied = 0;
    QString why;
    for (;;) {
        const ssize_t n = ::copy_file_range(in.handle(), nullptr, out.handle(), nullptr, 1 << 30, 0);
        if (n > 0) {
            copied += n;
            continue;
        }
        if (n < 0 && copied > 0) {
            ok = false;
            why = QString::fromLocal8Bit(std::strerror(errno));
        } else if (n < 0) {
            ok = copyByReading(in, out, &why);
        }
        break;
    }
    out.close();
    if (ok && out.error() == QFile::NoError) {
        if (QFile::rename(part, destination)) return true;
        why = QStringLiteral("cannot rename '%1'").arg(part);
    } else if (why.isEmpty()) {
        why = out.errorString();
    }
    QFile::remove(part);
    return fail(why);
}

void sbCreateFolder(const QString& path) {
    if (path.isEmpty()) return;
    QDir().mkpath(ResolvePath(path));
}

bool SyncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

QString WriteFailureReason(int error, const QIODevice& device) {
    return error ? QString::fromLocal8Bit(std::strerror(error)) : device.errorString();
}

}  // namespace frame
