// Message dialogs: layout from the message, keys, results, and a fresh dialog per call.

#include <gtest/gtest.h>

#include <QLabel>

#include "ModalDriver.h"
#include "TestSupport.h"
#include "frame/Language.h"
#include "ui/MsgDialogs.h"
#include "ui/SkinHolder.h"

namespace {

// One sentence repeated six times, so the label wraps over several lines and the dialog grows past
// its smallest height.
const QString kLong =
    QString("This message is long enough to be wrapped over many lines by the dialog. ").repeated(6);

// The layout is copied while the dialog is up, because the dialog is gone once the call returns.
struct Seen {
    int height = 0;
    int labelHeight = 0;
    int buttonTop = 0;
    QString label;
    QPoint icon;
    QSize iconSize;
};

// A window that is not a message dialog gives all zeros, so the checks fail instead of crashing.
Seen look(QWidget* modal) {
    auto* dialog = qobject_cast<ui::frmMsgBase*>(modal);
    Seen s;
    if (!dialog) return s;
    s.height = dialog->height();
    s.labelHeight = dialog->lblMsg()->height();
    s.buttonTop = dialog->btnOK()->image()->y();
    s.label = dialog->lblMsg()->text();
    s.icon = dialog->imgMsg()->pos();
    s.iconSize = dialog->imgMsg()->size();
    return s;
}

// The installation is created once for the whole suite and deleted after its last test. Messages
// and skin are loaded after it exists, because they are read from it.
class MsgDialogTest : public ::testing::Test {
protected:
    // One installation for the whole suite: copying it is slow and these tests only read it.
    static void SetUpTestSuite() {
        install = new testsupport::TempInstallation;
        frame::sbLoadMessages();
        ui::SkinHolder().sbLoadSkin();
    }
    static void TearDownTestSuite() { delete install; }
    static testsupport::TempInstallation* install;
};
testsupport::TempInstallation* MsgDialogTest::install = nullptr;

}  // namespace

TEST(MsgLayout, HeightAndText) {
    // Short labels, down to zero, keep the 100-pixel minimum. A 130-pixel label gives 194, which
    // is the label plus 64, as the long message below also shows.
    EXPECT_EQ(ui::MsgDialogHeight(13), 100);
    EXPECT_EQ(ui::MsgDialogHeight(0), 100);
    EXPECT_EQ(ui::MsgDialogHeight(130), 194);
    EXPECT_EQ(ui::MsgLabelText("Saved.", ""), "Saved.");
    // A blank line is put between the message and the extra text only when there is extra text.
    EXPECT_EQ(ui::MsgLabelText("Check:", "» a\r\n» b"), "Check:\r\n\r\n» a\r\n» b");
}

TEST_F(MsgDialogTest, OneLineAndLongMessages) {
    Seen oneLine, longOne, again;
    testmodal::WhenModal([&](QWidget* m) {
        oneLine = look(m);
        testmodal::PressKey(m, Qt::Key_Return);
    });
    EXPECT_EQ(ui::MsgError("Wrong.", ""), 1);
    EXPECT_EQ(oneLine.height, 100);
    // The button sits 25 pixels above the bottom of the dialog: 100 - 25 = 75.
    EXPECT_EQ(oneLine.buttonTop, 75);
    EXPECT_EQ(oneLine.label, "Wrong.") << "no blank lines without extra text";
    EXPECT_EQ(oneLine.iconSize, QSize(60, 57));
    EXPECT_EQ(oneLine.icon, QPoint(100, 21));

    testmodal::WhenModal([&](QWidget* m) {
        longOne = look(m);
        testmodal::PressKey(m, Qt::Key_Escape);
    });
    EXPECT_EQ(ui::MsgInfo(kLong, "» extra line"), 1);
    EXPECT_GT(longOne.labelHeight, 60);
    // A grown dialog keeps both rules: its height is the label plus 64, and its button is 25 above
    // the bottom.
    EXPECT_EQ(longOne.height, longOne.labelHeight + 64);
    EXPECT_EQ(longOne.buttonTop, longOne.height - 25);
    EXPECT_TRUE(longOne.label.endsWith("\n\n» extra line"));

    // The next call starts from a freshly loaded dialog, not from the last layout.
    testmodal::WhenModal([&](QWidget* m) {
        again = look(m);
        testmodal::PressKey(m, Qt::Key_Enter);
    });
    EXPECT_EQ(ui::MsgInfo("Short.", ""), 1);
    EXPECT_EQ(again.height, 100);
}

