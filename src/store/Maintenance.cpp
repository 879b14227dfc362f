#include "Maintenance.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "Connection.h"
#include "frame/FileUtils.h"

namespace store {
namespace {

// Runs one statement to its end, handing back the first column of every row.
QStringList run(const std::shared_ptr<Connection>& c, const QByteArray& sql,
                const QList<QByteArray>& args = {}) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(c->handle(), sql.constData(), int(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) c->Throw(rc);
    for (int i = 0; i < args.size(); ++i)
        sqlite3_bind_text(stmt, i + 1, args[i].constData(), int(args[i].size()), SQLITE_TRANSIENT);
    QStringList rows;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) c->Throw(rc);
    return rows;
}

// The engine calls this every few thousand steps; it tells the caller how far the copy has grown.
struct ProgressState {
    const MaintenanceProgress* progress;
    QString copyPath;
    double total;
    QElapsedTimer clock;
};

int onProgress(void* p) {
    auto* s = static_cast<ProgressState*>(p);
    if (s->clock.elapsed() < 40) return 0;
    s->clock.restart();
    double fraction = -1;
    if (!s->copyPath.isEmpty() && s->total > 0)
        fraction = std::min(1.0, double(QFileInfo(s->copyPath).size()) / s->total);
    (*s->progress)(fraction);
    return 0;
}

// The engine's "in use" (another writer kept its transaction open too long) is the tool's 3356.
[[noreturn]] void rethrow(const DbError& e, const QString& path) {
    if (e.number() == err::kInUse) throw OpenByAnotherProgram(path);
    throw e;
}

}  // namespace

void CheckDatabase(const QString& path, const QString& password, const MaintenanceProgress& progress) {
    try {
        auto c = Connection::Open(path, password);
        ProgressState state{&progress, QString(), 0, {}};
        state.clock.start();
        if (progress) sqlite3_progress_handler(c->handle(), 4096, onProgress, &state);
        const QStringList findings = run(c, "PRAGMA integrity_check(20)");
        sqlite3_progress_handler(c->handle(), 0, nullptr, nullptr);
        c.reset();
        Connection::ReleaseAll();
        if (findings != QStringList{QStringLiteral("ok")})
            throw DbError(err::kCannotOpen, QStringLiteral("The database '%1' is damaged: %2")
                                                .arg(QFileInfo(path).fileName(), findings.join("; ")));
    } catch (const DbError& e) {
        Connection::ReleaseAll();
        rethrow(e, path);
    }
}

void SettleJournal(const QString& path, const QString& password) {
    if (!QFileInfo::exists(path + "-journal") && !QFileInfo::exists(path + "-wal")) return;
    // A plain connection: opening through the store would also bring the schema up to date, and the
    // file is to be kept as it was.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        const QByteArray key = password.toUtf8();
        sqlite3_key(db, key.constData(), int(key.size()));
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
}

DatabaseUseLock CompactDatabase(const QString& path, const QString& password,
                                const MaintenanceProgress& progress) {
    const QString copy = path + ".tmp";
    // A copy left by an earlier run that was killed is ours, and so is its rollback journal: left
    // there, it would be taken for the new copy's journal.
    const auto removeCopy = [&copy] {
        QFile::remove(copy);
        QFile::remove(copy + "-journal");
    };
    removeCopy();
    try {
        DatabaseUseLock copyLock;
        {
            auto c = Connection::Open(path, password);
            ProgressState state{&progress, copy, double(QFileInfo(path).size()), {}};
            state.clock.start();
            if (progress) sqlite3_progress_handler(c->handle(), 4096, onProgress, &state);
            const QString version = run(c, "PRAGMA main.user_version").value(0, QStringLiteral("0"));
            // The connection may not create files; an empty file is a new database to the engine.
            if (QFile empty(copy); !empty.open(QIODevice::WriteOnly))
                throw DbError(err::kCannotOpen,
                              QStringLiteral("Cannot write '%1' (%2).").arg(copy, empty.errorString()));
            run(c, "ATTACH DATABASE ? AS [compacted] KEY ?", {QFile::encodeName(copy), password.toUtf8()});
            try {
                run(c, "SELECT sqlcipher_export('compacted')");
                run(c, "PRAGMA compacted.user_version = " + QByteArray::number(version.toInt()));
            } catch (...) {
                sqlite3_exec(c->handle(), "DETACH DATABASE [compacted]", nullptr, nullptr, nullptr);
                sqlite3_progress_handler(c->handle(), 0, nullptr, nullptr);
                throw;
            }
            run(c, "DETACH DATABASE [compacted]");
            sqlite3_progress_handler(c->handle(), 0, nullptr, nullptr);
            Connection::ReleaseAll();
        }
        // The copy is locked before it takes the file's name, so no program can slip in between.
        copyLock = DatabaseUseLock::Exclusive(copy);
        frame::SyncToDisk(copy);
        if (::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0)
            throw DbError(err::kCannotOpen,
                          QStringLiteral("The compacted copy could not replace '%1' (%2).")
                              .arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(strerror(errno))));
        frame::SyncToDisk(QFileInfo(path).absolutePath());
        if (progress) progress(1.0);
        return copyLock;
    } catch (const DbError& e) {
        Connection::ReleaseAll();
        removeCopy();
        rethrow(e, path);
    }
}

}  // namespace store
