// The card menu on a fresh installation: its captions and icons, each command reaching the browser
// with the menu already hidden, and the ways it closes without a command.

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "browser/BrowserPrint.h"
#include "browser/frmBrowser.h"
#include "browser/frmMnuScheda.h"
#include "store/CatalogueFixture.h"
#include "store/Connection.h"
#include "store/RecordSet.h"
#include "ui/ModalDriver.h"
#include "ui/Picture.h"

using namespace browser;

namespace {

// Answers cardMenuRequested with ShowCardMenu as the application does, and keeps the menu in a
// QPointer that becomes null once the menu is destroyed.
class CardMenuTest : public CatalogueTest {
protected:
    void TearDown() override {
        // Deleting through data() does nothing when the menu is already gone; the menu goes before
        // its browser.
        delete menu.data();
        browser.reset();
        CatalogueTest::TearDown();
    }
    frmBrowser& openBrowser() {
        browser = std::make_unique<frmBrowser>();
        browser->setCloseAction([] {});
        browser->sbInit();
        browser->show();
        QObject::connect(browser.get(), &frmBrowser::cardMenuRequested, browser.get(),
                         [this](QPoint corner) { menu = ShowCardMenu(browser.get(), corner); });
        return *browser;
    }
    // A right button press on tile k, answered as the application answers it.
    frmMnuScheda* rightPressTile(int k) {
        // Cleared first, so a press that opens no menu returns null rather than the last one.
        menu = nullptr;
        QWidget* area = browser->itmMain(k)->findChild<QWidget*>("lblArea");
        QTest::mousePress(area, Qt::RightButton, {}, QPoint(5, 5));
        return menu.data();
    }
    void pressLabel(CardMenuItem item, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(menu->label(item), button, {}, QPoint(3, 3));
    }
    // Deletes what closed; true when the menu is gone.
    bool menuGone() {
        // A closed menu is only destroyed when the deferred deletes are processed, which nulls the
        // QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return menu.isNull();
    }
    // The titles of the cards the print database holds.
    QStringList printedTitles() {
        // Opens its own connection to the print database and reads sMain1 row by row from Schede.
        auto connection =
            store::Connection::Open(frame::folders().printDatabase, frame::folders().databasePassword);
        store::RecordSet rs(connection, "SELECT * FROM [Schede]");
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) out << rs.text("sMain1");
        return out;
    }
    std::unique_ptr<frmBrowser> browser;
    QPointer<frmMnuScheda> menu;
};

TEST_F(CardMenuTest, OpensAtTheTileCentreWithCaptionsAndIcons) {
    const int id = addCard(1, "Abbey Road");
    openBrowser();
    ASSERT_TRUE(rightPressTile(0));
    EXPECT_EQ(browser->IDScheda(), id);
    const QRect tile = browser->itmMain(0)->geometry();
    // The menu's top-left corner sits at the tile's centre, in screen coordinates.
    EXPECT_EQ(menu->pos(),
              browser->mapToGlobal(QPoint(tile.x() + tile.width() / 2, tile.y() + tile.height() / 2)));
    EXPECT_EQ(menu->size(), QSize(138, 181));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->windowFlags() & Qt::WindowType_Mask, Qt::Popup);

    const std::pair<CardMenuItem, const char*> captions[] = {
        {CardMenuItem::Nuovo, "New card"},           {CardMenuItem::Modifica, "Edit card"},
        {CardMenuItem::StEtichette, "Print labels"}, {CardMenuItem::StEtichetta, "Print this label"},
        {CardMenuItem::MoReport, "Edit report"},     {CardMenuItem::Elimina, "Delete card"}};
    // Each caption must lie below the one before, in menu order, be at least 90 wide and end by
    // column 137, the last of the 138-wide menu.
    int lastTop = 0;
    for (const auto& [item, caption] : captions) {
        EXPECT_EQ(menu->label(item)->text(), caption);
        EXPECT_TRUE(menu->icon(item)->hasPicture()) << caption;
        EXPECT_GT(menu->label(item)->y(), lastTop);
        lastTop = menu->label(item)->y();
        EXPECT_GE(menu->label(item)->width(), 90);
        EXPECT_LE(menu->label(item)->geometry().right(), 137);
    }
    EXPECT_EQ(menu->findChild<QLabel*>("lblFrmTitle")->text(), "Card");
    EXPECT_EQ(menu->findChild<QWidget*>("Line3")->geometry(), QRect(0, 76, 140, 1));
    EXPECT_FALSE(menu->backgroundPicture().isNull());
}

// The keyboard opens the menu of the selected tile: the Menu key and Shift+F10.
TEST_F(CardMenuTest, TheMenuKeyAndShiftF10OpenTheSelectedTilesMenu) {
    addCard(1, "Abbey Road");
    const int second = addCard(1, "Revolver");
    openBrowser();
    // Selects the second tile with a left press, so the keys must open its menu and not the first
    // tile's.
    QTest::mousePress(browser->itmMain(1)->findChild<QWidget*>("lblArea"), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(browser->IDScheda(), second);
    const QRect tile = browser->itmMain(1)->geometry();
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        menu = nullptr;
        QTest::keyClick(browser.get(), key, modifiers);
        ASSERT_TRUE(menu) << key;
        EXPECT_EQ(menu->pos(),
                  browser->mapToGlobal(QPoint(tile.x() + tile.width() / 2, tile.y() + tile.height() / 2)));
        // Deleted each round, so the next key has to open a new menu.
        delete menu.data();
    }
}

