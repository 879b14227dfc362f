#pragma once
// The installation's language beyond its own tables: the language file names its language by a code
// ([LANGUAGE] code), which picks the category label files and the skins' display names, and Qt's own
// translations for that language, so the toolkit's texts (the file dialogs, standard buttons, the XML
// reader's and the system's reasons inside our messages) speak it too.

#include <QString>

namespace frame {

// The language file's code in lower case ("en", "it"), or the empty text when it names none or names
// something that is not a plain two- or three-letter code.
QString LanguageCode();

// Installs Qt's translations for the language file's code, replacing any installed before. English
// and an installation whose language Qt has no translations for keep Qt's own texts. Returns whether
// translations were installed. Needs the application object.
bool LoadToolkitTranslations();

}  // namespace frame
