// The second source: the MusicBrainz disc id of documented tables of contents, the reading of an
// answer written from the web service's documented JSON shape, and the lookup through a local server
// when the CDDB server does not know the disc.

#include <gtest/gtest.h>

#include <QFile>

#include "CddbTestServer.h"
#include "TestSupport.h"
#include "cddb/MusicBrainz.h"
#include "cddb/TocMath.h"
#include "cddb/uCDDBClient.h"

using namespace cddb;

namespace {

// The audio CD of the service's "Disc ID Calculation" page: six tracks, lead-out 95462.
const QString kDocumentedToc = "150 15363 32314 46592 63414 80489 95462";
const QString kDocumentedId = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";

QByteArray Fixture(const QString& name) {
    QFile file(testsupport::fixture("cddb/fixtures/musicbrainz/" + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

}  // namespace

TEST(MusicBrainz, DiscIdsOfDocumentedTablesOfContents) {
    EXPECT_EQ(MusicBrainzDiscId(kDocumentedToc), kDocumentedId);
    // A fifteen-track disc linked from the same page (its TOC: first, last, lead-out, offsets).
    EXPECT_EQ(
        MusicBrainzDiscId("150 18791 34817 56500 77156 106244 125879 149935 169035 186060 205979 230292 "
                          "246809 265764 289629 325882"),
        "MUtMmKN402WPj3_VFsgUelxpc8U-");
    // No disc, and tables no drive gives: nothing is computed.
    for (const char* bad : {"", "150", "150 100", "abc def", "150 150 300"})
        EXPECT_EQ(MusicBrainzDiscId(bad), "") << bad;
}

TEST(MusicBrainz, AddressAndAgent) {
    EXPECT_EQ(MusicBrainzUrl("https://musicbrainz.org/", kDocumentedId),
              "https://musicbrainz.org/ws/2/discid/49HHV7Eb8UKF3aQiNmu1GR8vKTY-"
              "?inc=artist-credits+recordings&fmt=json");
    EXPECT_EQ(MusicBrainzUrl("musicbrainz.example.net", "a_b.c-"),
              "https://musicbrainz.example.net/ws/2/discid/a_b.c-?inc=artist-credits+recordings&fmt=json");
    EXPECT_EQ(MusicBrainzUserAgent("My Catalogue", "2.0.0", "jane@example.org"),
              "My_Catalogue/2.0.0 ( jane@example.org )");
}

TEST(MusicBrainz, ReleasesOfARecordedAnswer) {
    const MusicBrainzAnswer answer =
        ReadMusicBrainzAnswer(Fixture("discid_two_releases.json"), kDocumentedId, 6);
    ASSERT_TRUE(answer.readable);
    // The third release holds another disc only: left out.
    ASSERT_EQ(answer.releases.size(), 2);
    const MusicBrainzRelease& first = answer.releases[0];
    EXPECT_EQ(first.artist, QString::fromUtf8("Renée Duo & The Strings"));
    EXPECT_EQ(first.title, QString::fromUtf8("Café Nights"));
    EXPECT_EQ(first.year, "1994");
    // The tracks of the medium that holds this disc, not of the first medium.
    ASSERT_EQ(first.tracks.size(), 6);
    EXPECT_EQ(first.tracks[0], "Ouverture");
    EXPECT_EQ(first.tracks[1], QString::fromUtf8("Sera d’estate"));
    EXPECT_EQ(first.tracks[2], "Titled Only As A Recording");
    EXPECT_EQ(first.tracks[3], "Line Break");  // one line, as a list row
    EXPECT_EQ(first.trackLengthsMs, QList<int>({202826, 226013, 190373, 0, 227666, 199760}));
    EXPECT_EQ(first.matchLine(),
              QString::fromUtf8("musicbrainz 0a1b2c3d-0000-4000-8000-000000000001 Renée Duo & "
                                "The Strings / Café Nights (1994, IT)"));
    EXPECT_EQ(answer.releases[1].year, "2004");

    const MusicBrainzAnswer missing = ReadMusicBrainzAnswer(Fixture("not_found.json"), kDocumentedId, 6);
    EXPECT_TRUE(missing.readable);
    EXPECT_EQ(missing.error, "Not Found");
    EXPECT_TRUE(missing.releases.isEmpty());
    EXPECT_FALSE(ReadMusicBrainzAnswer("<html>busy</html>", kDocumentedId, 6).readable);
    EXPECT_FALSE(ReadMusicBrainzAnswer("[1,2]", kDocumentedId, 6).readable);
}

namespace {

struct Lookup {
    CddbTestServer cddb;
    CddbTestServer musicBrainz;
    uCDDBClient client;
    QList<int> errors;
    QList<QStringList> matchWindows;
    int choice = 2;

    Lookup() {
        client.CDDBServer = cddb.host();
        client.MusicBrainzServer = QString::fromLatin1(musicBrainz.root());
        client.setEmailAddress("jane@example.org");
        client.AllowSubmission = false;
        client.httpTimeoutMs = 5000;
        client.AppName = "Trovex2";
        client.AppVersion = "2.0.0";
        client.setMatchChooser([this](const QStringList& lines, bool) {
            matchWindows << lines;
            return choice;
        });
        QObject::connect(&client, &uCDDBClient::ProtocolError, &client,
                         [this](const QString&, int number) { errors << number; });
        cddb.answer("cddb+query+", 200, "202 No match for disc ID 0a163706.\r\n");
    }
};

}  // namespace

TEST(MusicBrainz, ADiscCddbDoesNotKnowIsFoundThere) {
    Lookup f;
    f.musicBrainz.answer("/ws/2/discid/" + kDocumentedId.toLatin1(), 200,
                         Fixture("discid_two_releases.json"));
    f.client.Source = uCDDBClient::kSourceCddbThenMusicBrainz;
    ASSERT_EQ(f.client.LookupMediaByToc(kDocumentedToc), 1);
    EXPECT_TRUE(f.errors.isEmpty());
    EXPECT_EQ(f.client.source(), "musicbrainz");
    EXPECT_EQ(f.client.GetArtistName(), QString::fromUtf8("Renée Duo & The Strings"));
    EXPECT_EQ(f.client.GetAlbumName(), QString::fromUtf8("Café Nights"));
    EXPECT_EQ(f.client.GetAlbumYear(), "1994");
    EXPECT_EQ(f.client.GetTrackName(6), "Finale");
    EXPECT_EQ(f.client.GetTrackTime(1), TrackLengths(kDocumentedToc)[0]);
    ASSERT_EQ(f.cddb.requests().size(), 1);
    ASSERT_EQ(f.musicBrainz.requests().size(), 1);
    const CddbTestServer::Request& r = f.musicBrainz.requests()[0];
    EXPECT_EQ(r.target, "/ws/2/discid/49HHV7Eb8UKF3aQiNmu1GR8vKTY-?inc=artist-credits+recordings&fmt=json");
    EXPECT_EQ(r.headers.value("user-agent"), "Trovex2/2.0.0 ( jane@example.org )");

    // Several releases and the user chooses: the match window lists them.
    f.client.UseFirstMatch = false;
    ASSERT_EQ(f.client.LookupMediaByToc(kDocumentedToc), 1);
    // At most one request a second goes to the service: the second one waited (without the wait
    // they would come a few milliseconds apart; the margin is for a slow, loaded machine).
    ASSERT_EQ(f.musicBrainz.requests().size(), 2);
    EXPECT_GE(f.musicBrainz.requests()[1].receivedMs - f.musicBrainz.requests()[0].receivedMs, 700);
    ASSERT_EQ(f.matchWindows.size(), 1);
    ASSERT_EQ(f.matchWindows[0].size(), 2);
    EXPECT_EQ(MatchTitle(f.matchWindows[0][1]),
              QString::fromUtf8("Renée Duo / Café Nights (Reissue) (2004)"));
    EXPECT_EQ(f.client.GetAlbumName(), QString::fromUtf8("Café Nights (Reissue)"));
    EXPECT_EQ(f.client.GetTrackName(1), "Ouverture (Remaster)");
}

TEST(MusicBrainz, SourcesAndFailures) {
    {
        // CDDB only: MusicBrainz is never asked.
        Lookup f;
        f.client.Source = uCDDBClient::kSourceCddb;
        EXPECT_EQ(f.client.LookupMediaByToc(kDocumentedToc), 0);
        EXPECT_TRUE(f.musicBrainz.requests().isEmpty());
    }
    {
        // MusicBrainz only: the CDDB server is never asked; a disc it does not know (404) is no failure.
        Lookup f;
        f.musicBrainz.answer("/ws/2/discid/", 404, Fixture("not_found.json"));
        f.client.Source = uCDDBClient::kSourceMusicBrainz;
        EXPECT_EQ(f.client.LookupMediaByToc(kDocumentedToc), 0);
        EXPECT_TRUE(f.cddb.requests().isEmpty());
        EXPECT_EQ(f.musicBrainz.requests().size(), 1);
        EXPECT_TRUE(f.errors.isEmpty());
    }
    {
        // The service busy (503) or answering something unreadable: a reason, no match.
        for (const auto& [status, body] : {std::pair<int, QByteArray>{503, "<html>busy</html>"},
                                           std::pair<int, QByteArray>{200, "not json"}}) {
            Lookup f;
            f.musicBrainz.answer("/ws/2/discid/", status, body);
            f.client.Source = uCDDBClient::kSourceMusicBrainz;
            EXPECT_EQ(f.client.LookupMediaByToc(kDocumentedToc), 0);
            EXPECT_EQ(f.errors, QList<int>{kErrMusicBrainz});
            EXPECT_EQ(f.client.GetAlbumName(), "");
        }
    }
}
