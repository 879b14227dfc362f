// The CDDB client's windows: the match window, the server window and the submission window, driven
// as a user drives them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "TestSupport.h"
#include "cddb/frmFuzzyMatch.h"
#include "cddb/frmServerSites.h"
#include "cddb/frmSubmitInfo.h"
#include "cddb/uCDDBClient.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "ui/MsgDialogs.h"
#include "ui/SkinHolder.h"

using namespace cddb;

namespace {

// Each line is category, disc identifier, then "artist / title"; the list shows only the text
// after the identifier.
const QStringList kMatches = {"blues 160cd003 Muddy River Band / Delta Nights",
                              "rock 160cd004 The Stones of Rock / Heavy Delta"};

// A new disc with no form filled in, so the submission window starts from placeholders at revision
// 0.
SubmitRequest NewDisc() {
    SubmitRequest r;
    r.toc = "150 18051 35547 246212";
    r.discId = "160cd003";
    r.via = "Trovex2 2.0.0";
    return r;
}

// A close request from outside, as the window manager sends it; the window answers it once the
// event is over.
void SendClose(QWidget* window) {
    QCloseEvent close;
    // The event is delivered at once, but the window answers only afterwards; processing pending
    // events lets that answer run before the test looks.
    QApplication::sendEvent(window, &close);
    QApplication::processEvents();
}

}  // namespace

TEST(CddbWindows, MatchWindowListsTitlesAndAnswersItsButtons) {
    testsupport::TempInstallation install;
    frmFuzzyMatch w;
    // True allows a submission, which is what shows the No Match button.
    w.sbInit(kMatches, true);
    ASSERT_EQ(w.lstMatch()->count(), 2);
    EXPECT_EQ(w.lstMatch()->item(1)->text(), "The Stones of Rock / Heavy Delta");
    // The first match starts selected.
    EXPECT_EQ(w.lstMatch()->currentRow(), 0);
    EXPECT_EQ(w.windowTitle(), "Please select from the following matches...");
    EXPECT_FALSE(w.cmdNoMatch()->isHidden());

    w.show();
    w.lstMatch()->setCurrentRow(1);
    QTest::mouseClick(w.cmdSelect(), Qt::LeftButton);
    // The choice is 1-based: row 1 gives 2, and No Match gives 0.
    EXPECT_EQ(w.choice(), 2);

    // The window hid on answering, so it is set up and shown again before each round.
    w.sbInit(kMatches, true);
    w.show();
    QTest::mouseClick(w.cmdNoMatch(), Qt::LeftButton);
    EXPECT_EQ(w.choice(), 0);

    // Closed from outside: the first match.
    w.sbInit(kMatches, true);
    w.show();
    w.lstMatch()->setCurrentRow(1);
    SendClose(&w);
    EXPECT_FALSE(w.isVisible());
    // A close chooses the first match, whatever row is selected.
    EXPECT_EQ(w.choice(), 1);

    // Without submission only Select can be pressed.
    w.sbInit(kMatches, false);
    EXPECT_TRUE(w.cmdNoMatch()->isHidden());
    // With No Match hidden, Select is expected wider than 150 pixels.
    EXPECT_GT(w.cmdSelect()->width(), 150);
}

TEST(CddbWindows, MatchAndServerWindowsInGerman) {
    testsupport::TempInstallation install;
    // The language is shared by every window; 1 gives German and it is reset to 0 afterwards,
    // which still runs if an expectation fails, so later tests see English.
    uCDDBClient::CDDBLanguage = 1;
    frmFuzzyMatch match;
    match.sbInit(kMatches, true);
    EXPECT_EQ(match.windowTitle(), QString::fromUtf8("Wählen Sie einen Eintrag aus..."));
    EXPECT_EQ(match.cmdNoMatch()->text(), QString::fromUtf8("&Keine Übereinstimmung"));
    frmServerSites sites;
    // A server line is host, protocol, port, path, latitude, longitude, then a description that
    // may contain blanks.
    sites.sbInit({"gnudb.gnudb.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Random gnudb server"});
    EXPECT_EQ(sites.cmdSelect()->text(), QString::fromUtf8("Aus&wählen"));
    uCDDBClient::CDDBLanguage = 0;
}

