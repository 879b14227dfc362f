// The catalogue program's entry: the start-up sequence.

#include <QApplication>

#include "AppWindows.h"
#include "CatalogueStartUp.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "frame/PrivateFiles.h"
#include "frame/SingleInstance.h"
#include "frame/ToolkitLanguage.h"
#include "store/DbError.h"
#include "ui/MsgDialogs.h"
#include "ui/SkinHolder.h"
#include "ui/WindowDestroyWatch.h"
#include "ui/frmSpScreen.h"
#include "users/frmLogin.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trovex2"));  // the window class of the menu entry
    QApplication::setDesktopFileName(QStringLiteral("org.trovex2.Trovex2"));
    // Start-up dialogs close themselves; the program ends only through its main window.
    QApplication::setQuitOnLastWindowClosed(false);
    // A window destroyed from outside is closed as its close button closes it.
    ui::WatchForDestroyedWindows();

    // 1. A second instance on the same data ends at once, without a window or a message.
    const frame::InstallationLayout layout = frame::FindInstallationLayout();
    if (!frame::AcquireInstanceLock("trovex2", layout.data)) return 0;
    // 2. The folder table, with the default skin.
    frame::sbInitFolders(layout);
    // The user file and the users' folders are the owner's alone, also in an older installation.
    frame::TightenInstallation(frame::folders().userFile(), frame::folders().users);
    store::SetErrorReporter(ui::ShowDatabaseError);
    // 3. The message texts.
    frame::sbLoadMessages();
    frame::LoadToolkitTranslations();
    // 4. The skin holder.
    ui::SkinHolder().sbLoadSkin();
    // An installed copy makes the user's data home on the first start.
    if (!app::PrepareUserData(layout)) return 1;
    // 5. The splash, until it closes itself or is clicked away.
    {
        ui::frmSpScreen splash;
        splash.exec();
    }
    // 6. Let pending window messages run once.
    QCoreApplication::processEvents();
    // 7. The login; cancelling it ends the program.
    if (!users::UserLogin()) return 0;
    // While the program runs, its use lock tells the maintenance tool that the database is open here;
    // while the tool works on the file, or when the file does not open, the program does not start.
    static store::DatabaseUseLock databaseInUse;
    if (!app::OpenCatalogueForUse(databaseInUse)) return 0;

    // 8. and 9. The browser, shown on the first category, and the card window, hidden.
    app::CreateMainWindows();
    // 10. From here on the program lives on its windows' events; the browser's close button ends it.
    return app.exec();
}
