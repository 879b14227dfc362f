#pragma once
// What the user calls a category and a generic column: the category's name and the field's label
// from the category label file ("Artist" for sDescrizione1 of the music records).

#include <QString>

namespace importers {

QString CategoryName(int category);
// The label of `column` in `category`, or empty when the category hides the field.
QString ColumnCaption(int category, const QString& column);

}  // namespace importers
