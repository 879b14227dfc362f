#pragma once
// GCstar's ".gcs" files: one <collection type="GCfilms"> (or GCmusics, GCbooks, ...) whose <item>
// elements carry their simple values as attributes and their longer or multiple values as child
// elements, a list being <line><col>...</col></line> rows. Pictures are named by attributes (image,
// cover, backpic); a picture is looked for inside the collection's folder only: at its relative path,
// or by its file name in the pictures folder beside the file ("<name>_pictures/").

#include <QIODevice>
#include <QString>

#include "SourceData.h"

namespace importers {

// Reads a .gcs file. Throws ImportError.
SourceFile ReadGcstarFile(const QString& path, const ReadLimits& limits = {});

// Reads the document from `device`; `folder` is the collection's folder (empty: pictures are not
// looked up). Throws ImportError.
SourceCollection ReadGcstarXml(QIODevice& device, const QString& shownName, const QString& folder,
                               const QString& baseName, const ReadLimits& limits = {});

}  // namespace importers
