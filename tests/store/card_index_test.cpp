// The stored sort keys and search texts: the key order is the catalogue's text order, and every way a
// card changes (the program's writes, another tool's, an older file's opening) keeps them in step.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>

#include "CatalogueFixture.h"
#include "store/CardIndex.h"
#include "store/Schema.h"
#include "store/TextFold.h"
#include "store/TextKeys.h"

namespace {

// Reduces a comparison result to -1, 0 or 1, so that memcmp's result and CompareText's result can
// be set side by side whatever their size.
int sign(int v) {
    return (v > 0) - (v < 0);
}

// Compares two texts the way the database engine orders their stored sort keys. For example, if
// one key is a prefix of the other, memcmp over the shorter length gives 0, and the longer key
// sorts after.
int keyOrder(const QByteArray& a, const QByteArray& b) {
    const QByteArray ka = store::SortKey(a), kb = store::SortKey(b);
    // The engine compares blobs as memcmp over the shorter length, then by length.
    const int c = std::memcmp(ka.constData(), kb.constData(), size_t(std::min(ka.size(), kb.size())));
    if (c != 0) return sign(c);
    return sign(int(ka.size() - kb.size()));
}

// The byte lengths are passed explicitly, so embedded zero bytes take part in the comparison
// instead of ending the text.
int textOrder(const QByteArray& a, const QByteArray& b) {
    return sign(store::CompareText(a.constData(), int(a.size()), b.constData(), int(b.size())));
}

TEST(SortKey, OrdersTrickyTitlesAsTheTextOrder) {
    // Case and accent pairs, spaces, digits, embedded zero bytes and byte runs that are not valid
    // UTF-8 all go through the same comparison.
    const QList<QByteArray> titles = {
        "",
        "a",
        "A",
        "à",
        "À",
        "á",
        "ab",
        "Ab",
        "àb",
        "aB",
        "abc",
        "abd",
        "Abd",
        "b",
        "é",
        "e",
        "E",
        "ee",
        "éé",
        "eé",
        "ée",
        "Éa",
        "ea",
        "ß",
        "s",
        "ss",
        "sz",
        "t",
        "Z",
        "z",
        "æ",
        "œ",
        "ø",
        "o",
        "ö",
        "0",
        "9",
        " ",
        "  a",
        "a ",
        "a\xC3\xA0",
        "\xE2\x80\x9Cq",
        "\xF0\x9F\x8E\xB5",
        "\xC3",  // a lone lead byte
        "\x80",
        "\xC1\x81",
        "\xED\xA0\x80",  // no character: read as U+FFFD or as the byte
        QByteArray("a\0b", 3),
        QByteArray("a\0", 2),
        "\x7F",
        "\xC2\x80",
        "K",
        "\xE2\x84\xAA",  // Kelvin sign
        "\xC5\xBF",
        "S",  // long s
        "Beatles",
        "beatles",
        "BEATLES",
        "Béatles",
        "The Beatles",
        "Ǖ",
        "ǖ",
        "ü",
        "u",
    };
    // Every ordered pair is checked, including each title against itself, so equal texts must also
    // give equal keys.
    for (const QByteArray& a : titles)
        for (const QByteArray& b : titles)
            ASSERT_EQ(keyOrder(a, b), textOrder(a, b))
                << a.toHex().constData() << " / " << b.toHex().constData();
}

TEST(SortKey, OrdersRandomTextsAsTheTextOrder) {
    // The fixed seed makes any failing pair come back on the next run, and the message prints both
    // texts in hex.
    QRandomGenerator random(19);
    // Letters of the tables (Latin-1 and the Latin extensions) and beyond, with case and accent pairs.
    const QList<char32_t> pool = {'a',   'A',   'b',   'e',   'E',    ' ',     '0',   0xE0,  0xC0,  0xE9,
                                  0xC9,  0xDF,  0x1D6, 0x1D5, 0x17F,  0x212A,  0x1E0, 0x1E1, 0x226, 0x227,
                                  0x1EF, 0x292, 0x3B1, 0x391, 0x4E2D, 0x1F3B5, 0x100, 0x101, 0x24F, 0x250};
    auto randomText = [&] {
        QByteArray utf8;
        // Each text has 0 to 5 characters, since the upper bound is excluded; an empty text is
        // therefore drawn now and then.
        const int n = random.bounded(0, 6);
        for (int i = 0; i < n; ++i) {
            // About one character in four is any code point from 1 up to 0x24F; the rest come from
            // the pool of chosen letters.
            const char32_t c = random.bounded(4) == 0 ? char32_t(random.bounded(1, 0x250))
                                                      : pool[random.bounded(int(pool.size()))];
            utf8 += QString::fromUcs4(&c, 1).toUtf8();
        }
        return utf8;
    };
    for (int i = 0; i < 60000; ++i) {
        const QByteArray a = randomText(), b = randomText();
        ASSERT_EQ(keyOrder(a, b), textOrder(a, b)) << a.toHex().constData() << " / " << b.toHex().constData();
    }
}

// Letters whose case-free form stands below their base letter ("ǡ" below "ȧ") beside their neighbours.
TEST(SortKey, OrdersEveryLetterOfTheTablesAsTheTextOrder) {
    QList<QByteArray> letters;
    // Each code point from 1 to 0x2FF sits between "x" and "y", so it is compared in the middle of
    // a text and not only at its end. Index i holds code point i + 1.
    for (char32_t c = 1; c < 0x300; ++c) letters << "x" + QString::fromUcs4(&c, 1).toUtf8() + "y";
    for (const QByteArray& a : letters)
        for (const QByteArray& b :
             {letters[0x41], letters[0x61], letters[0xE0], letters[0x1E0], letters[0x226], letters[0x291]})
            ASSERT_EQ(keyOrder(a, b), textOrder(a, b))
                << a.toHex().constData() << " / " << b.toHex().constData();
}

TEST(FoldedText, NeverHoldsTheSeparator) {
    QByteArray all;
    // All 256 byte values, including bytes that can only appear in broken UTF-8, go through the
    // folding.
    for (int b = 0; b < 256; ++b) all.append(char(b));
    all += "\xF4\x8F\xBF\xBF\xF7\xBF\xBF\xBF";
    EXPECT_FALSE(store::FoldedText(all).contains(store::kFoldedSeparator));
}

class CardIndexTest : public CatalogueTest {
protected:
    // Opens a new connection to the fixture's catalogue with its password; transactions in the
    // tests below run on it.
    std::shared_ptr<store::Connection> connection() {
        return store::Connection::Open(frame::folders().catalogueDatabase, frame::folders().databasePassword);
    }
    // The stored key and search texts of a card, as hex ("-" for NULL; "none" when there is no row).
    QString stored(int card, const char* column) {
        const bool key = QByteArray(column) == "kNome";
        store::RecordSource s;
        const QString sql =
            key ? "SELECT hex([kNome]) AS [h], [kNome] IS NULL AS [n] FROM [tblSchede] WHERE [ID] = " +
                      QString::number(card)
                : QStringLiteral(
                      "SELECT hex([%1]) AS [h], [%1] IS NULL AS [n] FROM [tblRicerca] WHERE [ID] = %2")
                      .arg(QLatin1String(column))
                      .arg(card);
        EXPECT_TRUE(store::OpenRecordSource(s, sql));
        if (s.recordset()->eof()) return "none";
        if (s.recordset()->value("n").toInt()) return "-";
        return s.recordset()->text("h");
    }
    // Upper case so that it matches the engine's hex output that stored() returns.
    static QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex().toUpper()); }
    // Counts the rows waiting in tblRinnovo; each test expects 0 once the program's own writes or
    // a reopening have run.
    int queued() {
        store::RecordSource s;
        EXPECT_TRUE(store::OpenRecordSource(s, "SELECT COUNT(*) AS [n] FROM [tblRinnovo]"));
        return s.recordset()->value("n").toInt();
    }
};

