// The program's windows under a real window manager (openbox on a private Xvfb display): minimise
// and restore through the task bar, then cards opened and closed; Alt+F4 on the browser; a middle
// click pasting the primary selection into a guarded box; windows destroyed from outside (as
// `xdotool windowclose` does) while a modal dialog is open. Skipped when no window manager can start.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "AppWindows.h"
#include "DesktopSession.h"
#include "TestSupport.h"
#include "browser/frmBrowser.h"
#include "card/frmScheda.h"
#include "frame/InputValidation.h"
#include "frame/Language.h"
#include "store/CatalogueFixture.h"
#include "ui/MsgDialogs.h"
#include "ui/SkinHolder.h"
#include "ui/WindowDestroyWatch.h"

using desktoptest::Session;

namespace {

// On screen as the user sees it: mapped and not iconified, and the window manager's active window.
bool shownNormalAndActive(QWidget* w) {
    return w->isVisible() && !w->isMinimized() && w->windowHandle() && w->windowHandle()->isExposed() &&
           QApplication::activeWindow() == w;
}

class Desktop : public CatalogueTest {
protected:
    void SetUp() override {
        if (!Session().available()) GTEST_SKIP() << Session().problem().toStdString();
        CatalogueTest::SetUp();
        frame::sbLoadMessages();
        ui::SkinHolder().sbLoadSkin();
    }
    void TearDown() override {
        delete windows.card;
        delete windows.browser;
        if (Session().available()) CatalogueTest::TearDown();
    }
    app::AppWindows windows;
};

TEST_F(Desktop, MinimisedAndRestoredFromTheTaskBarTheBrowserAndCardsAlwaysComeBack) {
    const int first = addCard(1, "First");
    const int second = addCard(1, "Second");
    windows = app::CreateMainWindows();
    browser::frmBrowser* b = windows.browser;
    card::frmScheda* c = windows.card;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b));

    QTest::mousePress(b->button("btnMinimize"), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !b->windowHandle()->isExposed(); }));
    // The task bar asks the window manager to bring the window back.
    ASSERT_TRUE(
        desktoptest::DesktopSession::xdotool({"windowactivate", "--sync", QString::number(b->winId())}))
        << "xdotool is needed to act as the task bar";
    ASSERT_TRUE(testsupport::WaitUntil([&] { return shownNormalAndActive(b); }));

    for (int card : {first, second}) {
        b->setIDScheda(card);
        b->sbProperty();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return shownNormalAndActive(c); }))
            << "the card window shows";
        EXPECT_EQ(c->IDScheda(), card);
        EXPECT_FALSE(b->isVisible());
        QTest::mousePress(c->findChild<QWidget*>("btnClose"), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(testsupport::WaitUntil([&] { return shownNormalAndActive(b); }))
            << "the browser comes back shown, normal and active";
        EXPECT_FALSE(c->isVisible());
    }
}

TEST_F(Desktop, AltF4OnTheBrowserEndsTheProgramAsItsCloseButtonDoes) {
    windows = app::CreateMainWindows();
    browser::frmBrowser* b = windows.browser;
    bool ended = false;
    b->setCloseAction([&] { ended = true; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
    b->activateWindow();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return QApplication::activeWindow() == b; }));
    ASSERT_TRUE(desktoptest::DesktopSession::xdotool({"key", "--clearmodifiers", "alt+F4"}));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return ended; }));
}

TEST_F(Desktop, AMiddleClickPastesThePrimarySelectionOnlyWhenTheBoxAcceptsIt) {
    QLineEdit box;
    frame::cInpVal validator;
    validator.Init(&box, 10, frame::kInputMask, "ALNU2");
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_TRUE(QApplication::clipboard()->supportsSelection());

    QApplication::clipboard()->setText("no spaces!", QClipboard::Selection);
    QTest::mouseClick(&box, Qt::MiddleButton);
    EXPECT_EQ(box.text(), "") << "refused as a whole, like any other paste";
    QApplication::clipboard()->setText("Kupro", QClipboard::Selection);
    QTest::mouseClick(&box, Qt::MiddleButton);
    EXPECT_EQ(box.text(), "Kupro") << "accepted and not converted";
}

