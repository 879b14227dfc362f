// The settings window and its rules: the check's report order, Escape and close requests writing
// nothing, OK writing logged=1 and an emptied automatic login, stored passwords coming back in
// clear, and the hand-over to the maintenance tool.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "frame/Scramble.h"
#include "ui/ModalDriver.h"
#include "ui/MsgDialogs.h"
#include "users/SettingsStore.h"
#include "users/frmSettings.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    void SetUp() override { frame::sbLoadMessages(); }
    QString userFile() const { return frame::folders().userFile(); }
    QString userConfig() const { return frame::folders().userConfig; }
    // Reads a whole file for byte-for-byte comparisons; if the file cannot be opened, it returns
    // an empty array.
    QByteArray bytes(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Fills the empty accounts 2 to 5 so that the check passes.
    void fillAccounts(users::frmSettings& w) {
        for (int n = 2; n <= 5; ++n) {
            // Each row gets a name userN and a matching password and confirmation pwN, so that it
            // counts as fully filled.
            w.box(QStringLiteral("txtUsr%1").arg(n))->setText(QStringLiteral("user%1").arg(n));
            w.box(QStringLiteral("txtPwd%1").arg(n))->setText(QStringLiteral("pw%1").arg(n));
            w.box(QStringLiteral("txtCnf%1").arg(n))->setText(QStringLiteral("pw%1").arg(n));
        }
    }
};

}  // namespace

TEST_F(SettingsTest, TheCheckNamesEveryProblemWithItsRowAndLetsUnusedAccountsPass) {
    // Rows are indexed from 0: index 0 is account 1, which holds kupro, and index 1 is account 2,
    // which starts empty.
    const users::SettingsValues fresh = users::ReadSettings(userFile(), userConfig());
    ASSERT_EQ(fresh.usr[0], "kupro");
    ASSERT_TRUE(fresh.usr[1].isEmpty());
    // The five captions are given in the order user, password, confirmation, automatic user,
    // automatic password; differ and duplicate are not given here, so they keep the values
    // SettingsCaptions supplies.
    const users::SettingsCaptions c{"User", "Pass", "Conf", "Auto user", "Auto pass"};
    // A caption is followed by a space and then the message, and the row number goes in between;
    // for example, usr[2] filled alone gives "» Pass 3" plus o and "» Conf 3" plus o.
    const QString o = ' ' + frame::errOmesso;
    const QString differ = ' ' + c.differ;
    using Change = std::function<void(users::SettingsValues&)>;
    struct Case {
        const char* name;
        Change change;
        QStringList expected;
    } cases[] = {
        {"a fresh installation: four unused accounts", [](auto&) {}, {}},
        {"account 1 must stay filled",
         [](auto& v) { v.usr[0] = v.pwd[0] = v.cnf[0] = ""; },
         {"» User 1" + o, "» Pass 1" + o, "» Conf 1" + o}},
        {"a missing confirmation", [](auto& v) { v.cnf[0].clear(); }, {"» Conf 1" + o}},
        {"a row filled in part", [](auto& v) { v.usr[2] = "anna"; }, {"» Pass 3" + o, "» Conf 3" + o}},
        {"a confirmation that differs", [](auto& v) { v.cnf[0] = "kupr0"; }, {"» Conf 1" + differ}},
        {"a name given twice",
         [](auto& v) { v.usr[3] = "kupro", v.pwd[3] = v.cnf[3] = "other"; },
         {"» User 4 " + c.duplicate}},
        {"a ticked automatic login left empty",
         [](auto& v) { v.autoStart = true; },
         {"» Auto user" + o, "» Auto pass" + o}},
        {"an automatic login for no account",
         [](auto& v) { v.autoStart = true, v.accUsername = "nobody", v.accPassword = "x"; },
         {"» Auto user " + frame::errNonTrovato}},
        {"an automatic login with another password",
         [](auto& v) { v.autoStart = true, v.accUsername = "kupro", v.accPassword = "x"; },
         {"» Auto pass" + differ}},
        {"an automatic login of an account",
         [](auto& v) { v.autoStart = true, v.accUsername = v.accPassword = "kupro"; },
         {}},
    };
    for (const Case& k : cases) {
        users::SettingsValues v = fresh;
        k.change(v);
        const frame::ValidationReport r = users::CheckSettings(v, c);
        // An empty report is compared with an empty list directly, because splitting empty text
        // would give a list holding one empty string.
        EXPECT_EQ(r.IsEmpty() ? QStringList() : r.Text().split("\r\n"), k.expected) << k.name;
    }

    // Unticked, the automatic login is emptied and not reported, also when other lines fail.
    users::SettingsValues v = fresh;
    // Confirmation 1 is missing and the automatic login points at no account, yet the check
    // reports only the confirmation line.
    v.cnf[0].clear();
    v.autoStart = false;
    v.accUsername = "nobody";
    v.accPassword = "x";
    const frame::ValidationReport r = users::CheckSettings(v, c);
    EXPECT_EQ(r.Count(), 1);
    // CheckSettings changes the values it is given: with automatic login off, it clears the name
    // and password so they are stored empty.
    EXPECT_TRUE(v.accUsername.isEmpty());
    EXPECT_TRUE(v.accPassword.isEmpty());
}

