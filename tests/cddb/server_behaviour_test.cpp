// The CDDB client against one local fake server that behaves in each of the ways real servers do: the
// answer codes of query and read, an HTTP error page, a server that refuses protocol level 6, UTF-8
// and Windows-1252 texts, redirects, and submissions taken or rejected. A failure never leaves album
// data behind and always says why; a disc the server does not know is no failure.

#include <gtest/gtest.h>

#include <QSslConfiguration>
#include <QTemporaryDir>

#include "CddbTestServer.h"
#include "cddb/LocalDatabase.h"
#include "cddb/uCDDBClient.h"

using namespace cddb;

namespace {

const QString kToc = "150 18051 35547 246212";

QByteArray Entry(const QByteArray& title, const QByteArray& track) {
    return "210 rock 160cd003 CD database entry follows (until terminating `.')\r\n# xmcd\r\n"
           "DISCID=160cd003\r\nDTITLE=" +
           title + "\r\nDYEAR=1980\r\nTTITLE0=" + track +
           "\r\nTTITLE1=Two\r\nTTITLE2=Three\r\nPLAYORDER=\r\n.\r\n";
}

struct Client {
    CddbTestServer server;
    uCDDBClient client;
    QList<QPair<QString, int>> errors;
    QList<SubmitRequest> submitWindows;
    QString submitAnswer;

    Client() {
        client.CDDBServer = server.host();
        client.AppName = "Trovex2";
        client.AppVersion = "2.0.0";
        client.setEmailAddress("jane@example.org");
        client.httpTimeoutMs = 5000;
        client.AllowSubmission = false;
        client.setMatchChooser([](const QStringList&, bool) { return 1; });
        client.setSubmitDialog([this](const SubmitRequest& r) {
            submitWindows.append(r);
            return submitAnswer;
        });
        QObject::connect(&client, &uCDDBClient::ProtocolError, &client,
                         [this](const QString& text, int number) {
                             errors.append({text, number});
                         });
    }
};

}  // namespace

TEST(CddbServerBehaviour, AnswerCodesOfQueryAndRead) {
    const QByteArray entry = Entry("Artist / Album", "One");
    struct Case {
        const char* what;
        int queryStatus;  // HTTP status of the query
        QByteArray query;
        int readStatus;
        QByteArray read;
        int count;           // the match count
        int error;           // the ProtocolError number, 0 for none
        const char* reason;  // a part of its text
    };
    const Case cases[] = {
        {"200 exact match", 200, "200 rock 160cd003 Artist / Album\r\n", 200, entry, 2, 0, ""},
        {"211 inexact matches", 200, "211 Found inexact matches\r\nrock 160cd003 Artist / Album\r\n.\r\n",
         200, entry, 1, 0, ""},
        {"202 no match", 200, "202 No match for disc ID 160cd003.\r\n", 200, entry, 0, 0, ""},
        {"401 on read", 200, "200 rock 160cd003 A / B\r\n", 200,
         "401 rock 160cd003 No such CD entry in database.\r\n", 0, kErrServerRefused,
         "401 rock 160cd003 No such CD entry"},
        {"403 entry corrupt", 200, "200 rock 160cd003 A / B\r\n", 200, "403 Database entry is corrupt.\r\n",
         0, kErrServerRefused, "403 Database entry is corrupt."},
        {"409 on query", 200, "409 No handshake.\r\n", 200, entry, 0, kErrServerRefused, "409 No handshake."},
        {"500 on query", 200, "500 Command syntax error.\r\n", 200, entry, 0, kErrServerRefused,
         "500 Command syntax error."},
        {"500 on read", 200, "200 rock 160cd003 A / B\r\n", 200, "500 Internal server error.\r\n", 0,
         kErrServerRefused, "500 Internal server error."},
        {"an HTTP error page for the read", 200, "200 rock 160cd003 A / B\r\n", 500,
         "<html><body>Internal Server Error</body></html>", 0, kErrHttpStatus, "500"},
        {"an HTTP error page for the query", 503, "<html>Service Unavailable</html>", 200, entry, 0,
         kErrHttpStatus, "503"},
        {"an empty entry after a match", 200, "200 rock 160cd003 A / B\r\n", 200,
         "210 rock 160cd003 CD database entry follows\r\n# xmcd\r\nDISCID=160cd003\r\nPLAYORDER=\r\n.\r\n", 0,
         kErrEmptyEntry, "empty"},
    };
    for (const Case& c : cases) {
        Client f;
        f.server.answer("cddb+query+", c.queryStatus, c.query);
        f.server.answer("cddb+read+", c.readStatus, c.read);
        EXPECT_EQ(f.client.LookupMediaByToc(kToc), c.count) << c.what;
        if (c.error == 0) {
            EXPECT_TRUE(f.errors.isEmpty()) << c.what;
        } else {
            ASSERT_EQ(f.errors.size(), 1) << c.what;
            EXPECT_EQ(f.errors[0].second, c.error) << c.what;
            EXPECT_TRUE(f.errors[0].first.contains(c.reason))
                << c.what << ": " << f.errors[0].first.toStdString();
        }
        if (c.count == 0) {
            // Nothing of a failed lookup is left to fill a card with.
            EXPECT_EQ(f.client.GetArtistName(), "") << c.what;
            EXPECT_EQ(f.client.GetAlbumName(), "") << c.what;
            EXPECT_EQ(f.client.GetTrackName(1), "") << c.what;
        } else {
            EXPECT_EQ(f.client.GetArtistName(), "Artist") << c.what;
            EXPECT_EQ(f.client.GetTrackName(1), "One") << c.what;
        }
        // The server did not know the disc only on 202: then alone a submission is offered.
        EXPECT_TRUE(f.submitWindows.isEmpty()) << c.what;
    }
}

