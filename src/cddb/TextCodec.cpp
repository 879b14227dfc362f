/*
 * Chooses between UTF-8 and Windows-1252 when reading CDDB bytes, and writes text as ISO-8859-1
 * only when every character fits.
 */
#include "TextCodec.h"

#include <QStringDecoder>

#include "frame/Cp1252.h"

namespace cddb {

bool IsValidUtf8(const char* data, qsizetype size) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(data, size));
    return !decoder.hasError();
}

QString DecodeUtf8Or1252(const char* data, qsizetype size) {
    if (!data || size <= 0) return {};
    // When a byte order mark is present but the bytes after it are not valid UTF-8, the whole
    // buffer, mark included, is read as Windows-1252.
    if (size >= 3 && QByteArrayView(data, 3) == QByteArrayView("\xEF\xBB\xBF", 3)) {
        if (IsValidUtf8(data + 3, size - 3)) return QString::fromUtf8(data + 3, size - 3);
    } else if (IsValidUtf8(data, size)) {
        return QString::fromUtf8(data, size);
    }
    return frame::fromCp1252(data, size);
}

bool EncodeLatin1(const QString& text, QByteArray* bytes) {
    // Every character is checked before anything is written, so bytes stays as it was on failure.
    for (QChar c : text)
        if (c.unicode() > 0xFF) return false;
    *bytes = text.toLatin1();
    return true;
}

}  // namespace cddb
