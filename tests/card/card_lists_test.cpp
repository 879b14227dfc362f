// The card's element lists as a user meets them: a click selects and enables Edit and Delete at once,
// a double click edits, deleting a row touches nothing else (no neighbouring picture or film), rows
// are one line high with long texts whole in their tooltip, columns captioned "-" are hidden. And
// the main picture: it can be cleared, and a named file that is gone still blocks the save.

#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include "CardWindowFixture.h"
#include "FilmFixture.h"
#include "card/ElementListView.h"
#include "frame/ColumnWidths.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "media/Playback.h"
#include "ui/Picture.h"

namespace {

QStringList withFile(const QString& title, const QString& file) {
    return {title, "", "", "", "", "", "", file};
}

void clickRow(QTreeWidget* list, int row) {
    const QRect at = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
}

TEST_F(CardWindow, AClickedRowCanBeEditedAndDeletedAtOnceAndADoubleClickEdits) {
    open(1, 0, kNew);
    window->setIDSezione(6);  // reviews
    window->appendElementRow(2, row("First"), false);
    window->appendElementRow(2, row("Second"), false);
    QTreeWidget* reviews = window->list(2);
    clickRow(reviews, 1);
    EXPECT_TRUE(control<QWidget>("btnEditCri")->isEnabled());
    EXPECT_TRUE(control<QWidget>("btnDelCri")->isEnabled());
    editorRows = {row("Second, edited")};
    QTest::mouseDClick(reviews->viewport(), Qt::LeftButton, {},
                       reviews->visualItemRect(reviews->topLevelItem(1)).center());
    EXPECT_EQ(editorCalls, 1);
    EXPECT_EQ(reviews->topLevelItem(1)->text(0), "Second, edited");
}

TEST_F(CardWindow, DeletingAnImageRowShowsNoNeighbouringPicture) {
    const QString folder = frame::folders().userData + "cat/1/";
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(folder + "a.png"));
    ASSERT_TRUE(QImage(30, 40, QImage::Format_RGB32).save(folder + "b.png"));
    open(1, 0, kNew);
    window->appendElementRow(3, withFile("a", "usr\\kupro\\cat\\1\\a.png"), false);
    window->appendElementRow(3, withFile("b", "usr\\kupro\\cat\\1\\b.png"), false);
    window->setIDSezione(9);  // shows the first row's picture
    auto* imgMain = control<ui::PictureBox>("imgMain");
    ASSERT_EQ(imgMain->picture().size(), QSize(40, 30));
    pressConfirmed("btnDelImg");
    EXPECT_EQ(window->list(3)->topLevelItemCount(), 1);
    EXPECT_EQ(imgMain->picture().size(), QSize(40, 30)) << "the neighbour's picture is not shown";
    EXPECT_TRUE(window->list(3)->selectedItems().isEmpty());
    EXPECT_FALSE(control<QWidget>("btnDelImg")->isEnabled());
}

TEST_F(CardWindow, DeletingAFilmRowStopsItsFilmAndStartsNoOther) {
    const QString folder = frame::folders().userData + "cat/1/";
    ASSERT_TRUE(filmfixture::write(folder + "one.avi", filmfixture::mjpegAvi()));
    ASSERT_TRUE(filmfixture::write(folder + "two.avi", filmfixture::mjpegAvi()));
    open(1, 0, kNew);
    window->appendElementRow(4, withFile("one", "usr\\kupro\\cat\\1\\one.avi"), false);
    window->appendElementRow(4, withFile("two", "usr\\kupro\\cat\\1\\two.avi"), false);
    window->setIDSezione(11);  // plays the first film
    ASSERT_TRUE(testsupport::WaitUntil([] { return media::MediaMode(media::kCardAlias) == "playing"; }));
    pressConfirmed("btnDelVid");
    EXPECT_EQ(window->list(4)->topLevelItemCount(), 1);
    EXPECT_EQ(media::MediaMode(media::kCardAlias), media::kInvalidMedia) << "stopped, nothing else plays";
    media::CloseAllMedia();
}

