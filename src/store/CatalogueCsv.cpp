#include "CatalogueCsv.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>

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

int exportTable(Connection& c, const QString& table, const QString& path) {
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
        c, "SELECT * FROM [" + table.toUtf8() + "] ORDER BY [ID]",
        [&](const QStringList& values) {
            header();
            file.write(CsvLine(values));
            ++rows;
        },
        &names);
    header();
    if (!file.commit())
        throw DbError(err::kCannotOpen,
                      QStringLiteral("Cannot write '%1' (%2).").arg(path, file.errorString()));
    return rows;
}

// The checks of one table's file: its header and the form of each value.
struct Table {
    QString file;
    QStringList header;
    QList<CsvRecord> rows;
};

bool isInteger(const QString& s) {
    bool ok = false;
    s.toLongLong(&ok);
    return ok;
}

// Why a value does not fit its column, or empty when it does.
QString valueProblem(const QString& column, const QString& value) {
    if (value.isEmpty()) return {};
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

// Reads and checks one file; problems go to `problems`.
Table readTable(const QString& folder, const QString& name, const QStringList& known,
                const QStringList& required, bool optional, QList<CsvProblem>& problems, bool* present) {
    Table t{name, {}, {}};
    QFile f(QDir(folder).filePath(name));
    *present = f.exists();
    if (!f.exists()) {
        if (!optional) problems << CsvProblem{name, 0, QStringLiteral("the file is missing")};
        return t;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        problems << CsvProblem{name, 0, QStringLiteral("the file cannot be read (%1)").arg(f.errorString())};
        return t;
    }
    const CsvParse parsed = ParseCsv(f.readAll());
    if (parsed.errorLine > 0) {
        problems << CsvProblem{name, parsed.errorLine, QStringLiteral("a quoted value is never closed")};
        return t;
    }
    if (parsed.records.isEmpty()) {
        problems << CsvProblem{name, 1, QStringLiteral("the header row is missing")};
        return t;
    }
    const CsvRecord& head = parsed.records.first();
    QSet<QString> seen;
    for (const QString& column : head.fields) {
        if (!known.contains(column))
            problems << CsvProblem{name, head.line, QStringLiteral("unknown column \"%1\"").arg(column)};
        else if (seen.contains(column))
            problems << CsvProblem{name, head.line,
                                   QStringLiteral("the column \"%1\" is named twice").arg(column)};
        seen.insert(column);
    }
    for (const QString& column : required)
        if (!seen.contains(column))
            problems << CsvProblem{name, head.line,
                                   QStringLiteral("the column \"%1\" is missing").arg(column)};
    t.header = head.fields;
    t.rows = parsed.records.mid(1);
    for (const CsvRecord& r : std::as_const(t.rows)) {
        if (r.fields.size() != t.header.size()) {
            problems << CsvProblem{name, r.line,
                                   QStringLiteral("%1 values, the header names %2 columns")
                                       .arg(r.fields.size())
                                       .arg(t.header.size())};
            continue;
        }
        for (int i = 0; i < t.header.size(); ++i)
            if (const QString why = valueProblem(t.header[i], r.fields[i]); !why.isEmpty())
                problems << CsvProblem{name, r.line, why};
    }
    return t;
}

QString value(const Table& t, const CsvRecord& r, const QString& column) {
    const int i = t.header.indexOf(column);
    return i < 0 ? QString() : r.fields.value(i);
}

// Inserts one row: the given columns, with `overrides` replacing file values.
void insertRow(Connection& c, const QString& table, const Table& t, const CsvRecord& r,
               const QHash<QString, qint64>& overrides) {
    QStringList columns;
    QStringList marks;
    for (const QString& column : t.header) {
        columns << '[' + column + ']';
        marks << QStringLiteral("?");
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        if (!t.header.contains(it.key())) {
            columns << '[' + it.key() + ']';
            marks << QStringLiteral("?");
        }
    const QByteArray sql = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                               .arg(table, columns.join(", "), marks.join(", "))
                               .toUtf8();
    sqlite3_stmt* stmt = c.Prepared(sql);
    int index = 1;
    auto bind = [&](const QString& column, const QString& text) {
        if (overrides.contains(column)) {
            sqlite3_bind_int64(stmt, index++, overrides.value(column));
        } else if (text.isEmpty() && !column.startsWith('s')) {
            sqlite3_bind_null(stmt, index++);
        } else if (column.startsWith("ID") || column.startsWith('n') || column.startsWith('b')) {
            sqlite3_bind_int64(stmt, index++, text.toLongLong());
        } else {
            const QString stored = column.startsWith("dt") ? DateToStored(StoredToDate(text)) : text;
            const QByteArray utf8 = stored.toUtf8();
            sqlite3_bind_text(stmt, index++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    };
    for (int i = 0; i < t.header.size(); ++i) bind(t.header[i], r.fields[i]);
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        if (!t.header.contains(it.key())) bind(it.key(), QString());
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) c.Throw(rc);
}

qint64 maxId(Connection& c, const QString& table) {
    qint64 id = 0;
    eachRow(c, "SELECT MAX([ID]) FROM [" + table.toUtf8() + "]",
            [&](const QStringList& v) { id = v.value(0).toLongLong(); });
    return id;
}

}  // namespace

QString CsvProblem::text() const {
    if (line <= 0) return QStringLiteral("%1: %2").arg(file, reason);
    return QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(reason);
}

CsvCounts ExportCatalogueCsv(const QString& database, const QString& password, const QString& folder) {
    if (!QDir().mkpath(folder))
        throw DbError(err::kCannotOpen, QStringLiteral("Cannot create the folder '%1'.").arg(folder));
    auto c = Connection::Open(database, password);
    CsvCounts counts;
    counts.cards = exportTable(*c, "tblSchede", QDir(folder).filePath(kCardsCsv));
    counts.elements = exportTable(*c, "tblElementi", QDir(folder).filePath(kElementsCsv));
    return counts;
}

CsvImport ImportCatalogueCsv(const QString& database, const QString& password, const QString& folder) {
    CsvImport result;
    bool cardsPresent = false;
    bool elementsPresent = false;
    const Table cards = readTable(folder, kCardsCsv, CardColumns(), {"ID", "IDCategoria"}, false,
                                  result.problems, &cardsPresent);
    const Table elements = readTable(folder, kElementsCsv, ElementColumns(), {"IDScheda", "IDTipo"}, true,
                                     result.problems, &elementsPresent);
    // Card identifiers in the file, and the checks that need more than one value.
    QHash<qint64, int> cardLine;
    if (cards.header.contains("ID")) {
        for (const CsvRecord& r : cards.rows) {
            if (r.fields.size() != cards.header.size()) continue;
            const QString id = value(cards, r, "ID");
            const QString category = value(cards, r, "IDCategoria");
            if (id.isEmpty())
                result.problems << CsvProblem{cards.file, r.line, QStringLiteral("ID is empty")};
            else if (isInteger(id) && cardLine.contains(id.toLongLong()))
                result.problems << CsvProblem{
                    cards.file, r.line,
                    QStringLiteral("ID %1 is also on line %2").arg(id).arg(cardLine[id.toLongLong()])};
            else if (isInteger(id))
                cardLine.insert(id.toLongLong(), r.line);
            if (isInteger(category) || category.isEmpty()) {
                const qint64 n = category.toLongLong();
                if (n < 1 || n > 9)
                    result.problems << CsvProblem{cards.file, r.line,
                                                  QStringLiteral("IDCategoria must be a number from 1 to 9")};
            }
        }
    }
    for (const CsvRecord& r : elements.rows) {
        if (r.fields.size() != elements.header.size()) continue;
        const QString owner = value(elements, r, "IDScheda");
        const QString kind = value(elements, r, "IDTipo");
        if (isInteger(owner) && !cardLine.contains(owner.toLongLong()))
            result.problems << CsvProblem{
                elements.file, r.line,
                QStringLiteral("IDScheda %1 names no card of %2").arg(owner, kCardsCsv)};
        else if (owner.isEmpty())
            result.problems << CsvProblem{elements.file, r.line, QStringLiteral("IDScheda is empty")};
        if (isInteger(kind) || kind.isEmpty()) {
            const qint64 n = kind.toLongLong();
            if (n < 1 || n > 5)
                result.problems << CsvProblem{elements.file, r.line,
                                              QStringLiteral("IDTipo must be a number from 1 to 5")};
        }
    }
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const CsvProblem& a, const CsvProblem& b) {
                         return a.file != b.file ? a.file == kCardsCsv : a.line < b.line;
                     });
    if (!result.problems.isEmpty() || !cardsPresent) return result;

    auto c = Connection::Open(database, password);
    Transaction t(c);
    QHash<qint64, qint64> newId;
    qint64 nextCard = maxId(*c, "tblSchede");
    for (const CsvRecord& r : cards.rows) {
        const qint64 id = ++nextCard;
        newId.insert(value(cards, r, "ID").toLongLong(), id);
        insertRow(*c, "tblSchede", cards, r, {{"ID", id}});
    }
    qint64 nextElement = maxId(*c, "tblElementi");
    // Elements keep their order within a card: the file's order, with identifiers growing.
    for (const CsvRecord& r : elements.rows)
        insertRow(
            *c, "tblElementi", elements, r,
            {{"ID", ++nextElement}, {"IDScheda", newId.value(value(elements, r, "IDScheda").toLongLong())}});
    c->NoteWrite();
    t.Commit();
    result.counts = {int(cards.rows.size()), int(elements.rows.size())};
    return result;
}

}  // namespace store
