// The submission without a window: the check before sending and the entry text.

#include <gtest/gtest.h>

#include "cddb/EntryParser.h"
#include "cddb/SubmitEntry.h"

using namespace cddb;
using Verdict = SubmitCheck::Verdict;

namespace {

// Every check passes on this form, and each case below changes one field of it, so any refusal can
// come only from that field; the year 1999 lies inside the accepted 1900 to 2100 range.
SubmitForm GoodForm() {
    SubmitForm f;
    f.artist = "Artist";
    f.album = "Album";
    f.category = "rock";
    f.genre = "Rock";
    f.year = "1999";
    f.tracks = QStringList{"One", "Two", "Three"};
    return f;
}

}  // namespace

TEST(SubmitEntry, EntryTextLineByLine) {
    SubmitForm f = GoodForm();
    f.notes = "Line one\nLine two";
    // The disc length in the header comes from the last TOC number, the lead-out, at 75 frames per
    // second: 246212 / 75 = 3282.8, written as 3282. Only the three numbers before it are listed
    // as track offsets.
    const QString text = BuildEntryText("150 18051 35547 246212", "160cd003", 0, "Trovex2 2.0.0", f);
    const QStringList expected = {"# xmcd",
                                  "#",
                                  "# Track frame offsets:",
                                  "#   150",
                                  "#   18051",
                                  "#   35547",
                                  "#",
                                  "# Disc length: 3282 seconds",
                                  "#",
                                  "# Revision: 0",
                                  "# Submitted via: Trovex2 2.0.0",
                                  "#",
                                  "DISCID=160cd003",
                                  "DTITLE=Artist / Album",
                                  "DYEAR=1999",
                                  "DGENRE=Rock",
                                  "TTITLE0=One",
                                  "TTITLE1=Two",
                                  "TTITLE2=Three",
                                  "EXTD=Line one\\nLine two",
                                  "EXTT0=",
                                  "EXTT1=",
                                  "EXTT2=",
                                  "PLAYORDER="};
    // Every line ends with CR LF, the last one included.
    EXPECT_EQ(text, expected.join("\r\n") + "\r\n");

    // The parser reads back what was built.
    AlbumData album;
    // The code 210 is put in front so that the text reads as an answer the parser accepts; the
    // round trip checks that building and parsing agree field by field.
    ParseEntryAnswer("210" + text, album);
    EXPECT_EQ(album.artist, "Artist");
    EXPECT_EQ(album.trackNames, f.tracks);
    // The two-character escape written into EXTD comes back as CR LF, not as the single line feed
    // the form held.
    EXPECT_EQ(album.notes, "Line one\r\nLine two");
}

TEST(SubmitEntry, LongNotesAndTitlesAreCut) {
    SubmitForm f = GoodForm();
    // Escaped, the notes are 498 + 2 = 500 characters, so they must spread over more than one EXTD
    // line.
    f.notes = QString(498, 'x') + "\r\n";  // 500 characters after the line break becomes "\n"
    f.tracks[0] = QString(300, 't');
    f.genre = QString(130, 'g');
    // Revision 2 should reach the header unchanged while notes, title and genre are cut.
    const QStringList lines = BuildEntryText("150 18051 35547 246212", "160cd003", 2, "v", f).split("\r\n");
    QStringList extd;
    for (const QString& line : lines)
        if (line.startsWith("EXTD=")) extd << line.mid(5);
    ASSERT_EQ(extd.size(), 2);
    // The first piece takes 240 characters and the second the remaining 260, keeping the escape
    // whole at its end.
    EXPECT_EQ(extd[0].size(), 240);
    EXPECT_EQ(extd[1].size(), 260);
    EXPECT_TRUE(extd[1].endsWith("\\n"));
    // The 300-character title is cut to 240 and the 130-character genre to 120.
    EXPECT_TRUE(lines.contains("TTITLE0=" + QString(240, 't')));
    EXPECT_TRUE(lines.contains("DGENRE=" + QString(120, 'g')));
    EXPECT_TRUE(lines.contains("# Revision: 2"));
}

