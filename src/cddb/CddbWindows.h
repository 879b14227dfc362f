#pragma once
// The CDDB client's three windows as the client calls them. Each is modal, opens where the shared
// PopUpLocTop and PopUpLocLeft say (0 centres it on the screen in that direction), shows the
// client's English or German texts (CDDBLanguage) and, in English, the language file's texts of its
// section ("FUZZYMATCH", "SERVERSITES", "SUBMITINFO") where the file gives them.

#include <QString>
#include <QStringList>

class QWidget;

namespace cddb {

struct SubmitRequest;

// The match window (frmFuzzyMatch): one row per match line showing the disc title. Returns the
// number (1-based) of the row chosen with Select, 0 for "No Match (Submit)", 1 when the window is
// closed otherwise. Without submissionAllowed only Select can be pressed.
int ChooseMatch(const QStringList& matchLines, bool submissionAllowed);

// The server window (frmServerSites): one row per sites line (host, latitude, longitude,
// description). Returns the chosen row (1-based); closing without a choice gives 1.
int ChooseServer(const QStringList& sitesLines);

// The submission window (frmSubmitInfo): returns "" when cancelled, otherwise the chosen category,
// "*" and the entry text.
QString SubmitData(const SubmitRequest& request);

// Places a selection window at PopUpLocTop/PopUpLocLeft, centring it on the screen along an axis
// whose value is 0.
void PlacePopup(QWidget* window);

// The look of the plain controls of the CDDB windows.
QString CddbControlStyle();

}  // namespace cddb
