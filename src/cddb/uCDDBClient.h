#pragma once
// uCDDBClient: the CDDB client. It reads a disc's table of contents through the readers of
// TocReaders.h, computes the disc identifier and the lengths, asks a CDDB server over HTTP (or a local
// CDDB folder), lets the user choose among several matches, reads the chosen entry and keeps the album
// data for its getters. It can also list the server sites and submit new or corrected entries.
//
// How a window uses it (the card window's CD lookup does this, see CardLookup.h):
//   - create one, set AppName, AppVersion, CDDBServer, EmailAddress and the switches;
//   - connect ProtocolError when the window wants to hear of failures (a server that has no entry for
//     the disc is no failure);
//   - toc = GetMediaTOC(GetCDDrive()); count = LookupMediaByToc(toc); when count is not 0, read the
//     album through the getters.
// The component shows no message box of its own. It opens three windows when it must ask the user:
// the match window (several matches, UseFirstMatch off), the server window (GetServer beyond the
// list) and the submission window (nothing matched and AllowSubmission set, or ReviseMediaEntry).
// Tests replace them through setMatchChooser, setServerChooser and setSubmitDialog.
//
// Requests are synchronous for the caller: it waits in a local event loop, at most httpTimeoutMs per
// request. The client speaks protocol level 6 and reads UTF-8; a server that refuses level 6 is asked
// again at level 5 and read as Windows-1252 (and sent ISO-8859-1), and that level is kept for the
// server. A match counts only when its entry was read: any other read answer than 210, an HTTP error
// page or an entry that names nothing ends the lookup with no match and a ProtocolError that says
// why, and the album data stays empty.
//
// Sources (Source): the CDDB server, MusicBrainz, or the CDDB server and MusicBrainz when the server
// finds nothing. With CacheToFolder, the folder CDDBFilePath is searched before the server, and every
// entry the server sends is kept there as the disc's own file, so the next lookup works offline.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "CddbProtocol.h"
#include "EntryParser.h"
#include "MusicBrainz.h"
#include "SubmitEntry.h"

namespace cddb {

// What the submission window needs to open.
struct SubmitRequest {
    QString toc;  // the TOC text of the disc
    QString discId;
    QString via;       // the client that submits
    int revision = 0;  // 0 for a new entry
    bool german = false;
    QString emailProblem;  // why the e-mail address cannot be sent; the window refuses to submit
    SubmitForm form;       // for a revision: the current album data (tracks: one row per track name)
};

class uCDDBClient : public QObject {
    Q_OBJECT
public:
    // Returns the chosen match line's number (1-based), 0 for none. submissionAllowed: the window offers
    // "No Match (Submit)".
    using MatchChooser = std::function<int(const QStringList& matchLines, bool submissionAllowed)>;
    // Returns the chosen sites line (1-based).
    using ServerChooser = std::function<int(const QStringList& sitesLines)>;
    // Returns "" (cancelled) or the category, "*" and the entry text.
    using SubmitDialog = std::function<QString(const SubmitRequest& request)>;

    explicit uCDDBClient(QObject* parent = nullptr);

    // --- Settings -----------------------------------------------------------------------------------
    QString AppName;        // client name sent to the server; default the program's title
    QString AppVersion;     // its version; default the program's major.minor.revision
    QString CDDBServer;     // host (and port) of the HTTP server; default the public CDDB server
    int CDDBInterface = 0;  // table-of-contents route, see TocReaders.h
    int CDDBMode = 0;       // 0 submissions are tests, otherwise real
    QString CDDBFilePath;   // folder of the local CDDB database
    bool UseFirstMatch = true;
    bool AllowSubmission = true;
    bool QueryLocalDatabase = false;  // the folder only, no server
    bool CacheToFolder = false;       // the folder before the server, and the server's entries kept there
    enum LookupSource { kSourceCddb = 0, kSourceMusicBrainz = 1, kSourceCddbThenMusicBrainz = 2 };
    int Source = kSourceCddb;
    QString MusicBrainzServer;  // default kDefaultMusicBrainzServer
    int httpTimeoutMs;          // per request

    // The e-mail address: a value that fails the check (see IsValidEmailAddress) is ignored.
    QString EmailAddress() const { return email_; }
    void setEmailAddress(const QString& address);
    void clearEmailAddress() { email_.clear(); }

