#pragma once
// A collection as another catalogue program keeps it, read into plain values: its kind, its fields
// and its entries with their tracks, pictures and loan. The readers (TellicoReader.h, GcstarReader.h)
// fill it; the mapping (FieldMapping.h) and the import (CollectionImport.h) read it.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace importers {

struct SourceField {
    QString name;   // as the file names it ("artist", "pub_year")
    QString title;  // as the program shows it ("Artist"); the name when the file gives none
};

struct SourceTrack {
    QString title;
    QString artist;
    QString length;
};

struct SourcePicture {
    QString path;     // a local file (inside the collection's folder or unpacked from its archive), or
                      // the bare name of a picture that was not found there
    QString caption;  // the field it came from ("Back cover")
};

struct SourceEntry {
    QString id;
    QHash<QString, QString> values;  // field name -> value; several values joined by "; "
    QList<SourceTrack> tracks;
    QString cover;  // local picture file, or empty
    QList<SourcePicture> pictures;
    QString lentTo;  // empty when the item is at home
    QDate lentUntil;
};

struct SourceCollection {
    QString program;  // "Tellico" or "GCstar"
    QString kind;     // the file's own kind: "4" for a Tellico music collection, "GCfilms"
    QString title;
    QList<SourceField> fields;  // every field the file declares or uses, in file order
    QList<SourceEntry> entries;
    bool hasField(const QString& name) const;
    QString fieldTitle(const QString& name) const;
    void noteField(const QString& name, const QString& title = {});
};

struct SourceFile {
    QString path;
    QList<SourceCollection> collections;
    // Pictures unpacked from an archive live here as long as the file is in use.
    std::shared_ptr<QTemporaryDir> unpacked;
};

// A file that cannot be read: the message the user reads (already in the user's language).
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Bounds that keep a hostile or broken file from exhausting memory.
struct ReadLimits {
    qint64 maxDocumentBytes = qint64(128) << 20;  // the XML document
    qint64 maxFieldChars = qint64(1) << 20;       // one value
    qint64 maxPictureBytes = qint64(32) << 20;    // one picture
    qint64 maxPicturesBytes = qint64(2) << 30;    // all the pictures of an archive
    int maxEntries = 1000000;
};

}  // namespace importers
