// Loading and saving a card with 1,000 elements on a generated catalogue of 100,000 cards, each beside
// the same rows read or written straight through the engine's C API (one transaction) in the same run;
// the save also beside itself without bringing the card's sort key and search texts up to date.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>

#include "CatalogueGenerator.h"
#include "card/CardFields.h"
#include "card/CardLoader.h"
#include "card/CardSaver.h"
#include "frame/Folders.h"
#include "store/Connection.h"
#include "store/RecordSource.h"
#include "store/TextFold.h"

namespace {

constexpr int kCards = 100000;
// Each load benchmark checks that the card's element lists add up to exactly this many rows and
// skips with an error otherwise.
constexpr int kElements = 1000;

// Builds the 1,000 element rows, numbered n = i + 1: every tenth row (i = 0, 10, 20 …) goes to
// list kind 3 and the rest to kind 1, so 100 rows land in kind 3 and 900 in kind 1, each with the
// same eight texts apart from the number.
card::ElementLists bigCard() {
    card::ElementLists lists;
    for (int i = 0; i < kElements; ++i) {
        const QString n = QString::number(i + 1);
        lists.of(i % 10 == 0 ? 3 : 1)
            .push_back({"Track " + n, "Album - 2004", "Artist " + n, "4123456 - 4:05", "Jazz",
                        "A comment on track " + n, "MPEG 1\r\nLayer 3",
                        "usr\\kupro\\cat\\1\\track" + n + ".mp3"});
    }
    return lists;
}

// Gives every field of the table a value by its kind: false for check fields, the fixed date for
// date columns, and the field's design caption plus " value" for the rest; sMain2 is then emptied,
// and the constructor adds sMain1.
card::CardValues cardValues() {
    card::CardValues values;
    for (const card::FieldSpec& f : card::FieldTable()) {
        if (f.kind == card::FieldKind::Check)
            values.insert(f.column, false);
        else if (card::IsDateColumn(f.column))
            values.insert(f.column, QDate(2026, 12, 11));
        else
            values.insert(f.column, f.designCaption + " value");
    }
    values.insert("sMain2", QString());
    return values;
}

// Built once, on the first call to catalogue(), before any timing; the card under test and its
// values and elements are shared by every benchmark below.
struct Catalogue {
    QString path;
    // ID of the card under test: found by its title on a file left from an earlier run, or saved
    // new on the first run.
    int card = 0;
    card::ElementLists elements = bigCard();
    card::CardValues values = cardValues();
    sqlite3* raw = nullptr;

    Catalogue() {
        const QString folder = QDir::tempPath() + "/trovex2-bench";
        QDir().mkpath(folder);
        path = folder + "/catalogue-100k-card.mdb";  // its own copy: the saves below change it
        benchsupport::CachedCatalogue(path, kCards);
        frame::folders().catalogueDatabase = path;
        frame::folders().databasePassword = QString::fromLatin1(frame::kDatabasePassword);
        // The card under test: added once, then rewritten by every save.
        values.insert("sMain1", QStringLiteral("Bench card"));
        store::RecordSource dcMain, dcSupport;
        // Looking the card up by title keeps reruns on the cached file from adding a second "Bench
        // card".
        if (store::OpenRecordSource(dcMain, "SELECT * FROM [tblSchede] WHERE [sMain1] = 'Bench card'") &&
            !dcMain.recordset()->eof()) {
            card = dcMain.recordset()->value("ID").toInt();
        } else {
            // Otherwise dcMain is prepared with card 0 and saved with the request's first field
            // true and card 0; the result's card ID is kept.
            card::CardValues ignored;
            card::LoadCardRow(dcMain, 0, ignored);
            card::SaveRequest r{true, 1, 0, values, &elements, QDate(2026, 12, 11)};
            card = card::SaveCard(dcMain, dcSupport, r).card;
        }
        raw = benchsupport::OpenRawCatalogue(path, true);
    }
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

// Passes the byte count, so the text is read to its full length rather than up to the first NUL; a
// NULL column gives an empty string.
QString columnText(sqlite3_stmt* s, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                             sqlite3_column_bytes(s, c));
}

void BM_LoadCard_Store(benchmark::State& state) {
    store::RecordSource dcMain, dcSupport;
    for (auto _ : state) {
        card::CardValues values;
        card::LoadCardRow(dcMain, catalogue().card, values);
        const card::ElementLists lists = card::LoadElements(dcSupport, catalogue().card);
        if (lists.total() != kElements) state.SkipWithError("wrong element count");
        benchmark::DoNotOptimize(values);
    }
}

// Reads the same rows as the store load: the card's row with every column, then one statement per
// kind from 1 to kKinds, prepared anew each time.
void BM_LoadCard_Raw(benchmark::State& state) {
    sqlite3* db = catalogue().raw;
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM [tblSchede] WHERE [ID] = ?", -1, &s, nullptr);
        sqlite3_bind_int(s, 1, catalogue().card);
        QVector<QString> row;
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c) row << columnText(s, c);
        sqlite3_finalize(s);
        int total = 0;
        for (int kind = 1; kind <= card::kKinds; ++kind) {
            sqlite3_prepare_v2(db, "SELECT * FROM [tblElementi] WHERE [IDScheda] = ? AND [IDTipo] = ?", -1,
                               &s, nullptr);
            sqlite3_bind_int(s, 1, catalogue().card);
            sqlite3_bind_int(s, 2, kind);
            std::vector<QStringList> rows;
            while (sqlite3_step(s) == SQLITE_ROW) {
                QStringList r;
                // Columns 3 to 10 are the eight element texts, after ID, IDScheda and IDTipo in
                // the column order the raw insert below writes.
                for (int c = 3; c < 11; ++c) r << columnText(s, c);
                rows.push_back(std::move(r));
            }
            total += int(rows.size());
            sqlite3_finalize(s);
        }
        if (total != kElements) state.SkipWithError("wrong element count");
        benchmark::DoNotOptimize(row);
    }
}

