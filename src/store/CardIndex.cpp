#include "CardIndex.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "Connection.h"
#include "DbError.h"
#include "TextKeys.h"

namespace store {
namespace {

// The IDs a change touches go into the queue; a missing ID (NULL) is no card.
QString queueInsert(const char* row, const char* column) {
    return QStringLiteral(
               "INSERT OR IGNORE INTO [tblRinnovo] ([ID]) SELECT %1.[%2] WHERE %1.[%2] IS NOT NULL;")
        .arg(QLatin1String(row), QLatin1String(column));
}

struct Trigger {
    const char* name;
    const char* event;
    const char* table;
    const char* column;
    bool oldRow;
    bool newRow;
};

constexpr Trigger kTriggers[] = {
    {"trSchedeNuova", "INSERT", "tblSchede", "ID", false, true},
    // A write of the key itself (a card's whole row written back) queues the card too: only the store
    // writes the key, from the title, while the card is queued.
    {"trSchedeModifica", "UPDATE OF [ID], [IDCategoria], [sMain1], [kNome]", "tblSchede", "ID", true, true},
    {"trSchedeVia", "DELETE", "tblSchede", "ID", true, false},
    {"trElementiNuovo", "INSERT", "tblElementi", "IDScheda", false, true},
    {"trElementiModifica", "UPDATE OF [IDScheda], [sElementi1]", "tblElementi", "IDScheda", true, true},
    {"trElementiVia", "DELETE", "tblElementi", "IDScheda", true, false},
};

// The titles alone: a title search reads them without the elements' longer texts beside them.
QString titleIndexStatement(const QString& schema) {
    return "CREATE INDEX IF NOT EXISTS " + schema +
           "[ixRicercaTitolo] ON [tblRicerca] ([IDCategoria], [kTitolo])";
}

// The search texts and the queue, in `schema` ("main", or "temp" for a file that cannot be written).
QStringList indexStatements(bool temp) {
    const QString schema = temp ? QStringLiteral("temp.") : QString();
    QStringList sql;
    // Kept in category order, so that a search reads only its category's rows.
    sql << "CREATE TABLE IF NOT EXISTS " + schema +
               "[tblRicerca] ([IDCategoria] INTEGER, [ID] INTEGER, [kTitolo] BLOB, [kElementi] BLOB, "
               "PRIMARY KEY ([IDCategoria], [ID])) WITHOUT ROWID";
    sql << "CREATE UNIQUE INDEX IF NOT EXISTS " + schema + "[ixRicercaScheda] ON [tblRicerca] ([ID])";
    sql << titleIndexStatement(schema);
    sql << "CREATE TABLE IF NOT EXISTS " + schema + "[tblRinnovo] ([ID] INTEGER PRIMARY KEY)";
    for (const Trigger& t : kTriggers) {
        QString body;
        if (t.oldRow) body += queueInsert("OLD", t.column);
        if (t.newRow) body += queueInsert("NEW", t.column);
        sql << QStringLiteral("CREATE %1TRIGGER IF NOT EXISTS [%2] AFTER %3 ON [%4] BEGIN %5 END")
                   .arg(temp ? QStringLiteral("TEMP ") : QString(), QLatin1String(t.name),
                        QLatin1String(t.event), QLatin1String(t.table), body);
    }
    return sql;
}

// The indexes of the views' orders (the sort key's, and the two loan views' partial ones).
const char* const kOrderIndexes[] = {
    "CREATE INDEX IF NOT EXISTS [ixSchedeChiave] ON [tblSchede] ([IDCategoria], [kNome], [ID])",
    "CREATE INDEX IF NOT EXISTS [ixSchedePrestito] ON [tblSchede] ([IDCategoria], [dtAltro10]) WHERE "
    "[bAltro8]",
    "CREATE INDEX IF NOT EXISTS [ixSchedeRestituzione] ON [tblSchede] ([IDCategoria], [dtAltro13]) "
    "WHERE [bAltro11]",
};

// A write that failed for want of room: a full disk or a file size limit.
bool cannotGrow(const DbError& e) {
    const QString text = e.description();
    return text.contains(QLatin1String("disk is full"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("disk I/O error"), Qt::CaseInsensitive);
}

void run(Connection& c, const QString& sql) {
    const int rc = sqlite3_exec(c.handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) c.Throw(rc);
}

int count(Connection& c, const char* sql) {
    sqlite3_stmt* stmt = c.Prepared(sql);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) c.Throw(rc);
    const int n = sqlite3_column_int(stmt, 0);
    sqlite3_reset(stmt);
    return n;
}

bool hasSortKeyColumn(Connection& c) {
    sqlite3_stmt* stmt = c.Prepared("PRAGMA table_info([tblSchede])");
    bool found = false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), kSortKeyColumn) == 0)
            found = true;
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) c.Throw(rc);
    return found;
}

