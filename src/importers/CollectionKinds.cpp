/*
 * Maps a collection's program and kind to a catalogue category through a fixed table that must
 * match both strings exactly. The music and video kinds carry negative markers that are settled by
 * counting what the entries name as their medium. A pair not in the table yields category 0, known
 * false, and the collection's own kind as its name.
 */
#include "CollectionKinds.h"

namespace importers {
namespace {

struct Kind {
    const char* program;
    const char* kind;
    const char* name;
    int category;  // 0: none; -1: music by medium; -2: video by medium
};

// Negative markers, so they cannot be taken for the categories 1 to 9 that the table otherwise
// holds.
constexpr int kMusic = -1;
constexpr int kVideo = -2;

// Tellico numbers its collection types; GCstar names its models.
constexpr Kind kKinds[] = {
    {"Tellico", "1", "Custom", 0},
    {"Tellico", "2", "Book", 2},
    {"Tellico", "3", "Video", kVideo},
    {"Tellico", "4", "Music", kMusic},
    {"Tellico", "5", "Bibliography", 2},
    {"Tellico", "6", "Comic Book", 2},
    {"Tellico", "7", "Wine", 0},
    {"Tellico", "8", "Coin", 0},
    {"Tellico", "9", "Stamp", 6},
    {"Tellico", "10", "Trading Card", 0},
    {"Tellico", "11", "Video Game", 0},
    {"Tellico", "12", "File Catalog", 5},
    {"Tellico", "13", "Board Game", 0},
    {"GCstar", "GCfilms", "GCfilms", kVideo},
    {"GCstar", "GCmusics", "GCmusics", kMusic},
    {"GCstar", "GCbooks", "GCbooks", 2},
    {"GCstar", "GCcomics", "GCcomics", 2},
    {"GCstar", "GCperiodicals", "GCperiodicals", 2},
    {"GCstar", "GCstamps", "GCstamps", 6},
    {"GCstar", "GCsoftware", "GCsoftware", 5},
    {"GCstar", "GCTVseries", "GCTVseries", 0},
    {"GCstar", "GCTVepisodes", "GCTVepisodes", 0},
    {"GCstar", "GCgames", "GCgames", 0},
    {"GCstar", "GCboardgames", "GCboardgames", 0},
    {"GCstar", "GCcoins", "GCcoins", 0},
    {"GCstar", "GCwines", "GCwines", 0},
    {"GCstar", "GCminicars", "GCminicars", 0},
    {"GCstar", "GCbuildingtoys", "GCbuildingtoys", 0},
    {"GCstar", "GCsmartphones", "GCsmartphones", 0},
    {"GCstar", "GCgadgets", "GCgadgets", 0},
};

// The medium most entries name, in lower case.
int byMedium(const SourceCollection& c, const QString& special, int ifSpecial, int otherwise) {
    // An entry whose medium and format are both blank is not counted. A tie goes to `otherwise`,
    // and so does a collection with no counted entries; 3 "mp3" entries against 2 others gives
    // `ifSpecial`.
    int special_ = 0, other = 0;
    for (const SourceEntry& e : c.entries) {
        // The two values are joined so that either one may carry the word. The test is a
        // lower-case substring match, so "MP3 CD" counts as special.
        const QString medium = (e.values.value("medium") + ' ' + e.values.value("format")).toLower();
        if (medium.trimmed().isEmpty()) continue;
        (medium.contains(special) ? special_ : other)++;
    }
    return special_ > other ? ifSpecial : otherwise;
}

}  // namespace

KindChoice ChooseCategory(const SourceCollection& collection) {
    for (const Kind& k : kKinds) {
        if (collection.program != QLatin1String(k.program) || collection.kind != QLatin1String(k.kind))
            continue;
        KindChoice choice{k.category, true, QString::fromLatin1(k.name)};
        // Music resolves to 7 (MP3 albums) when most media say mp3, else to 1 (records); video
        // resolves to 3 (VHS) when most say vhs, else to 4 (DVD).
        if (k.category == kMusic) choice.category = byMedium(collection, QStringLiteral("mp3"), 7, 1);
        if (k.category == kVideo) choice.category = byMedium(collection, QStringLiteral("vhs"), 3, 4);
        return choice;
    }
    return KindChoice{0, false, collection.kind};
}

}  // namespace importers
