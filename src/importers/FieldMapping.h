#pragma once
// How the fields of another program's collection become our generic fields. A field has a meaning
// (title, artist or author or director, year, ...), found from its name; each category puts each
// meaning into the generic column that its label file gives that meaning (the music category's
// "Year" is sPrincipali3, the books' "Author" sDescrizione1). The mapping of one collection starts
// from those defaults and may be changed per field: another generic column, or none (not imported).

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "SourceData.h"

namespace importers {

enum class Meaning {
    None,
    Title,
    Creator,  // artist, author, director
    Genre,
    Format,  // medium, binding
    Year,
    Publisher,  // label, publisher, studio
    Comments,
    Description,  // plot, synopsis
    Country,
    Language,
    Series,
    OriginalTitle,
    Length,  // running time, pages
    Number,  // ISBN, catalogue number
    Cast,
};

Meaning MeaningOf(const QString& program, const QString& field);
// The generic column of `meaning` in `category`, or empty when the category has none for it.
QString DefaultColumn(int category, Meaning meaning);
// The generic text columns a field may go to, in card order (sMain1, sDescrizione1 ... sAltro7).
const QStringList& TargetColumns();

// The element columns (1 to 7; 0 for none) of a track's title, artist and length in a category.
struct TrackColumns {
    int title = 1;
    int artist = 2;
    int length = 3;
};
TrackColumns TrackColumnsFor(int category);

// A value as it is stored for its meaning: a year out of a date for Year, the text otherwise.
QString StoredValue(Meaning meaning, const QString& value);

class ImportMapping {
public:
    ImportMapping() = default;
    ImportMapping(const SourceCollection& collection, int category);

    int category() const { return category_; }
    // Another category: the fields take that category's defaults again.
    void setCategory(int category);

    // The fields of the collection, in file order (loans, tracks and pictures are not fields).
    const QStringList& fields() const { return fields_; }
    // The column a field goes to; empty: not imported.
    QString target(const QString& field) const { return targets_.value(field); }
    void setTarget(const QString& field, const QString& column);
    Meaning meaning(const QString& field) const { return meanings_.value(field, Meaning::None); }
    // The column that holds the year, for the duplicate rule (empty when none does).
    QString yearColumn() const;
    QString titleColumn() const { return QStringLiteral("sMain1"); }

    bool importDuplicates = false;     // every likely duplicate is imported too (else skipped)
    QSet<QString> duplicatesToImport;  // the entries (by id) of likely duplicates imported one by one
    bool importsDuplicate(const QString& entryId) const {
        return importDuplicates || duplicatesToImport.contains(entryId);
    }

private:
    void defaults();
    int category_ = 0;
    QStringList fields_;
    QHash<QString, Meaning> meanings_;
    QHash<QString, QString> targets_;
};

}  // namespace importers
