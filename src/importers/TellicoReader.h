#pragma once
// Tellico's files: a bare "tellico.xml" document, or a ".tc" file, a ZIP archive holding that
// document as "tellico.xml" and the pictures as "images/<id>". Each <collection> of the document
// becomes one SourceCollection; multiple values (<authors><author>) are joined, tables (tracks,
// cast) read whether their columns are <column> elements or joined by "::", pictures found in the
// archive, embedded in the document (<images><image>base64</image>) or in the folder beside a bare
// document ("<name>_files/"), and loans (<borrowers>) attached to their entries.

#include <QIODevice>
#include <QString>

#include "SourceData.h"

namespace importers {

// Reads a .tc archive or a bare XML document. Throws ImportError.
SourceFile ReadTellicoFile(const QString& path, const ReadLimits& limits = {});

// Reads the XML document from `device`; picture ids are looked up in `pictureFolders` (each holding
// files named by their ids), embedded pictures are written into `unpackInto`. Throws ImportError.
QList<SourceCollection> ReadTellicoXml(QIODevice& device, const QString& shownName,
                                       const QStringList& pictureFolders, const QString& unpackInto,
                                       const ReadLimits& limits = {});

}  // namespace importers
