#include "Repair.h"

#include "CardIndex.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <set>

#include "Connection.h"
#include "Maintenance.h"
#include "Schema.h"
#include "frame/FileUtils.h"

namespace store {
namespace {

constexpr qint64 kMinRowid = std::numeric_limits<qint64>::min();
constexpr qint64 kMaxRowid = std::numeric_limits<qint64>::max();
constexpr qint64 kWholePage = 1024;  // the protected files' page size

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) {
        const QByteArray text = sql.toUtf8();
        rc_ = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

QString quotedName(const QString& name) {
    return '[' + name + ']';
}

struct SchemaItem {
    QString type;
    QString name;
    QString table;
    QString sql;
};

// The schema as the damaged file still tells it.
bool readSchema(sqlite3* db, std::vector<SchemaItem>& items) {
    Statement s(db, "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL");
    if (!s.ok()) return false;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        auto text = [&](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), i)));
        };
        SchemaItem item{text(0), text(1), text(2), text(3)};
        if (!item.name.startsWith(QLatin1String("sqlite_"))) items.push_back(item);
    }
    return rc == SQLITE_DONE;
}

// Copies the readable rows of one table from `from` into `to` (same table, same columns).
class TableCopy {
public:
    TableCopy(sqlite3* from, sqlite3* to, const QString& table, const QStringList& columns)
        : from_(from), table_(table) {
        QStringList marks(columns.size() + 1, QStringLiteral("?"));
        QStringList names{QStringLiteral("rowid")};
        for (const QString& c : columns) names << quotedName(c);
        insert_ =
            std::make_unique<Statement>(to, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(quotedName(table), names.join(", "), marks.join(", ")));
    }

    TableRecovery run(const std::vector<QString>& indexes) {
        for (const QString& index : indexes) collectFromIndex(index);
        copyFrom(kMinRowid);
        // Rows the indexes name that the scan did not reach: one lookup each.
        for (qint64 rowid : known_)
            if (!saved_.count(rowid)) copyOne(rowid);
        TableRecovery r;
        r.table = table_;
        r.saved = qint64(saved_.size());
        qint64 missing = 0;
        for (qint64 rowid : known_)
            if (!saved_.count(rowid)) ++missing;
        qint64 counted = -1;
        {
            Statement count(from_, QStringLiteral("SELECT count(*) FROM %1").arg(quotedName(table_)));
            if (count.ok() && sqlite3_step(count.get()) == SQLITE_ROW)
                counted = sqlite3_column_int64(count.get(), 0);
        }
        r.lost = std::max(missing, counted - r.saved);
        return r;
    }

private:
    void collectFromIndex(const QString& index) {
        Statement s(
            from_,
            QStringLiteral("SELECT rowid FROM %1 INDEXED BY %2").arg(quotedName(table_), quotedName(index)));
        if (!s.ok()) return;
        while (sqlite3_step(s.get()) == SQLITE_ROW) known_.insert(sqlite3_column_int64(s.get(), 0));
    }

