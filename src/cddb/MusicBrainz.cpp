/*
 * Works out a disc's MusicBrainz disc id from a TOC text, builds the lookup address and the
 * User-Agent, and turns the service's JSON answer into releases with per-track titles and lengths.
 * MusicBrainzDiscId uses TocFrames from TocMath and passes the frames to libdiscid.
 * ReadMusicBrainzAnswer picks, for each release, the medium that carries the disc and flattens
 * every text to one line through OneLine. WaitForMusicBrainzTurn keeps one process-wide timestamp,
 * and a caller runs it before each request to keep the one-second spacing.
 */
#include "MusicBrainz.h"

#include <discid/discid.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "TocMath.h"

namespace cddb {

QString MusicBrainzDiscId(const QString& toc) {
    const std::vector<int64_t> frames = TocFrames(toc);
    // One frame value is the lead-out, so "150 20000 30000" gives 2 tracks. Fewer than two values
    // gives 0 tracks and an empty id.
    const size_t tracks = frames.size() < 2 ? 0 : frames.size() - 1;
    if (tracks < 1 || tracks > 99) return {};
    int offsets[100] = {};
    // The loop checks every address and the lead-out. Each must fit an int and be greater than the
    // one before it; otherwise no id is made.
    for (size_t k = 0; k <= tracks; ++k) {
        if (frames[k] < 0 || frames[k] > 0x7FFFFFFF) return {};
        if (k > 0 && frames[k] <= frames[k - 1]) return {};
    }
    // libdiscid wants the lead-out in slot 0 and track k's start in slot k. For "150 20000 30000"
    // the slots are 30000, 150, 20000.
    offsets[0] = int(frames[tracks]);  // the lead-out comes first
    for (size_t k = 0; k < tracks; ++k) offsets[k + 1] = int(frames[k]);
    const std::unique_ptr<DiscId, void (*)(DiscId*)> disc(discid_new(), discid_free);
    // Track numbers are passed as 1 to tracks. A failed allocation or a rejected table gives an
    // empty id.
    if (!disc || !discid_put(disc.get(), 1, int(tracks), offsets)) return {};
    return QString::fromLatin1(discid_get_id(disc.get()));
}

QString MusicBrainzUrl(const QString& server, const QString& discId) {
    QString root = server.trimmed();
    while (root.endsWith('/')) root.chop(1);
    if (!root.startsWith(QLatin1String("http://")) && !root.startsWith(QLatin1String("https://")))
        root.prepend(QStringLiteral("https://"));
    return root + QStringLiteral("/ws/2/discid/") + QString::fromLatin1(QUrl::toPercentEncoding(discId)) +
           QStringLiteral("?inc=artist-credits+recordings&fmt=json");
}

QString MusicBrainzUserAgent(const QString& appName, const QString& appVersion, const QString& contact) {
    // Spaces inside the name and version become underscores, so "Cd Tool" and "2.1" give
    // "Cd_Tool/2.1 ( contact )". The contact keeps its inner spaces.
    const auto word = [](QString s) {
        s = s.trimmed();
        s.replace(' ', '_');
        return s;
    };
    return word(appName) + '/' + word(appVersion) + QStringLiteral(" ( ") + contact.trimmed() +
           QStringLiteral(" )");
}

QString MusicBrainzRelease::matchLine() const {
    QString line = QStringLiteral("musicbrainz ") + id + ' ' + artist + QStringLiteral(" / ") + title;
    QStringList about;
    // Year and country are each left out when empty. The parentheses are dropped when both are
    // empty, so a line can be just "musicbrainz <id> artist / title".
    if (!year.isEmpty()) about << year;
    if (!country.isEmpty()) about << country;
    if (!about.isEmpty()) line += QStringLiteral(" (") + about.join(QStringLiteral(", ")) + ')';
    return line;
}

namespace {

// A JSON text value flattened to one line: a title with a line break would break the match list.
QString OneLine(const QJsonValue& value) {
    QString text = value.toString();
    for (QChar& c : text)
        if (c.unicode() < 0x20) c = ' ';
    return text;
}

// Each credit part adds its own name, or failing that the nested artist name, followed by its join
// phrase. [{name "A", joinphrase " & "}, {name "B"}] gives "A & B".
QString CreditText(const QJsonArray& credit) {
    QString text;
    for (const QJsonValue& part : credit) {
        const QJsonObject o = part.toObject();
        QString name = OneLine(o.value(QLatin1String("name")));
        if (name.isEmpty())
            name = OneLine(o.value(QLatin1String("artist")).toObject().value(QLatin1String("name")));
        text += name + OneLine(o.value(QLatin1String("joinphrase")));
    }
    return text;
}

// The medium is chosen only by an exact match of one of its disc ids; a missing "discs" array
// matches nothing.
bool HoldsDisc(const QJsonObject& medium, const QString& discId) {
    for (const QJsonValue& disc : medium.value(QLatin1String("discs")).toArray())
        if (disc.toObject().value(QLatin1String("id")).toString() == discId) return true;
    return false;
}

}  // namespace

MusicBrainzAnswer ReadMusicBrainzAnswer(const QByteArray& json, const QString& discId, int trackCount) {
    MusicBrainzAnswer answer;
    QJsonParseError problem;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &problem);
    // Text that is not a JSON object leaves readable false and releases empty.
    if (problem.error != QJsonParseError::NoError || !doc.isObject()) return answer;
    answer.readable = true;
    const QJsonObject root = doc.object();
    // An answer without "error" leaves the error empty.
    answer.error = OneLine(root.value(QLatin1String("error")));
    for (const QJsonValue& value : root.value(QLatin1String("releases")).toArray()) {
        const QJsonObject release = value.toObject();
        const QJsonArray media = release.value(QLatin1String("media")).toArray();
        QJsonObject chosen;
        for (const QJsonValue& m : media)
            if (HoldsDisc(m.toObject(), discId)) {
                chosen = m.toObject();
                break;
            }
        // The track-count fallback runs only when no medium names the disc id, and it takes the
        // first medium with exactly trackCount tracks.
        if (chosen.isEmpty())
            for (const QJsonValue& m : media)
                if (m.toObject().value(QLatin1String("tracks")).toArray().size() == trackCount) {
                    chosen = m.toObject();
                    break;
                }
        if (chosen.isEmpty()) continue;
        MusicBrainzRelease r;
        // Spaces are removed from the id so it stays one word in matchLine, where the window reads
        // from the third word on.
        r.id = OneLine(release.value(QLatin1String("id"))).remove(' ');
        r.title = OneLine(release.value(QLatin1String("title")));
        r.artist = CreditText(release.value(QLatin1String("artist-credit")).toArray());
        // Only the year is kept, so "1999-05-01" gives "1999".
        r.year = OneLine(release.value(QLatin1String("date"))).left(4);
        r.country = OneLine(release.value(QLatin1String("country")));
        for (const QJsonValue& t : chosen.value(QLatin1String("tracks")).toArray()) {
            // Tracks stop at 99, the most a disc can hold.
            if (r.tracks.size() >= 99) break;
            const QJsonObject track = t.toObject();
            QString title = OneLine(track.value(QLatin1String("title")));
            // A track without its own title takes its recording's title.
            if (title.isEmpty())
                title =
                    OneLine(track.value(QLatin1String("recording")).toObject().value(QLatin1String("title")));
            r.tracks << title;
            const double length = track.value(QLatin1String("length")).toDouble();
            // The service gives lengths in milliseconds. A missing, non-positive or implausibly
            // large value is stored as 0, so trackLengthsMs always has one entry per track title.
            r.trackLengthsMs << (length > 0 && length < 1e9 ? int(length) : 0);
        }
        // An empty id becomes "-" so the match line still has a second word before the artist.
        if (r.id.isEmpty()) r.id = QStringLiteral("-");
        answer.releases << r;
    }
    return answer;
}

void WaitForMusicBrainzTurn() {
    // The timer is static, so its last request time is shared by every caller in the process. It
    // is invalid until the first call, and that first call never waits.
    static QElapsedTimer last;
    if (last.isValid() && last.elapsed() < kMusicBrainzIntervalMs) {
        // A local event loop waits only for the time left, keeping the program's windows
        // responsive. A call 300 ms after the last request waits about 700 ms.
        QEventLoop loop;
        QTimer::singleShot(int(kMusicBrainzIntervalMs - last.elapsed()), &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The clock restarts after any wait, so the next interval counts from this request.
    last.start();
}

}  // namespace cddb
