// The catalogue as CSV files: the CSV reader, an export and import round trip with new identifiers
// and re-linked elements, bad rows reported with their lines, and nothing half-imported.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CatalogueState.h"
#include "TestSupport.h"
#include "frame/Folders.h"
#include "store/CatalogueCsv.h"
#include "store/Connection.h"
#include "store/Csv.h"
#include "store/DbError.h"

namespace {

class CatalogueCsvTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    QTemporaryDir work;
    QString db() const { return frame::folders().catalogueDatabase; }
    QString pw() const { return frame::folders().databasePassword; }
    void TearDown() override { store::Connection::ReleaseAll(); }

    // Statements use bracketed names and #month/day/year# date literals, as in the rows below.
    void exec(const QString& sql) { store::Connection::Open(db(), pw())->Execute(sql); }
    QList<QStringList> rows(const QString& sql) { return testsupport::QueryRows(db(), pw(), sql); }
    void write(const QString& name, const QByteArray& text) {
        QFile f(work.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

}  // namespace

TEST(Csv, ReadsQuotedFieldsLineBreaksAndMarksWhereAQuoteIsNeverClosed) {
    const store::CsvParse p = store::ParseCsv(
        "\xEF\xBB\xBFID,sMain1\r\n1,\"a, \"\"b\"\"\"\r\n\r\n2,\"two\r\nlines\"\n3,\n,\n4,plain\"quote");
    ASSERT_EQ(p.errorLine, 0);
    ASSERT_EQ(p.records.size(), 6);
    EXPECT_EQ(p.records[0].fields, (QStringList{"ID", "sMain1"}));
    EXPECT_EQ(p.records[1].fields, (QStringList{"1", "a, \"b\""}));
    EXPECT_EQ(p.records[2].line, 4);
    EXPECT_EQ(p.records[2].fields, (QStringList{"2", "two\r\nlines"}));
    EXPECT_EQ(p.records[3].line, 6) << "the line after a quoted line break";
    EXPECT_EQ(p.records[3].fields, (QStringList{"3", ""}));
    EXPECT_EQ(p.records[4].fields, (QStringList{"", ""}));
    EXPECT_EQ(p.records[5].fields, (QStringList{"4", "plain\"quote"}));
    EXPECT_EQ(store::ParseCsv("a,b\n1,\"open\n2,x\n").errorLine, 2);
    // Only the file's byte-order mark is skipped; a second one is the first field's own.
    EXPECT_EQ(store::ParseCsv("\xEF\xBB\xBF\xEF\xBB\xBFI,\x84").records.value(0).fields,
              (QStringList{QString(QChar(0xFEFF)) + "I", QString(QChar(0xFFFD))}));
    // Fields holding a comma, quote or line break are quoted, with quotes doubled. An empty last
    // field is left bare and the line ends with CRLF.
    EXPECT_EQ(store::CsvLine({"a", "b,c", "d\"e", "f\ng", ""}), "a,\"b,c\",\"d\"\"e\",\"f\ng\",\r\n");
}

TEST_F(CatalogueCsvTest, ExportAndImportGiveNewCardsWithTheirElementsReLinked) {
    // The date #03/09/2004# is month/day/year, so it reads back as 2004-03-09. The flag -1 reads
    // back as -1.
    exec(
        "INSERT INTO [tblSchede] ([ID], [IDCategoria], [sMain1], [sDescrizione1], [bAltro8], [dtAltro10]) "
        "VALUES (5, 1, 'Kind of Blue', 'Miles, \"So What\"\nside A', -1, #03/09/2004#)");
    exec("INSERT INTO [tblSchede] ([ID], [IDCategoria], [sMain1]) VALUES (9, 2, 'Città invisibili')");
    exec("INSERT INTO [tblElementi] ([ID], [IDScheda], [IDTipo], [sElementi1]) VALUES (1, 5, 1, 'So What')");
    exec("INSERT INTO [tblElementi] ([ID], [IDScheda], [IDTipo], [sElementi1]) VALUES (2, 5, 1, 'Freddie')");
    exec("INSERT INTO [tblElementi] ([ID], [IDScheda], [IDTipo], [sElementi1]) VALUES (3, 9, 2, 'Review')");
    // The export target "csv" is a folder under work that the test does not create first.
    const store::CsvCounts out = store::ExportCatalogueCsv(db(), pw(), work.filePath("csv"));
    EXPECT_EQ(out.cards, 2);
    EXPECT_EQ(out.elements, 3);
    QFile header(work.filePath("csv/tblSchede.csv"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    EXPECT_TRUE(header.readLine().startsWith("ID,IDCategoria,sMain1,sMain2,sDescrizione1,"));

    // Importing back adds copies and keeps the old ones. The new cards take 10 and 11, after the
    // highest ID 9, and elements take 4 to 6. Their IDScheda points at 10 and 11 instead of 5 and
    // 9.
    const store::CsvImport in = store::ImportCatalogueCsv(db(), pw(), work.filePath("csv"));
    ASSERT_TRUE(in.problems.isEmpty()) << in.problems.value(0).text().toStdString();
    EXPECT_EQ(in.counts.cards, 2);
    EXPECT_EQ(in.counts.elements, 3);
    EXPECT_EQ(
        rows("SELECT ID, IDCategoria, sMain1, sDescrizione1, bAltro8, dtAltro10 FROM tblSchede WHERE ID > 9 "
             "ORDER BY ID"),
        (QList<QStringList>{{"10", "1", "Kind of Blue", "Miles, \"So What\"\nside A", "-1", "2004-03-09"},
                            {"11", "2", "Città invisibili", "", "0", ""}}));
    EXPECT_EQ(rows("SELECT ID, IDScheda, IDTipo, sElementi1 FROM tblElementi WHERE ID > 3 ORDER BY ID"),
              (QList<QStringList>{
                  {"4", "10", "1", "So What"}, {"5", "10", "1", "Freddie"}, {"6", "11", "2", "Review"}}));
}

TEST_F(CatalogueCsvTest, BadRowsAreReportedWithTheirLinesAndNothingIsWritten) {
    write("tblSchede.csv",
          "ID,IDCategoria,sMain1,dtUltimo\r\n"
          "1,1,fine,\r\n"
          "2,12,bad category,\r\n"
          "3,1,\"two\nlines\",31/12/2004\r\n"
          "1,2,same id,\r\n"
          "4,1,short\r\n");
    write("tblElementi.csv",
          "IDScheda,IDTipo,sElementi1,nColour\r\n"
          "1,1,ok,\r\n"
          "7,1,no card,\r\n"
          "1,9,bad kind,\r\n");
    const int before = rows("SELECT COUNT(*) FROM tblSchede").value(0).value(0).toInt();
    const store::CsvImport r = store::ImportCatalogueCsv(db(), pw(), work.path());
    QStringList lines;
    for (const store::CsvProblem& p : r.problems) lines << QStringLiteral("%1:%2").arg(p.file).arg(p.line);
    EXPECT_EQ(lines, (QStringList{"tblSchede.csv:3", "tblSchede.csv:4", "tblSchede.csv:6", "tblSchede.csv:7",
                                  "tblElementi.csv:1", "tblElementi.csv:3", "tblElementi.csv:4"}));
    // A problem's text starts with the file, then the line, then the column at fault.
    EXPECT_TRUE(r.problems[0].text().startsWith("tblSchede.csv, line 3: IDCategoria"))
        << r.problems[0].text().toStdString();
    EXPECT_TRUE(r.problems[4].reason.contains("nColour"));
    EXPECT_EQ(r.counts.cards, 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblSchede").value(0).value(0).toInt(), before);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblElementi").value(0).value(0).toInt(), 0);
}

TEST_F(CatalogueCsvTest, AFailureHalfWayKeepsNothing) {
    write("tblSchede.csv", "ID,IDCategoria,sMain1\r\n1,1,first\r\n2,1,boom\r\n3,1,third\r\n");
    write("tblElementi.csv", "IDScheda,IDTipo,sElementi1\r\n1,1,track\r\n");
    // The engine refuses the second card.
    store::Connection::Open(db(), pw())
        ->Execute(
            "CREATE TRIGGER [refuse] BEFORE INSERT ON [tblSchede] WHEN NEW.[sMain1] = 'boom' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // An engine failure throws DbError rather than becoming a listed problem. Both tables end
    // empty, so the inserted card 1 was undone too.
    EXPECT_THROW(store::ImportCatalogueCsv(db(), pw(), work.path()), store::DbError);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblSchede").value(0).value(0), "0");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblElementi").value(0).value(0), "0");
}
