// The film player on a small MJPEG film written by the test itself (an AVI file of JPEG frames drawn
// with Qt), on a text file the backend cannot play, and on aliases that were never opened.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoWidget>
#include <QWidget>
#include <memory>

#include "FilmFixture.h"
#include "TestSupport.h"
#include "frame/Folders.h"
#include "media/Playback.h"

using namespace media;

using namespace filmfixture;

namespace {

// The video widgets the player has put under the panel. Counting them shows whether a film is
// shown there.
QList<QVideoWidget*> surfaces(QWidget* panel) {
    return panel->findChildren<QVideoWidget*>();
}

// Lets the film play until its position passes `ms` (at most three seconds).
bool playUntil(const QString& alias, qint64 ms) {
    // QTest::qWait keeps the event loop running between 20 ms polls. The position is read once
    // more after the loop, so a three-second timeout returns false.
    QElapsedTimer clock;
    clock.start();
    while (MediaPosition(alias) < ms && clock.elapsed() < 3000) QTest::qWait(20);
    return MediaPosition(alias) >= ms;
}

class Playback : public testing::Test {
protected:
    // The three files are written once for the whole suite. The && chain stops at the first failed
    // write, and ok_ records the result so that each test's SetUp fails at once instead of running
    // on missing files.
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        ok_ = write(film(), mjpegAvi()) && write(dir_->filePath("second.avi"), mjpegAvi()) &&
              write(dir_->filePath("notes.txt"), QByteArray("Not a film at all.\n").repeated(50));
    }
    static void TearDownTestSuite() { dir_.reset(); }
    void SetUp() override {
        ASSERT_TRUE(ok_);
        // Points the program's folders at the temporary directory that holds the test files.
        frame::sbInitFolders(dir_->path());
        panel_ = std::make_unique<QWidget>();
        panel_->setObjectName("picMedia");
        panel_->resize(217, 217);
        panel_->show();
    }
    void TearDown() override {
        // Media is closed while the panel still exists. The reverse order is tested separately in
        // APanelThatGoesFirstDoesNotBreakClosing.
        CloseAllMedia();
        panel_.reset();
    }

    static QString film() { return dir_->filePath("film.avi"); }
    static QString path(const char* name) { return dir_->filePath(name); }

    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline bool ok_ = false;
    std::unique_ptr<QWidget> panel_;
};

TEST_F(Playback, FilmOpensInThePanelPlaysAndCloses) {
    // Opening places one surface that fills the panel, and the media stays "stopped" until it is
    // played.
    ASSERT_EQ(OpenMedia(film(), "film1", panel_.get()), kMediaOk);
    ASSERT_EQ(surfaces(panel_.get()).size(), 1);
    QVideoWidget* surface = surfaces(panel_.get()).front();
    EXPECT_TRUE(surface->isVisible());
    EXPECT_EQ(surface->geometry(), panel_->rect());
    EXPECT_EQ(MediaMode("film1"), "stopped");

    EXPECT_EQ(PlayMedia("film1"), kMediaOk);
    EXPECT_EQ(MediaMode("film1"), "playing");
    // Aliases are matched without case; the opened file names the same media.
    EXPECT_EQ(MediaMode("FILM1"), "playing");
    EXPECT_EQ(MediaMode(film()), "playing");

    // The surface follows the panel's size.
    panel_->resize(300, 200);
    EXPECT_EQ(surface->geometry(), panel_->rect());

    EXPECT_EQ(CloseMedia("Film1"), kMediaOk);
    // After closing, the alias reports kInvalidMedia and its surface is removed from the panel.
    EXPECT_EQ(MediaMode("film1"), kInvalidMedia);
    EXPECT_TRUE(surfaces(panel_.get()).isEmpty());
}

TEST_F(Playback, CallsOnMediaThatIsNotOpen) {
    ASSERT_EQ(OpenMedia(film(), "other", panel_.get()), kMediaOk);
    // The targets are an alias never used, an empty name, and a real film file that was never
    // opened. A file path finds media only when that file is open.
    for (const QString& target : {QStringLiteral("KRV4172"), QStringLiteral(""), path("second.avi")}) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_EQ(MediaMode(target), "invalid_multimedia");
        EXPECT_EQ(PlayMedia(target), kMediaNotOpen);
        EXPECT_EQ(SeekMedia(target, 0), kMediaNotOpen);
        EXPECT_EQ(CloseMedia(target), kMediaNotOpen);
    }
    // The open one was not disturbed.
    EXPECT_EQ(MediaMode("other"), "stopped");
}

TEST_F(Playback, FilesThatCannotBeOpenedLeaveThePanelEmpty) {
    struct Case {
        const char* what;
        QString file;
        int result;
    };
    // A text file is reported as unplayable. A missing file, a folder and an empty name are all
    // reported as not found.
    const Case cases[] = {
        {"a text file", path("notes.txt"), kMediaCannotPlay},
        {"a missing file", path("gone.avi"), kMediaFileNotFound},
        {"a folder", dir_->path(), kMediaFileNotFound},
        {"no file at all", QString(), kMediaFileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OpenMedia(c.file, "bad", panel_.get()), c.result);
        EXPECT_EQ(MediaMode("bad"), kInvalidMedia);
        EXPECT_TRUE(surfaces(panel_.get()).isEmpty());
        EXPECT_EQ(PlayMedia("bad"), kMediaNotOpen);
    }
    // The card's sequence with an empty stored path plays nothing either.
    EXPECT_EQ(PlayCardFilm(QString(), panel_.get()), kMediaFileNotFound);
    EXPECT_EQ(MediaMode(kCardAlias), kInvalidMedia);
}

