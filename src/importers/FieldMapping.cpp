/*
 * Finds a field's meaning from its lower-cased name, then the meaning's generic column per
 * category from a fixed table. ImportMapping keeps, per collection, the fields in file order,
 * their meanings and the column each goes to. The constructor and setCategory both rebuild every
 * target through defaults(), so any setTarget choice made before setCategory is lost. The file
 * also holds the list of allowed target columns, the track element columns per category, and the
 * year taken out of a date.
 */
#include "FieldMapping.h"

#include <array>

#include <QRegularExpression>

namespace importers {
namespace {

struct Named {
    const char* field;
    Meaning meaning;
};

// Field names of both programs (Tellico's lower case names, GCstar's attribute and element names).
constexpr Named kNames[] = {
    {"title", Meaning::Title},
    {"name", Meaning::Title},
    {"artist", Meaning::Creator},
    {"author", Meaning::Creator},
    {"authors", Meaning::Creator},
    {"director", Meaning::Creator},
    {"writer", Meaning::Creator},
    {"writers", Meaning::Creator},
    {"genre", Meaning::Genre},
    {"medium", Meaning::Format},
    {"binding", Meaning::Format},
    {"format", Meaning::Format},
    {"year", Meaning::Year},
    {"pub_year", Meaning::Year},
    {"cr_year", Meaning::Year},
    {"date", Meaning::Year},
    {"release", Meaning::Year},
    {"publication", Meaning::Year},
    {"label", Meaning::Publisher},
    {"publisher", Meaning::Publisher},
    {"studio", Meaning::Publisher},
    {"comments", Meaning::Comments},
    {"comment", Meaning::Comments},
    {"plot", Meaning::Description},
    {"synopsis", Meaning::Description},
    {"description", Meaning::Description},
    {"nationality", Meaning::Country},
    {"country", Meaning::Country},
    {"origin", Meaning::Country},
    {"language", Meaning::Language},
    {"series", Meaning::Series},
    {"serie", Meaning::Series},
    {"origtitle", Meaning::OriginalTitle},
    {"original", Meaning::OriginalTitle},
    {"running-time", Meaning::Length},
    {"time", Meaning::Length},
    {"running", Meaning::Length},
    {"pages", Meaning::Length},
    {"isbn", Meaning::Number},
    {"scott", Meaning::Number},
    {"cast", Meaning::Cast},
    {"actors", Meaning::Cast},
};

// Per meaning, the column each category's label file gives it, categories 1 to 9 (records, books,
// VHS, DVD, data CDs, stamps, MP3 albums, singers and actors, writers); "" where the category has
// no place for it. A DVD's third description field counts its discs, so the medium has no place
// there; a data CD keeps its description with the comments.
struct MeaningColumns {
    Meaning meaning;
    std::array<const char*, 9> byCategory;
};

// clang-format off
constexpr MeaningColumns kColumns[] = {
    //                         records          books            VHS              DVD              data CDs         stamps           MP3 albums       singers          writers
    {Meaning::Creator,       {"sDescrizione1", "sDescrizione1", "sDescrizione1", "sDescrizione1", "",              "sDescrizione4", "sDescrizione1", "",              ""}},
    {Meaning::Genre,         {"sDescrizione2", "sDescrizione2", "sDescrizione2", "sDescrizione2", "sDescrizione2", "sDescrizione2", "sDescrizione2", "sDescrizione2", "sDescrizione2"}},
    {Meaning::Format,        {"sDescrizione3", "sDescrizione3", "sDescrizione3", "",              "sDescrizione3", "sDescrizione3", "",              "",              ""}},
    {Meaning::Length,        {"sDescrizione5", "sDescrizione5", "sDescrizione5", "sDescrizione5", "sDescrizione5", "",              "sDescrizione5", "",              ""}},
    {Meaning::Description,   {"sDescrizione7", "sDescrizione7", "sDescrizione7", "sDescrizione7", "sAggiunte1",    "sDescrizione7", "sDescrizione7", "sDescrizione7", "sDescrizione7"}},
    {Meaning::OriginalTitle, {"sPrincipali1",  "sPrincipali1",  "sPrincipali1",  "sPrincipali1",  "",              "",              "sPrincipali1",  "",              ""}},
    {Meaning::Country,       {"sPrincipali2",  "sPrincipali2",  "sPrincipali2",  "sPrincipali2",  "",              "sDescrizione1", "sPrincipali2",  "",              ""}},
    {Meaning::Year,          {"sPrincipali3",  "sPrincipali3",  "sPrincipali3",  "sPrincipali3",  "sPrincipali3",  "sPrincipali3",  "sPrincipali3",  "",              ""}},
    {Meaning::Publisher,     {"sPrincipali4",  "sPrincipali4",  "sPrincipali4",  "sPrincipali4",  "sDescrizione1", "sPrincipali4",  "sPrincipali4",  "",              ""}},
    {Meaning::Number,        {"sPrincipali5",  "sPrincipali5",  "",              "",              "sPrincipali5",  "sPrincipali2",  "",              "",              ""}},
    {Meaning::Language,      {"sPrincipali6",  "sPrincipali6",  "sPrincipali6",  "sPrincipali6",  "sPrincipali6",  "",              "sPrincipali6",  "",              ""}},
    {Meaning::Series,        {"sPrincipali8",  "sPrincipali8",  "sPrincipali8",  "sPrincipali8",  "sPrincipali8",  "",              "sPrincipali8",  "",              ""}},
    {Meaning::Comments,      {"sAggiunte1",    "sAggiunte1",    "sAggiunte1",    "sAggiunte1",    "sAggiunte1",    "sAggiunte1",    "sAggiunte1",    "sAggiunte1",    "sAggiunte1"}},
    {Meaning::Cast,          {"sAltro5",       "",              "sAltro5",       "sAltro5",       "",              "",              "sAltro5",       "",              ""}},
};
// clang-format on

}  // namespace

// `program` is not used. The name is lower-cased and must equal a table name exactly, so "Title"
// matches but "title2" gives None.
Meaning MeaningOf(const QString& /*program*/, const QString& field) {
    const QString name = field.toLower();
    for (const Named& n : kNames)
        if (name == QLatin1String(n.field)) return n.meaning;
    return Meaning::None;
}

QString DefaultColumn(int category, Meaning meaning) {
    // Title goes to sMain1 in every category, before the range check. An out-of-range category, a
    // meaning without a row, or an empty cell gives an empty column.
    if (meaning == Meaning::Title) return QStringLiteral("sMain1");
    if (category < 1 || category > 9) return {};
    for (const MeaningColumns& m : kColumns)
        if (m.meaning == meaning) return QString::fromLatin1(m.byCategory[category - 1]);
    return {};
}

const QStringList& TargetColumns() {
    // Built once, on the first call: sMain1 followed by 7+11+1+9+16+7 numbered columns, 52 in all.
    static const QStringList columns = [] {
        QStringList out{QStringLiteral("sMain1")};
        const std::pair<const char*, int> sections[] = {{"sDescrizione", 7}, {"sPrincipali", 11},
                                                        {"sAggiunte", 1},    {"sGiudizi", 9},
                                                        {"sTecnici", 16},    {"sAltro", 7}};
        for (const auto& [prefix, count] : sections)
            for (int i = 1; i <= count; ++i) out << QString::fromLatin1(prefix) + QString::number(i);
        return out;
    }();
    return columns;
}

TrackColumns TrackColumnsFor(int category) {
    // The numbers are element columns for title, artist and length, where 0 means none. VHS and
    // DVD tracks therefore get no artist.
    switch (category) {
        case 1:
            return {1, 2, 4};  // Title, Artist, Composer, Length
        case 7:
            return {1, 3, 4};  // Title, Album - year, Artist, Size - length
        case 3:
        case 4:
            return {1, 0, 3};  // Scene, Counter, Length
        default:
            return {1, 2, 3};
    }
}

QString StoredValue(Meaning meaning, const QString& value) {
    if (meaning != Meaning::Year) return value;
    // Takes the first standalone group of four digits: "12/05/1998" gives "1998" and "2001-03-04"
    // gives "2001". "19985" has no such group and stays as it is.
    static const QRegularExpression year(QStringLiteral("\\b(\\d{4})\\b"));
    const auto m = year.match(value);
    return m.hasMatch() ? m.captured(1) : value;
}

ImportMapping::ImportMapping(const SourceCollection& collection, int category) : category_(category) {
    for (const SourceField& f : collection.fields) {
        fields_ << f.name;
        meanings_.insert(f.name, MeaningOf(collection.program, f.name));
    }
    defaults();
}

void ImportMapping::setCategory(int category) {
    category_ = category;
    defaults();
}

void ImportMapping::setTarget(const QString& field, const QString& column) {
    // A field not in the collection is ignored. So is a column that is neither empty nor one of
    // TargetColumns, and the field then keeps its previous target.
    if (!fields_.contains(field)) return;
    if (column.isEmpty() || TargetColumns().contains(column)) targets_.insert(field, column);
}

void ImportMapping::defaults() {
    // Every field gets an entry, empty when it has no meaning, when its meaning is already taken,
    // or when the category has no column for it. A meaning counts as taken only once a column was
    // found for it.
    targets_.clear();
    // A meaning goes to one field only: the first field of the file that has it (so Tellico's
    // publication year wins over the copyright year that follows it).
    QSet<Meaning> taken;
    for (const QString& f : fields_) {
        const Meaning m = meanings_.value(f);
        const QString column =
            m == Meaning::None || taken.contains(m) ? QString() : DefaultColumn(category_, m);
        if (!column.isEmpty()) taken.insert(m);
        targets_.insert(f, column);
    }
}

QString ImportMapping::yearColumn() const {
    // The first Year field with a non-empty target wins, even when the user chose that target.
    // Otherwise the result is the category's default Year column, which is empty only where the
    // category has none.
    for (const QString& f : fields_)
        if (meanings_.value(f) == Meaning::Year && !targets_.value(f).isEmpty()) return targets_.value(f);
    return DefaultColumn(category_, Meaning::Year);
}

}  // namespace importers
