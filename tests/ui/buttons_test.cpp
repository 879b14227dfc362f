// Image buttons: resting pictures, the shared hover, and which presses act.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "ui/Hover.h"
#include "ui/ImageButton.h"
#include "ui/Picture.h"
#include "ui/SkinnedWindow.h"

namespace {

// Sends the event straight to the widget, with no window system involved; a move holds no button,
// while a press or release lists its own button as held. The default point (5, 5) lies inside
// every button here.
void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint at = QPoint(5, 5)) {
    const Qt::MouseButtons buttons = type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The reference picture goes through the same SkinFile and ReadPicture path as the button's own,
// so the comparisons hold for whichever skin the installation uses.
QImage fileImage(const QString& name) {
    return ui::ReadPicture(ui::SkinFile(name)).toImage();
}

class ImageButtonTest : public ::testing::Test {
protected:
    // A 200x100 window with both buttons on the row at y 70: OK covers x 10–69 and Cancel covers x
    // 80–139, so a point such as (150, 20) falls on the window's own background.
    ImageButtonTest()
        : window("frmTest", QSize(200, 100)),
          ok(new ui::ImageButton(&window, "OK", "ok", QRect(10, 70, 60, 21))),
          cancel(new ui::ImageButton(&window, "Cancel", "cancel21", QRect(80, 70, 60, 21))) {}
    // One installation for the whole suite: copying it is slow and these tests only read it.
    static void SetUpTestSuite() { install = new testsupport::TempInstallation; }
    static void TearDownTestSuite() { delete install; }
    // The hovered control is read through free functions, not through the window, so each test
    // clears it; otherwise the next test would start with this test's window still recorded.
    void TearDown() override { ui::ForgetHovered(&window); }

    static testsupport::TempInstallation* install;
    ui::SkinnedWindow window;
    ui::ImageButton* ok;
    ui::ImageButton* cancel;
};

// Stays null until SetUpTestSuite runs, and is deleted after the last test of the suite.
testsupport::TempInstallation* ImageButtonTest::install = nullptr;

}  // namespace

TEST_F(ImageButtonTest, RestingPictureFollowsTheEnabledState) {
    EXPECT_EQ(ok->objectName(), "btnOK");
    EXPECT_EQ(ok->image()->objectName(), "imgBtnOK");
    // The resting picture sits on the inner image, while the button's own picture stays empty
    // until it is hovered.
    EXPECT_EQ(ok->image()->picture().toImage(), fileImage("out_ok.jpg"));
    EXPECT_FALSE(ok->hasPicture());
    ok->setEnabled(false);
    EXPECT_EQ(ok->image()->picture().toImage(), fileImage("dis_ok.jpg"));
    ok->setEnabled(true);
    EXPECT_EQ(ok->image()->picture().toImage(), fileImage("out_ok.jpg"));
}

TEST_F(ImageButtonTest, HoverMovesFromButtonToButtonAndToTheBackground) {
    sendMouse(ok, QEvent::MouseMove, Qt::NoButton);
    EXPECT_EQ(ui::HoveredControl(), ok);
    EXPECT_EQ(ok->picture().toImage(), fileImage("over_ok.jpg"));
    // An unchanged cacheKey means the same pixmap is still shown, so a second move inside the
    // button did not load over_ok.jpg again.
    const qint64 loaded = ok->picture().cacheKey();
    sendMouse(ok, QEvent::MouseMove, Qt::NoButton, QPoint(20, 10));
    EXPECT_EQ(ok->picture().cacheKey(), loaded) << "moving within one button reloads nothing";

    // Moving onto Cancel hands the hover over: OK loses its over picture and Cancel gains its own.
    sendMouse(cancel, QEvent::MouseMove, Qt::NoButton);
    EXPECT_FALSE(ok->hasPicture());
    EXPECT_EQ(cancel->picture().toImage(), fileImage("over_cancel21.jpg"));
    EXPECT_EQ(ui::HoveredControl(), cancel);

    // With the pointer on the background, the window itself becomes the hovered control and no
    // button keeps an over picture.
    sendMouse(&window, QEvent::MouseMove, Qt::NoButton, QPoint(150, 20));
    EXPECT_FALSE(cancel->hasPicture());
    EXPECT_EQ(ui::HoveredControl(), &window);
}

TEST_F(ImageButtonTest, LeavingForAnyOtherControlTakesTheOverPictureAway) {
    // A text box, a list or a label beside the button never sees the window's background move.
    sendMouse(ok, QEvent::MouseMove, Qt::NoButton);
    ASSERT_TRUE(ok->hasPicture());
    // A Leave event is all that a neighbouring control's area delivers to the button.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(ok, &leave);
    EXPECT_FALSE(ok->hasPicture());
    EXPECT_EQ(ok->image()->picture().toImage(), fileImage("out_ok.jpg")) << "the resting picture shows";
    sendMouse(ok, QEvent::MouseMove, Qt::NoButton);
    EXPECT_TRUE(ok->hasPicture()) << "coming back shows it again";
}

