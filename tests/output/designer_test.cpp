// The report designer: a project saved and reopened unchanged, a missing project made empty, an
// unreadable one refused with the reader's message, edits by mouse, keys and fields as undoable steps,
// and closing with changes that are not saved.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include "TestSupport.h"
#include "output/report/Declarations.h"
#include "output/report/ProjectFile.h"
#include "output/report/designer/DesignCanvas.h"
#include "output/report/designer/DesignGeometry.h"
#include "output/report/designer/NameCaptions.h"
#include "output/report/designer/PropertyPanel.h"
#include "output/report/designer/frmDesigner.h"
#include "ui/ModalDriver.h"
#include "ui/MsgDialogs.h"

using namespace report;
using namespace report::designer;

namespace {

// An unreadable file gives an empty array, so a byte comparison fails instead of aborting the
// test.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A track list with something in every band.
Project TrackList() {
    // The reference project: several tests undo back to it and compare with ==. Changing its
    // values changes the expected numbers in the drag, key and field tests.
    Project p = Project::empty(ProjectKind::List);
    p.title = "Track list";
    ReportObject title;
    title.content = "{Schede.sMain1}";
    title.width = 120;
    title.height = 10;
    title.font.size = 16;
    title.font.bold = true;
    ReportObject rule;
    rule.kind = ObjectKind::Line;
    rule.y = 22;
    rule.width = 180;
    rule.height = 0;
    p.objects = {title, rule};
    p.table.columns = {{"Title", "{Elementi.sElementi1}", 150, HAlign::Left},
                       {"Length", "{Elementi.sElementi2}", 30, HAlign::Right}};
    ReportObject page;
    page.content = "Page {Page}";
    page.align = HAlign::Right;
    p.footer = {page};
    return p;
}

// Each test gets a fresh temporary installation, so project files written by one test are not seen
// by another.
class DesignerTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    QString file(const QString& name) const { return install.file("usr/kupro/rpt/" + name); }
    // Names are set before sbInit so the panel can offer them. A failed sbInit is recorded as a
    // test failure, but the window is still returned.
    std::unique_ptr<frmDesigner> open(const QString& path) {
        auto d = std::make_unique<frmDesigner>();
        d->setNames(StandardNames());
        EXPECT_TRUE(d->sbInit(path));
        d->show();
        return d;
    }
    // A press, a move and a release on the sheet, in millimetres.
    static void drag(DesignCanvas* c, QPointF fromMm, QPointF toMm) {
        const QPoint from = c->toWidget(fromMm).toPoint(), to = c->toWidget(toMm).toPoint();
        QTest::mousePress(c, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), c->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(c, &move);
        QTest::mouseRelease(c, Qt::LeftButton, {}, to);
    }
};

// Saving an unmodified project must write the same bytes. The inner block destroys the designer
// before the file is read back.
TEST_F(DesignerTest, SavesAndReopensAProjectUnchanged) {
    const QString path = file("1.lst");
    ASSERT_TRUE(WriteProject(TrackList(), path));
    const QByteArray before = ReadAll(path);
    {
        auto d = open(path);
        EXPECT_EQ(d->document().project(), TrackList());
        EXPECT_FALSE(d->document().isModified());
        ASSERT_TRUE(d->save());
    }
    EXPECT_EQ(ReadAll(path), before);
    auto again = open(path);
    EXPECT_EQ(again->document().project(), TrackList());
}

// The project kind follows the file extension. The add-column command is enabled only for lists.
TEST_F(DesignerTest, AMissingProjectStartsEmptyOfItsKindAndIsWrittenAtSave) {
    for (const auto& [name, kind] :
         {std::pair{"4.lbl", ProjectKind::Label}, std::pair{"4.lst", ProjectKind::List}}) {
        const QString path = file(name);
        QFile::remove(path);
        auto d = open(path);
        EXPECT_EQ(d->document().project(), Project::empty(kind));
        EXPECT_FALSE(QFile::exists(path)) << "nothing is written before Save";
        EXPECT_EQ(d->command("lblAddColumn")->isEnabled(), kind == ProjectKind::List);
        // One added text makes the document differ from the empty project, so the reopened file
        // proves the edit was saved.
        d->addText();
        ASSERT_TRUE(d->save());
        const ProjectReadResult read = ReadProject(path);
        ASSERT_TRUE(read.ok()) << read.error.text().toStdString();
        EXPECT_EQ(*read.project, d->document().project());
    }
}

