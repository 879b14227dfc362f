// The maintenance window: its states, the ZIP and folder choices, Escape and close requests, and an
// operation run from the window with its progress and messages.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "maint/ArdelTexts.h"
#include "maint/frmArdel.h"
#include "store/Connection.h"

namespace {

// Records the guide text every time the label paints.
class PaintWatch : public QObject {
public:
    // Texts in paint order, with repeats whenever the label paints the same text again.
    QStringList texts;
    // Returning false lets the paint go ahead; the cast relies on the filter being installed only
    // on a QLabel.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) texts << static_cast<QLabel*>(o)->text();
        return false;
    }
};

// One recorded messageBox call, kept in place of a modal box.
struct Box {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// Members are constructed in declaration order, so the temporary installation and work folder
// exist before the window and outlive it. Every dialog hook is replaced by a lambda driven by the
// next* fields, so no modal dialog blocks a test.
class ArdelWindowTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    QTemporaryDir work;
    maint::frmArdel w;
    std::vector<Box> boxes;
    QString nextSave;
    QString nextOpen;
    QStringList questions;
    // Returned by every confirmation; a test sets it to false to refuse.
    bool answer = true;
    QString nextFolder;
    QStringList guidesWhileRunning;

    void SetUp() override {
        // Messages are loaded and the hooks set before sbInit, so initialisation already sees the
        // language texts and the replaced dialogs.
        frame::sbLoadMessages();
        w.saveDialog = [this](QWidget*, const QString& filter) {
            // Both file dialogs must receive the filter in the pipe form "Backup (*.zip)|*.zip".
            EXPECT_EQ(filter, "Backup (*.zip)|*.zip");
            return nextSave;
        };
        w.openDialog = [this](QWidget*, const QString& filter) {
            EXPECT_EQ(filter, "Backup (*.zip)|*.zip");
            return nextOpen;
        };
        w.confirmBox = [this](const QString&, const QString& text) {
            questions << text;
            return answer;
        };
        // An empty nextFolder acts as a cancelled folder dialog.
        w.folderDialog = [this](QWidget*, const QString&) { return nextFolder; };
        w.messageBox = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
            boxes.push_back({icon, title, text});
        };
        w.sbInit();
        w.show();
    }
    // TearDown runs before the members are destroyed, so store connections are released while the
    // temporary installation still exists.
    void TearDown() override { store::Connection::ReleaseAll(); }
    // Captions act on mouse press, so they are pressed rather than clicked.
    void press(const char* label) { QTest::mousePress(w.label(label), Qt::LeftButton); }
    void click(const char* button) { QTest::mouseClick(w.button(button), Qt::LeftButton); }
};

}  // namespace

TEST_F(ArdelWindowTest, StartsIdleWithTheUsersDatabaseAndTheLanguagesCaptions) {
    EXPECT_EQ(w.objectName(), "frmArdel");
    EXPECT_EQ(w.size(), QSize(525, 325));
    EXPECT_EQ(w.Operation(), maint::kIdle);
    // The box shows native separators, so it is normalised before comparing.
    EXPECT_EQ(QDir::fromNativeSeparators(w.txtMDBFile()->text()), frame::folders().catalogueDatabase);
    EXPECT_TRUE(w.txtMDBFile()->isReadOnly());
    EXPECT_EQ(w.button("cmdFine")->text(), "Exit");
    EXPECT_EQ(w.windowTitle(), w.label("lblFrmTitle")->text());
    EXPECT_FALSE(w.button("cmdInizio")->isEnabled());
    EXPECT_EQ(w.lblAssistente()->text(), maint::GuideIdle());
}

