// The export window as the user drives it: the template list and preview, the destination choice,
// the checks before exporting, OK, Cancel, the keys and a close request from the window manager.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "output/html/frmHtml.h"
#include "ui/ModalDriver.h"
#include "ui/MsgDialogs.h"
#include "ui/SkinHolder.h"

using namespace output::html;

namespace {

class ExportWindow : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every test shares one temporary installation with its
    // messages and skin loaded; it is deleted only in TearDownTestSuite.
    static void SetUpTestSuite() {
        install = new testsupport::TempInstallation;
        frame::sbLoadMessages();
        ui::SkinHolder().sbLoadSkin();
    }
    static void TearDownTestSuite() { delete install; }
    static testsupport::TempInstallation* install;

    std::unique_ptr<frmHtml> window;
    QStringList exports;  // "template|destination" of every export run
    // The fake exporter returns this on every call; a test sets its fields before OK to choose the
    // outcome the window must report.
    ExportResult result;

    // Tests call this again to get a second window: the unique_ptr replaces and destroys the old
    // one, but exports and result are kept, so exports gathers every run in the test.
    void SetUp() override {
        window = std::make_unique<frmHtml>();
        // Records the call instead of writing files; capturing this makes every window built by
        // SetUp report into the same exports list.
        window->setExporter([this](const QString& templatePath, const QString& destination) {
            exports << templatePath + "|" + destination;
            return result;
        });
        // Never the platform's folder choice: tests choose without a dialog.
        window->setFolderChoice([](QWidget*, const QString&) { return QString("/tmp/pages/"); });
        // Fills the template list, selecting the first row as
        // ListsTheInstalledTemplatesAndPreviewsTheFirst expects.
        window->sbInit();
        window->show();
    }

    // Runs an action that shows an error dialog; returns the dialog's text and closes it.
    QString ErrorShownBy(const std::function<void()>& action) {
        // A shared pointer because the callback is copied into WhenModal yet must write into the
        // string this function returns.
        auto seen = std::make_shared<QString>();
        // Registered before the action runs, since the error dialog is modal: the callback reads
        // its text and presses Return to close it.
        testmodal::WhenModal(
            [seen](QWidget* modal) {
                // Any other modal is still closed with Return but leaves the text empty, so the
                // caller's check of the text fails.
                if (auto* dialog = qobject_cast<ui::frmMsgBase*>(modal)) *seen = dialog->lblMsg()->text();
                testmodal::PressKey(modal, Qt::Key_Return);
            },
            window.get());
        action();
        return *seen;
    }
};
testsupport::TempInstallation* ExportWindow::install = nullptr;

// Three template folders are installed; each path is the templates folder, the name and a slash,
// e.g. templates + "Dark/".
TEST_F(ExportWindow, ListsTheInstalledTemplatesAndPreviewsTheFirst) {
    EXPECT_EQ(window->objectName(), "frmHtml");
    ASSERT_EQ(window->lvwLst()->count(), 3);
    EXPECT_EQ(window->lvwLst()->item(0)->text(), "Dark");
    EXPECT_EQ(window->lvwLst()->item(1)->text(), "Light");
    EXPECT_EQ(window->lvwLst()->item(2)->text(), "Printable");
    EXPECT_EQ(window->lvwLst()->currentRow(), 0);
    EXPECT_EQ(window->selectedTemplatePath(), frame::folders().templates + "Dark/");
    EXPECT_TRUE(window->imgPreview()->hasPicture());
    EXPECT_TRUE(window->btnOK()->isEnabled());
    EXPECT_EQ(window->findChild<QLabel*>("lblFrmTitle")->text(), "HTML export");
    EXPECT_EQ(window->lblDestinazione()->text(), "Destination folder");
    EXPECT_FALSE(window->lblDestinazione()->toolTip().isEmpty());
    EXPECT_TRUE(window->txtDestinazione()->text().isEmpty());
    EXPECT_TRUE(window->txtDestinazione()->isReadOnly());

    // Changing the row changes both the template path and the preview.
    window->lvwLst()->setCurrentRow(2);
    EXPECT_EQ(window->selectedTemplatePath(), frame::folders().templates + "Printable/");
    EXPECT_TRUE(window->imgPreview()->hasPicture());
}

