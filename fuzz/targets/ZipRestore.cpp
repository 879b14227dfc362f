// Restoring any archive: the restore writes only below the folder it was given, whatever the entry
// names say, and a damaged archive ends in an error, never a crash.

#include <unistd.h>

#include <QDir>
#include <QDirIterator>

#include "FuzzTargets.h"
#include "ScratchFile.h"
#include "maint/ZipArchive.h"
#include "store/DbError.h"

namespace fuzz {

int ZipRestore(const uint8_t* data, size_t size) {
    static const QString root = QStringLiteral("%1/trovex2-fuzz-zip-%2")
                                    .arg(QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath())
                                    .arg(qint64(::getpid()));
    const QString destination = root + QStringLiteral("/a/b/restore");
    QDir(root).removeRecursively();
    QDir().mkpath(destination);

    const QString archive = WriteScratchFile(data, size, QStringLiteral(".zip"));
    try {
        maint::UnzipArchive(archive, destination);
    } catch (const maint::ZipError& e) {
        FUZZ_CHECK(!e.description().isEmpty());
    } catch (const store::DbError&) {
    }

    // Nothing may appear beside or above the destination.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const bool onTheWay =
            (root + QStringLiteral("/a/b/restore")).startsWith(path + '/') || path == destination;
        if (!onTheWay && !path.startsWith(destination + '/')) {
            std::fprintf(stderr, "written outside: %s\n", qPrintable(path));
            FUZZ_CHECK(false);
        }
    }

    // The entry-name check on the input taken as names, one per line.
    for (const QByteArray& name :
         QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n')) {
        const QString safe = maint::SafeEntryPath(QString::fromUtf8(name));
        if (safe.isEmpty()) continue;
        FUZZ_CHECK(!safe.startsWith('/') && !safe.contains('\\'));
        for (const QString& part : safe.split('/'))
            FUZZ_CHECK(!part.isEmpty() && part != QLatin1String(".") && part != QLatin1String(".."));
        FUZZ_CHECK(QDir::cleanPath(destination + '/' + safe).startsWith(destination + '/'));
    }
    return 0;
}

}  // namespace fuzz
