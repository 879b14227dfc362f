// The readers of other programs' collections (Tellico's archives and documents, GCstar's files): any
// input ends in a collection or a message, never a crash; no value passes its bound; a picture is
// only ever taken from the unpacked archive or the collection's own folder; and the default mapping
// of whatever was read names only generic columns.

#include <QDir>
#include <QFileInfo>

#include "FuzzTargets.h"
#include "ScratchFile.h"
#include "importers/FieldMapping.h"
#include "importers/GcstarReader.h"
#include "importers/TellicoReader.h"

namespace fuzz {
namespace {

importers::ReadLimits smallLimits() {
    importers::ReadLimits limits;
    limits.maxDocumentBytes = 1 << 20;
    limits.maxFieldChars = 4096;
    limits.maxPictureBytes = 1 << 20;
    limits.maxPicturesBytes = 4 << 20;
    limits.maxEntries = 2000;
    return limits;
}

bool insideAllowed(const QString& path, const QStringList& roots) {
    // A picture not found is a bare name, which the import reports as missing.
    // (":name" counts as absolute to Qt, but it is a bare name here too: the import reports it missing.)
    if (!path.startsWith('/')) return !path.contains('/');
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString& root : roots)
        if (clean.startsWith(QDir::cleanPath(root) + '/')) return true;
    return false;
}

void checkFile(const importers::SourceFile& f, const importers::ReadLimits& limits,
               const QStringList& roots) {
    for (const importers::SourceCollection& c : f.collections) {
        FUZZ_CHECK(c.entries.size() <= limits.maxEntries);
        for (const importers::SourceEntry& e : c.entries) {
            for (const QString& v : e.values) FUZZ_CHECK(v.size() <= limits.maxFieldChars);
            FUZZ_CHECK(insideAllowed(e.cover, roots));
            for (const importers::SourcePicture& p : e.pictures) FUZZ_CHECK(insideAllowed(p.path, roots));
        }
        for (int category = 1; category <= 9; ++category) {
            const importers::ImportMapping m(c, category);
            for (const QString& field : m.fields()) {
                const QString column = m.target(field);
                FUZZ_CHECK(column.isEmpty() || importers::TargetColumns().contains(column));
            }
        }
    }
}

}  // namespace

int TellicoFile(const uint8_t* data, size_t size) {
    const importers::ReadLimits limits = smallLimits();
    // The same bytes as an archive (".tc") and, when they are no archive, as a bare document.
    const QString path = WriteScratchFile(data, size, QStringLiteral(".tc"));
    try {
        const importers::SourceFile f = importers::ReadTellicoFile(path, limits);
        checkFile(f, limits, {f.unpacked->path(), QFileInfo(path).absolutePath()});
    } catch (const importers::ImportError& e) {
        FUZZ_CHECK(!e.message().isEmpty());
    }
    return 0;
}

int GcstarFile(const uint8_t* data, size_t size) {
    const importers::ReadLimits limits = smallLimits();
    const QString path = WriteScratchFile(data, size, QStringLiteral(".gcs"));
    try {
        const importers::SourceFile f = importers::ReadGcstarFile(path, limits);
        checkFile(f, limits, {QFileInfo(path).absolutePath()});
    } catch (const importers::ImportError& e) {
        FUZZ_CHECK(!e.message().isEmpty());
    }
    return 0;
}

}  // namespace fuzz
