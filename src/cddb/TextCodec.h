#pragma once
// The character sets of CDDB texts. A server at protocol level 6 and the folders other programs keep on
// this platform write UTF-8; a level-5 server and older folders write single-byte text (read as
// Windows-1252, which also covers ISO-8859-1). Bytes that are valid UTF-8 are taken as UTF-8: a
// single-byte text with accented letters is practically never valid UTF-8.

#include <QByteArray>
#include <QString>

namespace cddb {

bool IsValidUtf8(const char* data, qsizetype size);
// UTF-8 when the bytes are valid UTF-8 (a leading byte order mark dropped), else Windows-1252.
QString DecodeUtf8Or1252(const char* data, qsizetype size);
inline QString DecodeUtf8Or1252(const QByteArray& bytes) {
    return DecodeUtf8Or1252(bytes.constData(), bytes.size());
}

// The bytes of a text in ISO-8859-1; false (and nothing written) when a character has no code there.
bool EncodeLatin1(const QString& text, QByteArray* bytes);

}  // namespace cddb
