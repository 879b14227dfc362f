// Every skinned window of this library, in every installed skin, paints its frame from the skin
// holder's corner pictures and shows its pictures. With TROVEX2_SCREENSHOTS set to a folder, each
// skinned window is also saved there as "<window>-<skin>.png".

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProgressDialog>
#include <functional>
#include <memory>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "ui/MsgDialogs.h"
#include "ui/ProgressBox.h"
#include "ui/SkinHolder.h"
#include "ui/frmAbout.h"
#include "ui/frmSkin.h"
#include "ui/frmSpScreen.h"

namespace {

// Centres the window on the active one, shows it and lets pending events run so it is painted
// before the grab. The picture is saved only when TROVEX2_SCREENSHOTS is set and a file name is
// given; the splash passes an empty name and is never saved. The window is closed before
// returning, so each window is grabbed alone.
QImage shoot(QWidget* window, const QString& file) {
    ui::CenterOnActiveWindow(window);
    window->show();
    QCoreApplication::processEvents();
    const QImage image = window->grab().toImage();
    const QString folder = qEnvironmentVariable("TROVEX2_SCREENSHOTS");
    if (!folder.isEmpty() && !file.isEmpty()) image.save(QDir(folder).filePath(file + ".png"));
    window->close();
    return image;
}

// Checks that the frame comes from the skin holder's corner pictures: pixel (1, 1) of the shot
// must match pixel (1, 1) of the top-left picture, and the pixel two in from the shot's
// bottom-right corner must match the same spot in the bottom-right picture. For a 300×100 shot,
// pixel (298, 98) is compared with (w-2, h-2) of that picture.
void expectCorners(const QImage& shot, const QString& what) {
    const ui::frmLib& lib = ui::SkinHolder();
    const QImage topLeft = lib.picTopLeft()->picture().toImage();
    const QImage bottomRight = lib.picBottomRight()->picture().toImage();
    // An ASSERT in a helper returns only from the helper; it stops pixel() from being read on an
    // empty picture.
    ASSERT_FALSE(topLeft.isNull());
    ASSERT_FALSE(bottomRight.isNull());
    EXPECT_EQ(shot.pixel(1, 1), topLeft.pixel(1, 1)) << qPrintable(what);
    EXPECT_EQ(shot.pixel(shot.width() - 2, shot.height() - 2),
              bottomRight.pixel(bottomRight.width() - 2, bottomRight.height() - 2))
        << qPrintable(what);
}

}  // namespace

// Each skin is made current, then loaded into the skin holder, before its windows are built. This
// order makes the corner checks compare against the skin just chosen.
TEST(Gallery, EveryWindowPaintsItsFrameInEverySkin) {
    testsupport::TempInstallation install;
    QCoreApplication::setApplicationName("Trovex2");
    frame::sbLoadMessages();
    // Two lines of extra text, each starting with "» " and joined by "\r\n", give the error dialog
    // a block below its message.
    const QString report = "» User name " + frame::errNonTrovato + "\r\n» Password " + frame::errNonTrovato;
    const QStringList skins = ui::SkinNames(frame::folders().skins);
    // Without at least one skin the loop would pass while checking nothing.
    ASSERT_FALSE(skins.isEmpty());
    for (const QString& skin : skins) {
        frame::SetCurrentSkin(skin);
        ui::SkinHolder().sbLoadSkin();

        ui::frmMsgError error;
        error.sbInit();
        error.setMessaggio(frame::errImmissione);
        error.setAggiunte(report);
        expectCorners(shoot(&error, "error-" + skin), "error " + skin);
        EXPECT_TRUE(error.imgMsg()->hasPicture());
        EXPECT_TRUE(error.btnOK()->image()->hasPicture());

        ui::frmMsgConfirm confirm;
        confirm.sbInit();
        confirm.setMessaggio(frame::cnfSalva);
        expectCorners(shoot(&confirm, "confirm-" + skin), "confirm " + skin);
        EXPECT_TRUE(confirm.btnCancel()->image()->hasPicture());

        ui::frmMsgInfo info;
        info.sbInit();
        info.setMessaggio(frame::msgRiavviare);
        info.setAggiunte(QString());
        expectCorners(shoot(&info, "info-" + skin), "info " + skin);

        ui::frmAbout about;
        about.sbInit();
        expectCorners(shoot(&about, "about-" + skin), "about " + skin);

        ui::frmSkin chooser;
        chooser.sbInit();
        expectCorners(shoot(&chooser, "skinchooser-" + skin), "skin chooser " + skin);
        EXPECT_TRUE(chooser.imgPreview()->hasPicture());
    }
    // The splash wears no skin: it is grabbed once after the loop, with no file name, and only its
    // size is checked.
    ui::frmSpScreen splash;
    const QImage shot = shoot(&splash, QString());
    EXPECT_EQ(shot.size(), QSize(400, 263));
}

// A progress box keeps the window manager's frame but wears the skin inside: the skin's centre
// picture behind its text (Qt's own light grey looked out of place in the dark skin).
TEST(Gallery, ProgressBoxesWearTheSkin) {
    testsupport::TempInstallation install;
    const QStringList skins = ui::SkinNames(frame::folders().skins);
    ASSERT_FALSE(skins.isEmpty());
    for (const QString& skin : skins) {
        frame::SetCurrentSkin(skin);
        ui::SkinHolder().sbLoadSkin();
        const QImage centre = ui::SkinHolder().picCenter()->picture().toImage();
        ASSERT_FALSE(centre.isNull()) << qPrintable(skin);

        QProgressDialog box("Importing the CSV files...", "Cancel", 0, 100);
        // A minimum duration of zero lets the box appear at once rather than after a delay.
        box.setMinimumDuration(0);
        ui::StyleProgressBox(&box);
        box.setValue(40);
        const QImage shot = shoot(&box, "progress-" + skin);
        // The point sits two pixels in from the left and three up from the bottom, clear of the
        // text and the bar. The expected colour takes the point modulo the centre picture's size,
        // as if the picture were repeated from the box's top-left corner. With a 64×64 picture and
        // a 120-pixel-high box, (2, 117) is compared with (2, 53).
        const QPoint corner(2, shot.height() - 3);
        EXPECT_EQ(shot.pixel(corner), centre.pixel(corner.x() % centre.width(), corner.y() % centre.height()))
            << qPrintable(skin);
    }
}