TEST(SubmitEntry, CheckCases) {
    // Each case names itself, changes one field, and gives the verdict, 1-based track and error
    // text it expects.
    struct Case {
        const char* what;
        std::function<void(SubmitForm&)> change;
        Verdict verdict;
        int currentTrack;
        const char* error;
    };
    const char* correct = "Please correct the highlited information...";
    const Case cases[] = {
        {"good", [](SubmitForm&) {}, Verdict::Pass, 0, ""},
        {"placeholders left", [](SubmitForm& f) { f.tracks = PlaceholderTracks(3, false); }, Verdict::Refused,
         1, correct},
        {"placeholder in other case", [](SubmitForm& f) { f.tracks[1] = "untitled track 02"; },
         Verdict::Refused, 2, correct},
        {"all tracks empty",
         [](SubmitForm& f) {
             // All tracks blank is refused outright with track 1 current, while only some blank
             // asks the user instead.
             f.tracks = {"", "", ""};
         },
         Verdict::Refused, 1, correct},
        {"some tracks empty", [](SubmitForm& f) { f.tracks[1] = ""; }, Verdict::AskBlankTracks, 0, ""},
        {"one separator", [](SubmitForm& f) { f.tracks[2] = "Artist / Title"; }, Verdict::Pass, 0, ""},
        {"two separators", [](SubmitForm& f) { f.tracks[2] = "A / B / C"; }, Verdict::Refused, 3,
         "Only one ' / ' separator permitted..."},
        {"artist with separator", [](SubmitForm& f) { f.artist = "A / B"; }, Verdict::Refused, 0, correct},
        {"empty album", [](SubmitForm& f) { f.album = ""; }, Verdict::Refused, 0, correct},
        {"no category", [](SubmitForm& f) { f.category = ""; }, Verdict::Refused, 0, correct},
        {"no genre", [](SubmitForm& f) { f.genre = ""; }, Verdict::Refused, 0, correct},
        {"year 1899", [](SubmitForm& f) { f.year = "1899"; }, Verdict::Refused, 0, correct},
        {"year 2101", [](SubmitForm& f) { f.year = "2101"; }, Verdict::Refused, 0, correct},
        {"year 1900", [](SubmitForm& f) { f.year = "1900"; }, Verdict::Pass, 0, ""},
        {"year 2100", [](SubmitForm& f) { f.year = "2100"; }, Verdict::Pass, 0, ""},
        {"no year", [](SubmitForm& f) { f.year = ""; }, Verdict::Pass, 0, ""},
        {"year in words", [](SubmitForm& f) { f.year = "soon"; }, Verdict::Refused, 0, correct},
    };
    // Each case starts from a fresh good form, so no change carries over.
    for (const Case& c : cases) {
        SubmitForm f = GoodForm();
        c.change(f);
        const SubmitCheck check = CheckSubmission(f, false);
        EXPECT_EQ(check.verdict, c.verdict) << c.what;
        EXPECT_EQ(check.currentTrack, c.currentTrack) << c.what;
        EXPECT_EQ(check.error, QString(c.error)) << c.what;
    }
}

TEST(SubmitEntry, CheckMarksTheRefusedFieldsAndTheFirstBlankTrack) {
    SubmitForm f = GoodForm();
    f.artist = "";
    f.year = "1800";
    // Two tracks are blank, yet only the first, at index 1, is reported, as 1-based track 2.
    f.tracks = {"One", "", "Three", ""};
    const SubmitCheck check = CheckSubmission(f, false);
    EXPECT_TRUE(check.artist);
    EXPECT_TRUE(check.year);
    // Blank tracks mark neither the track list nor any other field that is not refused.
    EXPECT_FALSE(check.album || check.category || check.genre || check.tracks);
    EXPECT_EQ(check.firstBlankTrack, 2);

    // German placeholders are recognised in German.
    SubmitForm g = GoodForm();
    g.tracks = PlaceholderTracks(3, true);
    EXPECT_EQ(g.tracks[0], QString::fromUtf8("Lied 01: Ohne Namen"));
    const SubmitCheck german = CheckSubmission(g, true);
    EXPECT_EQ(german.verdict, Verdict::Refused);
    EXPECT_EQ(german.error, QString::fromUtf8("Korrigieren Sie bitte die markierten Informationen..."));
}

TEST(SubmitEntry, TrackNavigationWrapsAround) {
    // Track numbers are 1-based and wrap: next after 3 of 3 is 1, previous before 1 is 3.
    EXPECT_EQ(NextTrack(3, 3), 1);
    EXPECT_EQ(NextTrack(1, 3), 2);
    EXPECT_EQ(PreviousTrack(1, 3), 3);
    EXPECT_EQ(PreviousTrack(2, 3), 1);
    EXPECT_EQ(PlaceholderTrack(7, false), "Untitled Track 07");
    EXPECT_EQ(PlaceholderTrack(12, false), "Untitled Track 12");
    // Outer blanks are trimmed and inner blanks become underscores in both the name and the
    // version.
    EXPECT_EQ(ViaText(" Trovex 2 ", "2.0 rc"), "Trovex_2 2.0_rc");
}
