// The CD button on a music card: the disc looked up on a test server (and in a local CDDB folder)
// fills the card; no disc, no match and a busy lookup behave as the user expects.

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "CddbTestServer.h"
#include "card/CardWindowFixture.h"
#include "cddb/CardLookup.h"
#include "frame/Folders.h"
#include "frame/Ini.h"

using namespace cddb;

namespace {

// The last number is the lead-out in frames of 1/75 s, and the query sends it as whole seconds:
// 246212 / 75 = 3282.8, giving 3282. The three numbers before it are the offsets of three tracks.
const QString kToc = "150 18051 35547 246212";

// The card window is real, while drive discovery, TOC reading, error display and the overwrite
// question are replaced by lambdas that record what they receive. Lookups go to two local test
// servers.
class CardLookupTest : public CardWindow {
protected:
    CddbTestServer server;
    CddbTestServer musicBrainz;  // answers 404 (no such disc) unless a test says otherwise
    QStringList questions;
    bool answerYes = true;
    CardLookup* lookup = nullptr;
    QStringList errors;
    QStringList extras;  // the lines under each message
    QStringList drivesRead;

    void SetUp() override {
        CardWindow::SetUp();
        // The lookup is parented to the window, so Qt deletes it together with the window.
        lookup = new CardLookup(window.get());
        QObject::connect(window.get(), &frmScheda::cddbRequested, lookup, &CardLookup::run);
        lookup->setDriveFinder([] { return QStringLiteral("/dev/sr0"); });
        lookup->setTocReader([this](const QString& drive) {
            drivesRead << drive;
            return kToc;
        });
        lookup->setErrorShower([this](const QString& message, const QString& extra) {
            errors << message;
            extras << extra;
        });
        lookup->setConfirmer([this](const QString& question) {
            questions << question;
            return answerYes;
        });
        // The CDDB server is given as host:port only, while MusicBrainz gets a root address with
        // its scheme.
        setting("cddb_server", server.host());
        setting("cddb_account", "jane@example.org");
        setting("musicbrainz_server", musicBrainz.root());
    }
    void setting(const QString& key, const QString& value) {
        frame::sbSetINI("CFG", key, value, frame::folders().userConfig);
    }
    QString field(const QString& name, int index = -1) { return control<QLineEdit>(name, index)->text(); }
    void type(const QString& name, int index, const QString& text) {
        control<QLineEdit>(name, index)->setText(text);
    }
    // What the card shows: its six boxes and its rows.
    QStringList shown() {
        // Holds the six boxes a lookup fills, followed by column 0 of each row in list 1.
        // Comparing two snapshots proves that a lookup left the card unchanged.
        QStringList all = {field("txtMain1"),          field("txtPrincipali", 2),
                           field("txtDescrizione", 0), field("txtDescrizione", 1),
                           field("txtDescrizione", 2), field("txtDescrizione", 4)};
        for (int i = 0; i < window->list(1)->topLevelItemCount(); ++i)
            all << window->list(1)->topLevelItem(i)->text(0);
        return all;
    }
};

}  // namespace