TEST(CddbServerBehaviour, TextsAreUtf8AtLevelSixAndSingleByteAtLevelFive) {
    {
        // Level 6 accepted: UTF-8 text; a single-byte text from a careless server still reads.
        Client f;
        f.server.answer("cddb+query+*proto=6", 200, "200 rock 160cd003 x\r\n");
        f.server.answer("cddb+read+*proto=6", 200, Entry("Bj\xC3\xB6rk / Caf\xC3\xA9", "\xE2\x82\xAC uro"));
        ASSERT_EQ(f.client.LookupMediaByToc(kToc), 2);
        EXPECT_EQ(f.client.GetArtistName(), QString::fromUtf8("Björk"));
        EXPECT_EQ(f.client.GetAlbumName(), QString::fromUtf8("Café"));
        EXPECT_EQ(f.client.GetTrackName(1), QString::fromUtf8("€ uro"));
        EXPECT_EQ(f.client.protocolLevel(), 6);
        EXPECT_EQ(f.server.requests().size(), 2);
    }
    {
        Client f;
        f.server.answer("cddb+query+*proto=6", 200, "200 rock 160cd003 x\r\n");
        f.server.answer("cddb+read+*proto=6", 200, Entry("Bj\xF6rk / Caf\xE9", "\x80 uro"));
        ASSERT_EQ(f.client.LookupMediaByToc(kToc), 2);
        EXPECT_EQ(f.client.GetAlbumName(), QString::fromUtf8("Café"));
        EXPECT_EQ(f.client.GetTrackName(1), QString::fromUtf8("€ uro"));
    }
    {
        // Level 6 refused: asked again at level 5, read as Windows-1252, and level 5 kept for the read.
        Client f;
        f.server.answer("proto=6", 200, "501 Illegal protocol level.\r\n");
        f.server.answer("cddb+query+*proto=5", 200, "200 rock 160cd003 x\r\n");
        f.server.answer("cddb+read+*proto=5", 200, Entry("Bj\xF6rk / Caf\xE9", "\x80 uro"));
        ASSERT_EQ(f.client.LookupMediaByToc(kToc), 2);
        EXPECT_TRUE(f.errors.isEmpty());
        EXPECT_EQ(f.client.GetArtistName(), QString::fromUtf8("Björk"));
        EXPECT_EQ(f.client.GetTrackName(1), QString::fromUtf8("€ uro"));
        EXPECT_EQ(f.client.protocolLevel(), 5);
        ASSERT_EQ(f.server.requests().size(), 3);
        EXPECT_TRUE(f.server.requests()[0].target.endsWith("&proto=6"));
        EXPECT_TRUE(f.server.requests()[1].target.endsWith("&proto=5"));
        EXPECT_TRUE(f.server.requests()[2].target.contains("cddb+read+rock+160cd003&hello="));
        EXPECT_TRUE(f.server.requests()[2].target.endsWith("&proto=5"));
    }
}

