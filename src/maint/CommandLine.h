#pragma once
// The maintenance tool from the command line, for scheduled backups; no window opens in this mode.
//
//   ardel --backup FILE.zip [--full] --user NAME
//   ardel --restore FILE.zip --to FOLDER --user NAME
//   ardel --compact --user NAME      (also --repair: the same check, recovery or compaction)
//   ardel --import FILE --user NAME [--category N]   (a Tellico or GCstar collection)
//   ardel --help
//
// The account's password is read from the terminal without echo, or as one line from standard input
// when that is not a terminal. Each command runs the window's own operation (Operations.h), prints one
// line saying what it did and exits 0; on failure it prints the texts the window shows to standard
// error and exits 1 (3 when another program has the database open, 2 for a usage error).
//
// The entry point checks the single instance (exit 1 with the window's text) and fills the folder
// table and the message texts before it calls RunCommandLine.

#include <QString>
#include <QStringList>
#include <functional>

#include "CommandLineTexts.h"

class QTextStream;

namespace maint {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitOpenElsewhere = 3;

struct Command {
    enum Kind { kNone, kHelp, kBackup, kRestore, kCompact, kImport } kind = kNone;
    QString file;       // the archive of --backup or --restore, the collection of --import
    QString folder;     // --to
    QString user;       // --user
    QString error;      // why the arguments are not a command (empty when they are)
    bool full = false;  // --full: the backup takes the user's folder too
    int category = 0;   // --category: every collection of an import into this category (1 to 9)
};

// The command the arguments (without the program name) ask for. Paths stay as given.
// The texts come from the language file, so the folder table is filled first.
Command ParseCommandLine(const QStringList& arguments);

// Reads the password: from the terminal without echo, else one line of standard input.
QString ReadPasswordFromConsole();

// Logs the user in with the password that readPassword gives, runs the command and returns the exit
// code; the one line of success goes to `out`, failures to `err`. Relative paths are taken from the
// current folder.
int RunCommandLine(const Command& command, const std::function<QString()>& readPassword, QTextStream& out,
                   QTextStream& err);

}  // namespace maint
