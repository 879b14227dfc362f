// The maintenance tool killed (SIGKILL: no clean-up of any kind) at random moments of a compaction or
// a backup, through its real command line: afterwards the catalogue always opens with its password,
// passes its integrity check and holds exactly the rows it held before, and a backup archive is
// either whole (it unpacks to the same catalogue) or not there under its name. Each kill is sorted
// by what lay on disk when it fell: the compacted copy being written, the archive being written, or
// neither (start-up, login, integrity check). TROVEX2_KILL_ROUNDS sets the kills per operation
// (default 30). A restore is killed the same way further down.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <random>

#include "CatalogueState.h"
#include "TestSupport.h"
#include "frame/Folders.h"
#include "maint/ZipArchive.h"

namespace {

struct Case {
    const char* name;
    QStringList args;  // after the program's name; "--user kupro" is added
    bool writesArchive;
};

int rounds() {
    const int n = qEnvironmentVariableIntValue("TROVEX2_KILL_ROUNDS");
    return n > 0 ? n : 30;
}

enum Phase { kOther, kCopying, kZipping };
constexpr const char* kPhaseNames[] = {"start-up, login or check", "writing the compacted copy",
                                       "writing the archive"};

// When, in milliseconds from the start, something was seen on disk.
struct Window {
    int from = -1;
    int to = -1;
    void see(int t) {
        if (from < 0) from = t;
        to = t;
    }
    bool seen() const { return from >= 0; }
};
struct Timeline {
    Window copy, zip;
    int end = 0;
};

// A third of the kills fall anywhere in the run, the others while a file is being written: the
// compacted copy, or for a backup the copy and the archive by turns. Those wait for their file to
// appear and then strike within the time the first run wrote it, so a machine that runs faster or
// slower than during the first run still has its kills land in the phase.
struct Aim {
    Window window;         // from the start, or from the moment the phase began
    Phase phase = kOther;  // kOther: from the start
};
Aim aimFor(int kill, const Timeline& timeline, bool writesArchive) {
    if (kill % 3 == 0) return {{0, timeline.end}, kOther};
    const Window& w = writesArchive && kill % 3 == 2 ? timeline.zip : timeline.copy;
    return {{0, w.to - w.from}, writesArchive && kill % 3 == 2 ? kZipping : kCopying};
}

class KillDuringMaintenance : public ::testing::TestWithParam<Case> {
protected:
    testsupport::TempInstallation install;
    QTemporaryDir work;  // the tool's working folder: the archive lands here
    QString db() const { return frame::folders().catalogueDatabase; }
    QString password() const { return frame::folders().databasePassword; }
    QString archive() const { return work.filePath("nightly.zip"); }

    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TROVEX2_PROGRAMS_DIR "/ardel"), install.file("ardel")));
        testsupport::Fill(db(), password(), 1500);
    }
    void TearDown() override { store::Connection::ReleaseAll(); }

    void start(QProcess& p) {
        p.setWorkingDirectory(work.path());
        p.start(install.file("ardel"), GetParam().args + QStringList{"--user", "kupro"});
        p.write("kupro\n");
        // Handed over now: the test sleeps without an event loop until its kill.
        p.waitForBytesWritten(5000);
        p.closeWriteChannel();
    }
    // What lies on disk now: the compacted copy or the archive's temporary file.
    Phase phaseNow() const {
        if (QFile::exists(db() + ".tmp")) return kCopying;
        if (!QDir(work.path()).entryList({"nightly.zip.*"}, QDir::Files).isEmpty()) return kZipping;
        return kOther;
    }
    // Files the tool left that are neither the catalogue nor the archive.
    QStringList leftovers() const {
        QStringList found;
        for (const QString& name : QDir(work.path()).entryList(QDir::Files))
            if (name != "nightly.zip") found << name;
        for (const QString& name : QDir(QFileInfo(db()).path()).entryList({"dbTrovex2.mdb*"}, QDir::Files))
            if (name != "dbTrovex2.mdb") found << name;
        return found;
    }
};

