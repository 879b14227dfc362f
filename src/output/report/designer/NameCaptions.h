#pragma once
// What the declared names mean for one category: the captions its category label file gives the card's
// columns ("Schede.sMain1" is the record's "Title") and the element list's columns ("Elementi.sElementi4"
// is a track's "Length"), so the designer's name picker can show them beside the names.

#include <QHash>
#include <QString>
#include <QStringList>

namespace report::designer {

// Captions by name (names as given); names without a caption, or hidden by "-", are left out.
QHash<QString, QString> NameCaptions(const QStringList& names, const QString& labelFile);

}  // namespace report::designer