// True when every object is in the file.
bool complete(Connection& c) {
    const int objects = count(
        c,
        "SELECT count(*) FROM sqlite_master WHERE name IN ('tblRicerca', 'ixRicercaScheda', 'tblRinnovo', "
        "'ixSchedeChiave', 'ixSchedePrestito', 'ixSchedeRestituzione', "
        "'trSchedeNuova', 'trSchedeModifica', 'trSchedeVia', 'trElementiNuovo', "
        "'trElementiModifica', 'trElementiVia')");
    return objects == 12 && hasSortKeyColumn(c);
}

void bindBlob(sqlite3_stmt* stmt, int slot, const QByteArray& value, bool null) {
    if (null)
        sqlite3_bind_null(stmt, slot);
    else
        sqlite3_bind_blob(stmt, slot, value.constData(), int(value.size()), SQLITE_TRANSIENT);
}

void step(Connection& c, sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) c.Throw(rc);
}

void refreshCard(Connection& c, sqlite3_int64 id) {
    sqlite3_stmt* card = c.Prepared("SELECT [IDCategoria], [sMain1] FROM [tblSchede] WHERE [ID] = ?1");
    sqlite3_bind_int64(card, 1, id);
    int rc = sqlite3_step(card);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(card);
        sqlite3_stmt* gone = c.Prepared("DELETE FROM [tblRicerca] WHERE [ID] = ?1");
        sqlite3_bind_int64(gone, 1, id);
        step(c, gone);
        return;
    }
    if (rc != SQLITE_ROW) {
        sqlite3_reset(card);
        c.Throw(rc);
    }
    const sqlite3_int64 category = sqlite3_column_int64(card, 0);
    const bool noTitle = sqlite3_column_type(card, 1) == SQLITE_NULL;
    const QByteArray title(reinterpret_cast<const char*>(sqlite3_column_text(card, 1)),
                           sqlite3_column_bytes(card, 1));
    sqlite3_reset(card);

    if (c.HasSortKey()) {
        sqlite3_stmt* key = c.Prepared("UPDATE [tblSchede] SET [kNome] = ?2 WHERE [ID] = ?1");
        sqlite3_bind_int64(key, 1, id);
        bindBlob(key, 2, SortKey(title), noTitle);
        step(c, key);
    }

    QByteArray elements;
    bool anyElement = false;
    sqlite3_stmt* rows = c.Prepared("SELECT [sElementi1] FROM [tblElementi] WHERE [IDScheda] = ?1");
    sqlite3_bind_int64(rows, 1, id);
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        if (sqlite3_column_type(rows, 0) == SQLITE_NULL) continue;
        if (anyElement) elements.append(kFoldedSeparator);
        anyElement = true;
        AppendFoldedText(elements, reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                         sqlite3_column_bytes(rows, 0));
    }
    sqlite3_reset(rows);
    if (rc != SQLITE_DONE) c.Throw(rc);

    sqlite3_stmt* old =
        c.Prepared("DELETE FROM [tblRicerca] WHERE [ID] = ?1");  // it may have changed category
    sqlite3_bind_int64(old, 1, id);
    step(c, old);
    sqlite3_stmt* write = c.Prepared("INSERT INTO [tblRicerca] VALUES (?1, ?2, ?3, ?4)");
    sqlite3_bind_int64(write, 1, category);
    sqlite3_bind_int64(write, 2, id);
    bindBlob(write, 3, FoldedText(title), noTitle);
    bindBlob(write, 4, elements, !anyElement);
    step(c, write);
}

}  // namespace

