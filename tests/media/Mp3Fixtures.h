#pragma once
// Hand-made MP3 bytes for the reader's tests: frame headers, "Xing" frames, ID3 version 1 tags, and
// files made of a head, a zero-filled middle and a tail (large sizes cost no time or disk: the middle
// is a hole in the file).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>

namespace mp3fixtures {

// MPEG-1 Layer III, 128 kbit/s, 44100 Hz, joint stereo, no CRC, original.
constexpr uint32_t kMpeg1Layer3At128 = 0xFFFB9064;

inline QByteArray headerBytes(uint32_t header) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((header >> (24 - 8 * i)) & 0xFF);
    return b;
}

inline QByteArray bigEndian32(uint32_t value) {
    return headerBytes(value);
}

// A first frame carrying a "Xing" header after 32 bytes of side information.
inline QByteArray xingFrame(uint32_t header, uint32_t frames) {
    return headerBytes(header) + QByteArray(32, '\0') + "Xing" + bigEndian32(0x0F) + bigEndian32(frames) +
           QByteArray(64, '\0');
}

struct TagFields {
    QByteArray title = {};
    QByteArray artist = {};
    QByteArray album = {};
    QByteArray year = {};
    QByteArray comment = {};  // up to 30 bytes in a version 1.0 tag, 28 in version 1.1
    int track = -1;           // -1: version 1.0 (no track byte)
    uint8_t genre = 0;
};

inline void put(QByteArray& tag, int offset, const QByteArray& text, int size) {
    for (int i = 0; i < size && i < text.size(); ++i) tag[offset + i] = text[i];
}

// The 128 bytes of an ID3 version 1 (or 1.1, when a track is given) tag.
inline QByteArray id3v1(const TagFields& f) {
    QByteArray tag(128, '\0');
    put(tag, 0, "TAG", 3);
    put(tag, 3, f.title, 30);
    put(tag, 33, f.artist, 30);
    put(tag, 63, f.album, 30);
    put(tag, 93, f.year, 4);
    if (f.track >= 0) {
        put(tag, 97, f.comment, 28);
        tag[125] = '\0';
        tag[126] = char(f.track);
    } else {
        put(tag, 97, f.comment, 30);
    }
    tag[127] = char(f.genre);
    return tag;
}

// -- ID3 version 2 tags ------------------------------------------------------------------------------

// A size in the tags' "syncsafe" form: seven bits a byte.
inline QByteArray syncsafe(uint32_t size) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((size >> (21 - 7 * i)) & 0x7F);
    return b;
}

// Text encodings of the tags: 0 ISO-8859-1, 1 UTF-16 with a byte order mark, 2 UTF-16 big-endian
// without one (version 2.4), 3 UTF-8 (version 2.4).
inline QByteArray encodeText(int encoding, const QString& text) {
    switch (encoding) {
        case 0:
            return text.toLatin1();
        case 1: {
            QByteArray b("\xFF\xFE");
            for (QChar c : text) b += char(c.unicode() & 0xFF), b += char(c.unicode() >> 8);
            return b;
        }
        case 2: {
            QByteArray b;
            for (QChar c : text) b += char(c.unicode() >> 8), b += char(c.unicode() & 0xFF);
            return b;
        }
        default:
            return text.toUtf8();
    }
}

// One frame of a tag of the given major version (2: three-letter names and sizes; 3: plain sizes;
// 4: syncsafe sizes). `id` is the frame's name in that version.
inline QByteArray id3v2Frame(int major, const QByteArray& id, const QByteArray& payload) {
    if (major == 2) {
        const auto n = uint32_t(payload.size());
        return id + char((n >> 16) & 0xFF) + char((n >> 8) & 0xFF) + char(n & 0xFF) + payload;
    }
    const QByteArray size =
        major == 3 ? bigEndian32(uint32_t(payload.size())) : syncsafe(uint32_t(payload.size()));
    return id + size + QByteArray(2, '\0') + payload;
}

inline QByteArray id3v2Text(int major, const QByteArray& id, int encoding, const QString& text) {
    return id3v2Frame(major, id, char(encoding) + encodeText(encoding, text));
}

// A comment frame with an empty description.
inline QByteArray id3v2Comment(int major, int encoding, const QString& text) {
    const QByteArray end = encoding == 1 || encoding == 2 ? QByteArray(2, '\0') : QByteArray(1, '\0');
    const QByteArray bom = encoding == 1 ? QByteArray("\xFF\xFE") : QByteArray();
    return id3v2Frame(major, major == 2 ? "COM" : "COMM",
                      char(encoding) + QByteArray("eng") + bom + end + encodeText(encoding, text));
}

// A whole tag: header, frames, `padding` zero bytes, and a footer when `footer` (version 2.4).
inline QByteArray id3v2Tag(int major, const QByteArray& frames, int padding = 0, bool footer = false) {
    const QByteArray body = frames + QByteArray(padding, '\0');
    const char flags = footer ? char(0x10) : char(0);
    QByteArray tag = "ID3" + QByteArray(1, char(major)) + QByteArray(1, '\0') + flags +
                     syncsafe(uint32_t(body.size())) + body;
    if (footer)
        tag += "3DI" + QByteArray(1, char(major)) + QByteArray(1, '\0') + flags +
               syncsafe(uint32_t(body.size()));
    return tag;
}

// Writes head, zeros up to size - tail.size(), then tail. Returns false on any failure.
inline bool writeFile(const QString& path, const QByteArray& head, int64_t size = -1,
                      const QByteArray& tail = QByteArray()) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    if (file.write(head) != head.size()) return false;
    if (size >= 0) {
        if (size < head.size() + tail.size() || !file.resize(size - tail.size())) return false;
        if (!file.seek(size - tail.size())) return false;
    }
    return file.write(tail) == tail.size();
}

}  // namespace mp3fixtures
