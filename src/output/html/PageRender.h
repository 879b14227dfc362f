#pragma once
// Turns a template's lines and a card's texts into the lines of the exported page, without touching
// any file: which files to copy beside the page is part of the result.
//
// A line that is exactly "%%ELE%%", "%%CRI%%", "%%IMG%%", "%%SND%%" or "%%VID%%" (nothing around it,
// case as shown) becomes the table rows of that element list; "%%THUMBS%%" the image thumbnails;
// "%imgMain%" the card's main picture. In every other line each field
// placeholder "%" + name + "%" is replaced, case-sensitively, in the card window's control order, each
// replacement working on the line as the previous ones left it. Everything from the card is escaped
// for HTML; the template's own markup is kept as it is.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "CardPage.h"

namespace output::html {

// The native path of an existing file named by a stored path, or empty when there is none. Only
// files below the installation folder count.
using FileLocator = std::function<QString(const QString& storedPath)>;

// The locator of a real installation: a relative stored path names a file below the installation
// folder (names matched without regard to case); absolute paths and paths that climb out of the
// installation folder name nothing.
QString LocateStoredFile(const QString& installationFolder, const QString& storedPath);

struct FileCopy {
    QString source;    // native path of the card's file
    QString fileName;  // its name in the page folder
};

struct RenderedPage {
    QStringList lines;             // written one by one, each followed by CR LF
    std::vector<FileCopy> copies;  // in row order; a later copy of the same name replaces an earlier
};

// The list kind of a list placeholder line, or 0 for any other line.
int ListPlaceholderKind(const QString& line);

// "%imgMain%", anywhere in a line: the card's main picture as an <img> element (class "trovex-cover",
// the card's title as its text), its file copied beside the page; nothing when the card has none.
inline const QString kMainPicturePlaceholder = QStringLiteral("%imgMain%");
// A line that is exactly "%%THUMBS%%": one <figure class="trovex-thumb"> per image row whose file
// exists, the picture shown small and linked, the row's text as its caption; the files are copied.
inline const QString kThumbnailsPlaceholder = QStringLiteral("%%THUMBS%%");
bool IsThumbnailsPlaceholder(const QString& line);

RenderedPage RenderPage(const QStringList& templateLines, const CardPage& page, const FileLocator& locate);

}  // namespace output::html
