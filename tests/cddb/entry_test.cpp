// The entry parser and the protocol's addresses and answers.

#include <gtest/gtest.h>

#include "cddb/CddbProtocol.h"
#include "cddb/EntryParser.h"

using namespace cddb;

namespace {

// Wraps entry lines in a 210 status line and the closing "." line, all ending in CR LF, as a
// server's read answer would be. count passes through to ParseEntryAnswer.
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
    // DTITLE is split at the first " / " only. A title without the separator fills both artist and
    // album. Escapes are decoded: "\t", "\n" and "\\" become space, space and "\".
    const Case cases[] = {
        {"DTITLE=Artist / Album", "Artist", "Album"},
        {"DTITLE=Just One Title", "Just One Title", "Just One Title"},
        // The first " / " splits; the rest stays in the album.
        {"DTITLE=First / Second / Third", "First", "Second / Third"},
        {"DTITLE=AC/DC / Back in Black", "AC/DC", "Back in Black"},
        {"DTITLE=Tab\\tand\\\\slash / A\\nB", "Tab and\\slash", "A B"},
        {"DTITLE= / Untitled", "", "Untitled"},
    };
    for (const Case& c : cases) {
        const AlbumData a = Parse({c.line});
        EXPECT_EQ(a.artist, QString(c.artist)) << c.line;
        EXPECT_EQ(a.album, QString(c.album)) << c.line;
    }
}

// Continuation lines append to the value of their key; keys count only at the start of a line.
TEST(EntryParser, ContinuationsAndKeysAtTheStartOfALine) {
    struct Case {
        const char* what;
        QStringList lines;
        QString artist, album, year;
        QStringList tracks;
        QString notes;
    };
    // Repeated keys are joined before DTITLE is split. This is why a separator broken across two
    // lines still splits.
    const Case cases[] = {
        {"a title continued on a second DTITLE line", {"DTITLE=A / B", "DTITLE=C"}, "A", "BC", "", {}, ""},
        {"the separator split over two lines",
         {"DTITLE=Long Artist /", "DTITLE= Long Album"},
         "Long Artist",
         "Long Album",
         "",
         {},
         ""},
        {"track titles by their number, continued",
         {"TTITLE0=Intro", "TTITLE2=Long name", "TTITLE2= continued", "TTITLE1=Second"},
         "",
         "",
         "",
         {"Intro", "Second", "Long name continued"},
         ""},
        {"TTITLE9 and TTITLE10 differ although their last digits look alike",
         {"TTITLE9=Nine", "TTITLE10=Ten", "TTITLE0=Zero"},
         "",
         "",
         "",
         {"Zero", "", "", "", "", "", "", "", "", "Nine", "Ten"},
         ""},
        {"a title holding another key",
         {"DYEAR=1999", "TTITLE0=Party like DYEAR=1999 DTITLE=X", "DTITLE=Real / Album"},
         "Real",
         "Album",
         "1999",
         {"Party like DYEAR=1999 DTITLE=X"},
         ""},
        {"a key indented is no key",
         {" DYEAR=2001", "XDTITLE=Not / This", "#DTITLE=Comment / Only"},
         "",
         "",
         "",
         {},
         ""},
        {"extended data continued",
         {"EXTD=Part one,", "EXTD= part two\\nnext line"},
         "",
         "",
         "",
         {},
         "Part one, part two\r\nnext line"},
        {"track numbers beyond a CD's are ignored",
         {"TTITLE99=Beyond", "TTITLE12345=Far", "TTITLEx=Odd", "TTITLE0=Kept"},
         "",
         "",
         "",
         {"Kept"},
         ""},
    };
    for (const Case& c : cases) {
        const AlbumData a = Parse(c.lines);
        EXPECT_EQ(a.artist, c.artist) << c.what;
        EXPECT_EQ(a.album, c.album) << c.what;
        EXPECT_EQ(a.year, c.year) << c.what;
        EXPECT_EQ(a.trackNames, c.tracks) << c.what;
        EXPECT_EQ(a.notes, c.notes) << c.what;
    }
    // EXTT notes follow the same rules as EXTD: continued by track number, with "\n" turned into
    // CR LF.
    const AlbumData t = Parse({"EXTT0=Live\\nin Rome", "EXTT0= 1990", "EXTT1=Studio"});
    EXPECT_EQ(t.trackNotes, QStringList({"Live\r\nin Rome 1990", "Studio"}));
}

