#pragma once
// The texts of the tool's command line (usage, usage errors, the line saying what was done), from
// section MANUTENZIONE of the language file with the English text as default.

#include <QString>

namespace maint {

// The whole usage text, each command's description beside it, ending with a line break.
QString UsageText();

// Why the arguments are not a command.
QString UsageOnlyOneCommand();
QString UsageNeedsArchive(const QString& option);
QString UsageNeedsFolder();
QString UsageNeedsUser();
QString UsageUnknownArgument(const QString& argument);
QString UsageNoCommand();
QString UsageUserRequired();
QString UsageRestoreNeedsFolder();
QString UsageRestoreNeedsZip();
QString UsageFolderOnlyForRestore();
QString UsageFullOnlyForBackup();
QString UsageImportNeedsFile();
QString UsageCategoryNumber();
QString UsageCategoryOnlyForImport();

// The prompt for the password on a terminal.
QString PasswordPrompt();

// The one line of a finished command.
QString BackedUp(const QString& database, const QString& zip);
QString Restored(const QString& zip, const QString& folder);
QString Compacted(const QString& database, qint64 bytes, qint64 before);

}  // namespace maint