// Each command runs with the menu already hidden, and leaves no menu behind.
TEST_F(CardMenuTest, EveryCommandHidesTheMenuFirstAndReachesTheBrowser) {
    const int id = addCard(3, "Vertigo");
    // Each command with the signal it must cause and what that signal must carry.
    struct Case {
        CardMenuItem item;
        int operation;  // openCard's operation, or -1 for a print request
        int design;
        int kind = kPrintLabels;  // of a print request
        int printedCards = 0;     // cards the print database then holds
    };
    // A second card in the category makes printing all labels put two cards into the print
    // database, against one for the single label.
    addCard(3, "Zabriskie Point");  // after "Vertigo": the first tile stays Vertigo
    // Edit report is the labels print with the design flag set to 1.
    const Case cases[] = {{CardMenuItem::Nuovo, kOpNew, 0},
                          {CardMenuItem::Modifica, kOpEdit, 0},
                          {CardMenuItem::StEtichette, -1, 0, kPrintLabels, 2},
                          {CardMenuItem::StEtichetta, -1, 0, kPrintOneLabel, 1},
                          {CardMenuItem::MoReport, -1, 1, kPrintLabels, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.item));
        // Each case gets a fresh browser; the previous one is destroyed.
        openBrowser();
        browser->setIDCategoria(3);
        ASSERT_TRUE(rightPressTile(0));
        bool hiddenWhenRun = false;
        QSignalSpy opened(browser.get(), &frmBrowser::openCard);
        QSignalSpy printed(browser.get(), &frmBrowser::printRequested);
        // Records, at the moment the signal fires, whether the menu still exists and is already
        // hidden.
        auto seen = [this, &hiddenWhenRun] { hiddenWhenRun = menu && !menu->isVisible(); };
        QObject::connect(browser.get(), &frmBrowser::openCard, browser.get(), seen);
        QObject::connect(browser.get(), &frmBrowser::printRequested, browser.get(), seen);
        pressLabel(c.item);
        EXPECT_TRUE(hiddenWhenRun);
        if (c.operation < 0) {
            ASSERT_EQ(printed.size(), 1);
            EXPECT_EQ(printed[0][0].toInt(), c.kind);
            EXPECT_EQ(printed[0][1].toInt(), c.design);
            const QStringList inPrint = printedTitles();
            EXPECT_EQ(inPrint.size(), c.printedCards) << inPrint.join(", ").toStdString();
            if (c.printedCards == 1) {
                // The single label is the card of the tile whose menu was opened.
                EXPECT_EQ(inPrint.value(0), browser->itmMain(0)->Caption());
            }
            EXPECT_TRUE(opened.isEmpty());
        } else {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0][0].toInt(), 3);
            // New sends identifier 0, Edit the tile's card.
            EXPECT_EQ(opened[0][1].toInt(), c.operation == kOpNew ? 0 : id);
            EXPECT_EQ(opened[0][2].toInt(), c.operation);
            EXPECT_TRUE(printed.isEmpty());
        }
        EXPECT_TRUE(menuGone());
    }
}

TEST_F(CardMenuTest, DeleteAsksWithTheMenuHiddenAndRemovesTheCard) {
    addCard(1, "Keep");
    const int doomed = addCard(1, "Doomed");
    openBrowser();
    // Does not assume the tile order; the tile is picked by the card's identifier.
    const int tile = browser->itmMain(0)->ID() == doomed ? 0 : 1;
    // Escape cancels the first delete and Return confirms the second; both must close the menu.
    for (const int answer : {Qt::Key_Escape, Qt::Key_Return}) {
        ASSERT_TRUE(rightPressTile(tile));
        ASSERT_EQ(browser->IDScheda(), doomed);
        bool hiddenWhileAsking = false;
        testmodal::WhenModal([&](QWidget* dialog) {
            // Checked when the question appears, so the menu must already be hidden by then.
            hiddenWhileAsking = menu && !menu->isVisible();
            testmodal::PressKey(dialog, answer);
        });
        pressLabel(CardMenuItem::Elimina);
        EXPECT_TRUE(hiddenWhileAsking);
        EXPECT_TRUE(menuGone());
    }
    // Cancelled the first time, confirmed the second.
    EXPECT_EQ(titles("SELECT * FROM [tblSchede] ORDER BY [ID]"), QStringList{"Keep"});
}

TEST_F(CardMenuTest, ClosesWithoutACommandOnEscapeOrAClickElsewhere) {
    addCard(1, "Abbey Road");
    openBrowser();
    QSignalSpy opened(browser.get(), &frmBrowser::openCard);
    QSignalSpy printed(browser.get(), &frmBrowser::printRequested);

    ASSERT_TRUE(rightPressTile(0));
    // Escape closes the menu with no command run.
    QTest::keyClick(menu->label(CardMenuItem::Nuovo), Qt::Key_Escape);
    EXPECT_TRUE(menuGone());

    ASSERT_TRUE(rightPressTile(0));
    // A press to the left of the popup counts as a click elsewhere and closes it.
    QTest::mousePress(menu, Qt::LeftButton, {}, QPoint(-30, 40));
    EXPECT_TRUE(menuGone());

    // Inside the menu, the icons, the background and other buttons on a caption run nothing.
    ASSERT_TRUE(rightPressTile(0));
    // An icon, the background, and the right or middle button on a caption must run nothing and
    // leave the menu open.
    QTest::mousePress(menu->icon(CardMenuItem::Nuovo), Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mousePress(menu, Qt::LeftButton, {}, QPoint(130, 150));
    pressLabel(CardMenuItem::Nuovo, Qt::RightButton);
    pressLabel(CardMenuItem::Elimina, Qt::MiddleButton);
    EXPECT_FALSE(menuGone());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(printed.isEmpty());
}

}  // namespace