TEST_P(KillDuringMaintenance, TheCatalogueOpensWhollyAndABackupIsWholeOrAbsent) {
    const testsupport::Contents before = testsupport::Examine(db(), password());
    ASSERT_EQ(before.integrity, "ok");

    // One run to its end gives the moments at which the copy and the archive are written.
    Timeline timeline;
    {
        QProcess p;
        QElapsedTimer clock;
        clock.start();
        start(p);
        while (!p.waitForFinished(1)) {
            const int t = int(clock.elapsed());
            if (phaseNow() == kCopying) timeline.copy.see(t);
            if (phaseNow() == kZipping) timeline.zip.see(t);
            ASSERT_LT(t, 60000);
        }
        timeline.end = int(clock.elapsed());
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    ASSERT_EQ(testsupport::Examine(db(), password()).fingerprint, before.fingerprint);
    ASSERT_TRUE(timeline.copy.seen()) << "the compacted copy was never seen";
    if (GetParam().writesArchive) {
        ASSERT_TRUE(timeline.zip.seen()) << "the archive being written was never seen";
        ASSERT_EQ(testsupport::CheckArchive(archive(), "dbTrovex2.mdb", password(), before.fingerprint), "");
    }

    std::mt19937 random(20261212);
    std::map<QString, int> phases;
    int archivesChecked = 0;
    QSet<QString> leftoverKinds;
    QDateTime lastChecked = QFileInfo(archive()).lastModified();
    QElapsedTimer clock;
    clock.start();
    for (int kill = 0; kill < rounds(); ++kill) {
        // Half the backups start with no earlier archive, half replace one.
        if (GetParam().writesArchive && random() % 2 == 0) {
            QFile::remove(archive());
            lastChecked = {};
        }
        const Aim aim = aimFor(kill, timeline, GetParam().writesArchive);
        const int delay = aim.window.from + int(random() % unsigned(aim.window.to - aim.window.from + 20));
        QProcess p;
        start(p);
        ASSERT_TRUE(p.waitForStarted());
        if (aim.phase != kOther) {
            QElapsedTimer waiting;
            waiting.start();
            while (phaseNow() != aim.phase && waiting.elapsed() < 3 * timeline.end + 5000 &&
                   !p.waitForFinished(0))
                QThread::usleep(300);
        }
        QThread::msleep(delay);
        const Phase phase = phaseNow();
        p.kill();  // SIGKILL, and only while it runs: a finished one has no pid left to aim at
        ASSERT_TRUE(p.waitForFinished(10000));
        const QString where = p.exitStatus() == QProcess::NormalExit
                                  ? QStringLiteral("after the end")
                                  : QString::fromLatin1(kPhaseNames[phase]);
        ++phases[where];

        const testsupport::Contents after = testsupport::Examine(db(), password());
        ASSERT_EQ(after.integrity, "ok") << "kill " << kill << ", " << where.toStdString();
        ASSERT_EQ(after.fingerprint, before.fingerprint) << "kill " << kill << ", " << where.toStdString();
        const QFileInfo zip(archive());
        if (zip.exists() && zip.lastModified() != lastChecked) {
            ++archivesChecked;
            ASSERT_EQ(testsupport::CheckArchive(archive(), "dbTrovex2.mdb", password(), before.fingerprint),
                      "")
                << "kill " << kill << ", " << where.toStdString();
            lastChecked = zip.lastModified();
        }
        for (const QString& name : leftovers()) {
            EXPECT_FALSE(name.endsWith(".zip", Qt::CaseInsensitive)) << name.toStdString();
            leftoverKinds << QString(name).replace(QRegularExpression("\\.zip\\..*"), ".zip.<random>");
        }
    }

    // After all that, the operation runs to its end as on the first day.
    {
        QProcess p;
        start(p);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    EXPECT_EQ(QDir(QFileInfo(db()).path()).entryList({"dbTrovex2.mdb?*"}, QDir::Files), QStringList())
        << "a compaction clears what a killed one left";
    const testsupport::Contents after = testsupport::Examine(db(), password());
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.fingerprint, before.fingerprint);
    if (GetParam().writesArchive) {
        EXPECT_EQ(testsupport::CheckArchive(archive(), "dbTrovex2.mdb", password(), before.fingerprint), "");
        EXPECT_EQ(QDir(work.path()).entryList({"nightly.zip?*"}, QDir::Files), QStringList())
            << "a backup clears what a killed one left";
    }

    // The figures of the run, for whoever reads the log.
    std::printf(
        "%s: %d kills in %lld ms; one run %d ms, copy written %d-%d ms, archive %d-%d ms; "
        "%d new archives checked\n",
        GetParam().name, rounds(), clock.elapsed(), timeline.end, timeline.copy.from, timeline.copy.to,
        timeline.zip.from, timeline.zip.to, archivesChecked);
    for (const auto& [where, count] : phases) std::printf("  %3d %s\n", count, qPrintable(where));
    std::printf("  files left beside: %s\n", qPrintable(QStringList(leftoverKinds.values()).join(", ")));
    EXPECT_GT(phases[kPhaseNames[kCopying]], 0) << "the kills never hit the compaction";
    if (GetParam().writesArchive) {
        EXPECT_GT(phases[kPhaseNames[kZipping]], 0) << "the kills never hit the zipping";
    }
}

INSTANTIATE_TEST_SUITE_P(Ardel, KillDuringMaintenance,
                         ::testing::Values(Case{"Compaction", {"--compact"}, false},
                                           Case{"Backup", {"--backup", "nightly.zip"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A restore killed at random moments, over a catalogue that the archive's replaces: afterwards the
// catalogue file is either the one it was or the archive's, whole, and never anything between; a
// restore run after the kills still ends as on the first day. TROVEX2_KILL_ROUNDS sets the kills
// (default 100).
class KillDuringRestore : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    QTemporaryDir work;
    QString db() const { return frame::folders().catalogueDatabase; }
    QString dbFolder() const { return QFileInfo(db()).absolutePath(); }
    QString password() const { return frame::folders().databasePassword; }
    QString original() const { return work.filePath("original.mdb"); }

    void TearDown() override { store::Connection::ReleaseAll(); }

    void start(QProcess& p) {
        p.setWorkingDirectory(work.path());
        p.start(install.file("ardel"), {"--restore", "nightly.zip", "--to", dbFolder(), "--user", "kupro"});
        p.write("kupro\n");
        p.waitForBytesWritten(5000);
        p.closeWriteChannel();
    }
    // The catalogue as it was before the restores, put back whole between two kills, with the dated
    // copies of earlier rounds cleared away.
    void putBackOriginal() {
        for (const QString& name :
             QDir(dbFolder()).entryList({"dbTrovex2.mdb.before-restore-*"}, QDir::Files))
            QFile::remove(dbFolder() + '/' + name);
        QFile::remove(db() + ".put");
        ASSERT_TRUE(QFile::copy(original(), db() + ".put"));
        ASSERT_EQ(::rename(QFile::encodeName(db() + ".put").constData(), QFile::encodeName(db()).constData()),
                  0);
    }
    bool staging() const { return QFileInfo::exists(dbFolder() + "/.ardel-restore"); }
};

}  // namespace

TEST_F(KillDuringRestore, TheCatalogueIsTheOldOrTheNewOneWhole) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(TROVEX2_PROGRAMS_DIR "/ardel"), install.file("ardel")));
    testsupport::Fill(db(), password(), 1500);
    const testsupport::Contents old = testsupport::Examine(db(), password());
    ASSERT_TRUE(QFile::copy(db(), original()));
    // The archive's catalogue: the same one with fewer cards.
    const QString other = work.filePath("dbTrovex2.mdb");
    ASSERT_TRUE(QFile::copy(db(), other));
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    {
        auto c = store::Connection::Open(other, password());
        c->Execute("DELETE FROM [tblSchede] WHERE [ID] > 700");
        store::Connection::ReleaseAll();
    }
    const testsupport::Contents fresh = testsupport::Examine(other, password());
    ASSERT_NE(fresh.fingerprint, old.fingerprint);
    maint::ZipFile(other, work.filePath("nightly.zip"));

    // One run to its end gives the moments of the staging folder.
    Window staged;
    int end = 0;
    {
        QProcess p;
        QElapsedTimer clock;
        clock.start();
        start(p);
        while (!p.waitForFinished(1)) {
            if (staging()) staged.see(int(clock.elapsed()));
            ASSERT_LT(clock.elapsed(), 60000);
        }
        end = int(clock.elapsed());
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        ASSERT_EQ(testsupport::Examine(db(), password()).fingerprint, fresh.fingerprint);
    }
    ASSERT_TRUE(staged.seen()) << "the staging folder was never seen";

    const int n = qEnvironmentVariableIntValue("TROVEX2_KILL_ROUNDS") > 0
                      ? qEnvironmentVariableIntValue("TROVEX2_KILL_ROUNDS")
                      : 100;
    std::mt19937 random(20261213);
    int oldSeen = 0, newSeen = 0, inStaging = 0;
    for (int kill = 0; kill < n; ++kill) {
        putBackOriginal();
        const Window aim = kill % 3 == 0 ? Window{0, end} : staged;
        const int delay = aim.from + int(random() % unsigned(aim.to - aim.from + 20));
        QProcess p;
        start(p);
        ASSERT_TRUE(p.waitForStarted());
        QThread::msleep(delay);
        if (staging()) ++inStaging;
        p.kill();  // SIGKILL, and only while it runs: a finished one has no pid left to aim at
        ASSERT_TRUE(p.waitForFinished(10000));
        const testsupport::Contents after = testsupport::Examine(db(), password());
        ASSERT_EQ(after.integrity, "ok") << "kill " << kill;
        ASSERT_TRUE(after.fingerprint == old.fingerprint || after.fingerprint == fresh.fingerprint)
            << "kill " << kill;
        (after.fingerprint == old.fingerprint ? oldSeen : newSeen)++;
        EXPECT_FALSE(QFileInfo::exists(db() + "-journal")) << "kill " << kill;
        store::Connection::ReleaseAll();
    }

    putBackOriginal();
    QProcess p;
    start(p);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(testsupport::Examine(db(), password()).fingerprint, fresh.fingerprint);
    EXPECT_FALSE(staging()) << "a restore clears what a killed one left";
    std::printf(
        "Restore: %d kills; one run %d ms, staging %d-%d ms; %d fell while staging; the old catalogue "
        "after %d, the new one after %d\n",
        n, end, staged.from, staged.to, inStaging, oldSeen, newSeen);
    EXPECT_GT(inStaging, 0) << "the kills never hit the staging";
    EXPECT_GT(oldSeen, 0);
}
