// Lookups in a large local CDDB folder against grep -F of the identifier over the files the lookup must
// read (the one range file of each category), in the same run.
//
// The folder: 200,000 generated xmcd entries spread over the 11 categories, 16 range files per category
// ("00to0f" ... "f0toff"). Found: an identifier near the end of its range file (query and read, as the
// card's lookup does). Not found: an identifier in none of the files, so every range file is read whole.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <random>

#include "cddb/LocalDatabase.h"

extern char** environ;

namespace {

constexpr int kEntries = 200000;
constexpr int kRanges = 16;

struct Folder {
    QTemporaryDir dir;
    QString found;                          // an identifier that is there (the last entry of its file)
    QString notFound;                       // one that is not
    QStringList foundFiles, notFoundFiles;  // the range file of each category for each identifier
    qint64 bytes = 0;
};

QString Id(uint32_t value) {
    return QString::asprintf("%08x", value);
}

Folder& TheFolder() {
    static Folder folder = [] {
        Folder f;
        std::mt19937 random(42);
        const QStringList& categories = cddb::LocalCategoryOrder();
        // Entries per file, each file's entries with identifiers from its byte range.
        const int perFile = kEntries / (int(categories.size()) * kRanges);
        for (const QString& category : categories) {
            QDir(f.dir.path()).mkpath(category);
            for (int r = 0; r < kRanges; ++r) {
                const QString name = QString::asprintf("%02xto%02x", r * 16, r * 16 + 15);
                QByteArray text = "#FILENAME=header\n";
                QString last;
                for (int e = 0; e < perFile; ++e) {
                    const uint32_t id = (uint32_t(r * 16 + random() % 16) << 24) | (random() & 0xffffff);
                    // Identifiers ending in "ee" are kept out, so the "not found" one really is absent.
                    const QString hex = (id & 0xff) == 0xee ? Id(id ^ 1) : Id(id);
                    last = hex;
                    const int tracks = 8 + int(random() % 8);
                    text += "#FILENAME=" + hex.toLatin1() + "\n# xmcd\n#\n# Track frame offsets:\n";
                    for (int t = 0; t < tracks; ++t)
                        text += "#\t" + QByteArray::number(150 + t * 18000) + "\n";
                    text +=
                        "#\n# Disc length: 2400 seconds\n#\n# Revision: 1\n# Submitted via: bench 1.0\n#\n";
                    text += "DISCID=" + hex.toLatin1() + "\nDTITLE=Artist " + QByteArray::number(e) +
                            " / Album " + QByteArray::number(int(random() % 100000)) +
                            "\nDYEAR=1999\nDGENRE=Rock\n";
                    for (int t = 0; t < tracks; ++t)
                        text += "TTITLE" + QByteArray::number(t) + "=Track title number " +
                                QByteArray::number(t) + "\n";
                    text += "EXTD=\n";
                    for (int t = 0; t < tracks; ++t) text += "EXTT" + QByteArray::number(t) + "=\n";
                    text += "PLAYORDER=\n";
                }
                QFile file(f.dir.path() + "/" + category + "/" + name);
                file.open(QIODevice::WriteOnly);
                file.write(text);
                f.bytes += text.size();
                if (category == "soundtrack" && r == 9) f.found = last;
            }
        }
        f.notFound = f.found.left(6) + "ee";
        for (const QString& category : categories) {
            const QString folderPath = f.dir.path() + "/" + category + "/";
            f.foundFiles << folderPath + cddb::FindRangeFile(folderPath, f.found);
            f.notFoundFiles << folderPath + cddb::FindRangeFile(folderPath, f.notFound);
        }
        return f;
    }();
    return folder;
}

// grep -F id files... > /dev/null, waited for.
void Grep(const QString& id, const QStringList& files) {
    std::vector<QByteArray> args = {"grep", "-F", id.toLatin1()};
    for (const QString& file : files) args.push_back(QFile::encodeName(file));
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_LocalLookupFound(benchmark::State& state) {
    Folder& f = TheFolder();
    for (auto _ : state) {
        const QString answer = cddb::LocalQueryAnswer(f.dir.path(), f.found);
        const QString entry = cddb::LocalReadAnswer(f.dir.path(), "soundtrack", f.found);
        benchmark::DoNotOptimize(answer);
        benchmark::DoNotOptimize(entry);
        if (!answer.startsWith("200 soundtrack") || entry.isEmpty()) state.SkipWithError("entry not found");
    }
    state.counters["MB_read_by_grep"] = double(QFileInfo(f.foundFiles[0]).size()) * 11 / 1e6;
}

void BM_LocalLookupNotFound(benchmark::State& state) {
    Folder& f = TheFolder();
    for (auto _ : state) {
        const QString answer = cddb::LocalQueryAnswer(f.dir.path(), f.notFound);
        benchmark::DoNotOptimize(answer);
        if (!answer.startsWith("202")) state.SkipWithError("unexpected match");
    }
}

void BM_GrepFound(benchmark::State& state) {
    Folder& f = TheFolder();
    for (auto _ : state) Grep(f.found, f.foundFiles);
}

void BM_GrepNotFound(benchmark::State& state) {
    Folder& f = TheFolder();
    for (auto _ : state) Grep(f.notFound, f.notFoundFiles);
}

}  // namespace

BENCHMARK(BM_LocalLookupFound)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepFound)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LocalLookupNotFound)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepNotFound)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
