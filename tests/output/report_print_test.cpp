// The label and list loops on real projects, to PDF files checked with pdftotext; the engine's calls
// and their results; the declarations with their type codes.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ReportFixtures.h"
#include "TestSupport.h"
#include "output/report/PrintRoutines.h"
#include "output/report/ProjectFile.h"
#include "output/report/ReportEngine.h"
#include "store/RecordSet.h"

using namespace report;
using reporttest::PdfPages;
using reporttest::PdfText;

namespace {

// Resolves a file under output/fixtures through the test support's fixture lookup.
QString Fixture(const char* name) {
    return testsupport::fixture(QStringLiteral("output/fixtures/") + name);
}

// Returns every whole match in the order it appears in the text, or an empty list when nothing
// matches.
QStringList Matches(const QString& text, const QString& pattern) {
    QStringList out;
    auto it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext()) out << it.next().captured(0);
    return out;
}

// Pads numbers to two digits: Numbered("Card ", 1, 3) gives "Card 01", "Card 02", "Card 03";
// rightJustified does not truncate, so 100 stays "100".
QStringList Numbered(const QString& prefix, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << prefix + QString::number(i).rightJustified(2, '0');
    return out;
}

// Same layout as the other print fixtures: the engine is declared after ui because it is
// constructed with it, and pdf after out because it names a file in it.
class ReportPrint : public ::testing::Test {
protected:
    reporttest::PrintDatabase db;
    reporttest::ScriptedUi ui;
    ReportEngine engine{ui};
    QTemporaryDir out;
    QString pdf = out.filePath("out.pdf");

    // A record set over every row of the named table, returned as a unique_ptr so the caller owns
    // it.
    std::unique_ptr<store::RecordSet> table(const char* name) {
        return std::make_unique<store::RecordSet>(db.connection(),
                                                  QStringLiteral("SELECT * FROM [%1]").arg(name));
    }
    // Titles are padded to two digits ("Card 01") so the "Card \\d\\d" pattern and Numbered() can
    // compare them in order.
    void addCards(int n) {
        for (int i = 1; i <= n; ++i)
            db.addCard(i, QStringLiteral("Card %1").arg(i, 2, 10, QLatin1Char('0')), "Artist", "1969");
    }
    // Sets the PDF file on every call, so a test that changes pdf before calling affects the
    // output path; the record sets live only for the duration of this call.
    PrintOutcome labels(int destination, const QString& project = Fixture("labels.lbl")) {
        engine.setPdfFile(pdf);
        auto cards = table("Schede");
        auto detail = table("Elementi");
        return sbPrintLabels(destination, *cards, "Schede", *detail, "Elementi", engine, project, nullptr,
                             false, 0);
    }
    // Like labels() but through sbPrintList, with the tracks.lst fixture by default.
    PrintOutcome list(int destination, const QString& project = Fixture("tracks.lst")) {
        engine.setPdfFile(pdf);
        auto cards = table("Schede");
        auto detail = table("Elementi");
        return sbPrintList(destination, *cards, "Schede", *detail, "Elementi", engine, project, nullptr, true,
                           nullptr, QString(), 0);
    }
};

}  // namespace

TEST_F(ReportPrint, ThirtyCardsGiveThirtyLabelsInListOrderOnTwoSheets) {
    addCards(30);
    db.connection()->Execute("INSERT INTO [Elementi] ([ID]) VALUES (1)");  // the browser's placeholder row
    // Going to a PDF still shows the options dialog once; its text reports the page count worked
    // out before printing.
    ASSERT_EQ(labels(kDestinationPdf), PrintOutcome::Done);
    EXPECT_EQ(ui.optionDialogs, 1);
    EXPECT_EQ(ui.optionsText, QStringLiteral("Labels: 2 pages"));
    EXPECT_EQ(ui.previews, 0);
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_EQ(PdfPages(pdf), 2);
    const QString text = PdfText(pdf);
    EXPECT_EQ(Matches(text, "Card \\d\\d"), Numbered("Card ", 1, 30));
    EXPECT_EQ(Matches(text, "Artist \\(1969\\)").size(), 30);
    // Page 2 holds cards 22 to 30, so a sheet holds 21 labels: 21 + 9 = 30.
    EXPECT_EQ(Matches(PdfText(pdf, 2), "Card \\d\\d"), Numbered("Card ", 22, 30));
    EXPECT_TRUE(ui.errors.isEmpty()) << ui.errors.join('\n').toStdString();
}

