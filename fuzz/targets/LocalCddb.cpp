// The local CDDB folder search on any file names and any file contents: one category folder of a
// scratch database is filled from the input, then searched as a lookup does.
//
// Input: byte 0 picks the category (and, with its top bit, gives the disc its own file too), bytes 1-4
// are the disc identifier, then file names separated by line feeds up to a NUL byte, then the contents
// every one of those files gets. An entry found is kept in a second folder as the client keeps a
// server's entry, and must read back the same.

#include <unistd.h>

#include <QDir>
#include <QFile>

#include "FuzzTargets.h"
#include "cddb/EntryParser.h"
#include "cddb/LocalDatabase.h"

namespace fuzz {
namespace {

bool IsHexDigit(QChar c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A range file name is two hex digits, "to", two hex digits, the range holding the identifier's byte.
void CheckRangeName(const QString& name, int key) {
    if (name.isEmpty()) return;
    FUZZ_CHECK(name.size() == 6 && IsHexDigit(name[0]) && IsHexDigit(name[1]) && IsHexDigit(name[4]) &&
               IsHexDigit(name[5]));
    FUZZ_CHECK(name.left(2).toInt(nullptr, 16) <= key && key <= name.right(2).toInt(nullptr, 16));
}

}  // namespace

int LocalCddb(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    static const QString database = QStringLiteral("%1/trovex2-fuzz-cddb-%2")
                                        .arg(QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath())
                                        .arg(qint64(::getpid()));
    QDir(database).removeRecursively();
    const QStringList& categories = cddb::LocalCategoryOrder();
    const QString category = categories[data[0] % categories.size()];
    const QString folder = QDir(database).filePath(category);
    QDir().mkpath(folder);

    const QString discId = QByteArray(reinterpret_cast<const char*>(data + 1), 4).toHex();
    const int key = data[1];
    size_t at = 5;
    const size_t namesEnd = std::find(data + at, data + size, uint8_t(0)) - data;
    const QByteArray contents(reinterpret_cast<const char*>(data) + std::min(namesEnd + 1, size),
                              qsizetype(size - std::min(namesEnd + 1, size)));
    const QList<QByteArray> names =
        QByteArray(reinterpret_cast<const char*>(data) + at, qsizetype(namesEnd - at)).split('\n');
    for (const QByteArray& raw : names) {
        QString name = QString::fromLatin1(raw).left(40);
        name.remove(QLatin1Char('/'));
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) continue;
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::WriteOnly)) file.write(contents);
    }

    if (data[0] & 0x80) {
        QFile own(QDir(folder).filePath(discId));
        if (own.open(QIODevice::WriteOnly)) own.write(contents);
    }

    CheckRangeName(cddb::FindRangeFile(folder, discId), key);
    const QString query = cddb::LocalQueryAnswer(database, discId);
    FUZZ_CHECK(query.startsWith(QLatin1String("200 ")) || query.startsWith(QLatin1String("202 ")) ||
               query.startsWith(QLatin1String("210 ")));
    const QString read = cddb::LocalReadAnswer(database, category, discId);
    if (query.startsWith(QLatin1String("200 "))) {
        // The one match was found in this category: its entry must be readable.
        FUZZ_CHECK(read.startsWith(QLatin1String("210 ")));
    }
    FUZZ_CHECK(read.isEmpty() || read.endsWith(QLatin1Char('.')));
    // The entry is a part of one file: it cannot be much longer than the contents (line ends added).
    FUZZ_CHECK(read.size() <= 2 * contents.size() + 200);

    if (read.startsWith(QLatin1String("210 "))) {
        static const QString kept = database + QStringLiteral("-kept");
        QDir(kept).removeRecursively();
        QDir().mkpath(kept);
        FUZZ_CHECK(cddb::StoreLocalEntry(kept, category, discId, cddb::EntryTextOfAnswer(read)));
        cddb::AlbumData before, after;
        cddb::ParseEntryAnswer(read, before);
        cddb::ParseEntryAnswer(cddb::LocalReadAnswer(kept, category, discId), after);
        FUZZ_CHECK(before.artist == after.artist && before.album == after.album && before.year == after.year);
        FUZZ_CHECK(before.trackNames == after.trackNames && before.notes == after.notes);
    }
    return 0;
}

}  // namespace fuzz