TEST(CddbServerBehaviour, RedirectsAreFollowedWithinALimit) {
    {
        // The server moved to another port: the client follows (302 for the query, 307 for the read)
        // and reads there.
        CddbTestServer moved;
        moved.answer("cddb+query+", 200, "200 rock 160cd003 x\r\n");
        moved.answer("cddb+read+", 200, Entry("Moved / Here", "One"));
        Client g;
        g.server.redirect("cddb+query+", moved.root() + "/~cddb/cddb.cgi/?cmd=cddb+query+x");
        g.server.redirect("cddb+read+", moved.root() + "/~cddb/cddb.cgi/?cmd=cddb+read+rock+160cd003", 307);
        EXPECT_EQ(g.client.LookupMediaByToc(kToc), 2);
        EXPECT_TRUE(g.errors.isEmpty());
        EXPECT_EQ(g.client.GetAlbumName(), "Here");
        EXPECT_EQ(g.server.requests().size(), 2);
    }
    {
        // A server that sends the client round in circles: a clear reason, no match.
        Client f;
        f.server.redirect("cddb+query+", f.server.root() + "/~cddb/cddb.cgi/?cmd=cddb+query+again");
        EXPECT_EQ(f.client.LookupMediaByToc(kToc), 0);
        ASSERT_EQ(f.errors.size(), 1);
        EXPECT_TRUE(f.errors[0].first.contains("too many times")) << f.errors[0].first.toStdString();
        EXPECT_LE(f.server.requests().size(), 8);
    }
}