TEST_F(ReportPrint, LabelsToThePreviewKeepThePagesUntilThePreviewCloses) {
    addCards(5);
    ASSERT_EQ(labels(kDestinationPreview), PrintOutcome::Done);
    ASSERT_EQ(ui.previews, 1);
    ASSERT_EQ(ui.shown->pageCount(), 1);
    // The engine keeps no preview once it has closed, but the scripted UI still holds the pages it
    // was shown, so they can be sent on afterwards.
    EXPECT_EQ(engine.preview(), nullptr);  // the preview's pages were let go after it closed
    // Printing from the preview: the kept pages go to a PDF file.
    auto sink = DeviceSink::pdf(pdf, ui.shown->paper(), "t");
    ASSERT_TRUE(ui.shown->sendTo(*sink, 1, 0));
    EXPECT_EQ(Matches(PdfText(pdf), "Card \\d\\d"), Numbered("Card ", 1, 5));
}

// The name of what is printed titles the progress and the preview and proposes the PDF's file name
// (the characters a file name cannot hold made "-"); without one, the project file's name does.
TEST_F(ReportPrint, TheDocumentNameTitlesThePreviewAndNamesThePdf) {
    addCards(3);
    QString proposed;
    // Captures the PDF file name the engine proposes in the options, without changing any option.
    ui.chooseOptions = [&](report::PrintOptions& o) { proposed = o.pdfFile; };
    ASSERT_EQ(labels(kDestinationPreview), PrintOutcome::Done);
    // With no document name, both the proposed name and the preview title come from the project
    // file labels.lbl.
    EXPECT_EQ(QFileInfo(proposed).fileName(), "labels.pdf");
    EXPECT_EQ(ui.previewTitle, "labels.lbl");

    engine.setDocumentName("Abbey Road / Remastered");
    ASSERT_EQ(labels(kDestinationPreview), PrintOutcome::Done);
    // The "/" becomes "-" only in the file name; the titles keep the name as given.
    EXPECT_EQ(QFileInfo(proposed).fileName(), "Abbey Road - Remastered.pdf");
    EXPECT_EQ(ui.previewTitle, "Abbey Road / Remastered");
    EXPECT_EQ(ui.progressTitle, "Abbey Road / Remastered");
}

TEST_F(ReportPrint, TheOptionsDialogChoosesTheOutputAndThePages) {
    // At 21 labels a sheet, 50 cards fill sheets of 21, 21 and 8.
    addCards(50);  // three sheets
    ui.chooseOptions = [this](PrintOptions& o) {
        o.output = OutputKind::PdfFile;
        o.pdfFile = pdf;
        o.firstPage = 2;
        o.lastPage = 2;
    };
    ASSERT_EQ(labels(kDestinationPreview), PrintOutcome::Done);
    EXPECT_EQ(ui.previews, 0);  // the user chose a file instead of the preview
    EXPECT_EQ(PdfPages(pdf), 1);
    // Page 2 alone, as chosen in the options, holds cards 22 to 42, the second group of 21.
    EXPECT_EQ(Matches(PdfText(pdf), "Card \\d\\d"), Numbered("Card ", 22, 42));
}

TEST_F(ReportPrint, CancellingTheOptionsOrTheProgressShowsNoPreview) {
    addCards(30);
    // Refusing the options dialog cancels the job before anything is printed.
    ui.confirmOptions = false;
    EXPECT_EQ(labels(kDestinationPreview), PrintOutcome::Cancelled);
    EXPECT_EQ(ui.previews, 0);
    EXPECT_FALSE(engine.jobRunning());

    ui.confirmOptions = true;
    // A cancel from the progress dialog also ends as Cancelled, and it must close the progress and
    // leave no job running.
    ui.cancelAtProgress = 10;
    EXPECT_EQ(labels(kDestinationPreview), PrintOutcome::Cancelled);
    EXPECT_EQ(ui.previews, 0);
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_FALSE(engine.jobRunning());
}

