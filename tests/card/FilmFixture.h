/*
 * Builds, in memory, a RIFF AVI file whose single video stream is Motion-JPEG, and writes it to
 * disk. The small helpers make little-endian integers, padded chunks and LIST blocks. jpegFrame
 * draws each frame, and mjpegAvi joins the headers, the frames and the idx1 index. The constants
 * are shared by the headers and the frames.
 */
#pragma once
// A small MJPEG film (an AVI file of JPEG frames drawn with Qt, three seconds long) written by a test
// itself, for the film player and the card's film list.

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

namespace filmfixture {

constexpr int kFrames = 30;
constexpr int kFps = 10;  // three seconds
constexpr int kWidth = 64;
constexpr int kHeight = 48;

inline QByteArray fourcc(const char* code) {
    return QByteArray(code, 4);
}

inline QByteArray le32(quint32 v) {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << v;
    return b;
}

inline QByteArray le16(quint16 v) {
    // In little-endian order the low two bytes come first, so cutting the 32-bit form gives the
    // 16-bit one.
    return le32(v).left(2);
}

inline QByteArray chunk(const char* id, QByteArray data) {
    const quint32 size = quint32(data.size());
    // RIFF pads chunk data to an even length, yet the size field keeps the unpadded length.
    if (data.size() % 2) data.append('\0');
    return fourcc(id) + le32(size) + data;
}

inline QByteArray list(const char* type, const QByteArray& body) {
    // The size counts the type code as well as the body.
    return fourcc("LIST") + le32(quint32(body.size() + 4)) + fourcc(type) + body;
}

inline QByteArray jpegFrame(int i) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // Hue steps by 12 degrees, so the 30 frames go once round the colour circle; the square moves
    // 2 pixels a frame and wraps at the width.
    image.fill(QColor::fromHsv((i * 12) % 360, 200, 220));
    QPainter p(&image);
    p.fillRect(i * 2 % kWidth, 10, 12, 12, Qt::black);
    p.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 60);
    return jpeg;
}

// A Motion-JPEG AVI: header list, stream list with its BITMAPINFOHEADER, the frames, and the index.
inline QByteArray mjpegAvi() {
    QByteArray movi, index;
    quint32 largest = 0;
    for (int i = 0; i < kFrames; ++i) {
        const QByteArray jpeg = jpegFrame(i);
        largest = std::max(largest, quint32(jpeg.size()));
        // The flag 0x10 marks a key frame; offsets count from the "movi" type code, so the first
        // frame sits at 4.
        index += fourcc("00dc") + le32(0x10) + le32(quint32(movi.size() + 4)) + le32(quint32(jpeg.size()));
        movi += chunk("00dc", jpeg);
    }
    // The frame time is in microseconds: 1000000 / 10 = 100000. Flag 0x10 says the file has an
    // index.
    const QByteArray avih = le32(1000000 / kFps) + le32(0) + le32(0) + le32(0x10) + le32(kFrames) + le32(0) +
                            le32(1) + le32(largest) + le32(kWidth) + le32(kHeight) + QByteArray(16, '\0');
    const QByteArray strh = fourcc("vids") + fourcc("MJPG") + le32(0) + le16(0) + le16(0) + le32(0) +
                            le32(1) + le32(kFps) + le32(0) + le32(kFrames) + le32(largest) +
                            le32(0xFFFFFFFF) + le32(0) + le16(0) + le16(0) + le16(kWidth) + le16(kHeight);
    // A BITMAPINFOHEADER is 40 bytes; the image takes width × height × 3 bytes at 24 bits.
    const QByteArray strf = le32(40) + le32(kWidth) + le32(kHeight) + le16(1) + le16(24) + fourcc("MJPG") +
                            le32(kWidth * kHeight * 3) + QByteArray(16, '\0');
    const QByteArray hdrl =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    const QByteArray body = fourcc("AVI ") + hdrl + list("movi", movi) + chunk("idx1", index);
    return fourcc("RIFF") + le32(quint32(body.size())) + body;
}

inline bool write(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

}  // namespace filmfixture