TEST_F(ArdelWindowTest, BackupChoiceAppendsZipRestoreIgnoresOtherNamesAndACancelledFolderClearsThePath) {
    // The window is active and the focus sits on cmdBackup, so when that button disables itself
    // the focus has to move somewhere, and the check below sees where.
    w.activateWindow();
    w.button("cmdBackup")->setFocus();
    click("cmdBackup");
    EXPECT_EQ(w.Operation(), maint::kBackup);
    // The disabled command gives no text box its focus with the text selected.
    for (QLineEdit* box : {w.txtMDBFile(), w.txtZIPFile(), w.txtPath()}) EXPECT_FALSE(box->hasSelectedText());
    EXPECT_FALSE(w.label("lblPath")->isEnabled());
    // The dialog returns a name already ending in ".ZIP", which is kept unchanged.
    nextSave = work.filePath("night.ZIP");
    press("lblZIPFile");
    EXPECT_EQ(QDir::fromNativeSeparators(w.txtZIPFile()->text()), work.filePath("night.ZIP"));
    EXPECT_TRUE(w.button("cmdInizio")->isEnabled());

    click("cmdAnnulla");
    EXPECT_EQ(w.Operation(), maint::kIdle);
    EXPECT_FALSE(w.txtZIPFile()->text().isEmpty()) << "the boxes keep their contents";
    click("cmdRipristina");
    // Restore ignores a name without a .zip suffix and leaves the earlier text in the box.
    nextOpen = work.filePath("other.rar");
    press("lblZIPFile");
    EXPECT_EQ(QDir::fromNativeSeparators(w.txtZIPFile()->text()), work.filePath("night.ZIP"));
    // A folder with a trailing slash is accepted and enables Start.
    nextFolder = work.path() + "/";
    press("lblPath");
    EXPECT_TRUE(w.button("cmdInizio")->isEnabled());
    // An empty result acts as a cancelled dialog: it clears the path and turns Start off.
    nextFolder.clear();
    press("lblPath");
    EXPECT_TRUE(w.txtPath()->text().isEmpty());
    EXPECT_FALSE(w.button("cmdInizio")->isEnabled());
}

// From compact, Escape asks to end once and a close request asks again. While running, the close
// is refused, the window stays visible and Escape is ignored.
TEST_F(ArdelWindowTest, EscapeAndACloseRequestEndTheToolButNotWhileRunning) {
    QSignalSpy ended(&w, &maint::frmArdel::endRequested);
    click("cmdCompatta");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(ended.count(), 1);
    QCloseEvent close;
    QApplication::sendEvent(&w, &close);
    // processEvents lets any queued emission arrive before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.count(), 2);

    w.setOperation(maint::kRunning);
    QCloseEvent refused;
    QApplication::sendEvent(&w, &refused);
    QCoreApplication::processEvents();
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(ended.count(), 2);
}

TEST_F(ArdelWindowTest, ABackupFromTheWindowShowsProgressAndSucceeds) {
    click("cmdBackup");
    // Chosen without a suffix; the archive must appear as from-window.zip.
    nextSave = work.filePath("from-window");
    press("lblZIPFile");
    PaintWatch watch;
    w.lblAssistente()->installEventFilter(&watch);
    // Return starts the operation while the watch records every paint of the guide label.
    QTest::keyClick(&w, Qt::Key_Return);
    // The window kept painting while it worked, with the share done.
    EXPECT_TRUE(watch.texts.contains(maint::GuideRunning() + " 100 %"))
        << watch.texts.join(" | ").toStdString();
    // More than two paints with the running guide means the label repainted during the work, not
    // only at its end.
    EXPECT_GT(watch.texts.filter(maint::GuideRunning()).size(), 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[0].title, "Ardel");
    EXPECT_EQ(boxes[0].text, maint::Succeeded());
    EXPECT_TRUE(QFile::exists(work.filePath("from-window.zip")));
    EXPECT_EQ(w.Operation(), maint::kIdle);
}

// Restoring from a file that is not a ZIP gives two boxes, the critical error first and then the
// failure. The window stays in restore with Start enabled, so the user can try again.
TEST_F(ArdelWindowTest, AFailedRestoreShowsTheErrorThenTheFailureAndStaysInItsState) {
    click("cmdRipristina");
    QFile bad(work.filePath("bad.zip"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a zip");
    bad.close();
    nextOpen = bad.fileName();
    press("lblZIPFile");
    nextFolder = work.filePath("to/");
    press("lblPath");
    click("cmdInizio");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].title, maint::ErrorTitle());
    // The number leads the text, in words.
    const QString first = boxes[0].text.section('\n', 0, 0);
    bool isNumber = false;
    // Every non-digit is removed from the first line to recover the number, and that line must
    // then equal ErrorNumber(number) exactly.
    const int number = QString(first).remove(QRegularExpression(QStringLiteral("[^0-9]"))).toInt(&isNumber);
    EXPECT_TRUE(isNumber && first == maint::ErrorNumber(number)) << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[1].title, maint::FailedTitle());
    EXPECT_EQ(boxes[1].text, maint::Failed());
    EXPECT_EQ(w.Operation(), maint::kRestore);
    EXPECT_TRUE(w.button("cmdInizio")->isEnabled());
}

