#include "TextKeys.h"

#include "TextFold.h"

namespace store {
namespace {

// A number from 0 to 0x1FFFFF in the UTF-8 layout: longer forms start with larger bytes, so the byte
// order of two encodings is the order of their numbers.
void appendNumber(QByteArray& out, char32_t v) {
    if (v < 0x80) {
        out.append(char(v));
    } else if (v < 0x800) {
        out.append(char(0xC0 | (v >> 6)));
        out.append(char(0x80 | (v & 0x3F)));
    } else if (v < 0x10000) {
        out.append(char(0xE0 | (v >> 12)));
        out.append(char(0x80 | ((v >> 6) & 0x3F)));
        out.append(char(0x80 | (v & 0x3F)));
    } else {
        out.append(char(0xF0 | (v >> 18)));
        out.append(char(0x80 | ((v >> 12) & 0x3F)));
        out.append(char(0x80 | ((v >> 6) & 0x3F)));
        out.append(char(0x80 | (v & 0x3F)));
    }
}

}  // namespace

QByteArray SortKey(const char* utf8, int size) {
    QByteArray key;
    key.reserve(size * 2 + 1);
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8);
    const auto* end = begin + size;
    for (const unsigned char* p = begin; p < end;) appendNumber(key, BaseLetter(NextCodePoint(p, end)) + 1);
    key.append('\0');
    for (const unsigned char* p = begin; p < end;) {
        const char32_t c = NextCodePoint(p, end);
        // How far the case-free letter stands from its base letter: most letters have no accent (one
        // byte 0x02); a few stand below their base letter ("ǡ" below "ȧ"), so the sign comes first.
        const qint64 accent = qint64(FoldCase(c)) - qint64(BaseLetter(c));
        if (accent == 0) {
            key.append('\x02');
        } else {
            const quint32 biased = quint32(accent + 0x800000);
            key.append(accent < 0 ? '\x01' : '\x03');
            key.append(char(biased >> 16)).append(char((biased >> 8) & 0xFF)).append(char(biased & 0xFF));
        }
    }
    return key;
}

void AppendFoldedText(QByteArray& out, const char* utf8, int size) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    const auto* end = p + size;
    while (p < end) {
        if (*p < 0x80) {
            const char c = char(*p++);
            out.append(c >= 'A' && c <= 'Z' ? char(c + 32) : c);
        } else {
            appendNumber(out, FoldCase(NextCodePoint(p, end)));
        }
    }
}

}  // namespace store
