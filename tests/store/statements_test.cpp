// Every statement form the windows issue, run as the windows write it against a real catalogue file.

#include <sqlite3.h>

#include <QDate>

#include "CatalogueFixture.h"
#include "frame/Folders.h"
#include "store/Connection.h"
#include "store/DbError.h"
#include "store/SqlText.h"

namespace {

// Ends at "= " so each test appends its category number and then its own clause, e.g. kList + "1"
// + " ORDER BY [sMain1] ASC".
const QString kList = "SELECT * FROM [tblSchede] WHERE [IDCategoria] = ";

TEST_F(CatalogueTest, ListQueryOrdersOfTheViews) {
    addCard(1, "beta",
            {{"dtUltimo", QDate(2004, 3, 2)}, {"nAccessi", 5}, {"dtCaricamento", QDate(2001, 1, 1)}});
    addCard(1, "Alpha",
            {{"dtUltimo", QDate(2004, 3, 9)}, {"nAccessi", 1}, {"dtCaricamento", QDate(2003, 1, 1)}});
    addCard(1, "Èco",
            {{"dtUltimo", QDate(2003, 1, 1)}, {"nAccessi", 9}, {"dtCaricamento", QDate(2002, 1, 1)}});
    addCard(2, "other category");

    // Traced from the cards above: dtUltimo descending gives 2004-03-09 Alpha, 2004-03-02 beta,
    // 2003-01-01 Èco; nAccessi descending gives 9, 5, 1; dtCaricamento ascending gives 2001 beta,
    // 2002 Èco, 2003 Alpha. The category-2 card never appears because every case filters on
    // category 1.
    struct Case {
        const char* clause;
        QStringList expected;
    } cases[] = {
        {" ORDER BY [sMain1] ASC", {"Alpha", "beta", "Èco"}},  // no regard to case; È beside E
        {" ORDER BY [dtUltimo] DESC", {"Alpha", "beta", "Èco"}},
        {" ORDER BY [nAccessi] DESC", {"Èco", "beta", "Alpha"}},
        {" ORDER BY [dtCaricamento] ASC", {"beta", "Èco", "Alpha"}},
    };
    // The clause is streamed on failure so the failing order is named.
    for (const auto& c : cases) EXPECT_EQ(titles(kList + "1" + c.clause), c.expected) << c.clause;
}

TEST_F(CatalogueTest, LoanViewsUseTheFlagAsCondition) {
    addCard(3, "lent late", {{"bAltro8", true}, {"dtAltro10", QDate(2005, 6, 1)}});
    addCard(3, "lent early", {{"bAltro8", true}, {"dtAltro10", QDate(2005, 1, 1)}});
    addCard(3, "returned", {{"bAltro8", false}, {"dtAltro10", QDate(2004, 1, 1)}});
    addCard(3, "borrowed", {{"bAltro11", true}, {"dtAltro13", QDate(2005, 1, 1)}});
    // The flag stands alone as the condition, so "returned" is left out even though its date is
    // the earliest; the second view uses the other flag with its own date column.
    EXPECT_EQ(titles(kList + "3 AND [bAltro8] ORDER BY [dtAltro10] ASC"),
              (QStringList{"lent early", "lent late"}));
    EXPECT_EQ(titles(kList + "3 AND [bAltro11] ORDER BY [dtAltro13] ASC"), QStringList{"borrowed"});
}

TEST_F(CatalogueTest, FieldSearchMatchesWithoutCase) {
    addCard(1, "x", {{"sDescrizione1", "The BEATLES"}});
    addCard(1, "y", {{"sDescrizione1", "Città Vuota"}});
    addCard(1, "z", {{"sDescrizione1", "Rolling Stones"}});
    // The windows write '*' as the wildcard; the match ignores case, and for "CITTÀ" it must also
    // fold the accented capital to "Città".
    EXPECT_EQ(titles(kList + "1 AND [sDescrizione1] LIKE '*beat*' ORDER BY [sMain1] ASC"), QStringList{"x"});
    EXPECT_EQ(titles(kList + "1 AND [sDescrizione1] LIKE '*CITTÀ*' ORDER BY [sMain1] ASC"), QStringList{"y"});
    // Two wildcards with nothing between them match every card of the category.
    EXPECT_EQ(titles(kList + "1 AND [sDescrizione1] LIKE '**' ORDER BY [sMain1] ASC"),
              (QStringList{"x", "y", "z"}));
}

TEST_F(CatalogueTest, ElementSearchThroughSubqueryWithoutSpaceBeforeWhere) {
    const int a = addCard(1, "has element");
    const int b = addCard(1, "has review");
    addCard(1, "no elements");
    addElement(a, 1, "xAbCx");
    addElement(b, 2, "the abc review");
    // "[tblElementi]WHERE" has no space, as the windows send it, so the statement must run without
    // one; cards with elements of different kinds both match.
    const QString filter =
        " AND [ID] IN (SELECT [IDScheda] AS [ID] FROM [tblElementi]WHERE [sElementi1] LIKE '*abc*')";
    EXPECT_EQ(titles(kList + "1" + filter + " ORDER BY [sMain1] ASC"),
              (QStringList{"has element", "has review"}));
    // The count leaves the order out, and only the statement's own order.
    store::RecordSource s;
    ASSERT_TRUE(store::OpenRecordSource(s, kList + "1" + filter + " ORDER BY [sMain1] ASC"));
    EXPECT_EQ(s.recordset()->recordCount(), 2);
    // The quoted text 'order by' must not be taken for the statement's clause; no category-1 title
    // equals it, so all three cards count.
    ASSERT_TRUE(store::OpenRecordSource(s, kList + "1 AND [sMain1] <> 'order by' ORDER BY [sMain1] DESC"));
    EXPECT_EQ(s.recordset()->recordCount(), 3);
}

TEST_F(CatalogueTest, DateStampDeleteAndDistinct) {
    const int id = addCard(1, "card", {{"sDescrizione2", "Rock"}});
    addCard(1, "other", {{"sDescrizione2", "rock"}});
    addCard(1, "third", {{"sDescrizione2", ""}});
    addElement(id, 1, "track");
    // The writes below go through the source's execute, so the source is opened first.
    ASSERT_TRUE(store::OpenRecordSource(source, kList + "1"));
    source.execute("UPDATE [tblSchede] SET [dtUltimo] = " + store::SqlDate(QDate(2004, 12, 1)) +
                   " WHERE [ID] = " + QString::number(id));
    // SqlDate(2004-12-01) is read back from the column as the text "2004-12-01".
    EXPECT_EQ(titles("SELECT * FROM [tblSchede] WHERE [ID] = " + QString::number(id), "dtUltimo"),
              QStringList{"2004-12-01"});

    // Values differing only in case are one value, as the value pickers expect; empty ones are left out.
    EXPECT_EQ(titles("SELECT DISTINCT [sDescrizione2] FROM [tblSchede] WHERE [sDescrizione2] <> ''",
                     "sDescrizione2")
                  .size(),
              1);

    // The card's elements are removed by their own statement; both tables are then checked for
    // that ID.
    source.execute("DELETE FROM [tblSchede] WHERE [ID] = " + QString::number(id));
    source.execute("DELETE FROM [tblElementi] WHERE [IDScheda] = " + QString::number(id));
    EXPECT_TRUE(titles("SELECT * FROM [tblSchede] WHERE [ID] = " + QString::number(id)).isEmpty());
    EXPECT_TRUE(
        titles("SELECT * FROM [tblElementi] WHERE [IDScheda] = " + QString::number(id), "ID").isEmpty());
}

TEST_F(CatalogueTest, ElementsOfAKindComeInIdOrder) {
    const int card = addCard(1, "album");
    for (const char* t : {"one", "two", "three"}) addElement(card, 1, t);
    addElement(card, 3, "picture");
    EXPECT_EQ(titles("SELECT * FROM [tblElementi] WHERE [IDScheda] = " + QString::number(card) +
                         " AND [IDTipo] = 1",
                     "sElementi1"),
              (QStringList{"one", "two", "three"}));
}

TEST_F(CatalogueTest, MaxIdOnEmptyTableAndAfterDeletingTheLargest) {
    // An empty table gives 0, so the first card gets ID 1.
    EXPECT_EQ(store::MaxId("tblSchede", "ID"), 0);
    EXPECT_EQ(addCard(1, "first"), 1);
    EXPECT_EQ(addCard(1, "second"), 2);
    ASSERT_TRUE(store::OpenRecordSource(source, kList + "1"));
    source.execute("DELETE FROM [tblSchede] WHERE [ID] = 2");
    // After the largest ID is deleted, the next card gets 2 again, one past the largest that
    // remains.
    EXPECT_EQ(addCard(1, "again"), 2);
    // An unknown table throws DbError rather than giving a number.
    EXPECT_THROW(store::MaxId("tblNone", "ID"), store::DbError);
}

TEST_F(CatalogueTest, MaxIdReportsABusyDatabaseInsteadOfZero) {
    addCard(1, "first");
    // The store's own connections let go of the file first, so the other handle can take the lock.
    store::Connection::ReleaseAll();
    // Another program holds the file while a new ID is wanted.
    sqlite3* other = nullptr;
    const QByteArray path = frame::folders().catalogueDatabase.toUtf8();
    ASSERT_EQ(sqlite3_open_v2(path.constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN EXCLUSIVE keeps every other connection from reading, so MaxId cannot see the table.
    const QByteArray hold =
        "PRAGMA key = '" + frame::folders().databasePassword.toUtf8() + "'; BEGIN EXCLUSIVE;";
    ASSERT_EQ(sqlite3_exec(other, hold.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        const int id = store::MaxId("tblSchede", "ID");
        ADD_FAILURE() << "MaxId gave " << id;
    } catch (const store::DbError& e) {
        // The failure must carry a nonzero error number and a text, not pass as an empty table.
        EXPECT_NE(e.number(), 0);
        EXPECT_FALSE(e.description().isEmpty());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the other handle rolls back and closes, the same call reads the one card again.
    EXPECT_EQ(store::MaxId("tblSchede", "ID"), 1);
}

TEST_F(CatalogueTest, PrintDatabaseStatements) {
    const QString print = frame::folders().printDatabase;
    ASSERT_TRUE(store::OpenRecordSource(source, "SELECT * FROM [Elementi]", print));
    source.execute("DELETE FROM [Elementi]");
    source.execute("INSERT INTO [Elementi] ([ID]) VALUES (1)");
    // The source is refreshed after the writes so its recordset shows the new row.
    source.refresh();
    ASSERT_FALSE(source.recordset()->eof());
    EXPECT_EQ(source.recordset()->value("ID").toInt(), 1);
    // A column the insert leaves out comes back as null.
    EXPECT_TRUE(source.recordset()->value("sElementi1").isNull());

    ASSERT_TRUE(store::OpenRecordSource(source, "SELECT * FROM [Schede]", print));
    source.execute("DELETE FROM [Schede]");
    source.refresh();
    // Both eof and bof hold only when the recordset has no rows.
    EXPECT_TRUE(source.recordset()->eof() && source.recordset()->bof());
}

}  // namespace