TEST(EntryParser, AnEntryThatNamesNothingHasNoContent) {
    // DISCID, DYEAR and PLAYORDER do not count as content, and neither do blank titles. One
    // non-empty track title at any index is enough.
    EXPECT_FALSE(Parse({"# xmcd", "DISCID=160cd003", "DYEAR=1990", "PLAYORDER="}).hasContent());
    EXPECT_FALSE(Parse({"DTITLE= ", "TTITLE0="}).hasContent());
    EXPECT_TRUE(Parse({"TTITLE1=Only the second"}).hasContent());
    AlbumData album;
    // ParseEntryAnswer returns false for a non-210 status and true for a 210 answer even if it has
    // no lines.
    EXPECT_FALSE(ParseEntryAnswer("403 Database entry is corrupt.\r\n", album));
    EXPECT_TRUE(ParseEntryAnswer("210 rock 160cd003\r\n.\r\n", album));
    // EntryTextOfAnswer drops the status line and the final ".", and joins the entry lines with
    // bare line feeds.
    EXPECT_EQ(EntryTextOfAnswer("210 rock x\r\nDTITLE=A / B\r\nTTITLE0=T\r\n.\r\n"),
              "DTITLE=A / B\nTTITLE0=T\n");
}

TEST(EntryParser, NotesYearGenreAndRevision) {
    const AlbumData a = Parse({"# xmcd", "# Revision: 7", "DYEAR=1999", "DGENRE=Ambient",
                               "EXTD=First line\\nsecond ", "EXTD=part", "EXTT0=ignored", "PLAYORDER="});
    // The revision comes from the "# Revision:" comment line.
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
    // A 401 answer resets count to 0, while other error codes leave count alone. In both cases any
    // lines after the status line are ignored.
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
    // "@" becomes "+", which splits the address into user and host. The name is trimmed and its
    // inner spaces become "_", as do the spaces in the version. The level defaults to 6 unless
    // another is passed.
    EXPECT_EQ(Greeting(who), "&hello=jane.doe+example.org+My_Catalogue+2.0_beta&proto=6");
    EXPECT_EQ(Greeting(who, 5), "&hello=jane.doe+example.org+My_Catalogue+2.0_beta&proto=5");
    EXPECT_EQ(QueryUrl("cddb.example.net", "160cd003+3+150+18051+35547+3282", who),
              "http://cddb.example.net/~cddb/cddb.cgi/?cmd=cddb+query+160cd003+3+150+18051+35547+3282"
              "&hello=jane.doe+example.org+My_Catalogue+2.0_beta&proto=6");
    EXPECT_EQ(ReadUrl("h:8080", "rock", "160cd003", who, 5),
              "http://h:8080/~cddb/cddb.cgi/?cmd=cddb+read+rock+160cd003"
              "&hello=jane.doe+example.org+My_Catalogue+2.0_beta&proto=5");
    EXPECT_EQ(SitesUrl("h", who),
              "http://h/~cddb/cddb.cgi/?cmd=sites+&hello=jane.doe+example.org+My_Catalogue+2.0_beta&proto=6");
    // A server given with its scheme keeps it.
    EXPECT_EQ(BaseUrl("https://gnudb.gnudb.org/"), "https://gnudb.gnudb.org/~cddb/cddb.cgi/?cmd=");
    // A leading space and a trailing "/" are removed from the server. A scheme that is already
    // there keeps its letter case.
    EXPECT_EQ(BaseUrl(" HTTP://h:81"), "HTTP://h:81/~cddb/cddb.cgi/?cmd=");
    EXPECT_EQ(SubmitUrl("https://h"), "https://h/~cddb/submit.cgi");
}

