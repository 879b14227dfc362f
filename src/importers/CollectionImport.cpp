/*
 * Imports Tellico and GCstar collections into the catalogue database. ReadCollectionFile picks the
 * reader by sniffing the start of the file. CollectionImport keeps the parsed file and one
 * ImportMapping per collection, whose category starts as ChooseCategory's choice. plan() opens the
 * database only to read existing duplicate keys and counts what would be imported. write() inserts
 * cards and their elements in one transaction and copies pictures into the category folders. Both
 * use the same title and duplicate rules.
 */
#include "CollectionImport.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

#include "CollectionKinds.h"
#include "GcstarReader.h"
#include "ImportTexts.h"
#include "TellicoReader.h"
#include "card/FileIntake.h"
#include "frame/Folders.h"
#include "frame/Paths.h"
#include "store/CardIndex.h"
#include "store/Connection.h"
#include "store/SqlText.h"
#include "store/TextKeys.h"

namespace importers {
namespace {

// The title of an entry as the mapping writes it (the field mapped to sMain1).
QString titleOf(const SourceEntry& e, const ImportMapping& m) {
    // Takes the first field mapped to the title column whose trimmed value is not empty, in the
    // mapping's field order; an entry with none yields the empty text, and plan and write skip it.
    for (const QString& f : m.fields())
        if (m.target(f) == m.titleColumn()) {
            const QString v = e.values.value(f).trimmed();
            if (!v.isEmpty()) return v;
        }
    return {};
}

// The generic columns of one entry, by the mapping. Two fields with one column are joined, except
// for the year, where the first one wins.
QHash<QString, QString> columnsOf(const SourceEntry& e, const ImportMapping& m) {
    QHash<QString, QString> out;
    for (const QString& f : m.fields()) {
        const QString column = m.target(f);
        // Values pass through StoredValue by their meaning first; an unmapped field or an empty
        // value adds nothing.
        const QString v = StoredValue(m.meaning(f), e.values.value(f).trimmed());
        if (column.isEmpty() || v.isEmpty()) continue;
        QString& slot = out[column];
        // Example: two author fields "A" and "B" on one column give "A; B"; two year fields, or
        // two title fields, keep the first value.
        if (slot.isEmpty())
            slot = v;
        else if (m.meaning(f) != Meaning::Year && column != m.titleColumn())
            slot += QStringLiteral("; ") + v;
    }
    return out;
}

qint64 maxId(store::Connection& c, const char* table) {
    const QByteArray sql = QByteArray("SELECT MAX([ID]) FROM [") + table + "]";
    sqlite3_stmt* s = c.Prepared(sql);
    qint64 id = 0;
    const int rc = sqlite3_step(s);
    // On an empty table MAX returns one row holding NULL, which reads as 0, so the first id handed
    // out is 1.
    if (rc == SQLITE_ROW) id = sqlite3_column_int64(s, 0);
    // The statement is reset before any throw, which leaves it ready for its next use.
    sqlite3_reset(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) c.Throw(rc);
    return id;
}

// The duplicate keys of the cards already in a category.
QSet<QString> existingKeys(store::Connection& c, int category, const QString& yearColumn) {
    QSet<QString> keys;
    // Without a year column the constant '' is selected, so every key ends with an empty year
    // part.
    const QString year = yearColumn.isEmpty() ? QStringLiteral("''") : '[' + yearColumn + ']';
    const QByteArray sql =
        QStringLiteral("SELECT [sMain1], %1 FROM [tblSchede] WHERE [IDCategoria] = ?1").arg(year).toUtf8();
    sqlite3_stmt* s = c.Prepared(sql);
    sqlite3_bind_int(s, 1, category);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        keys.insert(
            DuplicateKey(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)))));
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) c.Throw(rc);
    return keys;
}

