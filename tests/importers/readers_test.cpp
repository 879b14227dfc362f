// The readers of Tellico's and GCstar's files: fields, multiple values, tracks in both table forms,
// pictures in an archive, beside a document and in a GCstar pictures folder, and loans.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "ImportFixtures.h"
#include "importers/CollectionImport.h"
#include "importers/GcstarReader.h"
#include "importers/TellicoReader.h"

using namespace importers;
using importtest::fixture;

// MakeMusicArchive writes a Tellico archive. Reading it unpacks the archive into f.unpacked, so
// covers are real files under that folder. The first entry's tracks use one table form and the
// second's use the older one.
TEST(TellicoReader, ReadsAMusicArchiveWithTracksAndItsCover) {
    QTemporaryDir work;
    const QString tc = work.filePath("music.tc");
    importtest::MakeMusicArchive(tc);
    const SourceFile f = ReadCollectionFile(tc);
    ASSERT_EQ(f.collections.size(), 1);
    const SourceCollection& c = f.collections[0];
    EXPECT_EQ(c.program, "Tellico");
    EXPECT_EQ(c.kind, "4");
    EXPECT_EQ(c.title, "My Records");
    EXPECT_EQ(c.fieldTitle("artist"), "Artist");
    ASSERT_EQ(c.entries.size(), 2);
    const SourceEntry& abbey = c.entries[0];
    EXPECT_EQ(abbey.values.value("title"), "Abbey Road");
    EXPECT_EQ(abbey.values.value("artist"), "The Beatles");
    // A field with several values comes back joined with "; ".
    EXPECT_EQ(abbey.values.value("genre"), "Rock; Pop");
    EXPECT_EQ(abbey.values.value("comments"), "Remastered & reissued in 2009.");
    ASSERT_EQ(abbey.tracks.size(), 3);
    EXPECT_EQ(abbey.tracks[2].title, "Octopus's Garden");
    EXPECT_EQ(abbey.tracks[2].artist, "Ringo Starr");
    // Track columns give title, artist and length; Abbey Road's third track has its own artist.
    EXPECT_EQ(abbey.tracks[2].length, "2:51");
    ASSERT_FALSE(abbey.cover.isEmpty());
    EXPECT_TRUE(QFileInfo(abbey.cover).isFile()) << qPrintable(abbey.cover);
    // The cover lies inside the folder the archive was unpacked into, which f holds.
    EXPECT_TRUE(abbey.cover.startsWith(f.unpacked->path()));
    // The older table form, columns joined by "::".
    const SourceEntry& blue = c.entries[1];
    ASSERT_EQ(blue.tracks.size(), 2);
    EXPECT_EQ(blue.tracks[1].title, "Freddie Freeloader");
    EXPECT_EQ(blue.tracks[1].length, "9:46");
    // An entry without a cover gives an empty path.
    EXPECT_TRUE(blue.cover.isEmpty());
}

// A plain document with no archive looks for its pictures in a folder beside it, named after the
// document with "_files" added: records.xml uses records_files.
TEST(TellicoReader, ABareDocumentFindsItsPicturesInTheFolderBesideIt) {
    QTemporaryDir work;
    QFile::copy(fixture("tellico_music/tellico.xml"), work.filePath("records.xml"));
    QDir(work.path()).mkpath("records_files");
    QFile::copy(fixture("tellico_music/images/3f2a9c1e4b.png"),
                work.filePath("records_files/3f2a9c1e4b.png"));
    const SourceFile f = ReadCollectionFile(work.filePath("records.xml"));
    ASSERT_EQ(f.collections.size(), 1);
    EXPECT_EQ(f.collections[0].entries[0].cover, work.filePath("records_files/3f2a9c1e4b.png"));
}

