/*
 * Parses the tool's arguments into a Command and runs it. The login is checked as the window
 * checks it, and the user's folders are applied. An import is then handed to RunImportCommand. A
 * backup, restore or compaction runs the window's operation, and its success line goes to out, its
 * failure lines to err. Relative paths are turned into absolute ones only at run time, against the
 * current folder.
 */
#include "CommandLine.h"

#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#include "ArdelState.h"
#include "CommandLineTexts.h"
#include "Operations.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "users/LoginCheck.h"

#include "CollectionImportCommand.h"

namespace maint {
namespace {

// cleanPath folds . and .. segments, so "../x.zip" run from /home/a/b becomes /home/a/x.zip.
QString absolute(const QString& path) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// The login's own captions, so a wrong account is reported as the login window reports it.
QString loginCaption(const QString& key, const QString& builtIn) {
    return frame::GetINI("LOGIN", key, builtIn, frame::folders().languageFile);
}

}  // namespace

Command ParseCommandLine(const QStringList& args) {
    Command c;
    // fail resets kind to kNone, which RunCommandLine treats as a usage error, printing error and
    // the usage text.
    auto fail = [&c](const QString& why) {
        c.kind = Command::kNone;
        c.error = why;
        return c;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString& into) {
            // A following argument that starts with "--" is not taken as a value, so "--backup
            // --full" reports a missing archive rather than an archive named --full.
            if (i + 1 >= args.size() || args[i + 1].startsWith("--")) return false;
            into = args[++i];
            return true;
        };
        auto setKind = [&](Command::Kind k) {
            // A second command flag fails; --compact and --repair both set kCompact, so giving
            // both also fails.
            if (c.kind != Command::kNone) return false;
            c.kind = k;
            return true;
        };
        if (a == "--help" || a == "-h") {
            // --help returns at once: arguments after it are never checked, and no user is
            // required.
            c.kind = Command::kHelp;
            c.error.clear();
            return c;
        } else if (a == "--backup" || a == "--restore") {
            if (!setKind(a == "--backup" ? Command::kBackup : Command::kRestore))
                return fail(UsageOnlyOneCommand());
            if (!value(c.file)) return fail(UsageNeedsArchive(a));
        } else if (a == "--full") {
            c.full = true;
        } else if (a == "--compact" || a == "--repair") {
            if (!setKind(Command::kCompact)) return fail(UsageOnlyOneCommand());
        } else if (a == "--import") {
            if (!setKind(Command::kImport)) return fail(UsageOnlyOneCommand());
            if (!value(c.file)) return fail(UsageImportNeedsFile());
        } else if (a == "--category") {
            QString n;
            if (!value(n)) return fail(UsageCategoryNumber());
            bool ok = false;
            c.category = n.toInt(&ok);
            // toInt rejects "3x" and the range check rejects 0 and 10, so 0 keeps meaning "no
            // category".
            if (!ok || c.category < 1 || c.category > 9) return fail(UsageCategoryNumber());
        } else if (a == "--to") {
            if (!value(c.folder)) return fail(UsageNeedsFolder());
        } else if (a == "--user") {
            if (!value(c.user)) return fail(UsageNeedsUser());
        } else {
            return fail(UsageUnknownArgument(a));
        }
    }
    // Checks that need every argument run after the loop, so option order does not matter; --to
    // may come before --restore.
    if (c.kind == Command::kNone) return fail(UsageNoCommand());
    if (c.user.isEmpty()) return fail(UsageUserRequired());
    if (c.kind == Command::kRestore) {
        if (c.folder.isEmpty()) return fail(UsageRestoreNeedsFolder());
        if (RestoreZipChoice(c.file).isEmpty()) return fail(UsageRestoreNeedsZip());
    } else if (!c.folder.isEmpty()) {
        return fail(UsageFolderOnlyForRestore());
    }
    if (c.full && c.kind != Command::kBackup) return fail(UsageFullOnlyForBackup());
    if (c.category != 0 && c.kind != Command::kImport) return fail(UsageCategoryOnlyForImport());
    // A backup name gains .zip here, "nightly" becoming "nightly.zip"; a restore name was only
    // checked, not changed.
    if (c.kind == Command::kBackup) c.file = BackupZipChoice(c.file);
    return c;
}

