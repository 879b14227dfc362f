// The catalogue's LIKE patterns, statement text and dates.

#include <gtest/gtest.h>

#include "store/LikePattern.h"
#include "store/SqlText.h"
#include "store/TextFold.h"

namespace {

TEST(LikePattern, CasesOfTheCatalogueWildcards) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"*abc*", "xAbCx", true},
        {"*abc*", "ab c", false},
        {"*àè*", "CITTÀÈ", true},  // accented letters match without case
        {"*a*", "à", false},       // but accents count
        {"abc", "ABC", true},
        {"abc", "abcd", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"#1", "21", true},
        {"#1", "x1", false},
        {"[a-c]x", "Bx", true},
        {"[!a-c]x", "bx", false},
        {"[*]", "*", true},
        {"a[b", "a[b", true},  // an unclosed bracket stands for itself
        {"*", "", true},
        {"**", "anything", true},
        {"*x*y", "axbxcy", true},
        {"*x*y", "axbxcyz", false},
        {"*Beatles*", "The Beatles", true},
        {"", "", true},
        {"", "a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::LikePattern(c.pattern).matches(c.text), c.match) << c.pattern << " / " << c.text;
}

// Every pattern folds the same way: the search box's "*text*" (matched by a shortcut when the text is
// ASCII) and the same text written as one-letter sets "*[t][e][x][t]*" agree.
TEST(LikePattern, OneFoldingForEveryPattern) {
    struct Case {
        const char* text;
        const char* searched;
        bool match;
    } cases[] = {
        {"Baſs", "bass", true},  // long s folds to s
        {"Baſs", "BASS", true},
        {"bass", "baſs", true},           // ... in the pattern as well
        {"\u212Aelvin", "kelvin", true},  // Kelvin sign folds to k
        {"kelvin", "\u212Aelvin", true},
        {"\u212Bngstr\u00F6m", "\u00E5ngstr\u00F6m", true},  // Angstrom sign folds to a-ring
        {"Stra\u00DFe", "strasse", false},                   // one character never becomes two
        {"\xC1\x81"
         "BC",
         "abc", false},  // overlong "A" is no letter
        {"\xC0\xAF"
         "etc",
         "/etc", false},  // overlong "/"
        {"\xE0\x81\x81"
         "bc",
         "abc", false},                // three-byte overlong "A"
        {"\xED\xA0\x80x", "x", true},  // a surrogate is skipped as one unknown character
        {"\xFF"
         "abc\x80",
         "ABC", true},  // stray bytes around ASCII text
        {"Ünrock", "ROCK", true},
        {"CITTÀ", "città", true},
        {"città", "citta", false},  // accents count
    };
    auto sets = [](const std::string& s) {
        std::string out;
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        const auto* end = p + s.size();
        while (p < end) {
            const auto* start = p;
            store::NextCodePoint(p, end);
            out += '[' + std::string(reinterpret_cast<const char*>(start), size_t(p - start)) + ']';
        }
        return out;
    };
    for (const auto& c : cases) {
        const std::string searched = c.searched;
        for (const std::string& pattern : {"*" + searched + "*", "*" + sets(searched) + "*"}) {
            EXPECT_EQ(store::LikePattern(pattern).matches(c.text), c.match) << pattern << " / " << c.text;
        }
    }
}

TEST(TextOrder, CaseDoesNotCountAccentsSortBesideTheirLetter) {
    auto cmp = [](const char* a, const char* b) {
        return store::CompareText(a, int(strlen(a)), b, int(strlen(b)));
    };
    EXPECT_EQ(cmp("Rock", "rock"), 0);
    EXPECT_LT(cmp("Èco", "Zorro"), 0);
    EXPECT_GT(cmp("Èco", "Eco"), 0);
    EXPECT_LT(cmp("Eco", "Ecz"), 0);
    EXPECT_LT(cmp("ab", "abc"), 0);
}

