// The maintenance tool's command line, through the real program copied into a temporary
// installation: a backup and restore round trip, and its refusals (usage, wrong password, a second
// tool, a running catalogue program, a malicious archive).

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/SingleInstance.h"
#include "maint/ArdelTexts.h"
#include "maint/CommandLine.h"
#include "store/Connection.h"
#include "store/DatabaseUse.h"

namespace {

struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

class CommandLineTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    QTemporaryDir work;
    QString db() const { return frame::folders().catalogueDatabase; }

    void SetUp() override {
        for (const char* program : {"ardel", "trovex2"}) {
            QFile built(QStringLiteral(TROVEX2_PROGRAMS_DIR "/") + program);
            ASSERT_TRUE(built.copy(install.file(program)))
                << program << ": " << built.errorString().toStdString();
        }
    }
    void TearDown() override { store::Connection::ReleaseAll(); }

    Outcome ardel(const QStringList& args, const QByteArray& input = "kupro\n") {
        QProcess p;
        p.setWorkingDirectory(work.path());
        p.start(install.file("ardel"), args);
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    void addCards(int count) {
        auto c = store::Connection::Open(db(), frame::folders().databasePassword);
        for (int i = 1; i <= count; ++i)
            c->Execute(
                QStringLiteral(
                    "INSERT INTO [tblSchede] ([ID], [IDCategoria], [sMain1]) VALUES (%1, 2, 'Book %1')")
                    .arg(i));
        store::Connection::ReleaseAll();
    }
    QStringList cards(const QString& path) {
        auto c = store::Connection::Open(path, frame::folders().databasePassword);
        QStringList out;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(c->handle(), "SELECT sMain1 FROM tblSchede ORDER BY ID", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            out << QString::fromUtf8((const char*)sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        store::Connection::ReleaseAll();
        return out;
    }
    QByteArray bytes(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

}  // namespace

TEST_F(CommandLineTest, BackupAndRestoreRoundTrip) {
    addCards(12);
    const Outcome backup = ardel({"--backup", "nightly", "--user", "kupro"});
    ASSERT_EQ(backup.code, 0) << backup.err.toStdString();
    EXPECT_EQ(backup.out.count('\n'), 1) << "one line saying what it did";
    EXPECT_TRUE(backup.out.contains(work.filePath("nightly.zip"))) << backup.out.toStdString();
    ASSERT_TRUE(QFile::exists(work.filePath("nightly.zip")));

    const Outcome restore = ardel({"--restore", "nightly.zip", "--to", "back", "--user", "kupro"});
    ASSERT_EQ(restore.code, 0) << restore.err.toStdString();
    EXPECT_EQ(restore.out.count('\n'), 1);
    const QStringList restored = cards(work.filePath("back/dbTrovex2.mdb"));
    EXPECT_EQ(restored.size(), 12);
    EXPECT_EQ(restored, cards(db()));

    const Outcome compact = ardel({"--compact", "--user", "kupro"});
    EXPECT_EQ(compact.code, 0) << compact.err.toStdString();
    EXPECT_EQ(cards(db()), restored);
}

TEST_F(CommandLineTest, UsageErrorsWrongPasswordAndASecondToolAreRefused) {
    EXPECT_EQ(ardel({"--help"}).code, 0);
    EXPECT_TRUE(ardel({"--help"}).out.contains("--backup FILE.zip [--full] --user NAME"));
    for (const QStringList& args :
         {QStringList{"--backup"}, QStringList{"--compact"},
          QStringList{"--restore", "a.zip", "--user", "kupro"},
          QStringList{"--restore", "a.rar", "--to", "x", "--user", "kupro"}, QStringList{"--frobnicate"},
          QStringList{"--compact", "--backup", "a.zip", "--user", "kupro"}}) {
        const Outcome r = ardel(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Usage:"));
    }
    const QByteArray before = bytes(db());
    const Outcome wrong = ardel({"--backup", "x.zip", "--user", "kupro"}, "wrong\n");
    EXPECT_EQ(wrong.code, 1);
    EXPECT_TRUE(wrong.err.contains("Password")) << wrong.err.toStdString();
    EXPECT_FALSE(QFile::exists(work.filePath("x.zip")));
    EXPECT_EQ(ardel({"--compact", "--user", "nobody"}).code, 1);

    // A tool already running on this installation.
    ASSERT_TRUE(frame::AcquireInstanceLock("ardel", install.path()));
    const Outcome second = ardel({"--compact", "--user", "kupro"});
    EXPECT_EQ(second.code, 1);
    EXPECT_EQ(second.err.trimmed(), maint::AlreadyRunning());
    EXPECT_EQ(bytes(db()), before);
}

TEST_F(CommandLineTest, ARunningCatalogueProgramKeepsItsDatabase) {
    addCards(3);
    const QByteArray before = bytes(db());
    QProcess catalogue;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    catalogue.setProcessEnvironment(env);
    catalogue.start(install.file("trovex2"), {});
    ASSERT_TRUE(catalogue.waitForStarted()) << catalogue.errorString().toStdString();
    // The program logs in by itself after its splash; from then on it holds its database.
    bool held = false;
    for (int i = 0; i < 300 && !held; ++i) {
        try {
            store::DatabaseUseLock probe = store::DatabaseUseLock::Exclusive(db());
            probe.release();
            QThread::msleep(100);
        } catch (const store::DbError&) {
            held = true;
        }
    }
    ASSERT_TRUE(held) << "the catalogue program never took its database";
    for (const QStringList& args :
         {QStringList{"--compact", "--user", "kupro"}, QStringList{"--backup", "b.zip", "--user", "kupro"}}) {
        const Outcome r = ardel(args);
        EXPECT_EQ(r.code, 3) << args.join(' ').toStdString();
        EXPECT_EQ(r.err.split('\n').value(0), maint::OpenElsewhere());
        EXPECT_EQ(r.err.split('\n').value(1), maint::Failed());
    }
    EXPECT_FALSE(QFile::exists(work.filePath("b.zip")));
    EXPECT_EQ(bytes(db()), before);
    catalogue.kill();
    catalogue.waitForFinished();
    // Once it has ended, the tool works.
    EXPECT_EQ(ardel({"--compact", "--user", "kupro"}).code, 0);
}

TEST_F(CommandLineTest, AMaliciousArchiveWritesNothing) {
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(work.filePath("evil.zip")).constData(), ZIP_CREATE, &code);
    ASSERT_NE(z, nullptr);
    static const char data[] = "x";
    zip_file_add(z, "dbTrovex2.mdb", zip_source_buffer(z, data, 1, 0), 0);
    zip_file_add(z, "../../evil.mdb", zip_source_buffer(z, data, 1, 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    ASSERT_TRUE(QDir().mkpath(work.filePath("a/b")));
    const Outcome r = ardel({"--restore", "evil.zip", "--to", "a/b", "--user", "kupro"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("outside")) << r.err.toStdString();
    EXPECT_TRUE(QDir(work.filePath("a/b")).isEmpty());
    EXPECT_FALSE(QFile::exists(work.filePath("evil.mdb")));
}

TEST_F(CommandLineTest, ANonBackupArchiveOverTheCatalogueIsRefusedWithExitOne) {
    addCards(20);
    const QByteArray before = bytes(db());
    // An installation from before the private modes: the tool tightens it as it starts.
    QFile::setPermissions(frame::folders().userFile(), QFile::Permissions(0x6644));
    QFile::setPermissions(frame::folders().userData, QFile::Permissions(0x7755));
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(work.filePath("junk.zip")).constData(), ZIP_CREATE, &code);
    ASSERT_NE(z, nullptr);
    static const QByteArray junk(8192, 'j');
    zip_file_add(z, "dbTrovex2.mdb", zip_source_buffer(z, junk.constData(), zip_uint64_t(junk.size()), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    const Outcome r =
        ardel({"--restore", "junk.zip", "--to", QFileInfo(db()).absolutePath(), "--user", "kupro"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains("dbTrovex2.mdb")) << r.err.toStdString();
    EXPECT_EQ(bytes(db()), before);
    const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(frame::folders().userFile()) & others, QFile::Permissions());
    EXPECT_EQ(QFile::permissions(frame::folders().userData) & others, QFile::Permissions());

    // A full backup, then its restore over the catalogue: the earlier file is kept and named.
    const Outcome backup = ardel({"--backup", "full.zip", "--full", "--user", "kupro"});
    ASSERT_EQ(backup.code, 0) << backup.err.toStdString();
    const Outcome ok =
        ardel({"--restore", "full.zip", "--to", QFileInfo(db()).absolutePath(), "--user", "kupro"});
    ASSERT_EQ(ok.code, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.out.contains(".before-restore-")) << ok.out.toStdString();
    EXPECT_EQ(cards(db()).size(), 20);
}

TEST_F(CommandLineTest, ImportsACollectionFileWithTheDefaultMapping) {
    const QString films = testsupport::fixture("importers/fixtures/gcstar_films/films.gcs");
    const Outcome first = ardel({"--import", films, "--user", "kupro"});
    EXPECT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("Imported 3 cards")) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains("brazil.jpg")) << first.out.toStdString();
    EXPECT_TRUE(cards(db()).contains("Alien"));
    // Again: every card is a likely duplicate and is skipped.
    const Outcome again = ardel({"--import", films, "--user", "kupro"});
    EXPECT_EQ(again.code, 0);
    EXPECT_TRUE(again.out.contains("Likely duplicate, skipped: Alien (1979)")) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains("Imported 0 cards")) << again.out.toStdString();
    // Into another category.
    EXPECT_EQ(ardel({"--import", films, "--user", "kupro", "--category", "3"}).code, 0);
    auto c = store::Connection::Open(db(), frame::folders().databasePassword);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c->handle(), "SELECT COUNT(*) FROM tblSchede WHERE IDCategoria = 3", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 3);
    sqlite3_finalize(s);
    store::Connection::ReleaseAll();

    for (const QStringList& args : {QStringList{"--import", films, "--user", "kupro", "--category", "10"},
                                    QStringList{"--import", "--user", "kupro"},
                                    QStringList{"--compact", "--category", "2", "--user", "kupro"}})
        EXPECT_EQ(ardel(args).code, 2) << args.join(' ').toStdString();
    const QByteArray before = bytes(db());
    QFile broken(work.filePath("broken.gcs"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<collection type=\"GCfilms\"><item title=\"x\">");
    broken.close();
    const Outcome bad = ardel({"--import", "broken.gcs", "--user", "kupro"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.err.contains("not a well-formed XML file")) << bad.err.toStdString();
    EXPECT_EQ(bytes(db()), before);
    // While another program has the catalogue open.
    store::DatabaseUseLock held = store::DatabaseUseLock::Share(db());
    const Outcome open = ardel({"--import", films, "--user", "kupro"});
    EXPECT_EQ(open.code, 3);
    EXPECT_EQ(open.err.split('\n').value(0), maint::OpenElsewhere());
}

// In an Italian installation the command line speaks Italian: the usage text, its errors, the line
// of a finished command and the refusal of a second tool; none of the English defaults shows.
TEST_F(CommandLineTest, AnItalianInstallationAnswersInItalian) {
    const QString english = install.file("cfg/lang.ini");
    const QString usageEnglish = maint::UsageText();
    ASSERT_TRUE(QFile::remove(english));
    ASSERT_TRUE(QFile::copy(install.file("cfg/lang_italiano.ini"), english));

    struct Case {
        QStringList args;
        int code;
        const char* italian;  // a word of the Italian text
        const char* englishText;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Codice di uscita", "Exit status"},
        {{"--frobnicate"}, 2, "argomento sconosciuto", "unknown argument"},
        {{"--restore", "a.zip", "--user", "kupro"}, 2, "--restore richiede --to", "needs --to"},
        {{"--restore", "a.rar", "--to", "x", "--user", "kupro"}, 2, "deve terminare", "must end"},
        {{"--backup", "b.zip", "--user", "kupro"}, 0, "Backup di", "Backed up"},
        {{"--restore", "b.zip", "--to", "back", "--user", "kupro"}, 0, "Ripristinato", "Restored"},
        {{"--compact", "--user", "kupro"}, 0, "Riparato e compattato", "Repaired and compacted"},
        {{"--import", "f.gcs", "--category", "x", "--user", "kupro"}, 2, "da 1 a 9", "from 1 to 9"},
    };
    for (const Case& c : cases) {
        const Outcome r = ardel(c.args);
        const QString all = r.out + r.err;
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << ": " << all.toStdString();
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.italian))) << all.toStdString();
        EXPECT_FALSE(all.contains(QString::fromUtf8(c.englishText))) << all.toStdString();
        if (c.code == 2 || c.args.first() == "--help") {
            EXPECT_TRUE(all.contains("Uso:")) << all.toStdString();
            for (const QString& line : usageEnglish.split('\n', Qt::SkipEmptyParts))
                EXPECT_FALSE(all.contains(line)) << line.toStdString();
        }
    }
    ASSERT_TRUE(frame::AcquireInstanceLock("ardel", install.path()));
    const Outcome second = ardel({"--compact", "--user", "kupro"});
    EXPECT_EQ(second.code, 1);
    EXPECT_TRUE(second.err.contains(QString::fromUtf8("già in esecuzione"))) << second.err.toStdString();
}
