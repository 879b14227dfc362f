// The maintenance tool's operations without a window: repair, compaction, backup and restore of a
// fresh installation's catalogue, and their refusals.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "TestSupport.h"
#include "maint/ArdelTexts.h"
#include "frame/Folders.h"
#include "maint/Operations.h"
#include "maint/ZipArchive.h"
#include "store/Connection.h"
#include "store/DatabaseUse.h"
#include "store/Maintenance.h"
#include "store/RecordSource.h"

namespace {

class OperationsTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    QTemporaryDir work;
    QString db() const { return frame::folders().catalogueDatabase; }
    QString password() const { return frame::folders().databasePassword; }

    void TearDown() override { store::Connection::ReleaseAll(); }

    // Adds `count` cards with long descriptions and an element each, in one transaction.
    void addCards(int count, const QString& path = {}) {
        // An empty path means the installation's own catalogue; any other path lets the same rows
        // be written into a copy.
        auto c = store::Connection::Open(path.isEmpty() ? db() : path, password());
        // All rows go into a single transaction, so nothing is committed until Commit below
        // succeeds.
        store::Transaction t(c);
        for (int i = 1; i <= count; ++i) {
            // Card i gets ID i and a 2000-character description of a single letter, 'a' + i % 26,
            // so i = 1 gives 'b' and i = 26 gives 'a'. The long text makes the file big enough for
            // compaction to show a clear drop in size.
            c->Execute(
                QStringLiteral("INSERT INTO [tblSchede] ([ID], [IDCategoria], [sMain1], [sDescrizione1]) "
                               "VALUES (%1, 1, 'Card %1', '%2')")
                    .arg(i)
                    .arg(QString(2000, QChar('a' + i % 26))));
            // The element reuses i both as its own ID and as IDScheda, which ties element i to
            // card i. The compaction test depends on this when it deletes both by the same bound.
            c->Execute(QStringLiteral("INSERT INTO [tblElementi] ([ID], [IDScheda], [IDTipo], [sElementi1]) "
                                      "VALUES (%1, %1, 1, 'Track %1')")
                           .arg(i));
        }
        t.Commit();
        // Releases the connection so that later byte reads and operations find no connection of
        // this helper still open on the file.
        store::Connection::ReleaseAll();
    }
    // Returns sMain1 for every card in ID order. The tests compare these lists to judge whether
    // two catalogues hold the same cards.
    QStringList titles(const QString& path) {
        // The connection c stays open while the record source reads the same path, and ReleaseAll
        // runs only after s is closed.
        auto c = store::Connection::Open(path, password());
        store::RecordSource s;
        QStringList out;
        // EXPECT is used instead of ASSERT because gtest's fatal assertions can only appear in
        // functions that return void. A failed open leaves the list empty rather than ending the
        // test.
        EXPECT_TRUE(store::OpenRecordSource(s, "SELECT * FROM [tblSchede] ORDER BY [ID]", path));
        // The loop stops on a null recordset as well as at eof, so a failed open gives an empty
        // list.
        for (auto* rs = s.recordset(); rs && !rs->eof(); rs->moveNext()) out << rs->text("sMain1");
        s.close();
        store::Connection::ReleaseAll();
        return out;
    }
    // The result of open is not checked, so a missing file reads as an empty array and compares
    // equal only to another empty one.
    QByteArray bytes(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

}  // namespace

TEST_F(OperationsTest, BackupAndRestoreGiveBackTheSameCardsUnderThePassword) {
    addCards(30);
    const QString zip = work.filePath("nightly.zip");
    const maint::OperationResult backup = maint::Backup(db(), zip, password());
    ASSERT_TRUE(backup.ok) << backup.description.toStdString();
    ASSERT_TRUE(QFile::exists(zip));
    // Backup must leave no copy at the catalogue's name plus ".tmp"; the failure test below blocks
    // that same name.
    EXPECT_FALSE(QFile::exists(db() + ".tmp"));

    const QString to = work.filePath("restored");
    const maint::OperationResult restore = maint::Restore(zip, to, password());
    ASSERT_TRUE(restore.ok) << restore.description.toStdString();
    // The fresh folder must hold the catalogue file alone, with no journal or work file next to
    // it.
    EXPECT_EQ(QDir(to).entryList(QDir::Files), QStringList{"dbTrovex2.mdb"});
    const QStringList restored = titles(to + "/dbTrovex2.mdb");
    EXPECT_EQ(restored.size(), 30);
    EXPECT_EQ(restored, titles(db()));
    // The restored file still needs the installation's password; a wrong one must throw DbError.
    EXPECT_THROW(store::Connection::Open(to + "/dbTrovex2.mdb", "wrong"), store::DbError);
}

TEST_F(OperationsTest, CompactionShrinksTheFileAfterDeletionsAndKeepsCardsAndPassword) {
    // 200 cards, then cards and elements with IDs 21 to 200 are deleted, which leaves 20 of the
    // 200.
    addCards(200);
    {
        auto c = store::Connection::Open(db(), password());
        c->Execute("DELETE FROM [tblSchede] WHERE [ID] > 20");
        c->Execute("DELETE FROM [tblElementi] WHERE [IDScheda] > 20");
        store::Connection::ReleaseAll();
    }
    // The size is taken after the deletions, so only compaction can bring it below a quarter. The
    // 20 cards left are a tenth of the rows, which leaves room for fixed overhead.
    const qint64 before = QFileInfo(db()).size();
    const QStringList cards = titles(db());
    std::vector<double> seen;
    const maint::OperationResult r =
        maint::RepairAndCompact(db(), password(), [&](double f) { seen.push_back(f); });
    ASSERT_TRUE(r.ok) << r.description.toStdString();
    EXPECT_LT(QFileInfo(db()).size(), before / 4);
    EXPECT_EQ(titles(db()), cards);
    EXPECT_FALSE(QFile::exists(db() + ".tmp"));
    ASSERT_FALSE(seen.empty());
    // The last progress value must be exactly 1.0.
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);
}

