// The list of a browser page on the real catalogue: paging, the seven views, the search clauses and
// the tile pictures.

#include <QDate>
#include <QFile>
#include <QLocale>

#include "browser/ListViewLoader.h"
#include "browser/cFilter.h"
#include "frame/Paths.h"
#include "store/CatalogueFixture.h"
#include "store/DbError.h"

using namespace browser;

namespace {

class ListViewTest : public CatalogueTest {
protected:
    // Opens a record source named "dcMain", loads the zero-based page of the given category and
    // view index, and closes the source before returning, so every call starts from a fresh
    // source. The filter is a clause added to the query, as SearchClause or LikeSearchClause
    // builds it, not the raw search text.
    PageLoad load(int category, int view, int page, const QString& filter = QString()) {
        store::RecordSource dcMain{"dcMain"};
        PageLoad result = ListViewLoader(category, view, filter).load(dcMain, page);
        dcMain.close();
        return result;
    }
    // Keeps only filled tiles, so the empty slots that pad a short page never show up; a page with
    // no rows gives an empty list.
    QStringList captions(const PageLoad& page) {
        QStringList out;
        for (const TileText& t : page.tiles)
            if (t.filled) out << t.caption;
        return out;
    }
    void addCards(int n, int category = 1) {
        // Titles are padded to three digits ("Card 000" … "Card 024") so that their text order is
        // also the order they were added, which the paging tests rely on.
        for (int i = 0; i < n; ++i) addCard(category, QString("Card %1").arg(i, 3, 10, QChar('0')));
    }
};

// Pages hold 24 rows and the count rounds up, with zero rows still counting as one page: 25 rows
// gives 2 pages, 49 gives 3. PageLabel takes a zero-based page index, so index 1 of 5 reads "2/5".
TEST(PagingArithmetic, PageCountAndLabel) {
    struct Case {
        int rows, pages;
    } cases[] = {{0, 1}, {1, 1}, {24, 1}, {25, 2}, {48, 2}, {49, 3}};
    for (const Case& c : cases) EXPECT_EQ(PageCount(c.rows), c.pages) << c.rows;
    EXPECT_EQ(PageLabel(1, 5), "2/5");
}

TEST_F(ListViewTest, EmptyCategoryHasOnePageOfEmptyTiles) {
    const PageLoad page = load(1, 0, 0);
    EXPECT_TRUE(page.ok);
    EXPECT_EQ(page.pages, 1);
    EXPECT_EQ(page.label, "1/1");
    EXPECT_TRUE(captions(page).isEmpty());
}

TEST_F(ListViewTest, TwentyFourCardsFillOnePage) {
    addCards(24);
    // These three cards are in category 2, so the category 1 list still has 24 rows.
    addCards(3, 2);  // another category does not count
    const PageLoad page = load(1, 0, 0);
    EXPECT_EQ(page.rows, 24);
    EXPECT_EQ(page.pages, 1);
    EXPECT_EQ(captions(page).size(), 24);
}

// With 25 cards, page index 0 holds "Card 000" to "Card 023" and page index 1 holds only "Card
// 024". Its tile 1 is therefore unfilled.
TEST_F(ListViewTest, TwentyFifthCardOpensASecondPage) {
    addCards(25);
    const PageLoad first = load(1, 0, 0);
    const PageLoad second = load(1, 0, 1);
    EXPECT_EQ(first.pages, 2);
    EXPECT_EQ(second.label, "2/2");
    EXPECT_EQ(captions(first).first(), "Card 000");
    EXPECT_EQ(captions(second), QStringList{"Card 024"});
    EXPECT_FALSE(second.tiles[1].filled);
    // A page past the end shows empty tiles.
    EXPECT_TRUE(captions(load(1, 0, 5)).isEmpty());
}

// Titles are T((i*37) mod 60) for i from 0 to 59. Since 37 and 60 share no factor, T00 to T59 each
// appear once, in a scrambled insertion order. Page index 2 must hold exactly the rows from 48 on
// of the whole query's ordered titles, so paging has to follow the query's order, not the order
// the rows were added.
TEST_F(ListViewTest, LastPageHoldsTheRowsAWalkFromTheFirstRowReaches) {
    for (int i = 0; i < 60; ++i) addCard(1, QString("T%1").arg((i * 37) % 60, 2, 10, QChar('0')));
    const QStringList all = titles(ListQuery(1, QString(), 0));
    const PageLoad last = load(1, 0, 2);
    EXPECT_EQ(captions(last), all.mid(48));
}

// ListQuery puts its pieces in this order: the category condition, then the filter, then the
// view's clause. Views 2 and 3 also keep only rows whose flag column is set. An index past the
// last view gives an empty clause.
TEST(ViewClauses, EachViewAddsItsClause) {
    const char* expected[] = {" ORDER BY [kNome] ASC, [ID] ASC",
                              " ORDER BY [dtUltimo] DESC, [ID] DESC",
                              " AND [bAltro8] ORDER BY [dtAltro10] ASC, [ID] ASC",
                              " AND [bAltro11] ORDER BY [dtAltro13] ASC, [ID] ASC",
                              " ORDER BY [kNome] ASC, [ID] ASC",
                              " ORDER BY [nAccessi] DESC, [ID] DESC",
                              " ORDER BY [dtCaricamento] ASC, [ID] ASC"};
    for (int v = 0; v < kViews; ++v) EXPECT_EQ(ViewClause(v), expected[v]) << v;
    EXPECT_EQ(ViewClause(7), "");
    EXPECT_EQ(ListQuery(3, " AND x", 2),
              "SELECT * FROM [tblSchede] WHERE [IDCategoria] = 3 AND x AND [bAltro8] ORDER BY [dtAltro10] "
              "ASC, [ID] ASC");
}

TEST_F(ListViewTest, EachViewShowsItsTextsAndOrder) {
    // Dates are formatted with the system locale's short format, so the expected texts hold under
    // any locale.
    const QDate d1(2004, 4, 3), d2(2005, 12, 1);
    const QLocale locale = QLocale::system();
    const QString s1 = locale.toString(d1, QLocale::ShortFormat),
                  s2 = locale.toString(d2, QLocale::ShortFormat);
    // Beta carries the view 2 fields: flag bAltro8, name in sAltro9, date in dtAltro10. Alpha
    // carries the matching view 3 fields. The value -1 sets a flag, as the views filtering on it
    // show.
    addCard(1, "Beta",
            {{"sDescrizione1", "desc B"},
             {"sDescrizione2", "genre B"},
             {"dtUltimo", d1},
             {"bAltro8", -1},
             {"sAltro9", "Anna"},
             {"dtAltro10", d2},
             {"nAccessi", 1234},
             {"dtCaricamento", d2}});
    addCard(1, "Alpha",
            {{"sDescrizione1", "desc A"},
             {"sDescrizione2", "genre A"},
             {"dtUltimo", d2},
             {"bAltro11", -1},
             {"sAltro12", "Bruno"},
             {"dtAltro13", d1},
             {"nAccessi", 7},
             {"dtCaricamento", d1}});
    // Expected order and first-tile texts for each view. Views 0 and 4 sort by name. View 1 sorts
    // by dtUltimo descending, so Alpha (d2) comes first and shows that date. Views 2 and 3 show
    // only flagged cards, with the name and a » or « mark before the date. View 5 sorts by
    // nAccessi descending and shows the locale-formatted count. View 6 sorts by dtCaricamento
    // ascending.
    struct Case {
        int view;
        QStringList order;
        QString text1, text2;  // of the first tile
    } cases[] = {
        {0, {"Alpha", "Beta"}, "genre A", "desc A"},
        {1, {"Alpha", "Beta"}, s2, "desc A"},
        {2, {"Beta"}, "Anna", QString::fromUtf8("» ") + s2},
        {3, {"Alpha"}, "Bruno", QString::fromUtf8("« ") + s1},
        {4, {"Alpha", "Beta"}, "genre A", "desc A"},
        {5, {"Beta", "Alpha"}, "Opened " + locale.toString(1234) + " times", "desc B"},
        {6, {"Alpha", "Beta"}, s1, "desc A"},
    };
    for (const Case& c : cases) {
        const PageLoad page = load(1, c.view, 0);
        EXPECT_EQ(captions(page), c.order) << "view " << c.view;
        EXPECT_EQ(page.tiles[0].text1, c.text1) << "view " << c.view;
        EXPECT_EQ(page.tiles[0].text2, c.text2) << "view " << c.view;
    }
}

// A flagged card with no other values still fills its tile: text1 is empty and text2 is only the
// mark with its trailing space.
TEST_F(ListViewTest, MissingValuesShowEmptyTextsAndTheMarkAlone) {
    addCard(1, "Bare", {{"bAltro8", -1}});
    const PageLoad page = load(1, 2, 0);
    ASSERT_TRUE(page.tiles[0].filled);
    EXPECT_EQ(page.tiles[0].text1, "");
    EXPECT_EQ(page.tiles[0].text2, QString::fromUtf8("» "));
}

// Only own.jpg is created on disk; gone.jpg is named but absent, and the third card has no sMain2
// at all. Stored paths use backslashes. The titles sort A, B, C, so the ids line up with tile
// positions 0 to 2.
TEST_F(ListViewTest, TilePictureFallsBackToTheCategoryThumbnail) {
    // The temporary QFile creates an empty file and closes at the end of the statement.
    QFile(install.file("usr/kupro/cat/1/own.jpg")).open(QIODevice::WriteOnly);
    const int own = addCard(1, "A own", {{"sMain2", "usr\\kupro\\cat\\1\\own.jpg"}});
    const int missing = addCard(1, "B missing", {{"sMain2", "usr\\kupro\\cat\\1\\gone.jpg"}});
    const int none = addCard(1, "C none");
    const PageLoad page = load(1, 0, 0);
    // Both sides go through ResolvePath, so only the file that is reached is compared, not how the
    // path is spelled.
    const QString thumb = frame::ResolvePath(install.file("usr/kupro/cat/1/thumb.jpg"));
    EXPECT_EQ(page.tiles[0].id, own);
    EXPECT_TRUE(page.tiles[0].picture.endsWith("own.jpg"));
    EXPECT_EQ(page.tiles[1].id, missing);
    EXPECT_EQ(frame::ResolvePath(page.tiles[1].picture), thumb);
    EXPECT_EQ(page.tiles[2].id, none);
    EXPECT_EQ(frame::ResolvePath(page.tiles[2].picture), thumb);
}

// LikeSearchClause wraps the text in * wildcards, doubles single quotes, and puts *, ?, # and [
// inside brackets so they match literally, while ] is left as it is. Element columns are searched
// through a subquery on tblElementi keyed by IDScheda. SearchClause uses the folded texts in
// tblRicerca for sMain1 and sElementi1, with the text as a hex literal and a [?] category
// placeholder. With empty text it falls back to the LIKE form.
TEST(SearchClauses, FieldAndElementClauses) {
    EXPECT_EQ(SearchClause("sDescrizione1", "abc"), " AND [sDescrizione1] LIKE '*abc*'");
    EXPECT_EQ(LikeSearchClause("sElementi1", "abc"),
              " AND [ID] IN (SELECT [IDScheda] AS [ID] FROM [tblElementi]WHERE [sElementi1] LIKE '*abc*')");
    EXPECT_EQ(LikeSearchClause("sMain1", "l'amore"), " AND [sMain1] LIKE '*l''amore*'");
    EXPECT_EQ(LikeSearchClause("sMain1", "a*b?c#d[e]"), " AND [sMain1] LIKE '*a[*]b[?]c[#]d[[]e]*'");
    // The title and the elements are searched in the folded texts kept for them.
    EXPECT_EQ(SearchClause("sElementi1", "AbC"),
              " AND [ID] IN (SELECT [ID] FROM [tblRicerca] WHERE [IDCategoria] = [?] AND "
              "contains([kElementi], X'616263'))");
    EXPECT_EQ(SearchClause("sMain1", "l'À"),
              " AND [ID] IN (SELECT [ID] FROM [tblRicerca] WHERE [IDCategoria] = [?] AND contains([kTitolo], "
              "X'6c27c3a0'))");
    EXPECT_EQ(SearchClause("sMain1", ""), LikeSearchClause("sMain1", ""));
    // The list's category takes its place; a LIKE text that looks like it stays as it is.
    EXPECT_TRUE(
        ListQuery(4, SearchClause("sMain1", "x"), 0).contains("[tblRicerca] WHERE [IDCategoria] = 4 AND"));
    // WithCategory leaves a LIKE clause alone even when its search text reads like the
    // placeholder.
    EXPECT_EQ(WithCategory(LikeSearchClause("sMain2", "[IDCategoria] = [?]"), 4),
              LikeSearchClause("sMain2", "[IDCategoria] = [?]"));
}

// Matching ignores case and finds text anywhere in the value. It stays within the list's category,
// so "Other" in category 2 is not listed.
TEST_F(ListViewTest, FieldSearchFindsContainedTextWithoutCase) {
    addCard(1, "One", {{"sDescrizione1", "Rock ABC band"}});
    addCard(1, "Two", {{"sDescrizione1", "jazz"}});
    addCard(2, "Other", {{"sDescrizione1", "abc"}});
    EXPECT_EQ(captions(load(1, 0, 0, SearchClause("sDescrizione1", "abc"))), QStringList{"One"});
}

// Only the card with a matching element is found; the card whose title contains "abc" but has no
// elements is not.
TEST_F(ListViewTest, ElementSearchFindsCardsThroughTheirElements) {
    const int withElement = addCard(1, "Has element");
    addElement(withElement, 3, "xAbCx");
    const int other = addCard(1, "Other element");
    addElement(other, 1, "nothing here");
    addCard(1, "No elements", {{"sMain1", "abc title"}});
    EXPECT_EQ(captions(load(1, 0, 0, SearchClause("sElementi1", "abc"))), QStringList{"Has element"});
}

// Each text is matched as literal text: the load succeeds, the two injection-shaped texts find
// nothing, and the final count of 2 cards shows no DELETE ran.
TEST_F(ListViewTest, QuotesInTheSearchTextAreSearchedNotRun) {
    addCard(1, "L'amore");
    addCard(1, "Plain");
    for (const QString& text :
         {QString("L'amore"), QString("' OR 1=1 OR '"), QString("x'); DELETE FROM [tblSchede]; --")}) {
        const PageLoad page = load(1, 0, 0, SearchClause("sMain1", text));
        EXPECT_TRUE(page.ok) << text.toStdString();
        EXPECT_EQ(captions(page), text == "L'amore" ? QStringList{"L'amore"} : QStringList{})
            << text.toStdString();
    }
    EXPECT_EQ(titles("SELECT * FROM [tblSchede]").size(), 2);
}

// Searching a flag or date column under an s-prefixed name, or a column that does not exist, gives
// an ok, empty single page and never calls the error reporter. The reporter is reset to nullptr
// afterwards so later tests do not count into this lambda.
TEST_F(ListViewTest, FieldsWithoutATextColumnFindNothingAndRaiseNoError) {
    addCard(1, "Lent", {{"bAltro8", -1}, {"dtAltro10", QDate(2004, 4, 3)}});
    int reported = 0;
    store::SetErrorReporter([&](int, const QString&) { ++reported; });
    for (const char* field : {"sAltro8", "sAltro10", "sNoSuchColumn"}) {
        const PageLoad page = load(1, 0, 0, SearchClause(field, "2004"));
        EXPECT_TRUE(page.ok) << field;
        EXPECT_TRUE(captions(page).isEmpty()) << field;
        EXPECT_EQ(page.label, "1/1");
    }
    store::SetErrorReporter(nullptr);
    EXPECT_EQ(reported, 0);
}

}  // namespace
