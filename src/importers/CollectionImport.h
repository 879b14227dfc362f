#pragma once
// Bringing a read collection file into the catalogue. Per collection: the target category and the
// field mapping (FieldMapping.h), what will be written (cards, elements, pictures), what will be
// skipped and why, and the likely duplicates: a card whose title (folded as the catalogue folds it)
// and year match a card already in the same category. The write adds every card, its tracks and its
// pictures in one transaction, a batch at a time, with progress and Cancel; Cancel or any failure
// leaves the catalogue as it was and removes the picture files already copied into the category
// folders. Pictures are taken into the category folders as the card window takes them in.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "FieldMapping.h"
#include "SourceData.h"

namespace importers {

struct CollectionPlan {
    QString title;     // the collection's own title
    QString kindName;  // its kind as its program names it
    bool knownKind = false;
    int category = 0;          // 0: skipped
    int cards = 0;             // cards to write (likely duplicates counted only when they are imported)
    int elements = 0;          // tracks
    int pictures = 0;          // covers and other pictures that decode
    QStringList skipped;       // one line per thing left out, with its reason
    QStringList duplicates;    // the titles of the likely duplicates
    QStringList duplicateIds;  // their entries' ids, in the same order
};

struct ImportOutcome {
    int cards = 0;
    int elements = 0;  // tracks and picture elements
    int pictures = 0;  // picture files taken in
    int duplicatesSkipped = 0;
    bool cancelled = false;
};

// Told how many entries have been written out of how many; returns false to cancel.
using ImportProgressFn = std::function<bool(int done, int total)>;

class CollectionImport {
public:
    explicit CollectionImport(SourceFile file);

    const SourceFile& file() const { return file_; }
    int count() const { return int(file_.collections.size()); }
    const SourceCollection& collection(int i) const { return file_.collections[i]; }
    ImportMapping& mapping(int i) { return mappings_[i]; }
    const ImportMapping& mapping(int i) const { return mappings_[i]; }
    // Forces every collection into one category (the command line's --category).
    void setCategoryForAll(int category);

    // What the import of collection i will do, checked against the catalogue. Throws DbError.
    CollectionPlan plan(int i, const QString& database, const QString& password) const;

    // Writes every collection that has a category. Throws DbError (nothing written then) or
    // ImportError when a picture cannot be copied.
    ImportOutcome write(const QString& database, const QString& password,
                        const ImportProgressFn& progress = {}) const;

    // Entries written between two progress reports.
    int batch = 50;

private:
    bool pictureDecodes(const QString& path) const;
    QString pictureProblem(const QString& path) const;

    SourceFile file_;
    QList<ImportMapping> mappings_;
    mutable QHash<QString, bool> decodes_;
};

// The folded title and year that the duplicate rule compares.
QString DuplicateKey(const QString& title, const QString& year);

// Reads a Tellico (.tc, .xml) or GCstar (.gcs) file, by its contents. Throws ImportError.
SourceFile ReadCollectionFile(const QString& path, const ReadLimits& limits = {});

}  // namespace importers