TEST(CddbWindows, ServerWindowReturnsTheChosenRow) {
    testsupport::TempInstallation install;
    const QStringList lines = {"gnudb.gnudb.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Random gnudb server",
                               "mirror.example.net http 80 /~cddb/cddb.cgi N051.30 E000.07 London, England"};
    frmServerSites w;
    w.sbInit(lines);
    ASSERT_EQ(w.lstServers()->topLevelItemCount(), 2);
    EXPECT_EQ(w.lstServers()->topLevelItem(1)->text(0), "mirror.example.net");
    // Column 0 holds the host and column 3 the whole description.
    EXPECT_EQ(w.lstServers()->topLevelItem(1)->text(3), "London, England");
    w.show();
    w.lstServers()->setCurrentItem(w.lstServers()->topLevelItem(1));
    // Return chooses the selected row, 1-based, while a close below gives 1.
    QTest::keyClick(w.lstServers(), Qt::Key_Return);
    EXPECT_EQ(w.choice(), 2);
    w.sbInit(lines);
    w.show();
    w.lstServers()->setCurrentItem(w.lstServers()->topLevelItem(1));
    SendClose(&w);
    EXPECT_EQ(w.choice(), 1);
}

TEST(CddbWindows, SubmitWindowOpensWithPlaceholdersAndRefusesThem) {
    testsupport::TempInstallation install;
    frmSubmitInfo w;
    w.sbInit(NewDisc());
    EXPECT_EQ(w.windowTitle(), "Submit Disc / Track Information");
    // The track count, 3, comes from the TOC.
    EXPECT_EQ(w.frame2()->title(), "Tracks:  1 to 3");
    EXPECT_EQ(w.lblTrack()->text(), "Track  1  Name:");
    // The category can be chosen for a new disc; for a revision it is fixed, as a later test
    // shows.
    EXPECT_TRUE(w.cboCategory()->isEnabled());
    ASSERT_EQ(w.lstList()->count(), 3);
    EXPECT_EQ(w.lstList()->item(0)->text(), "Untitled Track 01");
    EXPECT_EQ(w.strTrack()->text(), "Untitled Track 01");

    w.show();
    w.strArtist()->setText("Artist");
    w.strAlbum()->setText("Album");
    w.cboCategory()->setCurrentText("rock");
    w.cboGenre()->setCurrentText("Rock");
    // Artist, album, category and genre are filled in, so only the placeholder tracks are refused;
    // the window stays open with track 1 current.
    QTest::mouseClick(w.cmdSubmit(), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.lblError()->text(), "Please correct the highlited information...");
    EXPECT_TRUE(w.isHighlighted(w.lstList()));
    EXPECT_FALSE(w.isHighlighted(w.strArtist()));
    EXPECT_EQ(w.currentTrack(), 1);
}