TEST_F(CardLookupTest, TheCdButtonFillsTheCardFromTheServer) {
    // Rules are matched by substring of the request target, so "cddb+query+" covers every query.
    // The read rule names the blues category and the disc id of the match that gets taken.
    server.answerFile("cddb+query+", "query_211.txt");
    server.answerFile("cddb+read+blues+160cd003", "read_rock.txt");
    open(1, 0, 1);
    // These two rows are replaced by the disc's three tracks, not added to.
    window->appendElementRow(1, row("old one"), false);
    window->appendElementRow(1, row("old two"), false);
    ASSERT_TRUE(control<QWidget>("btnCddb")->isEnabled());
    press("btnCddb");

    // Several matches: the first is taken without asking.
    ASSERT_EQ(server.requests().size(), 2);
    const QByteArray greeting =
        ("&hello=jane+example.org+" + GreetingWord(ProgramTitle()) + "+" + ProgramVersion() + "&proto=6")
            .toLatin1();
    // The query carries the disc id, the track count 3, the three offsets from kToc and the length
    // of 3282 seconds.
    EXPECT_EQ(server.requests()[0].target,
              "/~cddb/cddb.cgi/?cmd=cddb+query+160cd003+3+150+18051+35547+3282" + greeting);
    EXPECT_TRUE(
        server.requests()[1].target.startsWith("/~cddb/cddb.cgi/?cmd=cddb+read+blues+160cd003&hello="));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(field("txtMain1"), "Heavy Delta");
    EXPECT_EQ(field("txtPrincipali", 2), "1972");
    EXPECT_EQ(field("txtDescrizione", 0), "The Stones of Rock");
    EXPECT_EQ(field("txtDescrizione", 1), "Hard Rock");
    EXPECT_EQ(field("txtDescrizione", 2), "CD");
    EXPECT_EQ(field("txtDescrizione", 4), "54:40");
    QTreeWidget* tracks = window->list(1);
    ASSERT_EQ(tracks->topLevelItemCount(), 3);
    EXPECT_EQ(tracks->topLevelItem(0)->text(0), "Gravel");
    EXPECT_EQ(tracks->topLevelItem(0)->text(3), "3:58");
    EXPECT_EQ(tracks->topLevelItem(2)->text(4), "3");
    EXPECT_EQ(tracks->topLevelItem(1)->text(1), "");
    EXPECT_FALSE(lookup->busy());
}