// The save as the card window does it. `searchTexts` false leaves the card's sort key and search
// texts queued instead of bringing them up to date at the commit: the difference is their cost.
void saveCard(benchmark::State& state, bool searchTexts) {
    store::RecordSource dcMain, dcSupport;
    card::CardValues loaded;
    // The card is loaded once into dcMain before the loop, so each timed save rewrites a record
    // already open, as the card window does.
    card::LoadCardRow(dcMain, catalogue().card, loaded);
    // The first field false and the existing card ID make every iteration rewrite the same card
    // with the same values and 1,000 elements rather than add cards.
    card::SaveRequest r{
        false, 1, catalogue().card, catalogue().values, &catalogue().elements, QDate(2026, 12, 11)};
    const auto connection = store::Connection::Open(catalogue().path, frame::folders().databasePassword);
    // Only the search-text switch changes; the sort-key setting is passed back as the connection
    // already has it.
    connection->SetCardIndex(connection->HasSortKey(), searchTexts);
    for (auto _ : state) {
        const card::StoreOutcome out = card::SaveCard(dcMain, dcSupport, r);
        if (!out.ok) state.SkipWithError(out.errorDescription.toUtf8().constData());
    }
    // The setting must be back on before this commit, or what the false case queued would stay
    // queued for the benchmarks that follow.
    connection->SetCardIndex(connection->HasSortKey(), true);
    store::Transaction(connection).Commit();  // what was left queued
}

void BM_SaveCard_Store(benchmark::State& state) {
    saveCard(state, true);
}
void BM_SaveCard_Store_WithoutSearchTexts(benchmark::State& state) {
    saveCard(state, false);
}

// One explicit transaction per iteration: update every value column of the row, delete all its
// elements, then insert them all again.
void BM_SaveCard_Raw(benchmark::State& state) {
    sqlite3* db = catalogue().raw;
    const card::CardValues& values = catalogue().values;
    // Placeholder i + 1 takes columns[i] and the card ID takes the last one; with 40 columns, for
    // example, the ID binds at 41.
    QStringList columns = values.keys();
    QStringList sets;
    for (const QString& c : columns) sets << "[" + c + "] = ?";
    const QByteArray update = ("UPDATE [tblSchede] SET " + sets.join(", ") + " WHERE [ID] = ?").toUtf8();
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, update.constData(), -1, &s, nullptr);
        for (int i = 0; i < columns.size(); ++i) {
            // Every value is bound as text through toString, checks and dates included.
            const QByteArray v = values.value(columns[i]).toString().toUtf8();
            sqlite3_bind_text(s, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_int(s, int(columns.size()) + 1, catalogue().card);
        sqlite3_step(s);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db, "DELETE FROM [tblElementi] WHERE [IDScheda] = ?", -1, &s, nullptr);
        sqlite3_bind_int(s, 1, catalogue().card);
        sqlite3_step(s);
        sqlite3_finalize(s);
        // Read after the delete: new element IDs count up from the highest left. On an empty table
        // MAX is NULL, column_int gives 0, and the first new ID is 1.
        sqlite3_prepare_v2(db, "SELECT MAX([ID]) FROM [tblElementi]", -1, &s, nullptr);
        sqlite3_step(s);
        int id = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(
            db,
            "INSERT INTO [tblElementi] ([ID], [IDScheda], [IDTipo], [sElementi1], [sElementi2], "
            "[sElementi3], [sElementi4], [sElementi5], [sElementi6], [sElementi7], [sFile]) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &s, nullptr);
        // One prepared insert serves all 1,000 rows; reset after each step lets it be bound again,
        // with kinds written in order 1 to kKinds.
        for (int kind = 1; kind <= card::kKinds; ++kind) {
            for (const card::ElementRow& row : catalogue().elements.of(kind)) {
                sqlite3_bind_int(s, 1, ++id);
                sqlite3_bind_int(s, 2, catalogue().card);
                sqlite3_bind_int(s, 3, kind);
                for (int c = 0; c < card::kListColumns; ++c) {
                    const QByteArray v = row[c].toUtf8();
                    // SQLITE_TRANSIENT makes the engine copy the text, since v is destroyed at the
                    // end of each column's pass.
                    sqlite3_bind_text(s, 4 + c, v.constData(), int(v.size()), SQLITE_TRANSIENT);
                }
                sqlite3_step(s);
                sqlite3_reset(s);
            }
        }
        sqlite3_finalize(s);
        // Only the commit's result is checked; the steps before it are not.
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
    }
}

BENCHMARK(BM_LoadCard_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCard_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCard_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCard_Store_WithoutSearchTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCard_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // the card library brings widgets along; none is shown
    catalogue();                   // generate before timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
