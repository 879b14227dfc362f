#pragma once
// ID3 version 2 tags at the start of an MP3 file: where they end (the audio begins after them), and
// the track's fields they carry, for files that have no ID3 version 1 tag.
//
// A tag is recognised by its ten-byte header: "ID3", a major version of 2, 3 or 4, a revision other
// than 0xFF, a flags byte and a four-byte "syncsafe" size (seven bits a byte, so every byte is below
// 0x80) that counts the bytes after the header. A version 4 tag whose footer flag is set ends with
// ten more bytes. Taggers sometimes leave a second tag right after the first: both are skipped. A
// header whose tag would run past the end of the file is no tag, and the file is read as if it had
// none, so any other block before the first frame is scanned as before.
//
// The fields are read with TagLib, which knows versions 2.2, 2.3 and 2.4 and every text encoding
// they allow (ISO-8859-1, UTF-16 with or without a byte order mark, UTF-8).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "GenreNames.h"

namespace media {

class BoundedFileReader;

struct Id3v2Span {
    int64_t firstTagEnd = 0;  // the end of the first tag; 0 when the file does not begin with one
    int64_t audioStart = 0;   // the end of the last tag that follows it; 0 without tags
};

// The tags at the start of the file.
Id3v2Span FindId3v2Tags(BoundedFileReader& file);

// The size of the tag whose header starts `header` (at least 10 bytes), footer included; 0 when the
// bytes are no tag header.
int64_t Id3v2TagSize(const unsigned char* header);

// What a version 2 tag says about the track. Texts are as the tag holds them, decoded to Unicode.
struct Id3v2Fields {
    QString title, artist, album, year, comment;
    int track = 0;           // 0: none
    int genre = kLastGenre;  // the number in the genre table; kLastGenre when the tag names none it knows
};

// Reads the fields of the tag held whole in `tag` (its header first); false when the bytes hold no
// readable tag.
bool ReadId3v2Fields(const QByteArray& tag, Id3v2Fields* fields);

// The genre number for the values of a tag's genre frame, in their order: the first value that is a
// number ("17", "(17)") or a name of the genre table (ours, or the standard spelling of the same
// genre) decides. Numbers past the table and names nobody knows give kLastGenre.
int GenreNumberOf(const QStringList& values);

}  // namespace media