TEST_F(ReportPrint, FortyTracksContinueOnASecondPageUnderARepeatedHeader) {
    db.addCard(1, "Abbey Road", "The Beatles", "1969");
    for (int i = 1; i <= 40; ++i)
        db.addElement(i, 1, QStringLiteral("Track %1").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("3:%1").arg(i, 2, 10, QLatin1Char('0')));
    // This element has a different second argument from the tracks and must not appear in the
    // list.
    db.addElement(41, 2, "A review, not a track", "");
    ASSERT_EQ(list(kDestinationPdf), PrintOutcome::Done);
    EXPECT_EQ(ui.optionDialogs, 0);  // the list shows no options dialog
    ASSERT_EQ(PdfPages(pdf), 2);
    const QString all = PdfText(pdf);
    EXPECT_EQ(Matches(all, "Track \\d\\d"), Numbered("Track ", 1, 40));
    EXPECT_FALSE(all.contains("review"));
    // The last track's length follows its title on the same row, so the final row is printed
    // complete.
    EXPECT_TRUE(all.contains(QRegularExpression("Track 40\\s+3:40")));
    // Every page repeats the column header, the card's title and its own page number.
    for (int page : {1, 2}) {
        const QString text = PdfText(pdf, page);
        EXPECT_TRUE(text.contains(QRegularExpression("Title\\s+Length"))) << "page " << page;
        EXPECT_TRUE(text.contains("Abbey Road")) << "page " << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(page))) << "page " << page;
    }
    // The second page ends with the last track but holds fewer than all 40, so the rows really do
    // run over two pages.
    const QStringList second = Matches(PdfText(pdf, 2), "Track \\d\\d");
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second.last(), "Track 40");
    EXPECT_GT(second.size(), 0);
    EXPECT_LT(second.size(), 40);
}

// A wrapping column shows a long title whole on several lines; its row grows and goes to the next page
// whole, so no title is cut and none is split across two pages.
TEST_F(ReportPrint, AWrappingColumnShowsLongTitlesWholeAndMovesRowsWhole) {
    db.addCard(1, "Long Titles", "Various", "2001");
    for (int i = 1; i <= 40; ++i)
        db.addElement(i, 1,
                      QStringLiteral("Track %1 is a song with an extraordinarily long title that runs on "
                                     "for several lines end%1")
                          .arg(i, 2, 10, QLatin1Char('0')),
                      "3:00");
    // The tracks-wrap.lst fixture uses a wrapping column, unlike tracks.lst.
    ASSERT_EQ(list(kDestinationPdf, Fixture("tracks-wrap.lst")), PrintOutcome::Done);
    EXPECT_TRUE(ui.errors.isEmpty()) << ui.errors.join('\n').toStdString();
    const int pages = PdfPages(pdf);
    EXPECT_GT(pages, 2) << "taller rows need more pages than one-line rows";
    const QString all = PdfText(pdf);
    EXPECT_EQ(Matches(all, "end\\d\\d"), Numbered("end", 1, 40)) << "every title is printed to its last word";
    // No ellipsis character anywhere, so no title was shortened to fit.
    EXPECT_FALSE(all.contains(QStringLiteral("\u2026")));
    // On each page, the track numbers that begin rows must match, in order, the numbers of the
    // "end" words that close them; a row split across pages would break this.
    for (int page = 1; page <= pages; ++page) {
        const QString text = PdfText(pdf, page);
        QStringList starts = Matches(text, "Track \\d\\d");
        QStringList ends = Matches(text, "end\\d\\d");
        for (QString& s : starts) s.remove("Track ");
        for (QString& e : ends) e.remove("end");
        EXPECT_EQ(starts, ends) << "page " << page << ": a row was split";
    }
}

// A card without elements still gives one page, with the table left empty.
TEST_F(ReportPrint, AListWithoutElementsPrintsTheCardWithAnEmptyTable) {
    db.addCard(1, "Empty Record", "", "");
    ASSERT_EQ(list(kDestinationPreview), PrintOutcome::Done);
    ASSERT_EQ(ui.previews, 1);
    ASSERT_EQ(ui.shown->pageCount(), 1);
}

TEST_F(ReportPrint, ABrokenProjectLineGivesTheFileAndLineAndPrintsNothing) {
    const QString broken = out.filePath("1.lst");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("trovex2-report 1\nkind list\ntable top=3O\n");
    f.close();
    db.addCard(1, "x", "", "");
    EXPECT_EQ(list(kDestinationPreview, broken), PrintOutcome::Failed);
    ASSERT_EQ(ui.projectErrors.size(), 1);
    // A project error names the file path, then the line, then the reason.
    EXPECT_EQ(ui.projectErrors[0], broken + ", line 3: \"top\" must be a number, not \"3O\"");
    EXPECT_EQ(ui.previews, 0);
    EXPECT_FALSE(engine.jobRunning());

    // A missing project file is also reported through the project-error path, raising the count to
    // two, and no job is left open.
    EXPECT_EQ(labels(kDestinationPreview, out.filePath("missing.lbl")), PrintOutcome::Failed);
    EXPECT_EQ(ui.projectErrors.size(), 2);
    EXPECT_FALSE(engine.jobRunning());
}

