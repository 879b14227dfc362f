// Collections written into the catalogue: cards, tracks, covers and picture elements taken into the
// category folders, loans, the duplicate rule, and Cancel or a failure in the middle leaving the
// catalogue and the category folders exactly as they were.

#include <gtest/gtest.h>

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ImportFixtures.h"
#include "frame/Paths.h"
#include "importers/CollectionImport.h"
#include "store/Connection.h"
#include "store/DbError.h"

using namespace importers;
using importtest::db;
using importtest::fixture;
using importtest::pw;
using importtest::Rows;

namespace {

// Each test gets its own temporary installation and a work folder for the archives it builds.
class CollectionImportTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    QTemporaryDir work;
    // Releases every connection opened through store::Connection, so nothing stays open once this
    // test's installation is removed.
    void TearDown() override { store::Connection::ReleaseAll(); }
    // Runs SQL directly on the catalogue, to set up the rows or triggers an import must meet.
    void exec(const QString& sql) { store::Connection::Open(db(), pw())->Execute(sql); }
    // Gives today's date in ISO form, compared with the first ten characters of the stored
    // date-times.
    QString today() const { return QDate::currentDate().toString(Qt::ISODate); }
};

// A Tellico book collection of n entries, each with the cover picture.
QString manyBooks(const QString& folder, int n) {
    // Builds n entries titled "Book 1" to "Book n", each with the year 2000 and a cover named
    // c<i>.png that is stored as images/c<i>.png in the archive.
    QByteArray xml = "<?xml version=\"1.0\"?><tellico><collection type=\"2\" title=\"Many\">";
    for (int i = 1; i <= n; ++i)
        xml += QStringLiteral(
                   "<entry id=\"%1\"><title>Book %1</title><pub_year>2000</pub_year>"
                   "<cover>c%1.png</cover></entry>")
                   .arg(i)
                   .toUtf8();
    xml += "</collection></tellico>";
    std::vector<std::pair<QByteArray, QByteArray>> entries{{"tellico.xml", xml}};
    const QByteArray png = importtest::readAll(fixture("tellico_music/images/3f2a9c1e4b.png"));
    for (int i = 1; i <= n; ++i) {
        // Each cover differs, so each is a file of its own in the category folder.
        QByteArray bytes = png;
        // For i = 12, the two bytes "12" follow the PNG data.
        bytes += QByteArray::number(i);
        entries.push_back({QStringLiteral("images/c%1.png").arg(i).toUtf8(), bytes});
    }
    const QString path = folder + "/many.tc";
    importtest::MakeZip(path, entries);
    return path;
}

}  // namespace

// The built archive holds one collection, mapped to category 1. With no duplicates, the counts the
// plan gives are exactly those the write reports.
TEST_F(CollectionImportTest, AMusicArchiveBecomesRecordsWithTracksAndTheirCover) {
    importtest::MakeMusicArchive(work.filePath("music.tc"));
    CollectionImport imp(ReadCollectionFile(work.filePath("music.tc")));
    ASSERT_EQ(imp.count(), 1);
    EXPECT_EQ(imp.mapping(0).category(), 1);
    const CollectionPlan plan = imp.plan(0, db(), pw());
    EXPECT_EQ(plan.cards, 2);
    EXPECT_EQ(plan.elements, 5);
    EXPECT_EQ(plan.pictures, 1);
    EXPECT_TRUE(plan.duplicates.isEmpty());
    const ImportOutcome out = imp.write(db(), pw());
    EXPECT_EQ(out.cards, 2);
    EXPECT_EQ(out.elements, 5);
    EXPECT_EQ(out.pictures, 1);

    // The columns are selected in a fixed order, so index 8 is sMain2, 9 is bAltro8, 10 is the
    // load date and 11 is the card's ID, used to find its elements.
    const auto cards = Rows(
        "SELECT [IDCategoria], [sMain1], [sDescrizione1], [sDescrizione2], [sDescrizione3], "
        "[sPrincipali3], [sPrincipali4], [sAggiunte1], [sMain2], [bAltro8], [dtCaricamento], [ID] "
        "FROM [tblSchede] WHERE [sMain1] IN ('Abbey Road', 'Kind of Blue') ORDER BY [ID]");
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0].mid(0, 8), (QStringList{"1", "Abbey Road", "The Beatles", "Rock; Pop", "Compact Disc",
                                               "1969", "Apple", "Remastered & reissued in 2009."}));
    // The cover is stored relative to the installation, in lower case with backslashes, under
    // category 1's folder. Resolving it back must give the fixture picture's bytes.
    const QString cover = cards[0][8];
    EXPECT_TRUE(cover.startsWith("usr\\kupro\\cat\\1\\")) << qPrintable(cover);
    EXPECT_EQ(cover, cover.toLower());
    EXPECT_EQ(importtest::readAll(frame::NativePath(cover)),
              importtest::readAll(fixture("tellico_music/images/3f2a9c1e4b.png")));
    EXPECT_EQ(cards[0][9], "0");
    EXPECT_EQ(cards[0][10].left(10), today());
    // Kind of Blue has no cover, so its sMain2 is empty.
    EXPECT_EQ(cards[1][8], "");
    // Tracks in order, in the music category's columns: title, artist, length in the fourth.
    const auto tracks = Rows(
        "SELECT [sElementi1], [sElementi2], [sElementi4], [IDTipo] FROM [tblElementi] WHERE "
        "[IDScheda] = " +
        cards[0][11] + " ORDER BY [ID]");
    // The first card's elements, ordered by ID, are its three tracks in the file's order, each
    // with IDTipo 1.
    ASSERT_EQ(tracks.size(), 3);
    EXPECT_EQ(tracks[0], (QStringList{"Come Together", "The Beatles", "4:20", "1"}));
    EXPECT_EQ(tracks[2], (QStringList{"Octopus's Garden", "Ringo Starr", "2:51", "1"}));
    // The new cards have their sort keys and search texts, as cards saved in the card window do.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM [tblSchede] WHERE [kNome] IS NULL")[0][0], "0");
    // tblRinnovo gains no row, and tblRicerca holds exactly one row under the first card's ID.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM [tblRinnovo]")[0][0], "0");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM [tblRicerca] WHERE [ID] = " + cards[0][11])[0][0], "1");
}

