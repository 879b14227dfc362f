// The entry parser and the protocol's addresses and answers.

#include <gtest/gtest.h>

#include "cddb/CddbProtocol.h"
#include "cddb/EntryParser.h"

using namespace cddb;

namespace {

AlbumData Parse(const QStringList& entryLines, int* count = nullptr) {
    AlbumData album;
    ParseEntryAnswer("210 rock 160cd003 CD database entry follows (until terminating `.')\r\n" +
                         entryLines.join("\r\n") + "\r\n.\r\n",
                     album, count);
    return album;
}

}  // namespace

TEST(EntryParser, DiscTitleSplitsIntoArtistAndAlbum) {
    struct Case {
        const char* line;
        const char* artist;
        const char* album;
    };
    const Case cases[] = {
        {"DTITLE=Artist / Album", "Artist", "Album"},
        {"DTITLE=Just One Title", "Just One Title", "Just One Title"},
        {"DTITLE=First / Second / Third", "First", "Second"},
        {"DTITLE=AC/DC / Back in Black", "AC/DC", "Back in Black"},
    };
    for (const Case& c : cases) {
        const AlbumData a = Parse({c.line});
        EXPECT_EQ(a.artist, QString(c.artist)) << c.line;
        EXPECT_EQ(a.album, QString(c.album)) << c.line;
    }
    // A later DTITLE line replaces both.
    const AlbumData a = Parse({"DTITLE=One / Two", "DTITLE=Three / Four"});
    EXPECT_EQ(a.artist, "Three");
    EXPECT_EQ(a.album, "Four");
}

TEST(EntryParser, TrackTitlesContinueByTheLastDigit) {
    const AlbumData a = Parse({"TTITLE0=Intro", "TTITLE3=Long name", "TTITLE3= continued", "TTITLE9=Nine",
                               "TTITLE10=Ten", "TTITLE11=Eleven"});
    EXPECT_EQ(a.trackNames, QStringList({"Intro", "Long name continued", "Nine", "Ten", "Eleven"}));
}

TEST(EntryParser, NotesYearGenreAndRevision) {
    const AlbumData a = Parse({"# xmcd", "# Revision: 7", "DYEAR=1999", "DGENRE=Ambient",
                               "EXTD=First line\\nsecond ", "EXTD=part", "EXTT0=ignored", "PLAYORDER="});
    EXPECT_EQ(a.revision, 7);
    EXPECT_EQ(a.year, "1999");
    EXPECT_EQ(a.genre, "Ambient");
    EXPECT_EQ(a.notes, "First line\r\nsecond part");

    // An empty DGENRE leaves the genre empty: the shown genre is the category.
    AlbumData b = Parse({"DGENRE="});
    b.category = "rock";
    EXPECT_EQ(b.genre, "");
    EXPECT_EQ(b.shownGenre(), "rock");
}