    // Copies the row unless part of it was lost: the engine hands out a page it cannot decrypt as
    // zeros, so a text that runs on into a lost overflow page holds zero bytes, which no card's text
    // has. A row that is not copied is counted as lost.
    bool insertRow(sqlite3_stmt* row, qint64 rowid) {
        const int n = sqlite3_column_count(row);
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(row, i) != SQLITE_TEXT) continue;
            const auto* text = sqlite3_column_text(row, i);
            const int bytes = sqlite3_column_bytes(row, i);
            if (text && std::memchr(text, 0, size_t(bytes))) {
                known_.insert(rowid);
                return false;
            }
        }
        sqlite3_stmt* ins = insert_->get();
        sqlite3_reset(ins);
        sqlite3_clear_bindings(ins);
        for (int i = 0; i < n; ++i) sqlite3_bind_value(ins, i + 1, sqlite3_column_value(row, i));
        if (sqlite3_step(ins) != SQLITE_DONE) {
            known_.insert(rowid);
            return false;
        }
        saved_.insert(rowid);
        return true;
    }

    bool copyOne(qint64 rowid) {
        Statement s(from_, QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = ?").arg(quotedName(table_)));
        if (!s.ok()) return false;
        sqlite3_bind_int64(s.get(), 1, rowid);
        if (sqlite3_step(s.get()) != SQLITE_ROW) return false;
        insertRow(s.get(), rowid);
        return true;
    }

    // The first rowid at or after `start`, when the seek there can be read: 1 found (into *rowid),
    // 0 none left, -1 the seek meets damage.
    int firstFrom(qint64 start, qint64* rowid) {
        Statement s(from_, QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ? ORDER BY rowid LIMIT 1")
                               .arg(quotedName(table_)));
        if (!s.ok()) return -1;
        sqlite3_bind_int64(s.get(), 1, start);
        const int rc = sqlite3_step(s.get());
        if (rc == SQLITE_ROW) {
            *rowid = sqlite3_column_int64(s.get(), 0);
            return 1;
        }
        return rc == SQLITE_DONE ? 0 : -1;
    }

    // Scans from `start` on, skipping past every stretch that cannot be read.
    void copyFrom(qint64 start) {
        const qint64 highest = highestRowid();
        for (int guard = 0; guard < 1000000; ++guard) {
            Statement s(from_, QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid >= ? ORDER BY rowid")
                                   .arg(quotedName(table_)));
            if (!s.ok()) return;
            sqlite3_bind_int64(s.get(), 1, start);
            int rc;
            while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
                const qint64 rowid = sqlite3_column_int64(s.get(), 0);
                insertRow(s.get(), rowid);
                if (rowid == kMaxRowid) return;
                start = rowid + 1;
            }
            if (rc == SQLITE_DONE) return;
            // The row at `start`, or the page the seek meets, cannot be read.
            qint64 next = 0;
            const int found = firstFrom(start, &next);
            if (found == 0) return;
            if (found == 1) {
                if (next == kMaxRowid) return;
                // The seek is sound, the row itself is not: it is known and lost.
                known_.insert(next);
                start = next + 1;
                continue;
            }
            start = skipDamage(start, highest);
            if (start == kMaxRowid) return;
        }
    }

    // The first start after a damaged stretch whose seek can be read: doubling steps until one
    // succeeds, then halving back towards the damage.
    qint64 skipDamage(qint64 bad, qint64 highest) {
        if (highest == kMinRowid || bad >= highest) return kMaxRowid;
        qint64 step = 1;
        qint64 good = kMaxRowid;
        qint64 next = 0;
        while (true) {
            const qint64 probe = bad > highest - step ? highest : bad + step;
            if (firstFrom(probe, &next) >= 0) {
                good = probe;
                break;
            }
            if (probe == highest) return kMaxRowid;
            bad = probe;
            step = step > (kMaxRowid / 4) ? step : step * 2;
        }
        while (good - bad > 1) {
            const qint64 middle = bad + (good - bad) / 2;
            (firstFrom(middle, &next) >= 0 ? good : bad) = middle;
        }
        return good;
    }

    qint64 highestRowid() {
        Statement s(from_, QStringLiteral("SELECT max(rowid) FROM %1").arg(quotedName(table_)));
        qint64 highest = kMinRowid;
        if (s.ok() && sqlite3_step(s.get()) == SQLITE_ROW && sqlite3_column_type(s.get(), 0) != SQLITE_NULL)
            highest = sqlite3_column_int64(s.get(), 0);
        if (!known_.empty()) highest = std::max(highest, *known_.rbegin());
        return highest;
    }

    sqlite3* from_;
    QString table_;
    std::unique_ptr<Statement> insert_;
    std::set<qint64> known_;  // rowids an index or a probe showed
    std::set<qint64> saved_;
};

// Opens the copy; a file cut short is longer by its own account than it is, which the engine takes
// for damage at once, so the copy is lengthened (with holes, which cost no room and read as lost
// pages) until it opens.
std::shared_ptr<Connection> openCutFile(const QString& source, const QString& password) {
    for (int tries = 0;; ++tries) {
        try {
            return Connection::OpenAsItIs(source, password);
        } catch (const DbError&) {
            Connection::ReleaseAll();
            const qint64 size = QFileInfo(source).size();
            if (tries >= 10 || size < kWholePage) throw;
            QFile::resize(source, size * 2);
        }
    }
}

QStringList columnsOf(sqlite3* db, const QString& table) {
    QStringList columns;
    Statement s(db, QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table)));
    while (s.ok() && sqlite3_step(s.get()) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)));
    return columns;
}

void exec(const std::shared_ptr<Connection>& c, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_exec(c->handle(), text.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) c->Throw(rc);
}

}  // namespace

