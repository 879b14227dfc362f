// Restoring archives over a catalogue in use: an archive that is no sound backup of this program
// (junk, empty, foreign, damaged, hostile) changes nothing and says why; a sound one replaces the
// catalogue, keeps the earlier one under a dated name, and is not spoilt by the journal a killed save
// left; a restore that fails part-way puts back what it moved.

#include <gtest/gtest.h>
#include <zip.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <functional>
#include <list>

#include "CatalogueState.h"
#include "SmallDisk.h"
#include "TestSupport.h"
#include "frame/Folders.h"
#include "maint/Operations.h"
#include "maint/Restore.h"
#include "maint/ZipArchive.h"
#include "store/Connection.h"
#include "store/Maintenance.h"

namespace {

using Entries = std::vector<std::pair<QString, QByteArray>>;

// Writes an archive holding exactly these entries (name, contents); no entries: an empty archive.
void writeArchive(const QString& path, const Entries& entries, bool stored = false) {
    // With no entries, the archive is built by hand.
    if (entries.empty()) {
        // The end-of-directory record alone (libzip does not write an empty archive).
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The 4-byte signature is followed by 18 zero bytes, which give a 22-byte record counting
        // no entries and carrying no comment.
        f.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        return;
    }
    int code = 0;
    // ZIP_TRUNCATE makes libzip replace any archive already at the path.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries) {
        // With freep set to 0, libzip does not free the buffer but reads it only at zip_close.
        // This works because the caller's entries outlive that call.
        zip_source_t* s = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        // A fatal assertion here returns only from writeArchive. The calling test goes on, but it
        // has already been marked as failed.
        ASSERT_GE(index, 0);
        // Stored entries are not compressed, so the archive is about as large as its contents.
        if (stored) zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray randomBytes(qsizetype n, quint32 seed) {
    QByteArray b(n, '\0');
    QRandomGenerator r(seed);
    // fillRange writes n / 4 32-bit words; for n = 8192 that is 2048 words. Any tail bytes past a
    // multiple of 4 stay zero. A fixed seed makes each call repeat its bytes on every run.
    r.fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
    return b;
}

bool ownerOnly(const QString& path) {
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // True only when none of the six group and other bits is set.
    return (QFile::permissions(path) & others) == 0;
}

// Every file below a folder with its contents, to see that nothing changed.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    // Only files are recorded, keyed by their path relative to the folder, hidden files and
    // subfolders included. A new empty folder would therefore leave the snapshot unchanged.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = readAll(path);
    }
    return files;
}

class RestoreTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    QTemporaryDir work;
    QString db() const { return frame::folders().catalogueDatabase; }
    QString dbFolder() const { return QFileInfo(db()).absolutePath(); }
    QString userFolder() const { return frame::folders().userData; }
    QString password() const { return frame::folders().databasePassword; }

    // Before every test, Fill is called on the installation's catalogue with the password and 120.
    void SetUp() override { testsupport::Fill(db(), password(), 120); }
    void TearDown() override { store::Connection::ReleaseAll(); }

    // Another catalogue: a copy of this one without the cards past `keep`.
    void dropCards(const QString& copy, int keep) {
        // Makes the copy writable by its owner before it is opened to delete rows.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        auto c = store::Connection::Open(copy, password());
        // Keeps the cards with IDs up to keep, so keep = 50 leaves cards 1 to 50.
        c->Execute(QStringLiteral("DELETE FROM [tblSchede] WHERE [ID] > %1").arg(keep));
        store::Connection::ReleaseAll();
    }
};

}  // namespace