    // Shared by every instance: 1 German texts, anything else English; where the selection windows
    // open (0 centres them in that direction).
    static int CDDBLanguage;
    static int PopUpLocTop;
    static int PopUpLocLeft;
    static bool German() { return CDDBLanguage == 1; }

    // --- Operations ---------------------------------------------------------------------------------
    // The TOC text of the CD in a drive, or empty (read aside, at most a few seconds).
    QString GetMediaTOC(const QString& drive) const;
    // Looks the disc up; the number of matches: 0 none, 1 several (one was taken), 2 exactly one.
    int LookupMediaByToc(const QString& toc);
    // The CDDB server sites: their number, and the i-th line; beyond the list the server window lets
    // the user choose and the chosen host is returned.
    int GetServerSites();
    QString GetServer(int i);
    // Reopens the entry of the last lookup for correction and sends it; the match count.
    int ReviseMediaEntry(const QString& toc);
    // Opens the submission window for the current disc and sends what the user typed; the entry text
    // that was sent, or empty.
    QString SubmitMediaEntry(int revision);
    // Sends an entry to the server; true when the server accepted it (CDDB code 200 in the answer).
    // Anything else raises ProtocolError with the server's reason.
    bool PostMediaEntry(const QString& category, const QString& entry);
    // The protocol level the server accepted (6 until a server refused it).
    int protocolLevel() const { return level_; }
    // Where the last lookup's album data came from: "cddb", "local", "musicbrainz", or empty.
    QString source() const { return source_; }

    // --- The result of the last lookup --------------------------------------------------------------
    QString GetMediaID() const { return mediaId_; }
    QString GetArtistName() const { return album_.artist; }
    QString GetAlbumName() const { return album_.album; }
    QString GetAlbumCategory() const { return album_.category; }
    QString GetAlbumGenre() const { return album_.shownGenre(); }
    QString GetAlbumYear() const { return album_.year; }
    QString GetAlbumNotes() const { return album_.notes; }
    int GetAlbumLength() const { return albumLength_; }
    int GetAlbumTracks() const { return trackCount_; }
    QString GetTrackName(int i) const { return album_.trackNames.value(i - 1); }
    int GetTrackTime(int i) const;
    int matchCount() const { return matchCount_; }
    int revision() const { return album_.revision; }

    void setMatchChooser(MatchChooser chooser) { matchChooser_ = std::move(chooser); }
    void setServerChooser(ServerChooser chooser) { serverChooser_ = std::move(chooser); }
    void setSubmitDialog(SubmitDialog dialog) { submitDialog_ = std::move(dialog); }

signals:
    void ProtocolError(const QString& ErrDesc, int number);

private:
    enum class Outcome { Found, NoMatch, Failed };
    void clearAlbum();
    void lookUp();
    Outcome serverQuery();
    Outcome localQuery(bool quietWithoutFolder);
    Outcome musicBrainzQuery();
    // Match count, category and identifier from a query answer; true when a match was taken.
    bool takeQueryAnswer(const QString& answer, bool submissionAllowed);
    // Parses a read answer into the album data; a failure leaves it empty and says why.
    Outcome takeEntry(const QString& read, bool quiet = false);
    // GET of a CDDB address; the answer, or empty after raising ProtocolError.
    QString fetch(const QString& url);
    // A CDDB command at the server's level, asked again at level 5 when level 6 is refused.
    QString command(const std::function<QString(int level)>& url);
    void fail(const QString& text, int number);
    bool checkEmail();
    ClientIdentity identity() const;
    bool folderUsable() const;

    QString email_;
    QString toc_;
    QString queryArguments_;
    QString mediaId_;
    AlbumData album_;
    std::vector<int> trackTimes_;
    int albumLength_ = 0;
    int trackCount_ = 0;
    int matchCount_ = 0;
    QStringList servers_;
    int level_ = 6;
    QString levelServer_;  // the server level_ belongs to
    QString source_;

    MatchChooser matchChooser_;
    ServerChooser serverChooser_;
    SubmitDialog submitDialog_;
};

// The program's title and its version as major.minor.revision.
QString ProgramTitle();
QString ProgramVersion();
// The public CDDB server used when none is configured.
inline constexpr const char* kDefaultCddbServer = "gnudb.gnudb.org";

}  // namespace cddb
