// The login rules: the proposal, the check and its reports, and the user's paths and skin.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "frame/Scramble.h"
#include "users/LoginCheck.h"

namespace {

class LoginCheckTest : public ::testing::Test {
protected:
    // Both messages are loaded before any case runs; if either were empty, a missing box and an
    // unmatched login would give the same report text, and every expected string below would lose
    // the part that tells them apart.
    void SetUp() override {
        frame::sbLoadMessages();
        ASSERT_FALSE(frame::errOmesso.isEmpty());
        ASSERT_FALSE(frame::errNonTrovato.isEmpty());
    }
    // The password is stored as EncodeStoredPassword(Scramble(pwd)), the same form the tests write
    // to CFG, so CheckLogin must undo both steps before it compares with what was typed.
    void setAccount(int n, const QString& usr, const QString& pwd, const QString& dir) {
        const QString section = QString::number(n);
        frame::sbSetINI(section, "usr", usr, userFile());
        frame::sbSetINI(section, "pwd", frame::EncodeStoredPassword(frame::Scramble(pwd)), userFile());
        frame::sbSetINI(section, "dir", dir, userFile());
    }
    QString userFile() const { return frame::folders().userFile(); }
    // The two captions are the labels CheckLogin puts in its report lines, so each expected report
    // below begins with "User name" or "Password".
    users::LoginResult check(const QString& usr, const QString& pwd) {
        return users::CheckLogin(usr, pwd, "User name", "Password", userFile());
    }

    testsupport::TempInstallation install;
};

}  // namespace

// Each empty box gives its own line, "» caption errOmesso"; the user name line comes first and
// lines are joined by "\r\n".
TEST_F(LoginCheckTest, EmptyBoxesAreReportedByCaption) {
    struct Case {
        const char* usr;
        const char* pwd;
        QString report;
    };
    const Case cases[] = {
        {"", "", "» User name " + frame::errOmesso + "\r\n» Password " + frame::errOmesso},
        {"kupro", "", "» Password " + frame::errOmesso},
        {"", "kupro", "» User name " + frame::errOmesso},
    };
    for (const Case& c : cases) {
        const users::LoginResult r = check(c.usr, c.pwd);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.report, c.report) << c.usr << "/" << c.pwd;
    }
}

// The fresh installation has one account, kupro/kupro, whose data folder is also kupro.
TEST_F(LoginCheckTest, NamesAndPasswordsMatchExactly) {
    // A login that fails to match reports both boxes as not found, so the report never says
    // whether the name or the password was wrong.
    const QString notFound = "» User name " + frame::errNonTrovato + "\r\n» Password " + frame::errNonTrovato;
    EXPECT_TRUE(check("kupro", "kupro").ok);
    EXPECT_EQ(check("kupro", "kupro").dir, "kupro");
    // These cases show that the name comparison is case-sensitive ("Kupro"), the password
    // comparison is case-sensitive ("KUPRO"), and a prefix of the name ("kupr") does not match.
    for (const auto& [usr, pwd] : {std::pair{"Kupro", "kupro"}, {"kupro", "KUPRO"}, {"kupr", "kupro"}}) {
        const users::LoginResult r = check(usr, pwd);
        EXPECT_FALSE(r.ok) << usr << "/" << pwd;
        EXPECT_EQ(r.report, notFound);
    }
}

// Accounts 2 and 4 hold the same name and password; the login returns the data folder of the first
// match in section order, so user2 comes back.
TEST_F(LoginCheckTest, AccountsAreTriedOneToFive) {
    setAccount(2, "anna", "però", "user2");
    setAccount(4, "anna", "però", "user4");
    setAccount(5, "zeno", "z5", "user5");
    EXPECT_EQ(check("anna", "però").dir, "user2") << "the lower number wins; accented vowels survive";
    EXPECT_EQ(check("zeno", "z5").dir, "user5");
    // When account 2 is emptied, the search passes over it and the next match, account 4, wins.
    setAccount(2, "", "", "user2");
    EXPECT_EQ(check("anna", "però").dir, "user4");
}

// With no logged key, ProposeLogin offers kupro/kupro; once logged=1 is set and no CFG login is
// stored, it offers nothing; a stored CFG login comes back decoded.
TEST_F(LoginCheckTest, Proposal) {
    const QString file = userFile();
    users::Proposal fresh = users::ProposeLogin(file);
    EXPECT_EQ(fresh.username, "kupro");
    EXPECT_EQ(fresh.password, "kupro");

    frame::sbSetINI("CFG", "logged", "1", file);
    EXPECT_TRUE(users::ProposeLogin(file).username.isEmpty()) << "users saved once: the window waits";

    frame::sbSetINI("CFG", "usr", "anna", file);
    frame::sbSetINI("CFG", "pwd", frame::EncodeStoredPassword(frame::Scramble("ciaò1")), file);
    const users::Proposal stored = users::ProposeLogin(file);
    EXPECT_EQ(stored.username, "anna");
    // The accented "ò" must survive the scramble, encode and decode round trip.
    EXPECT_EQ(stored.password, "ciaò1");
}

TEST_F(LoginCheckTest, ApplyLoginSetsTheUsersPathsAndSkin) {
    // The skin setting is written with a backslash and no base folder; after the login it must
    // resolve to the installation's img/skins/notte/ with a forward slash.
    frame::sbSetINI("PATH", "skins", "notte\\", install.file("usr/kupro/cfg/trovex2.ini"));
    // The folders are reset from the installation after the skin is written, so ApplyLogin starts
    // from a logged-out state.
    frame::sbInitFolders(install.path());
    users::ApplyLogin("kupro");
    const frame::Folders& f = frame::folders();
    EXPECT_TRUE(f.loginSucceeded);
    EXPECT_EQ(f.userData, install.file("usr/kupro/"));
    EXPECT_EQ(f.userConfig, install.file("usr/kupro/cfg/trovex2.ini"));
    EXPECT_EQ(f.currentSkin, install.file("img/skins/notte/"));
}

TEST_F(LoginCheckTest, FoldersThatLeaveTheirPlaceAreRefused) {
    // An account whose data folder climbs out of the users folder does not log in; a skin that climbs
    // out of the skins folder gives way to the default one, and the login says so.
    setAccount(1, "anna", "pw", "..\\..\\etc");
    const users::LoginResult refused = check("anna", "pw");
    EXPECT_FALSE(refused.ok);
    // The report uses the stored folder text itself as its caption, followed by errFormato.
    EXPECT_EQ(refused.report, QString::fromUtf8("» ..\\..\\etc ") + frame::errFormato);

    frame::sbSetINI("PATH", "skins", "../../../tmp/", install.file("usr/kupro/cfg/trovex2.ini"));
    frame::sbInitFolders(install.path());
    // ApplyLogin returns its report as text; an empty string would mean nothing was refused.
    EXPECT_EQ(users::ApplyLogin("kupro"), QString::fromUtf8("» ../../../tmp/ ") + frame::errFormato);
    EXPECT_EQ(frame::folders().currentSkin, install.file("img/skins/predeterminado/"));
    // A refused skin only changes the skin; the login itself still succeeds.
    EXPECT_TRUE(frame::folders().loginSucceeded);
}
