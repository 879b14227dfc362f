#pragma once
// The submission of a disc entry without a window: the texts of the submission window in both
// languages, track navigation, the check before sending and the xmcd entry text that is sent.

#include <QString>
#include <QStringList>

namespace cddb {

// The eleven CDDB categories, and the genres offered, in the order the window lists them.
const QStringList& SubmitCategories();
const QStringList& SubmitGenres();

// The row of a track nobody has named yet: "Untitled Track 01" (German "Lied 01: Ohne Namen"); the
// English text comes from the language file (SUBMITINFO msgBranoSenzaTitolo, "%1" for the number).
QString PlaceholderTrack(int number, bool german);
// The part of a placeholder that identifies it: "Untitled Track" (German ": Ohne Namen").
QString PlaceholderMark(bool german);
// The rows of a new entry of n tracks.
QStringList PlaceholderTracks(int n, bool german);

// A track row keeps at most this many characters.
inline constexpr int kTrackRowMax = 50;
// Track after `current` (after n comes 1) and before it (before 1 comes n); tracks count from 1.
int NextTrack(int current, int n);
int PreviousTrack(int current, int n);

// The via text: the client name and version, each trimmed with spaces made "_", joined by a space.
QString ViaText(const QString& appName, const QString& appVersion);

// What the user typed in the submission window.
struct SubmitForm {
    QString artist, album, category, genre, year, notes;
    QStringList tracks;  // one row per track, in track order
};

// The result of the check before sending.
struct SubmitCheck {
    enum class Verdict { Pass, AskBlankTracks, Refused };
    Verdict verdict = Verdict::Pass;
    // Fields refused (highlighted yellow).
    bool artist = false, album = false, category = false, genre = false, year = false, tracks = false;
    bool separatorRule = false;  // the examination of the tracks stopped at a second " / "
    int currentTrack = 0;        // the track to select (1-based), 0 to keep the current one
    int firstBlankTrack = 0;     // the first track without a title, 0 when all are named
    QString error;               // the reason shown in lblError when refused
};
SubmitCheck CheckSubmission(const SubmitForm& form, bool german);

// The texts of the check and its question.
QString BlankTracksQuestion(bool german);
QString BlankTracksTitle(bool german);
QString EnterTrackInfoText(bool german);

// The xmcd entry text: the comment header with the frame offsets (the TOC text's parts as written),
// the disc length, revision and via text, then DISCID, DTITLE, DYEAR, DGENRE, the TTITLE lines, one or
// two EXTD lines, the empty EXTT lines and PLAYORDER=. Every line ends with CR LF.
QString BuildEntryText(const QString& toc, const QString& discId, int revision, const QString& via,
                       const SubmitForm& form);

}  // namespace cddb
