// The splash, the About box and the skin chooser.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QSignalSpy>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "ui/SkinHolder.h"
#include "ui/frmAbout.h"
#include "ui/frmSkin.h"
#include "ui/frmSpScreen.h"

TEST(Splash, ClosesAtTheFourthTickOrAtOnceOnAKey) {
    ui::frmSpScreen splash;
    splash.show();
    // Three ticks leave the splash up; the fourth closes it, and ticks() has then counted four.
    for (int i = 0; i < 3; ++i) splash.onTick();
    EXPECT_TRUE(splash.isVisible());
    splash.onTick();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.ticks(), 4);

    ui::frmSpScreen pressed;
    pressed.show();
    // The key event is delivered at once by sendEvent. Any key with text closes the splash without
    // waiting for the ticks.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&pressed, &key);
    EXPECT_FALSE(pressed.isVisible());
}

// A close request from the window manager does what OK does in the About box and what Cancel does
// in the skin chooser: the window goes and nothing is applied.
TEST(SkinnedWindows, CloseRequestsCloseAboutAndSkinChooserWithoutApplying) {
    testsupport::TempInstallation install;
    ui::SkinHolder().sbLoadSkin();
    ui::frmAbout about;
    about.sbInit();
    about.show();
    testsupport::RequestClose(&about);
    EXPECT_FALSE(about.isVisible());

    // The saved skin path is read before the chooser exists, so any write made by the chooser
    // would show up as a difference.
    const QString before = frame::GetINI("PATH", "skins", "", frame::folders().userConfig);
    ui::frmSkin chooser;
    chooser.sbInit();
    // The last row is selected so that a close request applying the selection would be seen, both
    // as a skinChanged signal and as a changed INI entry.
    chooser.lvwLst()->setCurrentRow(chooser.lvwLst()->count() - 1);
    QSignalSpy changed(&ui::SkinHolder(), &ui::frmLib::skinChanged);
    chooser.show();
    testsupport::RequestClose(&chooser);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(frame::GetINI("PATH", "skins", "", frame::folders().userConfig), before);
}

TEST(About, VersionIsThreeNumbersAfterTheLanguageText) {
    // The language text and the version are joined by a space, and a two-number version is padded
    // to three numbers: "2.1" becomes "2.1.0".
    EXPECT_EQ(ui::AboutVersionText("Version", "2.0.0"), "Version 2.0.0");
    EXPECT_EQ(ui::AboutVersionText("Versione", "2.1"), "Versione 2.1.0");
}

TEST(SkinChooser, AppliesTheSelectedSkinWithATrailingBackslash) {
    testsupport::TempInstallation install;
    ui::frmLib& lib = ui::SkinHolder();
    lib.sbLoadSkin();
    const QImage before = lib.picCenter()->picture().toImage();

    ui::frmSkin chooser;
    chooser.sbInit();
    QListWidget* list = chooser.lvwLst();
    const QStringList names = ui::SkinNames(frame::folders().skins);
    ASSERT_GE(names.size(), 2);
    ASSERT_EQ(list->count(), names.size());
    EXPECT_EQ(list->currentRow(), 0) << "the first entry is selected";
    EXPECT_TRUE(chooser.imgPreview()->hasPicture());

    // Row 1 is picked when "predeterminado" is the first row, and row 0 otherwise; the picture
    // check at the end expects the centre picture to change.
    const int other = names.indexOf("predeterminado") == 0 ? 1 : 0;
    list->setCurrentRow(other);
    QSignalSpy changed(&lib, &ui::frmLib::skinChanged);
    chooser.show();
    chooser.onOK();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(chooser.isVisible());
    // The INI entry stores the skin's name followed by a backslash, while the current skin folder
    // in memory is kept with forward slashes.
    EXPECT_EQ(frame::GetINI("PATH", "skins", "", frame::folders().userConfig), names[other] + "\\");
    EXPECT_TRUE(frame::folders().currentSkin.endsWith("/" + names[other] + "/"));
    EXPECT_NE(lib.picCenter()->picture().toImage(), before) << "the skin holder reloaded";
}

TEST(SkinChooser, NoSkinFoldersMeansOKDoesNothing) {
    testsupport::TempInstallation install;
    // The skins folder is pointed at a path with no skin folders, so the list starts empty.
    frame::folders().skins = install.file("img/none/");
    const QString before = frame::GetINI("PATH", "skins", "", frame::folders().userConfig);
    ui::frmSkin chooser;
    chooser.sbInit();
    EXPECT_EQ(chooser.lvwLst()->count(), 0);
    chooser.show();
    // With no row to apply, OK leaves the window open and writes nothing.
    chooser.onOK();
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(frame::GetINI("PATH", "skins", "", frame::folders().userConfig), before);
}