TEST_F(MsgDialogTest, KeysAndResults) {
    struct Case {
        const char* dialog;
        int key;
        int expected;
    };
    // Only the confirmation tells its keys apart: Return and Enter give 1 and Escape gives 2. The
    // error and information dialogs give 1 for either key.
    const Case cases[] = {{"confirm", Qt::Key_Return, 1}, {"confirm", Qt::Key_Enter, 1},
                          {"confirm", Qt::Key_Escape, 2}, {"error", Qt::Key_Escape, 1},
                          {"error", Qt::Key_Return, 1},   {"info", Qt::Key_Escape, 1}};
    for (const Case& c : cases) {
        testmodal::WhenModal([&](QWidget* m) { testmodal::PressKey(m, c.key); });
        const QString which = c.dialog;
        // The confirmation is called with the message alone; the other two dialogs also pass an
        // empty extra text.
        const int result = which == "confirm" ? ui::MsgConfirm(kLong)
                           : which == "error" ? ui::MsgError("Error.", "")
                                              : ui::MsgInfo("Info.", "");
        EXPECT_EQ(result, c.expected) << c.dialog << " key " << c.key;
    }
}

TEST_F(MsgDialogTest, ConfirmationButtonsAndClosingOtherwise) {
    Seen seen;
    testmodal::WhenModal([&](QWidget* m) {
        seen = look(m);
        auto* dialog = qobject_cast<ui::frmMsgConfirm*>(m);
        ASSERT_NE(dialog, nullptr);
        // Cancel's button is at the same height as OK's and to its right. Emitting its pressed
        // signal from inside the modal hook ends the call with 2.
        EXPECT_EQ(dialog->btnCancel()->image()->y(), seen.buttonTop);
        EXPECT_LT(dialog->btnOK()->x(), dialog->btnCancel()->x());
        emit dialog->btnCancel()->pressed();
    });
    EXPECT_EQ(ui::MsgConfirm(frame::cnfSalva), 2);
    EXPECT_EQ(seen.label, frame::cnfSalva);
}

// The window manager's close button (or Alt+F4) does what the dialog's own Cancel or OK does.
TEST_F(MsgDialogTest, ACloseRequestIsTheCancelOrTheOnlyButton) {
    struct Case {
        const char* dialog;
        int expected;
    };
    // The expected results are the named return values: kCancel for the confirmation and kOK for
    // the dialogs that have only one button.
    for (const Case c : {Case{"confirm", ui::cMsgRetValue::kCancel}, Case{"error", ui::cMsgRetValue::kOK},
                         Case{"info", ui::cMsgRetValue::kOK}}) {
        bool stillShown = true;
        testmodal::WhenModal([&](QWidget* m) {
            EXPECT_FALSE(testsupport::RequestClose(m)) << "the window itself decides";
            // Visibility is read inside the hook, straight after the close request, while the call
            // is still waiting.
            stillShown = m->isVisible();
        });
        const QString which = c.dialog;
        const int result = which == "confirm" ? ui::MsgConfirm(frame::cnfElimina)
                           : which == "error" ? ui::MsgError("Error.", "")
                                              : ui::MsgInfo("Info.", "");
        EXPECT_EQ(result, c.expected) << c.dialog;
        EXPECT_FALSE(stillShown) << c.dialog;
    }
}