TEST_F(RestoreTest, AnArchiveThatIsNoSoundBackupChangesNothingAndSaysWhy) {
    // A catalogue file with the password, but without the catalogue's tables.
    const QString bare = work.filePath("bare.mdb");
    {
        // The file opens with the right password but holds only the table t.
        auto c = store::Connection::Create(bare, password());
        ASSERT_EQ(sqlite3_exec(c->handle(), "CREATE TABLE t (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    store::Connection::ReleaseAll();
    // A sound catalogue under another password.
    const QString foreign = work.filePath("foreign.mdb");
    ASSERT_TRUE(QFile::copy(db(), foreign));
    QFile::setPermissions(foreign, QFile::ReadOwner | QFile::WriteOwner);
    {
        auto c = store::Connection::Open(foreign, password());
        ASSERT_EQ(sqlite3_exec(c->handle(), "PRAGMA rekey = 'someone else'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        store::Connection::ReleaseAll();
    }
    // The catalogue with a page in the middle overwritten.
    QByteArray damaged = readAll(db());
    // The start offset rounds the midpoint down to a multiple of 4096. For a file of 1,000,000
    // bytes, 500000 / 4096 = 122, so the block starts at 499712. From there, 4096 bytes are
    // overwritten with char(i * 13).
    for (int i = 0; i < 4096; ++i) damaged[damaged.size() / 2 / 4096 * 4096 + i] = char(i * 13);

    struct Case {
        const char* name;
        Entries entries;
        // The restore's description must contain this text.
        const char* says;  // a part of the reason
    } cases[] = {
        {"junk catalogue", {{"dbTrovex2.mdb", randomBytes(8192, 1)}}, "password"},
        {"only a text file", {{"readme.txt", "hello"}}, "no catalogue database"},
        {"empty archive", {}, ""},
        {"another password", {{"dbTrovex2.mdb", readAll(foreign)}}, "password"},
        {"damaged catalogue", {{"dbTrovex2.mdb", damaged}}, "damaged"},
        {"no cards table", {{"dbTrovex2.mdb", readAll(bare)}}, "cards table"},
        {"sound file beside a junk one",
         {{"dbTrovex2.mdb", readAll(db())}, {"dbStampa.mdb", randomBytes(4096, 2)}},
         "dbStampa.mdb"},
        {"bomb: 64 MB of zeros",
         {{"dbTrovex2.mdb", QByteArray(64 << 20, '\0')}},
         "no backup looks like that"},
        {"entry outside the folder", {{"../dbTrovex2.mdb", readAll(db())}}, "outside"},
        {"a catalogue slipped in as a user's file",
         {{"dbTrovex2.mdb", readAll(db())}, {"user/db/dbTrovex2.mdb", randomBytes(4096, 5)}},
         "database folder"},
    };
    // Both folders are recorded once. Every case must leave them exactly as recorded.
    const auto folderBefore = snapshot(dbFolder());
    const auto userBefore = snapshot(userFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString zip = work.filePath("case.zip");
        // Removing the old archive first means no earlier case's file is left if writeArchive
        // stops early.
        QFile::remove(zip);
        writeArchive(zip, c.entries);
        const maint::OperationResult r = maint::Restore(zip, dbFolder(), password(), userFolder());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.description.contains(QLatin1String(c.says))) << r.description.toStdString();
        EXPECT_TRUE(snapshot(dbFolder()) == folderBefore) << "the database folder changed";
        EXPECT_TRUE(snapshot(userFolder()) == userBefore) << "the user's folder changed";
        // Into a folder that did not exist, nothing is left either.
        const QString fresh = work.filePath("fresh");
        EXPECT_FALSE(maint::Restore(zip, fresh, password(), userFolder()).ok);
        EXPECT_FALSE(QFileInfo::exists(fresh));
    }
}

TEST_F(RestoreTest, ASoundBackupReplacesTheCatalogueAndKeepsTheEarlierOneUnderADatedName) {
    const testsupport::Contents before = testsupport::Examine(db(), password());
    const QString other = work.filePath("other.mdb");
    ASSERT_TRUE(QFile::copy(db(), other));
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    // The other catalogue keeps cards 1 to 50, so its fingerprint differs from the installation's.
    dropCards(other, 50);
    const testsupport::Contents wanted = testsupport::Examine(other, password());
    ASSERT_NE(wanted.fingerprint, before.fingerprint);
    const QString zip = work.filePath("b.zip");
    // Each pair names a file and the name its entry gets in the archive.
    maint::ZipFiles({{other, "dbTrovex2.mdb"}}, zip);

    // Round 1 keeps the original under ".before-restore-" and the date. In round 2 that name is
    // taken, so "-2" is added. The file kept in round 2 is what round 1 restored, so it matches
    // wanted.
    for (int round = 1; round <= 2; ++round) {
        const maint::OperationResult r = maint::Restore(zip, dbFolder(), password(), userFolder());
        ASSERT_TRUE(r.ok) << r.description.toStdString();
        const QString kept =
            db() + ".before-restore-" + QDate::currentDate().toString(Qt::ISODate) + (round == 2 ? "-2" : "");
        ASSERT_EQ(r.notes.size(), 1);
        EXPECT_TRUE(r.notes[0].contains(kept)) << r.notes[0].toStdString();
        EXPECT_EQ(testsupport::Examine(kept, password()).fingerprint,
                  round == 1 ? before.fingerprint : wanted.fingerprint);
        const testsupport::Contents after = testsupport::Examine(db(), password());
        EXPECT_EQ(after.integrity, "ok");
        EXPECT_EQ(after.fingerprint, wanted.fingerprint);
        EXPECT_TRUE(ownerOnly(db()));
        // After a restore, no ".ardel-restore" entry may be left in the database folder.
        EXPECT_FALSE(QFileInfo::exists(dbFolder() + "/.ardel-restore"));
        store::Connection::ReleaseAll();
    }
}

TEST_F(RestoreTest, TheJournalOfAKilledSaveIsNotReplayedOntoTheRestoredCatalogue) {
    const testsupport::Contents before = testsupport::Examine(db(), password());
    const QString zip = work.filePath("b.zip");
    // The backup is made before any of the half-written transaction exists.
    maint::ZipFile(db(), zip);  // the backup: the catalogue as it is now

    // A save killed half-way: the file with part of a transaction written into it, and its journal.
    // The engine's state at that moment is copied aside, then the transaction is rolled back.
    const QString crashed = work.filePath("crashed");
    QDir().mkpath(crashed);
    {
        auto c = store::Connection::Open(db(), password());
        // With the page cache held at 2 pages, SQLite has to spill changed pages into the database
        // file before commit. The file then holds part of the transaction, and the rollback
        // journal holds the original pages.
        sqlite3_exec(c->handle(), "PRAGMA cache_size = 2", nullptr, nullptr, nullptr);
        c->Begin();
        // Adds 400 cards of 3000 characters each, then deletes cards below ID 40. This is far more
        // than two pages of changes.
        for (int i = 1000; i < 1400; ++i)
            c->Execute(
                QStringLiteral("INSERT INTO [tblSchede] ([ID], [IDCategoria], [sMain1], [sDescrizione1]) "
                               "VALUES (%1, 1, 'Half %1', '%2')")
                    .arg(i)
                    .arg(QString(3000, 'z')));
        c->Execute("DELETE FROM [tblSchede] WHERE [ID] < 40");
        // Without a journal at this point, the file would not be mid-transaction and the test
        // would show nothing.
        ASSERT_TRUE(QFileInfo::exists(db() + "-journal"));
        ASSERT_TRUE(QFile::copy(db(), crashed + "/dbTrovex2.mdb"));
        ASSERT_TRUE(QFile::copy(db() + "-journal", crashed + "/dbTrovex2.mdb-journal"));
        // After the copies are taken, the live transaction is rolled back. The crashed state
        // exists only in the copies.
        c->Rollback();
        store::Connection::ReleaseAll();
    }
    // The crashed file and its journal replace the catalogue. Any later open of that file finds
    // the journal next to it.
    for (const QString& name : {QString("dbTrovex2.mdb"), QString("dbTrovex2.mdb-journal")}) {
        QFile::remove(dbFolder() + '/' + name);
        ASSERT_TRUE(QFile::copy(crashed + '/' + name, dbFolder() + '/' + name));
    }

    const maint::OperationResult r = maint::Restore(zip, dbFolder(), password(), userFolder());
    ASSERT_TRUE(r.ok) << r.description.toStdString();
    // The restore must leave no journal beside the new catalogue, and the catalogue must equal the
    // backup.
    EXPECT_FALSE(QFileInfo::exists(db() + "-journal"));
    const testsupport::Contents after = testsupport::Examine(db(), password());
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.fingerprint, before.fingerprint);
    // The earlier file, settled with its own journal, is whole too.
    const QString kept = db() + ".before-restore-" + QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(testsupport::Examine(kept, password()).fingerprint, before.fingerprint);
}

TEST_F(RestoreTest, ARestoreThatFailsPartWayPutsBackWhatItMoved) {
    const QString settings = userFolder() + "cfg/trovex2.ini";
    const QByteArray settingsBefore = readAll(settings);
    ASSERT_FALSE(settingsBefore.isEmpty());
    const QString other = work.filePath("other.mdb");
    ASSERT_TRUE(QFile::copy(db(), other));
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    // The archived catalogue keeps cards 1 to 30, and the archive also carries new settings and a
    // picture.
    dropCards(other, 30);
    const QString ini = work.filePath("trovex2.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[CFG]\r\nskin=restored\r\n");
    }
    const QString picture = work.filePath("cover.jpg");
    {
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(randomBytes(5000, 3));
    }
    const QString zip = work.filePath("full.zip");
    maint::ZipFiles(
        {{other, "dbTrovex2.mdb"}, {ini, "user/cfg/trovex2.ini"}, {picture, "user/cat/1/cover.jpg"}}, zip);
    // The picture's place is taken by a folder that holds a file: it cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(userFolder() + "cat/1/cover.jpg/inside"));

    // The snapshots are taken after the obstacle exists, so the obstacle is part of what must stay
    // unchanged.
    const auto folderBefore = snapshot(dbFolder());
    const auto userBefore = snapshot(userFolder());
    const maint::OperationResult r = maint::Restore(zip, dbFolder(), password(), userFolder());
    EXPECT_FALSE(r.ok);
    // The reason must name the entry that could not be placed.
    EXPECT_TRUE(r.description.contains("cover.jpg")) << r.description.toStdString();
    EXPECT_TRUE(snapshot(dbFolder()) == folderBefore);
    EXPECT_TRUE(snapshot(userFolder()) == userBefore);
    // The settings, which the archive also holds, must read as before the failed restore.
    EXPECT_EQ(readAll(settings), settingsBefore);

    // Without the obstacle, every file goes back where it was.
    QDir(userFolder() + "cat/1/cover.jpg").removeRecursively();
    const maint::OperationResult ok = maint::Restore(zip, dbFolder(), password(), userFolder());
    ASSERT_TRUE(ok.ok) << ok.description.toStdString();
    EXPECT_EQ(readAll(settings), readAll(ini));
    EXPECT_EQ(readAll(userFolder() + "cat/1/cover.jpg"), readAll(picture));
    // The catalogue now matches the one that was archived.
    EXPECT_EQ(testsupport::Examine(db(), password()).fingerprint,
              testsupport::Examine(other, password()).fingerprint);
}

TEST(RestoreOnASmallDisk, AnArchiveLargerThanTheFreeSpaceIsRefusedBeforeWriting) {
    // A 16 MB tmpfs is made for the test. If it cannot be set up, the test is skipped and says
    // why.
    testsupport::SmallDisk disk(testsupport::SmallDisk::kTmpfs, 16 << 20);
    if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    QTemporaryDir work;
    // 24 MB as they are: a plausible entry, but more than the disk holds.
    const QString zip = work.filePath("big.zip");
    // 24 MB of random bytes, stored uncompressed, is more than the 16 MB disk can hold.
    writeArchive(zip, {{"dbTrovex2.mdb", randomBytes(24 << 20, 4)}}, true);
    const QString folder = disk.file("db");
    QDir().mkpath(folder);
    {
        QFile f(folder + "/dbTrovex2.mdb");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A plain text file at the catalogue's name, which the refusal must leave untouched.
        f.write("the catalogue");
    }
    const qint64 before = QStorageInfo(folder).bytesAvailable();
    // With password "x", the expected reason still mentions free space, so the size check must
    // come before the catalogue is opened.
    const maint::OperationResult r = maint::Restore(zip, folder, "x");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.description.contains("free")) << r.description.toStdString();
    // AllEntries with Hidden also lists folders and hidden files, so any work folder left behind
    // would fail this check.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"dbTrovex2.mdb"});
    EXPECT_EQ(readAll(folder + "/dbTrovex2.mdb"), "the catalogue");
    // The free space must be unchanged: nothing written during the call may still take room.
    EXPECT_EQ(QStorageInfo(folder).bytesAvailable(), before);
}
