#pragma once
// The album data of a CDDB entry (the xmcd format) and the parser of a read answer: a status line, the
// entry's lines, and a line holding a single ".".
//
// Only these keys of the entry are read (a line is taken for a key when the key occurs anywhere in it,
// and the value is the rest of the line after the key's length): "# Revision:", "DYEAR=", "DGENRE=",
// "DTITLE=", "TTITLE", "EXTD=". A title continued on a second TTITLE line with the same last digit of
// the track number is joined to the first; titles are kept in the order their lines come.

#include <QString>
#include <QStringList>

namespace cddb {

struct AlbumData {
    QString artist;
    QString album;
    QString category;  // the CDDB category the entry was read from
    QString genre;     // "DGENRE", empty when the entry names none
    QString year;
    QString notes;  // "EXTD", with its "\n" turned into line breaks
    int revision = 0;
    QStringList trackNames;

    // The genre to show: the entry's own, or the category when it names none.
    QString shownGenre() const { return genre.isEmpty() ? category : genre; }
};

// The answer's lines, split at line feeds with a carriage return before each removed.
QStringList AnswerLines(const QString& answer);
// The status code: the number formed by the first three characters (0 when they are no number).
int AnswerCode(const QString& answer);

// Parses a read answer (or "210" followed by an entry) into `album`. An answer with another code than
// 210 changes nothing, except that 401 with " No such CD entry" sets *matchCount to 0.
void ParseEntryAnswer(const QString& answer, AlbumData& album, int* matchCount = nullptr);

}  // namespace cddb