// Writes a document whose first image is embedded as base64, and whose second entry and second
// image use ids with parent-folder parts. The embedded picture is written under f.unpacked. The
// second entry's cover is cut to its bare name, passwd. No x.png is written from the second
// image's id.
TEST(TellicoReader, EmbeddedPicturesAreUnpackedAndBadIdsAreNeverFollowed) {
    QTemporaryDir work;
    QFile png(fixture("tellico_music/images/3f2a9c1e4b.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray xml =
        "<?xml version=\"1.0\"?><tellico><collection type=\"2\" title=\"B\">"
        "<entry id=\"1\"><title>A</title><cover>a.png</cover></entry>"
        "<entry id=\"2\"><title>B</title><cover>../../etc/passwd</cover></entry>"
        "<images><image id=\"a.png\" format=\"PNG\">" +
        png.readAll().toBase64() +
        "</image><image id=\"../x.png\">AAAA</image></images></collection></tellico>";
    QFile out(work.filePath("tellico.xml"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(xml);
    out.close();
    const SourceFile f = ReadCollectionFile(work.filePath("tellico.xml"));
    const auto& entries = f.collections[0].entries;
    EXPECT_TRUE(QFileInfo(entries[0].cover).isFile());
    EXPECT_TRUE(entries[0].cover.startsWith(f.unpacked->path()));
    EXPECT_EQ(entries[1].cover, "passwd");  // not found: a bare name, reported by the plan
    EXPECT_FALSE(QFileInfo::exists(f.unpacked->path() + "/x.png"));
}

// The books fixture has three entries: a loan with a due date, a book whose several authors are
// joined with "; ", and a loan without a due date.
TEST(TellicoReader, ReadsBooksWithSeveralAuthorsAndTheirLoans) {
    const SourceFile f = ReadCollectionFile(fixture("tellico_books.xml"));
    const SourceCollection& c = f.collections[0];
    ASSERT_EQ(c.entries.size(), 3);
    EXPECT_EQ(c.entries[0].lentTo, "Giulia Rossi");
    EXPECT_EQ(c.entries[0].lentUntil, QDate(2027, 1, 15));
    EXPECT_TRUE(c.entries[1].lentTo.isEmpty());
    EXPECT_EQ(c.entries[1].values.value("author"), "Terry Pratchett; Neil Gaiman");
    // Without a due date the loan's own date stands for it.
    EXPECT_EQ(c.entries[2].lentTo, "Marco");
    EXPECT_EQ(c.entries[2].lentUntil, QDate(2026, 12, 1));
}

// A GCstar collection takes its title from the file name, films.gcs giving films. Its pictures are
// looked up in the films_pictures folder beside the file: image gives the cover, backpic an extra
// picture.
TEST(GcstarReader, ReadsFilmsWithListsPicturesAndLoans) {
    const SourceFile f = ReadCollectionFile(fixture("gcstar_films/films.gcs"));
    ASSERT_EQ(f.collections.size(), 1);
    const SourceCollection& c = f.collections[0];
    EXPECT_EQ(c.program, "GCstar");
    EXPECT_EQ(c.kind, "GCfilms");
    EXPECT_EQ(c.title, "films");
    ASSERT_EQ(c.entries.size(), 4);
    const SourceEntry& alien = c.entries[0];
    EXPECT_EQ(alien.values.value("director"), "Ridley Scott");
    // Actors keep their roles in parentheses and are joined with "; ".
    EXPECT_EQ(alien.values.value("actors"), "Sigourney Weaver (Ripley); Tom Skerritt (Dallas)");
    EXPECT_EQ(alien.values.value("genre"), "Science fiction; Horror");
    EXPECT_EQ(alien.cover, fixture("gcstar_films/films_pictures/alien.png"));
    ASSERT_EQ(alien.pictures.size(), 1);
    EXPECT_EQ(alien.pictures[0].path, fixture("gcstar_films/films_pictures/alien_back.png"));
    EXPECT_TRUE(alien.lentTo.isEmpty());  // "none"
    // An absolute path from another machine: found by its name in the pictures folder.
    const SourceEntry& metropolis = c.entries[1];
    EXPECT_EQ(metropolis.cover, fixture("gcstar_films/films_pictures/metropolis.png"));
    // GCstar loans give the borrower and a return date.
    EXPECT_EQ(metropolis.lentTo, "Anna");
    EXPECT_EQ(metropolis.lentUntil, QDate(2026, 12, 3));
}

// GCstar music tracks come as line rows of col cells holding number, title and length, in that
// order.
TEST(GcstarReader, ReadsMusicTracksFromNumberedLines) {
    QTemporaryDir work;
    QFile f(work.filePath("music.gcs"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<collection type=\"GCmusics\" items=\"1\">"
        "<item id=\"1\" title=\"Blue Train\" artist=\"John Coltrane\" release=\"1957\" format=\"MP3\">"
        "<tracks><line><col>1</col><col>Blue Train</col><col>10:43</col></line>"
        "<line><col>2</col><col>Moment's Notice</col><col>9:10</col></line></tracks></item></collection>");
    f.close();
    const SourceFile file = ReadCollectionFile(f.fileName());
    const SourceEntry& e = file.collections[0].entries[0];
    ASSERT_EQ(e.tracks.size(), 2);
    EXPECT_EQ(e.tracks[1].title, "Moment's Notice");
    EXPECT_EQ(e.tracks[1].length, "9:10");
}

// The image is an absolute path outside the collection's folder, and the back picture is a ../
// path that reaches the same file. Neither is resolved, so both fall back to the bare name
// private.png.
TEST(GcstarReader, APictureOutsideTheCollectionsFolderIsNeverTaken) {
    QTemporaryDir outside, collection;
    QFile::copy(fixture("gcstar_films/films_pictures/alien.png"), outside.filePath("private.png"));
    QFile f(collection.filePath("films.gcs"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        QStringLiteral(
            "<collection type=\"GCfilms\"><item title=\"a\" image=\"%1\" backpic=\"../%2\"/></collection>")
            .arg(outside.filePath("private.png"), QFileInfo(outside.path()).fileName() + "/private.png")
            .toUtf8());
    f.close();
    const SourceFile file = ReadCollectionFile(f.fileName());
    const SourceEntry& e = file.collections[0].entries[0];
    EXPECT_EQ(e.cover, "private.png");
    ASSERT_EQ(e.pictures.size(), 1);
    EXPECT_EQ(e.pictures[0].path, "private.png");
}

// The fields offered for mapping are these eight, in this order; the archive's tracks and pictures
// are not among them.
TEST(TellicoReader, TracksAndPicturesAreNotFieldsToMap) {
    QTemporaryDir work;
    importtest::MakeMusicArchive(work.filePath("music.tc"));
    const SourceFile f = ReadCollectionFile(work.filePath("music.tc"));
    QStringList names;
    for (const SourceField& field : f.collections[0].fields) names << field.name;
    EXPECT_EQ(names,
              (QStringList{"title", "medium", "artist", "label", "year", "genre", "rating", "comments"}));
}