TEST(SqlDate, WritesMonthDayYearAndDropsTheTime) {
    EXPECT_EQ(store::SqlDate(QDate(2004, 4, 3)), "#04/03/2004#");
    EXPECT_EQ(store::SqlDate(QDate(2004, 12, 1)), "#12/01/2004#");
    EXPECT_EQ(store::SqlDate(QDateTime(QDate(2004, 3, 9), QTime(18, 30))), "#03/09/2004#");
}

TEST(TranslateStatement, DateLiteralsOutsideQuotesOnly) {
    EXPECT_EQ(store::TranslateStatement("UPDATE [t] SET [d] = #04/03/2004# WHERE [ID] = 1"),
              "UPDATE [t] SET [d] = '2004-04-03' WHERE [ID] = 1");
    EXPECT_EQ(store::TranslateStatement("SELECT * FROM [t] WHERE [s] LIKE '*#04/03/2004#*'"),
              "SELECT * FROM [t] WHERE [s] LIKE '*#04/03/2004#*'");
    EXPECT_EQ(store::TranslateStatement("WHERE [d] < #3/9/2004 18:30#"), "WHERE [d] < '2004-03-09 18:30:00'");
    EXPECT_EQ(store::TranslateStatement("WHERE [d] = #13/45/2004#"), "WHERE [d] = #13/45/2004#");
}

// The catalogue's order is named wherever text is compared or sorted, and nowhere a name is defined
// or assigned.
TEST(TranslateStatement, TextColumnsCompareAndSortInTheCatalogueOrder) {
    struct Case {
        const char* statement;
        const char* engine;
    } cases[] = {
        {"SELECT * FROM [tblSchede] WHERE [IDCategoria] = 1 ORDER BY [sMain1] ASC",
         "SELECT * FROM [tblSchede] WHERE [IDCategoria] = 1 ORDER BY [sMain1] COLLATE TEXTORDER ASC"},
        {"SELECT * FROM [tblSchede] WHERE [sMain1] = 'a [sMain2] b'",
         "SELECT * FROM [tblSchede] WHERE [sMain1] COLLATE TEXTORDER = 'a [sMain2] b'"},
        {"SELECT DISTINCT [sAltro9] FROM [tblSchede] WHERE [sAltro9] <> ''",
         "SELECT DISTINCT [sAltro9] COLLATE TEXTORDER AS [sAltro9] FROM [tblSchede] WHERE [sAltro9] COLLATE "
         "TEXTORDER <> ''"},
        {"SELECT [sMain1], [ID] FROM [tblSchede]", "SELECT [sMain1], [ID] FROM [tblSchede]"},
        {"UPDATE [tblSchede] SET [sMain1] = 'x', [dtUltimo] = #04/03/2004# WHERE [sMain2] LIKE '*a*'",
         "UPDATE [tblSchede] SET [sMain1] = 'x', [dtUltimo] = '2004-04-03' WHERE [sMain2] COLLATE TEXTORDER "
         "LIKE '*a*'"},
        {" AND [ID] IN (SELECT [IDScheda] AS [ID] FROM [tblElementi]WHERE [sElementi1] LIKE '*x*')",
         " AND [ID] IN (SELECT [IDScheda] AS [ID] FROM [tblElementi]WHERE [sElementi1] COLLATE TEXTORDER "
         "LIKE '*x*')"},
        {"INSERT INTO [Elementi] ([ID], [sElementi1]) VALUES (1, 'where')",
         "INSERT INTO [Elementi] ([ID], [sElementi1]) VALUES (1, 'where')"},
        {"CREATE INDEX [ix] ON [tblSchede] ([IDCategoria], [sMain1])",
         "CREATE INDEX [ix] ON [tblSchede] ([IDCategoria], [sMain1])"},
        {"SELECT * FROM [t] WHERE [unterminated", "SELECT * FROM [t] WHERE [unterminated"},
    };
    for (const auto& c : cases) EXPECT_EQ(store::TranslateStatement(c.statement), c.engine) << c.statement;
}

}  // namespace
