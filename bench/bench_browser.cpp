// Loading browser pages on a generated catalogue of 100,000 cards: the first and the last page of the
// largest category in every view, and the two kinds of search, each beside the same rows fetched
// straight through the engine's C API in the same run, reading through the same index (count, the
// page's 24 rows by LIMIT and OFFSET, their tile columns). The searches also stand beside a plain
// scan of the column with the engine's own LIKE, as a catalogue without search texts would need. The
// "Before" cases run the browser's statements as they were before the sort keys and search texts.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <cstring>

#include "CatalogueGenerator.h"
#include "browser/ListViewLoader.h"
#include "browser/cFilter.h"
#include "frame/Folders.h"
#include "store/Connection.h"
#include "store/TextFold.h"

namespace {

constexpr int kCards = 100000;

struct Catalogue {
    QString path;
    benchsupport::GeneratedCatalogue info;
    sqlite3* raw = nullptr;

    Catalogue() {
        const QString folder = QDir::tempPath() + "/trovex2-bench";
        QDir().mkpath(folder);
        path = folder + "/catalogue-100k.mdb";
        info = benchsupport::CachedCatalogue(path, kCards);
        frame::folders().catalogueDatabase = path;
        frame::folders().databasePassword = QString::fromLatin1(frame::kDatabasePassword);
        frame::folders().userData = folder + "/";
        // An older file gets its sort keys and search texts here, before the raw connection reads it.
        store::Connection::Open(path, frame::folders().databasePassword);
        raw = benchsupport::OpenRawCatalogue(path);
        // The byte search the store gives its connections, for the raw searches through the same texts.
        sqlite3_create_function(
            raw, "contains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
            [](sqlite3_context* ctx, int, sqlite3_value** argv) {
                const int n = sqlite3_value_bytes(argv[1]);
                const void* part = sqlite3_value_blob(argv[1]);
                const void* text = sqlite3_value_blob(argv[0]);
                sqlite3_result_int(
                    ctx, text && part && memmem(text, size_t(sqlite3_value_bytes(argv[0])), part, size_t(n)));
            },
            nullptr, nullptr);
    }
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

int category() {
    return catalogue().info.largestCategory;
}

// The browser's load: list query, the page's rows, 24 tile texts, row count and page label.
void loadPage(benchmark::State& state, int view, const QString& filter, bool lastPage) {
    const browser::ListViewLoader loader(category(), view, filter);
    store::RecordSource dcMain{"dcMain"};
    const int page = lastPage ? loader.load(dcMain, 0).pages - 1 : 0;
    for (auto _ : state) {
        const browser::PageLoad result = loader.load(dcMain, page);
        if (!result.ok) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(result.label);
    }
    state.counters["rows"] = loader.load(dcMain, page).rows;
}

// The same through the C API: count, then the page's rows through the view's index (LIMIT and OFFSET),
// reading ID, sMain1, sDescrizione1, sDescrizione2 and sMain2 of each.
void loadRaw(benchmark::State& state, const QByteArray& condition, const QByteArray& order, bool lastPage) {
    sqlite3* db = catalogue().raw;
    const QByteArray where =
        "FROM tblSchede WHERE IDCategoria = " + QByteArray::number(category()) + condition;
    auto count = [&] {
        sqlite3_stmt* c = nullptr;
        sqlite3_prepare_v2(db, ("SELECT COUNT(*) " + where).constData(), -1, &c, nullptr);
        sqlite3_step(c);
        const int rows = sqlite3_column_int(c, 0);
        sqlite3_finalize(c);
        return rows;
    };
    const int rows = count();
    const int offset = lastPage ? ((qMax(rows, 1) - 1) / 24) * 24 : 0;
    const QByteArray list = "SELECT * " + where + order + " LIMIT 24 OFFSET " + QByteArray::number(offset);
    for (auto _ : state) {
        benchmark::DoNotOptimize(count());
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, list.constData(), -1, &s, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        QString texts;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int col : {2, 4, 5, 3})  // sMain1, sDescrizione1, sDescrizione2, sMain2
                texts += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)));
            benchmark::DoNotOptimize(sqlite3_column_int(s, 0));
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(texts);
    }
    state.counters["rows"] = rows;
}

