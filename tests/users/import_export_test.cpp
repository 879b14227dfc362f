// The import-export window: the folder choice, export, import after the confirmation (and nothing
// when it is declined), the report of bad rows, Escape and close requests.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "store/Connection.h"
#include "store/RecordSource.h"
#include "ui/ModalDriver.h"
#include "users/frmImportExport.h"

namespace {

// Each test gets a fresh installation, an empty temporary folder and a shown window. The window's
// folder dialog always answers the temporary folder with a trailing slash. cards() is the highest
// card ID, which these tests read as 0 when the table is empty. TearDown releases the database
// connections.
class ImportExportTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    QTemporaryDir work;
    users::frmImportExport w;
    void SetUp() override {
        frame::sbLoadMessages();
        w.folderDialog = [this](QWidget*, const QString&) { return work.path() + "/"; };
        w.sbInit();
        w.show();
    }
    void TearDown() override { store::Connection::ReleaseAll(); }
    int cards() { return store::MaxId("tblSchede", "ID"); }
    // Answers the next modal dialog with a key and returns its text through `seen`.
    void answer(int key, QString* seen = nullptr) {
        testmodal::WhenModal([key, seen](QWidget* box) {
            if (seen) *seen = box->findChild<QLabel*>("lblMsg")->text();
            testmodal::PressKey(box, key);
        });
    }
};

}  // namespace

TEST_F(ImportExportTest, ExportThenImportAfterTheConfirmationAddsTheCardsAgain) {
    // A single card with ID 1 is written straight into the catalogue, so the export has exactly
    // one row.
    store::Connection::Open(frame::folders().catalogueDatabase, frame::folders().databasePassword)
        ->Execute("INSERT INTO [tblSchede] ([ID], [IDCategoria], [sMain1]) VALUES (1, 1, 'One')");
    // Pressing the folder's label asks the folder dialog, as the browse button does.
    QTest::mousePress(w.findChild<QLabel*>("lblCartella"), Qt::LeftButton);
    EXPECT_EQ(QDir::fromNativeSeparators(w.txtCartella()->text()), work.path() + "/");
    QString info;
    answer(Qt::Key_Return, &info);
    EXPECT_TRUE(w.sbExport());
    // The information message gives the number of exported rows, here 1.
    EXPECT_TRUE(info.contains("1")) << info.toStdString();
    EXPECT_TRUE(QFile::exists(work.filePath("tblSchede.csv")));

    QSignalSpy imported(&w, &users::frmImportExport::imported);
    answer(Qt::Key_Escape);  // declined: nothing is written
    EXPECT_FALSE(w.sbImport());
    EXPECT_EQ(cards(), 1);
    testmodal::WhenModal([](QWidget* confirm) {
        testmodal::PressKey(confirm, Qt::Key_Return);
        // The second handler is armed from inside the confirmation, so it answers the message that
        // comes after the confirmation rather than the confirmation itself.
        testmodal::WhenModal([](QWidget* done) { testmodal::PressKey(done, Qt::Key_Return); }, confirm);
    });
    EXPECT_TRUE(w.sbImport());
    // The highest ID becomes 2, so the exported row was added beside card 1 and did not replace
    // it.
    EXPECT_EQ(cards(), 2);
    EXPECT_EQ(imported.count(), 1);
}

TEST_F(ImportExportTest, BadRowsAreListedAndAnEmptyFolderIsAskedFor) {
    QString report;
    answer(Qt::Key_Return, &report);
    // The folder has no CSV file yet, so the import fails and the message reports the omission.
    EXPECT_FALSE(w.sbImport());
    EXPECT_TRUE(report.contains(frame::errOmesso)) << report.toStdString();

    QFile f(work.filePath("tblSchede.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ID,IDCategoria,sMain1\r\n1,0,zero\r\n");
    f.close();
    w.txtCartella()->setText(work.path());
    testmodal::WhenModal([&report](QWidget* confirm) {
        testmodal::PressKey(confirm, Qt::Key_Return);
        testmodal::WhenModal(
            [&report](QWidget* error) {
                report = error->findChild<QLabel*>("lblMsg")->text();
                testmodal::PressKey(error, Qt::Key_Return);
            },
            confirm);
    });
    EXPECT_FALSE(w.sbImport());
    EXPECT_TRUE(report.contains("» tblSchede.csv, line 2: IDCategoria")) << report.toStdString();
    // One bad row keeps the whole file out of the catalogue.
    EXPECT_EQ(cards(), 0);
}

TEST_F(ImportExportTest, EscapeAndACloseRequestCloseIt) {
    // Escape hides the window; then a close event is sent directly, and the pending events are run
    // before its effect is checked.
    testmodal::PressKey(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    w.show();
    QCloseEvent close;
    QApplication::sendEvent(&w, &close);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
}

// A long import shows its progress with Cancel; Cancel keeps the catalogue as it was.
TEST_F(ImportExportTest, CancelInTheProgressWindowKeepsTheCatalogueAsItWas) {
    QFile cardsFile(work.filePath("tblSchede.csv"));
    ASSERT_TRUE(cardsFile.open(QIODevice::WriteOnly));
    cardsFile.write("ID,IDCategoria,sMain1\r\n");
    // Twenty thousand rows keep the import running long enough to be cancelled. A delay of zero
    // shows the progress window at once.
    for (int i = 1; i <= 20000; ++i)
        cardsFile.write(QByteArray::number(i) + ",1,Card " + QByteArray::number(i) + "\r\n");
    cardsFile.close();
    w.txtCartella()->setText(work.path());
    w.progressDelayMs = 0;
    bool sawProgress = false;
    testmodal::WhenModal([&sawProgress](QWidget* confirm) {
        testmodal::PressKey(confirm, Qt::Key_Return);
        testmodal::WhenModal(
            [&sawProgress](QWidget* progress) {
                sawProgress = progress->objectName() == "frmImportProgress";
                // Cancel is called by name through the meta-object system. The message that
                // follows is then answered from a handler armed on the progress window.
                QMetaObject::invokeMethod(progress, "cancel");
                testmodal::WhenModal([](QWidget* done) { testmodal::PressKey(done, Qt::Key_Return); },
                                     progress);
            },
            confirm);
    });
    EXPECT_FALSE(w.sbImport());
    EXPECT_TRUE(sawProgress);
    // Cancelling leaves the table empty, so no rows read before the cancel were kept.
    EXPECT_EQ(cards(), 0);
}

TEST_F(ImportExportTest, TheBrowseButtonChoosesTheFolderAsTheCaptionDoes) {
    auto* browse = w.findChild<QToolButton*>("cmdSfoglia");
    ASSERT_TRUE(browse);
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(QDir::fromNativeSeparators(w.findChild<QLineEdit*>("txtCartella")->text()), work.path() + "/");
}
