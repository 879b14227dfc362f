#pragma once
// The album data of a CDDB entry (the xmcd format) and the parser of a read answer: a status line, the
// entry's lines, and a line holding a single ".".
//
// An xmcd entry is a list of "KEY=value" lines; a key always stands at the start of its line, so a
// title holding "DYEAR=" is just a title. A value too long for one line goes on in further lines with
// the same key, which append to it: DTITLE, TTITLEn, EXTD, EXTTn (and DGENRE, DYEAR keep their last
// line). The whole DTITLE splits at its first " / " into artist and album; whatever follows stays in
// the album ("A / B / C" is artist A, album "B / C"), and a title without " / " is both. Track titles
// go by the number in their key (TTITLE0 is track 1). The escapes "\n", "\t" and "\\" of the values are
// decoded: a line break in the notes, a space in one-line fields. "# Revision: n" is the only comment
// read.

#include <QString>
#include <QStringList>

namespace cddb {

// Track numbers beyond this are no CD's (a disc has at most 99 tracks): their lines are ignored.
inline constexpr int kMaxEntryTracks = 99;

struct AlbumData {
    QString artist;
    QString album;
    QString category;  // the CDDB category the entry was read from
    QString genre;     // "DGENRE", empty when the entry names none
    QString year;
    QString notes;  // "EXTD", with its "\n" turned into line breaks
    int revision = 0;
    QStringList trackNames;
    QStringList trackNotes;  // "EXTTn", as the notes

    // The genre to show: the entry's own, or the category when it names none.
    QString shownGenre() const { return genre.isEmpty() ? category : genre; }
    // Whether the entry names anything at all: an entry without a disc title or any track title is
    // an empty entry, never a found disc.
    bool hasContent() const;
};

// The answer's lines, split at line feeds with a carriage return before each removed.
QStringList AnswerLines(const QString& answer);
// The status code: the number formed by the first three characters (0 when they are no number).
int AnswerCode(const QString& answer);
// The status line of an answer (its first line), as a reason to show.
QString StatusLine(const QString& answer);

// Parses a read answer (or "210" followed by an entry) into `album`, and tells whether it was one. An
// answer with another code than 210 changes nothing, except that 401 with " No such CD entry" sets
// *matchCount to 0.
bool ParseEntryAnswer(const QString& answer, AlbumData& album, int* matchCount = nullptr);

// The entry lines of a read answer (the lines after the status line up to the final "."), as one text
// with line feeds: what a local folder keeps of a disc.
QString EntryTextOfAnswer(const QString& answer);

}  // namespace cddb
