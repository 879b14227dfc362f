// A CDDB server that misbehaves: it trickles its answer a byte at a time, floods the client with an
// answer of 100 MB, or closes the connection half-way. The lookup ends within the client's time limit
// with no match and a protocol error, takes nothing of a broken answer, and keeps its memory small; a
// submission fails in time as well. (A server that accepts and never answers is in client_test.cpp.)

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTreeWidget>

#include "CddbTestServer.h"
#include "card/CardWindowFixture.h"
#include "cddb/CardLookup.h"
#include "cddb/CddbHttp.h"
#include "cddb/uCDDBClient.h"
#include "frame/Folders.h"
#include "frame/Ini.h"

using namespace cddb;
using Misbehaviour = CddbTestServer::Misbehaviour;

namespace {

const QString kToc = "150 18051 35547 246212";
constexpr int kTimeoutMs = 1500;
constexpr qint64 kHundredMegabytes = 100LL * 1024 * 1024;

// The peak memory of this process so far, in bytes.
qint64 peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

struct Case {
    const char* name;
    Misbehaviour misbehaviour;
    int matches;  // what the lookup finds: 0 when the misbehaviour breaks it
    QString queryAnswer = "query_200.txt";
};

// How many answers' worth of memory a lookup may take at its peak. The address sanitizer keeps freed
// blocks aside for a while and pads every block, so a sanitized build needs more room; an answer
// that is not cut off at its limit (100 MB) still breaks either bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kMemoryBoundAnswers = 8;
#else
constexpr qint64 kMemoryBoundAnswers = 3;
#endif

class HostileServer : public ::testing::TestWithParam<Case> {};

TEST_P(HostileServer, TheLookupEndsInTimeWithNoMatchAndBoundedMemory) {
    CddbTestServer server;
    server.answerFile("cddb+query+", GetParam().queryAnswer);
    server.answerFile("cddb+read+rock+160cd003", "read_rock.txt");
    server.misbehave(GetParam().misbehaviour);
    uCDDBClient client;
    client.CDDBServer = server.host();
    client.setEmailAddress("jane@example.org");
    client.AllowSubmission = false;
    client.httpTimeoutMs = kTimeoutMs;
    QList<int> errors;
    QObject::connect(&client, &uCDDBClient::ProtocolError, &client,
                     [&errors](const QString&, int number) { errors << number; });

    const qint64 memoryBefore = peakMemory();
    QElapsedTimer clock;
    clock.start();
    const int matches = client.LookupMediaByToc(kToc);
    const qint64 elapsed = clock.elapsed();

    EXPECT_EQ(matches, GetParam().matches);
    // Each of the two requests gets the time limit and a second's grace; a broken one ends there.
    EXPECT_LT(elapsed, 2 * (kTimeoutMs + 1000) + 1000);
    EXPECT_LT(peakMemory() - memoryBefore, kMemoryBoundAnswers * kMaxAnswerBytes)
        << "peak memory grew by that much";
    if (GetParam().matches == 0) {
        EXPECT_EQ(errors, QList<int>{kErrUnknown});
        EXPECT_EQ(client.GetArtistName(), "") << "nothing of a broken answer is taken";
        EXPECT_EQ(client.GetTrackName(1), "");
    } else {
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_EQ(client.GetTrackName(3), "Pebble");
    }
    if (GetParam().misbehaviour.kind == Misbehaviour::kFlood) {
        EXPECT_LT(server.bytesSent(), 4 * kMaxAnswerBytes) << "the client read on past its limit";
    }
    if (GetParam().misbehaviour.kind == Misbehaviour::kTrickle && matches == 0) {
        EXPECT_GE(elapsed, kTimeoutMs * 9 / 10) << "a trickle still within the limit was cut";
    }
}

Misbehaviour trickle(const QByteArray& match, int intervalMs) {
    return {Misbehaviour::kTrickle, match, intervalMs};
}
Misbehaviour flood(bool declareLength, const QByteArray& match = "cddb+read+") {
    return {Misbehaviour::kFlood, match, 0, kHundredMegabytes, declareLength};
}
Misbehaviour cut(const QByteArray& match, qint64 after, bool declareLength = true) {
    return {Misbehaviour::kCut, match, 0, 0, declareLength, after};
}

INSTANTIATE_TEST_SUITE_P(Cddb, HostileServer,
                         ::testing::Values(
                             // About 250 bytes of query answer at 20 ms a byte: five seconds, past the limit.
                             Case{"QueryTricklesPastTheLimit", trickle("cddb+query+", 20), 0},
                             Case{"ReadTricklesPastTheLimit", trickle("cddb+read+", 20), 0},
                             // A slow answer that ends within the limit is still an answer.
                             Case{"QueryTricklesWithinTheLimit", trickle("cddb+query+", 2), 2},
                             Case{"HundredMegabytesAnnounced", flood(true), 0},
                             Case{"HundredMegabytesUntilClosed", flood(false), 0},
                             Case{"ClosedInTheHead", cut("cddb+query+", 20), 0},
                             Case{"ClosedBeforeTheDeclaredLength", cut("cddb+read+", 300), 0},
                             // Without a declared length only the entry's missing end line shows the break.
                             Case{"ClosedInAnEntryOfNoDeclaredLength", cut("cddb+read+", 300, false), 0},
                             Case{"ClosedInAMatchListOfNoDeclaredLength", cut("cddb+query+", 180, false), 0,
                                  "query_211.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A submission sent to a misbehaving server fails in time too, and says so.
TEST(HostileServerSubmission, ASubmissionFailsInTimeWithAProtocolError) {
    for (const Misbehaviour& m : {trickle("/~cddb/submit.cgi", 20), flood(false, "/~cddb/submit.cgi"),
                                  cut("/~cddb/submit.cgi", 20)}) {
        CddbTestServer server;
        server.answer("/~cddb/submit.cgi", 200, "200 OK, submission has been received.\r\n");
        server.misbehave(m);
        uCDDBClient client;
        client.CDDBServer = server.host();
        client.setEmailAddress("jane@example.org");
        client.httpTimeoutMs = kTimeoutMs;
        int errors = 0;
        QObject::connect(&client, &uCDDBClient::ProtocolError, &client, [&errors] { ++errors; });
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(client.PostMediaEntry("rock", "DTITLE=A / B\r\n")) << int(m.kind);
        EXPECT_LT(clock.elapsed(), kTimeoutMs + 2000) << int(m.kind);
        EXPECT_EQ(errors, 1) << int(m.kind);
    }
}

// Through the card's CD button: the card shows the no-match message and keeps what it held.
class HostileServerCard : public CardWindow {};

TEST_F(HostileServerCard, ABrokenAnswerShowsNoMatchAndKeepsTheCard) {
    CddbTestServer server;
    server.answerFile("cddb+query+", "query_200.txt");
    server.answerFile("cddb+read+rock+160cd003", "read_rock.txt");
    server.misbehave(cut("cddb+read+", 300));
    auto* lookup = new CardLookup(window.get());
    QObject::connect(window.get(), &frmScheda::cddbRequested, lookup, &CardLookup::run);
    lookup->setDriveFinder([] { return QStringLiteral("/dev/sr0"); });
    lookup->setTocReader([](const QString&) { return kToc; });
    QStringList messages;
    lookup->setErrorShower([&messages](const QString& message, const QString&) { messages << message; });
    frame::sbSetINI("CFG", "cddb_server", server.host(), frame::folders().userConfig);
    frame::sbSetINI("CFG", "cddb_account", "jane@example.org", frame::folders().userConfig);
    lookup->client().httpTimeoutMs = kTimeoutMs;

    open(1, 0, 1);
    control<QLineEdit>("txtMain1")->setText("My title");
    window->appendElementRow(1, row("kept"), false);
    press("btnCddb");
    EXPECT_EQ(messages, QStringList{frame::errCDDBNoMatch});
    EXPECT_EQ(control<QLineEdit>("txtMain1")->text(), "My title");
    ASSERT_EQ(window->list(1)->topLevelItemCount(), 1);
    EXPECT_EQ(window->list(1)->topLevelItem(0)->text(0), "kept");
    EXPECT_FALSE(lookup->busy());
}

}  // namespace
