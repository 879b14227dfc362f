// The login window: automatic login, the report of a stored login that no longer matches, and
// cancelling.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "frame/Scramble.h"
#include "ui/ModalDriver.h"
#include "ui/MsgDialogs.h"
#include "users/frmLogin.h"

namespace {

class LoginWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame::sbLoadMessages();
        // The temporary installation starts logged out, as a real start does.
        frame::sbInitFolders(install.path());
    }
    testsupport::TempInstallation install;
};

}  // namespace

// The guard closes whatever modal window is open after five seconds, so a login that never fires
// ends the test with giveUp set instead of blocking it.
TEST_F(LoginWindowTest, FreshInstallationLogsInAutomatically) {
    bool giveUp = false;
    QTimer guard;  // ends the wait if the login never happens
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        giveUp = true;
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    guard.start(5000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(users::UserLogin());
    EXPECT_FALSE(giveUp);
    // At least 900 ms must pass, which shows that the window waits for its timer and does not log
    // in at once.
    EXPECT_GE(clock.elapsed(), 900) << "about one second after the window was loaded";
    EXPECT_EQ(frame::folders().userData, install.file("usr/kupro/"));
    EXPECT_EQ(frame::folders().currentSkin, install.file("img/skins/predeterminado/"));
}

// The stored CFG password is "wrong", so the automatic attempt with kupro fails and an error box
// opens over the login window.
TEST_F(LoginWindowTest, StoredLoginThatNoLongerMatchesIsReportedAndEscapeCancels) {
    const QString file = frame::folders().userFile();
    frame::sbSetINI("CFG", "usr", "kupro", file);
    frame::sbSetINI("CFG", "pwd", frame::EncodeStoredPassword(frame::Scramble("wrong")), file);
    QString report;
    QString typed;
    testmodal::WhenModal([&](QWidget* login) {
        typed = login->findChild<QLineEdit*>("txtUsername")->text();
        // The second handler waits for a modal window other than the login window, namely the
        // error box.
        testmodal::WhenModal(
            [&, login](QWidget* error) {
                report = error->findChild<QLabel*>("lblMsg")->text();
                testmodal::PressKey(error, Qt::Key_Return);
                // Escape is sent 50 ms after the error box is dismissed with Return, so that it
                // reaches the login window and cancels it instead of going to the error box.
                QTimer::singleShot(50, [login] { testmodal::PressKey(login, Qt::Key_Escape); });
            },
            login);
    });
    EXPECT_FALSE(users::UserLogin());
    EXPECT_FALSE(frame::folders().loginSucceeded);
    EXPECT_EQ(typed, "kupro");
    // The dialog joins its lines with "\n" and puts errImmissione and a blank line first, while
    // CheckLogin's own report uses "\r\n".
    EXPECT_EQ(report, frame::errImmissione + "\n\n» User name " + frame::errNonTrovato + "\n» Password " +
                          frame::errNonTrovato);
}

TEST_F(LoginWindowTest, EmptyBoxesKeepTheWindowOpen) {
    // With logged=1 and no stored login, the boxes start empty and no automatic login is proposed.
    frame::sbSetINI("CFG", "logged", "1", frame::folders().userFile());
    users::frmLogin login;
    login.sbInit();
    login.show();
    QString report;
    testmodal::WhenModal([&](QWidget* error) {
        report = error->findChild<QLabel*>("lblMsg")->text();
        testmodal::PressKey(error, Qt::Key_Escape);
    });
    EXPECT_FALSE(login.sbDoLogin());
    EXPECT_TRUE(login.isVisible());
    // One "\n» " line for each of the two empty boxes; the window stays open so the user can fill
    // them in.
    EXPECT_EQ(report.count("\n» "), 2);
    EXPECT_FALSE(frame::folders().loginSucceeded);
}

TEST_F(LoginWindowTest, ACloseRequestCancelsTheLogin) {
    users::frmLogin login;
    login.sbInit();
    // The timer is stopped so that the filled boxes are not used for an automatic login while the
    // close request is tested.
    login.tmrLogin()->stop();
    login.setUsername("kupro");
    login.setPassword("kupro");
    login.show();
    // RequestClose returns false because the window does not accept the close event; it hides
    // itself and treats the request as a cancel, so nobody is logged in.
    EXPECT_FALSE(testsupport::RequestClose(&login)) << "the window itself decides";
    EXPECT_FALSE(login.isVisible());
    EXPECT_FALSE(frame::folders().loginSucceeded);
}

TEST_F(LoginWindowTest, ThePasswordBoxShowsAStarForEveryCharacter) {
    users::frmLogin login;
    login.sbInit();
    login.tmrLogin()->stop();
    login.setPassword("kupro");
    login.show();
    // Five characters give five stars, so the echo character is '*'.
    EXPECT_EQ(login.findChild<QLineEdit*>("txtPassword")->displayText(), "*****");
}