TEST_F(SettingsTest, UnusedAccountsAreStoredEmptyAndTheUserFileIsPrivate) {
    users::SettingsValues v = users::ReadSettings(userFile(), userConfig());
    v.cddbServer = "cddb.example.org";
    ASSERT_TRUE(users::CheckSettings(v, {"U", "P", "C", "AU", "AP"}).IsEmpty());
    // The user file is made readable by group and others first, so the check below shows that
    // WriteSettings takes those bits away.
    QFile::setPermissions(userFile(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    users::WriteSettings(v, userFile(), userConfig());
    for (int n = 2; n <= 5; ++n) {
        // The default "?" shows whether the key is missing; an empty result means each unused
        // account is written with empty usr and pwd keys.
        EXPECT_EQ(frame::GetINI(QString::number(n), "usr", "?", userFile()), "");
        EXPECT_EQ(frame::GetINI(QString::number(n), "pwd", "?", userFile()), "");
    }
    // The CDDB server goes into the user's configuration file, not into the user file that holds
    // the accounts.
    EXPECT_EQ(frame::GetINI("CFG", "cddb_server", "", userConfig()), "cddb.example.org");
    EXPECT_EQ(QFile::permissions(userFile()) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(SettingsTest, OkWritesAccountsLoggedAndAnEmptyAutomaticLoginAndPasswordsComeBackInClear) {
    frame::sbSetINI("CFG", "usr", "kupro", userFile());
    frame::sbSetINI("CFG", "pwd", frame::EncodeStoredPassword(frame::Scramble("kupro")), userFile());
    users::frmSettings w;
    w.sbInit();
    // A stored CFG login makes the automatic login box ticked, and both its boxes and the account
    // boxes show the decoded password.
    EXPECT_TRUE(w.check("chkAutoStart")->isChecked());
    EXPECT_EQ(w.box("txtPwd1")->text(), "kupro") << "stored passwords come back in clear";
    EXPECT_EQ(w.box("txtCnf1")->text(), "kupro");
    EXPECT_EQ(w.box("txtAccPassword")->text(), "kupro");
    EXPECT_EQ(w.box("txtCDDBServer")->text(), "gnudb.gnudb.org");
    fillAccounts(w);
    w.box("txtPwd1")->setText("nuova");
    w.box("txtCnf1")->setText("nuova");
    w.check("chkAutoStart")->setChecked(false);
    w.box("txtCDDBFolder")->setText("/srv/cddb");
    w.check("chkCDDBSubmit")->setChecked(true);
    QString info;
    // A successful OK shows msgRiavviare in a box, which is dismissed with Return.
    testmodal::WhenModal([&](QWidget* box) {
        info = box->findChild<QLabel*>("lblMsg")->text();
        testmodal::PressKey(box, Qt::Key_Return);
    });
    EXPECT_TRUE(w.sbOK());
    EXPECT_EQ(info, frame::msgRiavviare);
    EXPECT_EQ(frame::GetINI("CFG", "logged", "", userFile()), "1");
    const QString text = QString::fromLatin1(bytes(userFile()));
    // The file is read as Latin-1, and the check accepts either the whole CFG block in this order
    // or just the empty usr and pwd keys next to each other.
    EXPECT_TRUE(text.contains("[CFG]\r\nlogged=1\r\nusr=\r\npwd=\r\n") || text.contains("usr=\r\npwd="))
        << text.toStdString();
    EXPECT_EQ(frame::GetINI("CFG", "usr", "x", userFile()), "");
    EXPECT_EQ(frame::GetINI("5", "usr", "", userFile()), "user5");
    // The fresh installation already holds dir=user5 for account 5, and the dialog has no box for
    // it, so saving leaves it unchanged.
    EXPECT_EQ(frame::GetINI("5", "dir", "", userFile()), "user5") << "the data folder is never written";
    EXPECT_EQ(frame::GetINI("CFG", "cddb_folder", "", userConfig()), "/srv/cddb");
    EXPECT_EQ(frame::GetINI("CFG", "cddb_submit", "", userConfig()), "1");

    const users::SettingsValues back = users::ReadSettings(userFile(), userConfig());
    EXPECT_EQ(back.pwd[0], "nuova");
    EXPECT_EQ(back.pwd[4], "pw5");
    // The confirmation is read back as a copy of the stored password.
    EXPECT_EQ(back.cnf[4], "pw5") << "the confirmation is never stored";
    EXPECT_FALSE(back.autoStart);
    EXPECT_TRUE(back.cddbSubmit);
}

TEST_F(SettingsTest, EscapeAndACloseRequestWriteNothing) {
    const QByteArray users = bytes(userFile());
    const QByteArray config = bytes(userConfig());
    // Both ways, Escape and a close event, must hide the window and leave both files
    // byte-identical to their state before the window opened.
    for (int way = 0; way < 2; ++way) {
        users::frmSettings w;
        w.sbInit();
        w.show();
        fillAccounts(w);
        w.box("txtCDDBServer")->setText("other.example");
        if (way == 0) {
            testmodal::PressKey(&w, Qt::Key_Escape);
        } else {
            // A close request from the window manager is answered as Cancel, once the event is over.
            QCloseEvent close;
            QApplication::sendEvent(&w, &close);
            // Processing events lets the cancel that follows the close event run before the window
            // is checked.
            QCoreApplication::processEvents();
        }
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(bytes(userFile()), users);
    EXPECT_EQ(bytes(userConfig()), config);
}

TEST_F(SettingsTest, AFailedCheckShowsTheReportAndWritesNothing) {
    const QByteArray users = bytes(userFile());
    users::frmSettings w;
    w.sbInit();
    w.box("txtUsr2")->setText("anna");  // a row filled in part
    QString report;
    testmodal::WhenModal([&](QWidget* box) {
        report = box->findChild<QLabel*>("lblMsg")->text();
        testmodal::PressKey(box, Qt::Key_Return);
    });
    EXPECT_FALSE(w.sbOK());
    EXPECT_TRUE(report.startsWith(frame::errImmissione)) << report.toStdString();
    // The report names the row by the window's own lblPassword caption, followed by row number 2
    // and errOmesso.
    EXPECT_TRUE(report.contains("» " + w.label("lblPassword")->text() + " 2 " + frame::errOmesso));
    EXPECT_EQ(bytes(userFile()), users);
}

TEST_F(SettingsTest, TheHandOverRunsOnlyAfterTheConfirmation) {
    users::frmSettings w;
    w.sbInit();
    int handedOver = 0;
    w.handOver = [&] { ++handedOver; };
    // Escape first declines the cnfArdel question and Return then accepts it, so the hand-over
    // must run exactly once.
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        QString asked;
        testmodal::WhenModal([&, key](QWidget* box) {
            asked = box->findChild<QLabel*>("lblMsg")->text();
            testmodal::PressKey(box, key);
        });
        w.sbBackup();
        EXPECT_EQ(asked, frame::cnfArdel);
    }
    EXPECT_EQ(handedOver, 1);
}

TEST_F(SettingsTest, PasswordBoxesShowAStarForEveryCharacter) {
    users::frmSettings w;
    w.sbInit();
    for (const char* name : {"txtPwd1", "txtCnf1"}) EXPECT_EQ(w.box(name)->displayText(), "*****") << name;
    w.box("txtAccPassword")->setText("abc");
    // The automatic login password box hides what is typed as well: three characters give three
    // stars.
    EXPECT_EQ(w.box("txtAccPassword")->displayText(), "***");
}
