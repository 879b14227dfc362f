/*
 * Builds the command line's usage text, its usage errors, its password prompt and its success
 * lines, each looked up through ArdelText with an English default. UsageText lays the commands out
 * in two columns. The synopses are padded to the longest one, and the descriptions are wrapped at
 * 50 characters beside them. A command with no description of its own shares the next one's.
 */
#include "CommandLineTexts.h"

#include <QStringList>

#include "ArdelMessages.h"

namespace maint {

namespace {

// The width of the description column only; the synopsis column is as wide as the longest
// synopsis.
constexpr int kDescriptionWidth = 50;

// Words of `text` on lines of at most `width` characters (a longer word stands alone).
QStringList wrapped(const QString& text, int width) {
    QStringList lines;
    QString line;
    // SkipEmptyParts drops runs of spaces, so double spaces in a translation do not create empty
    // words.
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        // A word starts a new line when the line, a space and the word would exceed width; with
        // width 10, "aa bb cccccc" gives "aa bb" then "cccccc".
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // Empty text yields no lines at all.
    if (!line.isEmpty()) lines << line;
    return lines;
}

struct UsageLine {
    QString synopsis;
    QString description;  // empty: the next line's description covers this one too
};

}  // namespace

QString UsageText() {
    const QList<UsageLine> commands = {
        {ArdelText("msgUsoBackup", QStringLiteral("ardel --backup FILE.zip [--full] --user NAME")),
         ArdelText("msgUsoBackupSpiega",
                   QStringLiteral("repair, compact and zip the user's catalogue; --full: with the user's "
                                  "folder (pictures, sounds, films, labels, reports, settings)"))},
        {ArdelText("msgUsoRipristino", QStringLiteral("ardel --restore FILE.zip --to FOLDER --user NAME")),
         ArdelText("msgUsoRipristinoSpiega",
                   QStringLiteral("check a backup, then put its catalogue into FOLDER (the earlier one is "
                                  "kept, dated) and the files of a full backup back in place"))},
        {ArdelText("msgUsoCompatta", QStringLiteral("ardel --compact --user NAME")), QString()},
        {ArdelText("msgUsoRipara", QStringLiteral("ardel --repair --user NAME")),
         ArdelText("msgUsoCompattaSpiega", QStringLiteral("repair and compact the user's catalogue; a "
                                                          "damaged one is recovered row by row"))},
        {ArdelText("msgUsoImporta", QStringLiteral("ardel --import FILE --user NAME [--category N]")),
         ArdelText("msgUsoImportaSpiega",
                   QStringLiteral("add the collection of a Tellico (.tc, .xml) or GCstar (.gcs) file to the "
                                  "user's catalogue; --category: all of it into category N (1-9); likely "
                                  "duplicates are skipped"))},
        {QStringLiteral("ardel --help"), ArdelText("msgUsoAiutoSpiega", QStringLiteral("this text"))},
    };
    qsizetype column = 0;
    // The column width is taken over the synopses as looked up, so the descriptions line up even
    // when a language file lengthens a synopsis.
    for (const UsageLine& c : commands) column = std::max(column, c.synopsis.size());

    QString text = ArdelText("msgUso", QStringLiteral("Usage:")) + '\n';
    QStringList synopses;  // the commands that share the next description
    for (const UsageLine& c : commands) {
        synopses << c.synopsis;
        if (c.description.isEmpty()) continue;
        const QStringList words = wrapped(c.description, kDescriptionWidth);
        // Rows run to the longer of the two lists. The compact and repair synopses fill the first
        // two rows, with the wrapped description beside them from the first row on. Past the end,
        // QStringList::value gives an empty string, which leftJustified pads.
        for (qsizetype i = 0; i < std::max(synopses.size(), words.size()); ++i) {
            QString line = QStringLiteral("  ") + synopses.value(i).leftJustified(column) +
                           QStringLiteral(" ") + words.value(i);
            while (line.endsWith(' ')) line.chop(1);
            text += line + '\n';
        }
        // Synopses collect until an entry with a description prints them all together.
        synopses.clear();
    }
    // The closing notes are not wrapped; each is one line as the language file gives it.
    text +=
        ArdelText("msgUsoFinestra", QStringLiteral("Without arguments the tool opens its window.")) + '\n';
    text += ArdelText("msgUsoPassword", QStringLiteral("The password is read from the terminal, or as one "
                                                       "line from standard input.")) +
            '\n';
    text += ArdelText("msgUsoUscita", QStringLiteral("Exit status: 0 done, 1 failed, 2 usage error, 3 the "
                                                     "catalogue is open in another program.")) +
            '\n';
    return text;
}

QString UsageOnlyOneCommand() {
    return ArdelText("errUsoUnComando",
                     QStringLiteral("only one of --backup, --restore, --compact and --import may be given"));
}

QString UsageNeedsArchive(const QString& option) {
    // %1 receives the option as typed, --backup or --restore.
    return ArdelText("errUsoArchivio", QStringLiteral("%1 needs the archive file")).arg(option);
}

QString UsageNeedsFolder() {
    return ArdelText("errUsoCartella", QStringLiteral("--to needs a folder"));
}

QString UsageNeedsUser() {
    return ArdelText("errUsoUtente", QStringLiteral("--user needs the user name"));
}

QString UsageUnknownArgument(const QString& argument) {
    return ArdelText("errUsoArgomento", QStringLiteral("unknown argument '%1'")).arg(argument);
}

QString UsageNoCommand() {
    return ArdelText("errUsoNessunComando", QStringLiteral("no command given"));
}

QString UsageUserRequired() {
    return ArdelText("errUsoUtenteRichiesto", QStringLiteral("--user is required"));
}

QString UsageRestoreNeedsFolder() {
    return ArdelText("errUsoRipristinoCartella", QStringLiteral("--restore needs --to FOLDER"));
}

QString UsageRestoreNeedsZip() {
    return ArdelText("errUsoRipristinoZip", QStringLiteral("the archive to restore must end with \".zip\""));
}

QString UsageFolderOnlyForRestore() {
    return ArdelText("errUsoSoloRipristino", QStringLiteral("--to belongs to --restore"));
}

QString UsageFullOnlyForBackup() {
    return ArdelText("errUsoSoloBackup", QStringLiteral("--full belongs to --backup"));
}

QString UsageImportNeedsFile() {
    return ArdelText("errUsoImportaFile", QStringLiteral("--import needs the collection file"));
}

QString UsageCategoryNumber() {
    return ArdelText("errUsoCategoria", QStringLiteral("--category needs a number from 1 to 9"));
}

QString UsageCategoryOnlyForImport() {
    return ArdelText("errUsoSoloImporta", QStringLiteral("--category belongs to --import"));
}

QString PasswordPrompt() {
    // The space after the colon is added outside the lookup, so a translation need not end with
    // one.
    return ArdelText("msgPassword", QStringLiteral("Password:")) + ' ';
}

QString BackedUp(const QString& database, const QString& zip) {
    return ArdelText("msgFattoBackup", QStringLiteral("Backed up %1 into %2")).arg(database, zip);
}

QString Restored(const QString& zip, const QString& folder) {
    return ArdelText("msgFattoRipristino", QStringLiteral("Restored %1 into %2")).arg(zip, folder);
}

// The numbers are filled one arg at a time, so %1 is the path, %2 the new size and %3 the old one.
QString Compacted(const QString& database, qint64 bytes, qint64 before) {
    return ArdelText("msgFattoCompatta", QStringLiteral("Repaired and compacted %1 (%2 bytes, before %3)"))
        .arg(database)
        .arg(bytes)
        .arg(before);
}

}  // namespace maint
