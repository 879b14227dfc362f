/*
 * Parses Tellico's XML document in one streaming pass into SourceCollection values.
 * TellicoParser::run checks the root and hands each <collection> to collection(). That method
 * dispatches <fields>, <entry>, <images> and <borrowers> to their readers. Once the collection
 * ends, it drops track and picture fields from the field list, turns every picture id into a local
 * file and attaches loans by entry id. The types declared in <fields> go into tables_ and
 * imageFields_ and steer how entry values read afterwards are stored. ReadTellicoFile tells a ZIP
 * archive from a bare document and chooses where pictures are searched.
 */
#include "TellicoReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include "BoundedXml.h"
#include "ImportTexts.h"
#include "TellicoArchive.h"

namespace importers {
namespace {

// Tellico's field types that need more than plain text.
constexpr int kTableType = 8;
constexpr int kImageType = 10;

// A loan as <borrowers> gives it, held per entry id until the collection has been read.
struct Loan {
    QString to;
    QDate until;
};

// xml_ is a reference, so the QXmlStreamReader must outlive the parser; the names, folders and
// limits are copies.
class TellicoParser {
public:
    TellicoParser(QXmlStreamReader& xml, const QString& shownName, const QStringList& folders,
                  const QString& unpackInto, const ReadLimits& limits)
        : xml_(xml), shownName_(shownName), folders_(folders), unpackInto_(unpackInto), limits_(limits) {}

    QList<SourceCollection> run() {
        QList<SourceCollection> out;
        bool sawRoot = false;
        // The first start element is the root. `continue` without skipping steps into it, so later
        // calls return the root's children until it ends.
        while (xml_.readNextStartElement()) {
            if (!sawRoot) {
                // Both "tellico" and "bookcase" roots are accepted; any other first element
                // refuses the file.
                if (xml_.name() != QLatin1String("tellico") && xml_.name() != QLatin1String("bookcase"))
                    throw ImportError(Say("errNonTellico", QStringLiteral("%1 is not a Tellico collection."))
                                          .arg(shownName_));
                sawRoot = true;
                continue;  // into the root
            }
            if (xml_.name() == QLatin1String("collection"))
                out << collection();
            else
                xml_.skipCurrentElement();
        }
        // Malformed XML also ends the loop as false; hasError tells that apart from a normal end.
        if (xml_.hasError()) ThrowXmlError(xml_, shownName_);
        // A document with no element at all has no root and is refused as well.
        if (!sawRoot)
            throw ImportError(
                Say("errNonTellico", QStringLiteral("%1 is not a Tellico collection.")).arg(shownName_));
        return out;
    }

private:
    SourceCollection collection() {
        SourceCollection c;
        c.program = QStringLiteral("Tellico");
        c.kind = xml_.attributes().value("type").toString();
        c.title = xml_.attributes().value("title").toString();
        // Both maps are only applied after the whole collection is read, so <images> and
        // <borrowers> may come before or after the entries that name them.
        QHash<QString, QString> pictureFiles;  // id -> local file
        QHash<QString, Loan> loans;            // entry id -> loan
        while (xml_.readNextStartElement()) {
            const auto name = xml_.name();
            if (name == QLatin1String("fields")) {
                fields(c);
            } else if (name == QLatin1String("entry")) {
                // Checked before the entry is read, so a collection keeps at most maxEntries
                // entries and the next one throws.
                if (c.entries.size() >= limits_.maxEntries)
                    throw ImportError(Say("errTroppeSchede", QStringLiteral("%1 holds more than %2 entries."))
                                          .arg(shownName_)
                                          .arg(limits_.maxEntries));
                c.entries << entry(c);
            } else if (name == QLatin1String("images")) {
                images(pictureFiles);
            } else if (name == QLatin1String("borrowers")) {
                borrowers(loans);
            } else {
                xml_.skipCurrentElement();
            }
        }
        if (xml_.hasError()) ThrowXmlError(xml_, shownName_);
        // Tracks become elements and pictures picture files: they are not fields to map.
        c.fields.removeIf(
            [this](const SourceField& f) { return isTrackField(f.name) || imageFields_.contains(f.name); });
        // Cover and picture values still hold picture ids here. picturePath turns each into a
        // local file, or into a bare name when none is found.
        for (SourceEntry& e : c.entries) {
            e.cover = picturePath(e.cover, pictureFiles);
            for (SourcePicture& p : e.pictures) p.path = picturePath(p.path, pictureFiles);
            if (loans.contains(e.id)) {
                e.lentTo = loans[e.id].to;
                e.lentUntil = loans[e.id].until;
            }
        }
        return c;
    }

