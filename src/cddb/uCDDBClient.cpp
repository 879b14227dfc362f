/*
 * The lookup engine behind the client's getters. LookupMediaByToc clears the last result, derives
 * the track count, lengths, disc identifier and query arguments from the TOC text, and hands over
 * to lookUp, which chooses the sources: the local folder alone, or the folder as a cache, then the
 * CDDB server, then MusicBrainz, depending on the switches. CDDB requests pass through command,
 * which keeps the protocol level for each server, and fetch, which turns every HTTP outcome into
 * decoded text or a ProtocolError. The private steps share matchCount_, album_ and mediaId_, so a
 * query answer must be taken before its entry is read. A server "no match" can open the submission
 * window, whose answer PostMediaEntry sends.
 */
#include "uCDDBClient.h"

#include <QCoreApplication>
#include <QDir>

#include "CddbHttp.h"
#include "CddbProtocol.h"
#include "CddbWindows.h"
#include "LocalDatabase.h"
#include "TextCodec.h"
#include "TocMath.h"
#include "TocReaders.h"
#include "frame/Cp1252.h"

#ifndef TROVEX2_VERSION
#define TROVEX2_VERSION "2.0.0"
#endif

namespace cddb {

// The static settings are defined once here and are shared by every client in the program.
int uCDDBClient::CDDBLanguage = 0;
int uCDDBClient::PopUpLocTop = 0;
int uCDDBClient::PopUpLocLeft = 0;

// A disc that does not answer within this time counts as no disc.
static constexpr int kTocReadTimeoutMs = 15000;

// A server answer whose code says that lines follow (the middle digit 1: 210, 211) ends with a line
// holding only "."; without it the server broke off, and half an entry or match list is no answer.
static bool IsWholeAnswer(const QString& answer) {
    // Only codes of three digits with a middle digit of 1 need the closing "." line. "200 rock
    // ..." or any answer shorter than three characters passes at once, while "211 close matches"
    // cut off before its "." line fails.
    if (answer.size() < 3 || answer[1] != QLatin1Char('1') || !answer[0].isDigit() || !answer[2].isDigit())
        return true;
    // The lines are split on '\n' alone, so a line holding "." followed by '\r' must be trimmed
    // before it matches.
    for (QStringView line : QStringView(answer).split(QLatin1Char('\n')))
        if (line.trimmed() == QLatin1String(".")) return true;
    return false;
}

QString ProgramTitle() {
    const QString name = QCoreApplication::applicationName();
    // An application that set no name of its own still sends a non-empty client name.
    return name.isEmpty() ? QStringLiteral("Trovex2") : name;
}

QString ProgramVersion() {
    return QStringLiteral(TROVEX2_VERSION);
}

// The choosers start as the real windows (ChooseMatch, ChooseServer, SubmitData); tests swap them
// through the setters before the first lookup.
uCDDBClient::uCDDBClient(QObject* parent)
    : QObject(parent),
      AppName(ProgramTitle()),
      AppVersion(ProgramVersion()),
      CDDBServer(QString::fromLatin1(kDefaultCddbServer)),
      MusicBrainzServer(QString::fromLatin1(kDefaultMusicBrainzServer)),
      httpTimeoutMs(kDefaultHttpTimeoutMs),
      matchChooser_(ChooseMatch),
      serverChooser_(ChooseServer),
      submitDialog_(SubmitData) {}

void uCDDBClient::setEmailAddress(const QString& address) {
    const QString trimmed = address.trimmed();
    // An address that fails the check leaves the previous address in place rather than clearing
    // it.
    if (IsSendableEmailAddress(trimmed)) email_ = trimmed;
}

QString uCDDBClient::GetMediaTOC(const QString& drive) const {
    return GetMediaTOCWithin(drive, CDDBInterface, kTocReadTimeoutMs);
}

int uCDDBClient::GetTrackTime(int i) const {
    // Track numbers are 1-based. With 10 lengths stored, i = 0 or i = 11 gives 0, and i = 1 gives
    // the first length.
    return i >= 1 && i <= int(trackTimes_.size()) ? trackTimes_[size_t(i - 1)] : 0;
}

ClientIdentity uCDDBClient::identity() const {
    return {email_, AppName, AppVersion};
}

// Clears only the lookup result; the e-mail address, the TOC text, the server list and the learned
// protocol level stay.
void uCDDBClient::clearAlbum() {
    album_ = AlbumData();
    trackTimes_.clear();
    albumLength_ = 0;
    trackCount_ = 0;
    matchCount_ = 0;
    mediaId_.clear();
    queryArguments_.clear();
    source_.clear();
}

int uCDDBClient::LookupMediaByToc(const QString& toc) {
    clearAlbum();
    toc_ = toc.trimmed();
    // A TOC text without a space (an empty one, for example) is not read, and the lookup reports 0
    // matches with every value cleared.
    if (!toc_.contains(' ')) return 0;
    trackCount_ = TrackCount(toc_);
    for (int64_t seconds : TrackLengths(toc_)) trackTimes_.push_back(int(seconds));
    albumLength_ = int(CalAlbumlength(toc_));
    mediaId_ = CalMediaID(toc_);
    queryArguments_ = QueryArguments(toc_);
    // Whatever lookUp had set before an exception (match count, album) is kept and judged below
    // like a normal result.
    try {
        lookUp();
    } catch (...) {
        // An unforeseen failure ends the lookup with what it gathered.
    }
    // The data derived from the TOC (track count, lengths, album length, identifier) stays
    // readable after a miss; only the album text and the source are dropped.
    if (matchCount_ == 0) {
        // No match leaves no half-read album behind.
        const int tracks = trackCount_;
        album_ = AlbumData();
        source_.clear();
        trackCount_ = tracks;
    }
    return matchCount_;
}

bool uCDDBClient::folderUsable() const {
    return !CDDBFilePath.isEmpty() && QDir(CDDBFilePath).exists();
}

void uCDDBClient::lookUp() {
    // In folder-only mode a missing folder is reported, because the quiet flag is false.
    if (QueryLocalDatabase) {
        localQuery(false);
        return;
    }
    Outcome outcome = Outcome::NoMatch;
    bool serverSaidNoMatch = false;
    if (Source != kSourceMusicBrainz) {
        // The folder is asked quietly here, so a missing or broken entry only sends the lookup on
        // to the server.
        if (CacheToFolder && folderUsable()) outcome = localQuery(true);
        if (outcome != Outcome::Found) {
            outcome = serverQuery();
            // Set only when the server answered and no match was taken, including a match window
            // closed without a choice; a failed request leaves it false.
            serverSaidNoMatch = outcome == Outcome::NoMatch;
        }
    }
    if (outcome != Outcome::Found && Source != kSourceCddb) {
        // Any half state left by the CDDB attempt is cleared, so MusicBrainz starts from an empty
        // album.
        album_ = AlbumData();
        matchCount_ = 0;
        if (musicBrainzQuery() == Outcome::Found) return;
    }
    if (outcome == Outcome::Found) return;
    // A disc that the CDDB server does not know may be typed in and sent to it (never after a
    // failure, which may be ours, and never when the user asked MusicBrainz only).
    if (serverSaidNoMatch && AllowSubmission) {
        // Revision 0 opens an empty form for a new entry.
        const QString sent = SubmitMediaEntry(0);
        if (!sent.isEmpty()) {
            // SubmitMediaEntry stored the category the user sent; the prefix "210" lets the entry
            // parser read the sent text like a server's read answer, and 2 reports exactly one
            // match.
            const QString category = album_.category;
            album_ = AlbumData();
            album_.category = category;
            ParseEntryAnswer(QStringLiteral("210\r\n") + sent, album_);
            matchCount_ = 2;
            source_ = QStringLiteral("cddb");
        }
    }
}

bool uCDDBClient::checkEmail() {
    // fetch runs this before every GET, so no CDDB request goes out without an address.
    if (!email_.isEmpty()) return true;
    emit ProtocolError(ProtocolErrorText(kErrMissingEmail, German()), kErrMissingEmail);
    return false;
}

void uCDDBClient::fail(const QString& text, int number) {
    // The match count is zeroed before the signal, so a handler that reads matchCount() already
    // sees the failure.
    matchCount_ = 0;
    emit ProtocolError(text, number);
}

// Every path that returns empty emits exactly one ProtocolError first. An empty 2xx body is the
// exception, because it passes IsWholeAnswer and is returned empty with no signal.
QString uCDDBClient::fetch(const QString& url) {
    if (!checkEmail()) return {};
    const HttpResult result = HttpGet(url, httpTimeoutMs);
    switch (result.outcome) {
        case HttpResult::Outcome::Answered: {
            // An error page of the web server is no CDDB answer, whatever its text says.
            if (result.status < 200 || result.status > 299) {
                emit ProtocolError(HttpStatusText(result.status, result.reason), kErrHttpStatus);
                return {};
            }
            // The decoding follows the level: level 6 is read as UTF-8 with a Windows-1252
            // fallback, level 5 as Windows-1252 alone.
            const QString answer =
                level_ >= kProtocolLevelUtf8 ? DecodeUtf8Or1252(result.body) : frame::fromCp1252(result.body);
            if (IsWholeAnswer(answer)) return answer;
            break;
        }
        case HttpResult::Outcome::ConnectionFailed:
            emit ProtocolError(result.errorText.isEmpty() ? UnknownErrorText(German()) : result.errorText,
                               result.errorNumber);
            return {};
        case HttpResult::Outcome::Failed:
            if (result.explained) {
                emit ProtocolError(result.errorText, kErrUnknown);
                return {};
            }
            break;
    }
    emit ProtocolError(ProtocolErrorText(kErrUnknown, German()), kErrUnknown);
    return {};
}

QString uCDDBClient::command(const std::function<QString(int level)>& url) {
    // The level is learned per server. After CDDBServer changes, the next command starts again at
    // level 6 even if the previous server needed level 5.
    if (levelServer_ != CDDBServer) {
        levelServer_ = CDDBServer;
        level_ = kProtocolLevelUtf8;
    }
    QString answer = fetch(url(level_));
    // The URL is built again from the lambda, so the retry carries level 5. The retry happens once
    // and only from level 6.
    if (level_ == kProtocolLevelUtf8 && RefusesProtocolLevel(answer)) {
        // An older server: its texts are single-byte, and so must be what it is sent.
        level_ = kProtocolLevelLatin;
        answer = fetch(url(level_));
    }
    return answer;
}

bool uCDDBClient::takeQueryAnswer(const QString& answer, bool submissionAllowed) {
    const QueryAnswer q = ReadQueryAnswer(answer);
    matchCount_ = q.matchCount;
    // Exactly one match: the computed identifier stays, and only the category comes from the
    // answer.
    if (q.matchCount == 2) {
        album_.category = q.category;
    } else if (q.matchCount == 1) {
        // A chooser result of 0 (a cancelled window or "No Match") falls outside 1..size and
        // leaves no match. For a chosen line such as "rock 0a0b0c0d Artist / Title", the category
        // becomes "rock" and the identifier becomes that line's second word.
        const int chosen = UseFirstMatch ? 1 : matchChooser_(q.matchLines, submissionAllowed);
        if (chosen < 1 || chosen > q.matchLines.size()) {
            matchCount_ = 0;
        } else {
            const QString& line = q.matchLines[chosen - 1];
            album_.category = Word(line, 0);
            mediaId_ = Word(line, 1);
        }
    }
    return matchCount_ != 0;
}

uCDDBClient::Outcome uCDDBClient::takeEntry(const QString& read, bool quiet) {
    if (AnswerCode(read) != 210) {
        if (!quiet) fail(ServerRefusedText(StatusLine(read)), kErrServerRefused);
        matchCount_ = 0;
        return Outcome::Failed;
    }
    // The entry is parsed into a fresh record, so album_ is replaced only by an entry that names
    // something.
    AlbumData entry;
    entry.category = album_.category;
    ParseEntryAnswer(read, entry);
    if (!entry.hasContent()) {
        if (!quiet) fail(EmptyEntryText(), kErrEmptyEntry);
        matchCount_ = 0;
        return Outcome::Failed;
    }
    album_ = entry;
    return Outcome::Found;
}

uCDDBClient::Outcome uCDDBClient::serverQuery() {
    const QString id = mediaId_;
    const QString answer =
        command([&](int level) { return QueryUrl(CDDBServer, queryArguments_, identity(), level); });
    // An empty answer has no code to read, so it counts as a failure, not as an unknown disc.
    if (answer.isEmpty()) return Outcome::Failed;
    const int code = AnswerCode(answer);
    if (code != 200 && code != 202 && code != 210 && code != 211) {
        // 403, 409, 5xx: the server could not answer; that is no unknown disc.
        fail(ServerRefusedText(StatusLine(answer)), kErrServerRefused);
        return Outcome::Failed;
    }
    if (!takeQueryAnswer(answer, AllowSubmission)) {
        // The identifier computed from the TOC is put back whatever the query did, so a miss still
        // reports the disc's own identifier.
        mediaId_ = id;
        return Outcome::NoMatch;
    }
    const int count = matchCount_;
    const QString read =
        command([&](int level) { return ReadUrl(CDDBServer, album_.category, mediaId_, identity(), level); });
    if (read.isEmpty()) {
        matchCount_ = 0;
        return Outcome::Failed;
    }
    // takeEntry has already zeroed the count and reported why.
    if (takeEntry(read) != Outcome::Found) return Outcome::Failed;
    matchCount_ = count;
    source_ = QStringLiteral("cddb");
    // The file is stored under the category and identifier that were actually read, which may be
    // another disc's identifier when a close match was chosen.
    if (CacheToFolder && folderUsable())
        StoreLocalEntry(CDDBFilePath, album_.category, mediaId_, EntryTextOfAnswer(read));
    return Outcome::Found;
}

uCDDBClient::Outcome uCDDBClient::localQuery(bool quietWithoutFolder) {
    if (!folderUsable()) {
        if (!quietWithoutFolder) fail(ProtocolErrorText(kErrNoLocalFolder, German()), kErrNoLocalFolder);
        return Outcome::Failed;
    }
    const QString id = mediaId_;
    // The local folder never offers "No Match (Submit)" in the match window.
    if (!takeQueryAnswer(LocalQueryAnswer(CDDBFilePath, mediaId_), false)) {
        mediaId_ = id;
        return Outcome::NoMatch;
    }
    const int count = matchCount_;
    const QString read = LocalReadAnswer(CDDBFilePath, album_.category, mediaId_);
    if (read.isEmpty()) {
        matchCount_ = 0;
        // A missing entry file counts as a miss and raises no error, even in folder-only mode.
        return Outcome::NoMatch;
    }
    // A folder kept by hand may hold an empty entry; on the way to the server that is just a miss.
    if (takeEntry(read, quietWithoutFolder) != Outcome::Found) {
        mediaId_ = id;
        // As a cache (quiet), a bad entry lets the server be asked; in folder-only mode it fails
        // with the error that takeEntry raised.
        return quietWithoutFolder ? Outcome::NoMatch : Outcome::Failed;
    }
    matchCount_ = count;
    source_ = QStringLiteral("local");
    return Outcome::Found;
}

uCDDBClient::Outcome uCDDBClient::musicBrainzQuery() {
    const QString discId = MusicBrainzDiscId(toc_);
    // A TOC from which no MusicBrainz identifier can be built counts as an unknown disc, with no
    // request and no error.
    if (discId.isEmpty()) return Outcome::NoMatch;
    WaitForMusicBrainzTurn();
    // The service asks for a contact: the address the user gave for the CD databases.
    const QString contact = email_.isEmpty() ? QStringLiteral("no e-mail address set") : email_;
    const HttpHeaders headers = {
        {"User-Agent", MusicBrainzUserAgent(AppName, AppVersion, contact).toUtf8()},
        {"Accept", "application/json"},
    };
    const HttpResult result = HttpGet(MusicBrainzUrl(MusicBrainzServer, discId), httpTimeoutMs, headers);
    if (result.outcome != HttpResult::Outcome::Answered) {
        fail(result.errorText.isEmpty() ? UnknownErrorText(German()) : result.errorText,
             result.outcome == HttpResult::Outcome::ConnectionFailed ? result.errorNumber : kErrMusicBrainz);
        return Outcome::Failed;
    }
    if (result.status == 404) return Outcome::NoMatch;  // the service does not know the disc
    const MusicBrainzAnswer answer = ReadMusicBrainzAnswer(result.body, discId, trackCount_);
    // A 2xx status other than 200, or a body that could not be read, fails; the service's own
    // error text is preferred to the HTTP status when it gave one.
    if (result.status != 200 || !answer.readable) {
        fail(answer.error.isEmpty() ? HttpStatusText(result.status, result.reason)
                                    : ServerRefusedText(answer.error),
             kErrMusicBrainz);
        return Outcome::Failed;
    }
    if (answer.releases.isEmpty()) return Outcome::NoMatch;
    int chosen = 1;
    if (answer.releases.size() > 1 && !UseFirstMatch) {
        QStringList lines;
        for (const MusicBrainzRelease& r : answer.releases) lines << r.matchLine();
        // Closing the window without a choice gives 0, and the disc then counts as unknown, with
        // no error.
        chosen = matchChooser_(lines, false);
        if (chosen < 1 || chosen > answer.releases.size()) return Outcome::NoMatch;
    }
    const MusicBrainzRelease& r = answer.releases[chosen - 1];
    AlbumData album;
    album.artist = r.artist;
    album.album = r.title;
    album.year = r.year;
    album.trackNames = r.tracks;
    // MusicBrainz supplies no category, genre or notes, so only artist, title, year and tracks can
    // give the record content.
    if (!album.hasContent()) {
        fail(EmptyEntryText(), kErrEmptyEntry);
        return Outcome::Failed;
    }
    album_ = album;
    // The count follows the client's scale: 2 for a single release, 1 for several, whichever one
    // was taken.
    matchCount_ = answer.releases.size() == 1 ? 2 : 1;
    source_ = QStringLiteral("musicbrainz");
    return Outcome::Found;
}

int uCDDBClient::GetServerSites() {
    // The list is cleared first, so a failed request leaves 0 sites rather than the old list.
    servers_.clear();
    const QString answer = command([&](int level) { return SitesUrl(CDDBServer, identity(), level); });
    servers_ = SitesLines(answer);
    return int(servers_.size());
}

QString uCDDBClient::GetServer(int i) {
    if (i >= 1 && i <= servers_.size()) return servers_[i - 1];
    if (servers_.isEmpty()) return {};
    int chosen = serverChooser_(servers_);
    if (chosen < 1 || chosen > servers_.size()) chosen = 1;
    return Word(servers_[chosen - 1], 0);
}

QString uCDDBClient::SubmitMediaEntry(int revision) {
    SubmitRequest request;
    request.toc = toc_;
    request.discId = mediaId_;
    request.via = ViaText(AppName, AppVersion);
    request.revision = revision;
    request.german = German();
    // A non-empty problem lets the window refuse to submit while still showing the form.
    if (!IsSendableEmailAddress(email_)) request.emailProblem = ProtocolErrorText(kErrMissingEmail, German());
    // A revision opens the form filled with the current album; a new entry opens it empty.
    if (revision > 0) {
        request.form.artist = album_.artist;
        request.form.album = album_.album;
        request.form.category = album_.category;
        request.form.genre = album_.genre;
        request.form.year = album_.year;
        request.form.notes = album_.notes;
        request.form.tracks = album_.trackNames;
    }
    const QString answer = submitDialog_(request);
    if (answer.isEmpty()) return {};
    // "rock*# xmcd..." splits into the category "rock" and the text after the first '*'. Without a
    // '*', left(-1) yields the whole answer as the category and the entry stays empty.
    const qsizetype star = answer.indexOf('*');
    const QString category = answer.left(star);
    const QString entry = star < 0 ? QString() : answer.mid(star + 1);
    if (!PostMediaEntry(category, entry)) return {};
    // The category is stored only once the server has accepted the entry.
    album_.category = category;
    return entry;
}

bool uCDDBClient::PostMediaEntry(const QString& category, const QString& entry) {
    // The address is checked again here, because PostMediaEntry is public and can be called
    // without the window.
    if (!IsSendableEmailAddress(email_)) {
        emit ProtocolError(ProtocolErrorText(kErrMissingEmail, German()), kErrMissingEmail);
        return false;
    }
    // The entry goes in the character set of the level the server accepted: UTF-8 at level 6,
    // ISO-8859-1 at level 5, where a character without a code there cannot be sent as typed.
    QByteArray body;
    QByteArray contentType;
    if (level_ >= kProtocolLevelUtf8) {
        body = entry.toUtf8();
        contentType = "text/plain; charset=utf-8";
    } else {
        // Fails when any character has no ISO-8859-1 code, and then nothing is sent.
        if (!EncodeLatin1(entry, &body)) {
            emit ProtocolError(NotEncodableText(), kErrNotEncodable);
            return false;
        }
        contentType = "text/plain; charset=ISO-8859-1";
    }
    const HttpHeaders headers = {
        {"Content-Type", contentType},
        {"Category", category.toUtf8()},
        {"Discid", mediaId_.toUtf8()},
        {"User-Email", email_.toUtf8()},
        {"Submit-Mode", CDDBMode == 0 ? "test" : "submit"},
        {"X-Cddbd-Note", (ProgramTitle() + ' ' + ProgramVersion()).toUtf8()},
    };
    // No value may carry a line break into the request's head.
    for (const auto& [name, value] : headers)
        if (!IsSafeHeaderValue(value)) {
            emit ProtocolError(ProtocolErrorText(kErrUnknown, German(), false), kErrUnknown);
            return false;
        }
    const HttpResult result = HttpPost(SubmitUrl(CDDBServer), headers, body, httpTimeoutMs);
    switch (result.outcome) {
        case HttpResult::Outcome::Answered: {
            if (result.status < 200 || result.status > 299) {
                emit ProtocolError(HttpStatusText(result.status, result.reason), kErrHttpStatus);
                return false;
            }
            // The server says in its answer whether it took the entry: "200 OK, submission has been
            // received", or a refusal such as "501 Entry rejected".
            const QString answer = DecodeUtf8Or1252(result.body);
            // The HTTP status only says the page was delivered; the CDDB code in the body decides
            // whether the entry was accepted.
            if (AnswerCode(answer) == 200) return true;
            emit ProtocolError(SubmitRefusedText(StatusLine(answer)), kErrSubmitRefused);
            return false;
        }
        case HttpResult::Outcome::ConnectionFailed:
            emit ProtocolError(result.errorText.isEmpty() ? UnknownErrorText(German()) : result.errorText,
                               result.errorNumber);
            return false;
        case HttpResult::Outcome::Failed:
            if (result.explained) {
                emit ProtocolError(result.errorText, kErrUnknown);
                return false;
            }
            break;
    }
    emit ProtocolError(ProtocolErrorText(kErrUnknown, German(), false), kErrUnknown);
    return false;
}

int uCDDBClient::ReviseMediaEntry(const QString& toc) {
    // A revision needs the same TOC as the last lookup (compared trimmed), a lookup that matched,
    // and submission allowed; otherwise 0 is returned and nothing opens.
    if (toc.trimmed() != toc_ || toc_.isEmpty() || matchCount_ == 0 || !AllowSubmission) return 0;
    // The window opens with the next revision number: an album at revision 3 is sent as revision
    // 4.
    const QString sent = SubmitMediaEntry(album_.revision + 1);
    if (!sent.isEmpty()) {
        // The sent entry becomes the album data; the category taken over stays, and the track lengths
        // from the table of contents are kept.
        const QString category = album_.category;
        album_ = AlbumData();
        album_.category = category;
        matchCount_ = 2;
        // The count is set to 2 before parsing and passed to the parser, which may change it. A
        // cancelled window leaves both the album and the count unchanged.
        ParseEntryAnswer(QStringLiteral("210\r\n") + sent, album_, &matchCount_);
    }
    return matchCount_;
}

}  // namespace cddb
