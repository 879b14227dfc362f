// The browser's label print: the print database gets every card of the current list (not only the
// page shown), in the list's order, with the search in force, and the one placeholder detail row.

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "browser/BrowserPrint.h"
#include "browser/frmBrowser.h"
#include "store/CatalogueFixture.h"

using namespace browser;

namespace {

class BrowserPrintTest : public CatalogueTest {
protected:
    void TearDown() override {
        window.reset();
        CatalogueTest::TearDown();
    }
    // A column of a print database table, row by row as a print reads them.
    QStringList printed(const QString& table, const QString& column) {
        return titles(QStringLiteral("SELECT * FROM [%1]").arg(table), column);
    }
    QStringList titles(const QString& sql, const QString& column) {
        store::RecordSource s;
        EXPECT_TRUE(store::OpenRecordSource(s, sql, frame::folders().printDatabase));
        QStringList out;
        for (auto* rs = s.recordset(); rs && !rs->eof(); rs->moveNext()) out << rs->text(column);
        return out;
    }
    std::unique_ptr<frmBrowser> window;
};

}  // namespace

TEST_F(BrowserPrintTest, ThirtyCardsGoIntoThePrintDatabaseInListOrderWhateverPageIsShown) {
    // Written in reverse, so the list's order (by title) is not the order of the identifiers.
    for (int i = 29; i >= 0; --i)
        addCard(1, QString("Card %1").arg(i, 2, 10, QChar('0')), {{"sDescrizione1", "Artist"}});
    addCard(2, "A book");
    window = std::make_unique<frmBrowser>();
    window->setCloseAction([] {});
    window->sbInit();
    window->setPagina(1);  // the second page is shown
    QSignalSpy requests(window.get(), &frmBrowser::printRequested);
    window->sbStampa(2, 0);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0][1].toInt(), 0);
    QStringList expected;
    for (int i = 0; i < 30; ++i) expected << QString("Card %1").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(printed("Schede", "sMain1"), expected);
    EXPECT_EQ(printed("Schede", "sDescrizione1"), QStringList(30, "Artist"));
    EXPECT_EQ(printed("Elementi", "ID"), QStringList{"1"});
    EXPECT_EQ(printed("Elementi", "sElementi1"), QStringList{""});

    // A search in force: only the cards found; the designer flag fills the database the same way.
    window->txtIlCampo()->setText("Title");
    const_cast<cFilter&>(window->filter()).FieldName[0] = "sMain1";
    window->txtContiene()->setText("Card 1");
    window->sbFind();
    window->sbStampa(2, 1);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1][1].toInt(), 1);
    expected.clear();
    for (int i = 10; i < 20; ++i) expected << QString("Card %1").arg(i);
    EXPECT_EQ(printed("Schede", "sMain1"), expected);
    EXPECT_EQ(LabelProjectFile(1), frame::folders().reports + "1.lbl");
}

TEST_F(BrowserPrintTest, AnOlderPrintDatabaseIsRebuiltToKeepTheListOrder) {
    // A print database whose ID is the row key sorts its rows by identifier.
    {
        auto c = store::Connection::Open(frame::folders().printDatabase, frame::folders().databasePassword);
        c->Execute("DROP TABLE [Schede]");
        c->Execute("CREATE TABLE [Schede] ([ID] INTEGER PRIMARY KEY, [IDCategoria] INTEGER, [sMain1] TEXT)");
    }
    store::Connection::ReleaseAll();
    addCard(1, "Zulu");
    addCard(1, "Alpha");
    window = std::make_unique<frmBrowser>();
    window->setCloseAction([] {});
    window->sbInit();
    window->sbStampa(2, 0);
    EXPECT_EQ(printed("Schede", "sMain1"), QStringList({"Alpha", "Zulu"}));
}
