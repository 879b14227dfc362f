/*
 * Parses a GCstar document with a streaming XML reader into one SourceCollection. The root must be
 * <collection>; each <item> becomes an entry and other top-level children are skipped. An item's
 * attributes give its id, loan, pictures and simple values, and its child elements give longer
 * values, line lists and tracks. Every text is checked against maxFieldChars and the entry count
 * against maxEntries, and failures are thrown as ImportError. Picture paths are resolved inside
 * the collection's folder only.
 */
#include "GcstarReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "BoundedXml.h"
#include "ImportTexts.h"

namespace importers {
namespace {

bool isCoverAttribute(const QString& name) {
    return name == QLatin1String("image") || name == QLatin1String("cover");
}
bool isPictureAttribute(const QString& name) {
    return isCoverAttribute(name) || name == QLatin1String("backpic") || name == QLatin1String("picture");
}

// A date as GCstar writes it: "dd/mm/yyyy", or an ISO date.
QDate gcstarDate(const QString& text) {
    // Tried as dd/MM/yyyy first, then as ISO. The result is an invalid QDate when neither format
    // fits.
    QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(text.trimmed(), Qt::ISODate);
    return d;
}

class GcstarParser {
public:
    GcstarParser(QXmlStreamReader& xml, const QString& shownName, const QString& folder, const QString& base,
                 const ReadLimits& limits)
        : xml_(xml), shownName_(shownName), folder_(folder), base_(base), limits_(limits) {}

    SourceCollection run() {
        // No start element means an empty or broken document; an XML error is reported before the
        // generic "not GCstar" error.
        if (!xml_.readNextStartElement()) {
            if (xml_.hasError()) ThrowXmlError(xml_, shownName_);
            notGcstar();
        }
        if (xml_.name() != QLatin1String("collection")) notGcstar();
        SourceCollection c;
        c.program = QStringLiteral("GCstar");
        // A missing type attribute gives an empty kind, which no row of the category table
        // matches.
        c.kind = xml_.attributes().value("type").toString();
        c.title = QFileInfo(shownName_).completeBaseName();
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("item")) {
                // Checked before the item is added, so exactly maxEntries items are accepted and
                // the next one throws.
                if (c.entries.size() >= limits_.maxEntries)
                    throw ImportError(Say("errTroppeSchede", QStringLiteral("%1 holds more than %2 entries."))
                                          .arg(shownName_)
                                          .arg(limits_.maxEntries));
                c.entries << item(c);
            } else {
                xml_.skipCurrentElement();
            }
        }
        if (xml_.hasError()) ThrowXmlError(xml_, shownName_);
        return c;
    }

private:
    [[noreturn]] void notGcstar() {
        throw ImportError(
            Say("errNonGcstar", QStringLiteral("%1 is not a GCstar collection.")).arg(shownName_));
    }

    void checkLength(const QString& field, qsizetype size) {
        if (size > limits_.maxFieldChars) ThrowTooLong(xml_, limits_, field);
    }

