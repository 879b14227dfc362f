// The CDDB client against a test server on 127.0.0.1: the addresses sent byte for byte, the three
// kinds of query answer, the read, the sites, the submission's POST, and the failures.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>

#include "CddbTestServer.h"
#include "TestSupport.h"
#include "cddb/uCDDBClient.h"

using namespace cddb;

namespace {

// Four figures: three track start offsets in frames, then the frame at which the disc ends. The
// expected track times in these tests follow from them. For example, track 3 is (246212 − 35547) /
// 75, which rounds down to 2808.
const QString kToc = "150 18051 35547 246212";
const QByteArray kGreeting = "&hello=jane+example.org+Trovex2+2.0.0&proto=6";

// Records each ProtocolError signal as a (text, number) pair so tests can check how many were
// raised and which ones.
struct Errors {
    QList<QPair<QString, int>> raised;
    void watch(uCDDBClient& client) {
        // The client is the connection's context object, so the connection is dropped when the
        // client is destroyed.
        QObject::connect(&client, &uCDDBClient::ProtocolError, &client,
                         [this](const QString& text, int number) {
                             raised.append({text, number});
                         });
    }
};

// A client aimed at the test server; its windows are replaced by records of their calls.
struct Fixture {
    CddbTestServer server;
    uCDDBClient client;
    Errors errors;
    QList<QStringList> matchWindows;
    QList<SubmitRequest> submitWindows;
    // The index the fake match window returns. The tests use 2 to pick the second listed match and
    // 0 for "No Match".
    int matchAnswer = 1;
    // What the fake submission window returns. In these tests the category comes before "*" and
    // the typed entry text comes after it.
    QString submitAnswer;

    Fixture() {
        client.CDDBServer = server.host();
        client.AppName = "Trovex2";
        client.AppVersion = "2.0.0";
        client.setEmailAddress("jane@example.org");
        client.httpTimeoutMs = 5000;
        // These replace the interactive windows, so a test can count how often each one opened and
        // what it was shown.
        client.setMatchChooser([this](const QStringList& lines, bool) {
            matchWindows.append(lines);
            return matchAnswer;
        });
        client.setSubmitDialog([this](const SubmitRequest& r) {
            submitWindows.append(r);
            return submitAnswer;
        });
        errors.watch(client);
    }
    // value() gives an empty request for an index that was never received, so a missing request
    // fails the comparison instead of crashing.
    QByteArray target(int i) const { return server.requests().value(i).target; }
};

}  // namespace

// The query sends the disc ID, the track count 3, the three track offsets and 3282, which is the
// last kToc figure 246212 divided by 75 and rounded down. An exact match makes the lookup return
// 2. The client then sends a second request, a read, for the category and ID given in the answer.
TEST(CddbClient, ExactMatchSendsTheQueryAndReadAddressesAndFillsTheAlbum) {
    Fixture f;
    f.server.answerFile("cddb+query+", "query_200.txt");
    f.server.answerFile("cddb+read+rock+160cd003", "read_rock.txt");
    f.client.AllowSubmission = false;
    ASSERT_EQ(f.client.LookupMediaByToc(kToc), 2);

    ASSERT_EQ(f.server.requests().size(), 2);
    EXPECT_EQ(
        f.server.requests()[0].line,
        "GET /~cddb/cddb.cgi/?cmd=cddb+query+160cd003+3+150+18051+35547+3282" + kGreeting + " HTTP/1.1");
    EXPECT_EQ(f.target(1), "/~cddb/cddb.cgi/?cmd=cddb+read+rock+160cd003" + kGreeting);
    // The POST in the submission test checks the same User-Agent.
    EXPECT_EQ(f.server.requests()[0].headers.value("user-agent"), "uCDDBClient");

    EXPECT_EQ(f.client.GetMediaID(), "160cd003");
    EXPECT_EQ(f.client.GetArtistName(), "The Stones of Rock");
    EXPECT_EQ(f.client.GetAlbumName(), "Heavy Delta");
    EXPECT_EQ(f.client.GetAlbumCategory(), "rock");
    EXPECT_EQ(f.client.GetAlbumGenre(), "Hard Rock");
    EXPECT_EQ(f.client.GetAlbumYear(), "1972");
    EXPECT_EQ(f.client.GetAlbumNotes(), "Pressed in\r\nMemphis");
    // The album and track getters below number tracks from 1. An index past the last track gives
    // an empty name, and index 0 gives time 0.
    EXPECT_EQ(f.client.GetAlbumLength(), 3280);
    EXPECT_EQ(f.client.GetAlbumTracks(), 3);
    // Answers are Windows-1252 text.
    EXPECT_EQ(f.client.GetTrackName(2), QString::fromUtf8("Boulder été"));
    EXPECT_EQ(f.client.GetTrackTime(3), 2808);
    // There are only three tracks, so track 4 has no name.
    EXPECT_EQ(f.client.GetTrackName(4), "");
    EXPECT_EQ(f.client.GetTrackTime(0), 0);
    EXPECT_TRUE(f.errors.raised.isEmpty());
    EXPECT_TRUE(f.submitWindows.isEmpty());
}

