/*
 * Holds the genre table as one "|"-separated text, split once into a list that both lookups share:
 * genreName maps a number to its name, genreNumber a name back to its number.
 */
#include "GenreNames.h"

#include <QChar>

namespace media {

namespace {

// The names in number order, separated by "|"; the last name, a single space, stands for every
// number the table does not know.
const char kGenreText[] =
    "Blues|Classic Rock|Country|Dance|Disco|Funk|Grunge|"
    "Hip-Hop|Jazz|Metal|New Age|Oldies|Other|Pop|R&B|Rap|Reggae|Rock|Techno|"
    "Industrial|Alternative|Ska|Death Metal|Pranks|Soundtrack|Euro-Techno|"
    "Ambient|Trip Hop|Vocal|Jazz+Funk|Fusion|Trance|Classical|Instrumental|Acid|"
    "House|Game|Sound Clip|Gospel|Noise|Alt. Rock|Bass|Soul|Punk|Space|Meditative|"
    "Instrumental Pop|Instrumental Rock|Ethnic|Gothic|Darkwave|Techno-Industrial|Electronic|"
    "Pop-Folk|Eurodance|Dream|Southern Rock|Comedy|Cult|Gangsta Rap|Top 40|Christian Rap|"
    "Pop/Punk|Jungle|Native American|Cabaret|New Wave|Phychedelic|Rave|Showtunes|Trailer|"
    "Lo-Fi|Tribal|Acid Punk|Acid Jazz|Polka|Retro|Musical|Rock & Roll|Hard Rock|Folk|"
    "Folk/Rock|National Folk|Swing|Fast-Fusion|Bebob|Latin|Revival|Celtic|Blue Grass|"
    "Avantegarde|Gothic Rock|Progressive Rock|Psychedelic Rock|Symphonic Rock|Slow Rock|"
    "Big Band|Chorus|Easy Listening|Acoustic|Humour|Speech|Chanson|Opera|Chamber Music|"
    "Sonata|Symphony|Booty Bass|Primus|Porn Groove|Satire|Slow Jam|Club|Tango|Samba|Folklore|"
    "Ballad|power Ballad|Rhythmic Soul|Freestyle|Duet|Punk Rock|Drum Solo|A Capella|Euro-House|"
    "Dance Hall|Goa|Drum & Bass|Club-House|Hardcore|Terror|indie|Brit Pop|Negerpunk|Polsk Punk|"
    "Beat|Christian Gangsta Rap|Heavy Metal|Black Metal|Crossover|Comteporary Christian|"
    "Christian Rock|Merengue|Salsa|Trash Metal|Anime|JPop|Synth Pop| ";

// Each "|" starts a new entry, so a name's index in the list is its genre number; genreName relies
// on the list holding kLastGenre + 1 entries.
QStringList splitGenres() {
    return QString::fromLatin1(kGenreText).split(QLatin1Char('|'));
}

}  // namespace

const QStringList& genreNames() {
    // A function-local static: split on the first call and kept for the rest of the program.
    static const QStringList names = splitGenres();
    return names;
}

QString genreName(int number) {
    const QStringList& names = genreNames();
    // Out-of-range numbers, -1 or 200 for example, both give the entry of kLastGenre, the single
    // space.
    if (number < 0 || number > kLastGenre) number = kLastGenre;
    return names.at(number);
}

int genreNumber(const QString& name) {
    const QStringList& names = genreNames();
    // The last entry, a single space, is no name.
    for (int number = 0; number < kLastGenre; ++number)
        if (names.at(number).compare(name, Qt::CaseInsensitive) == 0) return number;
    // Reached when nothing before the last entry matched; a name listed twice would return its
    // lower number.
    return -1;
}

}  // namespace media