QString ReadPasswordFromConsole() {
    std::string line;
    // On a terminal the prompt goes to stderr, keeping stdout for the command's result line.
    if (::isatty(STDIN_FILENO)) {
        std::fputs(PasswordPrompt().toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        termios old{};
        // If the terminal settings cannot be read, the password is still read, but it is echoed.
        const bool canHide = ::tcgetattr(STDIN_FILENO, &old) == 0;
        if (canHide) {
            termios quiet = old;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
        std::getline(std::cin, line);
        // Echo is restored before the newline is printed, since the user's Enter was not echoed.
        if (canHide) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
        std::fputs("\n", stderr);
    } else {
        std::getline(std::cin, line);
    }
    // A trailing CR from a Windows-style line in piped input is dropped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return QString::fromLocal8Bit(line.c_str());
}

int RunCommandLine(const Command& command, const std::function<QString()>& readPassword, QTextStream& out,
                   QTextStream& err) {
    if (command.kind == Command::kHelp) {
        out << UsageText();
        out.flush();
        return kExitOk;
    }
    // Help and usage errors return before readPassword is called, so they never prompt.
    if (command.kind == Command::kNone) {
        err << "ardel: " << command.error << '\n' << UsageText();
        err.flush();
        return kExitUsage;
    }
    // The login, as the window's: the same accounts, the same report.
    const users::LoginResult login =
        users::CheckLogin(command.user, readPassword(), loginCaption("lblUsername", ".: Username ::.."),
                          loginCaption("lblPassword", ".: Password ::.."), frame::folders().userFile());
    if (!login.ok) {
        // The login report's CR LF line ends become plain newlines for the console.
        err << frame::errImmissione << '\n' << QString(login.report).replace("\r\n", "\n") << '\n';
        err.flush();
        return kExitFailed;
    }
    users::ApplyLogin(login.dir);
    const frame::Folders& f = frame::folders();
    const QString database = f.catalogueDatabase;

    // An import reports through its own function and exit codes; the switch below handles only
    // backup, restore and compaction.
    if (command.kind == Command::kImport)
        return RunImportCommand(absolute(command.file), command.category, out, err);

    OperationResult result;
    QString done;
    switch (command.kind) {
        case Command::kBackup: {
            const QString zip = absolute(command.file);
            // Without --full an empty string is passed in place of the user's data folder.
            result = Backup(database, zip, f.databasePassword, command.full ? f.userData : QString());
            done = BackedUp(QDir::toNativeSeparators(database), QDir::toNativeSeparators(zip));
            break;
        }
        case Command::kRestore: {
            const QString zip = absolute(command.file);
            const QString folder = absolute(command.folder);
            result =
                Restore(zip, folder, f.databasePassword, RestoreUserFolder(folder, database, f.userData));
            done = Restored(QDir::toNativeSeparators(zip), QDir::toNativeSeparators(folder));
            break;
        }
        default: {
            // The size is taken before and after the repair so the success line shows both, for
            // example 5242880 bytes before and 3145728 after.
            const qint64 before = QFileInfo(database).size();
            result = RepairAndCompact(database, f.databasePassword);
            done = Compacted(QDir::toNativeSeparators(database), QFileInfo(database).size(), before);
            break;
        }
    }
    if (result.ok) {
        out << done << '\n';
        for (const QString& note : result.notes) out << note << '\n';
        out.flush();
        return kExitOk;
    }
    for (const QString& line : result.failureLines()) err << line << '\n';
    err.flush();
    // openElsewhere decides between exit 3 and exit 1 for every failed operation.
    return result.openElsewhere() ? kExitOpenElsewhere : kExitFailed;
}

}  // namespace maint
