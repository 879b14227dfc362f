// The local CDDB folder: range files, match lines, entry texts and the server-like answers.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "cddb/EntryParser.h"
#include "cddb/LocalDatabase.h"

using namespace cddb;

namespace {

QString Folder() {
    return testsupport::fixture("cddb/fixtures/localdb");
}

}  // namespace

TEST(LocalDatabase, RangeFileIsTheLastNameWhoseRangeHoldsTheFirstByte) {
    const QString rock = Folder() + "/rock";
    EXPECT_EQ(FindRangeFile(rock, "160cd003"), "10to1f");  // 00to1f also holds it, but comes first
    EXPECT_EQ(FindRangeFile(rock, "0a000001"), "00to1f");
    EXPECT_EQ(FindRangeFile(rock, "a0123456"), "a0toab");
    EXPECT_EQ(FindRangeFile(rock, "ab123456"), "a0toab");
    EXPECT_EQ(FindRangeFile(rock, "ac123456"), "");
    EXPECT_EQ(FindRangeFile(rock, "zz"), "");
    EXPECT_EQ(FindRangeFile(Folder() + "/country", "160cd003"), "");  // no such category folder

    // Names that a number conversion would take but are no range files.
    QTemporaryDir odd;
    for (const char* name : {"+0to+f", " 0to f", "0xtoff", "-1to10"}) {
        QFile f(odd.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(FindRangeFile(odd.path(), "05000000"), "");
}

TEST(LocalDatabase, MatchLineAndEntryTextOfAnIdentifier) {
    const LocalEntry e = FindLocalEntryInFile(Folder() + "/blues/10to1f", "blues", "160cd003");
    ASSERT_TRUE(e.found);
    // Trailing blanks of the title line are not part of the match line.
    EXPECT_EQ(e.matchLine, "blues 160cd003 Muddy River Band / Delta Nights");
    EXPECT_TRUE(e.entryText.startsWith("# xmcd\r\n#\r\n# Track frame offsets:\r\n"));
    EXPECT_TRUE(e.entryText.endsWith("EXTT2=\r\nPLAYORDER=\r\n."));
    EXPECT_FALSE(e.entryText.contains("1fffffff"));
    EXPECT_TRUE(e.entryText.contains("DTITLE=Muddy River Band / Delta Nights\r\n"));
}

TEST(LocalDatabase, TheFirstLineOfAFileIsNotSearched) {
    const QString file = Folder() + "/rock/a0toab";
    EXPECT_FALSE(FindLocalEntryInFile(file, "rock", "a1234567").found);
    const LocalEntry e = FindLocalEntryInFile(file, "rock", "a1234568");
    ASSERT_TRUE(e.found);
    // The files are Windows-1252 text.
    EXPECT_EQ(e.matchLine, QString::fromUtf8("rock a1234568 Range / Test Été"));
    EXPECT_TRUE(e.entryText.contains(QString::fromUtf8("TTITLE0=Café\r\n")));
    EXPECT_FALSE(FindLocalEntryInFile(Folder() + "/jazz/20to2f", "jazz", "20abcd03").found);
    EXPECT_FALSE(FindLocalEntryInFile(Folder() + "/rock/missing", "rock", "a1234568").found);
}

TEST(LocalDatabase, EntryWithoutPlayorderEndsAtTheEndOfTheFile) {
    const char data[] = "skip\n#FILENAME=12345678\nDTITLE=A / B\nDTITLE=C\nTTITLE0=x";
    const LocalEntry e = FindLocalEntry(data, qsizetype(sizeof data - 1), "misc", "12345678");
    EXPECT_EQ(e.matchLine, "misc 12345678 A / BC");  // a continued title line extends the title
    EXPECT_EQ(e.entryText, "DTITLE=A / B\r\nDTITLE=C\r\nTTITLE0=x\r\n.");
}

TEST(LocalDatabase, QueryAnswersLikeAServer) {
    // Found in two categories: a list in the category order (blues before rock).
    EXPECT_EQ(LocalQueryAnswer(Folder(), "160cd003"),
              "210 Found exact matches, list follows (until terminating `.')\r\n"
              "blues 160cd003 Muddy River Band / Delta Nights\r\n"
              "rock 160cd003 The Stones of Rock / Heavy Delta\r\n.");
    EXPECT_EQ(LocalQueryAnswer(Folder(), "20abcd02"), "200 jazz 20abcd02 Jazz / Only\r\n");
    EXPECT_EQ(LocalQueryAnswer(Folder(), "99999999"), "202 No match for disc ID 99999999.");

    const QString read = LocalReadAnswer(Folder(), "rock", "160cd003");
    EXPECT_TRUE(read.startsWith("210 rock 160cd003 CD database entry follows (until terminating `.')\r\n"));
    AlbumData album;
    ParseEntryAnswer(read, album);
    EXPECT_EQ(album.artist, "The Stones of Rock");
    EXPECT_EQ(album.trackNames, QStringList({"Gravel", "Boulder", "Pebble"}));
    EXPECT_EQ(album.revision, 1);
    EXPECT_EQ(LocalReadAnswer(Folder(), "jazz", "160cd003"), "");
}

TEST(LocalDatabase, CategoryFoldersAreFoundWithoutRegardToCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Rock"));
    QFile file(dir.path() + "/Rock/00TOFF");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("head\n#FILENAME=0badcafe\nDTITLE=Loud / Case\nPLAYORDER=\n");
    file.close();
    EXPECT_EQ(LocalQueryAnswer(dir.path(), "0badcafe"), "200 rock 0badcafe Loud / Case\r\n");
}

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// The layout programs on this platform keep in ~/.cddb: one file per disc, named by its identifier.
TEST(LocalDatabase, OneFilePerDiscBesideRangeFiles) {
    QTemporaryDir dir;
    // UTF-8, as other programs write it; a continued title.
    Write(dir.filePath("rock/1b031e03"),
          "# xmcd\nDISCID=1b031e03\nDTITLE=Bj\xC3\xB6rk / \nDTITLE=Caf\xC3\xA9 "
          "Live\nTTITLE0=\xC3\x89t\xC3\xA9\nPLAYORDER=\n");
    // Windows-1252, as older folders hold it; upper-case name.
    Write(dir.filePath("jazz/1B031E03"), "DTITLE=Caf\xE9 / Noir\nTTITLE0=Nuit\n");
    // A range file of another category holds the disc too.
    Write(dir.filePath("blues/00to3f"), "head\n#FILENAME=1b031e03\nDTITLE=Range / Entry\nPLAYORDER=\n");
    EXPECT_EQ(FindDiscFile(dir.filePath("rock"), "1b031e03"), "1b031e03");
    EXPECT_EQ(FindDiscFile(dir.filePath("jazz"), "1b031e03"), "1B031E03");
    EXPECT_EQ(FindDiscFile(dir.filePath("rock"), "1b031e0"), "");
    EXPECT_EQ(FindDiscFile(dir.filePath("rock"), "../rock1"), "");

    EXPECT_EQ(LocalQueryAnswer(dir.path(), "1b031e03"),
              QString::fromUtf8("210 Found exact matches, list follows (until terminating `.')\r\n"
                                "blues 1b031e03 Range / Entry\r\n"
                                "jazz 1b031e03 Café / Noir\r\n"
                                "rock 1b031e03 Björk / Café Live\r\n."));
    AlbumData rock;
    ASSERT_TRUE(ParseEntryAnswer(LocalReadAnswer(dir.path(), "rock", "1b031e03"), rock));
    // The card gets what the match list shows.
    EXPECT_EQ(rock.artist + " / " + rock.album, QString::fromUtf8("Björk / Café Live"));
    EXPECT_EQ(rock.trackNames, QStringList{QString::fromUtf8("Été")});
    AlbumData jazz;
    ASSERT_TRUE(ParseEntryAnswer(LocalReadAnswer(dir.path(), "jazz", "1b031e03"), jazz));
    EXPECT_EQ(jazz.artist, QString::fromUtf8("Café"));
}

TEST(LocalDatabase, ARangeFileEntryIsReadAsUtf8WhenItIsValidUtf8) {
    const char data[] =
        "head\n#FILENAME=12345678\nDTITLE=Mot\xC3\xB6rhead / Ace\nPLAYORDER=\n"
        "#FILENAME=87654321\nDTITLE=Mot\xF6rhead / Ace\nPLAYORDER=\n";
    EXPECT_EQ(FindLocalEntry(data, qsizetype(sizeof data - 1), "rock", "12345678").matchLine,
              QString::fromUtf8("rock 12345678 Motörhead / Ace"));
    EXPECT_EQ(FindLocalEntry(data, qsizetype(sizeof data - 1), "rock", "87654321").matchLine,
              QString::fromUtf8("rock 87654321 Motörhead / Ace"));
}

TEST(LocalDatabase, EntriesAreKeptWholeUnderTheirIdentifier) {
    QTemporaryDir dir;
    const QString entry =
        QString::fromUtf8("# xmcd\r\nDISCID=160cd003\r\nDTITLE=Björk / Post\r\nTTITLE0=Army\r\n");
    ASSERT_TRUE(StoreLocalEntry(dir.path(), "Rock", "160CD003", entry));
    QFile kept(dir.filePath("Rock/160cd003"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QString(entry).replace("\r\n", "\n").toUtf8());
    // Stored again: the file is replaced, never appended to, and no temporary file stays behind.
    ASSERT_TRUE(StoreLocalEntry(dir.path(), "Rock", "160cd003", "DTITLE=A / B\n"));
    EXPECT_EQ(QDir(dir.filePath("Rock")).entryList(QDir::Files), QStringList{"160cd003"});
    EXPECT_EQ(LocalQueryAnswer(dir.path(), "160cd003"), "200 rock 160cd003 A / B\r\n");

    // Names that are no category or identifier, and a folder that is not there, write nothing.
    EXPECT_FALSE(StoreLocalEntry(dir.path(), "../x", "160cd003", entry));
    EXPECT_FALSE(StoreLocalEntry(dir.path(), "rock", "../../x", entry));
    EXPECT_FALSE(StoreLocalEntry(dir.path(), "rock", "160cd00g", entry));
    EXPECT_FALSE(StoreLocalEntry(dir.filePath("missing"), "rock", "160cd003", entry));
    EXPECT_FALSE(QDir(dir.filePath("missing")).exists());
}