TEST_F(Playback, AnAliasInUseIsNotOpenedTwice) {
    ASSERT_EQ(OpenMedia(film(), "one", panel_.get()), kMediaOk);
    // "ONE" collides with "one" because aliases are compared without case. The second file is
    // refused, so one surface remains and the first film is left stopped.
    EXPECT_EQ(OpenMedia(path("second.avi"), "ONE", panel_.get()), kMediaAliasInUse);
    EXPECT_EQ(surfaces(panel_.get()).size(), 1);
    EXPECT_EQ(MediaMode(film()), "stopped");
}

TEST_F(Playback, PlayingAgainStartsFromTheBeginning) {
    // No panel is given here, so position and mode are tested without any surface.
    ASSERT_EQ(OpenMedia(film(), "film", nullptr), kMediaOk);
    EXPECT_EQ(MediaPosition("film"), 0);
    ASSERT_EQ(PlayMedia("film"), kMediaOk);
    // After more than 800 ms of playback, a second PlayMedia call must bring the position back
    // under 500 ms. The margin allows for the time that passes before the position is read.
    ASSERT_TRUE(playUntil("film", 800));
    EXPECT_EQ(PlayMedia("film"), kMediaOk);
    EXPECT_LT(MediaPosition("film"), 500);
    EXPECT_EQ(MediaMode("film"), "playing");
}

TEST_F(Playback, SeekingKeepsTheModeAndStaysInsideTheFilm) {
    ASSERT_EQ(OpenMedia(film(), "film", nullptr), kMediaOk);
    // A seek keeps the current mode: stopped stays stopped, and playing stays playing. Both -1 and
    // 60000 ms lie outside this film and are refused without changing the mode.
    EXPECT_EQ(SeekMedia("film", 1000), kMediaOk);
    EXPECT_EQ(MediaMode("film"), "stopped");
    ASSERT_EQ(PlayMedia("film"), kMediaOk);
    EXPECT_EQ(SeekMedia("film", 1500), kMediaOk);
    EXPECT_EQ(MediaMode("film"), "playing");
    EXPECT_GE(MediaPosition("film"), 1500);
    EXPECT_EQ(SeekMedia("film", -1), kMediaOutOfRange);
    EXPECT_EQ(SeekMedia("film", 60000), kMediaOutOfRange);
    EXPECT_EQ(MediaMode("film"), "playing");
}

// PlayCardFilm returns kMediaOk before the film is actually playing, since the card's film loads
// afterwards, so the mode is waited for rather than read once.
bool cardFilmPlays() {
    return testsupport::WaitUntil([] { return MediaMode(kCardAlias) == "playing"; });
}

TEST_F(Playback, TheCardsFilmReplacesTheOneBefore) {
    // PlayCardFilm resolves the card's stored name against the installation folder. "SECOND.AVI"
    // still reaches second.avi there, as the later check on path("second.avi") shows.
    frame::folders().installation = dir_->path();
    EXPECT_EQ(PlayCardFilm("film.avi", panel_.get()), kMediaOk);
    EXPECT_TRUE(cardFilmPlays());
    EXPECT_EQ(PlayCardFilm("SECOND.AVI", panel_.get()), kMediaOk);
    EXPECT_TRUE(cardFilmPlays());
    EXPECT_EQ(MediaMode(path("second.avi")), "playing");
    // Starting the card's second film closed the first one; only one surface is left.
    EXPECT_EQ(MediaMode(film()), kInvalidMedia);
    EXPECT_EQ(surfaces(panel_.get()).size(), 1);
    // A film that cannot be opened after one that played leaves nothing behind.
    EXPECT_EQ(PlayCardFilm("notes.txt", panel_.get()), kMediaOk);
    EXPECT_TRUE(testsupport::WaitUntil([] { return MediaMode(kCardAlias) == kInvalidMedia; }));
    EXPECT_TRUE(surfaces(panel_.get()).isEmpty());
}

TEST_F(Playback, ACardFilmClosedWhileItLoadsNeverPlays) {
    frame::folders().installation = dir_->path();
    EXPECT_EQ(PlayCardFilm("second.avi", panel_.get()), kMediaOk);
    // The film is closed before it has finished loading. The 500 ms wait lets the load complete,
    // and no playing media or surface may reappear afterwards.
    EXPECT_EQ(CloseMedia(kCardAlias), kMediaOk);
    QTest::qWait(500);
    EXPECT_EQ(MediaMode(kCardAlias), kInvalidMedia);
    EXPECT_EQ(MediaMode(path("second.avi")), kInvalidMedia);
    EXPECT_TRUE(surfaces(panel_.get()).isEmpty());
}

TEST_F(Playback, APanelThatGoesFirstDoesNotBreakClosing) {
    ASSERT_EQ(OpenMedia(film(), "film", panel_.get()), kMediaOk);
    ASSERT_EQ(PlayMedia("film"), kMediaOk);
    // The panel is destroyed while the film plays. Playback goes on, and closing still succeeds
    // without the panel.
    panel_.reset();
    EXPECT_EQ(MediaMode("film"), "playing");
    EXPECT_EQ(CloseMedia("film"), kMediaOk);
}

}  // namespace