// "+" separates the greeting's fields and "#", "&", "%" would end or break the address: such
// characters go percent-encoded; what the server would still misread is refused.
TEST(Protocol, GreetingFieldsAreEscaped) {
    const struct {
        const char* address;
        const char* name;
        const char* hello;
    } cases[] = {
        {"jane+cd@example.org", "Trovex2", "&hello=jane%2Bcd+example.org+Trovex2+1&proto=6"},
        {"a#b&c%d@example.org", "Tro#vex", "&hello=a%23b%26c%25d+example.org+Tro%23vex+1&proto=6"},
        {"o'neil@example.org", "My Cat", "&hello=o%27neil+example.org+My_Cat+1&proto=6"},
    };
    for (const auto& c : cases) {
        // These addresses are sendable, and their special characters go into the greeting
        // percent-encoded.
        EXPECT_TRUE(IsSendableEmailAddress(c.address)) << c.address;
        EXPECT_EQ(Greeting({c.address, c.name, "1"}), c.hello) << c.address;
    }
    // Spaces, a second "@", CR LF, a tab or a non-ASCII letter make an address unsendable.
    for (const char* misread :
         {"jane doe@example.org", "jane@exa mple.org", "a@b@example.org", "jane\r\nX-Bad: 1@example.org",
          "jane\t@example.org", "jos\u00e9@example.org"})
        EXPECT_FALSE(IsSendableEmailAddress(QString::fromUtf8(misread))) << misread;
    EXPECT_TRUE(IsSafeHeaderValue("text/plain; charset=utf-8"));
    // A value holding CR or LF could add a header of its own, so it is refused.
    EXPECT_FALSE(IsSafeHeaderValue("rock\r\nSubmit-Mode: submit"));
    EXPECT_FALSE(IsSafeHeaderValue("a\nb"));
}

TEST(Protocol, EmailAddressPattern) {
    // The host needs a dot and must not start with "." or "-". The pattern is loose enough to
    // accept ",y.z".
    for (const char* good : {"a@b.c", "jane@example.org", "x@,y.z", "first.last@9host.net"})
        EXPECT_TRUE(IsValidEmailAddress(good)) << good;
    for (const char* bad : {"", "jane", "jane@example", "@.", "jane@.org", "jane@-x.org"})
        EXPECT_FALSE(IsValidEmailAddress(bad)) << bad;
}

TEST(Protocol, AServerThatDoesNotSpeakLevelSix) {
    EXPECT_TRUE(RefusesProtocolLevel("501 Illegal protocol level.\r\n"));
    // A 500 counts as a refusal only when its text speaks of the protocol level. A plain syntax
    // error does not.
    EXPECT_TRUE(RefusesProtocolLevel("500 Unsupported proto level 6\r\n"));
    EXPECT_FALSE(RefusesProtocolLevel("500 Command syntax error.\r\n"));
    EXPECT_FALSE(RefusesProtocolLevel("202 No match for disc ID 160cd003.\r\n"));
    EXPECT_FALSE(RefusesProtocolLevel(""));
}

TEST(Protocol, QueryAnswers) {
    const QueryAnswer exact = ReadQueryAnswer("200 rock 160cd003 Artist / Album\r\n");
    // An exact 200 match counts as 2 and carries its category. A 210 or 211 list counts as 1 and
    // keeps its lines, and any other answer counts as 0.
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
    // MatchTitle drops the category and disc ID from a list line, leaving the title.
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
    // Only rows before the "." are kept. The cddbp row is dropped as well, which leaves the two
    // http rows.
    const QStringList sites = SitesLines(answer);
    ASSERT_EQ(sites.size(), 2);
    // The row text is the host, latitude and longitude separated by tabs, then the description,
    // which keeps the space that came before it.
    EXPECT_EQ(ServerRowText(sites[1]), "mirror.example.net\tN051.30\tE000.07\t London, England");
    EXPECT_TRUE(SitesLines("401 No site information available.\r\n").isEmpty());
}

TEST(Protocol, ErrorTextsInBothLanguages) {
    EXPECT_EQ(ProtocolErrorText(kErrMissingEmail, false), "Missing or Malformed Email address");
    // The second argument selects the German text.
    EXPECT_EQ(ProtocolErrorText(kErrMissingEmail, true), "E-Mail-Adresse fehlt oder ist falsch");
    EXPECT_EQ(ProtocolErrorText(kErrNoLocalFolder, false), "The folder for local database does not exist!");
    EXPECT_EQ(ProtocolErrorText(kErrUnknown, false), "UnKnown Error.");
    EXPECT_EQ(ProtocolErrorText(kErrUnknown, true, false), "Unbekannter Fehler");
}
