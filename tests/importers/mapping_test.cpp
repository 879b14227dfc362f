// The categories of the other programs' kinds and the generic fields of their fields.

#include <gtest/gtest.h>

#include "importers/CollectionKinds.h"
#include "importers/FieldMapping.h"

using namespace importers;

namespace {

// Builds a collection of the given program and kind with one entry per medium value; Tellico
// entries keep that value under "medium", entries of any other program under "format".
SourceCollection collection(const QString& program, const QString& kind, const QStringList& media = {}) {
    SourceCollection c;
    c.program = program;
    c.kind = kind;
    for (const QString& m : media) {
        SourceEntry e;
        e.values.insert(program == "Tellico" ? "medium" : "format", m);
        c.entries << e;
    }
    return c;
}

}  // namespace

// Each case gives a program, a kind and the media of its entries, and expects a category and
// whether the kind is recognised. Tellico kind 4 and GCmusics depend on the media: CD or Vinyl
// give 1, and MP3 values give 7. Kind 3 with two VHS and one DVD gives 3, while DVD and Blu-ray,
// or no media at all, give 4. Category 0 with known true is a recognised kind that is left out.
// Category 0 with known false is a kind that is not recognised.
TEST(CollectionKinds, EachKindGoesToItsCategoryOrIsSkipped) {
    struct Case {
        const char* program;
        const char* kind;
        QStringList media;
        int category;
        bool known;
    };
    const Case cases[] = {
        {"Tellico", "4", {"Compact Disc", "Vinyl"}, 1, true},
        {"Tellico", "4", {"MP3", "mp3 files", "Compact Disc"}, 7, true},
        {"Tellico", "2", {}, 2, true},
        {"Tellico", "5", {}, 2, true},
        {"Tellico", "6", {}, 2, true},
        {"Tellico", "3", {"VHS", "VHS", "DVD"}, 3, true},
        {"Tellico", "3", {"DVD", "Blu-ray"}, 4, true},
        {"Tellico", "3", {}, 4, true},
        {"Tellico", "9", {}, 6, true},
        {"Tellico", "12", {}, 5, true},
        {"Tellico", "7", {}, 0, true},   // wine
        {"Tellico", "8", {}, 0, true},   // coins
        {"Tellico", "13", {}, 0, true},  // board games
        {"Tellico", "99", {}, 0, false},
        {"GCstar", "GCfilms", {"VHS"}, 3, true},
        {"GCstar", "GCfilms", {"DVD"}, 4, true},
        {"GCstar", "GCmusics", {"CD"}, 1, true},
        {"GCstar", "GCmusics", {"MP3"}, 7, true},
        {"GCstar", "GCbooks", {}, 2, true},
        {"GCstar", "GCcomics", {}, 2, true},
        {"GCstar", "GCwines", {}, 0, true},
        {"GCstar", "GCsomething", {}, 0, false},
    };
    // All cases run in one test, so program and kind are streamed after each expectation to name
    // the case that failed.
    for (const Case& c : cases) {
        const KindChoice k = ChooseCategory(collection(c.program, c.kind, c.media));
        EXPECT_EQ(k.category, c.category) << c.program << ' ' << c.kind;
        EXPECT_EQ(k.known, c.known) << c.program << ' ' << c.kind;
    }
}

