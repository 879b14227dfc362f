// Files that are broken or hostile: each gives a clear message and nothing is written.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include "ImportFixtures.h"
#include "importers/CollectionImport.h"
#include "importers/TellicoReader.h"

using namespace importers;
using importtest::fixture;

namespace {

// Writes the bytes to a file in dir and returns its full path. A failed open is recorded as a test
// failure, but the path is still returned, so the read that follows reports its own error.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

// The message of the error a read gives, or "" when it reads.
QString readError(const QString& path, const ReadLimits& limits = {}) {
    // Only ImportError is caught. Any other exception leaves this helper, and gtest fails the test
    // on it.
    try {
        ReadCollectionFile(path, limits);
    } catch (const ImportError& e) {
        return e.message();
    }
    return {};
}

}  // namespace

// Each case's message must contain the listed fragment. For a malformed document this is the line
// where reading stopped. "cut.xml" ends inside its third line. "crossed.gcs" closes its tags out
// of order on its second line. "notxml.xml" uses an undefined entity on its third line.
TEST(BadInput, MalformedDocumentsNameTheirLine) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    const Case cases[] = {
        {"cut.xml", "<?xml version=\"1.0\"?>\n<tellico><collection type=\"2\">\n<entry id=\"1\"><title>A",
         "line 3"},
        {"crossed.gcs",
         "<collection type=\"GCfilms\">\n<item title=\"a\"><comment></item></comment></collection>",
         "line 2"},
        {"notxml.xml", "<tellico>\n\n&undefined;</tellico>", "line 3"},
        {"other.xml", "<?xml version=\"1.0\"?><html><body/></html>", "neither a Tellico nor a GCstar"},
        {"wrongroot.gcs", "<?xml version=\"1.0\"?><library><collection type=\"GCfilms\"/></library>",
         "not a GCstar collection"},
        {"notzip.tc", "PK\x03\x04 broken", "not a readable Tellico archive"},
    };
    for (const Case& c : cases) {
        const QString message = readError(write(dir, c.name, c.bytes));
        EXPECT_TRUE(message.contains(c.says)) << c.name << ": " << qPrintable(message);
    }
}