TEST_F(OperationsTest, ACompactionThatFailsLeavesTheFileAsItWasAndABackupWritesNoArchive) {
    addCards(5);
    const QByteArray before = bytes(db());
    // The copy cannot be written where a folder takes its name.
    ASSERT_TRUE(QDir().mkpath(db() + ".tmp/blocked"));
    const QString zip = work.filePath("b.zip");
    const maint::OperationResult r = maint::Backup(db(), zip, password());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.number, 0);
    EXPECT_FALSE(QFile::exists(zip));
    // Byte-for-byte comparison: the failed backup must not have touched the catalogue.
    EXPECT_EQ(bytes(db()), before);
}

TEST_F(OperationsTest, ADatabaseOpenInAnotherProgramIsLeftAsItWas) {
    addCards(5);
    const QByteArray before = bytes(db());
    // A second process holds the catalogue program's use lock on the file.
    QProcess holder;
    // The flock command holds a shared lock on the catalogue for as long as sleep runs, which is
    // up to 30 seconds or until it is killed at the end.
    holder.start("flock", {"--shared", db(), "sleep", "30"});
    ASSERT_TRUE(holder.waitForStarted());
    bool held = false;
    // flock may not hold its lock yet when the process starts, so the test polls up to 100 times.
    // Each probe that succeeds keeps the exclusive lock for 20 ms and drops it at the end of the
    // try block. The loop ends at the first DbError numbered 3356.
    for (int i = 0; i < 100 && !held; ++i) {
        try {
            store::DatabaseUseLock probe = store::DatabaseUseLock::Exclusive(db());
            QThread::msleep(20);
        } catch (const store::DbError& e) {
            held = e.number() == 3356;
        }
    }
    // Without the held lock, the refusals checked below would prove nothing.
    ASSERT_TRUE(held);
    const QString zip = work.filePath("b.zip");
    // Both operations run before the loop starts, because the braces build a list of their two
    // results. Each result must say the file is open elsewhere and must start with the
    // OpenElsewhere text.
    for (const maint::OperationResult& r :
         {maint::Backup(db(), zip, password()), maint::RepairAndCompact(db(), password())}) {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.openElsewhere());
        EXPECT_EQ(
            r.failureLines().value(0),
            maint::OpenElsewhere());
    }
    EXPECT_FALSE(QFile::exists(zip));
    EXPECT_EQ(bytes(db()), before);
    // Nor does a restore replace it.
    ASSERT_TRUE(QDir().mkpath(work.filePath("other")));
    // A sound archive is made from a copy in another folder. The restore then targets the folder
    // of the held catalogue.
    ASSERT_TRUE(QFile::copy(db(), work.filePath("other/dbTrovex2.mdb")));
    maint::ZipFile(work.filePath("other/dbTrovex2.mdb"), work.filePath("r.zip"));
    EXPECT_TRUE(maint::Restore(work.filePath("r.zip"), QFileInfo(db()).path(), password()).openElsewhere());
    EXPECT_EQ(bytes(db()), before);
    // The holder is killed, and waitForFinished collects the process before the test ends.
    holder.kill();
    holder.waitForFinished();
}

