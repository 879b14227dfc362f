#pragma once
// Texts a user can paste into a box that have broken programs of this kind: quotes and statement
// pieces, percent signs and placeholders, the store's pattern characters, markup, every kind of
// script, control characters and texts longer than a box takes. Shared by the tests of the windows
// that take them.

#include <QString>
#include <vector>

namespace testsupport {

inline QString repeated(const QString& piece, int times) {
    QString out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The nasty texts. `printable` texts must also appear in the PDF's text (pdftotext reads back what
// the fonts can show: no control characters, no emoji).
struct Nasty {
    const char* name;
    QString text;
    bool printable;
};

inline const std::vector<Nasty>& NastyInputs() {
    static const std::vector<Nasty> inputs = {
        {"quotes", QStringLiteral("It's \"quoted\" '' ; DROP TABLE [tblSchede]; --"), true},
        {"statement", QStringLiteral("x') ORDER BY [ID] ; SELECT 1 --"), true},
        {"percent", QStringLiteral("100% %sMain1% %lblMain1% %%ELE%% %bAltro8%"), true},
        {"pattern", QStringLiteral("*?[]# [a-z] [!x] #01/02/2003# *"), true},
        {"braces", QStringLiteral("{Schede.sMain2} {Page} {x"), true},
        {"markup", QStringLiteral("<b>bold</b> &amp; <script>x()</script> a<b"), true},
        {"greek", QStringLiteral("Αλφάβητο Ελληνικά"), true},
        {"cyrillic", QStringLiteral("Кириллица Ёё"), true},
        {"cjk", QStringLiteral("漢字 かな カナ"), true},
        {"emoji", QStringLiteral("Song 🎵 😀 𝄞"), false},
        {"combining", QStringLiteral("Cafe\u0301 n\u0303 A\u030A"), true},
        {"rtl", QStringLiteral("עברית العربية \u200Fmix"), true},
        {"latin1", QStringLiteral("àèéìòù ÄÖÜß ñ ç € – “x” … ſ K"), true},
        {"tab", QStringLiteral("a\tb\tc"), false},
        {"crlf", QStringLiteral("line1\r\nline2\nline3\rline4"), false},
        {"nul", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
        {"c0", QStringLiteral("x\x01\x07\x0b\x0c\x1b\x1fy\x7f"), false},
        {"c1", QStringLiteral("x\u0080\u0081\u0085\u009d\u009fy"), false},
        {"long_60", repeated("abcdefghij", 6), true},
        {"long_300", repeated("0123456789", 30), false},
    };
    return inputs;
}

}  // namespace testsupport