TEST(CddbServerBehaviour, SubmissionsAreSentForRealAndJudgedByTheServersCode) {
    const QString entry = QString::fromUtf8(
        "# xmcd\r\nDISCID=160cd003\r\nDTITLE=Caf\u00e9 / Disc\r\nTTITLE0=A\r\n"
        "TTITLE1=B\r\nTTITLE2=C\r\nPLAYORDER=\r\n");
    {
        // Taken: "200" in the body. Sent in UTF-8 at level 6, as the header says.
        Client f;
        f.server.answer("cddb+query+", 200, "202 No match for disc ID 160cd003.\r\n");
        f.server.answer("submit.cgi", 200, "200 OK, submission has been received.\r\n");
        f.client.AllowSubmission = true;
        f.client.CDDBMode = 1;
        f.submitAnswer = "rock*" + entry;
        ASSERT_EQ(f.client.LookupMediaByToc(kToc), 2);
        const CddbTestServer::Request& post = f.server.requests().last();
        EXPECT_EQ(post.headers.value("submit-mode"), "submit");
        EXPECT_EQ(post.headers.value("content-type"), "text/plain; charset=utf-8");
        EXPECT_EQ(post.body, entry.toUtf8());
        EXPECT_EQ(f.client.GetArtistName(), QString::fromUtf8("Café"));
    }
    {
        // Rejected in a 200 answer: reported with the server's text, and nothing is found.
        Client f;
        f.server.answer("cddb+query+", 200, "202 No match for disc ID 160cd003.\r\n");
        f.server.answer("submit.cgi", 200, "501 Entry rejected: invalid DISCID.\r\n");
        f.client.AllowSubmission = true;
        f.submitAnswer = "rock*" + entry;
        EXPECT_EQ(f.client.LookupMediaByToc(kToc), 0);
        ASSERT_EQ(f.errors.size(), 1);
        EXPECT_EQ(f.errors[0].second, kErrSubmitRefused);
        EXPECT_TRUE(f.errors[0].first.contains("501 Entry rejected: invalid DISCID."))
            << f.errors[0].first.toStdString();
        EXPECT_EQ(f.client.GetArtistName(), "");
        EXPECT_EQ(f.client.GetAlbumCategory(), "");
    }
    {
        // At level 5 the entry goes as ISO-8859-1; a character it lacks stops the submission unsent.
        Client f;
        f.server.answer("proto=6", 200, "501 Illegal protocol level.\r\n");
        f.server.answer("cddb+query+*proto=5", 200, "202 No match for disc ID 160cd003.\r\n");
        f.server.answer("submit.cgi", 200, "200 OK\r\n");
        f.client.AllowSubmission = true;
        f.submitAnswer = "rock*" + entry;
        ASSERT_EQ(f.client.LookupMediaByToc(kToc), 2);
        const CddbTestServer::Request& post = f.server.requests().last();
        EXPECT_EQ(post.headers.value("content-type"), "text/plain; charset=ISO-8859-1");
        EXPECT_EQ(post.body, entry.toLatin1());
        EXPECT_TRUE(post.body.contains("Caf\xE9"));

        const qsizetype sent = f.server.requests().size();
        EXPECT_FALSE(f.client.PostMediaEntry("rock", QString::fromUtf8("DTITLE=\u20ac / \u4e2d\r\n")));
        EXPECT_EQ(f.server.requests().size(), sent);
        ASSERT_FALSE(f.errors.isEmpty());
        EXPECT_EQ(f.errors.last().second, kErrNotEncodable);
    }
    {
        // An HTTP error page is no acceptance either.
        Client f;
        f.server.answer("submit.cgi", 500, "<html>oops</html>");
        EXPECT_FALSE(f.client.PostMediaEntry("rock", entry));
        ASSERT_EQ(f.errors.size(), 1);
        EXPECT_EQ(f.errors[0].second, kErrHttpStatus);
    }
}

TEST(CddbServerBehaviour, AnAddressTheServerWouldMisreadIsNeverSent) {
    Client f;
    f.server.answer("cddb+query+", 200, "202 No match for disc ID 160cd003.\r\n");
    f.client.clearEmailAddress();
    f.client.setEmailAddress("jane doe@example.org");
    EXPECT_EQ(f.client.EmailAddress(), "");
    EXPECT_EQ(f.client.LookupMediaByToc(kToc), 0);
    EXPECT_TRUE(f.server.requests().isEmpty());
    ASSERT_EQ(f.errors.size(), 1);
    EXPECT_EQ(f.errors[0].second, kErrMissingEmail);

    // "+" and "#" in an address reach the server percent-encoded.
    f.client.setEmailAddress("jane+cd#1@example.org");
    f.client.LookupMediaByToc(kToc);
    ASSERT_EQ(f.server.requests().size(), 1);
    EXPECT_TRUE(
        f.server.requests()[0].target.contains("&hello=jane%2Bcd%231+example.org+Trovex2+2.0.0&proto=6"))
        << f.server.requests()[0].target.toStdString();

    // The submission window is told why it cannot send.
    f.client.clearEmailAddress();
    EXPECT_EQ(f.client.SubmitMediaEntry(0), "");
    ASSERT_EQ(f.submitWindows.size(), 1);
    EXPECT_EQ(f.submitWindows[0].emailProblem, "Missing or Malformed Email address");
    f.client.setEmailAddress("jane@example.org");
    f.client.SubmitMediaEntry(0);
    EXPECT_EQ(f.submitWindows[1].emailProblem, "");
}

