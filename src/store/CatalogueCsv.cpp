/*
 * Exports a catalogue's cards and elements to two CSV files and imports such files into a
 * catalogue. Export writes the listed columns of each table in ID order. Import works inside a
 * single transaction: it reads the cards file and then the elements file one record at a time.
 * Each value is checked against its column's name prefix, and each row is inserted with a new ID
 * only while no problem has been seen. A temporary table maps the file's card IDs to the new ones,
 * so that element rows find their card. Any problem stops the writing but not the checking; only a
 * clean run commits, and a cancel from the progress callback commits nothing.
 */
#include "CatalogueCsv.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <memory>

#include "CardIndex.h"
#include "Connection.h"
#include "Csv.h"
#include "DbError.h"
#include "Schema.h"
#include "SqlText.h"

namespace store {
namespace {

// Runs a statement and hands each row's values (as stored text, NULL as empty) to `row`.
void eachRow(Connection& c, const QByteArray& sql, const std::function<void(const QStringList&)>& row,
             QStringList* names = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    // The statement is prepared and finalized here because the SQL differs on every call.
    // Finalizing comes before the error check, so a failing step does not leave the statement
    // open.
    int rc = sqlite3_prepare_v2(c.handle(), sql.constData(), int(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) c.Throw(rc);
    const int n = sqlite3_column_count(stmt);
    if (names)
        for (int i = 0; i < n; ++i) *names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    QStringList values;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        values.clear();
        for (int i = 0; i < n; ++i)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        row(values);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) c.Throw(rc);
}

// The header is written either before the first row or after the loop, so an empty table still
// gives a file with only the header row. Returns the number of data rows written.
int exportTable(Connection& c, const QString& table, const QStringList& columns, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DbError(err::kCannotOpen,
                      QStringLiteral("Cannot write '%1' (%2).").arg(path, file.errorString()));
    QStringList names;
    int rows = 0;
    bool headerWritten = false;
    auto header = [&] {
        if (!headerWritten) file.write(CsvLine(names));
        headerWritten = true;
    };
    eachRow(
        // The catalogue's own columns only: the sort key is the store's, not the user's data.
        c, "SELECT [" + columns.join("], [").toUtf8() + "] FROM [" + table.toUtf8() + "] ORDER BY [ID]",
        [&](const QStringList& values) {
            header();
            file.write(CsvLine(values));
            ++rows;
        },
        &names);
    header();
    // QSaveFile writes to a temporary file and only commit replaces the target, so a failed export
    // leaves any earlier file at the path intact.
    if (!file.commit())
        throw DbError(err::kCannotOpen,
                      QStringLiteral("Cannot write '%1' (%2).").arg(path, file.errorString()));
    return rows;
}

bool isInteger(const QString& s) {
    bool ok = false;
    s.toLongLong(&ok);
    return ok;
}

// Why a value does not fit its column, or empty when it does.
QString valueProblem(const QString& column, const QString& value) {
    // An empty value always fits; insertRow stores it as NULL, or as empty text for an "s" column.
    if (value.isEmpty()) return {};
    // The column's type is read from its name prefix: "ID…" and "n…" take whole numbers, "b…"
    // takes 0, 1 or -1, "dt…" takes dates, and any other column takes any text. For example,
    // IDCategoria = "x" is reported.
    if (column.startsWith("ID") || column.startsWith('n')) {
        if (!isInteger(value))
            return QStringLiteral("%1 must be a whole number, not \"%2\"").arg(column, value);
    } else if (column.startsWith('b')) {
        static const QStringList flags{"0", "1", "-1"};
        if (!flags.contains(value))
            return QStringLiteral("%1 must be 0, 1 or -1, not \"%2\"").arg(column, value);
    } else if (column.startsWith("dt")) {
        if (!StoredToDate(value).isValid())
            return QStringLiteral("%1 must be a date as yyyy-mm-dd, not \"%2\"").arg(column, value);
    }
    return {};
}

// Inserts one row of a file with the given header: the file's columns, with `overrides` replacing
// file values.
void insertRow(Connection& c, const QString& table, const QStringList& header, const QStringList& fields,
               const QHash<QString, qint64>& overrides) {
    // The column list is the file's header plus any override column the header lacks. Binding
    // follows the same order, and the two override loops walk the same unchanged QHash, so their
    // orders match.
    QStringList columns;
    QStringList marks;
    for (const QString& column : header) {
        columns << '[' + column + ']';
        marks << QStringLiteral("?");
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        if (!header.contains(it.key())) {
            columns << '[' + it.key() + ']';
            marks << QStringLiteral("?");
        }
    const QByteArray sql = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                               .arg(table, columns.join(", "), marks.join(", "))
                               .toUtf8();
    sqlite3_stmt* stmt = c.Prepared(sql);
    int index = 1;
    auto bind = [&](const QString& column, const QString& text) {
        // An override replaces the file's value. This is how the file's ID and IDScheda are
        // swapped for the new IDs.
        if (overrides.contains(column)) {
            sqlite3_bind_int64(stmt, index++, overrides.value(column));
        } else if (text.isEmpty() && !column.startsWith('s')) {
            sqlite3_bind_null(stmt, index++);
        } else if (column.startsWith("ID") || column.startsWith('n') || column.startsWith('b')) {
            // Rows reach this point only while no problem has been found, so these values have
            // already passed valueProblem.
            sqlite3_bind_int64(stmt, index++, text.toLongLong());
        } else {
            // Dates are rewritten in the stored form through StoredToDate and DateToStored.
            const QString stored = column.startsWith("dt") ? DateToStored(StoredToDate(text)) : text;
            const QByteArray utf8 = stored.toUtf8();
            sqlite3_bind_text(stmt, index++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    };
    for (int i = 0; i < header.size(); ++i) bind(header[i], fields[i]);
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        if (!header.contains(it.key())) bind(it.key(), QString());
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) c.Throw(rc);
}

// On an empty table MAX gives NULL, which is read as empty text and so as 0; new IDs then start at
// 1.
qint64 maxId(Connection& c, const QString& table) {
    qint64 id = 0;
    eachRow(c, "SELECT MAX([ID]) FROM [" + table.toUtf8() + "]",
            [&](const QStringList& v) { id = v.value(0).toLongLong(); });
    return id;
}

}  // namespace

QString CsvProblem::text() const {
    // A line of 0 or less marks a problem with the whole file, so the text is just "file: reason".
    if (line <= 0) return QStringLiteral("%1: %2").arg(file, reason);
    return QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(reason);
}

CsvCounts ExportCatalogueCsv(const QString& database, const QString& password, const QString& folder) {
    // mkpath also creates missing parent folders; an existing folder counts as success.
    if (!QDir().mkpath(folder))
        throw DbError(err::kCannotOpen, QStringLiteral("Cannot create the folder '%1'.").arg(folder));
    auto c = Connection::Open(database, password);
    CsvCounts counts;
    counts.cards = exportTable(*c, "tblSchede", CardColumns(), QDir(folder).filePath(kCardsCsv));
    counts.elements = exportTable(*c, "tblElementi", ElementColumns(), QDir(folder).filePath(kElementsCsv));
    return counts;
}

namespace {

constexpr int kKeptProblems = 1000;  // a file with more bad rows reports this many and counts the rest
constexpr int kBatch = 2000;         // rows between two progress reports

// One file of the import, read a record at a time.
class CsvFile {
public:
    CsvFile(const QString& folder, const char* name)
        : name_(QString::fromLatin1(name)), file_(QDir(folder).filePath(name_)) {}
    const QString& name() const { return name_; }
    QFile& file() { return file_; }
    bool present() const { return file_.exists(); }
    qint64 size() const { return file_.size(); }
    qint64 position() const { return reader_ ? reader_->position() : 0; }
    bool open() {
        if (!file_.open(QIODevice::ReadOnly)) return false;
        reader_ = std::make_unique<CsvReader>(&file_);
        return true;
    }
    // This needs open() to have succeeded, because reader_ is created only there.
    bool next(CsvRecord& r) { return reader_->next(r); }
    int errorLine() const { return reader_->errorLine(); }

private:
    QString name_;
    QFile file_;
    std::unique_ptr<CsvReader> reader_;
};

// Holds the state shared by both files: writing_ becomes false at the first problem and never
// turns true again; done_ adds up the bytes of finished files for the progress report; nextCard
// and nextElement carry on across rows.
class Importer {
public:
    Importer(Connection& c, CsvImport& result, const CsvProgress& progress, qint64 total)
        : c_(c), result_(result), progress_(progress), total_(total) {}

    // Reads, checks and (while every row so far is good) writes one file's rows. False when cancelled.
    bool run(CsvFile& f, const QStringList& known, const QStringList& required, bool optional, bool cards);
    bool writing() const { return writing_; }

    qint64 nextCard = 0;     // the last card ID given
    qint64 nextElement = 0;  // the last element ID given
    CsvCounts written;

private:
    // Every problem is counted but only the first kKeptProblems are kept, and any problem stops
    // all further writing.
    void problem(const QString& file, int line, const QString& reason) {
        ++result_.problemCount;
        if (result_.problems.size() < kKeptProblems) result_.problems << CsvProblem{file, line, reason};
        writing_ = false;
    }
    bool report() {
        if (!progress_) return true;
        // Progress is the bytes of the earlier files plus the reader's position in the current
        // one; a false return from the callback means cancel.
        return progress_(done_ + current_->position(), total_);
    }
    void cardRow(const CsvRecord& r, const QStringList& header, bool rowOk);
    void elementRow(const CsvRecord& r, const QStringList& header, bool rowOk);

    Connection& c_;
    CsvImport& result_;
    const CsvProgress& progress_;
    qint64 total_;
    qint64 done_ = 0;  // bytes of the files already read
    CsvFile* current_ = nullptr;
    bool writing_ = true;
};

QString field(const QStringList& header, const CsvRecord& r, const QString& column) {
    const int i = header.indexOf(column);
    // A missing column, or a record with too few fields, gives an empty value.
    return i < 0 ? QString() : r.fields.value(i);
}

bool Importer::run(CsvFile& f, const QStringList& known, const QStringList& required, bool optional,
                   bool cards) {
    current_ = &f;
    // A missing optional file is no problem; a missing required file is reported and the run goes
    // on to the next file.
    if (!f.present()) {
        if (!optional) problem(f.name(), 0, QStringLiteral("the file is missing"));
        return true;
    }
    if (!f.open()) {
        problem(f.name(), 0, QStringLiteral("the file cannot be read (%1)").arg(f.file().errorString()));
        return true;
    }
    CsvRecord head;
    if (!f.next(head)) {
        if (f.errorLine() > 0)
            problem(f.name(), f.errorLine(), QStringLiteral("a quoted value is never closed"));
        else
            problem(f.name(), 1, QStringLiteral("the header row is missing"));
        done_ += f.size();
        return true;
    }
    // Unknown, doubled and missing columns are reported, but the rows are still read, so one run
    // lists every problem in the file.
    QSet<QString> seen;
    for (const QString& column : head.fields) {
        if (!known.contains(column))
            problem(f.name(), head.line, QStringLiteral("unknown column \"%1\"").arg(column));
        else if (seen.contains(column))
            problem(f.name(), head.line, QStringLiteral("the column \"%1\" is named twice").arg(column));
        seen.insert(column);
    }
    for (const QString& column : required)
        if (!seen.contains(column))
            problem(f.name(), head.line, QStringLiteral("the column \"%1\" is missing").arg(column));
    const QStringList& header = head.fields;
    CsvRecord r;
    int rows = 0;
    while (f.next(r)) {
        bool rowOk = true;
        // A row with the wrong number of values skips the value checks, and rowOk false also keeps
        // it out of the ID map.
        if (r.fields.size() != header.size()) {
            problem(f.name(), r.line,
                    QStringLiteral("%1 values, the header names %2 columns")
                        .arg(r.fields.size())
                        .arg(header.size()));
            rowOk = false;
        } else {
            for (int i = 0; i < header.size(); ++i)
                if (const QString why = valueProblem(header[i], r.fields[i]); !why.isEmpty())
                    problem(f.name(), r.line, why);
        }
        if (cards)
            cardRow(r, header, rowOk);
        else
            elementRow(r, header, rowOk);
        if (++rows % kBatch == 0) {
            // The cards written so far get their keys now, so the commit has nothing left to do.
            if (writing_) RefreshCardIndex(c_);
            if (!report()) return false;
        }
    }
    // A quoted value left open at the end of the file stops the reader, so that problem is
    // reported after the loop.
    if (f.errorLine() > 0) problem(f.name(), f.errorLine(), QStringLiteral("a quoted value is never closed"));
    done_ += f.size();
    return true;
}

void Importer::cardRow(const CsvRecord& r, const QStringList& header, bool rowOk) {
    // A header without ID is already reported as a missing required column.
    if (!rowOk || !header.contains("ID")) return;
    const QString id = field(header, r, "ID");
    const QString category = field(header, r, "IDCategoria");
    if (id.isEmpty()) {
        problem(kCardsCsv, r.line, QStringLiteral("ID is empty"));
    } else if (isInteger(id)) {
        sqlite3_stmt* find = c_.Prepared("SELECT [riga] FROM temp.[csvSchede] WHERE [vecchio] = ?1");
        sqlite3_bind_int64(find, 1, id.toLongLong());
        const int rc = sqlite3_step(find);
        const int earlier = rc == SQLITE_ROW ? sqlite3_column_int(find, 0) : 0;
        sqlite3_reset(find);
        if (earlier > 0) {
            problem(kCardsCsv, r.line, QStringLiteral("ID %1 is also on line %2").arg(id).arg(earlier));
        } else {
            sqlite3_stmt* add = c_.Prepared("INSERT INTO temp.[csvSchede] VALUES (?1, ?2, ?3)");
            sqlite3_bind_int64(add, 1, id.toLongLong());
            // nextCard advances for every new file ID, even once writing has stopped, so the
            // mapping stays consistent for the element checks.
            sqlite3_bind_int64(add, 2, ++nextCard);
            sqlite3_bind_int(add, 3, r.line);
            const int done = sqlite3_step(add);
            sqlite3_reset(add);
            if (done != SQLITE_DONE) c_.Throw(done);
        }
    }
    // A non-integer value was already reported by valueProblem. An empty value reads as 0, so it
    // fails the 1–9 range check.
    if (isInteger(category) || category.isEmpty()) {
        const qint64 n = category.toLongLong();
        if (n < 1 || n > 9)
            problem(kCardsCsv, r.line, QStringLiteral("IDCategoria must be a number from 1 to 9"));
    }
    if (writing_) {
        // The ID override is the nextCard value just stored in the mapping, so elements that name
        // the file's ID land on this row.
        insertRow(c_, "tblSchede", header, r.fields, {{"ID", nextCard}});
        ++written.cards;
    }
}

void Importer::elementRow(const CsvRecord& r, const QStringList& header, bool rowOk) {
    if (!rowOk) return;
    const QString owner = field(header, r, "IDScheda");
    const QString kind = field(header, r, "IDTipo");
    qint64 card = 0;
    // The cards file has already been read in full, so every valid file card ID is in the map at
    // this point.
    if (isInteger(owner)) {
        sqlite3_stmt* find = c_.Prepared("SELECT [nuovo] FROM temp.[csvSchede] WHERE [vecchio] = ?1");
        sqlite3_bind_int64(find, 1, owner.toLongLong());
        if (sqlite3_step(find) == SQLITE_ROW) card = sqlite3_column_int64(find, 0);
        sqlite3_reset(find);
        if (card == 0)
            problem(kElementsCsv, r.line,
                    QStringLiteral("IDScheda %1 names no card of %2").arg(owner, kCardsCsv));
    } else if (owner.isEmpty()) {
        problem(kElementsCsv, r.line, QStringLiteral("IDScheda is empty"));
    }
    // As with categories, an empty IDTipo reads as 0 and is reported.
    if (isInteger(kind) || kind.isEmpty()) {
        const qint64 n = kind.toLongLong();
        if (n < 1 || n > 5)
            problem(kElementsCsv, r.line, QStringLiteral("IDTipo must be a number from 1 to 5"));
    }
    // Elements keep their order within a card: the file's order, with identifiers growing.
    if (writing_) {
        insertRow(c_, "tblElementi", header, r.fields, {{"ID", ++nextElement}, {"IDScheda", card}});
        ++written.elements;
    }
}

// The table of the file's card IDs (old ID, new ID, line) lives in the connection's temporary schema,
// which the engine keeps on disk when it grows.
struct IdTable {
    // The table is dropped first in case a leftover copy exists. ImportCatalogueCsv declares this
    // object before the Transaction, so the drop in the destructor runs after the transaction has
    // committed or rolled back.
    Connection& c;
    explicit IdTable(Connection& connection) : c(connection) {
        const int rc = sqlite3_exec(c.handle(),
                                    "DROP TABLE IF EXISTS temp.[csvSchede]; CREATE TEMP TABLE [csvSchede] "
                                    "([vecchio] INTEGER PRIMARY KEY, [nuovo] INTEGER, [riga] INTEGER)",
                                    nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) c.Throw(rc);
    }
    ~IdTable() {
        sqlite3_exec(c.handle(), "DROP TABLE IF EXISTS temp.[csvSchede]", nullptr, nullptr, nullptr);
    }
};

}  // namespace

CsvImport ImportCatalogueCsv(const QString& database, const QString& password, const QString& folder,
                             const CsvProgress& progress) {
    CsvImport result;
    CsvFile cards(folder, kCardsCsv);
    CsvFile elements(folder, kElementsCsv);
    // Only files that exist count toward the progress total.
    const qint64 total = (cards.present() ? cards.size() : 0) + (elements.present() ? elements.size() : 0);
    auto c = Connection::Open(database, password);
    IdTable ids(*c);
    Transaction t(c);
    Importer importer(*c, result, progress, total);
    // New IDs continue above the highest existing ones, so imported rows are added beside the
    // catalogue's own.
    importer.nextCard = maxId(*c, "tblSchede");
    importer.nextElement = maxId(*c, "tblElementi");
    // Cards must be read before elements, because the elements need the ID map. A cancel during
    // the cards file skips the elements file.
    if (!importer.run(cards, CardColumns(), {"ID", "IDCategoria"}, false, true) ||
        !importer.run(elements, ElementColumns(), {"IDScheda", "IDTipo"}, true, false)) {
        result.cancelled = true;
        result.problems.clear();
        result.problemCount = 0;
        return result;  // the transaction is rolled back
    }
    // Without a commit nothing is kept, and the result carries its problems with zero counts. A
    // missing cards file is also reported as a problem, since that file is not optional.
    if (!importer.writing() || !cards.present()) return result;
    c->NoteWrite();
    t.Commit();
    // A final report at 100%; the callback's return value is ignored here.
    if (progress) progress(total, total);
    result.counts = importer.written;
    return result;
}

}  // namespace store
