/*
 * Reads the account records and the automatic login of the user file and decides the login.
 * ProposeLogin gives the window its first values. CheckLogin matches the typed pair against
 * accounts 1 to kAccounts. ApplyLogin, run after a success with the returned folder, sets the
 * user's paths and skin.
 */
#include "LoginCheck.h"

#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "frame/Paths.h"
#include "frame/Scramble.h"

namespace users {

QString ReadPassword(const QString& section, const QString& userFile) {
    // Decodes the stored text first and then applies Scramble, the reverse of the order in which
    // storedPassword in SettingsStore.cpp writes it.
    return frame::Scramble(frame::DecodeStoredPassword(frame::GetINI(section, "pwd", QString(), userFile)));
}

Account ReadAccount(int n, const QString& userFile) {
    const QString section = QString::number(n);
    return {frame::GetINI(section, "usr", QString(), userFile), ReadPassword(section, userFile),
            frame::GetINI(section, "dir", QString(), userFile)};
}

Proposal ProposeLogin(const QString& userFile) {
    const int logged = frame::GetINIInt("CFG", "logged", 0, userFile);
    const QString usr = frame::GetINI("CFG", "usr", QString(), userFile);
    if (!usr.isEmpty()) return {usr, ReadPassword("CFG", userFile)};
    // logged stays 0 until WriteSettings first writes 1, so only a user file that has never been
    // saved offers the default account.
    if (logged == 0) return {QString::fromLatin1(kDefaultAccount), QString::fromLatin1(kDefaultAccount)};
    return {};
}

LoginResult CheckLogin(const QString& username, const QString& password, const QString& usernameCaption,
                       const QString& passwordCaption, const QString& userFile) {
    LoginResult result;
    frame::ValidationReport report;
    if (username.isEmpty()) report.Omitted(usernameCaption);
    if (password.isEmpty()) report.Omitted(passwordCaption);
    if (!report.IsEmpty()) {
        result.report = report.Text();
        return result;
    }
    for (int n = 1; n <= kAccounts; ++n) {
        const Account account = ReadAccount(n, userFile);
        if (account.usr == username && account.pwd == password) {
            // A data folder that leaves the users folder ("..\..\") would open another place's files.
            if (!frame::StaysInsideFolder(account.dir)) {
                report.WrongForm(account.dir);
                result.report = report.Text();
                return result;
            }
            result.ok = true;
            result.dir = account.dir;
            return result;
        }
    }
    // When nothing matches, both boxes are named, without telling which one was wrong.
    report.NotFound(usernameCaption);
    report.NotFound(passwordCaption);
    result.report = report.Text();
    return result;
}

QString ApplyLogin(const QString& dir) {
    frame::SetUserFolders(dir);
    frame::Folders& f = frame::folders();
    const QString skin =
        frame::GetINI("PATH", "skins", QString::fromLatin1("predeterminado\\"), f.userConfig);
    // The login is marked as succeeded before the skin check, so a rejected skin still leaves the
    // login done and only returns the report.
    f.loginSucceeded = true;
    if (frame::SetCurrentSkin(skin)) return QString();
    frame::ValidationReport report;
    report.WrongForm(skin);
    return report.Text();
}

}  // namespace users
