// The xmcd entry parser on any read answer, and the TOC arithmetic the lookup runs beside it.

#include "FuzzTargets.h"
#include "cddb/EntryParser.h"
#include "frame/Cp1252.h"

namespace fuzz {

int CddbEntry(const uint8_t* data, size_t size) {
    // Server answers and local entries both reach the parser as Windows-1252 text.
    const QString answer = frame::fromCp1252(reinterpret_cast<const char*>(data), qsizetype(size));
    cddb::AlbumData album;
    album.category = QStringLiteral("rock");
    int matches = 7;
    cddb::ParseEntryAnswer(answer, album, &matches);

    const int code = cddb::AnswerCode(answer);
    if (code != 210 && code != 401) {
        // Only an entry answer may change the album.
        FUZZ_CHECK(album.artist.isEmpty() && album.album.isEmpty() && album.trackNames.isEmpty());
        FUZZ_CHECK(matches == 7);
    }
    FUZZ_CHECK(matches == 7 || matches == 0);
    // Nothing the parser keeps can be longer than the answer it came from.
    for (const QString& kept : {album.artist, album.album, album.genre, album.year, album.notes})
        FUZZ_CHECK(kept.size() <= answer.size());
    for (const QString& t : album.trackNames) FUZZ_CHECK(t.size() <= answer.size());
    (void)album.shownGenre();
    return 0;
}

}  // namespace fuzz
