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
    qsizetype lastAccent = key.size();  // the key ends after the last accent written
    for (const unsigned char* p = begin; p < end;) {
        const char32_t c = NextCodePoint(p, end);
        // A case-free letter never stands below its base letter (a test walks every letter of the tables).
        const char32_t accent = FoldCase(c) - BaseLetter(c);
        appendNumber(key, accent);
        if (accent != 0) lastAccent = key.size();
    }
    key.truncate(lastAccent);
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
