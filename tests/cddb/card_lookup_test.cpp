// The CD button on a music card: the disc looked up on a test server (and in a local CDDB folder)
// fills the card; no disc, no match and a busy lookup behave as the user expects.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>

#include "CddbTestServer.h"
#include "card/CardWindowFixture.h"
#include "cddb/CardLookup.h"
#include "frame/Folders.h"
#include "frame/Ini.h"

using namespace cddb;

namespace {

const QString kToc = "150 18051 35547 246212";

class CardLookupTest : public CardWindow {
protected:
    CddbTestServer server;
    CardLookup* lookup = nullptr;
    QStringList errors;
    QStringList extras;  // the lines under each message
    QStringList drivesRead;

    void SetUp() override {
        CardWindow::SetUp();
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
        setting("cddb_server", server.host());
        setting("cddb_account", "jane@example.org");
    }
    void setting(const QString& key, const QString& value) {
        frame::sbSetINI("CFG", key, value, frame::folders().userConfig);
    }
    QString field(const QString& name, int index = -1) { return control<QLineEdit>(name, index)->text(); }
};

}  // namespace

TEST_F(CardLookupTest, TheCdButtonFillsTheCardFromTheServer) {
    server.answerFile("cddb+query+", "query_211.txt");
    server.answerFile("cddb+read+blues+160cd003", "read_rock.txt");
    open(1, 0, 1);
    window->appendElementRow(1, row("old one"), false);
    window->appendElementRow(1, row("old two"), false);
    ASSERT_TRUE(control<QWidget>("btnCddb")->isEnabled());
    press("btnCddb");

    // Several matches: the first is taken without asking.
    ASSERT_EQ(server.requests().size(), 2);
    const QByteArray greeting =
        ("&hello=jane+example.org+" + GreetingWord(ProgramTitle()) + "+" + ProgramVersion() + "&proto=5")
            .toLatin1();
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

TEST_F(CardLookupTest, NoDiscShowsBothMessagesAndNoMatchKeepsTheCard) {
    open(1, 0, 1);
    window->appendElementRow(1, row("kept"), false);
    lookup->setTocReader([](const QString&) { return QString(); });
    press("btnCddb");
    EXPECT_EQ(errors, QStringList({frame::errCDError, frame::errCDDBNoMatch}));
    EXPECT_TRUE(server.requests().isEmpty());

    errors.clear();
    extras.clear();
    lookup->setTocReader([](const QString&) { return kToc; });
    server.answerFile("cddb+query+", "query_202.txt");
    press("btnCddb");
    EXPECT_EQ(errors, QStringList{frame::errCDDBNoMatch});
    EXPECT_EQ(extras, QStringList{window->windowTitle()}) << "a disc the server does not know is no failure";
    EXPECT_EQ(window->list(1)->topLevelItemCount(), 1);
    EXPECT_EQ(window->list(1)->topLevelItem(0)->text(0), "kept");

    // An empty account leaves no address: nothing is sent, the disc is not found, and the reason
    // stands under the message.
    errors.clear();
    extras.clear();
    setting("cddb_account", "");
    press("btnCddb");
    EXPECT_EQ(errors, QStringList{frame::errCDDBNoMatch});
    EXPECT_EQ(extras, QStringList{window->windowTitle() + "\nMissing or Malformed Email address"});
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(CardLookupTest, DefaultsAndTheLocalFolderWorkOffline) {
    frame::sbSetINI("CFG", "cddb_server", "", frame::folders().userConfig);
    const CardLookupSettings defaults = ReadCardLookupSettings(install.file("no-such.ini"));
    EXPECT_EQ(defaults.server, "gnudb.gnudb.org");
    EXPECT_EQ(defaults.account, kDefaultCddbAccount);
    EXPECT_TRUE(defaults.folder.isEmpty());
    EXPECT_FALSE(defaults.submit);

    setting("cddb_folder", testsupport::fixture("cddb/fixtures/localdb"));
    setting("cddb_server", "192.0.2.1");  // never asked
    open(1, 0, 1);
    press("btnCddb");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(field("txtDescrizione", 0), "Muddy River Band");
    EXPECT_EQ(field("txtDescrizione", 1), "blues");  // the entry names no genre
    EXPECT_EQ(window->list(1)->topLevelItem(2)->text(0), "Last Train");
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
    lookup->setTocReader([&](const QString&) {
        ++reads;
        EXPECT_TRUE(lookup->busy());
        EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
                  Qt::WaitCursor);
        press("btnCddb");  // ignored while busy
        QTest::keyClicks(title, "typed");
        return kToc;
    });
    press("btnCddb");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(title->text(), "Heavy Delta");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::keyClicks(title, "!");  // input works again afterwards
    EXPECT_EQ(title->text(), "Heavy Delta!");
}

TEST_F(CardLookupTest, TheFreshInstallationsAccountPassesTheAddressCheck) {
    const QString file = install.file("usr/kupro/cfg/trovex2.ini");
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_FALSE(frame::GetINI("CFG", "cddb_account", QString(), file).isEmpty());
    const QString account = ReadCardLookupSettings(file).account;
    EXPECT_TRUE(IsValidEmailAddress(account)) << account.toStdString();
    EXPECT_TRUE(IsValidEmailAddress(kDefaultCddbAccount));
}
