// The catalogue store on a generated catalogue of 100,000 cards, each figure beside the same rows
// fetched straight through the engine's C API in the same run, reading the page through the order's
// index.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>

#include "CatalogueGenerator.h"
#include "frame/Folders.h"
#include "store/RecordSource.h"
#include "store/TextFold.h"

namespace {

constexpr int kCards = 100000;

struct Catalogue {
    QString path;
    benchsupport::GeneratedCatalogue info;
    sqlite3* raw = nullptr;  // a plain engine connection for the counterparts

    Catalogue() {
        const QString folder = QDir::tempPath() + "/trovex2-bench";
        QDir().mkpath(folder);
        path = folder + "/catalogue-100k.mdb";
        info = benchsupport::CachedCatalogue(path, kCards);
        frame::folders().catalogueDatabase = path;
        frame::folders().databasePassword = QString::fromLatin1(frame::kDatabasePassword);
        raw = benchsupport::OpenRawCatalogue(path);
    }
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

QString listQuery(const QString& filter, const QString& order) {
    return "SELECT * FROM [tblSchede] WHERE [IDCategoria] = " +
           QString::number(catalogue().info.largestCategory) + filter + order;
}

// Store: bind, walk to the last page, read the tile columns of its rows, count the rows.
void walkStore(benchmark::State& state, const QString& sql, bool lastPage, bool skip = true) {
    store::RecordSource source;
    bool warm = false;  // one untimed pass first, so both sides start with the same cached pages
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            warm = true;
            store::OpenRecordSource(source, sql);
            for (auto* rs = source.recordset(); rs && !rs->eof(); rs->moveNext()) {
            }
            state.ResumeTiming();
        }
        if (!store::OpenRecordSource(source, sql)) state.SkipWithError("open failed");
        auto* rs = source.recordset();
        const int count = rs->recordCount();
        const int firstRow = lastPage ? ((count - 1) / 24) * 24 : 0;
        // To the page without reading the rows before it, then its rows.
        if (skip && firstRow > 0) rs->move(firstRow);
        const int from =
            skip ? 0 : firstRow;  // without skipping, the rows before the page are stepped through
        QString texts;
        for (int row = 0; row < from + 24 && !rs->eof(); rs->moveNext(), ++row) {
            if (row < from) continue;
            texts = rs->text("sMain1") + rs->text("sDescrizione1") + rs->text("sDescrizione2") +
                    rs->text("sMain2");
            benchmark::DoNotOptimize(rs->value("ID"));
        }
        benchmark::DoNotOptimize(texts);
    }
}

// Raw: the count, then the page's rows through the order's index (LIMIT and OFFSET) with the C API,
// reading the same columns.
void walkRaw(benchmark::State& state, const QByteArray& where, const QByteArray& order, bool lastPage) {
    sqlite3* db = catalogue().raw;
    const QByteArray from =
        "FROM [tblSchede] WHERE [IDCategoria] = " + QByteArray::number(catalogue().info.largestCategory) +
        where;
    {
        // One untimed pass first, as for the store.
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * " + from + order).constData(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_finalize(s);
    }
    for (auto _ : state) {
        sqlite3_stmt* counter = nullptr;
        sqlite3_prepare_v2(db, ("SELECT COUNT(*) " + from).constData(), -1, &counter, nullptr);
        sqlite3_step(counter);
        const int count = sqlite3_column_int(counter, 0);
        sqlite3_finalize(counter);
        const int firstRow = lastPage ? ((count - 1) / 24) * 24 : 0;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(
                db,
                ("SELECT * " + from + order + " LIMIT 24 OFFSET " + QByteArray::number(firstRow)).constData(),
                -1, &s, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        QString texts;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c : {2, 4, 5, 3})
                texts = texts + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
            benchmark::DoNotOptimize(sqlite3_column_int(s, 0));
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(texts);
    }
}

// The browser's name order: the titles' sort keys, ties by ID.
const QString kByName = " ORDER BY [kNome] ASC, [ID] ASC";
const QString kLike = " AND [sDescrizione1] LIKE '*abc*'";
const QString kElements =
    " AND [ID] IN (SELECT [IDScheda] AS [ID] FROM [tblElementi]WHERE [sElementi1] LIKE '*abc*')";

void BM_ListQuery_LastPage_Store(benchmark::State& s) {
    walkStore(s, listQuery("", kByName), true);
}
// As before the sort keys: the titles sorted in the text order, the rows before the page stepped through.
void BM_ListQuery_LastPage_Store_BeforeSortKey(benchmark::State& s) {
    walkStore(s, listQuery("", " ORDER BY [sMain1] ASC"), true, false);
}
void BM_ListQuery_LastPage_Raw(benchmark::State& s) {
    walkRaw(s, "", kByName.toUtf8(), true);
}
void BM_LikeSearch_Store(benchmark::State& s) {
    walkStore(s, listQuery(kLike, kByName), false);
}
void BM_LikeSearch_Raw(benchmark::State& s) {
    walkRaw(s, " AND [sDescrizione1] LIKE '%abc%'", kByName.toUtf8(), false);
}
void BM_ElementSearch_Store(benchmark::State& s) {
    walkStore(s, listQuery(kElements, kByName), false);
}
void BM_ElementSearch_Raw(benchmark::State& s) {
    walkRaw(s, QString(kElements).replace("'*abc*'", "'%abc%'").toUtf8(), kByName.toUtf8(), false);
}
void BM_MaxId_Store(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(store::MaxId("tblElementi", "ID"));
}
void BM_MaxId_Raw(benchmark::State& s) {
    for (auto _ : s) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(catalogue().raw, "SELECT MAX([ID]) AS [IDMax] FROM [tblElementi]", -1, &st,
                           nullptr);
        sqlite3_step(st);
        benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
    }
}

BENCHMARK(BM_ListQuery_LastPage_Store_BeforeSortKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListQuery_LastPage_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListQuery_LastPage_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LikeSearch_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LikeSearch_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSearch_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementSearch_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaxId_Store)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MaxId_Raw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    catalogue();  // generate before timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