TEST(CddbServerBehaviour, TheServersEntriesAreKeptInTheFolderForTheNextLookup) {
    QTemporaryDir folder;
    {
        Client f;
        f.server.answer("cddb+query+", 200, "200 rock 160cd003 x\r\n");
        f.server.answer("cddb+read+", 200, Entry("Bj\xC3\xB6rk / Kept", "One"));
        f.client.CacheToFolder = true;
        f.client.CDDBFilePath = folder.path();
        ASSERT_EQ(f.client.LookupMediaByToc(kToc), 2);
        EXPECT_EQ(f.client.source(), "cddb");
        QFile file(folder.filePath("rock/160cd003"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray kept = file.readAll();
        EXPECT_TRUE(kept.startsWith("# xmcd\nDISCID=160cd003\nDTITLE=Bj\xC3\xB6rk / Kept\n"))
            << kept.toStdString();
        EXPECT_TRUE(kept.endsWith("PLAYORDER=\n"));
        EXPECT_FALSE(kept.contains("210 rock"));
        // Written whole under another name and renamed: no temporary file is left.
        EXPECT_EQ(QDir(folder.filePath("rock")).entryList(QDir::Files), QStringList{"160cd003"});
    }
    {
        // The next lookup needs no server.
        Client f;
        f.server.setSilent(true);
        f.client.httpTimeoutMs = 300;
        f.client.CacheToFolder = true;
        f.client.CDDBFilePath = folder.path();
        ASSERT_EQ(f.client.LookupMediaByToc(kToc), 2);
        EXPECT_TRUE(f.server.requests().isEmpty());
        EXPECT_EQ(f.client.source(), "local");
        EXPECT_EQ(f.client.GetArtistName(), QString::fromUtf8("Björk"));
        EXPECT_EQ(f.client.GetTrackName(1), "One");
    }
    {
        // A failed read writes nothing.
        QTemporaryDir empty;
        Client f;
        f.server.answer("cddb+query+", 200, "200 rock 160cd003 x\r\n");
        f.server.answer("cddb+read+", 200, "403 Database entry is corrupt.\r\n");
        f.client.CacheToFolder = true;
        f.client.CDDBFilePath = empty.path();
        EXPECT_EQ(f.client.LookupMediaByToc(kToc), 0);
        EXPECT_TRUE(QDir(empty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
}

// An https server is reached with the system's certificates; one whose certificate does not check out
// is refused with a reason that says so, never read.
TEST(CddbServerBehaviour, HttpsServersAndTheirCertificates) {
    CddbTestServer secure(true);
    secure.answer("cddb+query+", 200, "200 rock 160cd003 x\r\n");
    secure.answer("cddb+read+", 200, Entry("Secure / Disc", "One"));
    {
        Client f;
        f.client.CDDBServer = QString::fromLatin1(secure.root());
        f.client.httpTimeoutMs = 30000;  // the first TLS handshake loads the system's certificates
        EXPECT_EQ(f.client.LookupMediaByToc(kToc), 0);
        ASSERT_EQ(f.errors.size(), 1);
        EXPECT_EQ(f.errors[0].second, kErrCertificate);
        EXPECT_TRUE(f.errors[0].first.startsWith("The server's certificate was refused: "))
            << f.errors[0].first.toStdString();
        EXPECT_EQ(f.client.GetAlbumName(), "");
    }
    {
        // Trusted (as a system certificate would be): the lookup runs over https, also when an http
        // server sends the client there.
        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = before;
        trusting.addCaCertificate(TlsTestListener::certificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
        Client f;
        f.client.CDDBServer = QString::fromLatin1(secure.root());
        f.client.httpTimeoutMs = 30000;  // the first TLS handshake loads the system's certificates
        EXPECT_EQ(f.client.LookupMediaByToc(kToc), 2);
        EXPECT_TRUE(f.errors.isEmpty());
        EXPECT_EQ(f.client.GetAlbumName(), "Disc");

        Client g;
        g.client.httpTimeoutMs = 30000;
        g.server.redirect("cddb+query+", secure.root() + "/~cddb/cddb.cgi/?cmd=cddb+query+x", 301);
        g.server.redirect("cddb+read+", secure.root() + "/~cddb/cddb.cgi/?cmd=cddb+read+rock+160cd003", 301);
        EXPECT_EQ(g.client.LookupMediaByToc(kToc), 2)
            << (g.errors.isEmpty() ? "" : g.errors[0].first.toStdString());
        QSslConfiguration::setDefaultConfiguration(before);
    }
}