// The book fixture maps to category 2. A lent book has -1 in bAltro8, the borrower in sAltro9 and
// the loan date in dtAltro10; an unlent one has 0 and an empty name.
TEST_F(CollectionImportTest, BooksKeepTheirLoansInTheFirstLoanGroup) {
    CollectionImport imp(ReadCollectionFile(fixture("tellico_books.xml")));
    EXPECT_EQ(imp.mapping(0).category(), 2);
    imp.write(db(), pw());
    const auto rows = Rows(
        "SELECT [sMain1], [sDescrizione1], [sPrincipali3], [bAltro8], [sAltro9], [dtAltro10], "
        "[bAltro11], [dtAltro13] FROM [tblSchede] WHERE [IDCategoria] = 2 AND [sMain1] IN "
        "('Il nome della rosa', 'Good Omens', 'The Hobbit') ORDER BY [ID]");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].mid(0, 5),
              (QStringList{"Il nome della rosa", "Umberto Eco", "1980", "-1", "Giulia Rossi"}));
    EXPECT_EQ(rows[0][5].left(10), "2027-01-15");
    EXPECT_EQ(rows[1].mid(0, 5),
              (QStringList{"Good Omens", "Terry Pratchett; Neil Gaiman", "1990", "0", ""}));
    // Not lent: the dates a card window save would write.
    EXPECT_EQ(rows[1][5].left(10), today());
    EXPECT_EQ(rows[1][6], "0");
    EXPECT_EQ(rows[1][7].left(10), today());
    // The third book is lent as well, to "Marco".
    EXPECT_EQ(rows[2][3], "-1");
    EXPECT_EQ(rows[2][4], "Marco");
}

// The GCstar fixture maps to category 4. The plan leaves out the untitled entry and lists
// "brazil.jpg" with its reason, so three cards and three pictures are written, and Brazil's card
// gets no cover.
TEST_F(CollectionImportTest, FilmsGetCoverAndPictureElementsAndABadPictureIsLeftOutWithItsReason) {
    CollectionImport imp(ReadCollectionFile(fixture("gcstar_films/films.gcs")));
    EXPECT_EQ(imp.mapping(0).category(), 4);
    const CollectionPlan plan = imp.plan(0, db(), pw());
    EXPECT_EQ(plan.cards, 3);  // the entry without a title is left out
    EXPECT_EQ(plan.pictures, 3);
    const QString skipped = plan.skipped.join('\n');
    EXPECT_TRUE(skipped.contains("brazil.jpg")) << qPrintable(skipped);
    EXPECT_TRUE(skipped.contains("Entry 4")) << qPrintable(skipped);
    const ImportOutcome out = imp.write(db(), pw());
    EXPECT_EQ(out.cards, 3);
    EXPECT_EQ(out.pictures, 3);
    const auto alien = Rows(
        "SELECT [ID], [sDescrizione1], [sPrincipali3], [sAltro5], [sMain2], [sDescrizione7] "
        "FROM [tblSchede] WHERE [sMain1] = 'Alien'");
    ASSERT_EQ(alien.size(), 1);
    EXPECT_EQ(alien[0][1], "Ridley Scott");
    EXPECT_EQ(alien[0][2], "1979");
    // Each actor is joined with the role in brackets, and the actors are separated by "; ".
    EXPECT_EQ(alien[0][3], "Sigourney Weaver (Ripley); Tom Skerritt (Dallas)");
    EXPECT_TRUE(alien[0][4].startsWith("usr\\kupro\\cat\\4\\"));
    EXPECT_EQ(alien[0][5], "The crew of the Nostromo answers a distress call.");
    const auto pictures =
        Rows("SELECT [IDTipo], [sElementi1], [sFile] FROM [tblElementi] WHERE [IDScheda] = " + alien[0][0]);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0][0], "3");
    EXPECT_EQ(importtest::readAll(frame::NativePath(pictures[0][2])),
              importtest::readAll(fixture("gcstar_films/films_pictures/alien_back.png")));
    const auto brazil = Rows("SELECT [sMain2] FROM [tblSchede] WHERE [sMain1] = 'Brazil'");
    ASSERT_EQ(brazil.size(), 1);
    EXPECT_EQ(brazil[0][0], "");
}

