// The card window's rules that need no window and no database: picture fit, tabs, commands, dates,
// the check before saving, the label file's flags and column captions, the CD mount table.

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include "card/CategoryLabels.h"
#include "card/CdFolders.h"
#include "card/DateText.h"
#include "card/MenuRules.h"
#include "card/PictureFit.h"
#include "card/SaveCheck.h"
#include "frame/Ini.h"

using namespace card;

// FitSize scales the longer side down to 217 and never enlarges. For example, 300x218 becomes 217
// by 218*217/300 = 157.7, rounded to 158. 1600x1200 gives 1200*217/1600 = 162.75, so 163. 5000x2
// gives 0.09, which still shows as 1 pixel. 200x150 already fits and is kept as it is.
TEST(PictureFit, ScalesIntoTheBoxKeepingProportionsNeverEnlarging) {
    struct Case {
        QSize natural, shown;
    } cases[] = {
        {{434, 100}, {217, 50}},  {{100, 434}, {50, 217}},    {{200, 150}, {200, 150}},
        {{217, 217}, {217, 217}}, {{1000, 1000}, {217, 217}}, {{300, 218}, {217, 158}},
        {{218, 10}, {217, 10}},   {{1600, 1200}, {217, 163}}, {{1200, 1600}, {163, 217}},
        {{5000, 2}, {217, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitSize(c.natural), c.shown) << c.natural.width() << "x" << c.natural.height();
}

// For 217x50 in a 232 box, x = (232-217)/2 = 7 and y = (232-50)/2 - 8 = 83.
TEST(PictureFit, CentresAcrossAndSetsEightPixelsAboveTheMiddle) {
    EXPECT_EQ(FitPicture({434, 100}, {232, 232}), QRect(7, 83, 217, 50));
    // Odd remainders are dropped when halving.
    EXPECT_EQ(FitPicture({200, 151}, {233, 233}), QRect(16, 33, 200, 151));
}

// A caption of "-" or an empty caption hides its tab, which gets -1. The visible tabs stack 16
// pixels apart from 284, so nine shown tabs end at 412.
TEST(Tabs, HiddenTabsCloseUpInSectionOrder) {
    const QStringList captions = {"Descr", "Main",  "Add", "Ele", "Rat", "Rev",
                                  "-",     "Other", "",    "Snd", "Vid"};
    const std::vector<int> tops = TabTops(captions);
    const std::vector<int> expected = {284, 300, 316, 332, 348, 364, -1, 380, -1, 396, 412};
    EXPECT_EQ(tops, expected);
}

// A MenuInput with only card set counts as view mode. It offers edit, delete, HTML and close, but
// nothing that belongs to editing.
TEST(Menu, CommandsFollowOperationCardSectionAndFlags) {
    MenuInput view;
    view.card = 5;
    MenuState m = ComputeMenu(view);
    EXPECT_TRUE(m.edit && m.remove && m.html && m.close && m.help && m.skin);
    EXPECT_FALSE(m.save || m.cancel || m.print || m.cddb || m.lists[0].add);

    MenuInput unsaved;  // view mode on no card: nothing to edit, delete or export
    m = ComputeMenu(unsaved);
    EXPECT_FALSE(m.edit || m.remove || m.html);
    EXPECT_TRUE(m.close);

    // The flags are read in the order cddb, getdir, getfolder, as the expectations below show. An
    // unselected list offers only Add. Edit and Delete need its row selected, as list 1 has here.
    MenuInput change;
    change.operation = kChange;
    change.card = 5;
    change.flags = {true, false, true};
    change.selected[1] = true;
    m = ComputeMenu(change);
    EXPECT_TRUE(m.save && m.cancel && m.cddb && m.getFolder);
    EXPECT_FALSE(m.edit || m.remove || m.close || m.getDir);
    EXPECT_TRUE(m.lists[0].add);
    EXPECT_FALSE(m.lists[0].edit);
    EXPECT_TRUE(m.lists[1].edit && m.lists[1].remove);
}

// Each media section reads its own list: section 9 reads kind 3, section 10 kind 5, and section 11
// kind 4. Back and Forward need rows in that list, and Play also needs a selection. Rows in
// another kind's list, as in the last case, count for nothing.
TEST(Menu, MediaNavigationNeedsRowsAndPlayASelection) {
    struct Case {
        int section, kind, rows;
        bool selected, back, play;
    } cases[] = {
        {9, 3, 2, false, true, false},   {9, 3, 2, true, true, true},   {10, 5, 1, true, true, true},
        {11, 4, 0, false, false, false}, {4, 1, 3, true, false, false},  // not a media section
        {10, 4, 3, true, false, false},                                  // films have rows, sounds none
    };
    for (const Case& c : cases) {
        MenuInput in;
        in.section = c.section;
        in.rows[static_cast<size_t>(c.kind - 1)] = c.rows;
        in.selected[static_cast<size_t>(c.kind - 1)] = c.selected;
        const MenuState m = ComputeMenu(in);
        EXPECT_EQ(m.back, c.back) << c.section;
        EXPECT_EQ(m.forward, c.back) << c.section;
        EXPECT_EQ(m.play, c.play) << c.section;
    }
}

// Italian is the default locale while each test of this fixture runs. C is restored afterwards, so
// later tests parse and format under C.
class LocaleDates : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// What a user types in the loan date fields, in four locales: numbers in the locale's order with any
// of the three separators, ISO dates, the locale's own forms, and what must stay refused.
TEST(TypedDates, EveryFormInEveryLocale) {
    // march5 is the day that every accepted spelling below must yield. The default QDate is
    // invalid and marks text that is refused.
    const QDate march5(2024, 3, 5);
    const QDate none;
    struct Case {
        const char* locale;
        const char* text;
        QDate date;
    } cases[] = {
        {"it_IT", "5/3/24", march5},
        {"it_IT", "05/03/2024", march5},
        {"it_IT", "5.3.2024", march5},
        {"it_IT", "5-3-24", march5},
        {"it_IT", " 5/03/24 ", march5},
        {"it_IT", "1/2/29", QDate(2029, 2, 1)},
        {"it_IT", "1/2/30", QDate(1930, 2, 1)},
        {"it_IT", "2024-03-05", march5},
        {"it_IT", "marted\u00EC 5 marzo 2024", march5},
        {"it_IT", "32/01/2024", none},
        {"it_IT", "01/13/2024", none},
        {"it_IT", "29/2/2023", none},
        {"de_DE", "5.3.24", march5},
        {"de_DE", "05.03.2024", march5},
        {"de_DE", "5/3/2024", march5},
        {"de_DE", "5-3-2024", march5},
        {"de_DE", "2024-03-05", march5},
        {"de_DE", "Dienstag, 5. M\u00E4rz 2024", march5},
        {"de_DE", "32.1.24", none},
        {"en_US", "3/5/24", march5},
        {"en_US", "03-05-2024", march5},
        {"en_US", "3.5.2024", march5},
        {"en_US", "2024-03-05", march5},
        {"en_US", "Tuesday, March 5, 2024", march5},
        {"en_US", "13/5/2024", none},
        {"en_US", "3/32/2024", none},
        {"C", "05/03/2024", march5},
        {"C", "5.3.24", march5},
        {"C", "5-3-2024", march5},
        {"C", "2024-03-05", march5},
        {"C", "5 Mar 2024", march5},
        {"C", "32/01/2024", none},
        {"C", "01/13/2024", none},
        // Never a date, in any locale.
        {"C", "", none},
        {"it_IT", "  ", none},
        {"de_DE", "tomorrow", none},
        {"en_US", "3/5", none},
        {"it_IT", "5/3/024", none},
        {"it_IT", "5/3/2024/1", none},
        {"C", "123/1/2024", none},
    };
    // The locale is set before each parse, because ParseUserDate reads the default locale. The
    // cases show two-digit years splitting between 29 (2029) and 30 (1930). The day and month
    // order follows the locale, which is why en_US "13/5/2024" is refused. A 29 February in 2023
    // is refused because that year has no such day.
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(ParseUserDate(QString::fromUtf8(c.text)), c.date) << c.locale << " \"" << c.text << "\"";
    }
    // What the fields show reads back as the same day in each locale.
    for (const char* locale : {"it_IT", "de_DE", "en_US", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const QDate& date : {QDate(1999, 7, 9), QDate(2031, 12, 31)})
            EXPECT_EQ(ParseUserDate(FormatShortDate(date)), date)
                << locale << " " << qPrintable(FormatShortDate(date));
    }
    // This is a plain TEST with no fixture, so it must put the C locale back itself.
    QLocale::setDefault(QLocale::c());
}

// The report joins one line per problem with CRLF, each written as "» ", the caption, a space and
// the message. Problems appear in the order title, loan date, picture. A lent group needs a
// readable date only when a person is named, so "Bob" with no date fails while an empty group
// passes. An empty picture path is never checked.
TEST_F(LocaleDates, TheCheckReportsEachProblemInFieldOrder) {
    frame::errOmesso = "is missing";
    frame::errFormato = "has a wrong form";
    frame::errNonTrovato = "was not found";
    struct Case {
        const char* what;
        QString title;
        LoanGroup loan1;
        QString picture;
        bool pictureExists;
        QString report;
    } cases[] = {
        {"all fine", "Abbey Road", {}, "", false, ""},
        {"empty title", "", {}, "", false, QString::fromUtf8("» Title is missing")},
        {"day 32 month 13",
         "T",
         {true, "Anna", "32/13/2004"},
         "",
         false,
         QString::fromUtf8("» by when? has a wrong form")},
        {"lent with a good date", "T", {true, "Anna", "1/2/2005"}, "", false, ""},
        {"lent, nobody named, no date", "T", {true, "", ""}, "", false, ""},
        {"missing picture",
         "T",
         {},
         "usr\\kupro\\cat\\1\\gone.jpg",
         false,
         QString::fromUtf8("» Cover was not found")},
        {"everything wrong",
         "",
         {true, "Bob", ""},
         "x.jpg",
         false,
         QString::fromUtf8("» Title is missing\r\n» by when? has a wrong form\r\n» Cover was not found")},
    };
    for (Case& c : cases) {
        CardCheck check;
        check.title = c.title;
        check.loan1 = c.loan1;
        check.mainPicture = c.picture;
        check.titleCaption = "Title";
        check.date1Caption = "by when?";
        check.date2Caption = "by when (2)?";
        check.pictureCaption = "Cover";
        EXPECT_EQ(CheckCard(check, c.pictureExists).Text(), c.report) << c.what;
    }
}

// CheckCard leaves the group it checks unchanged. A date in an unticked group is still parsed: an
// empty one passes and an unreadable one is reported.
TEST_F(LocaleDates, AnUntickedLoanGroupKeepsWhatItHolds) {
    // A loan that came back keeps who had the item and by when; an empty group stays empty; a date
    // that names no day is still refused, ticked or not.
    frame::errFormato = "has a wrong form";
    CardCheck check;
    check.title = "T";
    check.loan1 = {false, "Anna", "1/2/2005"};
    check.loan2 = {false, "", ""};
    check.date1Caption = "by when?";
    check.date2Caption = "by when (2)?";
    EXPECT_TRUE(CheckCard(check, false).IsEmpty());
    EXPECT_EQ(check.loan1.person, "Anna");
    EXPECT_EQ(check.loan1.date, "1/2/2005");
    EXPECT_EQ(check.loan2.date, "");
    check.loan2 = {false, "", "garbage"};
    EXPECT_EQ(CheckCard(check, false).Text(), QString::fromUtf8("» by when (2)? has a wrong form"));
}

// Only the exact value "1" sets a flag, so "2" and "yes" leave it false. A file that does not
// exist gives all three flags false.
TEST(LabelFile, FlagsOfferTheirCommandOnlyWhenExactlyOne) {
    QTemporaryDir dir;
    const QString file = dir.filePath("lang.ini");
    frame::sbSetINI("CONFIG", "cddb", "1", file);
    frame::sbSetINI("CONFIG", "getdir", "2", file);
    frame::sbSetINI("CONFIG", "getfolder", "yes", file);
    const CategoryFlags flags = ReadCategoryFlags(file);
    EXPECT_TRUE(flags.cddb);
    EXPECT_FALSE(flags.getdir);
    EXPECT_FALSE(flags.getfolder);
    const CategoryFlags none = ReadCategoryFlags(dir.filePath("missing.ini"));
    EXPECT_FALSE(none.cddb || none.getdir || none.getfolder);
}

// Ten captions are always returned, read from the keys prefix0 to prefix9. A missing key gives an
// empty string, and "-" is returned untouched for the list to hide its column.
TEST(LabelFile, ColumnCaptionsAreTakenAsWrittenAndMissingKeysAreEmpty) {
    QTemporaryDir dir;
    const QString file = dir.filePath("lang.ini");
    frame::sbSetINI("IMMAGINI", "lblImmagini0", "Pictures", file);
    frame::sbSetINI("IMMAGINI", "lblImmagini1", "Caption", file);
    frame::sbSetINI("IMMAGINI", "lblImmagini2", "-", file);
    const QStringList captions = ReadColumnCaptions(file, "IMMAGINI", "lblImmagini");
    ASSERT_EQ(captions.size(), 10);
    EXPECT_EQ(captions[0], "Pictures");
    EXPECT_EQ(captions[1], "Caption");
    EXPECT_EQ(captions[2], "-");
    EXPECT_EQ(captions[3], "");
    EXPECT_EQ(captions[9], "");
}

// The mount table writes a space in a path as the octal escape \040, which MountPointOf turns back
// into a space. A device that is not listed, or an empty device name, gives an empty path.
TEST(CdFolders, MountPointComesFromTheMountTableWithEscapes) {
    const QString mounts =
        "/dev/sda1 / ext4 rw 0 0\n"
        "/dev/sr0 /media/user/My\\040Disc iso9660 ro 0 0\n";
    EXPECT_EQ(MountPointOf("/dev/sr0", mounts), "/media/user/My Disc");
    EXPECT_EQ(MountPointOf("/dev/sr1", mounts), "");
    EXPECT_EQ(MountPointOf("", mounts), "");
}

// TopFolders lists only directories directly under the root and leaves out plain files. The names
// are sorted here because the order is not fixed. FolderListing ends every name with CRLF, the
// last one included.
TEST(CdFolders, ListsOnlyTheFoldersBelowTheRootEachWithCrLf) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("AUDIO_TS");
    QDir(dir.path()).mkdir("VIDEO_TS");
    QFile(dir.filePath("readme.txt")).open(QIODevice::WriteOnly);
    QStringList names = TopFolders(dir.path());
    names.sort();
    EXPECT_EQ(names, QStringList({"AUDIO_TS", "VIDEO_TS"}));
    EXPECT_EQ(FolderListing({"A", "B"}), "A\r\nB\r\n");
    EXPECT_TRUE(TopFolders(dir.filePath("none")).isEmpty());
}
