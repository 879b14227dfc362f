// The card window driven as the user drives it: a category applied to the form, a card created,
// filled, saved, reopened, edited, cancelled and deleted through its buttons and dialogs.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "CardWindowFixture.h"
#include "TestSupport.h"
#include "card/CardLoader.h"
#include "card/DateText.h"
#include "card/frmScheda.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "store/Connection.h"
#include "store/RecordSource.h"
#include "ui/ModalDriver.h"
#include "ui/MsgDialogs.h"
#include "ui/Picture.h"
#include "ui/SkinHolder.h"

using namespace card;

// Each caption rule is read from category 9's label file: a plain text renames a caption, "-"
// hides a field or a section tab, a missing key leaves the placeholder "XXX", and the CONFIG
// section switches buttons on or off.
TEST_F(CardWindow, ACategoryRenamesHidesAndShowsTheGenericForm) {
    // Category 9's label file, replaced: section 7 without tab, a hidden field, a "-" column header,
    // and no key at all for field 5 of section 2.
    const QString file = frame::folders().userData + "cat/9/lang.ini";
    // The file is removed first so that it holds only the keys written below. That way
    // lblPrincipali5 and lblImmagini4 have no key at all.
    QFile::remove(file);
    frame::sbSetINI("MAIN", "lblMain1", "Name", file);
    // Label keys count from 1 while control indexes count from 0, so "-" on lblDescrizione3 hides
    // txtDescrizione index 2 and leaves index 1 shown.
    frame::sbSetINI("DESCRIZIONE", "lblDescrizione3", "-", file);
    // Key 0 of a section names its tab. So "-" here hides tab index 6, and "Portraits" on
    // lblImmagini0 appears on tab index 8.
    frame::sbSetINI("TECNICI", "lblTecnici0", "-", file);
    frame::sbSetINI("IMMAGINI", "lblImmagini0", "Portraits", file);
    // In the image list a "-" stays as the column's header text instead of hiding it, as checked
    // at 61.
    frame::sbSetINI("IMMAGINI", "lblImmagini3", "-", file);
    // getdir=1 sets flags().getdir and enables btnGetDir, while btnCddb stays disabled.
    frame::sbSetINI("CONFIG", "getdir", "1", file);
    open(9, 0, 1);

    EXPECT_EQ(control<QLabel>("lblMain1")->text(), "Name");
    EXPECT_TRUE(control<QLineEdit>("txtDescrizione", 2)->isHidden());
    EXPECT_FALSE(control<QLineEdit>("txtDescrizione", 1)->isHidden());
    // Field 5 of section 2 has no key, yet it still shows. Both its label and fieldCaption(2, 4)
    // read "XXX", so fieldCaption takes a 0-based field index.
    EXPECT_FALSE(control<QLineEdit>("txtPrincipali", 4)->isHidden());
    EXPECT_EQ(control<QLabel>("lblPrincipali5")->text(), "XXX");
    EXPECT_EQ(window->fieldCaption(2, 4), "XXX");

    // Tabs below the hidden one move up by one 16-pixel step. Tab 5 stays at 284 + 80 = 364, and
    // tab 7 takes 380, the place tab 6 would have had.
    EXPECT_TRUE(control<QLabel>("lblSect", 6)->isHidden());
    EXPECT_EQ(control<QLabel>("lblSect", 5)->y(), 284 + 5 * 16);
    EXPECT_EQ(control<QLabel>("lblSect", 7)->y(), 284 + 6 * 16);
    EXPECT_EQ(control<QLabel>("lblSect", 8)->text(), "Portraits");

    QTreeWidget* images = window->list(3);
    ASSERT_EQ(images->columnCount(), 8);
    EXPECT_EQ(images->headerItem()->text(2), "-");
    // lblImmagini4 is absent from the file, so column 3 gets an empty header.
    EXPECT_EQ(images->headerItem()->text(3), "");
    EXPECT_EQ(images->header()->sectionSize(0), 100);
    EXPECT_TRUE(window->flags().getdir);
    EXPECT_TRUE(control<QWidget>("btnGetDir")->isEnabled());
    EXPECT_FALSE(control<QWidget>("btnCddb")->isEnabled());

    // Another category gets its own captions back, not the previous category's.
    window->setIDCategoria(1);
    EXPECT_FALSE(control<QLineEdit>("txtDescrizione", 2)->isHidden());
    EXPECT_NE(control<QLabel>("lblMain1")->text(), "Name");
}