TEST(EntryParser, LinesAfterTheFinalDotAndOtherCodesAreIgnored) {
    AlbumData album;
    ParseEntryAnswer("210 rock x\r\nDTITLE=A / B\r\n.\r\nDTITLE=C / D\r\n", album);
    EXPECT_EQ(album.artist, "A");

    AlbumData unchanged;
    unchanged.artist = "kept";
    int count = 2;
    ParseEntryAnswer("401 rock 160cd003 No such CD entry in database.\r\n", unchanged, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(unchanged.artist, "kept");
    count = 2;
    ParseEntryAnswer("402 Server error.\r\nDTITLE=X / Y\r\n", unchanged, &count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(unchanged.artist, "kept");
    // Answers with bare line feeds read the same.
    AlbumData lf;
    ParseEntryAnswer("210 rock x\nDTITLE=A / B\nTTITLE0=T\n.\n", lf);
    EXPECT_EQ(lf.trackNames, QStringList{"T"});
}

TEST(Protocol, AddressesCarryTheGreetingByteForByte) {
    const ClientIdentity who{"jane.doe@example.org", " My Catalogue ", "2.0 beta"};
    EXPECT_EQ(Greeting(who), "&hello=jane.doe+example.org+My_Catalogue+2.0_beta&proto=5");
    EXPECT_EQ(QueryUrl("cddb.example.net", "160cd003+3+150+18051+35547+3282", who),
              "http://cddb.example.net/~cddb/cddb.cgi/?cmd=cddb+query+160cd003+3+150+18051+35547+3282"
              "&hello=jane.doe+example.org+My_Catalogue+2.0_beta&proto=5");
    EXPECT_EQ(ReadUrl("h:8080", "rock", "160cd003", who),
              "http://h:8080/~cddb/cddb.cgi/?cmd=cddb+read+rock+160cd003"
              "&hello=jane.doe+example.org+My_Catalogue+2.0_beta&proto=5");
    EXPECT_EQ(SitesUrl("h", who),
              "http://h/~cddb/cddb.cgi/?cmd=sites+&hello=jane.doe+example.org+My_Catalogue+2.0_beta&proto=5");
}

TEST(Protocol, EmailAddressPattern) {
    for (const char* good : {"a@b.c", "jane@example.org", "x@,y.z", "first.last@9host.net"})
        EXPECT_TRUE(IsValidEmailAddress(good)) << good;
    for (const char* bad : {"", "jane", "jane@example", "@.", "jane@.org", "jane@-x.org"})
        EXPECT_FALSE(IsValidEmailAddress(bad)) << bad;
}

TEST(Protocol, QueryAnswers) {
    const QueryAnswer exact = ReadQueryAnswer("200 rock 160cd003 Artist / Album\r\n");
    EXPECT_EQ(exact.matchCount, 2);
    EXPECT_EQ(exact.category, "rock");

    EXPECT_EQ(ReadQueryAnswer("202 No match for disc ID 160cd003.\r\n").matchCount, 0);
    EXPECT_EQ(ReadQueryAnswer("403 Database entry is corrupt.\r\n").matchCount, 0);
    EXPECT_EQ(ReadQueryAnswer("").matchCount, 0);

    for (const char* head : {"210 Found exact matches, list follows (until terminating `.')",
                             "211 Found inexact matches, list follows (until terminating `.')"}) {
        const QueryAnswer several =
            ReadQueryAnswer(QString(head) + "\r\nrock 160cd003 A / B\r\nblues 160cd004 C / D\r\n.\r\n");
        EXPECT_EQ(several.matchCount, 1);
        EXPECT_EQ(several.matchLines, QStringList({"rock 160cd003 A / B", "blues 160cd004 C / D"}));
    }
    EXPECT_EQ(MatchTitle("blues 160cd004 C / D"), "C / D");
    // A list without lines matches nothing.
    EXPECT_EQ(ReadQueryAnswer("210 Found exact matches\r\n.\r\n").matchCount, 0);
}

TEST(Protocol, SitesAnswerAndServerRows) {
    const QString answer =
        "210 OK, site information follows (until terminating `.')\r\n"
        "gnudb.gnudb.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Random gnudb server\r\n"
        "gnudb.gnudb.org cddbp 8880 - N000.00 W000.00 Random gnudb server\r\n"
        "mirror.example.net http 80 /~cddb/cddb.cgi N051.30 E000.07 London, England\r\n"
        ".\r\n"
        "after.example.net http 80 /x N0 W0 late\r\n";
    const QStringList sites = SitesLines(answer);
    ASSERT_EQ(sites.size(), 2);
    EXPECT_EQ(ServerRowText(sites[1]), "mirror.example.net\tN051.30\tE000.07\t London, England");
    EXPECT_TRUE(SitesLines("401 No site information available.\r\n").isEmpty());
}

TEST(Protocol, ErrorTextsInBothLanguages) {
    EXPECT_EQ(ProtocolErrorText(kErrMissingEmail, false), "Missing or Malformed Email address");
    EXPECT_EQ(ProtocolErrorText(kErrMissingEmail, true), "E-Mail-Adresse fehlt oder ist falsch");
    EXPECT_EQ(ProtocolErrorText(kErrNoLocalFolder, false), "The folder for local database does not exist!");
    EXPECT_EQ(ProtocolErrorText(kErrUnknown, false), "UnKnown Error.");
    EXPECT_EQ(ProtocolErrorText(kErrUnknown, true, false), "Unbekannter Fehler");
}
