// The backup archive: entry names that would land outside the chosen folder, and archives that
// hold them.

#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "maint/ArdelTexts.h"
#include "maint/Operations.h"
#include "maint/ZipArchive.h"

namespace {

// Writes an archive whose entries have exactly these names (libzip keeps names as given).
void writeArchive(const QString& path, const QStringList& names) {
    // zip_open puts its error code here when it fails; the helper itself only checks the returned
    // pointer.
    int code = 0;
    // ZIP_TRUNCATE makes a rerun with the same path start a new archive instead of adding to an
    // old one.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // An ASSERT inside a void helper returns only from the helper, so the calling test goes on to
    // its own checks, which then fail on the missing or partial archive.
    ASSERT_NE(z, nullptr);
    for (const QString& name : names) {
        // Static, because the buffer source only points at these bytes (freep 0), and libzip reads
        // them when zip_close writes the archive.
        static const char data[] = "payload";
        // sizeof data - 1 leaves out the terminating NUL, so each entry holds the 7 bytes of
        // "payload".
        zip_source_t* s = zip_source_buffer(z, data, sizeof data - 1, 0);
        // ZIP_FL_ENC_RAW stores the name bytes as given, so names such as "../evil.mdb" or
        // "C:\evil" reach the archive unchanged. On failure the offending name is printed.
        ASSERT_GE(zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_ENC_RAW), 0) << name.toStdString();
    }
    // The archive is written to disk at zip_close, so a nonzero result here means there is no
    // usable file.
    ASSERT_EQ(zip_close(z), 0);
}

}  // namespace

// Each row gives a raw entry name and the relative path SafeEntryPath must return. A backslash
// becomes a slash, so "db\\dbTrovex2.mdb" gives "db/dbTrovex2.mdb", and "db/" loses its trailing
// slash and gives "db". "./x", "a//b", "" and ".." are refused even though they would not leave
// the folder.
TEST(ArchiveEntries, NamesOutsideTheFolderAreRefused) {
    struct Case {
        const char* name;
        const char* path;  // empty: refused
    } cases[] = {
        {"dbTrovex2.mdb", "dbTrovex2.mdb"},
        {"db/dbTrovex2.mdb", "db/dbTrovex2.mdb"},
        {"db\\dbTrovex2.mdb", "db/dbTrovex2.mdb"},
        {"db/", "db"},
        {"../evil.mdb", ""},
        {"db/../../evil.mdb", ""},
        {"..\\evil.mdb", ""},
        {"/etc/evil", ""},
        {"\\evil", ""},
        {"C:\\evil", ""},
        {"c:evil", ""},
        {"./x", ""},
        {"a//b", ""},
        {"", ""},
        {"..", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maint::SafeEntryPath(QString::fromUtf8(c.name)), QString::fromUtf8(c.path)) << c.name;
}

// The first and third archives also hold a harmless entry ("good.mdb", "sub/ok.mdb"), and the
// folder must still end up empty, so no entry may be written before every name has been checked.
TEST(ArchiveEntries, AMaliciousArchiveRestoredIntoAnEmptyFolderLeavesItEmpty) {
    for (const QStringList& names : {QStringList{"good.mdb", "../evil.mdb"}, QStringList{"/tmp/evil.mdb"},
                                     QStringList{"sub/ok.mdb", "sub/../../evil.mdb"}}) {
        // A fresh temporary folder for each archive, so files from one case cannot satisfy or
        // spoil the next.
        QTemporaryDir work;
        const QString zip = work.filePath("bad.zip");
        writeArchive(zip, names);
        // The target is two levels deep, so a one-level "../" escape would land in "empty" and be
        // caught by the listing check below.
        const QString to = work.filePath("empty/inner");
        ASSERT_TRUE(QDir().mkpath(to));
        const maint::OperationResult r = maint::Restore(zip, to, QStringLiteral("x"));
        EXPECT_FALSE(r.ok) << names.join(", ").toStdString();
        EXPECT_TRUE(r.description.contains("outside")) << r.description.toStdString();
        EXPECT_TRUE(QDir(to).isEmpty());
        // "empty" must hold nothing but "inner"; this is where "../evil.mdb" would appear.
        EXPECT_EQ(QDir(work.filePath("empty")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"inner"});
        // Covers the absolute-name case "/tmp/evil.mdb", which would bypass the target folder
        // entirely.
        EXPECT_FALSE(QFile::exists("/tmp/evil.mdb"));
    }
}

// The file begins with a ZIP local-header signature but the rest is junk. The restore runs into a
// folder that already holds a dbTrovex2.mdb containing "old".
TEST(ArchiveEntries, ADamagedArchiveReplacesNothing) {
    QTemporaryDir work;
    const QString zip = work.filePath("a.zip");
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 this is not an archive");
    f.close();
    QFile keep(work.filePath("dbTrovex2.mdb"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("old");
    keep.close();
    const maint::OperationResult r = maint::Restore(zip, work.path(), QStringLiteral("x"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.number, 0);
    // value(1) gives an empty string when there is no second line, so a short result fails the
    // comparison instead of crashing.
    EXPECT_EQ(r.failureLines().value(1), maint::Failed());
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    // The existing file must still read "old": a failed restore replaces nothing.
    EXPECT_EQ(keep.readAll(), "old");
}

// An archive that cannot be opened is explained in the language file's words, never the library's
// English ("No such file", "Not a zip archive").
TEST(ArchiveEntries, AnArchiveThatCannotBeOpenedIsExplainedInTheTablesWords) {
    QTemporaryDir work;
    const QString notZip = work.filePath("notes.zip");
    QFile f(notZip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 'x' bytes carry no ZIP signature anywhere.
    f.write(QByteArray(4096, 'x'));
    f.close();
    const QString damaged = work.filePath("damaged.zip");
    writeArchive(damaged, {"dbTrovex2.mdb"});
    {
        // The entry's own header names another file than the archive's directory does.
        QFile damage(damaged);
        ASSERT_TRUE(damage.open(QIODevice::ReadWrite));
        // A local file header's fixed part is 30 bytes, so offset 30 is the first byte of the
        // entry name. Overwriting it makes the local name differ from the central directory's
        // name.
        ASSERT_TRUE(damage.seek(30));
        damage.write("X");
    }
    const struct {
        QString zip;
        QString reason;
    } cases[] = {
        {work.filePath("missing.zip"), QStringLiteral("The file '%1' does not exist.")
                                           .arg(QDir::toNativeSeparators(work.filePath("missing.zip")))},
        {notZip, QStringLiteral("The file is not a ZIP archive.")},
        {damaged, QStringLiteral("The archive is damaged.")},
    };
    for (const auto& c : cases) {
        try {
            // ListArchive must throw ZipError for every case; reaching the next line means the
            // file opened.
            maint::ListArchive(c.zip);
            ADD_FAILURE() << "opened " << c.zip.toStdString();
        } catch (const maint::ZipError& e) {
            // Both sides are compared as std::string so a mismatch prints readable text.
            EXPECT_EQ(e.description().toStdString(), c.reason.toStdString()) << c.zip.toStdString();
        }
    }
}