// The folder choice is called with the window as owner and the label's text as title, and a slash
// is added to its answer: "/home/user/pages" becomes "/home/user/pages/".
TEST_F(ExportWindow, TheDestinationLabelOpensTheFolderChoice) {
    QStringList titles;
    QString answer = "/home/user/pages";
    window->setFolderChoice([&](QWidget* owner, const QString& title) {
        EXPECT_EQ(owner, window.get());
        titles << title;
        return answer;
    });
    QTest::mousePress(window->lblDestinazione(), Qt::RightButton);  // any mouse button
    EXPECT_EQ(titles, QStringList{"Destination folder"});
    EXPECT_EQ(window->txtDestinazione()->text(), "/home/user/pages/");
    answer.clear();  // cancelled: the box keeps its text
    QTest::mousePress(window->lblDestinazione(), Qt::LeftButton);
    EXPECT_EQ(window->txtDestinazione()->text(), "/home/user/pages/");
}

// With nothing chosen, OK shows an input error naming the destination field, exports nothing and
// keeps the window open.
TEST_F(ExportWindow, AnEmptyDestinationIsReportedAndNothingIsExported) {
    const QString text = ErrorShownBy([&] { window->onOK(); });
    EXPECT_TRUE(text.startsWith(frame::errImmissione)) << text.toStdString();
    EXPECT_TRUE(text.contains("Destination folder " + frame::errOmesso)) << text.toStdString();
    EXPECT_TRUE(exports.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

// The answer lacks the slash, so the window turns it into templates + "Dark/", which is the
// selected template's own folder.
TEST_F(ExportWindow, TheTemplatesOwnFolderIsRefused) {
    window->setFolderChoice([](QWidget*, const QString&) { return frame::folders().templates + "Dark"; });
    window->chooseDestination();
    const QString text = ErrorShownBy([&] { window->onOK(); });
    EXPECT_TRUE(text.startsWith(frame::errOrigDest)) << text.toStdString();
    EXPECT_TRUE(text.endsWith("HTML export"));
    EXPECT_TRUE(exports.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

// Row 1 is "Light"; the destination comes from the fixture's fixed folder choice, "/tmp/pages/".
TEST_F(ExportWindow, OkAndEnterExportWithTheChosenTemplateAndFolder) {
    window->chooseDestination();
    window->lvwLst()->setCurrentRow(1);
    testmodal::PressKey(window->lvwLst(), Qt::Key_Return);
    EXPECT_EQ(exports, QStringList{frame::folders().templates + "Light/|/tmp/pages/"});
    EXPECT_FALSE(window->isVisible());

    // A new window, but the same exports list, so the second run makes it two entries.
    SetUp();
    window->chooseDestination();
    QTest::mousePress(window->btnOK(), Qt::LeftButton);
    EXPECT_EQ(exports.size(), 2);
    EXPECT_FALSE(window->isVisible());
}

// The window closes even when the export fails, after showing the message for PageNotWritten with
// the system's reason.
TEST_F(ExportWindow, AFailedExportIsReported) {
    window->chooseDestination();
    result.status = ExportResult::Status::PageNotWritten;
    result.path = "/tmp/pages/x/index.htm";
    result.reason = "No space left on device";
    const QString text = ErrorShownBy([&] { window->onOK(); });
    EXPECT_TRUE(text.startsWith("The page could not be written.")) << text.toStdString();
    EXPECT_TRUE(text.contains("No space left on device"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ExportWindow, CancelEscapeAndAWindowManagerCloseExportNothing) {
    window->chooseDestination();
    QTest::mousePress(window->btnCancel(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());

    SetUp();
    window->chooseDestination();
    testmodal::PressKey(window->lvwLst(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    SetUp();
    window->chooseDestination();
    // Sent synchronously, so the window has handled the close request before the checks below.
    QCloseEvent close;
    QCoreApplication::sendEvent(window.get(), &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_TRUE(exports.isEmpty());
}

// The list is read while SetUp builds the window, so putting the templates folder back right after
// SetUp leaves this window empty and later tests unaffected.
TEST_F(ExportWindow, WithoutTemplatesOkStaysDisabled) {
    QTemporaryDir empty;
    const QString saved = frame::folders().templates;
    frame::folders().templates = empty.path() + "/";
    SetUp();
    frame::folders().templates = saved;
    EXPECT_EQ(window->lvwLst()->count(), 0);
    EXPECT_FALSE(window->btnOK()->isEnabled());
    EXPECT_FALSE(window->imgPreview()->hasPicture());
    window->chooseDestination();
    // OK with no template does nothing: no export, and the window stays open.
    window->onOK();
    EXPECT_TRUE(exports.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
