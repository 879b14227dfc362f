#pragma once
// The second source of disc data: the MusicBrainz web service. A disc is known there by its
// MusicBrainz disc id, computed by libdiscid from the same table of contents the CDDB identifier comes
// from (first and last track, the lead-out and the tracks' frame addresses), so no drive is needed
// for it. The lookup asks "/ws/2/discid/<id>?inc=artist-credits+recordings&fmt=json" and reads the
// releases that hold the disc: artist credit, title, year and the titles and lengths of the disc's
// tracks. The service wants a User-Agent that names the program, its version and a contact, and at
// most one request a second from a client.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace cddb {

inline constexpr const char* kDefaultMusicBrainzServer = "https://musicbrainz.org";
// The least time between two requests to the service.
inline constexpr int kMusicBrainzIntervalMs = 1000;

// The MusicBrainz disc id of a TOC text (track addresses then the lead-out); empty for a TOC text
// that is no disc (no tracks, more than 99, addresses out of order).
QString MusicBrainzDiscId(const QString& toc);
// The lookup address on a server ("https://musicbrainz.org" or a test server's "http://host:port").
QString MusicBrainzUrl(const QString& server, const QString& discId);
// "Name/version ( contact )", names without spaces.
QString MusicBrainzUserAgent(const QString& appName, const QString& appVersion, const QString& contact);

struct MusicBrainzRelease {
    QString id;
    QString artist;  // the artist credit: the names with their join phrases
    QString title;
    QString year;     // the first four characters of the release date
    QString country;  // as the match window shows it
    QStringList tracks;
    QList<int> trackLengthsMs;  // 0 where the service gives none

    // The row of the match window: "musicbrainz <id> artist / title (year, country)", so that the
    // window shows the text from its third word on, as with CDDB matches.
    QString matchLine() const;
};

struct MusicBrainzAnswer {
    bool readable = false;  // a JSON object as the service sends
    QString error;          // the service's "error" text, when it sent one
    QList<MusicBrainzRelease> releases;
};
// Reads the service's answer for a disc id. Of each release the medium that holds this disc id gives
// the tracks (or, when none names it, the first medium whose track count is `trackCount`); a release
// with no such medium is left out.
MusicBrainzAnswer ReadMusicBrainzAnswer(const QByteArray& json, const QString& discId, int trackCount);

// Waits (keeping the caller's windows painted) until a new request may go to the service, and marks
// the time of the request that follows.
void WaitForMusicBrainzTurn();

}  // namespace cddb
