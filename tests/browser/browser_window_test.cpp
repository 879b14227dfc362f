// The browser window on a fresh installation: start state, paging buttons, search, tiles, the
// access stamp and deleting with confirmation.

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include "TestSupport.h"
#include "browser/frmBrowser.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "store/CatalogueFixture.h"
#include "store/Connection.h"
#include "ui/ModalDriver.h"
#include "ui/MsgDialogs.h"

using namespace browser;

namespace {

class BrowserTest : public CatalogueTest {
protected:
    void TearDown() override {
        window.reset();
        CatalogueTest::TearDown();
    }
    // Gives the browser a close action that only sets closed instead of ending the program, so a
    // test can check whether a close ran; sbInit fills the window before it is shown.
    frmBrowser& open() {
        window = std::make_unique<frmBrowser>();
        window->setCloseAction([this] { closed = true; });
        window->sbInit();
        window->show();
        return *window;
    }
    // Walks every tile of the page and keeps the captions of the enabled ones only, in tile order,
    // so the empty tiles of a short page are left out.
    QStringList shownTitles() {
        QStringList out;
        for (int k = 0; k < kTilesPerPage; ++k)
            if (window->itmMain(k)->Enabled()) out << window->itmMain(k)->Caption();
        return out;
    }
    // Sends only a press, with no release, at a point inside the named button; the tests below
    // rely on the buttons acting on the press.
    void press(const QString& name) {
        QTest::mousePress(window->button(name), Qt::LeftButton, {}, QPoint(5, 5));
    }
    // Reads the card's dtUltimo straight from the catalogue and returns it as an ISO date, so
    // tests compare it with strings such as "2001-01-01".
    QString lastOpened(int id) {
        store::RecordSource s;
        EXPECT_TRUE(
            store::OpenRecordSource(s, "SELECT * FROM [tblSchede] WHERE [ID] = " + QString::number(id)));
        return s.recordset()->value("dtUltimo").toDate().toString(Qt::ISODate);
    }
    std::unique_ptr<frmBrowser> window;
    bool closed = false;
};

// Three cards fit on one page, so the page label reads "1/1"; the category and view frames must
// sit exactly over the first buttons.
TEST_F(BrowserTest, StartsOnTheFirstCategoryAllViewFirstPage) {
    for (int i = 0; i < 3; ++i) addCard(1, QString("Music %1").arg(i));
    frmBrowser& b = open();
    EXPECT_EQ(b.IDCategoria(), 1);
    EXPECT_EQ(b.IDFiltro(), 0);
    EXPECT_EQ(b.Pagina(), 0);
    EXPECT_EQ(b.lblPagina()->text(), "1/1");
    EXPECT_EQ(shownTitles(), QStringList({"Music 0", "Music 1", "Music 2"}));
    EXPECT_EQ(b.shpCat()->geometry(), b.btnCat(0)->geometry());
    EXPECT_EQ(b.shpView()->geometry(), b.viewButton(0)->geometry());
    // The tiles show the link cursor of the installation's icons, not the platform's hand.
    EXPECT_EQ(b.itmMain(0)->findChild<QWidget*>("lblArea")->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(b.btnCat(0)->toolTip(), "Music records");
    // With both search boxes empty neither Find nor Clear can be used, while New always can.
    EXPECT_FALSE(b.button("btnFind")->isEnabled());
    EXPECT_FALSE(b.button("btnClear")->isEnabled());
    EXPECT_TRUE(b.button("btnNew")->isEnabled());
    // Tile 7 is the second of the second column.
    EXPECT_EQ(b.itmMain(7)->geometry(), QRect(208, 228, 185, 41));
}

// Thirty cards make two pages with six on the last, so a page holds 24 tiles.
TEST_F(BrowserTest, PagingButtonsStayWithinTheList) {
    for (int i = 0; i < 30; ++i) addCard(2, QString("Book %1").arg(i, 2, 10, QChar('0')));
    frmBrowser& b = open();
    // The name resolves to the first category button; the second one is then pressed to switch to
    // the books.
    press("btnCat");  // the first category button
    QTest::mousePress(b.btnCat(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(b.Pagine(), 2);
    // Previous on the first page leaves it on the first page, just as Next on the last page leaves
    // it on the last.
    press("btnPrevious");
    EXPECT_EQ(b.Pagina(), 0);
    press("btnLast");
    EXPECT_EQ(b.lblPagina()->text(), "2/2");
    EXPECT_EQ(shownTitles().size(), 6);
    press("btnNext");
    EXPECT_EQ(b.Pagina(), 1);
    press("btnFirst");
    EXPECT_EQ(b.lblPagina()->text(), "1/2");
    // A view change returns to the first page and keeps the category.
    press("btnLast");
    // Pressed from the last page so the reset to page 0 can be seen.
    QTest::mousePress(b.viewButton(5), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(b.IDFiltro(), 5);
    EXPECT_EQ(b.Pagina(), 0);
    EXPECT_EQ(b.IDCategoria(), 2);
}

TEST_F(BrowserTest, SearchNarrowsTheListUntilCleared) {
    addCard(1, "Alpha", {{"sDescrizione1", "Miles"}});
    addCard(1, "Beta", {{"sDescrizione1", "Ella"}});
    frmBrowser& b = open();
    b.txtIlCampo()->setText("Artist");
    // A caption alone does not enable Find; it needs text to look for as well.
    EXPECT_FALSE(b.button("btnFind")->isEnabled());
    b.txtContiene()->setText("mil");
    EXPECT_TRUE(b.button("btnFind")->isEnabled());
    // The picker set the field.
    const_cast<cFilter&>(b.filter()).FieldName[0] = "sDescrizione1";
    // Return in the text box runs the search, as Find would.
    QTest::keyClick(b.txtContiene(), Qt::Key_Return);
    EXPECT_EQ(shownTitles(), QStringList{"Alpha"});
    EXPECT_TRUE(b.button("btnClear")->isEnabled());
    // The search becomes an extra AND clause on the chosen field, with the typed text between *
    // wildcards; "mil" matches "Miles".
    EXPECT_EQ(b.filter().SQL, " AND [sDescrizione1] LIKE '*mil*'");
    // Clear empties the text, turns the filter off and brings the full list back.
    press("btnClear");
    EXPECT_EQ(shownTitles(), QStringList({"Alpha", "Beta"}));
    EXPECT_TRUE(b.txtContiene()->text().isEmpty());
    EXPECT_FALSE(b.filter().Enabled);
}

// After a category switch the search box names the searched column as that category calls it, and a
// search that finds nothing says so where the tiles would be.
TEST_F(BrowserTest, TheSearchCaptionFollowsTheCategoryAndAnEmptyResultSaysSo) {
    addCard(1, "Alpha", {{"sDescrizione1", "Miles"}});
    frmBrowser& b = open();
    // Looks the label up on each call, because it may not exist until a search first comes up
    // empty.
    auto note = [&] { return b.findChild<QLabel*>("lblVuoto"); };
    EXPECT_TRUE(!note() || !note()->isVisible());
    const_cast<cFilter&>(b.filter()).FieldName[0] = "sDescrizione1";
    b.txtIlCampo()->setText("Artist");
    b.txtContiene()->setText("nobody");
    QTest::keyClick(b.txtContiene(), Qt::Key_Return);
    EXPECT_TRUE(shownTitles().isEmpty());
    ASSERT_TRUE(note());
    EXPECT_TRUE(note()->isVisible());
    // The note's text comes from the installation's language file.
    EXPECT_EQ(note()->text(), frame::LangText("BTNHOME", "msgNessunaTrovata", "?"));

    // The caption the books category gives sDescrizione1, read from its own label file; switching
    // category replaces the "Artist" typed for music.
    const QString books = frame::CategoryLabelFile(frame::CategoryFolder(2));
    b.setIDCategoria(2);
    EXPECT_EQ(b.txtIlCampo()->text(), frame::GetINI("DESCRIZIONE", "lblDescrizione1", "", books));
    EXPECT_NE(b.txtIlCampo()->text(), "Artist");

    // Clearing before going back to music shows both the full list and the note hidden again.
    press("btnClear");
    b.setIDCategoria(1);
    EXPECT_EQ(shownTitles(), QStringList{"Alpha"});
    EXPECT_FALSE(note()->isVisible());
}

// The keyboard reaches the tiles: the arrows move the selection (its focus frame shows it), Enter
// opens the selected card.
TEST_F(BrowserTest, ArrowsSelectTilesAndEnterOpensTheCard) {
    const int alpha = addCard(1, "Alpha");
    const int beta = addCard(1, "Beta");
    frmBrowser& b = open();
    QSignalSpy opened(&b, &frmBrowser::openCard);
    // Takes focus away from the search boxes so the arrow keys reach the browser and not a line
    // edit.
    if (QWidget* typing = QApplication::focusWidget()) typing->clearFocus();  // not in the search boxes
    // From no selection, the first Right selects the first tile.
    QTest::keyClick(&b, Qt::Key_Right);
    EXPECT_EQ(b.IDScheda(), alpha);
    EXPECT_TRUE(b.itmMain(0)->Focus());
    QTest::keyClick(&b, Qt::Key_Right);
    EXPECT_EQ(b.IDScheda(), beta);
    EXPECT_TRUE(b.itmMain(1)->Focus());
    EXPECT_FALSE(b.itmMain(0)->Focus());
    QTest::keyClick(&b, Qt::Key_Right);  // no third card: the selection stays
    EXPECT_EQ(b.IDScheda(), beta);
    // Return sends openCard with the selected card's identifier as its second argument.
    QTest::keyClick(&b, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][1].toInt(), beta);
}

TEST_F(BrowserTest, ClickSelectsAndDoubleClickStampsTodayAndOpensTheCard) {
    // An old date, so the double click's stamp of today is visible.
    addCard(1, "Alpha", {{"dtUltimo", QDate(2001, 1, 1)}});
    const int beta = addCard(1, "Beta", {{"dtUltimo", QDate(2001, 1, 1)}});
    frmBrowser& b = open();
    QSignalSpy opened(&b, &frmBrowser::openCard);
    QWidget* area = b.itmMain(1)->findChild<QWidget*>("lblArea");
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(b.IDScheda(), beta);
    EXPECT_TRUE(b.itmMain(1)->Focus());
    EXPECT_FALSE(b.itmMain(0)->Focus());
    // The double click writes today into dtUltimo, emits openCard with category, card, kOpView and
    // 1, and hides the browser.
    QTest::mouseDClick(area, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(lastOpened(beta), QDate::currentDate().toString(Qt::ISODate));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toInt(), 1);
    EXPECT_EQ(opened[0][1].toInt(), beta);
    EXPECT_EQ(opened[0][2].toInt(), kOpView);
    EXPECT_EQ(opened[0][3].toInt(), 1);
    EXPECT_FALSE(b.isVisible());
}

TEST_F(BrowserTest, OpeningACardCountsItForTheMostOpenedView) {
    // A card with no nAccessi value yet starts from zero: two opens give 2, while 5 plus one open
    // gives 6.
    const int fresh = addCard(1, "Fresh");  // never counted: no value yet
    const int known = addCard(1, "Known", {{"nAccessi", 5}});
    frmBrowser& b = open();
    auto count = [](int id) {
        store::RecordSource s;
        EXPECT_TRUE(
            store::OpenRecordSource(s, "SELECT * FROM [tblSchede] WHERE [ID] = " + QString::number(id)));
        return s.recordset()->value("nAccessi").toInt();
    };
    // Each open goes through sbProperty, the same step the double click takes.
    for (int id : {fresh, fresh, known}) {
        b.setIDScheda(id);
        b.sbProperty();
    }
    EXPECT_EQ(count(fresh), 2);
    EXPECT_EQ(count(known), 6);
}

// Closes the error dialogs that show up while it lives, and remembers their texts.
class ModalCloser {
public:
    // Every 30 ms looks at the active modal widget; only the skinned error dialog is handled, its
    // message recorded and then closed with Return.
    ModalCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* modal = qobject_cast<ui::frmMsgError*>(QApplication::activeModalWidget())) {
                titles << modal->lblMsg()->text();
                testmodal::PressKey(modal, Qt::Key_Return);
            }
        });
        timer_.start(30);
    }
    // The error messages in the order they appeared.
    QStringList titles;

private:
    // A member, so polling stops as soon as the closer is destroyed.
    QTimer timer_;
};