    void fields(SourceCollection& c) {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("field")) {
                const QString name = xml_.attributes().value("name").toString();
                const int type = xml_.attributes().value("type").toInt();
                // Nameless and "_default" fields are left out. A field without a title gets its
                // name as title through noteField.
                if (!name.isEmpty() && name != QLatin1String("_default")) {
                    c.noteField(name, xml_.attributes().value("title").toString());
                    // Type is read with toInt, so a missing or non-numeric type gives 0 and marks
                    // the field as neither table nor image.
                    if (type == kTableType) tables_.insert(name);
                    if (type == kImageType) imageFields_.insert(name);
                }
            }
            // Called for every child, so the loop stays at the level of <fields>' children and
            // ignores anything inside a <field>.
            xml_.skipCurrentElement();
        }
    }

    // One value: plain text, or a table row of <column> elements joined by "::".
    QString value(const QString& field) {
        QStringList columns;
        QString text;
        // Starts just after the field's start tag. Element children are cells read whole by
        // ReadBoundedText, and loose text is gathered under the same bound. The first end tag met
        // is therefore the field's own.
        while (!xml_.atEnd()) {
            const auto t = xml_.readNext();
            if (t == QXmlStreamReader::StartElement) {
                columns << ReadBoundedText(xml_, limits_, field);
            } else if (t == QXmlStreamReader::Characters) {
                // Checked before appending, so the text never grows past maxFieldChars characters.
                if (text.size() + xml_.text().size() > limits_.maxFieldChars)
                    ThrowTooLong(xml_, limits_, field);
                text += xml_.text();
            } else if (t == QXmlStreamReader::EndElement) {
                break;
            }
        }
        // Cells win over loose text: <column>A</column><column>B</column> gives "A::B", and any
        // text between them is dropped.
        return columns.isEmpty() ? text.trimmed() : columns.join(QStringLiteral("::"));
    }

    bool isTrackField(const QString& field) const {
        // "track" always counts. Another field counts only when it is declared a table and its
        // name starts with "track": a table "track2" does, a text field "track2" does not.
        return field == QLatin1String("track") || (tables_.contains(field) && field.startsWith("track"));
    }

    void addValue(SourceEntry& e, SourceCollection& c, const QString& field, const QString& v) {
        // Empty values are dropped before the field is noted, so an undeclared field that only
        // ever holds empty values never enters the field list.
        if (v.isEmpty()) return;
        // Undeclared fields are added with their name as title. Track and picture fields are kept
        // out, as collection() removes them from the list anyway.
        if (!isTrackField(field) && !imageFields_.contains(field)) c.noteField(field);
        if (isTrackField(field)) {
            // The row "Intro::Band::3:45" becomes title Intro, artist Band and length 3:45.
            // Missing columns come out empty, because value() past the end of a list gives an
            // empty string.
            const QStringList parts = v.split(QStringLiteral("::"));
            e.tracks << SourceTrack{parts.value(0).trimmed(), parts.value(1).trimmed(),
                                    parts.value(2).trimmed()};
            return;
        }
        // The cover is kept apart from the other pictures as an id; collection() turns it into a
        // file.
        if (field == QLatin1String("cover")) {
            e.cover = v;
            return;
        }
        if (imageFields_.contains(field)) {
            e.pictures << SourcePicture{v, c.fieldTitle(field)};
            return;
        }
        QString shown = v;
        // A table value, or any value holding "::", shows its first column with the rest in
        // brackets and empty columns dropped. "Alice::::Lead" splits to Alice, empty and Lead, and
        // becomes "Alice (Lead)".
        if (tables_.contains(field) || shown.contains(QStringLiteral("::"))) {
            QStringList parts = shown.split(QStringLiteral("::"));
            parts.removeAll(QString());
            shown = parts.value(0);
            if (parts.size() > 1)
                shown += QStringLiteral(" (") + parts.mid(1).join(QStringLiteral(", ")) + ')';
        }
        // Repeated values of one field are joined by "; ". The check throws before the joined text
        // would pass maxFieldChars.
        QString& slot = e.values[field];
        if (slot.size() + shown.size() > limits_.maxFieldChars) ThrowTooLong(xml_, limits_, field);
        slot = slot.isEmpty() ? shown : slot + QStringLiteral("; ") + shown;
    }

