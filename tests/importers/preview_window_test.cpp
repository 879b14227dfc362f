// The preview window: a file's collections with their categories, mappings, counts and skipped
// things; a changed mapping is what the import writes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "ImportFixtures.h"
#include "frame/Language.h"
#include "importers/frmImportPreview.h"
#include "ui/ModalDriver.h"

using namespace importers;
using importtest::fixture;
using importtest::Rows;

namespace {

// Each test gets its own temporary installation. SetUp loads the message texts that the window's
// captions and boxes use. TearDown releases the store connections before the fixture and its
// installation are destroyed.
class PreviewWindowTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    void SetUp() override { frame::sbLoadMessages(); }
    void TearDown() override { store::Connection::ReleaseAll(); }
    // Closes the next message box with Enter and keeps its text.
    void answer(QString* seen = nullptr) {
        // WhenModal must be armed before the call that opens the box, because that call only
        // returns once the modal box is closed. seen may be null when the text is not needed.
        testmodal::WhenModal([seen](QWidget* box) {
            if (seen) *seen = box->findChild<QLabel*>("lblMsg")->text();
            testmodal::PressKey(box, Qt::Key_Return);
        });
    }
    // Returns the mapping table row whose first column shows the source field's title, or -1 when
    // no row does.
    int row(const frmImportPreview& w, const QString& title) {
        for (int r = 0; r < w.tblMappa()->rowCount(); ++r)
            if (w.tblMappa()->item(r, 0)->text() == title) return r;
        return -1;
    }
    // The column-1 cell holds the combo that chooses the target column. Its item data is the
    // column name, empty for not imported.
    QComboBox* choice(const frmImportPreview& w, const QString& title) {
        return qobject_cast<QComboBox*>(w.tblMappa()->cellWidget(row(w, title), 1));
    }
};

}  // namespace

// Runs one import from start to end with the three-book Tellico fixture: the defaults, counts and
// skipped fields, then edited choices, the import, and a second import where the cards are
// duplicates.
TEST_F(PreviewWindowTest, ShowsTheMappingCountsAndSkippedThingsAndImportsWhatItShows) {
    frmImportPreview w;
    w.sbInit();
    // Import stays disabled until a file is open.
    EXPECT_FALSE(w.button("cmdImporta")->isEnabled());
    ASSERT_TRUE(w.sbOpen(fixture("tellico_books.xml")));
    EXPECT_EQ(w.cboCollezione()->count(), 1);
    EXPECT_EQ(w.cboCategoria()->currentData().toInt(), 2);
    EXPECT_EQ(choice(w, "Author")->currentData().toString(), "sDescrizione1");
    EXPECT_TRUE(choice(w, "Author")->currentText().contains("Author"));  // the books' own label
    EXPECT_EQ(choice(w, "Keywords")->currentData().toString(), "");
    EXPECT_TRUE(w.lblConteggi()->text().contains("3")) << qPrintable(w.lblConteggi()->text());
    // Keywords has no default column, so it is listed among the skipped things.
    ASSERT_GE(w.lstSaltati()->count(), 1);
    EXPECT_TRUE(w.lstSaltati()->item(0)->text().contains("Keywords"));

    // The keywords go to a technical field, and the plot is left out.
    choice(w, "Keywords")->setCurrentIndex(choice(w, "Keywords")->findData("sTecnici7"));
    // Index 0 is the not-imported choice, so the plot is written empty, as the query below
    // confirms.
    choice(w, "Plot Summary")->setCurrentIndex(0);
    EXPECT_TRUE(w.button("cmdImporta")->isEnabled());
    bool imported = false;
    QObject::connect(&w, &frmImportPreview::imported, [&] { imported = true; });
    QString done;
    // Armed before sbImport so that the completion message is closed and its text kept.
    answer(&done);
    EXPECT_TRUE(w.sbImport());
    EXPECT_TRUE(imported);
    EXPECT_TRUE(done.contains("Imported 3 cards")) << qPrintable(done);
    const auto rows =
        Rows("SELECT [sTecnici7], [sDescrizione7] FROM [tblSchede] WHERE [sMain1] = 'Il nome della rosa'");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QStringList{"abbazia", ""}));
    // Now each card is a likely duplicate: listed, and skipped unless the box is ticked.
    EXPECT_TRUE(w.lblConteggi()->text().startsWith("Cards: 0")) << qPrintable(w.lblConteggi()->text());
    // The duplicates box becomes usable once duplicates exist.
    EXPECT_TRUE(w.chkDoppioni()->isEnabled());
    // One of them chosen by its own box.
    QListWidgetItem* hobbit = nullptr;
    for (int i = 0; i < w.lstSaltati()->count(); ++i)
        if (w.lstSaltati()->item(i)->text().contains("The Hobbit (1937)")) hobbit = w.lstSaltati()->item(i);
    ASSERT_NE(hobbit, nullptr);
    EXPECT_EQ(hobbit->checkState(), Qt::Unchecked);
    hobbit->setCheckState(Qt::Checked);
    // Polls the counts label until the one ticked duplicate is counted.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return w.lblConteggi()->text().startsWith("Cards: 1 "); }))
        << qPrintable(w.lblConteggi()->text());
    answer();
    EXPECT_TRUE(w.sbImport());
    // Only the ticked Hobbit is imported a second time; Good Omens was not ticked and stays
    // single.
    EXPECT_EQ(Rows("SELECT [ID] FROM [tblSchede] WHERE [sMain1] = 'The Hobbit'").size(), 2);
    EXPECT_EQ(Rows("SELECT [ID] FROM [tblSchede] WHERE [sMain1] = 'Good Omens'").size(), 1);
    // Or all of them by the box below the list.
    w.chkDoppioni()->setChecked(true);
    EXPECT_TRUE(w.lblConteggi()->text().startsWith("Cards: 3")) << qPrintable(w.lblConteggi()->text());
}