TEST(CddbClient, SeveralMatchesTakeTheFirstOrTheChosenOne) {
    {
        Fixture f;
        f.server.answerFile("cddb+query+", "query_211.txt");
        f.server.answerFile("cddb+read+blues+160cd003", "read_blues.txt");
        // A 210/211 list makes the lookup return 1, not the 2 of an exact match.
        EXPECT_EQ(f.client.LookupMediaByToc(kToc), 1);
        EXPECT_TRUE(f.matchWindows.isEmpty());  // UseFirstMatch: no window
        EXPECT_EQ(f.target(1), "/~cddb/cddb.cgi/?cmd=cddb+read+blues+160cd003" + kGreeting);
        EXPECT_EQ(f.client.GetAlbumGenre(), "blues");  // the entry's DGENRE is empty
    }
    {
        Fixture f;
        f.server.answerFile("cddb+query+", "query_211.txt");
        f.server.answerFile("cddb+read+rock+160cd004", "read_rock.txt");
        // With UseFirstMatch off, the match window opens with both list lines. Answer 2 reads the
        // second line's category and ID, here rock 160cd004.
        f.client.UseFirstMatch = false;
        f.matchAnswer = 2;
        EXPECT_EQ(f.client.LookupMediaByToc(kToc), 1);
        ASSERT_EQ(f.matchWindows.size(), 1);
        EXPECT_EQ(f.matchWindows[0].size(), 2);
        EXPECT_EQ(f.target(1), "/~cddb/cddb.cgi/?cmd=cddb+read+rock+160cd004" + kGreeting);
        EXPECT_EQ(f.client.GetMediaID(), "160cd004");
    }
    {
        // "No Match" in the window, without submission: nothing is read.
        Fixture f;
        f.server.answerFile("cddb+query+", "query_211.txt");
        f.client.UseFirstMatch = false;
        f.client.AllowSubmission = false;
        f.matchAnswer = 0;
        // Submission is also off, so the only request is the query and no submission window opens.
        EXPECT_EQ(f.client.LookupMediaByToc(kToc), 0);
        EXPECT_EQ(f.server.requests().size(), 1);
        EXPECT_TRUE(f.submitWindows.isEmpty());
    }
}

TEST(CddbClient, NoMatchWithoutSubmissionEndsQuietly) {
    Fixture f;
    f.server.answerFile("cddb+query+", "query_202.txt");
    f.client.AllowSubmission = false;
    EXPECT_EQ(f.client.LookupMediaByToc(kToc), 0);
    EXPECT_EQ(f.server.requests().size(), 1);
    EXPECT_TRUE(f.submitWindows.isEmpty());
    EXPECT_TRUE(f.errors.raised.isEmpty());

    // A read answered 401 "No such CD entry" ends with no match.
    Fixture g;
    g.server.answerFile("cddb+query+", "query_200.txt");
    // The read answer is keyed only by the "cddb+read+" fragment, so the 401 answers whatever the
    // query's match pointed to.
    g.server.answerFile("cddb+read+", "read_401.txt");
    g.client.AllowSubmission = false;
    EXPECT_EQ(g.client.LookupMediaByToc(kToc), 0);
}

