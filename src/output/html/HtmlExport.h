#pragma once
// The HTML export of a card: one page folder below the chosen destination, named after the card's
// cleaned title, holding "index.htm" made from the template, the template's "trovex2.gif" and copies
// of the card's image, sound and film files.
//
// A template is a folder below the template folder (installation folder + "tpl/"); the export reads
// its "index.htm" and copies its "trovex2.gif"; the export window shows its "preview.jpg". Pages are
// Windows-1252 text with CR LF line ends. Exporting again replaces the page and the copied files;
// nothing else in the page folder is touched. A failure is reported in the result, never thrown.

#include <QString>
#include <QStringList>

#include "CardPage.h"

namespace output::html {

// The template folders' names, sorted; empty when the folder is missing or has none.
QStringList TemplateNames(const QString& templateFolder);

// The page folder of a card: the destination followed by the cleaned title (the destination itself
// when nothing of the title is left).
QString PageFolder(const QString& destination, const QString& title);

struct ExportResult {
    enum class Status {
        Done,
        NoTemplatePage,    // the template has no "index.htm", or it cannot be read
        TemplateFolder,    // the page folder would be the template's folder or another one beside it
        FolderNotCreated,  // the page folder cannot be made
        PageNotWritten,    // "index.htm" cannot be written (read-only folder, full disk)
        FilesNotCopied     // the page is written, but some files could not be copied beside it
    };
    Status status = Status::Done;
    QString path;        // the file or folder concerned
    QString reason;      // the system's description of the failure, when it gave one
    QStringList missed;  // FilesNotCopied: the names not copied

    bool ok() const { return status == Status::Done; }
};

// Exports the page. `templatePath` is the template's folder and `destination` the chosen folder,
// both ending in "/". Element files are found below the installation folder.
ExportResult sbHTMLExport(const QString& templatePath, const QString& destination, const CardPage& page);
ExportResult sbHTMLExport(const QString& templatePath, const QString& destination, const CardPage& page,
                          const QString& installationFolder);

}  // namespace output::html