// Each case maps one source field under one category and checks the column it lands in. The same
// field can land differently by category: Tellico's medium goes to sDescrizione3 in categories 1
// and 3, but is not imported in 4 or 7.
TEST(FieldMapping, FieldsGoToTheColumnsTheirCategoryGivesTheirMeaning) {
    struct Case {
        const char* program;
        const char* field;
        int category;
        const char* column;  // "" = not imported
    };
    const Case cases[] = {
        {"Tellico", "title", 1, "sMain1"},
        {"Tellico", "artist", 1, "sDescrizione1"},
        {"Tellico", "genre", 1, "sDescrizione2"},
        {"Tellico", "medium", 1, "sDescrizione3"},
        {"Tellico", "year", 1, "sPrincipali3"},
        {"Tellico", "label", 1, "sPrincipali4"},
        {"Tellico", "comments", 1, "sAggiunte1"},
        {"Tellico", "rating", 1, ""},
        {"Tellico", "medium", 7, ""},  // the MP3 albums' third field is their folder
        {"Tellico", "author", 2, "sDescrizione1"},
        {"Tellico", "binding", 2, "sDescrizione3"},
        {"Tellico", "pages", 2, "sDescrizione5"},
        {"Tellico", "plot", 2, "sDescrizione7"},
        {"Tellico", "pub_year", 2, "sPrincipali3"},
        {"Tellico", "publisher", 2, "sPrincipali4"},
        {"Tellico", "isbn", 2, "sPrincipali5"},
        {"Tellico", "language", 2, "sPrincipali6"},
        {"Tellico", "series", 2, "sPrincipali8"},
        {"Tellico", "keyword", 2, ""},
        {"Tellico", "director", 4, "sDescrizione1"},
        {"Tellico", "running-time", 4, "sDescrizione5"},
        {"Tellico", "nationality", 4, "sPrincipali2"},
        {"Tellico", "studio", 4, "sPrincipali4"},
        {"Tellico", "cast", 4, "sAltro5"},
        {"Tellico", "medium", 3, "sDescrizione3"},
        {"Tellico", "medium", 4, ""},
        {"Tellico", "country", 6, "sDescrizione1"},
        {"Tellico", "scott", 6, "sPrincipali2"},
        {"GCstar", "director", 3, "sDescrizione1"},
        {"GCstar", "date", 4, "sPrincipali3"},
        {"GCstar", "time", 4, "sDescrizione5"},
        {"GCstar", "synopsis", 4, "sDescrizione7"},
        {"GCstar", "actors", 4, "sAltro5"},
        {"GCstar", "original", 4, "sPrincipali1"},
        {"GCstar", "release", 1, "sPrincipali3"},
        {"GCstar", "origin", 1, "sPrincipali2"},
        {"GCstar", "authors", 2, "sDescrizione1"},
        {"GCstar", "publication", 2, "sPrincipali3"},
        {"GCstar", "seen", 4, ""},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh collection that notes only this field, so no other field can take
        // the column first.
        SourceCollection col;
        col.program = c.program;
        col.noteField(c.field);
        const ImportMapping m(col, c.category);
        EXPECT_EQ(m.target(c.field), QString::fromLatin1(c.column))
            << c.program << ' ' << c.field << ' ' << c.category;
    }
}

// Both pub_year and cr_year carry a year. The first one noted takes sPrincipali3 and the later one
// is left out. A manual choice holds until the category changes: setCategory(4) drops the keyword
// choice and the blanked pub_year, and both go back to their defaults.
TEST(FieldMapping, TheFirstYearWinsAChangedFieldStaysAndAnotherCategoryResets) {
    SourceCollection c;
    c.program = "Tellico";
    for (const char* f : {"title", "pub_year", "cr_year", "keyword"}) c.noteField(f);
    ImportMapping m(c, 2);
    EXPECT_EQ(m.target("pub_year"), "sPrincipali3");
    EXPECT_EQ(m.target("cr_year"), "");
    m.setTarget("keyword", "sTecnici3");
    m.setTarget("pub_year", "");
    // A column name outside the known set is not kept, so cr_year stays unmapped.
    m.setTarget("cr_year", "no such column");
    EXPECT_EQ(m.target("keyword"), "sTecnici3");
    EXPECT_EQ(m.target("pub_year"), "");
    EXPECT_EQ(m.target("cr_year"), "");
    m.setCategory(4);
    EXPECT_EQ(m.target("keyword"), "");
    EXPECT_EQ(m.target("pub_year"), "sPrincipali3");
}

// For the Year meaning, the year is taken out of a date: 25/05/1979 gives 1979. A bare year, or
// text without one, passes unchanged. Other meanings keep even a year-like value such as 1984.
TEST(FieldMapping, YearsComeOutOfDates) {
    EXPECT_EQ(StoredValue(Meaning::Year, "25/05/1979"), "1979");
    EXPECT_EQ(StoredValue(Meaning::Year, "1927"), "1927");
    EXPECT_EQ(StoredValue(Meaning::Year, "unknown"), "unknown");
    EXPECT_EQ(StoredValue(Meaning::Title, "1984"), "1984");
}