TEST(CddbClient, NoMatchWithSubmissionPostsTheTypedEntry) {
    Fixture f;
    f.server.answerFile("cddb+query+", "query_202.txt");
    f.server.answer("/~cddb/submit.cgi", 200, "200 OK, submission has been received.\r\n");
    const QString entry =
        "# xmcd\r\nDISCID=160cd003\r\nDTITLE=New / Disc\r\nTTITLE0=A\r\nTTITLE1=B\r\n"
        "TTITLE2=C\r\nPLAYORDER=\r\n";
    // AllowSubmission keeps its default here, so a 202 "no match" opens the submission window. The
    // category "jazz" then goes into a header and the text after "*" becomes the POST body.
    f.submitAnswer = "jazz*" + entry;
    f.client.AppName = "My Catalogue";
    ASSERT_EQ(f.client.LookupMediaByToc(kToc), 2);

    ASSERT_EQ(f.submitWindows.size(), 1);
    // A new entry goes to the window with revision 0, the disc ID taken from the query and the TOC
    // as given.
    EXPECT_EQ(f.submitWindows[0].revision, 0);
    EXPECT_EQ(f.submitWindows[0].discId, "160cd003");
    EXPECT_EQ(f.submitWindows[0].toc, kToc);
    // The application name's space becomes "_" here, just as in the greeting.
    EXPECT_EQ(f.submitWindows[0].via, "My_Catalogue 2.0.0");

    ASSERT_EQ(f.server.requests().size(), 2);
    const CddbTestServer::Request& post = f.server.requests()[1];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.target, "/~cddb/submit.cgi");
    EXPECT_EQ(post.headers.value("category"), "jazz");
    EXPECT_EQ(post.headers.value("discid"), "160cd003");
    EXPECT_EQ(post.headers.value("user-email"), "jane@example.org");
    // With CDDBMode left at its default the entry is sent as a test. The next test shows that
    // CDDBMode 1 sends "submit".
    EXPECT_EQ(post.headers.value("submit-mode"), "test");
    // The note names ProgramTitle and ProgramVersion, not the client's AppName and AppVersion.
    EXPECT_EQ(post.headers.value("x-cddbd-note"),
              ProgramTitle().toLatin1() + " " + ProgramVersion().toLatin1());
    // The entry is plain ASCII, so its character count equals its byte count.
    EXPECT_EQ(post.headers.value("content-length"), QByteArray::number(entry.size()));
    EXPECT_EQ(post.headers.value("user-agent"), "uCDDBClient");
    EXPECT_EQ(post.body, entry.toLatin1());

    // After an accepted POST the client's album is filled from the typed entry. The track times
    // still come from the TOC: (18051 − 150) / 75 rounds down to 238.
    EXPECT_EQ(f.client.GetAlbumCategory(), "jazz");
    EXPECT_EQ(f.client.GetArtistName(), "New");
    EXPECT_EQ(f.client.GetTrackName(3), "C");
    EXPECT_EQ(f.client.GetTrackTime(1), 238);
}

TEST(CddbClient, SubmissionModeAndRefusedSubmissions) {
    Fixture f;
    f.server.answer("/~cddb/submit.cgi", 500, "500 Internal error\r\n");
    f.client.CDDBMode = 1;
    // PostMediaEntry sends only the POST, with no query first, so the first recorded request is
    // the submission. A 500 answer makes it return false.
    EXPECT_FALSE(f.client.PostMediaEntry("rock", "DTITLE=A / B\r\n"));
    EXPECT_EQ(f.server.requests().value(0).headers.value("submit-mode"), "submit");
    // A refusal is reported, with the server's status.
    ASSERT_EQ(f.errors.raised.size(), 1);
    EXPECT_EQ(f.errors.raised[0].second, kErrHttpStatus);
}