// Installs a trigger that aborts every given statement on the table with a read-only error, so the
// engine refuses that one kind of write.
void refuse(const QString& what, const QString& table) {
    store::Connection::Open(frame::folders().catalogueDatabase, frame::kDatabasePassword)
        ->Execute("CREATE TRIGGER [refuse] BEFORE " + what + " ON [" + table +
                  "] BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END");
}

TEST_F(BrowserTest, ACatalogueThatRefusesTheDateStampStillOpensTheCardSilently) {
    const int alpha = addCard(1, "Alpha", {{"dtUltimo", QDate(2001, 1, 1)}});
    frmBrowser& b = open();
    // Installed after the window opened, so only the stamp's update is refused.
    refuse("UPDATE", "tblSchede");
    QSignalSpy opened(&b, &frmBrowser::openCard);
    ModalCloser closer;
    b.setIDScheda(alpha);
    b.sbProperty();
    // The failed stamp shows no error dialog, the card still opens and its old date stays.
    EXPECT_TRUE(closer.titles.isEmpty()) << "a failed stamp is no error to report";
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][1].toInt(), alpha);
    EXPECT_EQ(opened[0][2].toInt(), kOpView);
    EXPECT_EQ(lastOpened(alpha), "2001-01-01");
}

TEST_F(BrowserTest, DeleteTakesTheCardAndItsElementsTogetherOrNeither) {
    const int alpha = addCard(1, "Alpha");
    addElement(alpha, 1, "track");
    frmBrowser& b = open();
    // Deleting the elements fails, which must undo the card row deleted with them.
    refuse("DELETE", "tblElementi");
    b.setIDScheda(alpha);
    // Confirms the delete question with Return.
    testmodal::WhenModal([](QWidget* dialog) { testmodal::PressKey(dialog, Qt::Key_Return); });
    {
        // Scoped so its timer stops before the rows are checked.
        ModalCloser closer;  // the engine's error, in the skinned error dialog
        b.sbDelete();
        // The error dialog shows up while sbDelete runs, so the test polls until one message has
        // been seen.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return closer.titles.size() == 1; }));
    }
    EXPECT_EQ(titles("SELECT * FROM [tblSchede]"), QStringList{"Alpha"}) << "the card row came back";
    EXPECT_EQ(titles("SELECT * FROM [tblElementi]", "sElementi1"), QStringList{"track"});
}