void bindText(sqlite3_stmt* s, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed when this function
    // returns.
    sqlite3_bind_text(s, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void insertRow(store::Connection& c, const char* table, const QList<std::pair<QString, QVariant>>& values) {
    QStringList columns, marks;
    for (const auto& [column, value] : values) {
        columns << '[' + column + ']';
        marks << QStringLiteral("?");
    }
    const QByteArray sql = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                               .arg(QLatin1String(table), columns.join(", "), marks.join(", "))
                               .toUtf8();
    sqlite3_stmt* s = c.Prepared(sql);
    int i = 1;
    for (const auto& [column, value] : values) {
        // A null QVariant binds NULL, an Int or LongLong binds an integer, and anything else binds
        // its text form.
        if (value.isNull())
            sqlite3_bind_null(s, i);
        else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            sqlite3_bind_int64(s, i, value.toLongLong());
        else
            bindText(s, i, value.toString());
        ++i;
    }
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) c.Throw(rc);
}

// The picture files copied by one write, removed again unless the write commits.
class CopiedFiles {
public:
    // The files are removed unless keep() ran, so an exception or an early return in write deletes
    // them again.
    ~CopiedFiles() {
        if (!kept_)
            for (const QString& f : files_) QFile::remove(f);
    }
    // Takes `source` into the category folder; returns its stored path.
    QString take(const QString& source, int category) {
        const QString folder = frame::CategoryFolder(category);
        // On the first take for a category, the names already in its folder are listed in lower
        // case, so files that were there before are never recorded for removal.
        if (!known_.contains(category)) {
            QSet<QString> names;
            for (const QString& n : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                names.insert(n.toLower());
            known_.insert(category, names);
        }
        QString failure;
        const QString stored = card::TakeFileIntoFolder(source, folder, counters_[category], &failure);
        // A failed copy throws ImportError, which ends write and, with it, the cards inserted so
        // far.
        if (stored.isEmpty())
            throw ImportError(
                Say("errCopia", QStringLiteral("%1 cannot be copied into the category folder (%2)."))
                    .arg(QDir::toNativeSeparators(source), failure));
        const QString full = frame::NativePath(stored);
        const QString name = QFileInfo(full).fileName().toLower();
        // Only a name that was not seen before in the folder is recorded, so a stored path naming
        // an existing or already taken file is not deleted later.
        if (!known_[category].contains(name)) {
            known_[category].insert(name);
            files_ << full;
        }
        return stored;
    }
    void keep() { kept_ = true; }
    int count() const { return int(files_.size()); }

private:
    QStringList files_;
    QHash<int, QSet<QString>> known_;
    QHash<int, int> counters_;
    bool kept_ = false;
};

}  // namespace

QString DuplicateKey(const QString& title, const QString& year) {
    // Example: "  The  Wall " and " 1979" give FoldedText of "The Wall", then QChar(1), then the
    // year as StoredValue writes it; the separator keeps the title and the year from running
    // together.
    return QString::fromUtf8(store::FoldedText(title.simplified().toUtf8())) + QChar(1) +
           StoredValue(Meaning::Year, year.trimmed());
}

CollectionImport::CollectionImport(SourceFile file) : file_(std::move(file)) {
    for (const SourceCollection& c : file_.collections)
        mappings_ << ImportMapping(c, ChooseCategory(c).category);
}

void CollectionImport::setCategoryForAll(int category) {
    for (ImportMapping& m : mappings_) m.setCategory(category);
}

bool CollectionImport::pictureDecodes(const QString& path) const {
    auto it = decodes_.find(path);
    // Results are cached per path, so plan and write decode each picture at most once per import
    // object.
    if (it != decodes_.end()) return *it;
    QImageReader reader(path);
    // A picture counts as readable only when it is a file and decodes fully, not merely when its
    // format is recognised.
    const bool ok = QFileInfo(path).isFile() && reader.canRead() && !reader.read().isNull();
    decodes_.insert(path, ok);
    return ok;
}

QString CollectionImport::pictureProblem(const QString& path) const {
    if (path.isEmpty()) return {};
    // Only a path of the file system: a name starting with ":" would be taken for one of Qt's own
    // embedded files.
    if (!path.startsWith('/') || !QFileInfo(path).isFile())
        return Say("msgImmagineMancante", QStringLiteral("the picture \"%1\" is not found")).arg(path);
    if (!pictureDecodes(path))
        return Say("msgImmagineGuasta", QStringLiteral("the picture \"%1\" is not a readable picture"))
            .arg(QFileInfo(path).fileName());
    return {};
}

CollectionPlan CollectionImport::plan(int i, const QString& database, const QString& password) const {
    const SourceCollection& c = file_.collections[i];
    const ImportMapping& m = mappings_[i];
    const KindChoice kind = ChooseCategory(c);
    CollectionPlan p;
    p.title = c.title;
    p.kindName = kind.kindName;
    p.knownKind = kind.known;
    p.category = m.category();
    // A category outside 1 to 9 means nothing is imported; the reason given is one of these: a
    // kind that has a category but no choice was made, a known kind with no category, or an
    // unknown kind.
    if (p.category < 1 || p.category > 9) {
        p.category = 0;
        if (kind.category != 0)
            p.skipped << Say("msgNessunaScelta", QStringLiteral("Not imported: no category is chosen."));
        else
            p.skipped << (kind.known
                              ? Say("msgNessunaCategoria",
                                    QStringLiteral("Not imported: there is no category for %1 collections."))
                                    .arg(kind.kindName)
                              : Say("msgTipoSconosciuto",
                                    QStringLiteral("Not imported: the kind of collection \"%1\" is unknown."))
                                    .arg(kind.kindName));
        return p;
    }
    QStringList unmapped;
    for (const QString& f : m.fields())
        if (m.target(f).isEmpty()) unmapped << c.fieldTitle(f);
    if (!unmapped.isEmpty())
        p.skipped << Say("msgCampiNonImportati", QStringLiteral("Fields not imported: %1."))
                         .arg(unmapped.join(", "));
    auto conn = store::Connection::Open(database, password);
    const QSet<QString> existing = existingKeys(*conn, p.category, m.yearColumn());
    for (const SourceEntry& e : c.entries) {
        const QString title = titleOf(e, m);
        if (title.isEmpty()) {
            p.skipped << Say("msgSenzaTitolo", QStringLiteral("Entry %1 has no title: it is not imported."))
                             .arg(e.id);
            continue;
        }
        const auto columns = columnsOf(e, m);
        // Keys come from stored cards only, so two equal entries in the file are both counted; a
        // duplicate is always listed but counts as a card only when its import is asked for.
        if (existing.contains(DuplicateKey(title, columns.value(m.yearColumn())))) {
            p.duplicates << QStringLiteral("%1 (%2)").arg(title, columns.value(m.yearColumn()));
            p.duplicateIds << e.id;
            if (!m.importsDuplicate(e.id)) continue;
        }
        ++p.cards;
        // Only tracks are counted as elements here; pictures are counted separately.
        p.elements += int(e.tracks.size());
        QStringList pictures{e.cover};
        for (const SourcePicture& pic : e.pictures) pictures << pic.path;
        for (const QString& path : pictures) {
            if (path.isEmpty()) continue;
            // Each non-empty cover or picture path either counts as a picture to copy or adds a
            // skip line with the card's title.
            const QString problem = pictureProblem(path);
            if (problem.isEmpty())
                ++p.pictures;
            else
                p.skipped << QStringLiteral("\"%1\": %2").arg(title, problem);
        }
    }
    return p;
}

ImportOutcome CollectionImport::write(const QString& database, const QString& password,
                                      const ImportProgressFn& progress) const {
    ImportOutcome out;
    int total = 0;
    // total counts the entries of the collections that have a valid category, and serves as the
    // denominator for progress.
    for (int i = 0; i < count(); ++i)
        if (mappings_[i].category() >= 1 && mappings_[i].category() <= 9)
            total += int(file_.collections[i].entries.size());
    auto c = store::Connection::Open(database, password);
    CopiedFiles copied;  // declared before the transaction: the rollback comes first, then the files go
    store::Transaction t(c);
    // New ids continue from the current maxima and are handed out by pre-increment, so card and
    // element ids stay unique within this transaction.
    qint64 nextCard = maxId(*c, "tblSchede");
    qint64 nextElement = maxId(*c, "tblElementi");
    const QString today = store::DateToStored(QDate::currentDate());
    int done = 0;
    for (int i = 0; i < count(); ++i) {
        const SourceCollection& col = file_.collections[i];
        const ImportMapping& m = mappings_[i];
        const int category = m.category();
        if (category < 1 || category > 9) continue;
        // The keys are read again for each collection on the same connection, so cards inserted by
        // an earlier collection of the file into this category are among them.
        const QSet<QString> existing = existingKeys(*c, category, m.yearColumn());
        const TrackColumns tracks = TrackColumnsFor(category);
        for (const SourceEntry& e : col.entries) {
            if (++done % batch == 0) {
                store::RefreshCardIndex(*c);  // the commit has nothing left to do
                if (progress && !progress(done, total)) {
                    out = ImportOutcome{};
                    out.cancelled = true;
                    return out;  // rolled back; the copied files go
                }
            }
            const QString title = titleOf(e, m);
            if (title.isEmpty()) continue;
            const auto columns = columnsOf(e, m);
            // Checking importsDuplicate first avoids the key lookup; the outcome matches plan's
            // rule.
            if (!m.importsDuplicate(e.id) &&
                existing.contains(DuplicateKey(title, columns.value(m.yearColumn())))) {
                ++out.duplicatesSkipped;
                continue;
            }
            // The card id is fixed before the insert, so the elements below can point to it
            // through IDScheda.
            const qint64 id = ++nextCard;
            QList<std::pair<QString, QVariant>> row{{"ID", id}, {"IDCategoria", category}};
            for (auto it = columns.begin(); it != columns.end(); ++it) row.append({it.key(), it.value()});
            if (!e.cover.isEmpty() && pictureProblem(e.cover).isEmpty()) {
                row.append({"sMain2", copied.take(e.cover, category)});
                ++out.pictures;
            }
            const bool lent = !e.lentTo.isEmpty();
            // A card saved in the card window always holds a date in both loan groups.
            row.append({"bAltro8", qint64(lent ? -1 : 0)});
            row.append({"sAltro9", lent ? e.lentTo : QString()});
            row.append(
                {"dtAltro10", lent && e.lentUntil.isValid() ? store::DateToStored(e.lentUntil) : today});
            row.append({"bAltro11", qint64(0)});
            row.append({"sAltro12", QString()});
            row.append({"dtAltro13", today});
            row.append({"dtCaricamento", today});
            insertRow(*c, "tblSchede", row);
            ++out.cards;
            auto element = [&](int kind, const QStringList& cells, const QString& file) {
                QList<std::pair<QString, QVariant>> r{
                    {"ID", ++nextElement}, {"IDScheda", id}, {"IDTipo", kind}};
                // cells.value gives the empty text past the end of the list, so a picture's single
                // caption fills sElementi1 and the other six columns stay empty.
                for (int col = 1; col <= 7; ++col)
                    r.append({QStringLiteral("sElementi%1").arg(col), cells.value(col - 1)});
                r.append({"sFile", file});
                insertRow(*c, "tblElementi", r);
                ++out.elements;
            };
            for (const SourceTrack& tr : e.tracks) {
                QStringList cells(7);
                // TrackColumns holds 1-based cell positions, and 0 means the category has no such
                // column.
                if (tracks.title) cells[tracks.title - 1] = tr.title;
                if (tracks.artist) cells[tracks.artist - 1] = tr.artist;
                if (tracks.length) cells[tracks.length - 1] = tr.length;
                // Rows of kind 1 hold tracks; pictures below use kind 3 and carry the copied
                // file's stored path in sFile.
                element(1, cells, QString());
            }
            for (const SourcePicture& pic : e.pictures) {
                if (pictureProblem(pic.path).isEmpty()) {
                    element(3, {pic.caption}, copied.take(pic.path, category));
                    ++out.pictures;
                }
            }
        }
    }
    // The commit comes before keep(): if Commit throws, the copied files are still removed.
    c->NoteWrite();
    t.Commit();
    copied.keep();
    // A final progress call reports completion; its answer is ignored because the data is already
    // committed.
    if (progress) progress(total, total);
    return out;
}

SourceFile ReadCollectionFile(const QString& path, const ReadLimits& limits) {
    QFile f(path);
    OpenForReading(f, path);
    // Only the first 64 KiB are read to choose a reader, and the file is then closed so that the
    // chosen reader can open it itself.
    const QByteArray head = f.peek(64 * 1024);
    f.close();
    // A zip signature, a tellico root or a bookcase root means Tellico; this is tested first, so
    // the GCstar "<collection" marker is looked for only when none of these is found.
    if (head.startsWith(QByteArray("PK\x03\x04", 4)) || head.contains("<tellico") ||
        head.contains("<bookcase"))
        return ReadTellicoFile(path, limits);
    if (head.contains("<collection")) return ReadGcstarFile(path, limits);
    throw ImportError(
        Say("errFormatoSconosciuto", QStringLiteral("%1 is neither a Tellico nor a GCstar file."))
            .arg(QDir::toNativeSeparators(path)));
}

}  // namespace importers
