/*
 * Moves the settings window's values between the files and checks them. ReadSettings fills a
 * SettingsValues, CheckSettings reports on it and may empty its automatic login, and WriteSettings
 * stores it. The passwords travel in clear between these steps; storedPassword scrambles and
 * encodes them only on the way out.
 */
#include "SettingsStore.h"

#include <algorithm>
#include "LoginCheck.h"

#include "frame/Ini.h"
#include "frame/PrivateFiles.h"
#include "frame/Scramble.h"

namespace users {
namespace {

QString storedPassword(const QString& clear) {
    return frame::EncodeStoredPassword(frame::Scramble(clear));
}

}  // namespace

SettingsValues ReadSettings(const QString& userFile, const QString& userConfig) {
    SettingsValues v;
    for (int n = 1; n <= kAccounts; ++n) {
        const QString section = QString::number(n);
        v.usr[n - 1] = frame::GetINI(section, "usr", QString(), userFile);
        v.pwd[n - 1] = ReadPassword(section, userFile);
        // Each confirmation starts equal to its password, so pressing OK on an unchanged window
        // passes the confirmation check.
        v.cnf[n - 1] = v.pwd[n - 1];
    }
    v.accUsername = frame::GetINI("CFG", "usr", QString(), userFile);
    // The automatic login counts as ticked when the user file holds a name for it.
    v.autoStart = !v.accUsername.isEmpty();
    v.accPassword = ReadPassword("CFG", userFile);
    v.cddbServer = frame::GetINI("CFG", "cddb_server", kDefaultCddbServer, userConfig);
    v.cddbAccount = frame::GetINI("CFG", "cddb_account", kDefaultCddbAccount, userConfig);
    v.cddbFolder = frame::GetINI("CFG", "cddb_folder", QString(), userConfig);
    // Only "1", with surrounding spaces ignored, turns the submission offer on; any other value
    // leaves it off.
    v.cddbSubmit = frame::GetINI("CFG", "cddb_submit", "0", userConfig).trimmed() == "1";
    return v;
}

frame::ValidationReport CheckSettings(SettingsValues& v, const SettingsCaptions& c) {
    frame::ValidationReport report;
    for (int n = 1; n <= kAccounts; ++n) {
        const int i = n - 1;
        const QString row = ' ' + QString::number(n);
        // A wholly empty row is an unused account, as a fresh installation stores them.
        if (n > 1 && v.usr[i].isEmpty() && v.pwd[i].isEmpty() && v.cnf[i].isEmpty()) continue;
        if (v.usr[i].isEmpty()) report.Omitted(c.username + row);
        if (v.pwd[i].isEmpty()) report.Omitted(c.password + row);
        if (v.cnf[i].isEmpty())
            report.Omitted(c.conferma + row);
        else if (!v.pwd[i].isEmpty() && v.cnf[i] != v.pwd[i])
            report.Add(c.conferma + row, c.differ);
        // The login takes the first account of a name: a second one could never be reached.
        if (!v.usr[i].isEmpty() && std::find(v.usr.begin(), v.usr.begin() + i, v.usr[i]) != v.usr.begin() + i)
            report.Add(c.username + row, c.duplicate);
    }
    if (!v.autoStart) {
        v.accUsername.clear();
        v.accPassword.clear();
    } else {
        if (v.accUsername.isEmpty()) report.Omitted(c.accUsername);
        if (v.accPassword.isEmpty()) report.Omitted(c.accPassword);
        if (!v.accUsername.isEmpty()) {
            // The first account with that name is the one compared, the same one the login would
            // take.
            const auto account = std::find(v.usr.begin(), v.usr.end(), v.accUsername);
            if (account == v.usr.end())
                report.NotFound(c.accUsername);
            else if (!v.accPassword.isEmpty() && v.pwd[size_t(account - v.usr.begin())] != v.accPassword)
                report.Add(c.accPassword, c.differ);
        }
    }
    return report;
}

void WriteSettings(const SettingsValues& v, const QString& userFile, const QString& userConfig) {
    for (int n = 1; n <= kAccounts; ++n) {
        const QString section = QString::number(n);
        frame::sbSetINI(section, "usr", v.usr[n - 1], userFile);
        // An empty password is written as an empty value rather than encoded.
        frame::sbSetINI(section, "pwd", v.pwd[n - 1].isEmpty() ? QString() : storedPassword(v.pwd[n - 1]),
                        userFile);
    }
    // Writing logged=1 stops ProposeLogin from offering the default account from now on.
    frame::sbSetINI("CFG", "logged", "1", userFile);
    frame::sbSetINI("CFG", "usr", v.autoStart ? v.accUsername : QString(), userFile);
    frame::sbSetINI("CFG", "pwd", v.autoStart ? storedPassword(v.accPassword) : QString(), userFile);
    // The file is made private after all the user-file writes and before the configuration file is
    // written.
    frame::MakeFilePrivate(userFile);
    frame::sbSetINI("CFG", "cddb_server", v.cddbServer, userConfig);
    frame::sbSetINI("CFG", "cddb_account", v.cddbAccount, userConfig);
    frame::sbSetINI("CFG", "cddb_folder", v.cddbFolder, userConfig);
    frame::sbSetINI("CFG", "cddb_submit", v.cddbSubmit ? "1" : "0", userConfig);
}

}  // namespace users
