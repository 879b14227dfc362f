#pragma once
// Pictures kept by the freedesktop Thumbnail Managing Standard, shared with file managers: a PNG in
// $XDG_CACHE_HOME/thumbnails/normal/ (at most 128 pixels a side) or large/ (256), named by the MD5 of
// the file's URI, that names the file (Thumb::URI) and its time of change (Thumb::MTime). And the
// small picture that cameras embed in a JPEG's EXIF data, which can stand in while the photo decodes.
// All of these may run on any thread.

#include <QImage>
#include <QString>

namespace browser {

enum class ThumbnailSize { Normal = 128, Large = 256 };

// file:// URI of an absolute path, as the standard names it.
QByteArray ThumbnailUri(const QString& absolutePath);
// Where the thumbnail of that file is kept.
QString ThumbnailPath(const QString& absolutePath, ThumbnailSize size);

// The kept thumbnail when it names the file and its time of change (seconds); a null picture otherwise.
QImage ReadThumbnail(const QString& absolutePath, qint64 modified, ThumbnailSize size);
// Keeps a thumbnail of the file (scaled down to the size when larger); false when it cannot be written.
// The folders are made private to the user, and the file appears whole or not at all.
bool WriteThumbnail(const QImage& picture, const QString& absolutePath, qint64 modified, ThumbnailSize size);

// The thumbnail embedded in a JPEG's EXIF data, turned as the photo's orientation says; null when the
// file has none or it cannot be read.
QImage ExifThumbnail(const QString& path);

}  // namespace browser
