#include "Thumbnails.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTransform>
#include <QUrl>

namespace browser {

namespace {

// Falls back to ~/.cache when XDG_CACHE_HOME is unset, empty or relative; the size picks the
// "large" or "normal" subfolder.
QString cacheFolder(ThumbnailSize size) {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/thumbnails/") +
           (size == ThumbnailSize::Large ? QStringLiteral("large") : QStringLiteral("normal"));
}

// Turns a picture as a JPEG orientation says (the same steps the image reader takes).
QImage oriented(QImage image, QImageIOHandler::Transformations t) {
    if (t == QImageIOHandler::TransformationNone) return image;
    // In Qt, Rotate270 holds the mirror, flip and 90-degree bits together, so it is matched whole
    // and done as a single turn before the bits are tested one by one.
    if (t == QImageIOHandler::TransformationRotate270) return image.transformed(QTransform().rotate(270));
    // Mirroring and flipping come before the quarter turn, so an orientation that mirrors and
    // turns by 90 first mirrors and then turns.
    image = std::move(image).mirrored(t & QImageIOHandler::TransformationMirror,
                                      t & QImageIOHandler::TransformationFlip);
    if (t & QImageIOHandler::TransformationRotate90) image = image.transformed(QTransform().rotate(90));
    return image;
}

// Reading numbers of a TIFF structure in its byte order, within bounds.
struct Tiff {
    QByteArrayView data;
    bool little = true;
    // Once any read falls outside data, ok stays false, so a chain of reads needs one check at its
    // end.
    bool ok = true;
    quint32 read(qsizetype at, int bytes) {
        if (at < 0 || at + bytes > data.size()) {
            ok = false;
            return 0;
        }
        quint32 v = 0;
        // Builds the value from its most significant byte on, which in little-endian order is the
        // field's last byte: the bytes 2A 00 give 42.
        for (int i = 0; i < bytes; ++i) {
            const quint32 b = static_cast<unsigned char>(data[at + (little ? bytes - 1 - i : i)]);
            v = (v << 8) | b;
        }
        return v;
    }
};

// The EXIF block (from the TIFF header on) of a JPEG's APP1 segment.
QByteArray exifBlock(QFile& file) {
    const QByteArray head = file.read(2);
    // Without the start-of-image marker at the very start, no EXIF is looked for.
    if (head != QByteArray("\xFF\xD8", 2)) return {};
    // At most 32 segments are examined before giving up.
    for (int segments = 0; segments < 32; ++segments) {
        const QByteArray marker = file.read(4);
        if (marker.size() < 4 || static_cast<unsigned char>(marker[0]) != 0xFF) return {};
        const int type = static_cast<unsigned char>(marker[1]);
        // The two length bytes are big-endian and count themselves, so the segment's body is
        // length - 2 bytes.
        const int length =
            (static_cast<unsigned char>(marker[2]) << 8) | static_cast<unsigned char>(marker[3]);
        if (length < 2 || type == 0xDA || type == 0xD9) return {};  // the picture data starts: no EXIF
        // An APP1 segment without the "Exif" header has already been read past, and the walk goes
        // on with the next segment.
        if (type == 0xE1) {
            const QByteArray body = file.read(length - 2);
            if (body.startsWith(QByteArray("Exif\0\0", 6))) return body.mid(6);
        } else if (!file.seek(file.pos() + length - 2)) {
            return {};
        }
    }
    return {};
}

}  // namespace

QByteArray ThumbnailUri(const QString& absolutePath) {
    return QUrl::fromLocalFile(absolutePath).toEncoded();
}

QString ThumbnailPath(const QString& absolutePath, ThumbnailSize size) {
    const QByteArray md5 =
        QCryptographicHash::hash(ThumbnailUri(absolutePath), QCryptographicHash::Md5).toHex();
    return cacheFolder(size) + '/' + QString::fromLatin1(md5) + QStringLiteral(".png");
}

QImage ReadThumbnail(const QString& absolutePath, qint64 modified, ThumbnailSize size) {
    // The image reader's own text lookup splits keys at ":", so the texts are read from the picture.
    QImage thumb(ThumbnailPath(absolutePath, size), "png");
    if (thumb.isNull() ||
        thumb.text(QStringLiteral("Thumb::URI")) != QString::fromLatin1(ThumbnailUri(absolutePath)) ||
        thumb.text(QStringLiteral("Thumb::MTime")) != QString::number(modified))
        return {};
    return thumb;
}

bool WriteThumbnail(const QImage& picture, const QString& absolutePath, qint64 modified, ThumbnailSize size) {
    if (picture.isNull()) return false;
    // The enum's value is the side in pixels, 128 or 256.
    const int side = int(size);
    // Only a picture larger than the side in width or height is scaled, keeping its aspect ratio;
    // a smaller one is saved as it is.
    QImage thumb = picture.width() > side || picture.height() > side
                       ? picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                       : picture;
    thumb.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(ThumbnailUri(absolutePath)));
    thumb.setText(QStringLiteral("Thumb::MTime"), QString::number(modified));
    thumb.setText(QStringLiteral("Software"), QStringLiteral("Trovex2"));
    const QString folder = cacheFolder(size);
    // Makes the thumbnails folder, then its size subfolder, each set to owner-only read, write and
    // search; a failed mkpath ends the write.
    for (const QString& dir : {QFileInfo(folder).path(), folder}) {
        if (!QDir().mkpath(dir)) return false;
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // QSaveFile writes to a temporary file that only commit puts in place, so a failed save leaves
    // no partial PNG under the thumbnail's name.
    QSaveFile file(ThumbnailPath(absolutePath, size));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (!thumb.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QImage ExifThumbnail(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray exif = exifBlock(file);
    // Eight bytes are needed for the byte-order mark, the number 42 and the offset of the first
    // directory.
    if (exif.size() < 8) return {};
    Tiff tiff{QByteArrayView(exif)};
    if (exif.startsWith("MM"))
        tiff.little = false;
    else if (!exif.startsWith("II"))
        return {};
    if (tiff.read(2, 2) != 42) return {};
    // IFD0 is the photo's; the one after it (IFD1) describes the thumbnail.
    const quint32 ifd0 = tiff.read(4, 4);
    const quint32 entries0 = tiff.read(ifd0, 2);
    // A directory is a two-byte count and then 12-byte entries; the four bytes after the entries
    // give the next directory's offset, 0 when there is none.
    const quint32 ifd1 = tiff.read(qsizetype(ifd0) + 2 + 12 * qsizetype(entries0), 4);
    if (!tiff.ok || ifd1 == 0) return {};
    const quint32 entries1 = tiff.read(ifd1, 2);
    quint32 offset = 0, length = 0;
    // The loop stops at a failed read or after 256 entries, whatever count the directory claims.
    for (quint32 i = 0; i < entries1 && tiff.ok && i < 256; ++i) {
        const qsizetype entry = qsizetype(ifd1) + 2 + 12 * qsizetype(i);
        const quint32 tag = tiff.read(entry, 2);
        // Each entry's value sits 8 bytes into it; these two tags give the embedded JPEG's offset
        // and length.
        if (tag == 0x0201) offset = tiff.read(entry + 8, 4);
        if (tag == 0x0202) length = tiff.read(entry + 8, 4);
    }
    // The offsets count from the TIFF header, where exifBlock's result starts, so the slice is
    // checked against that block's size.
    if (!tiff.ok || offset == 0 || length == 0 || qsizetype(offset) + length > exif.size()) return {};
    QImage thumb = QImage::fromData(QByteArrayView(exif).sliced(offset, length), "JPEG");
    if (thumb.isNull()) return {};
    // The file is closed before the image reader opens the photo again to learn its orientation.
    file.close();
    QImageReader photo(path);
    return oriented(std::move(thumb), photo.transformation());
}

}  // namespace browser