TEST(CddbClient, RevisionReopensTheEntryOfTheSameDiscAndKeepsTheLengths) {
    Fixture f;
    f.server.answerFile("cddb+query+", "query_200.txt");
    f.server.answerFile("cddb+read+rock+160cd003", "read_rock.txt");
    f.server.answer("/~cddb/submit.cgi", 200, "200 OK\r\n");
    ASSERT_EQ(f.client.LookupMediaByToc(kToc), 2);

    // Another disc: nothing opens.
    EXPECT_EQ(f.client.ReviseMediaEntry("150 20000 30000"), 0);
    // ReviseMediaEntry compares the given TOC with the disc that was looked up, and it returns 0
    // before any window opens.
    EXPECT_TRUE(f.submitWindows.isEmpty());

    f.submitAnswer =
        "rock*# xmcd\r\n# Revision: 5\r\nDTITLE=The Stones of Rock / Heavy Delta (Remaster)\r\nTTITLE0=G\r\n"
        "TTITLE1=B\r\nTTITLE2=P\r\nPLAYORDER=\r\n";
    // Spaces around an otherwise equal TOC still count as the same disc. The accepted revision
    // returns 2.
    EXPECT_EQ(f.client.ReviseMediaEntry(" " + kToc + " "), 2);
    ASSERT_EQ(f.submitWindows.size(), 1);
    const SubmitRequest& r = f.submitWindows[0];
    // The window is prefilled from the album that was read: artist, category, DGENRE genre and the
    // three tracks.
    EXPECT_EQ(r.revision, 5);
    EXPECT_EQ(r.form.artist, "The Stones of Rock");
    EXPECT_EQ(r.form.category, "rock");
    EXPECT_EQ(r.form.genre, "Hard Rock");
    EXPECT_EQ(r.form.tracks.size(), 3);
    EXPECT_EQ(f.client.GetAlbumName(), "Heavy Delta (Remaster)");
    // The typed entry replaces the whole album, so a year it leaves out becomes empty. The track
    // times stay those of the TOC: (35547 − 18051) / 75 rounds down to 233.
    EXPECT_EQ(f.client.GetAlbumYear(), "");
    EXPECT_EQ(f.client.GetTrackTime(2), 233);
    EXPECT_EQ(f.client.revision(), 5);

    f.client.AllowSubmission = false;
    // With submission turned off, revising the same disc opens no window and returns 0.
    EXPECT_EQ(f.client.ReviseMediaEntry(kToc), 0);
}

TEST(CddbClient, ServerSitesAndTheServerWindow) {
    Fixture f;
    f.server.answerFile("cmd=sites+", "sites.txt");
    QStringList shown;
    f.client.setServerChooser([&shown](const QStringList& lines) {
        shown = lines;
        return 2;
    });
    // GetServerSites returns the number of site rows. Neither it nor GetServer(1) opens the server
    // window.
    EXPECT_EQ(f.client.GetServerSites(), 2);
    EXPECT_EQ(f.target(0), "/~cddb/cddb.cgi/?cmd=sites+" + kGreeting);
    // Index 1 is the first row, returned whole.
    EXPECT_EQ(f.client.GetServer(1),
              "gnudb.gnudb.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Random gnudb server");
    EXPECT_TRUE(shown.isEmpty());
    // Index 0 asks the server window instead. The window's answer 2 picks the second row, and only
    // that row's host name is returned.
    EXPECT_EQ(f.client.GetServer(0), "mirror.example.net");
    EXPECT_EQ(shown.size(), 2);
}