TEST_F(CardLookupTest, NoDriveOrNoDiscShowsOneMessageAndNoMatchKeepsTheCard) {
    open(1, 0, 1);
    window->appendElementRow(1, row("kept"), false);
    // A drive without an audio disc (no disc, a data disc): one message, no lookup.
    lookup->setTocReader([](const QString&) { return QString(); });
    press("btnCddb");
    EXPECT_EQ(errors, QStringList{frame::errCDError});
    EXPECT_TRUE(server.requests().isEmpty());

    // No drive at all: one message that says so, and no drive is read.
    errors.clear();
    extras.clear();
    drivesRead.clear();
    // With no drive found, the TOC reader is never called, and the message differs from the
    // no-disc one.
    lookup->setDriveFinder([] { return QString(); });
    lookup->setTocReader([this](const QString& drive) {
        drivesRead << drive;
        return kToc;
    });
    press("btnCddb");
    EXPECT_EQ(errors, QStringList{NoDriveMessage()});
    EXPECT_NE(NoDriveMessage(), frame::errCDError);
    EXPECT_FALSE(NoDriveMessage().isEmpty());
    EXPECT_TRUE(drivesRead.isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
    lookup->setDriveFinder([] { return QStringLiteral("/dev/sr0"); });

    errors.clear();
    extras.clear();
    lookup->setTocReader([](const QString&) { return kToc; });
    // The server knows no such disc: the message shows only the window title below it, and the
    // existing row stays.
    server.answerFile("cddb+query+", "query_202.txt");
    press("btnCddb");
    EXPECT_EQ(errors, QStringList{frame::errCDDBNoMatch});
    EXPECT_EQ(extras, QStringList{window->windowTitle()})
        << "a disc the server does not know is no failure: " << extras.join("|").toStdString();
    EXPECT_EQ(window->list(1)->topLevelItemCount(), 1);
    EXPECT_EQ(window->list(1)->topLevelItem(0)->text(0), "kept");

    // An empty account leaves no address: nothing is sent, the disc is not found, and the reason
    // stands under the message.
    errors.clear();
    extras.clear();
    // With an empty account no request is sent. The count of 1 is the query made by the previous
    // press.
    setting("cddb_account", "");
    press("btnCddb");
    EXPECT_EQ(errors, QStringList{frame::errCDDBNoMatch});
    EXPECT_EQ(extras, QStringList{window->windowTitle() + "\nMissing or Malformed Email address"});
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(CardLookupTest, DefaultsAndTheLocalFolderWorkOffline) {
    // A missing ini file yields the built-in defaults: the gnudb server, the default account, no
    // folder and no submission.
    frame::sbSetINI("CFG", "cddb_server", "", frame::folders().userConfig);
    const CardLookupSettings defaults = ReadCardLookupSettings(install.file("no-such.ini"));
    EXPECT_EQ(defaults.server, "gnudb.gnudb.org");
    EXPECT_EQ(defaults.account, kDefaultCddbAccount);
    EXPECT_TRUE(defaults.folder.isEmpty());
    EXPECT_FALSE(defaults.submit);

    // When a local folder is set it answers the lookup, and the server is not asked.
    setting("cddb_folder", testsupport::fixture("cddb/fixtures/localdb"));
    setting("cddb_server", "192.0.2.1");  // never asked
    open(1, 0, 1);
    press("btnCddb");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(field("txtDescrizione", 0), "Muddy River Band");
    EXPECT_EQ(field("txtDescrizione", 1), "blues");  // the entry names no genre
    EXPECT_EQ(window->list(1)->topLevelItem(2)->text(0), "Last Train");
    // AllowSubmission follows cddb_submit, which is read again at each press.
    EXPECT_FALSE(lookup->client().AllowSubmission);
    setting("cddb_submit", "1");
    press("btnCddb");
    EXPECT_TRUE(lookup->client().AllowSubmission);
}

TEST_F(CardLookupTest, TheCardTakesNoInputAndNoSecondLookupWhileBusy) {
    server.answerFile("cddb+query+", "query_200.txt");
    server.answerFile("cddb+read+", "read_rock.txt");
    open(1, 0, 1);
    auto* title = control<QLineEdit>("txtMain1");
    int reads = 0;
    // The TOC reader runs in the middle of a lookup, which makes it a probe of the busy state. It
    // checks the wait cursor, then presses the button again and types into the title; both must be
    // ignored.
    lookup->setTocReader([&](const QString&) {
        ++reads;
        EXPECT_TRUE(lookup->busy());
        // overrideCursor() is null when no cursor is set, so ArrowCursor stands in for it and
        // fails the check.
        EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
                  Qt::WaitCursor);
        press("btnCddb");  // ignored while busy
        QTest::keyClicks(title, "typed");
        return kToc;
    });
    press("btnCddb");
    EXPECT_EQ(reads, 1);
    // Only one TOC read took place, and the title holds the looked-up value without the typed
    // text. The override cursor has been removed.
    EXPECT_EQ(title->text(), "Heavy Delta");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::keyClicks(title, "!");  // input works again afterwards
    EXPECT_EQ(title->text(), "Heavy Delta!");
}

TEST_F(CardLookupTest, TheFreshInstallationsAccountPassesTheAddressCheck) {
    // The configuration file that the temporary installation provides must give an account that
    // passes the address check.
    const QString file = install.file("usr/kupro/cfg/trovex2.ini");
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_FALSE(frame::GetINI("CFG", "cddb_account", QString(), file).isEmpty());
    const QString account = ReadCardLookupSettings(file).account;
    EXPECT_TRUE(IsValidEmailAddress(account)) << account.toStdString();
    EXPECT_TRUE(IsValidEmailAddress(kDefaultCddbAccount));
}

// A server that matched the disc but could not give its entry must not touch the card.
TEST_F(CardLookupTest, AServerErrorLeavesTheCardExactlyAsItWasAndSaysWhy) {
    // Each case gives the read answer's HTTP status and body, and a text that must appear in the
    // line under the message.
    const struct {
        const char* what;
        int status;
        QByteArray read;
        const char* reason;
    } cases[] = {
        {"403", 200, "403 Database entry is corrupt.\r\n", "403 Database entry is corrupt."},
        {"409", 200, "409 No handshake.\r\n", "409 No handshake."},
        {"HTTP 500 page", 500, "<html><h1>Internal Server Error</h1></html>", "500"},
        {"empty entry", 200, "210 rock 160cd003 CD database entry follows\r\n# xmcd\r\nPLAYORDER=\r\n.\r\n",
         "empty"},
    };
    open(1, 0, 1);
    type("txtMain1", -1, "My own title");
    type("txtPrincipali", 2, "1999");
    type("txtDescrizione", 0, "My artist");
    window->appendElementRow(1, row("kept one"), false);
    window->appendElementRow(1, row("kept two"), false);
    const QStringList before = shown();
    for (const auto& c : cases) {
        // A fresh server per case keeps rules and recorded requests from earlier cases out of the
        // way.
        CddbTestServer failing;
        failing.answerFile("cddb+query+", "query_200.txt");
        failing.answer("cddb+read+", c.status, c.read);
        setting("cddb_server", failing.host());
        setting("cddb_source", "0");
        errors.clear();
        extras.clear();
        press("btnCddb");
        // However the read fails, the six boxes and both rows must be exactly as they were.
        EXPECT_EQ(shown(), before) << c.what;
        EXPECT_EQ(errors, QStringList{frame::errCDDBNoMatch}) << c.what;
        ASSERT_EQ(extras.size(), 1);
        EXPECT_TRUE(extras[0].startsWith(window->windowTitle() + "\n")) << c.what;
        EXPECT_TRUE(extras[0].contains(c.reason)) << c.what << ": " << extras[0].toStdString();
    }
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(CardLookupTest, TypedFieldsOfACardInChangeModeAreReplacedOnlyWhenTheUserSaysSo) {
    server.answerFile("cddb+query+", "query_200.txt");
    server.answerFile("cddb+read+", "read_rock.txt");
    // A new card gets the disc without a question.
    open(1, 0, 1);
    press("btnCddb");
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(field("txtMain1"), "Heavy Delta");

    // In change mode with typed fields: asked; "no" leaves everything.
    window->setIDOperazione(2);
    ASSERT_EQ(window->IDOperazione(), 2);
    type("txtMain1", -1, "Typed by hand");
    const QStringList before = shown();
    // Answering "no" leaves the card as it was and shows no error.
    answerYes = false;
    press("btnCddb");
    EXPECT_EQ(questions, QStringList{OverwriteQuestion()});
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(errors.isEmpty());

    answerYes = true;
    press("btnCddb");
    // The question is asked again on each press in change mode.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(field("txtMain1"), "Heavy Delta");
}

TEST_F(CardLookupTest, FoundDiscsAreKeptInTheFolderAndTheNextLookupWorksOffline) {
    QTemporaryDir folder;
    server.answerFile("cddb+query+", "query_200.txt");
    server.answerFile("cddb+read+", "read_rock.txt");
    setting("cddb_folder", folder.path());
    open(1, 0, 1);
    press("btnCddb");
    EXPECT_EQ(field("txtMain1"), "Heavy Delta");
    // A found entry is stored in the folder as <category>/<disc id>.
    EXPECT_TRUE(QFile::exists(folder.filePath("rock/160cd003")));
    EXPECT_EQ(server.requests().size(), 2);

    // Port 1 has no listener, so the second result can come only from the stored file. The
    // non-ASCII track title survives the round trip through that file.
    setting("cddb_server", "127.0.0.1:1");  // nobody there
    window->list(1)->clear();
    type("txtMain1", -1, "");
    press("btnCddb");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(field("txtMain1"), "Heavy Delta");
    EXPECT_EQ(window->list(1)->topLevelItem(1)->text(0), QString::fromUtf8("Boulder été"));
}

TEST_F(CardLookupTest, ADiscCddbDoesNotKnowIsFilledFromMusicBrainz) {
    // CDDB finds no match, so MusicBrainz is asked next: one request to each server.
    server.answerFile("cddb+query+", "query_202.txt");
    QFile json(testsupport::fixture("cddb/fixtures/musicbrainz/discid_two_releases.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    musicBrainz.answer("/ws/2/discid/", 200, json.readAll());
    // Seven numbers give six tracks, because the last is the lead-out.
    const QString toc = "150 15363 32314 46592 63414 80489 95462";
    lookup->setTocReader([toc](const QString&) { return toc; });
    open(1, 0, 1);
    press("btnCddb");  // the default: CDDB, then MusicBrainz
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(musicBrainz.requests().size(), 1);
    EXPECT_EQ(field("txtMain1"), QString::fromUtf8("Café Nights"));
    EXPECT_EQ(field("txtDescrizione", 0), QString::fromUtf8("Renée Duo & The Strings"));
    EXPECT_EQ(field("txtPrincipali", 2), "1994");
    ASSERT_EQ(window->list(1)->topLevelItemCount(), 6);
    EXPECT_EQ(window->list(1)->topLevelItem(5)->text(0), "Finale");
    // The first track runs from frame 150 to frame 15363: (15363 - 150) / 75 = 202.8 s, shown as
    // 3:22.
    EXPECT_EQ(window->list(1)->topLevelItem(0)->text(3), "3:22");
}
