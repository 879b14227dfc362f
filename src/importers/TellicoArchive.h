#pragma once
// Unpacking a Tellico ".tc" archive: "tellico.xml" and the pictures of "images/". Every entry name is
// checked before anything is written (an entry outside the archive's root refuses the whole file),
// and sizes are bounded both as the archive's directory states them and as the bytes come out.

#include <QString>

#include "SourceData.h"

namespace importers {

// Unpacks into `folder` (which exists) and returns the path of the unpacked document. Throws
// ImportError.
QString UnpackTellicoArchive(const QString& archive, const QString& folder, const ReadLimits& limits);

}  // namespace importers