TEST_F(OperationsTest, ADamagedFileIsRecoveredAndKeptAsItWasUnderADatedName) {
    addCards(50);
    QByteArray damaged = bytes(db());
    // Overwrites the 4096 bytes from the file's midpoint with the pattern char(i * 7).
    for (int i = damaged.size() / 2; i < damaged.size() / 2 + 4096; ++i) damaged[i] = char(i * 7);
    {
        QFile f(db());
        // WriteOnly truncates the file, so afterwards the file holds exactly the damaged bytes.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    const maint::OperationResult r = maint::RepairAndCompact(db(), password());
    ASSERT_TRUE(r.ok) << r.description.toStdString();
    // The engine's finding, the rows of each table, and where the damaged file is.
    const QString kept = db() + ".damaged-" + QDate::currentDate().toString(Qt::ISODate);
    ASSERT_GE(r.notes.size(), 4);
    EXPECT_TRUE(r.notes[0].contains("damaged")) << r.notes[0].toStdString();
    // [1-9]\d* requires at least one lost row, so a line reporting 0 lost would not match.
    EXPECT_TRUE(r.notes.join('\n').contains(QRegularExpression("tblSchede: \\d+ rows saved, [1-9]\\d* lost")))
        << r.notes.join('\n').toStdString();
    EXPECT_TRUE(r.notes.last().contains(kept)) << r.notes.last().toStdString();
    EXPECT_EQ(bytes(kept), damaged);
    EXPECT_FALSE(QFile::exists(db() + ".tmp"));
    EXPECT_FALSE(QFile::exists(db() + ".repair"));
    // The recovered catalogue passes the check, and a second run only compacts it.
    const maint::OperationResult again = maint::RepairAndCompact(db(), password());
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.notes.isEmpty());
    // More than 10 of the 50 cards must survive the recovery.
    EXPECT_GT(titles(db()).size(), 10);
}

