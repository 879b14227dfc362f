#pragma once
// Reading the other programs' XML with bounds: a document too large is refused before it is parsed,
// and no single value may grow past its limit, so a broken or hostile file gives a clear message
// instead of exhausting memory. External entities are never fetched (the stream reader does not).

#include <QString>
#include <QXmlStreamReader>

#include "SourceData.h"

class QIODevice;

namespace importers {

// Throws ImportError when the document at `device` is larger than the limit.
void CheckDocumentSize(const QIODevice& device, const QString& shownName, const ReadLimits& limits);

// The text of the current element up to its end tag, child elements' text included; throws
// ImportError when it is longer than the limit. `field` names the value in the message.
QString ReadBoundedText(QXmlStreamReader& xml, const ReadLimits& limits, const QString& field);

// Throws the message of a value longer than the limit.
[[noreturn]] void ThrowTooLong(const QXmlStreamReader& xml, const ReadLimits& limits, const QString& field);

// Throws ImportError with the reader's error, its line and column.
[[noreturn]] void ThrowXmlError(const QXmlStreamReader& xml, const QString& shownName);

// Whether `name` is a plain file name or relative path that stays below its folder.
bool SafeRelativeName(const QString& name);

}  // namespace importers