    SourceEntry entry(SourceCollection& c) {
        SourceEntry e;
        e.id = xml_.attributes().value("id").toString();
        while (xml_.readNextStartElement()) {
            const QString outer = xml_.name().toString();
            // A plural container (<authors>) holds its values as singular elements (<author>).
            bool plural = false;
            QString text;
            // Any element inside makes this child a plural container whose inner elements are
            // values of their own, and later loose text is ignored. Without inner elements, the
            // gathered text is the value. value() consumes each inner element through its end tag,
            // so the end tag met here is the child's own.
            while (!xml_.atEnd()) {
                const auto t = xml_.readNext();
                if (t == QXmlStreamReader::StartElement) {
                    plural = true;
                    const QString inner = xml_.name().toString();
                    addValue(e, c, inner, value(inner));
                } else if (t == QXmlStreamReader::Characters && !plural) {
                    if (text.size() + xml_.text().size() > limits_.maxFieldChars)
                        ThrowTooLong(xml_, limits_, outer);
                    text += xml_.text();
                } else if (t == QXmlStreamReader::EndElement) {
                    break;
                }
            }
            // A container stores nothing under its own name.
            // <authors><author>A</author><author>B</author></authors> stores "A; B" under
            // "author".
            if (!plural) addValue(e, c, outer, text.trimmed());
        }
        return e;
    }

    void images(QHash<QString, QString>& files) {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("image")) {
                xml_.skipCurrentElement();
                continue;
            }
            const QString id = xml_.attributes().value("id").toString();
            ReadLimits pictureLimits = limits_;
            // Base64 text is about a third larger than its bytes, with some room added. With the
            // 32 MB default the bound is 44739242 + 4096 characters, about 42.7 MB.
            pictureLimits.maxFieldChars = limits_.maxPictureBytes * 4 / 3 + 4096;
            const QString data = ReadBoundedText(xml_, pictureLimits, id).trimmed();
            // An image is written only when its text is not empty, its id is a plain file name
            // without folder separators and a folder to write into was given. Any other image is
            // passed over, and its id is later resolved like any other.
            if (data.isEmpty() || !SafeRelativeName(id) || id.contains('/') || id.contains('\\') ||
                unpackInto_.isEmpty())
                continue;
            const QByteArray bytes = QByteArray::fromBase64(data.toLatin1());
            QDir().mkpath(unpackInto_ + QStringLiteral("/embedded"));
            QFile out(unpackInto_ + QStringLiteral("/embedded/") + id);
            // A picture that cannot be written in full stays out of the map, so its id falls back
            // to the folder search in picturePath.
            if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size())
                files.insert(id, out.fileName());
        }
    }

    void borrowers(QHash<QString, Loan>& loans) {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("borrower")) {
                xml_.skipCurrentElement();
                continue;
            }
            const QString who = xml_.attributes().value("name").toString();
            while (xml_.readNextStartElement()) {
                if (xml_.name() != QLatin1String("loan")) {
                    xml_.skipCurrentElement();
                    continue;
                }
                // The due date comes first. Without a valid one the loan date is used, and with
                // neither the date stays invalid.
                QDate until = QDate::fromString(xml_.attributes().value("dueDate").toString(), Qt::ISODate);
                if (!until.isValid())
                    until = QDate::fromString(xml_.attributes().value("loanDate").toString(), Qt::ISODate);
                const QString entryId = ReadBoundedText(xml_, limits_, QStringLiteral("loan")).trimmed();
                // Keyed by entry id: when several loans name one entry, the last one read wins.
                loans.insert(entryId, Loan{who, until});
            }
        }
    }

    // The local file of a picture id: one unpacked or embedded, else one in the folders beside.
    QString picturePath(const QString& id, const QHash<QString, QString>& embedded) const {
        if (id.isEmpty()) return {};
        // A picture embedded in the document or unpacked wins over a file of the same id in the
        // folders.
        if (embedded.contains(id)) return embedded.value(id);
        // bare is the id's last path part, with either separator: "C:\pics\a.png" gives "a.png".
        const QString bare = QString(id).replace('\\', '/').section('/', -1);
        // An id with folder parts, or one SafeRelativeName rejects, is never joined to a folder;
        // only its bare name is returned.
        if (!SafeRelativeName(id) || id.contains('/') || id.contains('\\')) return bare;
        // Folders are tried in the order given, and the first that holds a file of that name wins.
        for (const QString& folder : folders_) {
            const QString candidate = QDir(folder).filePath(id);
            if (QFileInfo(candidate).isFile()) return candidate;
        }
        return bare;  // not found, a bare name: the plan reports it
    }

    QXmlStreamReader& xml_;
    QString shownName_;
    QStringList folders_;
    QString unpackInto_;
    ReadLimits limits_;
    // Seeded so that "track" reads as a table and "cover" as a picture even when <fields> declares
    // neither.
    QSet<QString> tables_{QStringLiteral("track")};
    QSet<QString> imageFields_{QStringLiteral("cover")};
};

}  // namespace

