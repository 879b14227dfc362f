// The READ TOC table parser on any table, and the TOC arithmetic on the text it gives and on any text.

#include <QByteArray>

#include "FuzzTargets.h"
#include "cddb/TocMath.h"
#include "cddb/TocText.h"

namespace fuzz {
namespace {

void CheckArithmetic(const QString& toc) {
    const int tracks = cddb::TrackCount(toc);
    FUZZ_CHECK(tracks >= 0 && tracks < cddb::kMaxTocParts);
    const QStringList parts = cddb::TocParts(toc);
    FUZZ_CHECK(parts.size() <= cddb::kMaxTocParts);
    const std::vector<int64_t> lengths = cddb::TrackLengths(toc);
    FUZZ_CHECK(lengths.empty() || int(lengths.size()) == tracks);
    const QString id = cddb::CalMediaID(toc);
    // Two checksum digits, at least four of length and two of track count.
    FUZZ_CHECK(id.isEmpty() || id.size() >= 8);
    for (QChar c : id) FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    (void)cddb::CalAlbumlength(toc);
    (void)cddb::CalTracklength(toc);
    (void)cddb::QueryArguments(toc);
    (void)cddb::SecondsToTimeString(cddb::CalAlbumlength(toc));
}

}  // namespace

int TocArithmetic(const uint8_t* data, size_t size) {
    const QByteArray table(reinterpret_cast<const char*>(data), qsizetype(size));
    const cddb::TocResult result = cddb::TocFromTable(table);
    if (result.ok) {
        const int tracks = cddb::TrackCount(result.text);
        FUZZ_CHECK(tracks >= 1 && tracks <= cddb::kMaxTracks);
        FUZZ_CHECK(cddb::TocFrames(result.text).size() == size_t(tracks) + 1);
    }
    CheckArithmetic(result.text);
    // The same arithmetic on the bytes as a text, as a TOC stored in a card could be anything.
    CheckArithmetic(QString::fromLatin1(table));
    return 0;
}

}  // namespace fuzz