TEST_F(CardWindow, AFilmStillLoadingWhenTheWindowManagerClosesTheCardNeverPlays) {
    const QString folder = frame::folders().userData + "cat/1/";
    ASSERT_TRUE(filmfixture::write(folder + "one.avi", filmfixture::mjpegAvi()));
    open(1, 0, kView);
    window->appendElementRow(4, withFile("one", "usr\\kupro\\cat\\1\\one.avi"), false);
    // The close comes while the film loads, as the window manager's close button would.
    QTimer::singleShot(0, window.get(), [this] { testsupport::RequestClose(window.get()); });
    window->setIDSezione(11);
    EXPECT_TRUE(testsupport::WaitUntil([this] { return !window->isVisible(); }));
    QTest::qWait(1000);
    EXPECT_EQ(media::MediaMode(media::kCardAlias), media::kInvalidMedia)
        << "the film plays in the closed card";
    media::CloseAllMedia();
}

TEST_F(CardWindow, RowsAreOneLineHighWithLongTextsWholeInTheirTooltip) {
    open(1, 0, kNew);
    window->setIDSezione(4);
    const QString summary = "MPEG 1 Layer III\r\n128 kbit/s\r\n44100 Hz\r\nJoint stereo\r\nVBR: No";
    window->appendElementRow(1, {"Track", "", "", "", "", "", summary, ""}, false);
    window->appendElementRow(1, row("Plain"), false);
    QTreeWidget* tracks = window->list(1);
    const int oneLine = tracks->visualItemRect(tracks->topLevelItem(1)).height();
    EXPECT_EQ(tracks->visualItemRect(tracks->topLevelItem(0)).height(), oneLine);
    EXPECT_LT(oneLine, 2 * QFontMetrics(tracks->font()).height());
    EXPECT_EQ(tracks->topLevelItem(0)->toolTip(6), summary);
    EXPECT_EQ(ListRow(tracks->topLevelItem(0)).value(6), summary) << "kept whole for the editor and save";
    EXPECT_EQ(window->elementRows().of(1).front().value(6), summary);
}

TEST_F(CardWindow, ColumnsCaptionedWithADashAreHidden) {
    open(1, 0, kView);
    QTreeWidget* images = window->list(3);
    for (int c = 0; c < kListColumns; ++c)
        EXPECT_EQ(images->isColumnHidden(c), images->headerItem()->text(c) == "-") << c;
    EXPECT_TRUE(images->isColumnHidden(3)) << "the installed label file hides lblImmagini4";
}

TEST_F(CardWindow, ColumnsHiddenInOneCategoryKeepTheirWidthsInAnother) {
    // The installed book labels hide the contents list's columns 5 to 7; the record labels show them
    // as "Track no.", "Genre" and "Notes". A width of 0 left in the file by an older version also
    // reads as the default.
    frame::sbSetINI("frmScheda", window->list(1)->objectName() + "8", "0", frame::folders().userConfig);
    open(2, 0, kView);
    ASSERT_TRUE(window->list(1)->isColumnHidden(4));
    window->sbClose();
    open(1, 0, kView);
    QTreeWidget* tracks = window->list(1);
    for (int c = 4; c <= 7; ++c) {
        EXPECT_FALSE(tracks->isColumnHidden(c)) << c;
        EXPECT_EQ(tracks->columnWidth(c), frame::kDefaultColumnWidth)
            << tracks->headerItem()->text(c).toStdString();
    }
}

