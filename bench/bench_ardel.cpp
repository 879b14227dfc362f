// The maintenance tool on a generated catalogue of 100,000 cards: the zip step of a backup beside
// `zip -6` of the same file, and the compaction beside the engine's own export of the same file, in
// the same run. Wall-clock times: `zip` runs as its own process.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "CatalogueGenerator.h"
#include "frame/Folders.h"
#include "maint/ZipArchive.h"
#include "store/Connection.h"
#include "store/Maintenance.h"

namespace {

constexpr int kCards = 100000;

struct Work {
    QString folder;
    QString database;  // a copy of the generated catalogue, compacted in place by the benchmark
    Work() {
        folder = QDir::tempPath() + "/trovex2-bench";
        QDir().mkpath(folder);
        const QString generated = folder + "/catalogue-100k.mdb";
        benchsupport::CachedCatalogue(generated, kCards);
        store::Connection::ReleaseAll();
        database = folder + "/ardel-work.mdb";
        QFile::remove(database);
        QFile::copy(generated, database);
    }
};

Work& work() {
    static Work w;
    return w;
}

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(work().database).size());
    state.counters["MB"] = double(QFileInfo(work().database).size()) / 1e6;
}

void BM_ZipStep(benchmark::State& state) {
    const QString zip = work().folder + "/ardel-ours.zip";
    for (auto _ : state) maint::ZipFile(work().database, zip);
    state.counters["zip_MB"] = double(QFileInfo(zip).size()) / 1e6;
    setBytes(state);
}

void BM_ZipCommand(benchmark::State& state) {
    const QString zip = work().folder + "/ardel-zip6.zip";
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(zip);
        state.ResumeTiming();
        // The whole process, as a user would run it.
        if (QProcess::execute("zip", {"-6", "-q", "-j", zip, work().database}) != 0)
            state.SkipWithError("zip -6 failed (is zip installed?)");
    }
    state.counters["zip_MB"] = double(QFileInfo(zip).size()) / 1e6;
    setBytes(state);
}

void BM_Compaction(benchmark::State& state) {
    const QString password = QString::fromLatin1(frame::kDatabasePassword);
    for (auto _ : state) {
        store::DatabaseUseLock lock = store::CompactDatabase(work().database, password);
        benchmark::DoNotOptimize(lock);
    }
    setBytes(state);
}

void BM_EngineExport(benchmark::State& state) {
    const QString copy = work().folder + "/ardel-export.mdb";
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        QFile(copy).open(QIODevice::WriteOnly);  // the connection may not create files
        state.ResumeTiming();
        sqlite3* raw = benchsupport::OpenRawCatalogue(work().database, true);
        const QByteArray sql = "ATTACH DATABASE '" + QFile::encodeName(copy) +
                               "' AS compacted KEY 'KRV4172'; SELECT sqlcipher_export('compacted'); "
                               "DETACH DATABASE compacted;";
        char* error = nullptr;
        if (sqlite3_exec(raw, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            state.SkipWithError(error ? error : "export failed");
            sqlite3_free(error);
        }
        sqlite3_close(raw);
    }
    setBytes(state);
}

}  // namespace

BENCHMARK(BM_ZipStep)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Compaction)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_EngineExport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    work();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