TEST_F(OperationsTest, AFullBackupHoldsTheUsersFolderAndARestorePutsEveryFileBack) {
    addCards(10);
    const QString user = frame::folders().userData;
    // userData is joined without a separator, so it must end with one.
    const QString picture = user + "cat/1/cover.jpg";
    {
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, 'p'));
    }
    const QByteArray settings = bytes(user + "cfg/trovex2.ini");
    const QByteArray label = bytes(user + "cat/1/lang.ini");
    // Both files must be non-empty, so that comparing them after the restore means something.
    ASSERT_FALSE(settings.isEmpty());
    ASSERT_FALSE(label.isEmpty());
    const QString zip = work.filePath("full.zip");
    // Passing the user folder as the fourth argument makes the backup include that folder as well.
    const maint::OperationResult backup = maint::Backup(db(), zip, password(), user);
    ASSERT_TRUE(backup.ok) << backup.description.toStdString();
    // Readable by its owner only.
    EXPECT_EQ(QFile::permissions(zip) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    const std::vector<maint::ArchiveEntry> entries = maint::ListArchive(zip);
    QStringList names;
    for (const maint::ArchiveEntry& e : entries) names << e.path;
    EXPECT_EQ(names.value(0), "dbTrovex2.mdb");
    // The user's files are stored under the "user/" prefix, keeping the same relative paths.
    for (const char* name : {"user/cat/1/cover.jpg", "user/cfg/trovex2.ini", "user/cat/1/lang.ini"})
        EXPECT_TRUE(names.contains(name)) << name;
    // No entries may come from the user folder's db subfolder. The restore test refuses an archive
    // that holds such an entry.
    EXPECT_FALSE(names.join(' ').contains("user/db/")) << names.join(' ').toStdString();

    // The user loses the picture, the settings and cards; the restore gives every one back.
    QFile::remove(picture);
    {
        QFile f(user + "cfg/trovex2.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Replaces the settings with a bare section header, which differs from the saved bytes.
        f.write("[CFG]\r\n");
    }
    const QStringList cards = titles(db());
    {
        auto c = store::Connection::Open(db(), password());
        c->Execute("DELETE FROM [tblSchede]");
        store::Connection::ReleaseAll();
    }
    const maint::OperationResult restore = maint::Restore(zip, QFileInfo(db()).path(), password(), user);
    ASSERT_TRUE(restore.ok) << restore.description.toStdString();
    EXPECT_EQ(bytes(picture), QByteArray(3000, 'p'));
    EXPECT_EQ(bytes(user + "cfg/trovex2.ini"), settings);
    EXPECT_EQ(bytes(user + "cat/1/lang.ini"), label);
    EXPECT_EQ(titles(db()), cards);
    // Restored into another folder, to look at it, the user's files go below that folder.
    const QString elsewhere = work.filePath("look");
    // A target other than the catalogue's folder sends the user's files to "/user" below it. The
    // catalogue's own folder, even with a trailing slash, maps back to the real user folder.
    const QString into = maint::RestoreUserFolder(elsewhere, db(), user);
    EXPECT_EQ(into, elsewhere + "/user");
    EXPECT_EQ(maint::RestoreUserFolder(QFileInfo(db()).path() + "/", db(), user), user);
    const maint::OperationResult look = maint::Restore(zip, elsewhere, password(), into);
    ASSERT_TRUE(look.ok) << look.description.toStdString();
    EXPECT_EQ(bytes(elsewhere + "/user/cat/1/cover.jpg"), QByteArray(3000, 'p'));
    EXPECT_TRUE(QFile::exists(elsewhere + "/dbTrovex2.mdb"));
    // A database-only archive restores as it always did, without touching the user's folder.
    const QString small = work.filePath("small.zip");
    ASSERT_TRUE(maint::Backup(db(), small, password()).ok);
    // Without a user folder, the archive holds exactly one entry.
    EXPECT_EQ(maint::ListArchive(small).size(), 1u);
}

TEST_F(OperationsTest, TheArchiveCannotBeTheCatalogueOrLieInItsFolder) {
    addCards(3);
    const QByteArray before = bytes(db());
    const QString folder = QFileInfo(db()).path();
    // Hidden files are listed too, so a leftover work file would show up in the final comparison.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // The archive paths tried are the catalogue itself, a file beside it and a file in a subfolder
    // of its folder. A full backup must refuse each of them.
    for (const QString& zip : {db(), folder + "/backup.zip", folder + "/sub/backup.zip"}) {
        const maint::OperationResult r = maint::Backup(db(), zip, password(), frame::folders().userData);
        EXPECT_FALSE(r.ok) << zip.toStdString();
        // The reason must name the catalogue's folder in native separators.
        EXPECT_TRUE(r.description.contains(QDir::toNativeSeparators(folder))) << r.description.toStdString();
    }
    EXPECT_EQ(bytes(db()), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
}

TEST_F(OperationsTest, ADamagedCatalogueCanStillBeBackedUpAsItIs) {
    addCards(50);
    QByteArray damaged = bytes(db());
    // Damages 2048 bytes from the midpoint, half as many as the repair test.
    for (int i = damaged.size() / 2; i < damaged.size() / 2 + 2048; ++i) damaged[i] = char(i * 7);
    {
        QFile f(db());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    const QString zip = work.filePath("damaged.zip");
    const maint::OperationResult r = maint::Backup(db(), zip, password());
    ASSERT_TRUE(r.ok) << r.description.toStdString();
    // The backup succeeds, with a single note saying the file is damaged.
    ASSERT_EQ(r.notes.size(), 1);
    EXPECT_TRUE(r.notes[0].contains("damaged")) << r.notes[0].toStdString();
    EXPECT_EQ(bytes(db()), damaged);
    const QString out = work.filePath("out");
    maint::UnzipArchive(zip, out);
    // The archive must hold the damaged bytes unchanged, not a repaired copy.
    EXPECT_EQ(bytes(out + "/dbTrovex2.mdb"), damaged);
}
