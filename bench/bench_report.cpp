// Labels for 10,000 cards to a PDF file: the label print as the program runs it (the print database's
// rows, every column declared for every label, our engine laying out and painting the pages) beside
// QPdfWriter drawing the same texts at the same places directly, in the same run. The engine paints
// each sheet as soon as it is full, so memory stays bounded; the peak resident size is reported.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "output/report/PrintRoutines.h"
#include "output/report/ProjectFile.h"
#include "output/report/ReportEngine.h"
#include "store/Connection.h"
#include "store/RecordSet.h"
#include "store/Schema.h"

namespace {

// Both benchmarks use this count, and so does the fixture's row range 1..kCards; the engine check
// expects (10000 + 20) / 21 = 477 pages, which is 10,000 labels rounded up to whole sheets of 21.
constexpr int kCards = 10000;

// A record label: title, artist, year and record label, as the shipped music label project has them.
report::Project LabelProject() {
    report::Project p = report::Project::empty(report::ProjectKind::Label);
    // Each call appends one text object to p through the captured reference; fields it does not
    // set, such as the font family and wrap, keep ReportObject's defaults, and the direct
    // benchmark reads them back the same way.
    auto text = [&p](double x, double y, double w, double h, const char* content, double size, bool bold,
                     report::HAlign align) {
        report::ReportObject o;
        o.x = x;
        o.y = y;
        o.width = w;
        o.height = h;
        o.content = QString::fromLatin1(content);
        o.font.size = size;
        o.font.bold = bold;
        o.align = align;
        p.objects << o;
    };
    text(3, 3, 57.5, 10, "{Schede.sMain1}", 11, true, report::HAlign::Left);
    text(3, 14, 57.5, 5, "{Schede.sDescrizione1}", 9, false, report::HAlign::Left);
    text(3, 20, 27.75, 5, "{Schede.sPrincipali3}", 8, false, report::HAlign::Left);
    // Right-aligned, this object ends at 31.75 + 28.75 = 60.5, the same right edge as the
    // full-width objects above (3 + 57.5).
    text(31.75, 20, 28.75, 5, "{Schede.sPrincipali4}", 8, false, report::HAlign::Right);
    return p;
}

struct Card {
    QString title, artist, year, label;
};

// The texts depend only on i, so the database rows and the direct benchmark's vector hold the same
// strings; for i = 1000 they are "Artist 3" (1000 % 997), year 1970 (1950 + 1000 % 70) and "Label
// 46" (1000 % 53).
Card CardAt(int i) {
    return {QStringLiteral("Album number %1 of the collection").arg(i),
            QStringLiteral("Artist %1").arg(i % 997), QString::number(1950 + i % 70),
            QStringLiteral("Label %1").arg(i % 53)};
}

struct Fixture {
    QString folder = QDir::tempPath() + "/trovex2-bench-report";
    QString database = folder + "/dbPrint.mdb";
    QString project = folder + "/1.lbl";
    QString pdf = folder + "/labels.pdf";
    std::shared_ptr<store::Connection> connection;

    Fixture() {
        // Removing the folder first drops any database, project or PDF left by an earlier run
        // before the new ones are written.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        store::CreatePrintDatabase(database, "pw");
        connection = store::Connection::Open(database, "pw");
        store::Transaction t(connection);
        for (int i = 1; i <= kCards; ++i) {
            const Card c = CardAt(i);
            // The first arg fills %1 with the ID, and the four-string arg then fills the lowest
            // remaining markers, %2 to %5, in order.
            connection->Execute(
                QStringLiteral("INSERT INTO [Schede] ([ID], [IDCategoria], [sMain1], [sDescrizione1], "
                               "[sPrincipali3], [sPrincipali4]) VALUES (%1, 1, '%2', '%3', '%4', '%5')")
                    .arg(i)
                    .arg(c.title, c.artist, c.year, c.label));
        }
        connection->Execute("INSERT INTO [Elementi] ([ID]) VALUES (1)");
        // All kCards inserts go through the one transaction opened above and are committed
        // together here.
        t.Commit();
        report::WriteProject(LabelProject(), project);
    }
};

Fixture& Data() {
    // Built on the first call, which main makes before timing, and shared by both benchmarks; both
    // write the same PDF path, so the later benchmark replaces the earlier one's file.
    static Fixture f;
    return f;
}

// Every prompt is accepted, progress is ignored and a cancel is never requested; any error the
// engine reports ends the process through qFatal, so a failed print cannot pass as a fast run.
class SilentUi : public report::JobUi {
public:
    bool askOptions(QWidget*, const QString&, report::PrintOptions&) override { return true; }
    void openProgress(QWidget*, const QString&) override {}
    void setProgress(const QString&, int) override {}
    bool cancelRequested() override { return false; }
    void closeProgress() override {}
    void showPreview(QWidget*, const QString&, std::shared_ptr<report::PreviewDocument>) override {}
    void showProjectError(QWidget*, const QString& detail) override { qFatal("%s", qPrintable(detail)); }
    void showOutputError(QWidget*, const QString& detail) override { qFatal("%s", qPrintable(detail)); }
    void showError(QWidget*, const QString& message) override { qFatal("%s", qPrintable(message)); }
    void showNoPrinter(QWidget*) override { qFatal("no printer"); }
};

void ReportMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux and is the peak for the whole process, so it also covers
    // the fixture and any benchmark that ran earlier.
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["pdf_MB"] = double(QFile(Data().pdf).size()) / (1024.0 * 1024.0);
}

