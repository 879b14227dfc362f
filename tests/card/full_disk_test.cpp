// A full disk while a card is saved, while a folder of MP3 files is imported and while a file is
// chosen for an element: the save fails with a message that names the reason and keeps every card as
// it was (and succeeds once there is room); the import gives rows only for the files it copied whole
// and names the others with the reason; a chosen file is refused with the reason; no half file is
// left in the category folder. Each runs on a full small tmpfs (skipped without the right to mount)
// and under a file size limit (everywhere); see SmallDisk.h.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include "CatalogueState.h"
#include "SmallDisk.h"
#include "TestSupport.h"
#include "card/CardLoader.h"
#include "card/CardSaver.h"
#include "card/FolderImport.h"
#include "card/frmElemento.h"
#include "frame/Folders.h"
#include "store/RecordSource.h"
#include "ui/ModalDriver.h"
#include "ui/MsgDialogs.h"

namespace {

using testsupport::SmallDisk;

class FullDisk : public ::testing::TestWithParam<SmallDisk::Kind> {
protected:
    testsupport::TempInstallation install;
    SmallDisk disk{GetParam()};
    QString db() const { return frame::folders().catalogueDatabase; }
    QString password() const { return frame::folders().databasePassword; }

    void SetUp() override {
        if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
    }
    void TearDown() override { store::Connection::ReleaseAll(); }
};

card::ElementLists elements(const QString& prefix, int count) {
    card::ElementLists lists;
    for (int i = 0; i < count; ++i)
        lists.of(1 + i % card::kKinds)
            .push_back({QStringLiteral("%1 #%2").arg(prefix).arg(i), QString(200, 'b'), "c", "d", "e", "f",
                        "g", ""});
    return lists;
}

card::StoreOutcome save(store::RecordSource& dcMain, store::RecordSource& dcSupport, int id,
                        const QString& title, const card::ElementLists& lists) {
    card::CardValues values;
    EXPECT_TRUE(card::LoadCardRow(dcMain, id, values));
    card::SaveRequest r;
    r.isNew = id == 0;
    r.category = 1;
    r.card = id;
    r.values = {{"sMain1", title}, {"sDescrizione1", title}};
    r.elements = &lists;
    r.today = QDate(2026, 12, 12);
    return card::SaveCard(dcMain, dcSupport, r);
}

TEST_P(FullDisk, ACardSaveFailsWithTheReasonAndKeepsEveryCard) {
    // The user's folder, with the catalogue, lives on the small disk (the same path leads there).
    const QString folder = QFileInfo(db()).path();
    ASSERT_TRUE(testsupport::CopyTree(folder, disk.file("kupro")));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(disk.file("kupro"), folder));

    store::RecordSource dcMain{"dcMain"}, dcSupport{"dcSupport"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(save(dcMain, dcSupport, 0, QStringLiteral("Card %1").arg(i), elements("old", 300)).ok);
    dcMain.close();
    dcSupport.close();
    const testsupport::Contents before = testsupport::Examine(db(), password());
    ASSERT_EQ(before.integrity, "ok");

    // A new version of card 2 with many more elements than before: the file must grow.
    const card::ElementLists bigger = elements("new", 1500);
    const qint64 size = QFileInfo(db()).size();
    disk.fill(16 * 1024, size);
    const card::StoreOutcome full = save(dcMain, dcSupport, 2, "Card 2, new", bigger);
    disk.relieve();
    EXPECT_FALSE(full.ok);
    EXPECT_TRUE(testsupport::NamesTheFullDisk(full.errorDescription)) << full.errorDescription.toStdString();
    std::printf("the save said: [%d] %s\n", full.errorNumber, qPrintable(full.errorDescription));
    dcMain.close();
    dcSupport.close();
    store::Connection::ReleaseAll();

    const testsupport::Contents after = testsupport::Examine(db(), password());
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.fingerprint, before.fingerprint) << "a card changed";