std::vector<TableRecovery> RecoverDatabase(const QString& path, const QString& password,
                                           const QString& keptPath, const RecoveryProgress& progress) {
    const QString fresh = path + QStringLiteral(".repair");
    // The rows are read from a copy cut down to whole pages: the engine does not open a file that
    // ends inside a page at all.
    const QString source = path + QStringLiteral(".repair-source");
    const auto removeFresh = [&fresh, &source] {
        QFile::remove(fresh);
        QFile::remove(fresh + "-journal");
        QFile::remove(source);
        QFile::remove(source + "-journal");
    };
    removeFresh();
    SettleJournal(path, password);
    std::vector<TableRecovery> report;
    try {
        if (!frame::CopyFileTo(path, source))
            throw DbError(err::kCannotOpen, QStringLiteral("Cannot read '%1'.").arg(path));
        if (const qint64 size = QFileInfo(source).size(); size % kWholePage != 0)
            QFile::resize(source, size - size % kWholePage);
        auto from = openCutFile(source, password);
        sqlite3* src = from->handle();
        int version = 0;
        {
            Statement v(src, "PRAGMA user_version");
            if (v.ok() && sqlite3_step(v.get()) == SQLITE_ROW) version = sqlite3_column_int(v.get(), 0);
        }
        std::vector<SchemaItem> schema;
        const bool schemaRead = readSchema(src, schema);
        {
            std::shared_ptr<Connection> to;
            if (!schemaRead || schema.empty()) {
                // The schema's own pages are gone: the catalogue's tables as a new file has them.
                CreateCatalogueDatabase(fresh, password);
                to = Connection::OpenAsItIs(fresh, password);
                schema.clear();
                readSchema(to->handle(), schema);
                // Indexes come after the rows.
                for (const SchemaItem& item : schema)
                    if (item.type == QLatin1String("index")) exec(to, "DROP INDEX " + quotedName(item.name));
            } else {
                to = Connection::Create(fresh, password);
                for (const SchemaItem& item : schema)
                    if (item.type == QLatin1String("table")) exec(to, item.sql);
            }
            exec(to, "BEGIN");
            std::vector<SchemaItem> tables;
            bool mirrored = false;  // the file has search texts and a queue, rebuilt from the cards
            for (const SchemaItem& item : schema) {
                if (item.type != QLatin1String("table")) continue;
                if (IsCardIndexTable(item.name))
                    mirrored = true;
                else
                    tables.push_back(item);
            }
            for (size_t i = 0; i < tables.size(); ++i) {
                std::vector<QString> indexes;
                for (const SchemaItem& item : schema)
                    if (item.type == QLatin1String("index") && item.table == tables[i].name)
                        indexes.push_back(item.name);
                TableCopy copy(src, to->handle(), tables[i].name, columnsOf(to->handle(), tables[i].name));
                report.push_back(copy.run(indexes));
                if (progress) progress(0.9 * double(i + 1) / double(tables.size()));
            }
            for (const SchemaItem& item : schema)
                if (item.type != QLatin1String("table")) exec(to, item.sql);
            if (mirrored) QueueEveryCard(*to);
            exec(to, QStringLiteral("PRAGMA user_version = %1").arg(version));
            exec(to, "COMMIT");
        }
        from.reset();
        Connection::ReleaseAll();
        QFile::remove(source);
        if (!frame::SyncToDisk(fresh))
            throw DbError(err::kCannotOpen,
                          QStringLiteral("Cannot write '%1' (%2).").arg(fresh, strerror(errno)));
        // The damaged file keeps a name of its own while the recovered one takes its place.
        QFile::remove(keptPath);
        if (::link(QFile::encodeName(path).constData(), QFile::encodeName(keptPath).constData()) != 0 &&
            !frame::CopyFileTo(path, keptPath))
            throw DbError(err::kCannotOpen, QStringLiteral("Cannot keep the damaged file as '%1' (%2).")
                                                .arg(keptPath, QString::fromLocal8Bit(strerror(errno))));
        for (const char* companion : {"-journal", "-wal", "-shm"})
            if (QFileInfo::exists(path + companion))
                ::rename(QFile::encodeName(path + companion).constData(),
                         QFile::encodeName(keptPath + companion).constData());
        if (::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0)
            throw DbError(err::kCannotOpen,
                          QStringLiteral("The recovered file could not replace '%1' (%2).")
                              .arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(strerror(errno))));
        frame::SyncToDisk(QFileInfo(path).absolutePath());
    } catch (...) {
        Connection::ReleaseAll();
        removeFresh();
        throw;
    }
    if (progress) progress(1.0);
    return report;
}

}  // namespace store
