#pragma once
// The CD lookup's part of the settings window that goes beyond server, account, folder and the
// submission offer: the line that says which folder layouts are read, the choice of sources, and the
// check that the e-mail address reaches the CD database as written.
//
// Settings (section "CFG" of the user configuration file):
//   cddb_source  0 CDDB, 1 MusicBrainz, 2 (default) CDDB and then MusicBrainz when CDDB finds nothing.

#include <QString>

namespace frame {
class ValidationReport;
}

namespace users {

class frmSettings;

inline constexpr int kDefaultCddbSource = 2;

int ReadCddbSource(const QString& userConfig);
void WriteCddbSource(int source, const QString& userConfig);

// An address the CD database reads as written: the client's pattern (anything, "@", a letter, digit
// or comma, anything, ".", anything), one "@", and only printable ASCII characters without spaces.
// The lookup's client applies the same rule and sends nothing with another address.
bool IsSendableCddbAccount(const QString& address);

// The window's extra controls: lblCDDBLayouts under the folder, lblCDDBSource and cboCDDBSource
// beside the submission offer; the window grows to make room.
void AddCddbSettingsControls(frmSettings* window);
// After the captions are loaded: the choices' texts and the current source.
void FillCddbSettings(frmSettings* window, const QString& userConfig);
// A non-empty address that fails the rule above is a check failure of the account box.
void CheckCddbSettings(const frmSettings* window, frame::ValidationReport& report);
void WriteCddbSettings(const frmSettings* window, const QString& userConfig);

}  // namespace users