TEST_F(CollectionImportTest, ASameTitleAndYearInTheSameCategoryIsALikelyDuplicate) {
    // Title matching ignores case and leading, trailing and repeated spaces, so row 901 matches
    // Abbey Road of 1969 in category 1. Kind of Blue matches neither 902, with another year, nor
    // 903, in category 2.
    exec(
        "INSERT INTO [tblSchede] ([ID], [IDCategoria], [sMain1], [sPrincipali3]) VALUES "
        "(901, 1, '  ABBEY  road ', '1969'), (902, 1, 'Kind of Blue', '1997'), (903, 2, 'Kind of Blue', "
        "'1959')");
    importtest::MakeMusicArchive(work.filePath("music.tc"));
    {
        CollectionImport imp(ReadCollectionFile(work.filePath("music.tc")));
        const CollectionPlan plan = imp.plan(0, db(), pw());
        // Plan and write both drop Abbey Road and count it as skipped. No card titled exactly
        // 'Abbey Road' exists, because the earlier row is spelt differently.
        EXPECT_EQ(plan.duplicates, QStringList{"Abbey Road (1969)"});
        EXPECT_EQ(plan.cards, 1);
        const ImportOutcome out = imp.write(db(), pw());
        EXPECT_EQ(out.cards, 1);
        EXPECT_EQ(out.duplicatesSkipped, 1);
        EXPECT_EQ(Rows("SELECT [ID] FROM [tblSchede] WHERE [sMain1] = 'Abbey Road'").size(), 0);
    }
    // A new import of the same file, with importDuplicates set, writes both cards and skips none.
    CollectionImport again(ReadCollectionFile(work.filePath("music.tc")));
    again.mapping(0).importDuplicates = true;
    EXPECT_EQ(again.plan(0, db(), pw()).cards, 2);
    const ImportOutcome out = again.write(db(), pw());
    EXPECT_EQ(out.cards, 2);
    EXPECT_EQ(out.duplicatesSkipped, 0);
}

TEST_F(CollectionImportTest, CancelInTheMiddleLeavesTheCatalogueAndTheFoldersAsTheyWere) {
    exec("INSERT INTO [tblSchede] ([ID], [IDCategoria], [sMain1]) VALUES (7, 2, 'Already here')");
    // The state is taken with a card already present, so that card must survive the rollback as
    // well.
    const QStringList before = importtest::CatalogueState();
    CollectionImport imp(ReadCollectionFile(manyBooks(work.path(), 120)));
    // The callback is called after each batch of ten cards, so returning false on its sixth call
    // stops the write at 60 of 120 cards. The result then reports a cancel with zero cards
    // written.
    imp.batch = 10;
    int calls = 0;
    const ImportOutcome out = imp.write(db(), pw(), [&](int done, int total) {
        EXPECT_EQ(total, 120);
        EXPECT_LE(done, total);
        return ++calls < 6;  // Cancel when 60 cards have been written
    });
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(out.cards, 0);
    EXPECT_EQ(calls, 6);
    store::Connection::ReleaseAll();
    EXPECT_EQ(importtest::CatalogueState(), before);
    // And it can run to the end afterwards.
    EXPECT_EQ(imp.write(db(), pw()).cards, 120);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM [tblSchede] WHERE [IDCategoria] = 2 AND [sMain2] <> ''")[0][0],
              "120");
}

TEST_F(CollectionImportTest, AFailureInTheMiddleLeavesTheCatalogueAndTheFoldersAsTheyWere) {
    // The catalogue refuses the 30th card; 29 covers have been copied by then.
    exec(
        "CREATE TRIGGER [refuse] BEFORE INSERT ON [tblSchede] WHEN NEW.[sMain1] = 'Book 30' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QStringList before = importtest::CatalogueState();
    CollectionImport imp(ReadCollectionFile(manyBooks(work.path(), 40)));
    EXPECT_THROW(imp.write(db(), pw()), store::DbError);
    store::Connection::ReleaseAll();
    EXPECT_EQ(importtest::CatalogueState(), before);
}

TEST_F(CollectionImportTest, AnotherCategoryAndAChangedMappingAreWhatIsWritten) {
    CollectionImport imp(ReadCollectionFile(fixture("tellico_books.xml")));
    // setCategoryForAll overrides the detected category with 9. setTarget moves author to
    // sTecnici1, and the empty target leaves plot out, so sDescrizione7 stays empty.
    imp.setCategoryForAll(9);
    imp.mapping(0).setTarget("author", "sTecnici1");
    imp.mapping(0).setTarget("plot", "");
    imp.write(db(), pw());
    const auto rows = Rows(
        "SELECT [IDCategoria], [sTecnici1], [sDescrizione7] FROM [tblSchede] "
        "WHERE [sMain1] = 'Il nome della rosa'");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QStringList{"9", "Umberto Eco", ""}));
}