TEST_F(CardWindow, TheMainPictureCanBeClearedAndAMissingOneStillBlocksTheSave) {
    open(1, 0, kNew);
    auto* picture = control<QLineEdit>("txtMain2");
    EXPECT_FALSE(picture->isReadOnly()) << "unlocked like every other box";
    control<QLineEdit>("txtMain1")->setText("With a picture that is gone");
    picture->setText("usr\\kupro\\cat\\1\\gone.jpg");
    QString report;
    testmodal::WhenModal([&](QWidget* dialog) {
        report = dialog->findChild<QLabel*>("lblMsg")->text();
        testmodal::PressKey(dialog, Qt::Key_Return);
    });
    EXPECT_FALSE(window->sbSave());
    EXPECT_TRUE(report.contains(frame::errNonTrovato));
    EXPECT_EQ(cardCount(), 0);

    picture->clear();
    pressConfirmed("btnSave");
    ASSERT_EQ(cardCount(), 1);
    open(1, 1, kView);
    EXPECT_EQ(picture->text(), "");
    EXPECT_TRUE(picture->isReadOnly());
}

// The main picture's stored path is written with "\\" as the catalogue keeps it, and the box shows it
// with "/", as every path on this platform is shown; a save keeps the stored form either way.
TEST_F(CardWindow, TheMainPicturePathIsShownWithSlashesAndStoredAsBefore) {
    const QString folder = frame::folders().userData + "cat/1/";
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(folder + "cover.png"));
    ASSERT_TRUE(QImage(20, 60, QImage::Format_RGB32).save(folder + "other.png"));
    const auto storedPicture = [this] {
        store::RecordSource s;
        EXPECT_TRUE(store::OpenRecordSource(s, "SELECT [sMain2] FROM [tblSchede]"));
        return s.recordset()->value(0).toString();
    };
    auto* picture = control<QLineEdit>("txtMain2");
    auto* thumbnail = control<ui::PictureBox>("imgPicture");

    open(1, 0, kNew);
    control<QLineEdit>("txtMain1")->setText("A cover");
    picture->setText("usr\\kupro\\cat\\1\\cover.png");  // a path stored by an older version
    pressConfirmed("btnSave");
    ASSERT_EQ(storedPicture(), "usr\\kupro\\cat\\1\\cover.png");

    open(1, 1, kView);
    EXPECT_EQ(picture->text(), "usr/kupro/cat/1/cover.png");
    EXPECT_EQ(thumbnail->picture().size(), QSize(40, 30)) << "the shown path finds the file";

    // Saved untouched, and saved after a new choice (shown as the choice shows it): the stored form.
    open(1, 1, kChange);
    control<QLineEdit>("txtMain1")->setText("A cover, renamed");
    pressConfirmed("btnSave");
    EXPECT_EQ(storedPicture(), "usr\\kupro\\cat\\1\\cover.png");
    open(1, 1, kChange);
    picture->setText("usr/kupro/cat/1/other.png");
    EXPECT_EQ(thumbnail->picture().size(), QSize(20, 60));
    pressConfirmed("btnSave");
    EXPECT_EQ(storedPicture(), "usr\\kupro\\cat\\1\\other.png");
    open(1, 1, kView);
    EXPECT_EQ(picture->text(), "usr/kupro/cat/1/other.png");
}

// The lists' file column shows the stored path with "/" too; the row keeps its stored form, which
// the save and the HTML export read.
TEST_F(CardWindow, TheListsShowFilePathsWithSlashesAndKeepTheStoredForm) {
    open(1, 0, kNew);
    const QString stored = "usr\\kupro\\cat\\1\\a.png";
    window->appendElementRow(3, withFile("a", stored), false);
    QTreeWidget* images = window->list(3);
    EXPECT_EQ(images->topLevelItem(0)->text(7), "usr/kupro/cat/1/a.png");
    EXPECT_EQ(card::ReadListRows(images).at(0).at(7), stored);
}

TEST(PictureFilter, OffersOnlyFormatsTheProgramCanShow) {
    const QString filter = QString::fromLatin1(kPictureFilter);
    EXPECT_FALSE(filter.contains("wmf", Qt::CaseInsensitive));
    for (const char* format : {"bmp", "jpg", "jpeg", "gif", "png"}) {
        EXPECT_TRUE(filter.contains(QString("*.") + format)) << format;
        EXPECT_TRUE(QImageReader::supportedImageFormats().contains(format)) << format;
    }
}

}  // namespace