// The films fixture opens in category 4, where format is not imported. Category 3 maps format to
// sDescrizione3. Category 0 disables the import button and the director choice, and leaves a
// single explanation line in the skipped list.
TEST_F(PreviewWindowTest, AnotherCategoryResetsTheMappingAndNoneSkipsTheCollection) {
    frmImportPreview w;
    w.sbInit();
    ASSERT_TRUE(w.sbOpen(fixture("gcstar_films/films.gcs")));
    EXPECT_EQ(w.cboCategoria()->currentData().toInt(), 4);
    EXPECT_EQ(choice(w, "format")->currentData().toString(), "");
    w.cboCategoria()->setCurrentIndex(w.cboCategoria()->findData(3));
    EXPECT_EQ(choice(w, "format")->currentData().toString(), "sDescrizione3");
    w.cboCategoria()->setCurrentIndex(w.cboCategoria()->findData(0));
    EXPECT_FALSE(w.button("cmdImporta")->isEnabled());
    EXPECT_FALSE(choice(w, "director")->isEnabled());
    ASSERT_EQ(w.lstSaltati()->count(), 1);
    EXPECT_EQ(w.lstSaltati()->item(0)->text(), "Not imported: no category is chosen.");
}

// A failed open shows a message and leaves the earlier collection and the enabled import button as
// they were.
TEST_F(PreviewWindowTest, AFileThatCannotBeReadKeepsTheWindowAsItWas) {
    frmImportPreview w;
    w.sbInit();
    ASSERT_TRUE(w.sbOpen(fixture("tellico_books.xml")));
    QString message;
    // Armed before sbOpen, which shows the error box for the picture file.
    answer(&message);
    EXPECT_FALSE(w.sbOpen(fixture("gcstar_films/films_pictures/brazil.jpg")));
    EXPECT_TRUE(message.contains("neither a Tellico nor a GCstar file")) << qPrintable(message);
    EXPECT_EQ(w.cboCollezione()->count(), 1);
    EXPECT_TRUE(w.button("cmdImporta")->isEnabled());
}

TEST_F(PreviewWindowTest, TheBrowseButtonOpensTheChosenFileAsTheCaptionDoes) {
    frmImportPreview w;
    // fileDialog is replaced, so the browse click returns the fixture path without showing a real
    // dialog.
    w.fileDialog = [](QWidget*) { return fixture("tellico_books.xml"); };
    w.sbInit();
    auto* browse = w.findChild<QToolButton*>("cmdSfoglia");
    ASSERT_TRUE(browse);
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_EQ(w.cboCollezione()->count(), 1);
    EXPECT_TRUE(w.button("cmdImporta")->isEnabled());
}
