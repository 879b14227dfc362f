#pragma once
// The texts an exported page is made of: the page folder's name cleaned from the card's title, card
// values made safe for HTML, and link targets for the files copied beside the page.

#include <QString>
#include <QStringList>

namespace output::html {

// The page folder's name from the card's title: surrounding spaces dropped, the characters
// / \ * @ ? > < ^ + , : ; - removed, spaces turned into "_" and every "__" into "_" in one pass.
// Control characters are removed too, and the name is cut to the 255 bytes a folder name may have.
// A name made only of dots would name the destination itself or its parent: it becomes empty, so the
// page lands straight in the destination, like a title with nothing left.
QString CleanTitle(const QString& title);

// A value from the card as HTML text: & < > " ' and % become character references (so a value never
// turns into markup or into a placeholder of the template), characters the Windows-1252 page cannot
// hold become numeric references, control characters other than tab and line breaks become the
// replacement character, and every line break becomes CR LF.
QString EscapeHtml(const QString& value);

// The link target of a file copied beside the page: its name with every character outside the
// URL's unreserved set percent-encoded (UTF-8), so spaces, "#", "%" and accented names all work.
QString LinkTarget(const QString& fileName);

// The lines of a template as read line by line: CR LF, CR and LF all end a line; a final line
// break does not start another line.
QStringList SplitLines(const QString& text);

}  // namespace output::html
