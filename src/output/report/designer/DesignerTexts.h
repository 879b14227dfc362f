#pragma once
// The designer's texts: section DESIGNER of the language file. The English text written beside each
// use is the fallback when the language file has no such key.

#include <QString>

namespace report::designer {

QString Text(const QString& key, const QString& fallback);

}  // namespace report::designer