TEST_F(CardWindow, NewCardIsFilledSavedReopenedEditedAndDeleted) {
    // closed carries the window position and categoryChanged carries the category id. Both are
    // counted across the whole test.
    QSignalSpy closed(window.get(), &frmScheda::closed);
    QSignalSpy changed(window.get(), &frmScheda::categoryChanged);
    // The window is moved before opening, so the position reported by closed at 94 is known.
    window->move(40, 30);
    open(1, 0, 1);
    auto* title = control<QLineEdit>("txtMain1");
    EXPECT_EQ(title->property("column").toString(), "sMain1");
    EXPECT_FALSE(title->isReadOnly());
    QTest::keyClicks(title, "Kind of Blue");
    QTest::keyClicks(control<QLineEdit>("txtDescrizione", 0), "Miles Davis");
    QTest::keyClicks(control<QLineEdit>("txtDescrizione", 0), QString(60, 'x'));  // stops at 50
    // "Miles Davis" takes 11 of the 50 characters, so only 39 of the 60 x get in.
    EXPECT_EQ(control<QLineEdit>("txtDescrizione", 0)->text().size(), 50);

    // Section 4 shows list(1). Each btnNewEle press takes the next row of editorRows through the
    // fixture's editor hook, which counts its calls in editorCalls.
    window->setIDSezione(4);
    editorRows = {row("So What"), row("Freddie Freeloader"), row("Blue in Green")};
    for (int i = 0; i < 3; ++i) press("btnNewEle");
    EXPECT_EQ(window->list(1)->topLevelItemCount(), 3);
    // A confirmed save hides the window and emits closed once with the position from 77. It also
    // emits categoryChanged once with category 1.
    pressConfirmed("btnSave");
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toPoint(), QPoint(40, 30));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);

    // Reopen in view mode: locked boxes, the rows in their order.
    open(1, 1, 0);
    EXPECT_EQ(title->text(), "Kind of Blue");
    EXPECT_TRUE(title->isReadOnly());
    ASSERT_EQ(window->list(1)->topLevelItemCount(), 3);
    EXPECT_EQ(window->list(1)->topLevelItem(2)->text(0), "Blue in Green");
    EXPECT_TRUE(control<QWidget>("btnClose")->isEnabled());
    EXPECT_FALSE(control<QWidget>("btnSave")->isEnabled());
    EXPECT_FALSE(control<QWidget>("btnPrint")->isEnabled());

    // A double click in view mode edits nothing.
    window->setIDSezione(4);
    QTreeWidget* tracks = window->list(1);
    tracks->setCurrentItem(tracks->topLevelItem(0));
    emit tracks->itemDoubleClicked(tracks->topLevelItem(0), 0);
    // editorCalls is still 3 from the three new rows, so the view-mode double click never reached
    // the editor.
    EXPECT_EQ(editorCalls, 3);

    // Edit reacts to the right button too; remove the second track, retitle, save.
    press("btnEdit", Qt::RightButton);
    // Mode 2 is the edit mode; the form unlocks, as the title's read-only flag shows.
    EXPECT_EQ(window->IDOperazione(), 2);
    EXPECT_FALSE(title->isReadOnly());
    tracks->setCurrentItem(tracks->topLevelItem(1));
    // Removing the second track leaves "So What" and "Blue in Green". The double click below then
    // replaces row 0 through editorRows.
    pressConfirmed("btnDelEle");
    EXPECT_EQ(tracks->topLevelItemCount(), 2);
    editorRows = {row("So What (take 2)")};
    tracks->setCurrentItem(tracks->topLevelItem(0));
    emit tracks->itemDoubleClicked(tracks->topLevelItem(0), 0);
    EXPECT_EQ(tracks->topLevelItem(0)->text(0), "So What (take 2)");
    title->setText("Kind of Blue (Legacy)");
    pressConfirmed("btnSave");

    // The reopened card shows the edited first row followed by the untouched third one, now
    // second.
    open(1, 1, 0);
    EXPECT_EQ(title->text(), "Kind of Blue (Legacy)");
    ASSERT_EQ(window->list(1)->topLevelItemCount(), 2);
    EXPECT_EQ(window->list(1)->topLevelItem(0)->text(0), "So What (take 2)");
    EXPECT_EQ(window->list(1)->topLevelItem(1)->text(0), "Blue in Green");

    // Changes that are cancelled never reach the catalogue.
    press("btnEdit");
    window->list(1)->setCurrentItem(window->list(1)->topLevelItem(0));
    window->setIDSezione(4);
    // The row is chosen again after the section switch, so btnDelEle acts on row 0.
    window->list(1)->setCurrentItem(window->list(1)->topLevelItem(0));
    pressConfirmed("btnDelEle");
    title->setText("Changed");
    // The cancel drops both the deleted row and the new title, as the reopen below shows.
    pressConfirmed("btnCancel");
    open(1, 1, 0);
    EXPECT_EQ(title->text(), "Kind of Blue (Legacy)");
    EXPECT_EQ(window->list(1)->topLevelItemCount(), 2);

    // Deleting closes the window and removes the card. Three categoryChanged signals means two
    // saves plus the delete; the cancel adds none.
    pressConfirmed("btnDelete");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(cardCount(), 0);
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(CardWindow, AFailedCheckShowsTheReportAndKeepsTheInput) {
    // The Italian locale decides how the due date is read. It is reset at 176 because
    // QLocale::setDefault affects the whole process.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    open(1, 0, 1);
    window->setIDSezione(8);
    // Ticking the first loan group makes its fields count in the check. The empty title and the
    // impossible date "32/13/2004" then give one report line each, title first, joined by "\r\n".
    control<QCheckBox>("chkAltro8")->setChecked(true);
    QTest::keyClicks(control<QLineEdit>("txtAltro", 8), "Anna");
    QTest::keyClicks(control<QLineEdit>("txtAltro", 9), "32/13/2004");
    QString shown;
    // The handler copies the extra lines of the error dialog and closes it with Return, so btnSave
    // returns to the test.
    testmodal::WhenModal([&shown](QWidget* dialog) {
        if (auto* error = qobject_cast<ui::frmMsgError*>(dialog)) shown = error->Aggiunte();
        testmodal::PressKey(dialog, Qt::Key_Return);
    });
    press("btnSave");
    const QString dueCaption = control<QLabel>("lblAltro10")->text();
    const QString titleCaption = control<QLabel>("lblMain1")->text();
    EXPECT_EQ(shown, QString::fromUtf8("» ") + titleCaption + " " + frame::errOmesso + "\r\n" +
                         QString::fromUtf8("» ") + dueCaption + " " + frame::errFormato);
    EXPECT_TRUE(window->isVisible());
    // The mode stays 1 and the typed text stays in place, so the user can correct it and save
    // again.
    EXPECT_EQ(window->IDOperazione(), 1);
    EXPECT_EQ(control<QLineEdit>("txtAltro", 8)->text(), "Anna");
    // The unticked second loan group keeps what it held: nothing.
    EXPECT_EQ(control<QLineEdit>("txtAltro", 12)->text(), "");
    EXPECT_EQ(cardCount(), 0);
    QLocale::setDefault(QLocale::c());
}