TEST_F(ReportPrint, APrinterIsNeededOnlyWhenOutputGoesToAPrinter) {
    // The test needs a machine without printers, so it is skipped wherever one is installed.
    if (!InstalledPrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    addCards(3);
    // Destination 0 goes to a printer: with none installed, each loop fails and shows the
    // no-printer message once.
    EXPECT_EQ(labels(0), PrintOutcome::Failed);
    EXPECT_EQ(ui.noPrinterMessages, 1);
    EXPECT_EQ(list(0), PrintOutcome::Failed);
    EXPECT_EQ(ui.noPrinterMessages, 2);
    // Preview and PDF output need no printer, so the message count stays at two.
    EXPECT_EQ(labels(kDestinationPreview), PrintOutcome::Done);
    EXPECT_EQ(list(kDestinationPdf), PrintOutcome::Done);
    EXPECT_EQ(ui.noPrinterMessages, 2);
}

TEST_F(ReportPrint, AnUnwritablePdfFileIsReported) {
    addCards(3);
    // Changing the member before calling labels() takes effect, because labels() passes pdf to the
    // engine on every call.
    pdf = out.filePath("no/such/folder/out.pdf");
    EXPECT_EQ(labels(kDestinationPdf), PrintOutcome::Failed);
    ASSERT_EQ(ui.errors.size(), 1);
    EXPECT_TRUE(ui.errors[0].contains("no/such/folder/out.pdf"));
}

TEST_F(ReportPrint, DeclarationsCarryTheTypeCodesOfValuesOrColumns) {
    db.connection()->Execute(
        "INSERT INTO [Schede] ([ID], [IDCategoria], [sMain1], [bAltro8], [dtAltro10], [nAccessi]) "
        "VALUES (7, 2, 'Dune', 1, #03/14/2001#, 12)");
    auto cards = table("Schede");
    // With true, the row's values are declared with field unset; the empty ones then take the text
    // type, as dtAltro13 shows.
    sbDefineRecordset(engine, *cards, "Schede", true);
    struct Case {
        const char* name;
        quint32 type;
        bool empty;
    };
    const Case variables[] = {
        {"Schede.ID", kTypeNumeric, false},       {"Schede.sMain1", kTypeText, false},
        {"Schede.bAltro8", kTypeBoolean, false},  {"Schede.dtAltro10", kTypeDate, false},
        {"Schede.nAccessi", kTypeNumeric, false}, {"Schede.sMain2", kTypeText, true},
        {"Schede.dtAltro13", kTypeText, true}};
    for (const Case& c : variables) {
        const Declaration* d = engine.declarations().find(c.name);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->type, c.type) << c.name;
        EXPECT_FALSE(d->field);
        EXPECT_EQ(d->content.isEmpty(), c.empty) << c.name;
    }
    EXPECT_EQ(engine.declarations().content("Schede.sMain1"), "Dune");
    EXPECT_TRUE(engine.declarations().content("Schede.dtAltro10").contains("2001"));
    // A boolean column holding 1 is declared with the content "True"; the date content is only
    // required to contain the year.
    EXPECT_EQ(engine.declarations().content("Schede.bAltro8"), "True");

    // With false, the declarations are marked as fields and take their column's type even when
    // empty, so the same dtAltro13 becomes a date.
    sbDefineRecordset(engine, *cards, "Schede", false);
    const Case fields[] = {{"Schede.dtAltro13", kTypeDate, true},
                           {"Schede.bAltro11", kTypeBoolean, false},
                           {"Schede.sMain2", kTypeText, true},
                           {"Schede.nAccessi", kTypeNumeric, false}};
    for (const Case& c : fields) {
        const Declaration* d = engine.declarations().find(c.name);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->type, c.type) << c.name;
        EXPECT_TRUE(d->field);
    }
}