TEST_F(CardIndexTest, TheProgramsWritesKeepKeysAndSearchTextsInStep) {
    const int card = addCard(2, "Àbbey Road");
    addElement(card, 1, "Come Together");
    addElement(card, 2, "SOMETHING");
    EXPECT_EQ(stored(card, "kNome"), hex(store::SortKey(QByteArray("Àbbey Road"))));
    // The search title is the lower-cased title with its accents kept, "Àbbey Road" becoming
    // "àbbey road".
    EXPECT_EQ(stored(card, "kTitolo"), hex("àbbey road"));
    // Element texts are folded and joined by a 0xFF byte, with type 1 coming before type 2 here.
    EXPECT_EQ(stored(card, "kElementi"), hex("come together\xFFsomething"));
    EXPECT_EQ(queued(), 0);

    // An edit of the title through a record set, inside a transaction.
    {
        store::Transaction t(connection());
        ASSERT_TRUE(store::OpenRecordSource(
            source, "SELECT * FROM [tblSchede] WHERE [ID] = " + QString::number(card)));
        source.recordset()->edit();
        source.recordset()->setValue("sMain1", "Let It Be");
        source.recordset()->update();
        t.Commit();
    }
    EXPECT_EQ(stored(card, "kNome"), hex(store::SortKey(QByteArray("Let It Be"))));
    EXPECT_EQ(stored(card, "kTitolo"), hex("let it be"));

    // Statements: an element changed, one deleted, the category changed, then the card deleted.
    source.execute("UPDATE [tblElementi] SET [sElementi1] = 'Two Of Us' WHERE [IDScheda] = " +
                   QString::number(card) + " AND [IDTipo] = 1");
    EXPECT_EQ(stored(card, "kElementi"), hex("two of us\xFFsomething"));
    source.execute("DELETE FROM [tblElementi] WHERE [IDTipo] = 2");
    // With one element left, no separator byte remains.
    EXPECT_EQ(stored(card, "kElementi"), hex("two of us"));
    source.execute("UPDATE [tblSchede] SET [sMain1] = NULL WHERE [ID] = " + QString::number(card));
    // Clearing the title makes both the sort key and the search title NULL, not empty.
    EXPECT_EQ(stored(card, "kNome"), "-");
    EXPECT_EQ(stored(card, "kTitolo"), "-");
    source.execute("DELETE FROM [tblSchede] WHERE [ID] = " + QString::number(card));
    // Deleting the card removes its search row as well, so the lookup finds no row at all.
    EXPECT_EQ(stored(card, "kTitolo"), "none");
    EXPECT_EQ(queued(), 0);
}

