// The maintenance tool's entry: with arguments it runs one command of its command line and ends;
// without, it opens its window after the login.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTextStream>
#include <cstdio>

#include "frame/Folders.h"
#include "frame/FoldersDataHome.h"
#include "frame/Language.h"
#include "frame/PrivateFiles.h"
#include "frame/SingleInstance.h"
#include "frame/ToolkitLanguage.h"
#include "maint/ArdelTexts.h"
#include "maint/CommandLine.h"
#include "maint/frmArdel.h"
#include "store/DbError.h"
#include "ui/MsgDialogs.h"
#include "ui/SkinHolder.h"
#include "users/frmLogin.h"

namespace {

int runCommandLine(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The folder table first: the usage texts and every message come from the language file.
    const frame::InstallationLayout layout = frame::FindInstallationLayout();
    frame::sbInitFolders(layout);
    const maint::Command command = maint::ParseCommandLine(QCoreApplication::arguments().mid(1));
    if (command.kind == maint::Command::kHelp || command.kind == maint::Command::kNone)
        return maint::RunCommandLine(command, {}, out, err);
    if (!frame::AcquireInstanceLock("ardel", layout.data)) {
        err << maint::AlreadyRunning() << '\n';
        return maint::kExitFailed;
    }
    frame::TightenInstallation(frame::folders().userFile(), frame::folders().users);
    frame::sbLoadMessages();
    frame::LoadToolkitTranslations();
    // An installed copy run from a scheduled job before the catalogue program ever started.
    const frame::DataHomeResult made = frame::PrepareDataHome(layout);
    if (!made.ok) {
        err << frame::DataHomeFailureMessage() << '\n' << frame::DataHomeFailureDetail(made) << '\n';
        return maint::kExitFailed;
    }
    return maint::RunCommandLine(command, maint::ReadPasswordFromConsole, out, err);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) return runCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(maint::kToolTitle);  // the window class of the menu entry
    QApplication::setDesktopFileName(QStringLiteral("org.trovex2.Ardel"));
    QApplication::setQuitOnLastWindowClosed(false);

    // 1. One instance on the same data only; a second one says so and ends.
    // The folder table is filled first so that the refusal speaks the installation's language.
    const frame::InstallationLayout layout = frame::FindInstallationLayout();
    frame::sbInitFolders(layout);
    if (!frame::AcquireInstanceLock("ardel", layout.data)) {
        QMessageBox::critical(nullptr, maint::kToolTitle, maint::AlreadyRunning());
        return 0;
    }
    // 2. - 4. Message texts, skin holder with the default skin.
    // The user file and the users' folders are the owner's alone, also in an older installation.
    frame::TightenInstallation(frame::folders().userFile(), frame::folders().users);
    store::SetErrorReporter(ui::ShowDatabaseError);
    frame::sbLoadMessages();
    frame::LoadToolkitTranslations();
    ui::SkinHolder().sbLoadSkin();
    // An installed copy makes the user's data home when the tool is the first program started.
    const frame::DataHomeResult made = frame::PrepareDataHome(layout);
    if (!made.ok) {
        ui::MsgError(frame::DataHomeFailureMessage(), frame::DataHomeFailureDetail(made));
        return 1;
    }
    // 5. The login; cancelling it ends the tool.
    if (!users::UserLogin()) return 0;

    // 6. The window, without modality; Fine ends the tool.
    maint::frmArdel window;
    // exit, not quit: quitting first asks every window to close, and the window answers a close
    // request by asking to end again.
    QObject::connect(
        &window, &maint::frmArdel::endRequested, &app, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
    window.sbInit();
    window.show();
    return app.exec();
}