TEST(CddbWindows, SubmitWindowTrackEditingNavigationAndEntry) {
    testsupport::TempInstallation install;
    frmSubmitInfo w;
    w.sbInit(NewDisc());
    w.show();
    // The window must be active for the key clicks and focus below to reach it.
    QApplication::setActiveWindow(&w);

    // Typing into the track box: the placeholder vanishes; Down stores the row and moves on.
    w.strTrack()->setFocus();
    // Typing replaces the placeholder rather than adding to it.
    QTest::keyClicks(w.strTrack(), "Gravel");
    QTest::keyClick(w.strTrack(), Qt::Key_Down);
    EXPECT_EQ(w.lstList()->item(0)->text(), "Gravel");
    EXPECT_EQ(w.currentTrack(), 2);
    EXPECT_EQ(w.lblTrack()->text(), "Track  2  Name:");
    QTest::keyClicks(w.strTrack(), QString(60, 'b'));
    // The click stores row 2, cut to 50 characters, and moves on to track 3, where "Pebble" is
    // typed.
    QTest::mouseClick(w.cmdTrack(1), Qt::LeftButton);
    EXPECT_EQ(w.lstList()->item(1)->text(), QString(50, 'b'));  // a row keeps 50 characters
    QTest::keyClicks(w.strTrack(), "Pebble");
    QTest::keyClick(w.strTrack(), Qt::Key_Down);  // after the last track comes the first
    EXPECT_EQ(w.currentTrack(), 1);
    QTest::keyClick(w.strTrack(), Qt::Key_Up);  // before the first comes the last
    EXPECT_EQ(w.currentTrack(), 3);
    // Coming back to track 3 shows the text stored for it.
    EXPECT_EQ(w.strTrack()->text(), "Pebble");

    // An artist with a separator is refused and turns yellow; entering it turns it white again.
    w.strArtist()->setText("A / B");
    w.strAlbum()->setText("Album");
    w.cboCategory()->setCurrentText("rock");
    w.cboGenre()->setCurrentText("Rock");
    w.strYear()->setText("1972");
    w.strNotes()->setPlainText("Recorded\nlive");
    QTest::mouseClick(w.cmdSubmit(), Qt::LeftButton);
    EXPECT_TRUE(w.isHighlighted(w.strArtist()));
    // Entering the field clears its highlight before the value is corrected.
    w.strArtist()->setFocus();
    EXPECT_FALSE(w.isHighlighted(w.strArtist()));
    w.strArtist()->setText("Artist");

    // Return in the year box submits; everything now passes, so the window closes.
    QTest::keyClick(w.strYear(), Qt::Key_Return);  // Enter submits
    EXPECT_FALSE(w.isVisible());
    const QString result = w.result();
    // The result is the category, an asterisk, then the entry text.
    ASSERT_TRUE(result.startsWith("rock*# xmcd\r\n"));
    EXPECT_TRUE(
        result.contains("\r\nDTITLE=Artist / Album\r\nDYEAR=1972\r\nDGENRE=Rock\r\nTTITLE0=Gravel\r\n"
                        "TTITLE1=" +
                        QString(50, 'b') + "\r\nTTITLE2=Pebble\r\nEXTD=Recorded\\nlive\r\n"));
    EXPECT_TRUE(result.contains("# Submitted via: Trovex2 2.0.0\r\n"));
}

TEST(CddbWindows, SubmitWindowAsksAboutBlankTracksAndCloseCancels) {
    testsupport::TempInstallation install;
    frmSubmitInfo w;
    int asked = 0;
    // The question replaces the dialog; answering false cancels the submission.
    w.setBlankTracksQuestion([&asked](QWidget*) {
        ++asked;
        return false;  // Cancel
    });
    w.sbInit(NewDisc());
    w.show();
    QApplication::setActiveWindow(&w);
    w.strArtist()->setText("Artist");
    w.strAlbum()->setText("Album");
    w.cboCategory()->setCurrentText("jazz");
    w.cboGenre()->setCurrentText("Jazz");
    w.lstList()->item(0)->setText("One");
    w.lstList()->item(1)->setText("");
    w.lstList()->item(2)->setText("Three");
    QTest::mouseClick(w.cmdSubmit(), Qt::LeftButton);
    // The blank track makes the window ask once, stay open and put focus on track 2.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.currentTrack(), 2);
    EXPECT_TRUE(w.strTrack()->hasFocus());
    EXPECT_EQ(w.lblError()->text(), "Please enter track info, then re-submit...");

    // The window manager's close does what Cancel does.
    SendClose(&w);
    EXPECT_FALSE(w.isVisible());
    // Closing from outside leaves an empty result.
    EXPECT_EQ(w.result(), "");
}

