// ID3 version 2 tags at the start of hand-made MP3 files: the frame search and the playing time skip
// them, and a file without a version 1 tag takes its fields from them, in every version and encoding.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Mp3Fixtures.h"
#include "media/Brano.h"
#include "media/GenreNames.h"
#include "media/Id3v2Tag.h"

using media::Brano;
using namespace mp3fixtures;

namespace {

// MPEG-1 Layer I at 448 kbit/s: what the reader would take from tag bytes that look like a header.
const QByteArray kFakeHeader = headerBytes(0xFFFFE000);

class Id3v2Test : public testing::Test {
protected:
    Brano read(const QByteArray& head, int64_t size = -1, const QByteArray& tail = QByteArray()) {
        const QString file = dir_.filePath("t.mp3");
        EXPECT_TRUE(writeFile(file, head, size, tail));
        Brano brano;
        brano.setNomeFile(file);
        return brano;
    }
    QTemporaryDir dir_;
};

// A frame that only carries bytes that look like a frame header.
QByteArray junkFrame(int major) {
    return id3v2Frame(major, major == 2 ? "XXX" : "PRIV", "owner" + QByteArray(1, '\0') + kFakeHeader);
}

TEST_F(Id3v2Test, TheFrameSearchAndTheSizeDurationStartAfterTheTag) {
    const QByteArray tag = id3v2Tag(3, junkFrame(3) + id3v2Text(3, "TIT2", 0, "Title"), 5000);
    // 4,000,000 bytes of audio at 128 kbit/s, whatever the tag adds: 04:10 (250 s) as without it.
    const Brano b = read(tag + headerBytes(kMpeg1Layer3At128), tag.size() + 4000000);
    EXPECT_EQ(b.LayerDescription(), "Layer III");
    EXPECT_EQ(b.BitRate(), "128");
    EXPECT_EQ(b.SampleRate(), "44100");
    EXPECT_EQ(b.Durata(), "04:10");
    EXPECT_EQ(b.Titolo(), "Title");
}

TEST_F(Id3v2Test, AFooterAndAFurtherTagAreSkippedToo) {
    const QByteArray first = id3v2Tag(4, id3v2Text(4, "TIT2", 3, "First") + junkFrame(4), 0, true);
    const QByteArray second = id3v2Tag(3, junkFrame(3) + id3v2Text(3, "TIT2", 0, "Second"));
    const Brano b = read(first + second + xingFrame(kMpeg1Layer3At128, 9000), 4000000);
    EXPECT_EQ(b.LayerDescription(), "Layer III");
    EXPECT_EQ(b.VBR(), "S\u00EC");
    EXPECT_EQ(b.Durata(), "3:55");
    EXPECT_EQ(b.Titolo(), "First");  // the fields come from the first tag
}

TEST_F(Id3v2Test, WhatIsNoTagIsScannedAsBefore) {
    // A tag whose size runs past the end of the file, and a header with an unknown version: the
    // bytes after them are scanned like audio, so the header-like bytes are taken.
    QByteArray pastTheEnd = id3v2Tag(3, junkFrame(3));
    pastTheEnd.replace(6, 4, syncsafe(10000000));
    QByteArray version5 = id3v2Tag(3, junkFrame(3));
    version5[3] = 5;
    for (const QByteArray& head : {pastTheEnd, version5}) {
        const Brano b = read(head + headerBytes(kMpeg1Layer3At128), 200000);
        EXPECT_EQ(b.LayerDescription(), "Layer I");
        EXPECT_EQ(b.BitRate(), "448");
    }
}

TEST_F(Id3v2Test, FieldsFromEveryVersionAndEncoding) {
    struct Case {
        const char* what;
        int major, encoding;
        QString title;
        QByteArray genre;  // the genre frame's text
        int genreNumber;
    };
    const Case cases[] = {
        {"2.2 ISO-8859-1", 2, 0, QString::fromUtf8("Caff\u00E8 Fran\u00E7ais"), "(17)", 17},
        {"2.3 UTF-16", 3, 1, QString::fromUtf8("\u03A9mega \u65E5\u672C"), "Classical", 32},
        {"2.3 number and refinement", 3, 0, "Plain", "(32)Classical", 32},
        {"2.4 UTF-8", 4, 3, QString::fromUtf8("\u00DCn\u00EFcode \u2014 long"), "Psychedelic", 67},
        {"2.4 UTF-16 big-endian", 4, 2, QString::fromUtf8("Gro\u00DF"), "Nobody's genre", media::kLastGenre},
        {"2.4 number", 4, 0, "Number", "9", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int m = c.major;
        const auto id = [m](const char* v2, const char* v3) { return QByteArray(m == 2 ? v2 : v3); };
        const QByteArray frames =
            id3v2Text(m, id("TT2", "TIT2"), c.encoding, c.title) +
            id3v2Text(m, id("TP1", "TPE1"), c.encoding, "The Artist") +
            id3v2Text(m, id("TAL", "TALB"), c.encoding, "The Album") +
            id3v2Text(m, m == 4 ? "TDRC" : id("TYE", "TYER"), c.encoding, m == 4 ? "2024-05-01" : "1999") +
            id3v2Text(m, id("TRK", "TRCK"), c.encoding, "7/12") +
            id3v2Text(m, id("TCO", "TCON"), c.encoding, QString::fromLatin1(c.genre)) +
            id3v2Comment(m, c.encoding, "Said once");
        const Brano b = read(id3v2Tag(m, frames, 100) + headerBytes(kMpeg1Layer3At128), 100000);
        EXPECT_EQ(b.BitRate(), "128");
        EXPECT_EQ(b.Titolo(), c.title);
        EXPECT_EQ(b.Autore(), "The Artist");
        EXPECT_EQ(b.Album(), "The Album");
        EXPECT_EQ(b.Anno(), m == 4 ? "2024" : "1999");
        EXPECT_EQ(b.Traccia(), "7");
        EXPECT_EQ(b.Commenti(), "Said once");
        EXPECT_EQ(b.Genere(), c.genreNumber);
    }
}

TEST_F(Id3v2Test, AVersionOneTagWinsAndATagWithoutGenreNamesNone) {
    const QByteArray v2 = id3v2Tag(3, id3v2Text(3, "TIT2", 0, "From version 2"));
    const Brano both =
        read(v2 + headerBytes(kMpeg1Layer3At128), 100000, id3v1({.title = "From version 1", .genre = 17}));
    EXPECT_EQ(both.Titolo(), "From version 1");
    EXPECT_EQ(both.Genere(), 17);

    const Brano only = read(v2 + headerBytes(kMpeg1Layer3At128), 100000);
    EXPECT_EQ(only.Titolo(), "From version 2");
    EXPECT_EQ(only.Autore(), "");
    EXPECT_EQ(only.Traccia(), "0");
    EXPECT_EQ(media::genreName(only.Genere()), " ");  // not "Blues": the tag names no genre
}

TEST(GenreNumbers, NamesAndNumbersOfTheGenreFrame) {
    struct Case {
        QStringList values;
        int number;
    } cases[] = {
        {{"Rock"}, 17},
        {{"rock"}, 17},
        {{"(0)"}, 0},
        {{"147"}, 147},
        {{"191"}, media::kLastGenre},  // a number of the longer lists of later players
        {{"Synth Pop"}, 147},
        {{"Synthpop"}, 147},         // the standard spelling of our "Synth Pop"
        {{"Alt. Rock"}, 40},         // ours
        {{"Alternative Rock"}, 40},  // the standard spelling
        {{"Remix", "Jazz"}, 8},      // the first value that names a genre decides
        {{"Chillwave"}, media::kLastGenre},
        {{""}, media::kLastGenre},
    };
    for (const Case& c : cases)
        EXPECT_EQ(media::GenreNumberOf(c.values), c.number) << c.values.join("|").toStdString();
}

}  // namespace
