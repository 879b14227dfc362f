/*
 * Supports the benchmarks' Linux process measurements and their test folders: memory figures are
 * read from /proc/self/status, the peak is reset through /proc/self/clear_refs so a later VmHWM
 * reading covers only what follows, and a folder tree is copied entry by entry, stopping at the
 * first failure.
 */
#include "BenchProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace bench {

long StatusKb(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

void ResetPeak() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

bool CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QDir().mkpath(to);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + '/' + QDir(from).relativeFilePath(src);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(dst)) return false;
        } else if (!QFile::copy(src, dst)) {
            return false;
        }
        // Each copied entry is left with only owner read, write and execute, so copies of
        // read-only sources can be changed or removed later.
        QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return true;
}

}  // namespace bench
