// The card window's Print: enabled in view mode once printing is wired, the card and its element rows
// copied into the print database (replacing what an earlier print left), Shift for the designer.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "TestSupport.h"
#include "card/frmScheda.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "store/CatalogueFixture.h"
#include "ui/SkinHolder.h"

using namespace card;

namespace {

// Fixture for the print tests: a catalogue from CatalogueTest, with the messages and skin loaded
// before one frmScheda is built and initialised with sbInit.
class CardPrint : public CatalogueTest {
protected:
    std::unique_ptr<frmScheda> window;
    void SetUp() override {
        frame::sbLoadMessages();
        ui::SkinHolder().sbLoadSkin();
        window = std::make_unique<frmScheda>();
        window->sbInit();
    }
    // The window is destroyed before the base TearDown runs, so it goes while the catalogue
    // fixture is still in place.
    void TearDown() override {
        window.reset();
        CatalogueTest::TearDown();
    }
    void open(int category, int card, int operation) {
        window->setIDCategoria(category);
        window->setIDScheda(card);
        window->setIDOperazione(operation);
        window->setIDSezione(1);
        window->show();
    }
    QWidget* printButton() { return window->findChild<QWidget*>("btnPrint"); }
    // Reads one column from every row of a table in the print database, not the catalogue, in
    // recordset order. A failed open is a test failure, and a null recordset yields an empty list.
    QStringList printed(const QString& table, const QString& column) {
        store::RecordSource s;
        EXPECT_TRUE(store::OpenRecordSource(s, QStringLiteral("SELECT * FROM [%1]").arg(table),
                                            frame::folders().printDatabase));
        QStringList out;
        for (auto* rs = s.recordset(); rs && !rs->eof(); rs->moveNext()) out << rs->text(column);
        return out;
    }
};

}  // namespace

TEST_F(CardPrint, PrintCopiesTheCardAndItsElementsAndShiftOpensTheDesigner) {
    const int other = addCard(1, "Other record");
    addElement(other, 1, "Not this track");
    const int card = addCard(1, "Abbey Road", {{"sDescrizione1", "The Beatles"}});
    addElement(card, 2, "A review");
    addElement(card, 1, "Come Together");
    addElement(card, 1, "Something");

    open(1, card, kView);
    // Right after open the button is still disabled. Only the call to sbMenu recomputes the
    // commands and enables Print in view mode.
    EXPECT_FALSE(printButton()->isEnabled());  // nothing prints it yet
    QSignalSpy printRequests(window.get(), &frmScheda::printRequested);
    QSignalSpy designRequests(window.get(), &frmScheda::designRequested);
    window->sbMenu();
    ASSERT_TRUE(printButton()->isEnabled());

    // A plain click asks to print the category's report, "1.lst" for category 1. The whole card is
    // copied first: its tracks (list 1) in list order, then its review (list 2).
    QTest::mousePress(printButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(printRequests.size(), 1);
    EXPECT_EQ(printRequests[0][0].toString(), frame::folders().reports + "1.lst");
    EXPECT_EQ(printed("Schede", "sMain1"), QStringList{"Abbey Road"});
    EXPECT_EQ(printed("Schede", "sDescrizione1"), QStringList{"The Beatles"});
    // Tracks first, in list order, then the review.
    EXPECT_EQ(printed("Elementi", "sElementi1"), QStringList({"Come Together", "Something", "A review"}));

    // The second card's print leaves only its own element in the print database, so each print
    // replaces the rows the earlier one wrote. With Shift held, the click emits designRequested
    // instead of printRequested.
    open(1, other, kView);
    QTest::mousePress(printButton(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_EQ(printRequests.size(), 1);
    ASSERT_EQ(designRequests.size(), 1);
    EXPECT_EQ(designRequests[0][0].toString(), frame::folders().reports + "1.lst");
    EXPECT_EQ(printed("Elementi", "sElementi1"), QStringList{"Not this track"});

    // In change mode the button is disabled, and a direct sbPrint(false) emits nothing either.
    // View mode is restored before the test ends.
    window->setIDOperazione(kChange);
    EXPECT_FALSE(printButton()->isEnabled());
    window->sbPrint(false);  // not in change mode
    EXPECT_EQ(printRequests.size(), 1);
    window->setIDOperazione(kView);
}
