// Card texts with line breaks, tabs and control characters printed through a project: a box that
// holds one line shows every line of the value side by side, as the card's one-line box does, instead
// of the first line alone.

#include <gtest/gtest.h>

#include "ReportFixtures.h"
#include "TestSupport.h"
#include "output/report/PrintRoutines.h"
#include "output/report/ReportEngine.h"
#include "store/RecordSet.h"

using namespace report;

namespace {

// Each test gets its own database, scripted UI and temporary folder; members start in declaration
// order, so ui exists before engine is built on it, and out exists before pdf takes a path inside
// it.
class ReportBadInput : public ::testing::Test {
protected:
    reporttest::PrintDatabase db;
    reporttest::ScriptedUi ui;
    ReportEngine engine{ui};
    QTemporaryDir out;
    QString pdf = out.filePath("out.pdf");

    // Opens a record set over the whole table, appends one row, sets only the given columns and
    // stores the row with update().
    void addRow(const QString& table, const QVariantMap& values) {
        store::RecordSet rs(db.connection(), QStringLiteral("SELECT * FROM [%1]").arg(table));
        rs.addNew();
        for (auto it = values.begin(); it != values.end(); ++it) rs.setValue(it.key(), it.value());
        rs.update();
    }
    // Prints the tracks.lst fixture to the PDF and returns its text with every run of whitespace
    // reduced to one space by simplified(), so a printed line break and a space compare equal.
    QString printedList() {
        engine.setPdfFile(pdf);
        store::RecordSet cards(db.connection(), "SELECT * FROM [Schede]");
        store::RecordSet detail(db.connection(), "SELECT * FROM [Elementi]");
        EXPECT_EQ(sbPrintList(kDestinationPdf, cards, "Schede", detail, "Elementi", engine,
                              testsupport::fixture("output/fixtures/tracks.lst"), nullptr, true, nullptr,
                              QString(), 0),
                  PrintOutcome::Done);
        return reporttest::PdfText(pdf).simplified();
    }
};

TEST_F(ReportBadInput, AOneLineBoxShowsEveryLineOfTheValue) {
    struct Case {
        const char* name;
        QString value;
        const char* printed;
    };
    const Case cases[] = {
        {"CR LF", QStringLiteral("First line\r\nSecond line"), "First line Second line"},
        {"LF", QStringLiteral("First line\nSecond line"), "First line Second line"},
        {"CR", QStringLiteral("First line\rSecond line"), "First line Second line"},
        {"tab", QStringLiteral("First\tSecond"), "First Second"},
        {"controls", QStringLiteral("First\x01\x1b") + QChar(0x85) + QStringLiteral("Second"),
         "First Second"},
    };
    // Each case gets a fresh ID even though both tables are emptied first, so no case can reuse an
    // earlier row.
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        db.connection()->Execute("DELETE FROM [Schede]");
        db.connection()->Execute("DELETE FROM [Elementi]");
        addRow("Schede", {{"ID", id}, {"IDCategoria", 1}, {"sMain1", c.value}, {"sDescrizione1", c.value}});
        addRow("Elementi", {{"ID", id}, {"IDScheda", id}, {"IDTipo", 1}, {"sElementi1", c.value}});
        const QString text = printedList();
        // The same value is stored in three columns; each must print exactly once, flattened so
        // both parts sit together.
        EXPECT_EQ(text.count(c.printed), 3) << text.toStdString();
    }
}

}  // namespace
