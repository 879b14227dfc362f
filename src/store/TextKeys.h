#pragma once
// Stored forms of a text that let the engine order and search without the program's own functions:
// a sort key whose plain byte order is the catalogue's text order, and the folded text that a search
// for "*text*" finds by a plain byte search.

#include <QByteArray>
#include <QString>

namespace store {

// The key of a UTF-8 text: comparing two keys byte by byte gives what CompareText gives for the
// texts (0 for texts that differ only in case). The base letters come first, each as its code point
// plus one in the UTF-8 layout (which keeps the order of numbers), then a 0 byte, which is smaller
// than any letter, so a text sorts before the longer texts it begins. The accents follow, one per
// letter, each in a form whose byte order is the order of the accents' distances from the base letter.
QByteArray SortKey(const char* utf8, int size);
inline QByteArray SortKey(const QByteArray& utf8) {
    return SortKey(utf8.constData(), int(utf8.size()));
}

// The text with the case of every letter removed (accents stay), in UTF-8: what a search compares.
// Appended to `out`. Never holds the byte 0xFF, which therefore separates texts joined in one value.
void AppendFoldedText(QByteArray& out, const char* utf8, int size);
inline QByteArray FoldedText(const QByteArray& utf8) {
    QByteArray out;
    AppendFoldedText(out, utf8.constData(), int(utf8.size()));
    return out;
}
inline constexpr char kFoldedSeparator = char(0xFF);

}  // namespace store
