// The CD lookup's part of the settings window: the line on the folder layouts, the choice of sources,
// and the e-mail check that keeps an address the CD database would misread from being saved.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "ui/ModalDriver.h"
#include "users/CddbSettings.h"
#include "users/frmSettings.h"

namespace {

// Each test gets its own installation. fillAccounts gives accounts 2 to 5 a name and a password
// with a matching confirmation, so that the CDDB fields alone decide whether sbOK passes.
class CddbSettingsTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    void SetUp() override { frame::sbLoadMessages(); }
    QString userConfig() const { return frame::folders().userConfig; }
    void fillAccounts(users::frmSettings& w) {
        for (int n = 2; n <= 5; ++n) {
            w.box(QStringLiteral("txtUsr%1").arg(n))->setText(QStringLiteral("user%1").arg(n));
            w.box(QStringLiteral("txtPwd%1").arg(n))->setText(QStringLiteral("pw%1").arg(n));
            w.box(QStringLiteral("txtCnf%1").arg(n))->setText(QStringLiteral("pw%1").arg(n));
        }
    }
};

}  // namespace

TEST(CddbSettings, AccountsTheDatabaseReadsAsWritten) {
    // Letters, digits, '+', '_' and '-' before the '@' are accepted, with a domain that has a dot.
    for (const char* good : {"jane@example.org", "jane+cd@example.org", "a_b-c@x9.example.net"})
        EXPECT_TRUE(users::IsSendableCddbAccount(good)) << good;
    // These are refused: a space, a domain without a dot, a second '@', a tab, a non-ASCII letter
    // and an empty string.
    for (const char* bad : {"jane doe@example.org", "jane@example", "a@b@example.org", "jane@exa\tmple.org",
                            "jos\xC3\xA9@example.org", ""})
        EXPECT_FALSE(users::IsSendableCddbAccount(QString::fromUtf8(bad))) << bad;
}

TEST_F(CddbSettingsTest, TheWindowSaysWhichLayoutsItReadsAndOffersTheSources) {
    users::frmSettings w;
    w.sbInit();
    const QLabel* layouts = w.findChild<QLabel*>("lblCDDBLayouts");
    ASSERT_TRUE(layouts);
    EXPECT_EQ(layouts->text(),
              frame::GetINI("SETTINGS", "lblCDDBLayouts", "", frame::folders().languageFile));
    EXPECT_TRUE(layouts->text().contains("00to3f") && layouts->text().contains("1b031e03"));
    auto* source = w.findChild<QComboBox*>("cboCDDBSource");
    ASSERT_TRUE(source);
    ASSERT_EQ(source->count(), 3);
    // There are three sources and index 2 is the default; index 1 is MusicBrainz.
    EXPECT_EQ(source->currentIndex(), 2) << "CDDB, then MusicBrainz by default";
    EXPECT_EQ(source->itemText(1), "MusicBrainz");
    // Nothing overlaps the tool buttons and OK and Cancel, which moved down to make room.
    const QWidget* ok = w.findChild<QWidget*>("btnOK");
    ASSERT_TRUE(ok);
    // OK must be below the source box and inside the window, and the source box must not run past
    // the right edge.
    EXPECT_GT(ok->y(), source->y() + source->height());
    EXPECT_LE(ok->y() + ok->height(), w.height());
    EXPECT_LE(source->x() + source->width(), w.width());

    // A picture of the window for a look, when TROVEX2_SETTINGS_SHOTS names a folder.
    if (const QString shots = qEnvironmentVariable("TROVEX2_SETTINGS_SHOTS"); !shots.isEmpty()) {
        w.show();
        QCoreApplication::processEvents();
        w.grab().save(shots + "/settings-cddb.png");
    }

    fillAccounts(w);
    source->setCurrentIndex(1);
    // Every box that sbOK shows is answered with Return.
    testmodal::WhenModal([](QWidget* box) { testmodal::PressKey(box, Qt::Key_Return); });
    EXPECT_TRUE(w.sbOK());
    EXPECT_EQ(frame::GetINI("CFG", "cddb_source", "", userConfig()), "1");
    EXPECT_EQ(users::ReadCddbSource(userConfig()), 1);
    frame::sbSetINI("CFG", "cddb_source", "7", userConfig());
    // A stored source out of range, such as "7", is read as the default and not as that number.
    EXPECT_EQ(users::ReadCddbSource(userConfig()), users::kDefaultCddbSource);
}

TEST_F(CddbSettingsTest, AnAddressTheDatabaseWouldMisreadFailsTheCheck) {
    users::frmSettings w;
    w.sbInit();
    fillAccounts(w);
    // A space in the address makes it fail the account check, although every other field is valid.
    w.box("txtCDDBAccount")->setText("jane doe@example.org");
    const QString before = frame::GetINI("CFG", "cddb_account", "", userConfig());
    QString report;
    testmodal::WhenModal([&](QWidget* box) {
        report = box->findChild<QLabel*>("lblMsg")->text();
        testmodal::PressKey(box, Qt::Key_Return);
    });
    EXPECT_FALSE(w.sbOK());
    // The failure is reported as "» ", then the field's label, then the format error text.
    EXPECT_TRUE(report.contains("» " + w.label("lblCDDBAccount")->text() + " " + frame::errFormato))
        << report.toStdString();
    // A failed check saves nothing, so the stored account keeps its old value.
    EXPECT_EQ(frame::GetINI("CFG", "cddb_account", "", userConfig()), before);
}

TEST_F(CddbSettingsTest, TheBrowseButtonChoosesTheLocalFolderAsTheCaptionDoes) {
    users::frmSettings w;
    // The folder dialog is replaced before sbInit with a function that returns a fixed path, so no
    // real dialog opens.
    w.folderDialog = [](QWidget*, const QString&) { return QStringLiteral("/srv/cddb"); };
    w.sbInit();
    auto* browse = w.findChild<QToolButton*>("cmdSfoglia");
    ASSERT_TRUE(browse);
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(w.box("txtCDDBFolder")->text(), "/srv/cddb");
}