void CreateCardIndex(Connection& c) {
    run(c, "ALTER TABLE [tblSchede] ADD COLUMN [kNome] BLOB");
    for (const QString& sql : indexStatements(false)) run(c, sql);
    for (const char* sql : kOrderIndexes) run(c, QString::fromLatin1(sql));
    c.SetCardIndex(true, true);
}

bool EnsureCardIndex(const std::shared_ptr<Connection>& connection) {
    Connection& c = *connection;
    if (count(c, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'tblSchede'") == 0)
        return false;  // not a catalogue (the print database)
    const bool sortKey = hasSortKeyColumn(c);
    try {
        if (!complete(c)) {
            Transaction t(connection);
            if (!sortKey) run(c, "ALTER TABLE [tblSchede] ADD COLUMN [kNome] BLOB");
            for (const QString& sql : indexStatements(false)) run(c, sql);
            // The title index of earlier versions served the order of the titles themselves, which the
            // sort key now serves.
            run(c, "DROP INDEX IF EXISTS [ixSchedeNome]");
            for (const char* sql : kOrderIndexes) run(c, QString::fromLatin1(sql));
            // Pieces were missing: no card's key or search text can be trusted.
            run(c, "DELETE FROM [tblRicerca]");
            run(c, "INSERT OR IGNORE INTO [tblRinnovo] ([ID]) SELECT [ID] FROM [tblSchede]");
            c.SetCardIndex(true, true);
            t.Commit();  // the commit fills the queued cards
        } else {
            c.SetCardIndex(true, true);
            // The title index came later than the rest; it is built from the texts already there.
            const bool titleIndex =
                count(c, "SELECT count(*) FROM sqlite_master WHERE name = 'ixRicercaTitolo'");
            if (!titleIndex || count(c, "SELECT EXISTS (SELECT 1 FROM [tblRinnovo])")) {
                Transaction t(connection);
                if (!titleIndex) run(c, titleIndexStatement(QString()));
                t.Commit();
            }
        }
        return true;
    } catch (const DbError& e) {
        // A file that is busy, read-only or cannot grow (a full disk) still opens; anything else is
        // the file's own fault and is reported.
        if (e.number() != err::kInUse && e.number() != err::kReadOnly && !cannotGrow(e)) throw;
    }
    // The file cannot be written now: search texts and queue live in the connection's temporary
    // schema, filled from the cards; the name order then sorts the titles themselves.
    c.SetCardIndex(false, true);
    for (const QString& sql : indexStatements(true)) run(c, sql);
    run(c, "INSERT OR IGNORE INTO temp.[tblRinnovo] ([ID]) SELECT [ID] FROM main.[tblSchede]");
    RefreshCardIndex(c);
    return false;
}

bool IsCardIndexTable(const QString& table) {
    return table.compare(QLatin1String("tblRicerca"), Qt::CaseInsensitive) == 0 ||
           table.compare(QLatin1String("tblRinnovo"), Qt::CaseInsensitive) == 0;
}

void QueueEveryCard(Connection& c) {
    run(c, "DELETE FROM [tblRicerca]");
    run(c, "INSERT OR IGNORE INTO [tblRinnovo] ([ID]) SELECT [ID] FROM [tblSchede]");
}

void RefreshCardIndex(Connection& c) {
    std::vector<sqlite3_int64> ids;
    for (;;) {
        ids.clear();
        sqlite3_stmt* next = c.Prepared("SELECT [ID] FROM [tblRinnovo] LIMIT 1024");
        int rc;
        while ((rc = sqlite3_step(next)) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(next, 0));
        sqlite3_reset(next);
        if (rc != SQLITE_DONE) c.Throw(rc);
        if (ids.empty()) return;
        sqlite3_stmt* done = c.Prepared("DELETE FROM [tblRinnovo] WHERE [ID] = ?1");
        for (const sqlite3_int64 id : ids) {
            refreshCard(c, id);
            sqlite3_bind_int64(done, 1, id);
            step(c, done);
        }
    }
}

QString WithoutSortKey(const QString& statement) {
    QString s = statement;
    return s.replace(QStringLiteral("[kNome]"), QStringLiteral("[sMain1]"));
}

}  // namespace store