// The engine's own calls, outside the loops: results for calls out of order and the row that does
// not fit.
TEST(ReportEngineCalls, ResultsOfCallsInAndOutOfAJob) {
    reporttest::ScriptedUi ui;
    ReportEngine engine(ui);
    // Each call that needs a job returns kErrNoJob before startJob.
    EXPECT_EQ(engine.print(), kErrNoJob);
    EXPECT_EQ(engine.printFields(), kErrNoJob);
    EXPECT_EQ(engine.setOption(kOptionPageRange, 2), kErrNoJob);
    EXPECT_EQ(engine.endJob(), kErrNoJob);

    Project p = Project::empty(ProjectKind::List);
    // These page, header, footer and table values leave room for a limited number of rows, which
    // itemsPerTable() reports.
    p.page = {100, 60, 5, 5, 5, 5};
    p.headerHeight = 0;
    p.footerHeight = 5;
    p.table.top = 0;
    p.table.columns << TableColumn{"A", "{Elementi.sElementi1}", 90, HAlign::Left};
    ASSERT_EQ(engine.startJob(p, "t.lst", kDestinationPreview, nullptr, "t"), kOk);
    // A second startJob is refused while the first job is still open.
    EXPECT_EQ(engine.startJob(p, "t.lst", kDestinationPreview, nullptr, "t"), kErrJobRunning);
    EXPECT_EQ(engine.option(kOptionLastPage), kAllPages);
    EXPECT_EQ(engine.setOption(99, 1), kErrBadArgument);
    const int perPage = engine.itemsPerTable();
    ASSERT_GT(perPage, 1);
    // Before print() has opened a page, printFields asks for a new page instead of placing the
    // row.
    EXPECT_EQ(engine.printFields(), kRepeatOnNewPage);  // no page yet
    ASSERT_EQ(engine.print(), kOk);
    int repeats = 0;
    // With perPage rows on each page, perPage * 2 + 1 rows need three pages; with perPage 5, say,
    // 11 rows make pages of 5, 5 and 1, and printFields asks for a new page twice.
    for (int i = 0; i < perPage * 2 + 1; ++i) {
        engine.defineFieldExt("Elementi.sElementi1", QString::number(i), kTypeText);
        int r = engine.printFields();
        if (r == kRepeatOnNewPage) {
            ++repeats;
            ASSERT_EQ(engine.print(), kOk);
            r = engine.printFields();
        }
        ASSERT_EQ(r, kOk);
    }
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(engine.printFieldsEnd(), kOk);
    EXPECT_EQ(engine.endJob(), kOk);
    ASSERT_NE(engine.preview(), nullptr);
    EXPECT_EQ(engine.preview()->pageCount(), 3);
    EXPECT_EQ(engine.pagesPrinted(), 3);
}

// The projects of a fresh installation: each reads, is in the writer's own form (so the designer's
// first save changes nothing), and prints what its kind of item needs.
TEST(ShippedProjects, EveryCategoryHasALabelAndAListProjectInCanonicalForm) {
    // TROVEX2_FRESH_DIR names a fresh installation; categories 1 to 9 each need one .lbl and one
    // .lst.
    const QString folder = QStringLiteral(TROVEX2_FRESH_DIR) + "/usr/kupro/rpt/";
    for (int category = 1; category <= 9; ++category) {
        for (const char* ext : {".lbl", ".lst"}) {
            const QString path = folder + QString::number(category) + ext;
            const ProjectReadResult r = ReadProject(path);
            ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
            EXPECT_EQ(r.project->kind, KindOfFile(path));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The writer's text must equal the installed file exactly, so rewriting a shipped
            // project leaves it unchanged.
            EXPECT_EQ(ProjectText(*r.project), QString::fromUtf8(f.readAll())) << path.toStdString();
        }
    }
}

TEST_F(ReportPrint, ShippedProjectsShowWhatTheirItemsNeed) {
    const QString folder = QStringLiteral(TROVEX2_FRESH_DIR) + "/usr/kupro/rpt/";
    db.connection()->Execute(
        "INSERT INTO [Schede] ([ID], [IDCategoria], [sMain1], [sDescrizione1], [sPrincipali3], "
        "[sPrincipali4]) "
        "VALUES (1, 1, 'Kind of Blue', 'Miles Davis', '1959', 'Columbia')");
    for (int i = 1; i <= 3; ++i)
        db.addElement(i, 1, QStringLiteral("Tune %1").arg(i), QStringLiteral("artist"));
    // SQLite-style concatenation gives lengths "9:21", "9:22" and "9:23", which the pattern
    // "9:2%1" checks below.
    db.connection()->Execute("UPDATE [Elementi] SET [sElementi4] = '9:2' || [ID]");
    // A record label: title, artist and year.
    ASSERT_EQ(labels(kDestinationPdf, folder + "1.lbl"), PrintOutcome::Done);
    QString text = PdfText(pdf);
    for (const char* s : {"Kind of Blue", "Miles Davis", "1959"}) EXPECT_TRUE(text.contains(s)) << s;
    // A book label: title, author and publisher (the same columns mean other things for books).
    ASSERT_EQ(labels(kDestinationPdf, folder + "2.lbl"), PrintOutcome::Done);
    text = PdfText(pdf);
    for (const char* s : {"Kind of Blue", "Miles Davis", "Columbia"}) EXPECT_TRUE(text.contains(s)) << s;
    // A music card's list: its tracks with their lengths.
    ASSERT_EQ(list(kDestinationPdf, folder + "1.lst"), PrintOutcome::Done);
    text = PdfText(pdf);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Tune %1\\s+artist\\s+9:2%1").arg(i))))
            << text.toStdString();
}