TEST_F(DesignerTest, AnUnreadableProjectIsRefusedWithTheFileAndLine) {
    const QString path = file("2.lbl");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("trovex2-report 1\nkind label\ntext x=1,5 y=2\n");
    f.close();
    QString shown;
    // The message box is answered with Return, otherwise sbInit would stay blocked in the modal
    // dialog.
    testmodal::WhenModal([&shown](QWidget* dialog) {
        if (auto* msg = qobject_cast<ui::frmMsgBase*>(dialog)) shown = msg->lblMsg()->text();
        testmodal::PressKey(dialog, Qt::Key_Return);
    });
    frmDesigner d;
    EXPECT_FALSE(d.sbInit(path));
    EXPECT_TRUE(shown.contains("2.lbl")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("3")) << shown.toStdString();
}

// Mouse: a click selects, a drag moves; one step that undo takes back and redo puts again.
TEST_F(DesignerTest, DragMovesAnObjectAsOneStepThatUndoAndRedoReplay) {
    const QString path = file("1.lst");
    ASSERT_TRUE(WriteProject(TrackList(), path));
    auto d = open(path);
    DesignCanvas* c = d->canvas();
    // A drag of 20.1 mm by 9.9 mm from the title object selects it and moves it to x 20, y 10 in a
    // single undo step.
    drag(c, {10, 5}, {30.1, 14.9});
    EXPECT_EQ(d->document().selection(), Selection::object(Band::Body, 0));
    const ReportObject& moved = d->document().project().objects[0];
    EXPECT_DOUBLE_EQ(moved.x, 20);  // snapped to the half millimetre
    EXPECT_DOUBLE_EQ(moved.y, 10);
    EXPECT_TRUE(d->document().isModified());
    EXPECT_EQ(d->document().undoStack()->count(), 1);

    // Undoing back to the saved state clears the modified flag, and with nothing left to undo the
    // undo command is disabled.
    d->undo();
    EXPECT_EQ(d->document().project(), TrackList());
    EXPECT_FALSE(d->document().isModified());
    EXPECT_FALSE(d->command("lblUndo")->isEnabled());
    d->redo();
    EXPECT_DOUBLE_EQ(d->document().project().objects[0].x, 20);

    // The bottom right handle resizes.
    const QRectF box = ObjectRect(d->document().project(), Band::Body, d->document().project().objects[0]);
    drag(c, box.bottomRight(), box.bottomRight() + QPointF(-20, 5));
    EXPECT_DOUBLE_EQ(d->document().project().objects[0].width, 100);
    EXPECT_DOUBLE_EQ(d->document().project().objects[0].height, 15);
    EXPECT_EQ(d->document().undoStack()->count(), 2);
}