// The browser's load as it was before the sort keys and search texts, for the figures before and
// after in one run: the name order sorted the category's titles in the catalogue's text order on every
// page, and the searches scanned the column with the folding LIKE.
void loadBefore(benchmark::State& state, const QString& filter, bool lastPage) {
    const browser::ListViewLoader loader(category(), 0, filter);
    const QString query = "SELECT * FROM [tblSchede] WHERE [IDCategoria] = " + QString::number(category()) +
                          filter + " ORDER BY [sMain1] ASC";
    store::RecordSource dcMain{"dcMain"};
    const int page = lastPage ? loader.load(dcMain, 0).pages - 1 : 0;
    for (auto _ : state) {
        if (!store::OpenRecordSource(dcMain, query)) state.SkipWithError("list failed");
        store::RecordSource pageSource;
        store::OpenRecordSource(pageSource,
                                query + QStringLiteral(" LIMIT 24 OFFSET %1").arg(qint64(page) * 24));
        store::RecordSet* rs = pageSource.recordset();
        QString texts;
        for (int k = 0; k < 24 && !rs->eof(); ++k, rs->moveNext()) texts += loader.tileFromRow(*rs).caption;
        store::RecordSource counter;
        store::OpenRecordSource(counter, loader.countQuery());
        benchmark::DoNotOptimize(counter.recordset()->value("nRighe"));
        benchmark::DoNotOptimize(texts);
    }
}

// The views' conditions and orders as the raw statements write them.
struct ViewSql {
    const char* condition;
    const char* order;
};
const ViewSql kViews[] = {
    {"", " ORDER BY kNome, ID"},
    {"", " ORDER BY dtUltimo DESC, ID DESC"},
    {" AND bAltro8", " ORDER BY dtAltro10, ID"},
    {" AND bAltro11", " ORDER BY dtAltro13, ID"},
    {"", " ORDER BY kNome, ID"},
    {"", " ORDER BY nAccessi DESC, ID DESC"},
    {"", " ORDER BY dtCaricamento, ID"},
};

void viewBrowser(benchmark::State& s) {
    loadPage(s, int(s.range(0)), QString(), s.range(1) != 0);
}
void viewRaw(benchmark::State& s) {
    const ViewSql& v = kViews[s.range(0)];
    loadRaw(s, v.condition, v.order, s.range(1) != 0);
}

const QString kTitleSearch = browser::SearchClause("sMain1", "abc");
const QString kElementSearch = browser::SearchClause("sElementi1", "abc");

void BM_FirstPage_Browser(benchmark::State& s) {
    loadPage(s, 0, QString(), false);
}
void BM_FirstPage_Raw(benchmark::State& s) {
    loadRaw(s, "", kViews[0].order, false);
}
void BM_LastPage_Browser(benchmark::State& s) {
    loadPage(s, 0, QString(), true);
}
void BM_LastPage_Raw(benchmark::State& s) {
    loadRaw(s, "", kViews[0].order, true);
}
void BM_TitleSearch_Browser(benchmark::State& s) {
    loadPage(s, 0, kTitleSearch, false);
}
void BM_TitleSearch_Raw(benchmark::State& s) {
    loadRaw(s,
            " AND ID IN (SELECT ID FROM tblRicerca WHERE IDCategoria = " + QByteArray::number(category()) +
                " AND contains(kTitolo, X'616263'))",
            kViews[0].order, false);
}
void BM_TitleSearch_RawScan(benchmark::State& s) {
    loadRaw(s, " AND sMain1 LIKE '%abc%'", kViews[0].order, false);
}
void BM_ElementSearch_Browser(benchmark::State& s) {
    loadPage(s, 0, kElementSearch, false);
}
void BM_ElementSearch_Raw(benchmark::State& s) {
    loadRaw(s,
            " AND ID IN (SELECT ID FROM tblRicerca WHERE IDCategoria = " + QByteArray::number(category()) +
                " AND contains(kElementi, X'616263'))",
            kViews[0].order, false);
}
void BM_ElementSearch_RawScan(benchmark::State& s) {
    loadRaw(s, " AND ID IN (SELECT IDScheda FROM tblElementi WHERE sElementi1 LIKE '%abc%')", kViews[0].order,
            false);
}

void BM_FirstPage_BeforeSortKey(benchmark::State& s) {
    loadBefore(s, QString(), false);
}
void BM_LastPage_BeforeSortKey(benchmark::State& s) {
    loadBefore(s, QString(), true);
}
void BM_TitleSearch_BeforeSearchTexts(benchmark::State& s) {
    loadPage(s, 0, browser::LikeSearchClause("sMain1", "abc"), false);
}
void BM_ElementSearch_BeforeSearchTexts(benchmark::State& s) {
    loadPage(s, 0, browser::LikeSearchClause("sElementi1", "abc"), false);
}

BENCHMARK(BM_FirstPage_BeforeSortKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastPage_BeforeSortKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleSearch_BeforeSearchTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSearch_BeforeSearchTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPage_Browser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPage_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastPage_Browser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastPage_Raw)->Unit(benchmark::kMillisecond);
// Every view: (view, 0 first page / 1 last page).
BENCHMARK(viewBrowser)
    ->Name("BM_View_Browser")
    ->ArgsProduct({{1, 2, 3, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(viewRaw)
    ->Name("BM_View_Raw")
    ->ArgsProduct({{1, 2, 3, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleSearch_Browser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleSearch_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleSearch_RawScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSearch_Browser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSearch_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSearch_RawScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    catalogue();  // generate before timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
