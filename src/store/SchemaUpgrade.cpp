#include "SchemaUpgrade.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "Connection.h"
#include "DbError.h"

namespace store {
namespace {

// (name, sql) rows of the schema table that a query selects.
std::vector<std::pair<QString, QString>> schemaRows(Connection& c, const char* sql, const QString& argument) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(c.handle(), sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) c.Throw(rc);
    if (!argument.isNull()) {
        const QByteArray utf8 = argument.toUtf8();
        sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    std::vector<std::pair<QString, QString>> rows;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) c.Throw(rc);
    return rows;
}

void run(Connection& c, const QString& sql) {
    const int rc = sqlite3_exec(c.handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) c.Throw(rc);
}

QString withoutTextOrder(QString sql) {
    static const QRegularExpression collate(QStringLiteral("\\s+COLLATE\\s+[\"`\\[]?TEXTORDER[\"`\\]]?"),
                                            QRegularExpression::CaseInsensitiveOption);
    return sql.remove(collate);
}

QString bracket(const QString& name) {
    return '[' + name + ']';
}

// The rebuild SQLite documents for changing a column's definition: a new table with the new definition,
// the rows copied, the old table dropped (with its indexes), the new one renamed, the indexes made again.
void rebuildTable(Connection& c, const QString& table, const QString& createSql) {
    const auto indexes = schemaRows(
        c, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL",
        table);
    const QString staging = table + QStringLiteral("_upgrade");
    const QString definition = withoutTextOrder(createSql);
    const qsizetype columns = definition.indexOf('(');
    if (columns < 0) throw DbError(err::kGeneric, QStringLiteral("The table %1 cannot be read.").arg(table));
    run(c, "CREATE TABLE " + bracket(staging) + ' ' + definition.mid(columns));
    run(c, "INSERT INTO " + bracket(staging) + " SELECT * FROM " + bracket(table));
    run(c, "DROP TABLE " + bracket(table));
    run(c, "ALTER TABLE " + bracket(staging) + " RENAME TO " + bracket(table));
    for (const auto& index : indexes) run(c, withoutTextOrder(index.second));
}

}  // namespace

QString RebuildFailureText(const QString& path, const QString& reason) {
    // The rebuild writes a copy of the tables beside them before the old ones go: about the file's size.
    constexpr qint64 kMiB = 1024 * 1024;
    const qint64 needed = (QFileInfo(path).size() + kMiB - 1) / kMiB;
    const qint64 free = QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable() / kMiB;
    return QStringLiteral(
               "The catalogue '%1' is used in the layout of an earlier version: rebuilding it in "
               "the new layout failed (%2). The rebuild needs about %3 MB of free space on the "
               "catalogue's disk (%4 MB are free); it is tried again at the next start.")
        .arg(QFileInfo(path).fileName(), reason)
        .arg(needed)
        .arg(qMax<qint64>(free, 0));
}

bool UpgradeSchema(const std::shared_ptr<Connection>& connection) {
    Connection& c = *connection;
    static const char* kEarlier =
        "SELECT name, sql FROM sqlite_master WHERE type = ?1 AND instr(upper(sql), 'TEXTORDER') > 0";
    if (schemaRows(c, kEarlier, QStringLiteral("table")).empty() &&
        schemaRows(c, kEarlier, QStringLiteral("index")).empty())
        return false;
    try {
        Transaction t(connection);
        for (const auto& [table, sql] : schemaRows(c, kEarlier, QStringLiteral("table")))
            rebuildTable(c, table, sql);
        // An index that names the order on a table that does not (rebuilt tables' indexes are already new).
        for (const auto& [index, sql] : schemaRows(c, kEarlier, QStringLiteral("index"))) {
            run(c, "DROP INDEX " + bracket(index));
            run(c, withoutTextOrder(sql));
        }
        t.Commit();
    } catch (const DbError& e) {
        // Nothing of the rebuild is kept, and the earlier layout still works on this connection: the
        // catalogue opens as it is. Held by another program or read-only, it is tried again silently at
        // a later opening; any other failure (most often a disk without room for the copy) is told,
        // with the room the rebuild needs.
        if (e.number() != err::kInUse && e.number() != err::kReadOnly)
            ReportError(DbError(e.number(), RebuildFailureText(c.path(), e.description())));
        return false;
    }
    c.NoteWrite();
    return true;
}

}  // namespace store
