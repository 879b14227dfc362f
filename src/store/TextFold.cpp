/*
 * Case folding, base letters, UTF-8 decoding, and the text comparison that connections use as a
 * collation. Two tables are built once, on first use, for code points below 0x250. Past that
 * range, both FoldCase and BaseLetter fold case through Qt and keep accents. CompareText decodes
 * both texts in step, lets the first base-letter difference decide, and otherwise falls back on
 * the first accent difference.
 */
#include "TextFold.h"

#include <QChar>
#include <QString>
#include <array>

namespace store {
namespace {

// Each of the two tables holds 0x250 = 592 entries.
constexpr char32_t kTableSize = 0x250;  // Latin-1 and the Latin extensions cover the catalogue's texts

struct FoldTables {
    std::array<char32_t, kTableSize> fold{};
    std::array<char32_t, kTableSize> base{};
    FoldTables() {
        for (char32_t c = 0; c < kTableSize; ++c) {
            fold[c] = QChar::toCaseFolded(c);
            char32_t b = fold[c];
            // A canonical decomposition begins with its base letter: "é" becomes "e" plus a
            // combining accent, so its base is 'e'. Compatibility decompositions keep the folded
            // letter.
            const QString decomposed = QChar(char16_t(b)).decomposition();
            if (!decomposed.isEmpty() && QChar::decompositionTag(b) == QChar::Canonical)
                b = QChar::toCaseFolded(char32_t(decomposed.at(0).unicode()));
            base[c] = b;
        }
        base[0xDF] = 's';  // sharp s sorts with s
    }
};

const FoldTables& tables() {
    static const FoldTables t;
    return t;
}

}  // namespace

char32_t NextCodePoint(const unsigned char*& p, const unsigned char* end) {
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        // A continuation byte, or a byte from 0xF8 up, starts no sequence and reads as itself.
        return c;
    }
    for (int i = 0; i < extra; ++i) {
        // A cut-off sequence consumes only the continuation bytes read so far.
        if (p >= end || (*p & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    // An overlong form ("C1 81" for "A"), a surrogate or a value past Unicode is no character: it must
    // not pass for the letter it spells.
    static constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    // For "C1 81" the value is (1 << 6) | 1 = 0x41, which is below the two-byte minimum 0x80, so
    // the result is U+FFFD.
    if (cp < kShortest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0xFFFD;
    return cp;
}

char32_t FoldCase(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c < kTableSize) return tables().fold[c];
    return QChar::toCaseFolded(c);
}

char32_t BaseLetter(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c < kTableSize) return tables().base[c];
    // Past the table, the base letter is only the case-folded letter: accents are not removed.
    return QChar::toCaseFolded(c);
}

int CompareText(const void* a, int aSize, const void* b, int bSize) {
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    const unsigned char* ea = pa + aSize;
    const unsigned char* eb = pb + bSize;
    int accentOrder = 0;  // the first accent difference decides when the base letters are equal
    while (pa < ea && pb < eb) {
        const char32_t ca = NextCodePoint(pa, ea);
        const char32_t cb = NextCodePoint(pb, eb);
        // Equal code points skip folding. Case differences never set accentOrder, so "E" and "e"
        // compare equal.
        if (ca == cb) continue;
        const char32_t ba = BaseLetter(ca), bb = BaseLetter(cb);
        if (ba != bb) return ba < bb ? -1 : 1;
        if (accentOrder == 0) {
            const char32_t fa = FoldCase(ca), fb = FoldCase(cb);
            // "école" against "ecole" has equal base letters throughout; é (0xE9) above e (0x65)
            // gives 1.
            if (fa != fb) accentOrder = fa < fb ? -1 : 1;
        }
    }
    // A text that runs on wins over any accent difference: "é" sorts before "ea".
    if (pa < ea) return 1;
    if (pb < eb) return -1;
    return accentOrder;
}

}  // namespace store
