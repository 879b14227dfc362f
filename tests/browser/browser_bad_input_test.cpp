// Bad input through the browser: cards whose title, field and element hold quotes, percent signs, the
// store's pattern characters, markup, every script, control characters and long texts. The tiles show
// them unchanged in every view, the search finds exactly the cards that contain the text searched for
// (never running what the text says), the search box takes what its mask allows and refuses the rest
// with a hint, and the value picker offers and returns every stored text as it is.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "NastyTexts.h"
#include "TestSupport.h"
#include "browser/GfxItem.h"
#include "browser/ListViewLoader.h"
#include "browser/Pickers.h"
#include "browser/cFilter.h"
#include "browser/frmBrowser.h"
#include "frame/InputRefusal.h"
#include "frame/InputValidationRules.h"
#include "frame/Language.h"
#include "store/CatalogueFixture.h"
#include "store/Connection.h"
#include "store/DbError.h"

using namespace browser;
using testsupport::Nasty;
using testsupport::NastyInputs;

namespace {

constexpr int kCategory = 2;

class BrowserBadInput : public CatalogueTest {
protected:
    // One card per nasty text: the text is its title, its first description field and the title of
    // its one element; plus a plain card that none of them should find.
    void SetUp() override {
        for (const Nasty& n : NastyInputs()) {
            const int id = addCard(kCategory, n.text, {{"sDescrizione1", n.text}});
            addElement(id, 1, n.text);
        }
        addElement(addCard(kCategory, "Plain card", {{"sDescrizione1", "plain"}}), 1, "plain");
        store::SetErrorReporter(
            [this](int number, const QString& text) { errors << QString::number(number) + ' ' + text; });
    }
    void TearDown() override {
        store::SetErrorReporter(nullptr);
        window.reset();
        CatalogueTest::TearDown();
    }

    PageLoad load(int view, int page, const QString& filter = QString()) {
        store::RecordSource dcMain{"dcMain"};
        PageLoad result = ListViewLoader(kCategory, view, filter).load(dcMain, page);
        dcMain.close();
        return result;
    }
    static QStringList captions(const PageLoad& page) {
        QStringList out;
        for (const TileText& t : page.tiles)
            if (t.filled) out << t.caption;
        return out;
    }
    // The titles of all cards whose column holds the text, letters compared without case.
    QStringList containing(const QString& text) const {
        QStringList out;
        for (const Nasty& n : NastyInputs())
            if (n.text.contains(text, Qt::CaseInsensitive)) out << n.text;
        if (QStringLiteral("Plain card").contains(text, Qt::CaseInsensitive)) out << "Plain card";
        out.sort();
        return out;
    }

    QStringList errors;
    std::unique_ptr<frmBrowser> window;
};

TEST_F(BrowserBadInput, EveryViewListsTheCardsWithTheirTitlesUnchanged) {
    QStringList all;
    for (const Nasty& n : NastyInputs()) all << n.text;
    all << "Plain card";
    all.sort();
    for (int view = 0; view <= 6; ++view) {
        const PageLoad page = load(view, 0);
        EXPECT_TRUE(page.ok) << view;
        if (view == 2 || view == 3) continue;  // the loan views list no card here
        QStringList shown = captions(page);
        shown.sort();
        EXPECT_EQ(shown, all) << view;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(BrowserBadInput, ATileShowsEachTextOnItsOwnLine) {
    GfxItem tile;
    tile.resize(185, 41);
    tile.show();
    for (const Nasty& n : NastyInputs()) {
        SCOPED_TRACE(n.name);
        tile.setCaption(n.text);
        tile.setText1(n.text);
        tile.setText2(n.text);
        EXPECT_EQ(tile.Caption(), n.text);
        EXPECT_EQ(tile.Text1(), n.text);
        for (const char* name : {"lblCaption", "lblText1", "lblText2"}) {
            const auto* label = tile.findChild<QLabel*>(name);
            ASSERT_TRUE(label);
            // One line: no line break or other control character, and no taller than one line.
            for (const QChar c : label->text()) EXPECT_NE(c.category(), QChar::Other_Control) << name;
            EXPECT_LT(label->height(), label->fontMetrics().height() * 3 / 2) << name;
        }
    }
}

TEST_F(BrowserBadInput, TheSearchFindsExactlyTheCardsThatContainTheText) {
    for (const Nasty& n : NastyInputs()) {
        for (const char* field : {"sMain1", "sDescrizione1", "sElementi1"}) {
            SCOPED_TRACE(std::string(n.name) + " in " + field);
            const PageLoad page = load(4, 0, SearchClause(field, n.text));
            EXPECT_TRUE(page.ok);
            QStringList found = captions(page);
            found.sort();
            EXPECT_EQ(found, containing(n.text));
        }
    }
    // Nothing the texts said was run: every card and element is still there.
    EXPECT_EQ(titles("SELECT * FROM [tblSchede]").size(), int(NastyInputs().size()) + 1);
    EXPECT_EQ(titles("SELECT * FROM [tblElementi]", "sElementi1").size(), int(NastyInputs().size()) + 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(BrowserBadInput, TheSearchBoxTakesWhatItsMaskAllowsAndSaysWhyItRefusesTheRest) {
    frame::sbLoadMessages();
    window = std::make_unique<frmBrowser>();
    window->setCloseAction([] {});
    window->sbInit();
    window->show();
    window->setIDCategoria(kCategory);
    QLineEdit* box = window->txtContiene();
    for (const Nasty& n : NastyInputs()) {
        SCOPED_TRACE(n.name);
        box->clear();
        box->setFocus();
        QApplication::clipboard()->setText(n.text);
        QToolTip::showText(QPoint(1, 1), QStringLiteral("untouched"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        bool acceptable = n.text.size() <= 255;
        for (const QChar c : n.text) acceptable = acceptable && frame::InputRules(8, "ALNU2 ").Accepts(c);
        EXPECT_EQ(box->text(), acceptable ? n.text : QString());
        if (!acceptable) {
            EXPECT_EQ(QToolTip::text(),
                      n.text.size() > 255 ? frame::TooLongMessage(255) : frame::errCaratteri);
        }
    }
    // Typed, a refused character is dropped quietly and the rest stays; the search finds the card.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("ABCDE'fghij*%"));
    EXPECT_EQ(box->text(), "abcdefghij");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(BrowserBadInput, TheValuePickerOffersAndReturnsEveryStoredTextUnchanged) {
    QSet<QString> stored;
    for (const Nasty& n : NastyInputs()) stored << n.text;
    stored << "plain";
    auto response = std::make_shared<ui::cMsgRetValue>();
    frmMsgList picker;
    picker.sbInit();
    picker.setFldName("sDescrizione1");
    picker.setFldText("Author");
    picker.setResponse(response);
    picker.setTblName("tblSchede");
    picker.setIDCategoria(kCategory);
    picker.sbFillList();
    picker.show();
    QSet<QString> offered;
    QTreeWidget* list = picker.lvwLst();
    for (int i = 0; i < list->topLevelItemCount(); ++i) offered << list->topLevelItem(i)->text(0);
    EXPECT_EQ(offered, stored);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        list->setCurrentItem(list->topLevelItem(i));
        picker.sbRefreshButtons();
        picker.onOK();
        EXPECT_EQ(response->Text, list->topLevelItem(i)->text(0));
    }
    picker.dcMain().close();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
