// The CSV reader and the catalogue import on any files: a well-formed text reads back unchanged from
// the lines the writer makes of it, and an import either adds every card it reports or nothing at all.
//
// Input: the cards file, then after a NUL byte (when there is one) the elements file.

#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "FuzzTargets.h"
#include "store/CatalogueCsv.h"
#include "store/Connection.h"
#include "store/Csv.h"
#include "store/DbError.h"
#include "store/Schema.h"

namespace fuzz {
namespace {

const QString kPassword = QStringLiteral("fuzz");

QString ScratchFolder() {
    static const QString folder = QStringLiteral("%1/trovex2-fuzz-csv-%2")
                                      .arg(QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath())
                                      .arg(qint64(::getpid()));
    return folder;
}

// A catalogue made once per process; emptied now and then so that it stays small.
QString Catalogue() {
    static const QString path = [] {
        QDir().mkpath(ScratchFolder());
        const QString db = ScratchFolder() + QStringLiteral("/catalogue.db");
        QFile::remove(db);
        store::CreateCatalogueDatabase(db, kPassword);
        return db;
    }();
    return path;
}

qint64 Count(const char* table) {
    auto c = store::Connection::Open(Catalogue(), kPassword);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c->handle(), (QByteArray("SELECT COUNT(*) FROM ") + table).constData(), -1, &s,
                       nullptr);
    qint64 n = -1;
    if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return n;
}

void CheckRoundTrip(const QByteArray& text) {
    const store::CsvParse parsed = store::ParseCsv(text);
    if (parsed.errorLine != 0) return;
    int lastLine = 0;
    QByteArray written = "\xEF\xBB\xBF";  // so that a first field's own byte-order mark stays its own
    QList<QStringList> kept;
    for (const store::CsvRecord& r : parsed.records) {
        FUZZ_CHECK(r.line > lastLine);
        lastLine = r.line;
        if (r.fields == QStringList{QString()}) continue;  // a lone empty field writes an empty line
        written += store::CsvLine(r.fields);
        kept << r.fields;
    }
    const store::CsvParse again = store::ParseCsv(written);
    FUZZ_CHECK(again.errorLine == 0);
    FUZZ_CHECK(again.records.size() == kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) FUZZ_CHECK(again.records[i].fields == kept[i]);
}

}  // namespace

int CsvImport(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = input.indexOf('\0');
    const QByteArray cards = cut < 0 ? input : input.left(cut);
    CheckRoundTrip(cards);

    const QString folder = ScratchFolder() + QStringLiteral("/csv");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile cardsFile(folder + '/' + store::kCardsCsv);
    if (cardsFile.open(QIODevice::WriteOnly)) cardsFile.write(cards);
    cardsFile.close();
    if (cut >= 0) {
        QFile elementsFile(folder + '/' + store::kElementsCsv);
        if (elementsFile.open(QIODevice::WriteOnly)) elementsFile.write(input.mid(cut + 1));
    }

    if (Count("tblSchede") > 5000) {
        store::Connection::Open(Catalogue(), kPassword)->Execute(QStringLiteral("DELETE FROM [tblElementi]"));
        store::Connection::Open(Catalogue(), kPassword)->Execute(QStringLiteral("DELETE FROM [tblSchede]"));
    }
    const qint64 cardsBefore = Count("tblSchede");
    const qint64 elementsBefore = Count("tblElementi");
    try {
        const store::CsvImport result = store::ImportCatalogueCsv(Catalogue(), kPassword, folder);
        if (result.problems.isEmpty()) {
            FUZZ_CHECK(Count("tblSchede") == cardsBefore + result.counts.cards);
            FUZZ_CHECK(Count("tblElementi") == elementsBefore + result.counts.elements);
        } else {
            for (const store::CsvProblem& p : result.problems) FUZZ_CHECK(!p.text().isEmpty());
            FUZZ_CHECK(Count("tblSchede") == cardsBefore && Count("tblElementi") == elementsBefore);
        }
    } catch (const store::DbError&) {
        // A value the database refuses: the transaction is rolled back, nothing half-imported stays.
        FUZZ_CHECK(Count("tblSchede") == cardsBefore && Count("tblElementi") == elementsBefore);
    }
    return 0;
}

}  // namespace fuzz
