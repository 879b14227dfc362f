// The program's start-up after the login, at 100,000 cards beside an empty catalogue in the same run:
// the catalogue opened (its key derived, its layout checked), the browser and the card window made
// and set up, and the browser's first page painted. The splash and the login's timed steps are not
// part of it. Each case also reports the highest the process's memory went (peak_MB, against the
// program before the start-up).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AppWindows.h"
#include "BenchProcess.h"
#include "CatalogueGenerator.h"
#include "CatalogueStartUp.h"
#include "browser/frmBrowser.h"
#include "card/frmScheda.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "store/Connection.h"
#include "store/DatabaseUse.h"
#include "store/Schema.h"

namespace {

constexpr int kCards = 100000;

struct Installation {
    QTemporaryDir dir;
    QString emptyCatalogue;
    QString largeCatalogue;

    Installation() {
        const QString path = dir.path() + "/trovex2";
        if (!bench::CopyTree(QString::fromUtf8(TROVEX2_FRESH_DIR), path))
            qFatal("cannot copy the fresh installation");
        frame::sbInitFolders(path);
        frame::SetUserFolders("kupro");
        frame::sbLoadMessages();
        emptyCatalogue = frame::folders().catalogueDatabase;
        // The large catalogue is generated once (and kept in the temporary folder for later runs).
        const QString folder = QDir::tempPath() + "/trovex2-bench";
        QDir().mkpath(folder);
        largeCatalogue = folder + "/catalogue-100k.mdb";
        benchsupport::CachedCatalogue(largeCatalogue, kCards);
        store::Connection::Open(largeCatalogue,
                                frame::folders().databasePassword);  // brought up to date once
        store::Connection::ReleaseAll();
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

void startUp(benchmark::State& state, const QString& catalogue) {
    long peakKb = 0, baseKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store::Connection::ReleaseAll();
        frame::folders().catalogueDatabase = catalogue;
        baseKb = bench::StatusKb("VmRSS:");
        bench::ResetPeak();
        state.ResumeTiming();

        store::DatabaseUseLock inUse;
        if (!app::OpenCatalogueForUse(inUse)) state.SkipWithError("the catalogue did not open");
        const app::AppWindows w = app::CreateMainWindows();
        QApplication::processEvents();
        w.browser->repaint();  // the first page painted

        state.PauseTiming();
        peakKb = std::max(peakKb, bench::StatusKb("VmHWM:") - baseKb);
        delete w.card;
        delete w.browser;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
}

void BM_StartUp_EmptyCatalogue(benchmark::State& s) {
    startUp(s, installation().emptyCatalogue);
}
void BM_StartUp_100kCards(benchmark::State& s) {
    startUp(s, installation().largeCatalogue);
}

BENCHMARK(BM_StartUp_EmptyCatalogue)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_StartUp_100kCards)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installation();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    store::Connection::ReleaseAll();
    return 0;
}
