// The local CDDB folder: range files, match lines, entry texts and the server-like answers.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