QList<SourceCollection> ReadTellicoXml(QIODevice& device, const QString& shownName,
                                       const QStringList& pictureFolders, const QString& unpackInto,
                                       const ReadLimits& limits) {
    // The size check runs before the parser is built, so an oversized document fails before any
    // XML is read.
    CheckDocumentSize(device, shownName, limits);
    QXmlStreamReader xml(&device);
    TellicoParser parser(xml, shownName, pictureFolders, unpackInto, limits);
    return parser.run();
}

SourceFile ReadTellicoFile(const QString& path, const ReadLimits& limits) {
    SourceFile file;
    file.path = path;
    const QFileInfo info(path);
    // The temporary folder is made for every file, archive or not, because embedded pictures are
    // written into it too. SourceFile shares it, so its contents stay while any copy of the
    // SourceFile holds it.
    file.unpacked = std::make_shared<QTemporaryDir>();
    if (!file.unpacked->isValid())
        throw ImportError(Say("errCartellaTemporanea", QStringLiteral("No temporary folder can be made.")));
    QFile probe(path);
    OpenForReading(probe, path);
    // A ZIP file begins with the four bytes "PK\x03\x04". peek reads them without consuming them,
    // and the file is then closed and opened again by the reader that follows.
    const bool zip = probe.peek(4) == QByteArray("PK\x03\x04", 4);
    probe.close();
    if (zip) {
        const QString xmlPath = UnpackTellicoArchive(path, file.unpacked->path(), limits);
        QFile xml(xmlPath);
        // A failure to open the unpacked document still names the user's file, not the temporary
        // path.
        OpenForReading(xml, path);
        // An archive's pictures are searched only in its unpacked images/ folder.
        file.collections =
            ReadTellicoXml(xml, info.fileName(), {file.unpacked->path() + QStringLiteral("/images")},
                           file.unpacked->path(), limits);
    } else {
        QFile xml(path);
        OpenForReading(xml, path);
        const QDir beside = info.absoluteDir();
        // A bare document looks for pictures in "<name>_files" and then "images" beside it: for
        // /c/music.xml, that is /c/music_files and then /c/images.
        file.collections = ReadTellicoXml(
            xml, info.fileName(),
            {beside.filePath(info.completeBaseName() + QStringLiteral("_files")), beside.filePath("images")},
            file.unpacked->path(), limits);
    }
    return file;
}

}  // namespace importers
