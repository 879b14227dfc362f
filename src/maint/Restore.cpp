#include "Restore.h"

#include <sqlite3.h>
#include <unistd.h>
#include <zip.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <vector>

#include "ArdelMessages.h"
#include "ZipArchive.h"
#include "frame/FileUtils.h"
#include "frame/Folders.h"
#include "frame/PrivateFiles.h"
#include "store/Connection.h"
#include "store/DatabaseUse.h"
#include "store/Maintenance.h"

namespace maint {
namespace {

// The staging folder inside the chosen folder. A restore that was killed leaves it; the next one
// clears it first, and a backup never takes it in.
const QString kStaging = QStringLiteral(".ardel-restore");
// The engine's companions of a database file.
const QStringList kCompanions = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

bool isDatabase(const ArchiveEntry& e) {
    return !e.folder && !e.path.contains('/') && e.path.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
}

QString catalogueName() {
    const QString name = QFileInfo(frame::folders().catalogueDatabase).fileName();
    return name.isEmpty() ? QStringLiteral("dbTrovex2.mdb") : name;
}

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

ZipError cannotWrite(const QString& path, const QString& reason) {
    return ZipError(ZIP_ER_WRITE, ArdelText("errScrittura", QStringLiteral("Cannot write '%1' (%2)."))
                                      .arg(QDir::toNativeSeparators(path), reason));
}

bool renameFile(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A second name for the file, so the earlier file stays whole under it while the new one takes its
// place; a copy where the file system has no links.
bool keepUnder(const QString& path, const QString& kept) {
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0) return true;
    return frame::CopyFileTo(path, kept);
}

// A staged database must be one of this program's catalogues: it opens with the password, passes the
// integrity check, and the catalogue itself has its two tables.
void checkStagedDatabase(const QString& staged, const QString& name, const QString& password) {
    store::CheckDatabase(staged, password);
    if (name.compare(catalogueName(), Qt::CaseInsensitive) != 0) return;
    auto c = store::Connection::Open(staged, password);
    for (const char* sql : {"SELECT count(*) FROM [tblSchede]", "SELECT count(*) FROM [tblElementi]"}) {
        const int rc = sqlite3_exec(c->handle(), sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            c.reset();
            store::Connection::ReleaseAll();
            throw store::DbError(store::err::kNoTable,
                                 ArdelText("errSenzaSchede", QStringLiteral("it has no cards table")));
        }
    }
    c.reset();
    store::Connection::ReleaseAll();
}

// One file of the archive on its way into place.
struct Move {
    QString staged;
    QString target;
    bool database = false;
    QString saved;  // where the earlier file is kept; empty when there was none
};

void putBack(const std::vector<Move>& done) {
    for (auto m = done.rbegin(); m != done.rend(); ++m) {
        if (m->saved.isEmpty()) {
            QFile::remove(m->target);
            continue;
        }
        renameFile(m->saved, m->target);
        if (m->database)
            for (const QString& c : kCompanions)
                if (QFileInfo::exists(m->saved + c)) renameFile(m->saved + c, m->target + c);
    }
}

void place(Move& m, const QString& date, const QString& oldName, const QString& password) {
    if (!frame::CreatePrivateFolder(QFileInfo(m.target).absolutePath()))
        throw cannotWrite(QFileInfo(m.target).absolutePath(), systemReason());
    if (QFileInfo(m.target).isFile()) {
        if (m.database) {
            // What a killed writer left in the journal is settled into the earlier file first; the
            // journal then leaves with the file it belongs to.
            store::SettleJournal(m.target, password);
            m.saved = KeptName(m.target, date);
        } else {
            m.saved = oldName;
        }
        if (!keepUnder(m.target, m.saved)) {
            const QString reason = systemReason();
            m.saved.clear();
            throw cannotWrite(m.target, reason);
        }
        if (m.database)
            for (const QString& c : kCompanions)
                if (QFileInfo::exists(m.target + c) && !renameFile(m.target + c, m.saved + c))
                    QFile::remove(m.target + c);
    }
    if (!renameFile(m.staged, m.target)) {
        const QString reason = systemReason();
        // The earlier file is still in place: its second name goes, its journal comes back.
        if (!m.saved.isEmpty()) {
            if (m.database)
                for (const QString& c : kCompanions)
                    if (QFileInfo::exists(m.saved + c)) renameFile(m.saved + c, m.target + c);
            QFile::remove(m.saved);
        }
        throw cannotWrite(m.target, reason);
    }
}

}  // namespace

QString DatedName(const QString& path, const QString& tag, const QString& date) {
    const QString base = path + tag + date;
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n) name = base + '-' + QString::number(n);
    return name;
}

QStringList CataloguesReplacedBy(const QString& zipPath, const QString& folder) {
    QStringList replaced;
    try {
        for (const ArchiveEntry& e : ListArchive(zipPath))
            if (isDatabase(e) && QFileInfo(QDir(folder).filePath(e.path)).isFile())
                replaced << QDir(folder).filePath(e.path);
    } catch (const ZipError&) {
    }
    return replaced;
}