TEST(CddbWindows, SubmitWindowForARevisionKeepsTheEntry) {
    testsupport::TempInstallation install;
    SubmitRequest r = NewDisc();
    // A revision above zero fixes the category and is written into the header.
    r.revision = 4;
    r.form.artist = "Artist";
    r.form.album = "Album";
    r.form.category = "folk";
    r.form.genre = "Celtic";
    r.form.tracks = {"One", "Two", "Three"};
    frmSubmitInfo w;
    w.sbInit(r);
    EXPECT_FALSE(w.cboCategory()->isEnabled());
    EXPECT_EQ(w.cboCategory()->currentText(), "folk");
    EXPECT_EQ(w.cboGenre()->currentText(), "Celtic");
    EXPECT_EQ(w.lstList()->item(2)->text(), "Three");
    w.show();
    QTest::mouseClick(w.cmdSubmit(), Qt::LeftButton);
    EXPECT_TRUE(w.result().startsWith("folk*"));
    EXPECT_TRUE(w.result().contains("# Revision: 4\r\n"));

    // A category the list does not know leaves the last one selected.
    r.form.category = "polka";
    w.sbInit(r);
    // The last item of the category list is "data".
    EXPECT_EQ(w.cboCategory()->currentText(), "data");

    // An e-mail address the server would misread: the entry passes its own check, yet nothing is
    // sent and the window says why.
    r.form.category = "folk";
    // The address problem stops sending even though the form itself passes.
    r.emailProblem = "Missing or Malformed Email address";
    w.sbInit(r);
    w.show();
    QTest::mouseClick(w.cmdSubmit(), Qt::LeftButton);
    EXPECT_EQ(w.result(), "");
    EXPECT_EQ(w.lblError()->text(), "Missing or Malformed Email address");
    EXPECT_TRUE(w.isVisible());
}

// Pictures of the windows in both skins, written to the folder TROVEX2_CDDB_SHOTS names.
TEST(CddbWindows, Screenshots) {
    const QString folder = qEnvironmentVariable("TROVEX2_CDDB_SHOTS");
    // Without the folder the test does nothing.
    if (folder.isEmpty()) GTEST_SKIP() << "TROVEX2_CDDB_SHOTS not set";
    testsupport::TempInstallation install;
    for (const char* skin : {"predeterminado", "notte"}) {
        frame::SetCurrentSkin(QString(skin) + "\\");
        ui::SkinHolder().sbLoadSkin();

        frmFuzzyMatch match;
        match.sbInit(kMatches + QStringList{"misc 160cd003 Various Artists / Delta Blues Collection"}, true);
        match.show();
        // The pause lets the window paint before it is grabbed.
        QTest::qWait(300);
        match.grab().save(folder + QString("/cddb-match-%1.png").arg(skin));
        match.hide();

        frmSubmitInfo submit;
        submit.sbInit(NewDisc());
        submit.show();
        submit.strArtist()->setText("Muddy River Band");
        submit.strAlbum()->setText("Delta Nights");
        submit.cboCategory()->setCurrentText("blues");
        submit.strYear()->setText("1899");
        submit.strNotes()->setPlainText("Recorded live at the Levee Club.");
        submit.lstList()->item(0)->setText("Levee Song");
        QTest::mouseClick(submit.cmdSubmit(), Qt::LeftButton);  // refused: genre, year, track 2
        QTest::qWait(300);
        submit.grab().save(folder + QString("/cddb-submit-%1.png").arg(skin));
        submit.hide();

        // The card's no-match message when the server could not be reached.
        frame::sbLoadMessages();
        // The error card shows the no-match message with two lines of detail below it.
        ui::frmMsgError noMatch;
        noMatch.setMessaggio(frame::errCDDBNoMatch);
        noMatch.setAggiunte("Trovex2\nConnection refused");
        noMatch.show();
        QTest::qWait(300);
        noMatch.grab().save(folder + QString("/cddb-nomatch-%1.png").arg(skin));
        noMatch.hide();
    }
}