TEST_F(ImageButtonTest, OnlyALeftPressOnAnEnabledButtonActs) {
    QSignalSpy pressed(ok, &ui::ImageButton::pressed);
    sendMouse(ok, QEvent::MouseButtonPress, Qt::RightButton);
    sendMouse(ok, QEvent::MouseButtonPress, Qt::MiddleButton);
    EXPECT_EQ(pressed.count(), 0);
    // Presses with other buttons must not start a drag of the window either.
    EXPECT_FALSE(window.isDragging());
    sendMouse(ok, QEvent::MouseButtonPress, Qt::LeftButton);
    // The signal must fire on the press; the release that follows adds nothing.
    EXPECT_EQ(pressed.count(), 1) << "acts at the press, before any release";
    sendMouse(ok, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    ok->setEnabled(false);
    sendMouse(ok, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(ImageButtonTest, ADoubleClickActsOnce) {
    // The window system's order: press, release, the second press as a double click, release.
    QSignalSpy pressed(ok, &ui::ImageButton::pressed);
    // The double-click event stands for the second press, and it must not act a second time.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        sendMouse(ok, type, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(ImageButtonTest, DisablingAHoveredButtonTakesItsOverPictureAway) {
    sendMouse(ok, QEvent::MouseMove, Qt::NoButton);
    ASSERT_TRUE(ok->hasPicture());
    ok->setEnabled(false);
    EXPECT_FALSE(ok->hasPicture());
    // Disabling the button also clears the record of the hovered control, leaving nothing hovered.
    EXPECT_EQ(ui::HoveredControl(), nullptr);
}

TEST(Pictures, MissingOrUnreadableFilesClearThePicture) {
    testsupport::TempInstallation install;
    // An AutoSize box takes the size of its picture, which is why out_ok.jpg gives 60x21.
    ui::PictureBox box(nullptr, ui::PictureBox::Fit::AutoSize);
    ui::sbLoadPicture(&box, ui::SkinFile("out_ok.jpg"));
    ASSERT_TRUE(box.hasPicture());
    EXPECT_EQ(box.size(), QSize(60, 21));
    ui::sbLoadPicture(&box, ui::SkinFile("no_such_picture.jpg"));
    EXPECT_FALSE(box.hasPicture());

    ui::sbLoadPicture(&box, ui::SkinFile("OUT_OK.JPG"));
    EXPECT_TRUE(box.hasPicture()) << "names match without regard to case";
    QTemporaryDir dir;
    QFile text(dir.filePath("broken.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // A file whose name ends in .jpg but holds text clears the picture, just as a missing file
    // does.
    ui::sbLoadPicture(&box, text.fileName());
    EXPECT_FALSE(box.hasPicture());
}

TEST_F(ImageButtonTest, DragsFromTheBackgroundButNotFromButtonsOrTextBoxes) {
    auto* box = new QLineEdit(&window);
    // The text box covers (10, 30) to (109, 42), away from both buttons.
    box->setGeometry(10, 30, 100, 13);
    window.move(100, 100);
    window.show();
    sendMouse(box, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(window.isDragging());
    sendMouse(ok, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(window.isDragging());

    auto moveTo = [&](QPointF to, Qt::MouseButtons held) {
        QMouseEvent move(QEvent::MouseMove, to, window.mapToGlobal(to), Qt::NoButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
    };
    sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(150, 40));
    EXPECT_FALSE(window.isDragging()) << "a press alone moves nothing";
    const QPoint start = window.pos();
    // The pointer moves by (20, 15) from the press at (150, 40), so the window must move by the
    // same amount.
    moveTo(QPointF(170, 55), Qt::LeftButton);
    ASSERT_TRUE(window.isDragging()) << "no window manager here: the window follows the mouse itself";
    EXPECT_EQ(window.pos(), start + QPoint(20, 15));
    sendMouse(&window, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(window.isDragging());
}

// A tap (press and release at once, as on a touchpad) starts no drag: the window does not follow the
// pointer afterwards. A drag whose release was missed ends at the first move without the button.
TEST_F(ImageButtonTest, ATapStartsNoDragAndAMissedReleaseEndsOne) {
    window.move(100, 100);
    window.show();
    auto moveTo = [&](QPointF to, Qt::MouseButtons held) {
        QMouseEvent move(QEvent::MouseMove, to, window.mapToGlobal(to), Qt::NoButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
    };
    const QPoint start = window.pos();
    sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(150, 40));
    // Pressing and releasing at the same point must leave no drag behind, so the move that follows
    // changes nothing.
    sendMouse(&window, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(150, 40));
    moveTo(QPointF(200, 80), Qt::NoButton);
    EXPECT_FALSE(window.isDragging());
    EXPECT_EQ(window.pos(), start);

    sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(150, 40));
    moveTo(QPointF(160, 40), Qt::LeftButton);
    ASSERT_TRUE(window.isDragging());
    const QPoint dragged = window.pos();
    // A move with no button held ends the drag and does not move the window.
    moveTo(QPointF(190, 70), Qt::NoButton);  // the release never arrived
    EXPECT_FALSE(window.isDragging());
    EXPECT_EQ(window.pos(), dragged);
}
