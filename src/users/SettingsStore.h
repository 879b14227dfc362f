#pragma once
// What the settings window edits, without the window: the five accounts and the automatic login of
// the user file, and the CD lookup values of the user configuration file; the OK check with its
// report; the write in its fixed order.
//
// Keys of section CFG of the user configuration file read by the CD lookup:
//   cddb_server  - CDDB server host name (default kDefaultCddbServer)
//   cddb_account - e-mail address given to the server (default kDefaultCddbAccount)
//   cddb_folder  - local CDDB folder, an absolute folder path; empty for none
//   cddb_submit  - "1": offer to submit discs the server does not know; "0" (default): never

#include <QString>
#include <array>

#include "frame/Language.h"

namespace users {

inline constexpr const char* kDefaultCddbServer = "gnudb.gnudb.org";
inline constexpr const char* kDefaultCddbAccount = "your.name@example.org";  // the CD lookup's default too

struct SettingsValues {
    std::array<QString, 5> usr;  // accounts 1 to 5
    std::array<QString, 5> pwd;  // in clear
    std::array<QString, 5> cnf;  // confirmation: required, never compared or stored
    bool autoStart = false;
    QString accUsername;
    QString accPassword;
    QString cddbServer;
    QString cddbAccount;
    QString cddbFolder;
    bool cddbSubmit = false;
};

// The values the window opens with: passwords in clear, each confirmation equal to its password.
SettingsValues ReadSettings(const QString& userFile, const QString& userConfig);

// The captions the report names the boxes by, as the window shows them.
struct SettingsCaptions {
    QString username;
    QString password;
    QString conferma;
    QString accUsername;
    QString accPassword;
    // The reasons beyond "required" and "not found" (section MSGERROR: errDiverse, errDuplicato).
    QString differ = QStringLiteral("does not match the password.");
    QString duplicate = QStringLiteral("is already the name of another account.");
};

// The OK check, account by account (caption, space, row number): a row left wholly empty is an
// unused account and passes, except account 1, which must stay filled; a row filled in part names
// each empty box; a confirmation that differs from its password, and a user name an earlier row
// already has, are reported. Then, when the automatic login is ticked, its empty boxes, a name that
// no account has (not found), and a password that is not that account's. When it is not ticked, its
// two boxes are emptied first, whatever else the check finds.
frame::ValidationReport CheckSettings(SettingsValues& values, const SettingsCaptions& captions);

// Writes, in this order: usr and pwd of accounts 1 to 5 (an unused account as empty usr= and pwd=),
// logged=1, the automatic login (or empty usr= and pwd=), then the CD lookup values. Passwords are
// stored scrambled. The user file is left readable by its owner only.
void WriteSettings(const SettingsValues& values, const QString& userFile, const QString& userConfig);

}  // namespace users
