/*
 * Writes each input to one file per process, named by process id and suffix, under /dev/shm when
 * present or else the temp folder; a static set keeps each path so that its destructor removes
 * them at normal exit.
 */
#include "ScratchFile.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QSet>

namespace fuzz {
namespace {

// The scratch files of this process, removed when it ends normally.
struct ScratchFiles {
    QSet<QString> paths;
    ~ScratchFiles() {
        for (const QString& p : paths) QFile::remove(p);
    }
};

}  // namespace

QString WriteScratchFile(const uint8_t* data, size_t size, const QString& suffix) {
    static ScratchFiles files;
    static const QString folder = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    const QString path =
        QStringLiteral("%1/trovex2-fuzz-%2%3").arg(folder).arg(qint64(::getpid())).arg(suffix);
    files.paths.insert(path);
    QFile file(path);
    // Truncate drops the previous input's bytes.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

}  // namespace fuzz