TEST_F(CardIndexTest, ARolledBackTransactionLeavesNothingBehind) {
    const int card = addCard(2, "Help");
    {
        // The transaction is destroyed without Commit, so the title change and any key it caused
        // must both be undone.
        store::Transaction t(connection());
        source.execute("UPDATE [tblSchede] SET [sMain1] = 'Revolver' WHERE [ID] = " + QString::number(card));
    }
    EXPECT_EQ(stored(card, "kNome"), hex(store::SortKey(QByteArray("Help"))));
    EXPECT_EQ(queued(), 0);
}

// Another program writes the file with the plain engine (no function of ours): the triggers queue the
// card and the next opening brings it up to date; the sqlcipher command line checks and orders the file.
TEST_F(CardIndexTest, ChangesByAnotherToolAreTakenInAtTheNextOpening) {
    const int card = addCard(2, "Help");
    source.close();
    // No connection of the program may keep the file open while the plain engine writes to it.
    store::Connection::ReleaseAll();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(frame::folders().catalogueDatabase.toUtf8().constData(), &other,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    const QByteArray sql =
        "PRAGMA key = '" + frame::folders().databasePassword.toUtf8() +
        "'; UPDATE tblSchede SET sMain1 = 'Rubber Soul' WHERE ID = " + QByteArray::number(card) +
        "; INSERT INTO tblElementi (ID, IDScheda, IDTipo, sElementi1) VALUES (900, " +
        QByteArray::number(card) + ", 1, 'Michelle');";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(other, sql.constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(other);

    // stored() opens the catalogue again, and that opening is what applies the queued change
    // before the read.
    EXPECT_EQ(stored(card, "kNome"), hex(store::SortKey(QByteArray("Rubber Soul"))));
    EXPECT_EQ(stored(card, "kElementi"), hex("michelle"));
    EXPECT_EQ(queued(), 0);

    if (QStandardPaths::findExecutable("sqlcipher").isEmpty()) GTEST_SKIP() << "no sqlcipher command line";
    // The program's connections are released again so the command line gets the file to itself.
    store::Connection::ReleaseAll();
    QProcess p;
    p.start(QStandardPaths::findExecutable("sqlcipher"), {frame::folders().catalogueDatabase});
    p.write(("PRAGMA key = '" + frame::folders().databasePassword +
             "';\nPRAGMA integrity_check;\n"
             "SELECT sMain1 FROM tblSchede WHERE IDCategoria = 2 ORDER BY kNome, ID;\n")
                .toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    const QString output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << output.toStdString();
    // The integrity check prints "ok" first when the file is sound; the titles follow it.
    EXPECT_TRUE(output.startsWith("ok\n")) << output.toStdString();
    EXPECT_TRUE(output.contains("Rubber Soul")) << output.toStdString();
}

// A catalogue made before the sort keys gets them, and its search texts, in one go at its opening.
TEST_F(CardIndexTest, AnOlderCatalogueGetsItsKeysAtOpening) {
    source.close();
    store::Connection::ReleaseAll();
    const QString path = frame::folders().catalogueDatabase;
    // The catalogue is replaced by one created from scratch without the key columns, with the
    // program closed.
    QFile::remove(path);
    sqlite3* older = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &older, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr),
              SQLITE_OK);
    QStringList cardColumns;
    for (const QString& c : store::CardColumns()) {
        // Column types are chosen from the name prefix: ID is the primary key, other ID and n
        // names are integers, dt names are dates, b names are booleans, and all the rest are text.
        const char* type = c == "ID"                                 ? "INTEGER PRIMARY KEY"
                           : c.startsWith("ID") || c.startsWith('n') ? "INTEGER"
                           : c.startsWith("dt")                      ? "DATETIME"
                           : c.startsWith('b')                       ? "BOOLEAN"
                                                                     : "TEXT";
        cardColumns << '[' + c + "] " + type;
    }
    const QByteArray sql =
        "PRAGMA key = '" + frame::folders().databasePassword.toUtf8() + "'; CREATE TABLE tblSchede (" +
        cardColumns.join(", ").toUtf8() +
        "); CREATE TABLE tblElementi (ID INTEGER PRIMARY KEY, IDScheda INTEGER, IDTipo INTEGER, "
        "sElementi1, sElementi2, sElementi3, sElementi4, sElementi5, sElementi6, sElementi7, sFile);"
        "CREATE INDEX ixSchedeNome ON tblSchede (IDCategoria, sMain1);"
        "INSERT INTO tblSchede (ID, IDCategoria, sMain1) VALUES (1, 2, 'Zebra'), (2, 2, 'émile');"
        "INSERT INTO tblElementi (ID, IDScheda, IDTipo, sElementi1) VALUES (1, 2, 1, 'Ça Ira');";
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(older, sql.constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_close(older);

    // This first read opens the older file, and that opening adds the keys and search texts.
    EXPECT_EQ(stored(1, "kNome"), hex(store::SortKey(QByteArray("Zebra"))));
    EXPECT_EQ(stored(2, "kElementi"), hex("ça ira"));
    // In plain byte order "Zebra" would come first, since "Z" is below any accented letter; the
    // key order puts "émile" with the e's, ahead of z.
    EXPECT_EQ(titles("SELECT * FROM [tblSchede] WHERE [IDCategoria] = 2 ORDER BY [kNome], [ID]"),
              QStringList({"émile", "Zebra"}));
    // The earlier title index is gone; the new card gets its key as every card does.
    EXPECT_EQ(titles("SELECT * FROM [tblSchede] WHERE [ID] = 3").size(), 0);
    addCard(2, "Alpha");
    // The new card takes ID 3 and gets its key on insert, so by key it sorts first among the three
    // cards.
    EXPECT_EQ(titles("SELECT * FROM [tblSchede] ORDER BY [ID]"), QStringList({"Zebra", "émile", "Alpha"}));
    EXPECT_EQ(titles("SELECT * FROM [tblSchede] WHERE [IDCategoria] = 2 ORDER BY [kNome], [ID]"),
              QStringList({"Alpha", "émile", "Zebra"}));
}

// A catalogue of the version before the title index gets it at its opening, keeping its search texts,
// and a title search reads the titles through it.
TEST_F(CardIndexTest, TheTitleIndexIsAddedAtOpeningAndServesTheTitleSearch) {
    const int card = addCard(2, "Abbey Road");
    // Dropping the index makes this catalogue match one made before the index existed; the next
    // opening must add it again.
    source.execute("DROP INDEX [ixRicercaTitolo]");
    source.close();
    store::Connection::ReleaseAll();

    // This read reopens the catalogue; the search title written before the index was dropped is
    // still there.
    EXPECT_EQ(stored(card, "kTitolo"), hex("abbey road"));
    const QString plan =
        "EXPLAIN QUERY PLAN SELECT [ID] FROM [tblRicerca] WHERE [IDCategoria] = 2 AND contains([kTitolo], "
        "X'6162')";
    QStringList steps;
    ASSERT_TRUE(store::OpenRecordSource(source, plan));
    // The detail column of the query plan names the index the engine chose; it must be
    // ixRicercaTitolo.
    for (auto* rs = source.recordset(); !rs->eof(); rs->moveNext()) steps << rs->text("detail");
    EXPECT_TRUE(steps.join('\n').contains("ixRicercaTitolo")) << steps.join('\n').toStdString();
    EXPECT_EQ(titles("SELECT * FROM [tblSchede] WHERE [ID] IN (SELECT [ID] FROM [tblRicerca] WHERE "
                     "[IDCategoria] = 2 AND contains([kTitolo], X'626579'))"),
              QStringList({"Abbey Road"}));
}

}  // namespace