RestoreOutcome RestoreArchive(const RestoreRequest& request, const RestoreProgress& progress) {
    auto stage = [&progress](double from, double to) -> RestoreProgress {
        if (!progress) return {};
        return [progress, from, to](double f) { progress(f < 0 ? -1 : from + (to - from) * f); };
    };
    const QString folder = QDir::cleanPath(QDir().absoluteFilePath(request.folder));
    const QString userFolder = request.userFolder.isEmpty()
                                   ? QString()
                                   : QDir::cleanPath(QDir().absoluteFilePath(request.userFolder));
    const std::vector<ArchiveEntry> entries = ListArchive(request.zipPath);

    std::vector<const ArchiveEntry*> databases;
    bool userEntries = false;
    for (const ArchiveEntry& e : entries) {
        if (isDatabase(e)) databases.push_back(&e);
        if ((e.path + '/').startsWith(kUserEntryPrefix)) userEntries = true;
        // The user's database folder is the catalogue's, which only the checked entries reach.
        if ((e.path + '/').startsWith(kUserEntryPrefix + QStringLiteral("db/")))
            throw ZipError(ZIP_ER_INCONS,
                           ArdelText("errCartellaDb",
                                     QStringLiteral("The archive entry '%1' would replace a file of the "
                                                    "database folder unchecked; nothing was restored."))
                               .arg(e.path));
    }
    if (databases.empty())
        throw ZipError(
            ZIP_ER_INCONS,
            ArdelText("errNonBackup", QStringLiteral("'%1' is not a backup of the catalogue: it holds "
                                                     "no catalogue database (.mdb). Nothing was "
                                                     "restored."))
                .arg(QDir::toNativeSeparators(request.zipPath)));
    if (userEntries && userFolder.isEmpty())
        throw ZipError(ZIP_ER_INCONS,
                       ArdelText("errSenzaCartellaUtente",
                                 QStringLiteral("The archive holds a user's folder, but no user's folder "
                                                "was given to restore it into. Nothing was restored.")));

    CheckRoomFor(entries, folder);

    // Every catalogue the restore would replace is locked before anything is written: a program that
    // has one open makes the restore fail at once.
    std::vector<store::DatabaseUseLock> locks;
    for (const ArchiveEntry* e : databases)
        locks.push_back(store::DatabaseUseLock::Exclusive(folder + '/' + e->path));

    const bool folderExisted = QFileInfo(folder).isDir();
    const QString staging = folder + '/' + kStaging;
    const auto clearUp = [&] {
        QDir(staging).removeRecursively();
        if (!folderExisted) QDir().rmdir(folder);  // made for this restore, and empty again
    };
    if (!frame::CreatePrivateFolder(folder)) throw cannotWrite(folder, systemReason());
    QDir(staging).removeRecursively();  // left by a restore that was killed
    RestoreOutcome outcome;
    try {
        if (!frame::CreatePrivateFolder(staging)) throw cannotWrite(staging, systemReason());
        UnzipArchive(request.zipPath, staging, stage(0, 0.7));

        for (size_t i = 0; i < databases.size(); ++i) {
            const QString name = databases[i]->path;
            try {
                checkStagedDatabase(staging + '/' + name, name, request.password);
            } catch (const store::DbError& e) {
                store::Connection::ReleaseAll();
                throw ZipError(
                    e.number(),
                    ArdelText("errNonCatalogo",
                              QStringLiteral("The archive's %1 is not a catalogue that opens with the "
                                             "catalogue password, or it is damaged (%2). Nothing was "
                                             "restored."))
                        .arg(name, e.description()));
            }
            if (progress) progress(0.7 + 0.2 * double(i + 1) / double(databases.size()));
        }

        std::vector<Move> moves;
        for (const ArchiveEntry& e : entries) {
            if (e.folder) continue;
            Move m;
            m.staged = staging + '/' + e.path;
            m.database = isDatabase(e);
            m.target = e.path.startsWith(kUserEntryPrefix)
                           ? userFolder + '/' + e.path.mid(kUserEntryPrefix.size())
                           : folder + '/' + e.path;
            moves.push_back(m);
        }
        const QString date = QDate::currentDate().toString(Qt::ISODate);
        const QString oldFolder = staging + QStringLiteral("/.old");
        if (!frame::CreatePrivateFolder(oldFolder)) throw cannotWrite(oldFolder, systemReason());
        std::vector<Move> done;
        try {
            for (Move& m : moves) {
                place(m, date, oldFolder + '/' + QString::number(done.size()), request.password);
                done.push_back(m);
            }
        } catch (...) {
            putBack(done);
            throw;
        }
        frame::SyncToDisk(folder);
        if (!userFolder.isEmpty()) frame::SyncToDisk(userFolder);
        for (const Move& m : done)
            if (m.database && !m.saved.isEmpty()) outcome.kept << m.saved;
        outcome.files = int(done.size());
    } catch (...) {
        store::Connection::ReleaseAll();
        clearUp();
        throw;
    }
    QDir(staging).removeRecursively();
    if (progress) progress(1.0);
    return outcome;
}

}  // namespace maint
