// The CSV import of large card files into a fresh catalogue: a file of 25 MB and one of 250 MB (the
// environment variable BENCH_CSV_MB sets the larger size), each imported once. Beside the time, each
// reports the highest the process's memory went during the import (peak_MB, against the process
// before it) and how many progress reports the window would have had (reports), so the memory can be
// seen to stay the same whatever the size of the file.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchProcess.h"
#include "CatalogueGenerator.h"
#include "frame/Folders.h"
#include "store/CatalogueCsv.h"
#include "store/Connection.h"
#include "store/Csv.h"
#include "store/Schema.h"

namespace {

// Writes the two files of about `megabytes` MB (nine tenths cards, the rest elements) into folder.
qint64 writeFiles(const QString& folder, int megabytes) {
    QFile cards(folder + "/tblSchede.csv");
    QFile elements(folder + "/tblElementi.csv");
    if (!cards.open(QIODevice::WriteOnly) || !elements.open(QIODevice::WriteOnly)) qFatal("cannot write");
    const QStringList& columns = store::CardColumns();
    cards.write(store::CsvLine(columns));
    elements.write("IDScheda,IDTipo,sElementi1,sElementi2\r\n");
    const qint64 target = qint64(megabytes) * 1024 * 1024;
    qint64 id = 0;
    while (cards.size() + elements.size() < target) {
        ++id;
        QStringList row;
        for (const QString& c : columns) {
            if (c == "ID")
                row << QString::number(id);
            else if (c == "IDCategoria")
                row << QString::number(1 + id % 9);
            else if (c.startsWith("s"))
                row << QStringLiteral("%1 %2, \"quoted\" text è").arg(c).arg(id % 977);
            else if (c.startsWith("dt"))
                row << "2004-05-06";
            else if (c.startsWith("b"))
                row << "0";
            else
                row << QString::number(id % 50);
        }
        cards.write(store::CsvLine(row));
        for (int e = 0; e < 2; ++e)
            elements.write(
                store::CsvLine({QString::number(id), "1", QStringLiteral("Track %1").arg(e), "3:25"}));
    }
    return cards.size() + elements.size();
}

void BM_CsvImport(benchmark::State& state) {
    const int megabytes = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString catalogue = dir.filePath("catalogue.mdb");
        store::CreateCatalogueDatabase(catalogue, QString::fromLatin1(frame::kDatabasePassword));
        store::Connection::ReleaseAll();
        const qint64 bytes = writeFiles(dir.path(), megabytes);
        store::Connection::Open(catalogue, QString::fromLatin1(frame::kDatabasePassword));
        const long baseKb = bench::StatusKb("VmRSS:");
        bench::ResetPeak();
        int reports = 0;
        state.ResumeTiming();
        const store::CsvImport r = store::ImportCatalogueCsv(
            catalogue, QString::fromLatin1(frame::kDatabasePassword), dir.path(), [&](qint64, qint64) {
                ++reports;
                return true;
            });
        state.PauseTiming();
        if (r.counts.cards == 0) state.SkipWithError("nothing imported");
        state.counters["peak_MB"] = double(bench::StatusKb("VmHWM:") - baseKb) / 1024.0;
        state.counters["file_MB"] = double(bytes) / (1024 * 1024);
        state.counters["cards"] = r.counts.cards;
        state.counters["reports"] = reports;
        store::Connection::ReleaseAll();
        state.ResumeTiming();
    }
}

int largeSize() {
    const int mb = qEnvironmentVariableIntValue("BENCH_CSV_MB");
    return mb > 0 ? mb : 250;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_CsvImport", BM_CsvImport)
        ->Arg(25)
        ->Arg(largeSize())
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
