#include "uCDDBClient.h"

#include <QCoreApplication>
#include <QDir>

#include "CddbHttp.h"
#include "CddbProtocol.h"
#include "CddbWindows.h"
#include "LocalDatabase.h"
#include "TocMath.h"
#include "TocReaders.h"
#include "frame/Cp1252.h"

#ifndef TROVEX2_VERSION
#define TROVEX2_VERSION "2.0.0"
#endif

namespace cddb {

int uCDDBClient::CDDBLanguage = 0;
int uCDDBClient::PopUpLocTop = 0;
int uCDDBClient::PopUpLocLeft = 0;

// A disc that does not answer within this time counts as no disc.
static constexpr int kTocReadTimeoutMs = 15000;

// A server answer whose code says that lines follow (the middle digit 1: 210, 211) ends with a line
// holding only "."; without it the server broke off, and half an entry or match list is no answer.
static bool IsWholeAnswer(const QString& answer) {
    if (answer.size() < 3 || answer[1] != QLatin1Char('1') || !answer[0].isDigit() || !answer[2].isDigit())
        return true;
    for (QStringView line : QStringView(answer).split(QLatin1Char('\n')))
        if (line.trimmed() == QLatin1String(".")) return true;
    return false;
}

QString ProgramTitle() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Trovex2") : name;
}

QString ProgramVersion() {
    return QStringLiteral(TROVEX2_VERSION);
}

uCDDBClient::uCDDBClient(QObject* parent)
    : QObject(parent),
      AppName(ProgramTitle()),
      AppVersion(ProgramVersion()),
      CDDBServer(QString::fromLatin1(kDefaultCddbServer)),
      httpTimeoutMs(kDefaultHttpTimeoutMs),
      matchChooser_(ChooseMatch),
      serverChooser_(ChooseServer),
      submitDialog_(SubmitData) {}

void uCDDBClient::setEmailAddress(const QString& address) {
    const QString trimmed = address.trimmed();
    if (IsValidEmailAddress(trimmed)) email_ = trimmed;
}

QString uCDDBClient::GetMediaTOC(const QString& drive) const {
    return GetMediaTOCWithin(drive, CDDBInterface, kTocReadTimeoutMs);
}

int uCDDBClient::GetTrackTime(int i) const {
    return i >= 1 && i <= int(trackTimes_.size()) ? trackTimes_[size_t(i - 1)] : 0;
}

ClientIdentity uCDDBClient::identity() const {
    return {email_, AppName, AppVersion};
}

void uCDDBClient::clearAlbum() {
    album_ = AlbumData();
    trackTimes_.clear();
    albumLength_ = 0;
    trackCount_ = 0;
    matchCount_ = 0;
    mediaId_.clear();
    queryArguments_.clear();
}

int uCDDBClient::LookupMediaByToc(const QString& toc) {
    clearAlbum();
    toc_ = toc.trimmed();
    if (!toc_.contains(' ')) return 0;
    trackCount_ = TrackCount(toc_);
    for (int64_t seconds : TrackLengths(toc_)) trackTimes_.push_back(int(seconds));
    albumLength_ = int(CalAlbumlength(toc_));
    mediaId_ = CalMediaID(toc_);
    queryArguments_ = QueryArguments(toc_);
    try {
        if (QueryLocalDatabase)
            localQuery();
        else
            serverQuery();
    } catch (...) {
        // An unforeseen failure ends the lookup with what it gathered.
    }
    return matchCount_;
}

bool uCDDBClient::checkEmail() {
    if (!email_.isEmpty()) return true;
    emit ProtocolError(ProtocolErrorText(kErrMissingEmail, German()), kErrMissingEmail);
    return false;
}

QString uCDDBClient::fetch(const QString& url) {
    if (!checkEmail()) return {};
    const HttpResult result = HttpGet(url, httpTimeoutMs);
    switch (result.outcome) {
        case HttpResult::Outcome::Answered:
            if (QString answer = frame::fromCp1252(result.body); IsWholeAnswer(answer)) return answer;
            break;
        case HttpResult::Outcome::ConnectionFailed:
            emit ProtocolError(result.errorText.isEmpty() ? UnknownErrorText(German()) : result.errorText,
                               result.errorNumber);
            return {};
        case HttpResult::Outcome::Failed:
            break;
    }
    emit ProtocolError(ProtocolErrorText(kErrUnknown, German()), kErrUnknown);
    return {};
}