// The entity names a file next to the document. The test accepts either outcome: the read refuses
// the document with a non-empty message, or it reads it but no title contains the file's text.
TEST(BadInput, ExternalEntitiesAreNeverFetched) {
    QTemporaryDir dir;
    write(dir, "secret.txt", "SECRET");
    const QString path = write(dir, "tellico.xml",
                               "<?xml version=\"1.0\"?><!DOCTYPE tellico [<!ENTITY x SYSTEM \"secret.txt\">]>"
                               "<tellico><collection type=\"2\"><entry id=\"1\"><title>&x;</title></entry>"
                               "</collection></tellico>");
    try {
        const SourceFile f = ReadCollectionFile(path);
        for (const SourceCollection& c : f.collections)
            for (const SourceEntry& e : c.entries) EXPECT_FALSE(e.values.value("title").contains("SECRET"));
    } catch (const ImportError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

// Four entry names that escape the archive's root: a parent step at the start, one after a folder,
// an absolute Unix path and a drive path. Each read must throw, and no evil.png may appear in the
// work folder or its parent.
TEST(BadInput, AnArchiveWithAnEntryOutsideItsRootIsRefusedBeforeAnythingIsUnpacked) {
    QTemporaryDir dir;
    const QByteArray xml = importtest::readAll(fixture("tellico_music/tellico.xml"));
    for (const QByteArray& evil : {QByteArray("../evil.png"), QByteArray("images/../../evil.png"),
                                   QByteArray("/tmp/evil.png"), QByteArray("C:\\evil.png")}) {
        const QString tc = dir.filePath("evil.tc");
        importtest::MakeZip(tc, {{"tellico.xml", xml}, {evil, "x"}});
        QTemporaryDir into;
        try {
            ReadCollectionFile(tc);
            // This is reached only when the read did not throw for this entry name.
            ADD_FAILURE() << evil.constData();
        } catch (const ImportError& e) {
            EXPECT_TRUE(e.message().contains("outside its folder")) << qPrintable(e.message());
        }
        EXPECT_FALSE(QFile::exists(dir.filePath("evil.png")));
        EXPECT_FALSE(QFile::exists(QDir(dir.path()).absoluteFilePath("../evil.png")));
    }
}

TEST(BadInput, AHugeDocumentOrValueGivesAMessageAndNoMemoryRunsOut) {
    QTemporaryDir dir;
    // A gigabyte-long text field: a document of more than 1 GB (sparse on disk).
    const QString huge = dir.filePath("huge.xml");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><tellico><collection type=\"2\"><entry id=\"1\"><comments>");
        // resize extends the file to 1 GiB past the short header without writing the rest, so the
        // test needs little disk space. The expected message names the 128 MB bound, well below
        // this size.
        ASSERT_TRUE(f.resize(qint64(1) << 30));
    }
    EXPECT_TRUE(readError(huge).contains("larger than 128 MB")) << qPrintable(readError(huge));
    // One value past its bound, in each reader and in an archive.
    ReadLimits small;
    // With the bound lowered to 1000, the 5000-character value passes it by 4000. The messages
    // name the bound, or the field for the other shapes: a child of a plural Tellico field, a
    // GCstar attribute, and a GCstar list of lines and columns.
    small.maxFieldChars = 1000;
    const QByteArray longText(5000, 'a');
    const QString tellico = write(dir, "long.xml",
                                  "<tellico><collection type=\"2\"><entry id=\"1\"><comments>" + longText +
                                      "</comments></entry></collection></tellico>");
    EXPECT_TRUE(readError(tellico, small).contains("longer than 1000 characters"))
        << qPrintable(readError(tellico, small));
    const QString plural = write(dir, "plural.xml",
                                 "<tellico><collection type=\"2\"><entry id=\"1\"><authors><author>" +
                                     longText + "</author></authors></entry></collection></tellico>");
    EXPECT_TRUE(readError(plural, small).contains("\"author\""));
    const QString gcsAttr = write(
        dir, "attr.gcs", "<collection type=\"GCfilms\"><item title=\"" + longText + "\"/></collection>");
    EXPECT_TRUE(readError(gcsAttr, small).contains("\"title\""));
    const QString gcsLine = write(dir, "line.gcs",
                                  "<collection type=\"GCfilms\"><item><actors><line><col>" + longText +
                                      "</col></line></actors></item></collection>");
    EXPECT_TRUE(readError(gcsLine, small).contains("\"actors\""));
    ReadLimits smallDocument;
    // The document-size bound also applies to tellico.xml unpacked from an archive: its text of
    // more than 5000 bytes exceeds the 1000-byte bound.
    smallDocument.maxDocumentBytes = 1000;
    const QString tc = dir.filePath("big.tc");
    importtest::MakeZip(tc, {{"tellico.xml", "<tellico><collection type=\"2\"><entry><comments>" + longText +
                                                 "</comments></entry></collection></tellico>"}});
    EXPECT_TRUE(readError(tc, smallDocument).contains("larger than"))
        << qPrintable(readError(tc, smallDocument));
}

// Both collections are read. Type 7 is a kind the reader knows as Wine, but this installation has
// no category for it, so its plan has category 0 and gives the reason. Type 42 is marked unknown.
TEST(BadInput, UnknownKindsAndKindsWithoutCategoryAreListedAndSkipped) {
    testsupport::TempInstallation install;
    QTemporaryDir dir;
    const QString path =
        write(dir, "mixed.xml",
              "<tellico><collection type=\"7\" title=\"Cellar\"><entry id=\"1\"><title>Barolo</title>"
              "</entry></collection><collection type=\"42\" title=\"Odd\"><entry id=\"1\">"
              "<title>X</title></entry></collection></tellico>");
    const QStringList before = importtest::CatalogueState();
    CollectionImport imp(ReadCollectionFile(path));
    ASSERT_EQ(imp.count(), 2);
    const CollectionPlan wine = imp.plan(0, importtest::db(), importtest::pw());
    EXPECT_EQ(wine.category, 0);
    EXPECT_TRUE(wine.skipped.join(' ').contains("no category for Wine"))
        << qPrintable(wine.skipped.join(' '));
    const CollectionPlan odd = imp.plan(1, importtest::db(), importtest::pw());
    EXPECT_FALSE(odd.knownKind);
    EXPECT_TRUE(odd.skipped.join(' ').contains("\"42\" is unknown")) << qPrintable(odd.skipped.join(' '));
    // Neither collection has a card to write, so the write reports none. Connections are released
    // before the state is read again and compared with the one saved above.
    EXPECT_EQ(imp.write(importtest::db(), importtest::pw()).cards, 0);
    store::Connection::ReleaseAll();
    EXPECT_EQ(importtest::CatalogueState(), before);
}