// Pictures of the window in three categories for the documentation, taken only when asked for:
// TROVEX2_CARD_SHOTS=<folder> (run under a real display such as Xvfb).
TEST_F(CardWindow, Screenshots) {
    // The test is skipped unless the variable names an output folder; nothing is written
    // otherwise.
    const QString folder = qEnvironmentVariable("TROVEX2_CARD_SHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "TROVEX2_CARD_SHOTS not set";
    struct Shot {
        int category, section;
        const char* name;
    } shots[] = {{1, 1, "card-music.png"}, {2, 2, "card-books.png"}, {4, 4, "card-dvd.png"}};
    for (const Shot& s : shots) {
        window->move(0, 0);
        open(s.category, 0, 1);
        control<QLineEdit>("txtMain1")->setText("Sample card");
        control<QLineEdit>("txtDescrizione", 0)->setText("Sample author");
        // txtMain2 takes a picture path in the stored backslash form, relative to the
        // installation.
        control<QLineEdit>("txtMain2")
            ->setText("usr\\kupro\\cat\\" + QString::number(s.category) + "\\thumb.jpg");
        // appendElementRow fills the list directly with eight cells, without opening the element
        // editor.
        window->appendElementRow(1, {"First element", "2:31", "", "", "", "", "", ""}, false);
        window->appendElementRow(1, {"Second element", "4:05", "", "", "", "", "", ""}, false);
        window->setIDSezione(s.section);
        window->show();
        window->raise();
        // The wait lets the shown window lay itself out and paint before grab() captures it.
        QTest::qWait(400);
        window->grab().save(folder + "/" + s.name);
        window->hide();
    }
}

TEST_F(CardWindow, ImageRowsShowTheirPictureAndBadFilesLeaveThePanelAsItWas) {
    const QString folder = frame::folders().userData + "cat/1/";
    // The 434 x 100 picture is fitted into 217 x 217 by halving both sides, giving the 217 x 50
    // checked at 223.
    ASSERT_TRUE(QImage(434, 100, QImage::Format_RGB32).save(folder + "wide.png"));
    // A .jpg that holds plain text cannot be decoded as a picture.
    QFile text(folder + "notapicture.jpg");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text, not a picture");
    text.close();
    open(1, 0, 1);
    // Cell 7 of an image row holds the file path in the stored backslash form.
    window->appendElementRow(3, {"wide", "", "", "", "", "", "", "usr\\kupro\\cat\\1\\wide.png"}, false);
    window->appendElementRow(3, {"broken", "", "", "", "", "", "", "usr\\kupro\\cat\\1\\notapicture.jpg"},
                             false);
    window->appendElementRow(3, {"no file", "", "", "", "", "", "", ""}, false);
    auto* imgMain = control<ui::PictureBox>("imgMain");

    window->setIDSezione(9);  // the first row is selected and shown, fitted into 217 x 217
    EXPECT_EQ(window->list(3)->currentItem(), window->list(3)->topLevelItem(0));
    ASSERT_TRUE(imgMain->hasPicture());
    EXPECT_EQ(imgMain->size(), QSize(217, 50));
    EXPECT_TRUE(control<QWidget>("btnPlay")->isEnabled());

    press("btnForward");  // the next row: not a picture, the panel keeps the wide one
    EXPECT_EQ(window->list(3)->currentItem(), window->list(3)->topLevelItem(1));
    // picture() keeps the original 434 x 100 size, not the fitted one.
    EXPECT_EQ(imgMain->picture().size(), QSize(434, 100));
    press("btnForward");  // no file: nothing new
    press("btnForward");  // on the last row Down keeps the last row
    EXPECT_EQ(window->list(3)->currentItem(), window->list(3)->topLevelItem(2));
    EXPECT_EQ(imgMain->picture().size(), QSize(434, 100));
    press("btnBack");
    EXPECT_EQ(window->list(3)->currentItem(), window->list(3)->topLevelItem(1));

    // Sections without media rows offer no navigation.
    window->setIDSezione(10);
    // Both the navigation buttons and btnPlay are disabled on section 10.
    EXPECT_FALSE(control<QWidget>("btnBack")->isEnabled());
    EXPECT_FALSE(control<QWidget>("btnPlay")->isEnabled());
}

TEST_F(CardWindow, ASaveThatFailsHalfWayKeepsNothingAndTheCardStaysOpenWithItsInput) {
    // The trigger aborts any element insert whose first cell is 'FAIL'. The card and its first
    // element are written before the failure, so cardCount() of 0 proves the whole save was
    // undone.
    store::Connection::Open(frame::folders().catalogueDatabase, "KRV4172")
        ->Execute(
            "CREATE TRIGGER [refuse] BEFORE INSERT ON [tblElementi] WHEN NEW.[sElementi1] = 'FAIL' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    open(1, 0, 1);
    control<QLineEdit>("txtMain1")->setText("Half way");
    window->appendElementRow(1, row("fine"), false);
    window->appendElementRow(1, row("FAIL"), false);
    bool errorShown = false;
    testmodal::WhenModal([&errorShown](QWidget* confirm) {
        // The inner handler is registered before the confirmation is answered, so it catches the
        // error dialog that the failing save opens. close() is a fallback in case Return leaves
        // that dialog open.
        testmodal::WhenModal(
            [&errorShown](QWidget* error) {
                errorShown = true;
                testmodal::PressKey(error, Qt::Key_Return);
                if (error->isVisible()) error->close();
            },
            confirm);
        testmodal::PressKey(confirm, Qt::Key_Return);
    });
    press("btnSave");
    EXPECT_TRUE(errorShown);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->IDOperazione(), 1);
    EXPECT_EQ(control<QLineEdit>("txtMain1")->text(), "Half way");
    EXPECT_EQ(window->list(1)->topLevelItemCount(), 2);
    EXPECT_EQ(cardCount(), 0);

    // Once the fault is gone the same input saves.
    store::Connection::Open(frame::folders().catalogueDatabase, "KRV4172")->Execute("DROP TRIGGER [refuse]");
    pressConfirmed("btnSave");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(cardCount(), 1);
}

TEST_F(CardWindow, TypingLimitsNeverCutWhatWasLoaded) {
    open(1, 0, 1);
    window->setIDSezione(8);
    auto* others = control<QPlainTextEdit>("txtAltro", 4);
    others->setFocus();
    // Typing into the several-line box stops at 255 characters.
    QTest::keyClicks(others, QString(300, 'a'));
    EXPECT_EQ(others->toPlainText().size(), 255);
    // Text set from code keeps all 400 characters; the limit applies only to typing.
    others->setPlainText(QString(400, 'b'));  // as a loaded card would set it
    EXPECT_EQ(others->toPlainText().size(), 400);
    auto* author = control<QLineEdit>("txtDescrizione", 0);
    // The author box takes 50 typed characters, but 80 set from code are kept. A further key is
    // refused because the text is already over the limit.
    author->setText(QString(80, 'c'));
    EXPECT_EQ(author->text().size(), 80);
    QTest::keyClicks(author, "d");
    EXPECT_EQ(author->text().size(), 80);
}

TEST_F(CardWindow, ValuePickersOpenOnDoubleClickAndF4EvenInViewMode) {
    QStringList asked;
    // The picker receives the field caption and the database column, and asked logs each call. An
    // empty answer is returned for sPrincipali1 to test that no choice changes nothing.
    window->setValuePicker([&asked](const QString& title, const QString& column) {
        asked << title + "|" + column;
        return column == "sPrincipali1" ? QString() : QString("Picked");
    });
    // The arguments 0 and 0 give the view mode, so fields are locked while pickers still open.
    open(1, 0, 0);
    auto* genre = control<QLineEdit>("txtDescrizione", 1);
    QTest::mouseDClick(genre, Qt::LeftButton);
    EXPECT_EQ(genre->text(), "") << "offered in view mode, but the locked field keeps its text";
    // Setting kChange unlocks the fields, so the same double click now writes "Picked".
    window->setIDOperazione(kChange);
    QTest::mouseDClick(genre, Qt::LeftButton);
    EXPECT_EQ(genre->text(), "Picked");
    window->setIDSezione(2);
    auto* original = control<QLineEdit>("txtPrincipali", 0);
    original->setText("kept");
    original->setFocus();
    QTest::keyClick(original, Qt::Key_F4);
    EXPECT_EQ(original->text(), "kept");  // an empty choice changes nothing
    // Fields without a picker: the title and the several-line boxes.
    QTest::mouseDClick(control<QLineEdit>("txtMain1"), Qt::LeftButton);
    // Three calls: two double clicks on the genre field and the F4 on the original. The title adds
    // none, so asked[1] repeats asked[0].
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0], window->fieldCaption(1, 1) + "|sDescrizione2");
    EXPECT_EQ(asked[2], window->fieldCaption(2, 0) + "|sPrincipali1");
}
