#include "SettingsStore.h"

#include "LoginCheck.h"
#include "frame/Ini.h"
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
        v.cnf[n - 1] = v.pwd[n - 1];
    }
    v.accUsername = frame::GetINI("CFG", "usr", QString(), userFile);
    v.autoStart = !v.accUsername.isEmpty();
    v.accPassword = ReadPassword("CFG", userFile);
    v.cddbServer = frame::GetINI("CFG", "cddb_server", kDefaultCddbServer, userConfig);
    v.cddbAccount = frame::GetINI("CFG", "cddb_account", kDefaultCddbAccount, userConfig);
    v.cddbFolder = frame::GetINI("CFG", "cddb_folder", QString(), userConfig);
    v.cddbSubmit = frame::GetINI("CFG", "cddb_submit", "0", userConfig).trimmed() == "1";
    return v;
}

frame::ValidationReport CheckSettings(SettingsValues& v, const SettingsCaptions& c) {
    frame::ValidationReport report;
    for (int n = 1; n <= kAccounts; ++n) {
        const QString row = ' ' + QString::number(n);
        if (v.usr[n - 1].isEmpty()) report.Omitted(c.username + row);
        if (v.pwd[n - 1].isEmpty()) report.Omitted(c.password + row);
        if (v.cnf[n - 1].isEmpty()) report.Omitted(c.conferma + row);
    }
    if (!v.autoStart) {
        v.accUsername.clear();
        v.accPassword.clear();
    } else {
        if (v.accUsername.isEmpty()) report.Omitted(c.accUsername);
        if (v.accPassword.isEmpty()) report.Omitted(c.accPassword);
    }
    return report;
}

void WriteSettings(const SettingsValues& v, const QString& userFile, const QString& userConfig) {
    for (int n = 1; n <= kAccounts; ++n) {
        const QString section = QString::number(n);
        frame::sbSetINI(section, "usr", v.usr[n - 1], userFile);
        frame::sbSetINI(section, "pwd", storedPassword(v.pwd[n - 1]), userFile);
    }
    frame::sbSetINI("CFG", "logged", "1", userFile);
    frame::sbSetINI("CFG", "usr", v.autoStart ? v.accUsername : QString(), userFile);
    frame::sbSetINI("CFG", "pwd", v.autoStart ? storedPassword(v.accPassword) : QString(), userFile);
    frame::sbSetINI("CFG", "cddb_server", v.cddbServer, userConfig);
    frame::sbSetINI("CFG", "cddb_account", v.cddbAccount, userConfig);
    frame::sbSetINI("CFG", "cddb_folder", v.cddbFolder, userConfig);
    frame::sbSetINI("CFG", "cddb_submit", v.cddbSubmit ? "1" : "0", userConfig);
}

}  // namespace users
