// Closing the card window and the element editor from outside (the window manager's close button,
// Alt+F4, the task bar): the same as their own Close or Cancel, never a silent hide.

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include "CardWindowFixture.h"
#include "card/frmElemento.h"
#include "ui/MsgDialogs.h"

namespace {

TEST_F(CardWindow, ACloseRequestInViewModeIsClose) {
    QSignalSpy closed(window.get(), &frmScheda::closed);
    open(1, 0, 0);
    EXPECT_FALSE(testsupport::RequestClose(window.get()));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closed.count(), 1) << "the browser comes back";
}

TEST_F(CardWindow, ACloseRequestWhileTypingIsCancelAndAsksFirst) {
    QSignalSpy closed(window.get(), &frmScheda::closed);
    open(1, 0, kNew);
    auto* title = control<QLineEdit>("txtMain1");
    title->setText("Typed, not saved");

    // The user answers Cancel to "abandon the changes?": the card stays open with the typing.
    QString asked;
    testmodal::WhenModal([&](QWidget* dialog) {
        asked = dialog->findChild<QLabel*>("lblMsg")->text();
        testmodal::PressKey(dialog, Qt::Key_Escape);
    });
    testsupport::RequestClose(window.get());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !asked.isEmpty(); }));
    EXPECT_EQ(asked, frame::cnfAnnulla);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->IDOperazione(), kNew);
    EXPECT_EQ(title->text(), "Typed, not saved");
    EXPECT_EQ(closed.count(), 0);

    // A second request confirmed with OK abandons the card, as Cancel does.
    testmodal::WhenModal([](QWidget* dialog) { testmodal::PressKey(dialog, Qt::Key_Return); });
    testsupport::RequestClose(window.get());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return closed.count() == 1; }));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->IDOperazione(), kView);
    EXPECT_EQ(cardCount(), 0);
}

TEST_F(CardWindow, ACloseRequestOnTheElementEditorIsCancel) {
    frmElemento editor;
    editor.sbInit();
    editor.setCatPath(window->CatPath());
    editor.setIDTipo(1);
    editor.sbEdit(row("Kept as it was"));
    editor.show();
    EXPECT_FALSE(testsupport::RequestClose(&editor));
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(editor.Saved());
}

// The element editor closed from outside with a change typed asks first, as the card window does.
TEST_F(CardWindow, ACloseRequestOnAChangedElementAsksFirst) {
    frmElemento editor;
    editor.sbInit();
    editor.setCatPath(window->CatPath());
    editor.setIDTipo(1);
    editor.sbEdit(row("As it was"));
    editor.show();
    qobject_cast<QLineEdit*>(editor.txtElementi(0))->setText("Typed");
    QString asked;
    testmodal::WhenModal([&](QWidget* dialog) {
        asked = dialog->findChild<QLabel*>("lblMsg")->text();
        testmodal::PressKey(dialog, Qt::Key_Escape);
    });
    testsupport::RequestClose(&editor);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !asked.isEmpty(); }));
    EXPECT_TRUE(editor.isVisible()) << "Cancel in the question keeps the editor";
    testmodal::WhenModal([](QWidget* dialog) { testmodal::PressKey(dialog, Qt::Key_Return); });
    testsupport::RequestClose(&editor);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !editor.isVisible(); }));
    EXPECT_FALSE(editor.Saved());
}

// Escape in the card window does what its Cancel (editing) or Close (viewing) does.
TEST_F(CardWindow, EscapeIsCancelOrClose) {
    QSignalSpy closed(window.get(), &frmScheda::closed);
    open(1, 0, kNew);
    testmodal::WhenModal([](QWidget* dialog) { testmodal::PressKey(dialog, Qt::Key_Return); });
    QTest::keyClick(control<QLineEdit>("txtMain1"), Qt::Key_Escape);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return closed.count() == 1; }));
    EXPECT_FALSE(window->isVisible());

    open(1, 0, 0);
    QTest::keyClick(control<QLineEdit>("txtMain1"), Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 2);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