// Keys: arrow steps on one object merge into one undo step; Delete removes; Tab walks the items.
TEST_F(DesignerTest, KeysMoveResizeWalkAndDelete) {
    const QString path = file("1.lst");
    ASSERT_TRUE(WriteProject(TrackList(), path));
    auto d = open(path);
    DesignCanvas* c = d->canvas();
    c->setFocus();
    // From no selection, the first Tab selects the first object of the body.
    QTest::keyClick(c, Qt::Key_Tab);
    ASSERT_EQ(d->document().selection(), Selection::object(Band::Body, 0));
    // Three Right presses give x 3, so a plain arrow moves 1 mm. Control+Down gives y 0.1, a finer
    // step. All four presses merge into one undo step.
    for (int i = 0; i < 3; ++i) QTest::keyClick(c, Qt::Key_Right);
    QTest::keyClick(c, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(d->document().project().objects[0].x, 3);
    EXPECT_DOUBLE_EQ(d->document().project().objects[0].y, 0.1);
    EXPECT_EQ(d->document().undoStack()->count(), 1);
    // Shift with an arrow resizes instead of moving: the width goes from 120 to 119.
    QTest::keyClick(c, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(d->document().project().objects[0].width, 119);
    // Two undos take back the moves and the resize and restore the reference project.
    d->undo();
    d->undo();
    EXPECT_EQ(d->document().project(), TrackList());

    // Past the header's two objects and the footer's one, Tab reaches the first column.
    for (int i = 0; i < 3; ++i) QTest::keyClick(c, Qt::Key_Tab);
    ASSERT_EQ(d->document().selection(), Selection::column(0));
    // On a column, Right swaps it with the next one: Title goes to index 1 and the selection
    // follows it.
    QTest::keyClick(c, Qt::Key_Right);  // the column moves one place right
    EXPECT_EQ(d->document().project().table.columns[1].header, "Title");
    EXPECT_EQ(d->document().selection(), Selection::column(1));
    // Delete removes the selected Title column and leaves only Length.
    QTest::keyClick(c, Qt::Key_Delete);
    ASSERT_EQ(d->document().project().table.columns.size(), 1);
    EXPECT_EQ(d->document().project().table.columns[0].header, "Length");
    // The first undo brings back the deleted column and the second undoes the swap.
    d->undo();
    d->undo();
    EXPECT_EQ(d->document().project(), TrackList());
}

// Steps merge only while they follow each other on one item, and never across a save.
TEST_F(DesignerTest, ArrowRunsMergePerItemAndNotAcrossASave) {
    // Saving must create the missing sub folder; the document is used without a window.
    const QString path = file("sub/5.lst");  // its folder does not exist yet
    DesignerDocument doc;
    ASSERT_TRUE(doc.open(path, nullptr));
    // restore replaces the content without adding an undo step: later, three undos return exactly
    // to the reference project.
    doc.restore(TrackList(), Selection());
    // Each nudge selects an item, copies the project, moves x by 1 and commits the copy with the
    // nudge merge id, so consecutive calls on one item can merge.
    const auto nudge = [&doc](Selection s) {
        doc.select(s);
        Project after = doc.project();
        SelectedObject(after, s)->x += 1;
        doc.edit(after, "Move", s, kMergeNudge);
    };
    nudge(Selection::object(Band::Body, 0));
    nudge(Selection::object(Band::Body, 0));
    EXPECT_EQ(doc.undoStack()->count(), 1);
    nudge(Selection::object(Band::Footer, 0));
    EXPECT_EQ(doc.undoStack()->count(), 2);
    ASSERT_TRUE(doc.save(nullptr));
    EXPECT_FALSE(doc.isModified());
    // After a save, the same item and the same merge id still start a new step, so the saved state
    // remains a point that undo can reach.
    nudge(Selection::object(Band::Footer, 0));
    EXPECT_EQ(doc.undoStack()->count(), 3);
    EXPECT_TRUE(doc.isModified());
    doc.undoStack()->undo();
    EXPECT_FALSE(doc.isModified()) << "back at the state saved";
    doc.undoStack()->undo();
    doc.undoStack()->undo();
    EXPECT_EQ(doc.project(), TrackList());
    // Undo restores the selection that was current when the step was first made, not the most
    // recent one.
    EXPECT_EQ(doc.selection(), Selection::object(Band::Body, 0))
        << "what was selected when the first step was made";
}

// Fields and the name picker change the selected item; each change is one step.
TEST_F(DesignerTest, FieldsAndNamesEditTheSelection) {
    const QString path = file("1.lst");
    ASSERT_TRUE(WriteProject(TrackList(), path));
    auto d = open(path);
    d->document().select(Selection::object(Band::Footer, 0));
    auto* x = d->properties()->findChild<QDoubleSpinBox*>("txtObjX");
    ASSERT_TRUE(x);
    // A spin box change is committed at once, with no separate confirm.
    x->setValue(12.5);
    EXPECT_DOUBLE_EQ(d->document().project().footer[0].x, 12.5);

    QPlainTextEdit* content = d->properties()->txtContent();
    EXPECT_EQ(content->toPlainText(), "Page {Page}");
    content->moveCursor(QTextCursor::End);
    content->insertPlainText(" - ");
    // insertName inserts the name in braces at the cursor, after the typed " - ". The count of 2
    // includes the x change made above.
    d->properties()->insertName("Schede.sMain1");
    EXPECT_EQ(d->document().project().footer[0].content, "Page {Page} - {Schede.sMain1}");
    EXPECT_EQ(d->document().undoStack()->count(), 2);

    d->document().select(Selection::column(1));
    QLineEdit* colContent = d->properties()->txtColContent();
    // With the field cleared first, the inserted name becomes the whole column content.
    colContent->setText(QString());
    d->properties()->insertName("Elementi.sElementi3");
    EXPECT_EQ(d->document().project().table.columns[1].content, "{Elementi.sElementi3}");

    // Nothing selected: the project's own settings.
    d->document().select(Selection());
    // With nothing selected, the panel shows the project's own settings. The label width field
    // stays hidden for a list project.
    auto* headerHeight = d->properties()->findChild<QDoubleSpinBox*>("txtHeaderHeight");
    ASSERT_TRUE(headerHeight && headerHeight->isVisibleTo(d.get()));
    headerHeight->setValue(30);
    EXPECT_DOUBLE_EQ(d->document().project().headerHeight, 30);
    EXPECT_FALSE(d->properties()->findChild<QDoubleSpinBox*>("txtLabelWidth")->isVisibleTo(d.get()));
    while (d->document().undoStack()->canUndo()) d->undo();
    EXPECT_EQ(d->document().project(), TrackList());
}

// addFrame makes the document modified, so closing must ask first.
TEST_F(DesignerTest, ClosingWithChangesAsksFirst) {
    const QString path = file("1.lst");
    ASSERT_TRUE(WriteProject(TrackList(), path));
    auto d = open(path);
    d->addFrame();
    ASSERT_TRUE(d->document().isModified());
    // Cancel keeps the window and the changes; OK closes without writing.
    for (const int answer : {Qt::Key_Escape, Qt::Key_Return}) {
        testmodal::WhenModal([answer](QWidget* dialog) { testmodal::PressKey(dialog, answer); }, d.get());
        QCloseEvent close;
        QCoreApplication::sendEvent(d.get(), &close);
        EXPECT_EQ(close.isAccepted(), answer == Qt::Key_Return);
    }
    const ProjectReadResult read = ReadProject(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read.project, TrackList());

    // Without changes the window closes at once.
    auto clean = open(path);
    QCloseEvent close;
    QCoreApplication::sendEvent(clean.get(), &close);
    EXPECT_TRUE(close.isAccepted());
}

// Pictures of the designer for the documentation, when TROVEX2_DESIGNER_SHOTS names a folder.
TEST_F(DesignerTest, Screenshots) {
    // The test is skipped unless the variable is set. The wait lets pending events run so the
    // picture shows the selected column.
    const QString folder = qEnvironmentVariable("TROVEX2_DESIGNER_SHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "TROVEX2_DESIGNER_SHOTS not set";
    const QString path = file("1.lst");
    ASSERT_TRUE(WriteProject(TrackList(), path));
    auto d = open(path);
    d->document().select(Selection::column(1));
    QTest::qWait(300);
    d->grab().save(folder + "/designer-list.png");
}

// Box handles snap to the half millimetre: bottom right by 5.2, -2.1 gives 25 by 7.9, which
// becomes 8. Left by 40 would pass the right edge at 30, so x becomes 29 with width 1. Line
// handles move one end only, and width and height may turn negative: End by -20, 5 gives width
// -10, height 5, while Start by 4, 4 leaves the end at 10, 0.
TEST(DesignGeometry, HandlesKeepBoxesAtLeastTheSmallestSizeAndLinesFollowTheirEnds) {
    ReportObject box;
    box.x = 10;
    box.y = 10;
    box.width = 20;
    box.height = 10;
    struct Case {
        Handle handle;
        QPointF delta;
        QRectF expected;  // x, y, width, height
    };
    const Case cases[] = {
        {Handle::BottomRight, {5.2, -2.1}, {10, 10, 25, 8}},
        {Handle::TopLeft, {-3, -3}, {7, 7, 23, 13}},
        {Handle::Left, {40, 0}, {29, 10, 1, 10}},  // past the right edge: the smallest width
        {Handle::Top, {0, 4}, {10, 14, 20, 6}},
    };
    for (const Case& c : cases) {
        const ReportObject r = DragHandle(box, c.handle, c.delta);
        EXPECT_EQ(QRectF(r.x, r.y, r.width, r.height), c.expected) << int(c.handle);
    }
    ReportObject line;
    line.kind = ObjectKind::Line;
    line.width = 10;
    line.height = 0;
    const ReportObject end = DragHandle(line, Handle::End, {-20, 5});
    EXPECT_EQ(QRectF(end.x, end.y, end.width, end.height), QRectF(0, 0, -10, 5));
    const ReportObject start = DragHandle(line, Handle::Start, {4, 4});
    EXPECT_EQ(QRectF(start.x, start.y, start.width, start.height), QRectF(4, 4, 6, -4));
}

}  // namespace

namespace {

// Captions are read from the category's label file. Only names that have a caption there appear in
// the result.
TEST(DesignerNames, CaptionsComeFromTheCategoryLabelFile) {
    testsupport::TempInstallation install;
    const QString labelFile = install.file("usr/kupro/cat/1/lang.ini");
    const QHash<QString, QString> captions = NameCaptions(
        {"Schede.sMain1", "Elementi.sElementi4", "Elementi.sFile", "Schede.ID", "Page", "Schede.sNope9"},
        labelFile);
    EXPECT_EQ(captions.value("Schede.sMain1"), "Title");
    EXPECT_EQ(captions.value("Elementi.sElementi4"), "Length");
    EXPECT_EQ(captions.value("Elementi.sFile"), "Audio file");
    // Names without a caption are left out.
    EXPECT_FALSE(captions.contains("Schede.ID"));
    EXPECT_FALSE(captions.contains("Page"));
    EXPECT_FALSE(captions.contains("Schede.sNope9"));
}

}  // namespace