void BM_Labels10000_Engine(benchmark::State& state) {
    Fixture& f = Data();
    for (auto _ : state) {
        SilentUi ui;
        report::ReportEngine engine(ui);
        engine.setPdfFile(f.pdf);
        store::RecordSet cards(f.connection, "SELECT * FROM [Schede]");
        store::RecordSet detail(f.connection, "SELECT * FROM [Elementi]");
        const auto outcome = report::sbPrintLabels(report::kDestinationPdf, cards, "Schede", detail,
                                                   "Elementi", engine, f.project, nullptr, false, 0);
        // Any outcome other than Done, or a page count other than 477, marks the run as failed.
        if (outcome != report::PrintOutcome::Done || engine.pagesPrinted() != (kCards + 20) / 21)
            state.SkipWithError("the labels were not printed");
    }
    ReportMemory(state);
}

// The same texts at the same places, drawn straight on a QPdfWriter from values already in memory.
void BM_Labels10000_DirectQPdfWriter(benchmark::State& state) {
    Fixture& f = Data();
    const report::Project p = LabelProject();
    std::vector<Card> cards;
    for (int i = 1; i <= kCards; ++i) cards.push_back(CardAt(i));
    for (auto _ : state) {
        QPdfWriter writer(f.pdf);
        // Zero margins put the origin at the sheet's corner, so label offsets can be used without
        // correction.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        // k turns millimetres into device dots; at 1200 dpi it is about 47.24, so a 57.5 mm width
        // becomes about 2716 dots.
        const double k = writer.resolution() / 25.4;
        // The fonts are built once per iteration in object order, so fonts[t] matches p.objects[t]
        // in the loop below.
        std::vector<QFont> fonts;
        for (const report::ReportObject& o : p.objects) {
            QFont font(o.font.family);
            font.setPointSizeF(o.font.size);
            font.setBold(o.font.bold);
            fonts.push_back(font);
        }
        const report::LabelLayout& l = p.label;
        for (int i = 0; i < kCards; ++i) {
            const int position = i % p.labelsPerPage();
            // A new page is started each time the position wraps back to 0, but not for the first
            // card.
            if (i > 0 && position == 0) writer.newPage();
            // Labels fill a row left to right before moving down; with 3 columns, position 5 is
            // column 2 of row 1.
            const double left = l.left + (position % l.columns) * (l.width + l.hgap);
            const double top = l.top + (position / l.columns) * (l.height + l.vgap);
            const QString texts[] = {cards[i].title, cards[i].artist, cards[i].year, cards[i].label};
            for (int t = 0; t < 4; ++t) {
                const report::ReportObject& o = p.objects[t];
                painter.setFont(fonts[t]);
                // Only Right maps to Qt::AlignRight; every other alignment is drawn left-aligned.
                const int align = o.align == report::HAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
                painter.drawText(QRectF((left + o.x) * k, (top + o.y) * k, o.width * k, o.height * k),
                                 align | Qt::AlignTop | (o.wrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                                 texts[t]);
            }
        }
        // Ending the painter completes the PDF before the next iteration opens the same path
        // again.
        painter.end();
    }
    ReportMemory(state);
}

}  // namespace

// Each case runs exactly three timed iterations; the direct version is registered first, so it
// runs first.
BENCHMARK(BM_Labels10000_DirectQPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Labels10000_Engine)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // Always set to offscreen, so QApplication starts without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Data();  // the print database is filled before timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