TEST_F(ArdelWindowTest, TypedPathsEnableStartAsChosenOnesDoAndNeverNameTheCatalogue) {
    click("cmdBackup");
    QTest::keyClicks(w.txtZIPFile(), work.filePath("typed"));
    EXPECT_TRUE(w.button("cmdInizio")->isEnabled());
    // Edited to name the catalogue, or a file beside it: Start goes off again.
    w.txtZIPFile()->selectAll();
    // Typing over the selection replaces the whole text with the catalogue's own path.
    QTest::keyClicks(w.txtZIPFile(), frame::folders().catalogueDatabase);
    EXPECT_FALSE(w.button("cmdInizio")->isEnabled());
    w.txtZIPFile()->selectAll();
    // A file beside the catalogue is refused as well.
    QTest::keyClicks(w.txtZIPFile(), QFileInfo(frame::folders().catalogueDatabase).path() + "/b.zip");
    EXPECT_FALSE(w.button("cmdInizio")->isEnabled());
    w.txtZIPFile()->selectAll();
    QTest::keyClicks(w.txtZIPFile(), work.filePath("typed"));
    // The typed name has no suffix, so the backup is written as typed.zip.
    click("cmdInizio");
    ASSERT_EQ(boxes.size(), 1u) << boxes.back().text.toStdString();
    EXPECT_TRUE(QFile::exists(work.filePath("typed.zip")));

    // A restore over the catalogue asks first, naming it; "no" changes nothing.
    click("cmdRipristina");
    w.txtZIPFile()->clear();
    // Typed in upper case; Start stays off only because no folder has been given yet.
    QTest::keyClicks(w.txtZIPFile(), work.filePath("typed.ZIP"));
    EXPECT_FALSE(w.button("cmdInizio")->isEnabled()) << "no folder yet";
    QTest::keyClicks(w.txtPath(), QFileInfo(frame::folders().catalogueDatabase).path());
    EXPECT_TRUE(w.button("cmdInizio")->isEnabled());
    w.txtZIPFile()->selectAll();
    QTest::keyClicks(w.txtZIPFile(), work.filePath("typed.zip"));
    // The refusal is prepared and the earlier success box is dropped, so an empty list afterwards
    // proves nothing ran.
    answer = false;
    boxes.clear();
    click("cmdInizio");
    ASSERT_EQ(questions.size(), 1);
    // The question must name the catalogue with native separators.
    EXPECT_TRUE(questions[0].contains(QDir::toNativeSeparators(frame::folders().catalogueDatabase)))
        << questions[0].toStdString();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(w.Operation(), maint::kRestore);
    answer = true;
    click("cmdInizio");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
    // The success text names a file containing ".before-restore-".
    EXPECT_TRUE(boxes[0].text.contains(".before-restore-")) << boxes[0].text.toStdString();
}

// Beside each path box a browse button does what the box's caption does, and only while it can.
TEST_F(ArdelWindowTest, TheBrowseButtonsDoWhatTheCaptionsDoWhileTheCaptionsCan) {
    // Every browse button has the objectName "cmdSfoglia", so each is matched to its box by
    // vertical centre, within 2 pixels.
    const auto buttons = w.findChildren<QToolButton*>("cmdSfoglia");
    auto beside = [&](const QLineEdit* box) -> QToolButton* {
        for (QToolButton* b : buttons)
            if (std::abs(b->geometry().center().y() - box->geometry().center().y()) <= 2) return b;
        return nullptr;
    };
    QToolButton* zip = beside(w.txtZIPFile());
    QToolButton* path = beside(w.txtPath());
    ASSERT_TRUE(zip && path);
    // When idle, both browse buttons are off.
    EXPECT_FALSE(zip->isEnabled());
    EXPECT_FALSE(path->isEnabled());

    click("cmdRipristina");
    ASSERT_TRUE(zip->isEnabled() && path->isEnabled());
    nextOpen = work.filePath("night.zip");
    QTest::mouseClick(zip, Qt::LeftButton);
    EXPECT_EQ(QDir::fromNativeSeparators(w.txtZIPFile()->text()), work.filePath("night.zip"));
    nextFolder = work.filePath("to");
    QTest::mouseClick(path, Qt::LeftButton);
    EXPECT_EQ(QDir::fromNativeSeparators(w.txtPath()->text()), work.filePath("to"));

    click("cmdAnnulla");
    click("cmdBackup");
    EXPECT_TRUE(zip->isEnabled());
    EXPECT_FALSE(path->isEnabled()) << "a backup has no folder to restore into";
}
