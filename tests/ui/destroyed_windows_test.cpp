// What the program does when one of its windows is destroyed from outside (a task bar's or a
// script's close that destroys the X window): the code the display server's notice leads to,
// reached here without a display. A modal dialog ends as Cancel ends it and its loop returns, so the
// program takes input again; any other window gets the close request of its title bar. The same
// with a real window manager and `xdotool windowclose`: tests/desktop.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "ModalDriver.h"
#include "TestSupport.h"
#include "frame/Language.h"
#include "ui/MsgDialogs.h"
#include "ui/SkinHolder.h"
#include "ui/WindowDestroyWatch.h"

namespace {

// A window whose close request is answered as the test says.
class Closable : public QWidget {
public:
    bool accept = true;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closeRequests;
        event->setAccepted(accept);
    }
};

class DestroyedWindows : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    void SetUp() override {
        frame::sbLoadMessages();
        ui::SkinHolder().sbLoadSkin();
    }
};

}  // namespace

TEST_F(DestroyedWindows, AModalDialogEndsUnconfirmedAndTheProgramTakesInputAgain) {
    QLineEdit owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    testmodal::WhenModal([](QWidget* dialog) { ui::HandleDestroyedWindow(dialog); });
    EXPECT_NE(ui::MsgConfirm(frame::cnfElimina), 1) << "gone from the screen, it confirms nothing";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog left blocking the windows";

    // The windows take input again, and the next dialog is a fresh one that answers its keys.
    QTest::keyClicks(&owner, "typed");
    EXPECT_EQ(owner.text(), "typed");
    testmodal::WhenModal([](QWidget* dialog) {
        EXPECT_TRUE(dialog->windowHandle() && dialog->windowHandle()->handle());
        testmodal::PressKey(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(ui::MsgConfirm(frame::cnfElimina), 1);

    // The error and information dialogs return as their OK returns.
    testmodal::WhenModal([](QWidget* dialog) { ui::HandleDestroyedWindow(dialog); });
    ui::MsgError(frame::errImmissione, QString());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DestroyedWindows, AnyOtherWindowGetsItsCloseRequestAndOneThatRefusesIsShownAgain) {
    struct Case {
        const char* what;
        bool accept;
        bool shownAfter;
    } const cases[] = {
        {"a window that closes", true, false},
        {"a window that asks first and stays", false, true},
    };
    for (const Case& c : cases) {
        Closable window;
        window.accept = c.accept;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ui::HandleDestroyedWindow(&window);
        QTest::qWait(20);
        EXPECT_EQ(window.closeRequests, 1) << c.what;
        EXPECT_EQ(window.isVisible(), c.shownAfter) << c.what;
        if (c.shownAfter) {
            EXPECT_TRUE(window.windowHandle() && window.windowHandle()->handle())
                << c.what << ": shown again in a fresh platform window";
        }
    }
    // A hidden window whose platform window goes is asked nothing.
    Closable hidden;
    hidden.show();
    hidden.hide();
    ui::HandleDestroyedWindow(&hidden);
    EXPECT_EQ(hidden.closeRequests, 0);
    EXPECT_FALSE(hidden.isVisible());
    ui::HandleDestroyedWindow(nullptr);
}