TEST(CddbClient, MissingEmailUnreachableAndSilentServersRaiseProtocolErrors) {
    {
        Fixture f;
        uCDDBClient fresh;
        Errors errors;
        errors.watch(fresh);
        fresh.CDDBServer = f.server.host();
        // A rejected address is not stored. The lookup then stops before any request, and only the
        // error is raised.
        fresh.setEmailAddress("not an address");
        EXPECT_EQ(fresh.EmailAddress(), "");
        EXPECT_EQ(fresh.LookupMediaByToc(kToc), 0);
        EXPECT_TRUE(f.server.requests().isEmpty());
        ASSERT_EQ(errors.raised.size(), 1);
        EXPECT_EQ(errors.raised[0].second, 8880);
        EXPECT_EQ(errors.raised[0].first, "Missing or Malformed Email address");
        // A later bad address leaves the good one.
        fresh.setEmailAddress(" joe@host.net ");
        fresh.setEmailAddress("joe");
        EXPECT_EQ(fresh.EmailAddress(), "joe@host.net");
    }
    {
        // A port nobody listens on.
        QTcpServer probe;
        // Port 0 lets the system pick a free port. The port is closed again so that nothing
        // listens on it during the lookup.
        probe.listen(QHostAddress("127.0.0.1"), 0);
        const quint16 port = probe.serverPort();
        probe.close();
        Fixture f;
        f.client.CDDBServer = QString("127.0.0.1:%1").arg(port);
        EXPECT_EQ(f.client.LookupMediaByToc(kToc), 0);
        ASSERT_EQ(f.errors.raised.size(), 1);
        // A refused connection gives a different error from the timeout case below, with some
        // non-empty text. It also opens no submission window, even though submission is allowed.
        EXPECT_NE(f.errors.raised[0].second, 8888);
        EXPECT_FALSE(f.errors.raised[0].first.isEmpty());
        EXPECT_TRUE(f.submitWindows.isEmpty());
    }
    {
        Fixture f;
        f.server.setSilent(true);
        // The request must give up after httpTimeoutMs. The elapsed-time check shows that the 500
        // ms value was used, not the fixture's 5000.
        f.client.httpTimeoutMs = 500;
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(f.client.LookupMediaByToc(kToc), 0);
        EXPECT_LT(clock.elapsed(), 5000);
        ASSERT_EQ(f.errors.raised.size(), 1);
        EXPECT_EQ(f.errors.raised[0].second, 8888);
        EXPECT_EQ(f.errors.raised[0].first, "UnKnown Error.");
    }
}

TEST(CddbClient, EmptyTocEndsBeforeAnyRequest) {
    Fixture f;
    // An empty TOC and a TOC with only one figure both return 0 before the email check or any
    // request, and they leave no media ID behind.
    EXPECT_EQ(f.client.LookupMediaByToc(""), 0);
    EXPECT_EQ(f.client.LookupMediaByToc("150"), 0);
    EXPECT_TRUE(f.server.requests().isEmpty());
    EXPECT_EQ(f.client.GetMediaID(), "");
}

TEST(CddbClient, LocalFolderAnswersLikeTheServer) {
    Fixture f;
    f.client.QueryLocalDatabase = true;
    f.client.CDDBFilePath = testsupport::fixture("cddb/fixtures/localdb");
    // With QueryLocalDatabase set, entries come from category folders under CDDBFilePath and the
    // server is never asked. Revision 3 is read from the local entry.
    EXPECT_EQ(f.client.LookupMediaByToc(kToc), 1);
    EXPECT_EQ(f.client.GetAlbumCategory(), "blues");  // found in blues and rock: the first in order
    EXPECT_EQ(f.client.GetArtistName(), "Muddy River Band");
    EXPECT_EQ(f.client.GetTrackName(3), "Last Train");
    EXPECT_EQ(f.client.revision(), 3);
    EXPECT_TRUE(f.server.requests().isEmpty());

    f.client.UseFirstMatch = false;
    f.matchAnswer = 2;
    // Two categories hold the disc, so a list window opens just as with a 211 answer. The window's
    // answer 2 picks rock.
    EXPECT_EQ(f.client.LookupMediaByToc(kToc), 1);
    EXPECT_EQ(f.client.GetAlbumCategory(), "rock");
    EXPECT_EQ(f.client.GetAlbumName(), "Heavy Delta");

    f.client.CDDBFilePath = "/nonexistent/cddb";
    // A folder that does not exist raises an error and returns 0. It does not fall back to the
    // server and opens no submission window.
    EXPECT_EQ(f.client.LookupMediaByToc(kToc), 0);
    ASSERT_FALSE(f.errors.raised.isEmpty());
    EXPECT_EQ(f.errors.raised.last().second, 8885);
    EXPECT_TRUE(f.submitWindows.isEmpty());
}