    // With room again, the same save goes through.
    const card::StoreOutcome roomy = save(dcMain, dcSupport, 2, "Card 2, new", bigger);
    EXPECT_TRUE(roomy.ok) << roomy.errorDescription.toStdString();
    dcMain.close();
    dcSupport.close();
    store::Connection::ReleaseAll();
    EXPECT_EQ(testsupport::Examine(db(), password()).integrity, "ok");
}

TEST_P(FullDisk, AFolderImportKeepsOnlyWholeCopiesAndNamesTheRest) {
    QTemporaryDir source;
    // Not really MP3 files, which the import still takes (a row with what the reader found).
    QList<QByteArray> contents;
    for (int i = 0; i < 4; ++i) {
        contents << QByteArray(256 * 1024, char('a' + i));
        QFile f(source.filePath(QStringLiteral("track%1.mp3").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents.last());
    }
    const QString catPath = disk.file("cat/1");
    ASSERT_TRUE(QDir().mkpath(catPath));

    // Room for one file and a half on the tmpfs; files of at most half a file under the limit.
    disk.fill(384 * 1024, 128 * 1024);
    card::Mp3FolderImport import(source.path(), catPath);
    QList<QStringList> rows;
    for (const QString& file : import.files())
        if (const QStringList row = import.importFile(file); !row.isEmpty()) rows << row;
    disk.relieve();
    const QStringList& failed = import.failed();

    EXPECT_EQ(rows.size() + failed.size(), 4);
    EXPECT_GE(failed.size(), 2) << "the disk was not full";
    ASSERT_EQ(import.failureReasons().size(), failed.size());
    for (const QString& reason : import.failureReasons())
        EXPECT_TRUE(testsupport::NamesTheFullDisk(reason)) << reason.toStdString();
    // Every row names a whole copy; the category folder holds nothing else.
    QStringList copied;
    for (const QStringList& row : rows) {
        const QString name = QFileInfo(QString(row.value(7)).replace('\\', '/')).fileName();
        copied << name;
        QFile f(catPath + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(f.readAll() == contents[name.mid(5, 1).toInt()]) << name.toStdString();
    }
    EXPECT_EQ(QDir(catPath).entryList(QDir::Files | QDir::Hidden, QDir::Name), copied);
    for (const QString& file : failed) EXPECT_FALSE(copied.contains(QFileInfo(file).fileName()));
}

TEST_P(FullDisk, AFileChosenForAnElementIsRefusedWithTheReason) {
    QTemporaryDir source;
    const QString chosen = source.filePath("Concert.avi");
    {
        QFile f(chosen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1024 * 1024, 'v'));
    }
    const QString catPath = disk.file("cat/4");
    ASSERT_TRUE(QDir().mkpath(catPath));
    card::frmElemento editor;
    editor.setCatPath(catPath);
    editor.setIDTipo(4);
    editor.sbEdit({"Live", "", "", "", "", "", "", "usr\\kupro\\cat\\4\\old.avi"});

    QString told;
    testmodal::WhenModal([&told](QWidget* m) {
        if (auto* box = qobject_cast<ui::frmMsgError*>(m)) told = box->lblMsg()->text();
        testmodal::PressKey(m, Qt::Key_Return);
    });
    disk.fill(64 * 1024, 64 * 1024);
    editor.sbTakeFile(chosen);
    disk.relieve();
    EXPECT_TRUE(told.contains("concert.avi (") || told.contains("Concert.avi (")) << told.toStdString();
    EXPECT_TRUE(testsupport::NamesTheFullDisk(told)) << told.toStdString();
    EXPECT_EQ(editor.Row().value(7), "usr\\kupro\\cat\\4\\old.avi");
    EXPECT_EQ(QDir(catPath).entryList(QDir::Files | QDir::Hidden), QStringList()) << "a half file was left";
}

INSTANTIATE_TEST_SUITE_P(Card, FullDisk, ::testing::Values(SmallDisk::kTmpfs, SmallDisk::kFileSizeLimit),
                         [](const auto& info) {
                             return std::string(testsupport::SmallDiskName(info.param));
                         });

}  // namespace