// The modal dialog on the screen, once its window is exposed.
QWidget* exposedModal() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->windowHandle() && modal->windowHandle()->isExposed() ? modal : nullptr;
}

// Runs `act` once a modal dialog is on the screen, from inside the dialog's own loop; gives up after
// ten seconds.
void whenModalShown(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, act, ticks] {
        QWidget* modal = exposedModal();
        if (modal || ++*ticks > 200) {
            poll->stop();
            poll->deleteLater();
            if (modal) act(modal);
        }
    });
    poll->start(50);
}

// The X window destroyed from outside, as a task bar's or a script's close does.
bool destroyFromOutside(QWidget* window) {
    const QString tool = QStandardPaths::findExecutable("xdotool");
    return !tool.isEmpty() &&
           QProcess::startDetached(tool, {"windowclose", QString::number(window->winId())});
}

TEST_F(Desktop, AModalDialogDestroyedFromOutsideEndsAsCancelledAndTheProgramTakesInputAgain) {
    ui::WatchForDestroyedWindows();
    windows = app::CreateMainWindows();
    browser::frmBrowser* b = windows.browser;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b));

    bool destroyed = false;
    whenModalShown([&](QWidget* dialog) { destroyed = destroyFromOutside(dialog); });
    EXPECT_NE(ui::MsgConfirm(frame::cnfElimina), 1) << "not confirmed";
    ASSERT_TRUE(destroyed) << "xdotool is needed to destroy the window";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The program takes input again: the next dialog is answered with the keyboard, through the
    // display server, and the browser comes back to the front.
    whenModalShown([](QWidget* dialog) {
        dialog->activateWindow();
        testsupport::WaitUntil([dialog] { return QApplication::activeWindow() == dialog; });
        desktoptest::DesktopSession::xdotool({"key", "--clearmodifiers", "Return"});
    });
    EXPECT_EQ(ui::MsgConfirm(frame::cnfElimina), 1);
    b->activateWindow();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return shownNormalAndActive(b); }));
}

TEST_F(Desktop, TheCardWindowDestroyedUnderItsOpenDialogLeavesTheProgramUsable) {
    const int card = addCard(1, "Destroyed under its dialog");
    ui::WatchForDestroyedWindows();
    windows = app::CreateMainWindows();
    browser::frmBrowser* b = windows.browser;
    card::frmScheda* c = windows.card;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
    b->setIDScheda(card);
    b->sbProperty();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return shownNormalAndActive(c); }));

    // The delete question is open when the card window's X window goes.
    int answer = -1;
    bool destroyed = false;
    whenModalShown([&](QWidget* dialog) {
        destroyed = destroyFromOutside(c);
        // The card's close (its Close, in view mode) has run; the question is still there to answer.
        testsupport::WaitUntil([&] { return !c->isVisible(); });
        if (QApplication::activeModalWidget() == dialog) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    answer = ui::MsgConfirm(frame::cnfElimina);
    ASSERT_TRUE(destroyed) << "xdotool is needed to destroy the window";
    EXPECT_NE(answer, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The card window closed as its Close closes it: the browser is back and takes input.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !c->isVisible() && b->isVisible(); }));
    b->activateWindow();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return shownNormalAndActive(b); }));
    // Opened again, the card window gets a fresh X window and is shown.
    b->setIDScheda(card);
    b->sbProperty();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return shownNormalAndActive(c); }));
}

}  // namespace

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing = listing || QByteArray(argv[i]).startsWith("--gtest_list_tests");
    // Listing the tests (at build time) needs no display.
    if (listing || !Session().start())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
