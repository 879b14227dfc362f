// The xmcd entry parser on any read answer, read as a UTF-8 or a Windows-1252 text as the client reads
// server answers and folder entries.

#include "FuzzTargets.h"
#include "cddb/EntryParser.h"
#include "cddb/TextCodec.h"

namespace fuzz {

int CddbEntry(const uint8_t* data, size_t size) {
    const QString answer = cddb::DecodeUtf8Or1252(reinterpret_cast<const char*>(data), qsizetype(size));
    cddb::AlbumData album;
    album.category = QStringLiteral("rock");
    int matches = 7;
    const bool entry = cddb::ParseEntryAnswer(answer, album, &matches);

    const int code = cddb::AnswerCode(answer);
    FUZZ_CHECK(entry == (code == 210));
    if (!entry) {
        // Only an entry answer may change the album.
        FUZZ_CHECK(album.artist.isEmpty() && album.album.isEmpty() && album.trackNames.isEmpty());
        FUZZ_CHECK(matches == 7 || code == 401);
    }
    FUZZ_CHECK(matches == 7 || matches == 0);
    // Nothing the parser keeps can be longer than the answer it came from (escapes only shrink).
    for (const QString& kept : {album.artist, album.album, album.genre, album.year, album.notes})
        FUZZ_CHECK(kept.size() <= answer.size());
    FUZZ_CHECK(album.trackNames.size() <= cddb::kMaxEntryTracks);
    FUZZ_CHECK(album.trackNotes.size() <= cddb::kMaxEntryTracks);
    for (const QString& t : album.trackNames) {
        FUZZ_CHECK(t.size() <= answer.size());
        // A title is one line: its line breaks were escapes, made spaces.
        FUZZ_CHECK(!t.contains(QLatin1Char('\n')));
    }
    // The artist and the album come from one title: nothing is lost but the separator.
    if (!album.artist.isEmpty() && album.artist != album.album)
        FUZZ_CHECK(album.artist.size() + album.album.size() <= answer.size());
    (void)album.shownGenre();
    (void)album.hasContent();
    FUZZ_CHECK(cddb::EntryTextOfAnswer(answer).size() <= answer.size() + 1);
    return 0;
}

}  // namespace fuzz
