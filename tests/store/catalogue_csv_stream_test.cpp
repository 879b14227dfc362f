// The CSV import reads its files a chunk at a time: records that cross chunk boundaries (quoted line
// breaks, characters of several bytes) read back exactly; progress is reported until the end; Cancel
// keeps nothing; and the cards written get their sort keys and search texts.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "store/CatalogueCsv.h"
#include "store/Connection.h"
#include "store/Csv.h"

namespace {

// Builds a field of 0 to 11 pieces, since bounded's upper end is excluded. The pieces mix commas,
// quotes, both line-break styles and characters of two, three and four UTF-8 bytes, so chunk edges
// fall inside quoted fields and inside characters.
QString randomField(QRandomGenerator& random) {
    static const QStringList pieces = {"a", "Z", ",", "\"", "\n", "\r\n", " ", "è", "中", "🎵", "x\"\"y", "'"};
    QString f;
    for (int n = random.bounded(0, 12); n > 0; --n) f += pieces[random.bounded(int(pieces.size()))];
    return f;
}

TEST(CsvReader, RecordsAcrossChunkBoundariesReadBackExactly) {
    // The fixed seed gives the same records on every run, so a failing record number always points
    // at the same data.
    QRandomGenerator random(5);
    QList<QStringList> written;
    // The text opens with a UTF-8 byte-order mark, which the reader must skip rather than add to
    // the first field.
    QByteArray text = "\xEF\xBB\xBF";
    // 1200 * 1024 is 1,228,800 bytes. The last record may push the text a little past that.
    while (text.size() < 1200 * 1024) {  // several chunks
        QStringList record;
        for (int i = random.bounded(1, 6); i > 0; --i) record << randomField(random);
        // A single empty field is written as a bare line break, which the reader skips. The added
        // "x" keeps the written and read lists in step.
        if (record == QStringList{QString()}) record << "x";  // an empty line is no record
        written << record;
        text += store::CsvLine(record);
    }
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    store::CsvReader reader(&buffer);
    store::CsvRecord r;
    int n = 0;
    qint64 last = 0;
    while (reader.next(r)) {
        ASSERT_LT(n, written.size());
        // ASSERT stops at the first mismatch, so one broken boundary does not cascade into
        // thousands of failures.
        ASSERT_EQ(r.fields, written[n]) << "record " << n;
        // position() is the bytes consumed so far, and it must never go back between records.
        EXPECT_GE(reader.position(), last);
        last = reader.position();
        ++n;
    }
    EXPECT_EQ(n, written.size());
    EXPECT_EQ(reader.errorLine(), 0);
    // After the last record, the position covers every byte, the byte-order mark included.
    EXPECT_EQ(reader.position(), text.size());
}

// Each test gets a fresh installation and catalogue, with the CSV files written under work.
class CsvStreamTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    QTemporaryDir work;
    QString db() const { return frame::folders().catalogueDatabase; }
    QString pw() const { return frame::folders().databasePassword; }
    void TearDown() override { store::Connection::ReleaseAll(); }