bool uCDDBClient::takeQueryAnswer(const QString& answer, bool submissionAllowed) {
    const QueryAnswer q = ReadQueryAnswer(answer);
    matchCount_ = q.matchCount;
    if (q.matchCount == 2) {
        album_.category = q.category;
    } else if (q.matchCount == 1) {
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

void uCDDBClient::serverQuery() {
    const QString answer = fetch(QueryUrl(CDDBServer, queryArguments_, identity()));
    if (answer.isEmpty()) return;
    if (takeQueryAnswer(answer, AllowSubmission)) {
        const QString read = fetch(ReadUrl(CDDBServer, album_.category, mediaId_, identity()));
        // A match whose entry could not be read is no match: the card keeps what it shows.
        if (read.isEmpty())
            matchCount_ = 0;
        else
            ParseEntryAnswer(read, album_, &matchCount_);
        return;
    }
    if (AllowSubmission) {
        const QString sent = SubmitMediaEntry(0);
        if (!sent.isEmpty()) {
            matchCount_ = 2;
            ParseEntryAnswer(QStringLiteral("210") + sent, album_, &matchCount_);
        }
    }
}

void uCDDBClient::localQuery() {
    if (CDDBFilePath.isEmpty() || !QDir(CDDBFilePath).exists()) {
        emit ProtocolError(ProtocolErrorText(kErrNoLocalFolder, German()), kErrNoLocalFolder);
        return;
    }
    if (!takeQueryAnswer(LocalQueryAnswer(CDDBFilePath, mediaId_), false)) return;
    const QString read = LocalReadAnswer(CDDBFilePath, album_.category, mediaId_);
    if (read.isEmpty())
        matchCount_ = 0;
    else
        ParseEntryAnswer(read, album_, &matchCount_);
}

int uCDDBClient::GetServerSites() {
    servers_.clear();
    const QString answer = fetch(SitesUrl(CDDBServer, identity()));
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
    const qsizetype star = answer.indexOf('*');
    const QString category = answer.left(star);
    const QString entry = star < 0 ? QString() : answer.mid(star + 1);
    album_.category = category;
    return PostMediaEntry(category, entry) ? entry : QString();
}

bool uCDDBClient::PostMediaEntry(const QString& category, const QString& entry) {
    const QByteArray body = frame::toCp1252(entry);
    const HttpHeaders headers = {
        {"Category", category.toLatin1()},
        {"Discid", mediaId_.toLatin1()},
        {"User-Email", email_.toLatin1()},
        {"Submit-Mode", CDDBMode == 0 ? "test" : "submit"},
        {"X-Cddbd-Note", frame::toCp1252(ProgramTitle() + ' ' + ProgramVersion())},
    };
    const HttpResult result = HttpPost(QStringLiteral("http://") + CDDBServer + QLatin1String(kSubmitPath),
                                       headers, body, httpTimeoutMs);
    switch (result.outcome) {
        case HttpResult::Outcome::Answered:
            return result.status == 200;
        case HttpResult::Outcome::ConnectionFailed:
            emit ProtocolError(result.errorText.isEmpty() ? UnknownErrorText(German()) : result.errorText,
                               result.errorNumber);
            return false;
        case HttpResult::Outcome::Failed:
            break;
    }
    emit ProtocolError(ProtocolErrorText(kErrUnknown, German(), false), kErrUnknown);
    return false;
}

int uCDDBClient::ReviseMediaEntry(const QString& toc) {
    if (toc.trimmed() != toc_ || toc_.isEmpty() || matchCount_ == 0 || !AllowSubmission) return 0;
    const QString sent = SubmitMediaEntry(album_.revision + 1);
    if (!sent.isEmpty()) {
        // The sent entry becomes the album data; the category taken over stays, and the track lengths
        // from the table of contents are kept.
        const QString category = album_.category;
        album_ = AlbumData();
        album_.category = category;
        matchCount_ = 2;
        ParseEntryAnswer(QStringLiteral("210") + sent, album_, &matchCount_);
    }
    return matchCount_;
}

}  // namespace cddb