    SourceEntry item(SourceCollection& c) {
        SourceEntry e;
        const auto attributes = xml_.attributes();
        for (const QXmlStreamAttribute& a : attributes) {
            const QString name = a.name().toString();
            const QString v = a.value().toString().trimmed();
            checkLength(name, v.size());
            if (name == QLatin1String("id")) {
                e.id = v;
            } else if (name == QLatin1String("borrower")) {
                // An empty borrower or "none" in any case means the item is not lent.
                if (!v.isEmpty() && v.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0) e.lentTo = v;
            } else if (name == QLatin1String("lendDate")) {
                e.lentUntil = gcstarDate(v);
            } else if (isPictureAttribute(name)) {
                if (v.isEmpty()) continue;
                // The first image or cover attribute becomes the cover. A further cover attribute,
                // and every backpic or picture attribute, is added to the pictures under its
                // attribute name.
                if (isCoverAttribute(name) && e.cover.isEmpty())
                    e.cover = picturePath(v);
                else
                    e.pictures << SourcePicture{picturePath(v), name};
            } else if (!v.isEmpty()) {
                c.noteField(name);
                e.values.insert(name, v);
            }
        }
        while (xml_.readNextStartElement()) {
            const QString name = xml_.name().toString();
            QStringList lines;
            QString text;
            // Reads the child's content by hand: characters build `text`, each <line> is read by
            // line() and joined with "::", and any other element is read past. The loop stops at
            // the child's own end element.
            while (!xml_.atEnd()) {
                const auto t = xml_.readNext();
                if (t == QXmlStreamReader::StartElement) {
                    if (xml_.name() == QLatin1String("line"))
                        lines << line(name).join(QStringLiteral("::"));
                    else
                        ReadBoundedText(xml_, limits_, name);  // something unknown: read past it
                } else if (t == QXmlStreamReader::Characters) {
                    // The running total is checked before the text is appended.
                    checkLength(name, text.size() + xml_.text().size());
                    text += xml_.text();
                } else if (t == QXmlStreamReader::EndElement) {
                    break;
                }
            }
            if (name == QLatin1String("tracks")) {
                for (const QString& l : lines) {
                    // A leading number column is dropped and a two-column row gets an empty
                    // artist, so "1::Song::3:20" becomes Song, "", 3:20. Tracks are never noted as
                    // fields.
                    QStringList cols = l.split(QStringLiteral("::"));
                    bool numbered = false;
                    cols.value(0).toInt(&numbered);
                    if (numbered && cols.size() > 1) cols.removeFirst();
                    if (cols.size() == 2) cols.insert(1, QString());  // title, time
                    e.tracks << SourceTrack{cols.value(0).trimmed(), cols.value(1).trimmed(),
                                            cols.value(2).trimmed()};
                }
                continue;
            }
            QString v = text.trimmed();
            // Lines replace any plain text. Empty columns are removed, and a row is shown as its
            // first column with the rest in parentheses, so "Actor::Role" gives "Actor (Role)";
            // rows are joined with "; ".
            if (!lines.isEmpty()) {
                QStringList shown;
                for (const QString& l : lines) {
                    QStringList parts = l.split(QStringLiteral("::"));
                    parts.removeAll(QString());
                    if (parts.isEmpty()) continue;
                    QString s = parts.takeFirst();
                    if (!parts.isEmpty()) s += QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + ')';
                    shown << s;
                }
                v = shown.join(QStringLiteral("; "));
            }
            // Checked again, since the joined form can be longer than any part checked so far.
            checkLength(name, v.size());
            if (v.isEmpty()) continue;
            c.noteField(name);
            e.values.insert(name, v);
        }
        return e;
    }

    QStringList line(const QString& field) {
        QStringList cols;
        qsizetype total = 0;
        // Each child element is read as one column, and the running total of the trimmed columns
        // is checked.
        while (xml_.readNextStartElement()) {
            cols << ReadBoundedText(xml_, limits_, field).trimmed();
            total += cols.last().size();
            checkLength(field, total);
        }
        return cols;
    }

    // A picture inside the collection's folder, or its bare file name when none is found there.
    QString picturePath(const QString& given) const {
        if (folder_.isEmpty()) return QDir::fromNativeSeparators(given).section('/', -1);
        const QDir dir(folder_);
        const QString root = QDir::cleanPath(dir.absolutePath());
        QStringList candidates;
        const QString plain = QDir::fromNativeSeparators(given);
        // An absolute path counts only when it cleans to a path under the folder. Comparing
        // against root plus "/" keeps a sibling folder such as ".../coll2" from matching
        // ".../coll".
        if (QDir::isAbsolutePath(plain)) {
            const QString clean = QDir::cleanPath(plain);
            if (clean.startsWith(root + '/')) candidates << clean;
        } else if (SafeRelativeName(plain)) {
            candidates << dir.filePath(plain);
        }
        const QString name = plain.section('/', -1);
        // Then the file name is tried in "<base>_pictures/" and in "pictures/". The first
        // candidate that is an existing file wins.
        if (SafeRelativeName(name)) {
            candidates << dir.filePath(base_ + QStringLiteral("_pictures/") + name);
            candidates << dir.filePath(QStringLiteral("pictures/") + name);
        }
        for (const QString& c : candidates)
            if (QFileInfo(c).isFile()) return c;
        return name;  // not found: a bare name, never a file elsewhere on the machine
    }

    QXmlStreamReader& xml_;
    QString shownName_;
    QString folder_;
    QString base_;
    ReadLimits limits_;
};

}  // namespace

SourceCollection ReadGcstarXml(QIODevice& device, const QString& shownName, const QString& folder,
                               const QString& baseName, const ReadLimits& limits) {
    // The document's size is checked before any parsing.
    CheckDocumentSize(device, shownName, limits);
    QXmlStreamReader xml(&device);
    GcstarParser parser(xml, shownName, folder, baseName, limits);
    return parser.run();
}

SourceFile ReadGcstarFile(const QString& path, const ReadLimits& limits) {
    SourceFile file;
    file.path = path;
    QFile in(path);
    OpenForReading(in, path);
    const QFileInfo info(path);
    // The base is the file name without its last suffix: "my.films.gcs" gives "my.films" and so
    // the folder "my.films_pictures".
    file.collections << ReadGcstarXml(in, info.fileName(), info.absolutePath(), info.completeBaseName(),
                                      limits);
    return file;
}

}  // namespace importers
