// What the card window hands to the HTML export: its labels, text boxes and check boxes as
// placeholder names and texts, in the window's control order, hidden fields included.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "TestSupport.h"
#include "card/PagePlaceholders.h"
#include "card/frmScheda.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "store/Connection.h"
#include "ui/SkinHolder.h"

namespace {

// Each test gets a fresh temporary installation and a card window in the state of a new card:
// category 1, card 0 (nothing stored), operation 1, section 1. Messages and the skin are loaded
// before the window is built and initialised.
class PagePlaceholdersTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    std::unique_ptr<card::frmScheda> window;

    void SetUp() override {
        frame::sbLoadMessages();
        ui::SkinHolder().sbLoadSkin();
        window = std::make_unique<card::frmScheda>();
        window->sbInit();
        window->setIDCategoria(1);
        window->setIDScheda(0);
        window->setIDOperazione(1);
        window->setIDSezione(1);
    }
    void TearDown() override {
        window.reset();
        store::Connection::ReleaseAll();
    }
    // Looks up a child of type T by object name; with index -1 the first match is taken, otherwise
    // the child whose "index" property equals index. Returns nullptr when nothing matches, so
    // txtDescrizione index 0 (a QLineEdit) and index 6 (a QPlainTextEdit) are found only with the
    // right T.
    template <typename T>
    T* control(const QString& name, int index = -1) {
        for (T* c : window->findChildren<T*>(name))
            if (index < 0 || c->property("index").toInt() == index) return c;
        return nullptr;
    }
};

// Position of the first pair whose placeholder name is `name`, or -1. The tests use it both to
// check presence and to compare the order of two entries.
qsizetype IndexOf(const QList<QPair<QString, QString>>& list, const QString& name) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].first == name) return i;
    return -1;
}

TEST_F(PagePlaceholdersTest, LabelsBoxesAndCheckBoxesInControlOrder) {
    // Placeholder numbers are the control index plus one: txtDescrizione index 0 becomes
    // sDescrizione1, index 6 becomes sDescrizione7, and txtGiudizi index 6 becomes sGiudizi7.
    control<QLineEdit>("txtMain1")->setText("Kind of Blue");
    control<QLineEdit>("txtDescrizione", 0)->setText("Miles Davis");
    control<QPlainTextEdit>("txtDescrizione", 6)->setPlainText("Two sessions,\nNew York");
    control<QLineEdit>("txtGiudizi", 6)->setText("kept though hidden");
    control<QCheckBox>("chkAltro8")->setChecked(true);

    const auto values = card::PagePlaceholders(window.get());
    // values.value(-1) gives a default pair, so a missing name reads as an empty string. That is
    // why the hidden field's presence is checked with IndexOf before its empty caption is
    // compared.
    auto value = [&](const QString& name) { return values.value(IndexOf(values, name)).second; };

    EXPECT_EQ(value("lblMain1"), "Title");
    EXPECT_EQ(value("sMain1"), "Kind of Blue");
    EXPECT_EQ(value("lblDescrizione1"), "Artist");
    EXPECT_EQ(value("sDescrizione1"), "Miles Davis");
    EXPECT_EQ(value("sDescrizione7"), "Two sessions,\nNew York");
    // A field the category hides: its caption is empty, its value is there all the same.
    EXPECT_EQ(IndexOf(values, "lblGiudizi7") >= 0, true);
    EXPECT_EQ(value("lblGiudizi7"), "");
    EXPECT_EQ(value("sGiudizi7"), "kept though hidden");
    // A check box gives its caption, then its column: "X" when ticked.
    const qsizetype lent = IndexOf(values, "chkAltro8");
    ASSERT_GE(lent, 0);
    EXPECT_EQ(values[lent].second, "Lent out");
    // The column pair sits immediately after the caption pair, so it is read at lent + 1 rather
    // than looked up by name.
    EXPECT_EQ(values[lent + 1], (QPair<QString, QString>("bAltro8", "X")));
    EXPECT_EQ(value("bAltro11"), "");
    EXPECT_EQ(value("chkAltro11"), "Borrowed");

    // The window's control order: the title area, then the sections in order, each label before
    // its box.
    EXPECT_LT(IndexOf(values, "lblMain1"), IndexOf(values, "sMain1"));
    EXPECT_LT(IndexOf(values, "sMain1"), IndexOf(values, "lblDescrizione0"));
    EXPECT_LT(IndexOf(values, "lblDescrizione1"), IndexOf(values, "sDescrizione1"));
    EXPECT_LT(IndexOf(values, "sDescrizione7"), IndexOf(values, "sPrincipali1"));
    EXPECT_LT(IndexOf(values, "sTecnici16"), IndexOf(values, "sAltro1"));
    // Every bound column is there once; buttons, lists and pictures are not.
    for (const char* column : {"sMain2", "sAggiunte1", "sTecnici16", "dtAltro10", "dtAltro13", "bAltro11"})
        EXPECT_GE(IndexOf(values, column), 0) << column;
    // A count of exactly one shows that the title's column is not listed twice.
    EXPECT_EQ(values.count({"sMain1", "Kind of Blue"}), 1);
    for (const char* other : {"btnHtml", "lvwEle", "imgMain", "picMedia", "shpDescrizione"})
        EXPECT_LT(IndexOf(values, other), 0) << other;
}

TEST_F(PagePlaceholdersTest, ListHeadersAsTheListsShowThem) {
    EXPECT_EQ(card::ListHeaders(window->list(2)), (QStringList{"Source", "Author", "Date", "Rating"}));
    EXPECT_EQ(card::ListHeaders(window->list(3)), (QStringList{"Caption", "Subject", "Date", "-"}));
}

TEST_F(PagePlaceholdersTest, TheHtmlButtonAsksForTheExportOfAStoredCardInViewMode) {
    // Card 7 is written straight into the catalogue so that the window has a stored card to show.
    store::Connection::Open(frame::folders().catalogueDatabase, frame::kDatabasePassword)
        ->Execute("INSERT INTO [tblSchede] ([ID], [IDCategoria], [sMain1]) VALUES (7, 1, 'Kind of Blue')");
    QSignalSpy asked(window.get(), &card::frmScheda::htmlRequested);
    auto* html = control<QWidget>("btnHtml");
    ASSERT_TRUE(html);
    // While the window holds the new card the button is disabled, so the press emits nothing.
    QTest::mousePress(html, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));  // new card: disabled
    EXPECT_EQ(asked.count(), 0);

    // Switching to view mode (operation 0) on stored card 7 is what enables the button.
    window->setIDOperazione(0);
    window->setIDScheda(7);
    window->setIDOperazione(0);
    window->setIDSezione(1);
    ASSERT_TRUE(html->isEnabled());
    QTest::mousePress(html, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(asked.count(), 1);
    // The placeholders now carry the stored title, which the window loaded from card 7.
    EXPECT_EQ(card::PagePlaceholders(window.get()).contains({"sMain1", "Kind of Blue"}), true);
}

}  // namespace
