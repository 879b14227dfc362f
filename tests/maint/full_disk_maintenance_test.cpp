// The maintenance tool's compaction, backup and restore on a full disk, through its real command line: the
// tool fails with a message that names the reason, the catalogue still opens whole, an earlier backup archive
// is kept as it was, nothing half-written is left behind, and once there is room again the operation
// succeeds. Each runs on a full small tmpfs (skipped without the right to mount) and under a file size limit
// (everywhere); see SmallDisk.h.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "CatalogueState.h"
#include "SmallDisk.h"
#include "TestSupport.h"
#include "frame/Folders.h"

namespace {

using testsupport::SmallDisk;

struct Outcome {
    int code = -1;
    QString err;
};

class FullDiskMaintenance : public ::testing::TestWithParam<SmallDisk::Kind> {
protected:
    testsupport::TempInstallation install;
    SmallDisk disk{GetParam()};
    QString db() const { return frame::folders().catalogueDatabase; }
    QString password() const { return frame::folders().databasePassword; }

    void SetUp() override {
        if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
        ASSERT_TRUE(QFile::copy(QStringLiteral(TROVEX2_PROGRAMS_DIR "/ardel"), install.file("ardel")));
        testsupport::Fill(db(), password(), 1500);
    }
    void TearDown() override { store::Connection::ReleaseAll(); }

    // The user's folder, with the catalogue, moves onto the small disk (the same path leads there).
    void catalogueOnTheDisk() {
        const QString folder = QFileInfo(db()).path();
        ASSERT_TRUE(testsupport::CopyTree(folder, disk.file("kupro")));
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(QFile::link(disk.file("kupro"), folder));
    }
    Outcome ardel(const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(disk.path());
        p.start(install.file("ardel"), args + QStringList{"--user", "kupro"});
        p.write("kupro\n");
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }
    // Runs the tool with the disk full: it fails, and its message names the full disk.
    void failsOnTheFullDisk(const QStringList& args, qint64 room, qint64 largestFile) {
        disk.fill(room, largestFile);
        const Outcome full = ardel(args);
        disk.relieve();
        EXPECT_EQ(full.code, 1) << full.err.toStdString();
        EXPECT_TRUE(testsupport::NamesTheFullDisk(full.err)) << full.err.toStdString();
        std::printf("the tool said: %s", qPrintable(full.err));
    }
    QStringList filesOnTheDisk() const {
        QStringList out;
        for (const QString& name :
             QDir(disk.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            out << name;
        for (const QString& name :
             QDir(disk.file("kupro")).entryList({"dbTrovex2*"}, QDir::Files, QDir::Name))
            out << name;
        out.removeAll(".filler");
        return out;
    }
};

TEST_P(FullDiskMaintenance, ACompactionFailsWithTheReasonAndKeepsTheCatalogue) {
    catalogueOnTheDisk();
    const testsupport::Contents before = testsupport::Examine(db(), password());
    ASSERT_EQ(before.integrity, "ok");
    const qint64 size = QFileInfo(db()).size();

    // Far less room than the compacted copy needs.
    failsOnTheFullDisk({"--compact"}, size / 4, size / 4);

    const testsupport::Contents after = testsupport::Examine(db(), password());
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.fingerprint, before.fingerprint);
    EXPECT_EQ(filesOnTheDisk(), QStringList{"dbTrovex2.mdb"}) << "nothing half-written is left";

    const Outcome roomy = ardel({"--compact"});
    EXPECT_EQ(roomy.code, 0) << roomy.err.toStdString();
    EXPECT_EQ(testsupport::Examine(db(), password()).fingerprint, before.fingerprint);
    EXPECT_LT(QFileInfo(db()).size(), size);
}

TEST_P(FullDiskMaintenance, ABackupOntoAFullDiskFailsWithTheReasonAndKeepsTheEarlierArchive) {
    // The catalogue stays where it is; the archive goes to the small disk, as onto a full stick.
    const testsupport::Contents before = testsupport::Examine(db(), password());
    const Outcome first = ardel({"--backup", "nightly.zip"});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    const QString archive = disk.file("nightly.zip");
    QFile earlier(archive);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray earlierBytes = earlier.readAll();
    earlier.close();
    ASSERT_EQ(testsupport::CheckArchive(archive, "dbTrovex2.mdb", password(), before.fingerprint), "");

    // The compaction before the archive still fits (the file is compact already, so its copy is as
    // large as the file); the archive, a little larger than the file, does not.
    const qint64 size = QFileInfo(db()).size();
    failsOnTheFullDisk({"--backup", "nightly.zip"}, size / 4, size + 16);

    QFile kept(archive);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll() == earlierBytes) << "the earlier archive was changed";
    EXPECT_EQ(filesOnTheDisk(), QStringList{"nightly.zip"}) << "nothing half-written is left";
    const testsupport::Contents after = testsupport::Examine(db(), password());
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.fingerprint, before.fingerprint);

    const Outcome roomy = ardel({"--backup", "nightly.zip"});
    EXPECT_EQ(roomy.code, 0) << roomy.err.toStdString();
    EXPECT_EQ(testsupport::CheckArchive(archive, "dbTrovex2.mdb", password(), before.fingerprint), "");
}

TEST_P(FullDiskMaintenance, ARestoreOntoAFullDiskFailsWithTheReasonAndKeepsTheCatalogue) {
    catalogueOnTheDisk();
    const Outcome backup = ardel({"--backup", "nightly.zip"});
    ASSERT_EQ(backup.code, 0) << backup.err.toStdString();
    // The catalogue changes after the backup, so the restore would bring back the earlier state.
    store::Connection::Open(db(), password())
        ->Execute(QStringLiteral("DELETE FROM [tblSchede] WHERE [ID] % 5 = 0"));
    store::Connection::ReleaseAll();
    const testsupport::Contents before = testsupport::Examine(db(), password());
    store::Connection::ReleaseAll();
    const qint64 size = QFileInfo(db()).size();

    failsOnTheFullDisk({"--restore", "nightly.zip", "--to", QFileInfo(db()).path()}, size / 4, size / 4);

    const testsupport::Contents after = testsupport::Examine(db(), password());
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.fingerprint, before.fingerprint) << "the catalogue was changed by a failed restore";
    EXPECT_EQ(filesOnTheDisk(), (QStringList{"nightly.zip", "dbTrovex2.mdb"}))
        << "nothing half-written is left";
    store::Connection::ReleaseAll();

    const Outcome roomy = ardel({"--restore", "nightly.zip", "--to", QFileInfo(db()).path()});
    EXPECT_EQ(roomy.code, 0) << roomy.err.toStdString();
    EXPECT_NE(testsupport::Examine(db(), password()).fingerprint, before.fingerprint)
        << "the restore brought back the backed-up catalogue";
}

INSTANTIATE_TEST_SUITE_P(Ardel, FullDiskMaintenance,
                         ::testing::Values(SmallDisk::kTmpfs, SmallDisk::kFileSizeLimit),
                         [](const auto& info) {
                             return std::string(testsupport::SmallDiskName(info.param));
                         });

}  // namespace