TEST_F(BrowserTest, EmptyTilesHearNothing) {
    addCard(1, "Only");
    frmBrowser& b = open();
    QSignalSpy opened(&b, &frmBrowser::openCard);
    // With one card, tile 5 is empty: a double click on it neither opens nor selects anything.
    QWidget* area = b.itmMain(5)->findChild<QWidget*>("lblArea");
    QTest::mouseDClick(area, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(opened.size(), 0);
    EXPECT_EQ(b.IDScheda(), 0);
}

TEST_F(BrowserTest, DeleteAsksFirstAndCancelChangesNothing) {
    // The confirmation question is taken from this setting.
    frame::cnfElimina = "Delete?";
    const int alpha = addCard(1, "Alpha");
    addElement(alpha, 1, "track");
    addCard(1, "Beta");
    frmBrowser& b = open();
    b.setIDScheda(alpha);
    QString asked;
    // Records the question and cancels it with Escape; rows and elements stay untouched.
    testmodal::WhenModal([&asked](QWidget* dialog) {
        if (auto* confirm = qobject_cast<ui::frmMsgConfirm*>(dialog)) asked = confirm->Messaggio();
        testmodal::PressKey(dialog, Qt::Key_Escape);
    });
    b.sbDelete();
    // The question names the card it is about.
    EXPECT_TRUE(asked.contains("\"Alpha\"")) << asked.toStdString();
    EXPECT_EQ(titles("SELECT * FROM [tblSchede]").size(), 2);
    EXPECT_EQ(titles("SELECT * FROM [tblElementi]", "sElementi1").size(), 1);

    b.setIDScheda(alpha);
    // This time Return confirms: the card and its element go, the page is refilled and the
    // selection is cleared.
    testmodal::WhenModal([](QWidget* dialog) { testmodal::PressKey(dialog, Qt::Key_Return); });
    b.sbDelete();
    EXPECT_EQ(titles("SELECT * FROM [tblSchede]"), QStringList{"Beta"});
    EXPECT_TRUE(titles("SELECT * FROM [tblElementi]", "sElementi1").isEmpty());
    EXPECT_EQ(shownTitles(), QStringList{"Beta"});
    EXPECT_EQ(b.IDScheda(), 0);
}

TEST_F(BrowserTest, NewAndEditOpenTheCardWindowAndCloseEndsTheProgram) {
    const int alpha = addCard(3, "Alpha");
    frmBrowser& b = open();
    QSignalSpy opened(&b, &frmBrowser::openCard);
    b.setIDCategoria(3);
    b.setIDScheda(alpha);
    // Opening a card hides the browser, so it is shown again before the next command.
    b.sbEdit();
    b.show();
    b.sbNew();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0][1].toInt(), alpha);
    EXPECT_EQ(opened[0][2].toInt(), kOpEdit);
    // A new card carries the current category, identifier 0 and kOpNew.
    EXPECT_EQ(opened[1][0].toInt(), 3);
    EXPECT_EQ(opened[1][1].toInt(), 0);
    EXPECT_EQ(opened[1][2].toInt(), kOpNew);
    b.show();
    press("btnClose");
    EXPECT_TRUE(closed);
}

TEST_F(BrowserTest, ACloseRequestFromTheWindowManagerEndsTheProgramAsCloseDoes) {
    frmBrowser& b = open();
    // The close request reports false, and closed shows the program's close action ran, not a mere
    // hide.
    EXPECT_FALSE(testsupport::RequestClose(&b)) << "not merely hidden";
    EXPECT_TRUE(closed);
}

}  // namespace
