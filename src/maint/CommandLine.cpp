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
#include "Operations.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "users/LoginCheck.h"

#include "CollectionImportCommand.h"

namespace maint {
namespace {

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
    auto fail = [&c](const QString& why) {
        c.kind = Command::kNone;
        c.error = why;
        return c;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString& into) {
            if (i + 1 >= args.size() || args[i + 1].startsWith("--")) return false;
            into = args[++i];
            return true;
        };
        auto setKind = [&](Command::Kind k) {
            if (c.kind != Command::kNone) return false;
            c.kind = k;
            return true;
        };
        if (a == "--help" || a == "-h") {
            c.kind = Command::kHelp;
            c.error.clear();
            return c;
        } else if (a == "--backup" || a == "--restore") {
            if (!setKind(a == "--backup" ? Command::kBackup : Command::kRestore))
                return fail(QStringLiteral("only one of --backup, --restore and --compact may be given"));
            if (!value(c.file)) return fail(a + QStringLiteral(" needs the archive file"));
        } else if (a == "--full") {
            c.full = true;
        } else if (a == "--compact" || a == "--repair") {
            if (!setKind(Command::kCompact))
                return fail(QStringLiteral("only one of --backup, --restore and --compact may be given"));
        } else if (a == "--import") {
            if (!setKind(Command::kImport))
                return fail(
                    QStringLiteral("only one of --backup, --restore, --compact and --import may be given"));
            if (!value(c.file)) return fail(QStringLiteral("--import needs the collection file"));
        } else if (a == "--category") {
            QString n;
            if (!value(n)) return fail(QStringLiteral("--category needs a number from 1 to 9"));
            bool ok = false;
            c.category = n.toInt(&ok);
            if (!ok || c.category < 1 || c.category > 9)
                return fail(QStringLiteral("--category needs a number from 1 to 9"));
        } else if (a == "--to") {
            if (!value(c.folder)) return fail(QStringLiteral("--to needs a folder"));
        } else if (a == "--user") {
            if (!value(c.user)) return fail(QStringLiteral("--user needs the user name"));
        } else {
            return fail(QStringLiteral("unknown argument '%1'").arg(a));
        }
    }
    if (c.kind == Command::kNone) return fail(QStringLiteral("no command given"));
    if (c.user.isEmpty()) return fail(QStringLiteral("--user is required"));
    if (c.kind == Command::kRestore) {
        if (c.folder.isEmpty()) return fail(QStringLiteral("--restore needs --to FOLDER"));
        if (RestoreZipChoice(c.file).isEmpty())
            return fail(QStringLiteral("the archive to restore must end with \".zip\""));
    } else if (!c.folder.isEmpty()) {
        return fail(QStringLiteral("--to belongs to --restore"));
    }
    if (c.full && c.kind != Command::kBackup) return fail(QStringLiteral("--full belongs to --backup"));
    if (c.category != 0 && c.kind != Command::kImport)
        return fail(QStringLiteral("--category belongs to --import"));
    if (c.kind == Command::kBackup) c.file = BackupZipChoice(c.file);
    return c;
}

QString UsageText() {
    return QStringLiteral(
        "Usage:\n"
        "  ardel --backup FILE.zip [--full] --user NAME     repair, compact and zip the user's catalogue;\n"
        "                                                   --full: with the user's folder (pictures,\n"
        "                                                   sounds, films, labels, reports, settings)\n"
        "  ardel --restore FILE.zip --to FOLDER --user NAME check a backup, then put its catalogue into\n"
        "                                                   FOLDER (the earlier one is kept, dated) and\n"
        "                                                   the files of a full backup back in place\n"
        "  ardel --compact --user NAME                      repair and compact the user's catalogue; a\n"
        "  ardel --repair --user NAME                       damaged one is recovered row by row\n"
        "  ardel --import FILE --user NAME [--category N]   add the collection of a Tellico (.tc, .xml)\n"
        "                                                   or GCstar (.gcs) file to the user's catalogue;\n"
        "                                                   --category: all of it into category N (1-9);\n"
        "                                                   likely duplicates are skipped\n"
        "  ardel --help                                     this text\n"
        "Without arguments the tool opens its window.\n"
        "The password is read from the terminal, or as one line from standard input.\n"
        "Exit status: 0 done, 1 failed, 2 usage error, 3 the catalogue is open in another program.\n");
}

QString ReadPasswordFromConsole() {
    std::string line;
    if (::isatty(STDIN_FILENO)) {
        std::fputs("Password: ", stderr);
        std::fflush(stderr);
        termios old{};
        const bool canHide = ::tcgetattr(STDIN_FILENO, &old) == 0;
        if (canHide) {
            termios quiet = old;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
        std::getline(std::cin, line);
        if (canHide) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
        std::fputs("\n", stderr);
    } else {
        std::getline(std::cin, line);
    }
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
        err << frame::errImmissione << '\n' << QString(login.report).replace("\r\n", "\n") << '\n';
        err.flush();
        return kExitFailed;
    }
    users::ApplyLogin(login.dir);
    const frame::Folders& f = frame::folders();
    const QString database = f.catalogueDatabase;

    if (command.kind == Command::kImport)
        return RunImportCommand(absolute(command.file), command.category, out, err);

    OperationResult result;
    QString done;
    switch (command.kind) {
        case Command::kBackup: {
            const QString zip = absolute(command.file);
            result = Backup(database, zip, f.databasePassword, command.full ? f.userData : QString());
            done = QStringLiteral("Backed up %1 into %2")
                       .arg(QDir::toNativeSeparators(database), QDir::toNativeSeparators(zip));
            break;
        }
        case Command::kRestore: {
            const QString zip = absolute(command.file);
            const QString folder = absolute(command.folder);
            result =
                Restore(zip, folder, f.databasePassword, RestoreUserFolder(folder, database, f.userData));
            done = QStringLiteral("Restored %1 into %2")
                       .arg(QDir::toNativeSeparators(zip), QDir::toNativeSeparators(folder));
            break;
        }
        default: {
            const qint64 before = QFileInfo(database).size();
            result = RepairAndCompact(database, f.databasePassword);
            done = QStringLiteral("Repaired and compacted %1 (%2 bytes, before %3)")
                       .arg(QDir::toNativeSeparators(database))
                       .arg(QFileInfo(database).size())
                       .arg(before);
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
    return result.openElsewhere() ? kExitOpenElsewhere : kExitFailed;
}

}  // namespace maint