    // Returns the first column of the first row as text, or an empty string when the statement
    // gives no row.
    QString one(const QString& sql) {
        auto c = store::Connection::Open(db(), pw());
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(c->handle(), sql.toUtf8().constData(), -1, &s, nullptr);
        QString out;
        if (sqlite3_step(s) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return out;
    }
    // Cards 1..n in category 3 with one element each.
    void writeFiles(int n) {
        QFile cards(work.filePath("tblSchede.csv"));
        ASSERT_TRUE(cards.open(QIODevice::WriteOnly));
        cards.write("ID,IDCategoria,sMain1\r\n");
        QFile elements(work.filePath("tblElementi.csv"));
        ASSERT_TRUE(elements.open(QIODevice::WriteOnly));
        elements.write("IDScheda,IDTipo,sElementi1\r\n");
        // Card i's title carries n - i padded to six digits, so titles run opposite to IDs. With n
        // = 9000, card 1 is "Títle 008999" and card 9000 is "Títle 000000". Each card has one
        // kind-1 element, "Tràck i".
        for (int i = 1; i <= n; ++i) {
            cards.write(
                store::CsvLine({QString::number(i), "3", QString("Títle %1").arg(n - i, 6, 10, QChar('0'))}));
            elements.write(store::CsvLine({QString::number(i), "1", QString("Tràck %1").arg(i)}));
        }
    }
};

TEST_F(CsvStreamTest, ProgressRunsToTheEndAndTheCardsGetTheirKeys) {
    writeFiles(9000);
    QList<qint64> done;
    qint64 total = 0;
    // The callback keeps every reported done value and the last total. Returning true lets the
    // import go on.
    const store::CsvImport r = store::ImportCatalogueCsv(db(), pw(), work.path(), [&](qint64 d, qint64 t) {
        done << d;
        total = t;
        return true;
    });
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.counts.cards, 9000);
    EXPECT_EQ(r.counts.elements, 9000);
    ASSERT_GE(done.size(), 5);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    // The last report reaches the total, which is the combined byte size of both files.
    EXPECT_EQ(done.last(), total);
    EXPECT_EQ(total,
              QFile(work.filePath("tblSchede.csv")).size() + QFile(work.filePath("tblElementi.csv")).size());
    // Keys and search texts are there (the name order reads the keys, the search the folded texts).
    EXPECT_EQ(one("SELECT COUNT(*) FROM tblSchede WHERE IDCategoria = 3 AND kNome IS NULL"), "0");
    // Ordering by ID alone would give card 1. Getting "Títle 000000" (card 9000) shows kNome
    // orders by title.
    EXPECT_EQ(one("SELECT sMain1 FROM tblSchede WHERE IDCategoria = 3 ORDER BY kNome, ID LIMIT 1"),
              "Títle 000000");
    // The IDs whose element text starts "tràck 77" are 77, 770 to 779 and 7700 to 7799: 1 + 10 +
    // 100 = 111. The match is bytewise against the folded, lower-case kElements.
    EXPECT_EQ(one("SELECT COUNT(*) FROM tblRicerca WHERE instr(kElementi, CAST('tràck 77' AS BLOB)) > 0"),
              "111");
    EXPECT_EQ(one("SELECT COUNT(*) FROM tblRinnovo"), "0");
}

TEST_F(CsvStreamTest, CancelKeepsTheCatalogueAsItWas) {
    writeFiles(6000);
    const QString before = one("SELECT COUNT(*) FROM tblSchede");
    int calls = 0;
    const store::CsvImport r =
        store::ImportCatalogueCsv(db(), pw(), work.path(), [&](qint64, qint64) { return ++calls < 2; });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.counts.cards, 0);
    EXPECT_EQ(one("SELECT COUNT(*) FROM tblSchede"), before);
    EXPECT_EQ(one("SELECT COUNT(*) FROM tblElementi"), "0");
    EXPECT_EQ(one("SELECT COUNT(*) FROM tblRicerca WHERE IDCategoria = 3"), "0");
    // A later import of the same files runs whole.
    EXPECT_EQ(store::ImportCatalogueCsv(db(), pw(), work.path()).counts.cards, 6000);
}

TEST_F(CsvStreamTest, ABadRowLateInALargeFileIsReportedByLineAndNothingIsKept) {
    writeFiles(5000);
    QFile cards(work.filePath("tblSchede.csv"));
    ASSERT_TRUE(cards.open(QIODevice::Append));
    cards.write("5001,12,late bad row\r\n");
    cards.close();
    const store::CsvImport r = store::ImportCatalogueCsv(db(), pw(), work.path());
    ASSERT_EQ(r.problems.size(), 1);
    EXPECT_EQ(r.problems[0].line, 5002);
    EXPECT_EQ(r.problemCount, 1);
    EXPECT_EQ(r.counts.cards, 0);
    // Even the 5000 good cards before the bad row are not kept.
    EXPECT_EQ(one("SELECT COUNT(*) FROM tblSchede WHERE IDCategoria = 3"), "0");
}

}  // namespace
