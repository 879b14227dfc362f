// The MusicBrainz web service's answer for a disc id, and the disc id of any table of contents.
//
// Input: byte 0 is the track count of the disc looked up; the rest is the answer (and, read as a TOC
// text, the table the disc id is computed from).

#include "FuzzTargets.h"
#include "cddb/MusicBrainz.h"

namespace fuzz {

int MusicBrainzAnswer(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int trackCount = data[0] % 100;
    const QByteArray json(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const cddb::MusicBrainzAnswer answer =
        cddb::ReadMusicBrainzAnswer(json, QStringLiteral("49HHV7Eb8UKF3aQiNmu1GR8vKTY-"), trackCount);
    if (!answer.readable) FUZZ_CHECK(answer.releases.isEmpty());
    for (const cddb::MusicBrainzRelease& r : answer.releases) {
        FUZZ_CHECK(r.tracks.size() <= 99 && r.tracks.size() == r.trackLengthsMs.size());
        // A row of the match window: one line, whose id is one word.
        const QString line = r.matchLine();
        FUZZ_CHECK(line.startsWith(QLatin1String("musicbrainz ")) && !line.contains(QLatin1Char('\n')));
        FUZZ_CHECK(!r.id.isEmpty() && !r.id.contains(QLatin1Char(' ')));
        for (const QString& t : r.tracks)
            FUZZ_CHECK(!t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r')));
        for (int ms : r.trackLengthsMs) FUZZ_CHECK(ms >= 0);
        FUZZ_CHECK(r.year.size() <= 4);
    }
    const QString id = cddb::MusicBrainzDiscId(QString::fromLatin1(json.left(800)));
    FUZZ_CHECK(id.isEmpty() || id.size() == 28);
    return 0;
}

}  // namespace fuzz
