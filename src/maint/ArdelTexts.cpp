/*
 * Builds the maintenance tool's texts through ArdelText, each with its English default. The guide
 * texts with several steps go through steps. It looks each step up under its own numbered key and
 * puts the number in front, so a language file may translate single steps and leave the others in
 * English.
 */
#include "ArdelTexts.h"

#include <QStringList>
#include <initializer_list>

#include "ArdelMessages.h"

namespace maint {

namespace {

// Steps kept as keys of their own (`prefix`1, `prefix`2, ...), since an INI value holds one line.
QString steps(const char* prefix, std::initializer_list<const char*> english) {
    // For prefix msgGuidaBackup and three lines, keys msgGuidaBackup1 to msgGuidaBackup3 are read,
    // giving "1) ...", "2) ..." and "3) ...".
    QStringList lines;
    int n = 0;
    for (const char* line : english) {
        const QByteArray key = QByteArray(prefix) + QByteArray::number(++n);
        lines << QString::number(n) + QStringLiteral(") ") +
                     ArdelText(key.constData(), QString::fromUtf8(line));
    }
    // Lines are joined by CR LF plus a space, so every step after the first starts indented by one
    // character.
    return lines.join(QStringLiteral("\r\n "));
}

}  // namespace

QString WindowCaption() {
    return ArdelText("lblFrmTitle", QStringLiteral("Ardel - Database maintenance"));
}

QString AlreadyRunning() {
    return ArdelText("msgGiaAvviato", QStringLiteral("The maintenance tool is already running."));
}

QString Succeeded() {
    return ArdelText("msgRiuscita", QStringLiteral("The operation was completed."));
}

QString Failed() {
    return ArdelText("msgFallita", QStringLiteral("The operation could not be completed."));
}

QString FailedTitle() {
    return ArdelText("msgFallitaTitolo", QStringLiteral("Cannot continue"));
}

QString OpenElsewhere() {
    return ArdelText("msgAltroProgramma",
                     QStringLiteral("Close the programs that use the database (Trovex2 among them) before "
                                    "you start the operation. Cannot continue."));
}

QString ErrorTitle() {
    return ArdelText("msgErroreTitolo", QStringLiteral("Error"));
}

QString ErrorNumber(int number) {
    // The number is filled in after the lookup, so a translation must keep %1 for the number to
    // appear.
    return ArdelText("msgErroreNumero", QStringLiteral("Error number %1.")).arg(number);
}

QString GuideIdle() {
    return ArdelText("msgGuida", QStringLiteral("Choose the operation to carry out..."));
}

QString GuideRunning() {
    return ArdelText("msgInCorso", QStringLiteral("Operation in progress. Please wait..."));
}

QString GuideBackup() {
    return steps("msgGuidaBackup",
                 {"Choose the database file (.mdb)", "Choose the file (.zip) that will hold the backup",
                  "Click Start to begin the operation"});
}

QString GuideRestore() {
    return steps("msgGuidaRipristino",
                 {"Choose the backup file (.zip)", "Choose the folder to unpack the archive into",
                  "Click Start to begin the operation"});
}

QString GuideCompact() {
    // Compact has only two steps, since its database is already chosen.
    return steps("msgGuidaCompatta",
                 {"The database file (.mdb) is chosen", "Click Start to begin the operation"});
}

}  // namespace maint
