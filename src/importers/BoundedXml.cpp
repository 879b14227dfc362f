/*
 * Guards the importers' XML reading: a size check before parsing, a capped text reader for a
 * single element, and the localized ImportError messages these throw. SafeRelativeName screens
 * relative names so that they cannot point outside their folder.
 */
#include "BoundedXml.h"

#include <QIODevice>

#include "ImportTexts.h"

namespace importers {

void CheckDocumentSize(const QIODevice& device, const QString& shownName, const ReadLimits& limits) {
    // The limit is shown in megabytes by shifting right by 20: a limit of 67108864 bytes appears
    // as 64.
    if (device.size() > limits.maxDocumentBytes)
        throw ImportError(Say("errTroppoGrande", QStringLiteral("%1 is larger than %2 MB: it is not read."))
                              .arg(shownName)
                              .arg(limits.maxDocumentBytes >> 20));
}

QString ReadBoundedText(QXmlStreamReader& xml, const ReadLimits& limits, const QString& field) {
    QString text;
    // Called with the reader on the element's start tag, so depth starts at 1 and the loop ends
    // right after the matching end tag; at a reader error or the end of input it stops with the
    // text gathered so far.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Characters:
            case QXmlStreamReader::EntityReference:
                // The check comes before appending, so the text never grows past maxFieldChars,
                // which is counted in UTF-16 units.
                if (text.size() + xml.text().size() > limits.maxFieldChars) ThrowTooLong(xml, limits, field);
                text += xml.text();
                break;
            default:
                break;
        }
    }
    return text;
}

void ThrowTooLong(const QXmlStreamReader& xml, const ReadLimits& limits, const QString& field) {
    throw ImportError(Say("errCampoTroppoLungo",
                          QStringLiteral("The value of \"%1\" on line %2 is longer than %3 characters: the "
                                         "file is not read."))
                          .arg(field)
                          .arg(xml.lineNumber())
                          .arg(limits.maxFieldChars));
}

void ThrowXmlError(const QXmlStreamReader& xml, const QString& shownName) {
    throw ImportError(
        Say("errXml", QStringLiteral("%1 is not a well-formed XML file (line %2, column %3: %4)."))
            .arg(shownName)
            .arg(xml.lineNumber())
            .arg(xml.columnNumber())
            .arg(xml.errorString()));
}

bool SafeRelativeName(const QString& name) {
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\') || name.contains(':') ||
        name.contains(QChar(0)))
        return false;
    // Empty parts reject "a//b" and a trailing separator; "img\a.jpg" passes, "img/../x" does not.
    for (const QString& part : QString(name).replace('\\', '/').split('/'))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
    return true;
}

}  // namespace importers
