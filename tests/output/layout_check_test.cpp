// A layout that does not fit its paper is refused with the reason, by the check the designer and the
// print loop share, and the print loop does not start it: no label, column or object is placed off
// the page without a word.

#include <gtest/gtest.h>

#include <QDir>

#include "ReportFixtures.h"
#include "TestSupport.h"
#include "frame/Folders.h"
#include "output/report/LayoutCheck.h"
#include "output/report/ProjectFile.h"
#include "output/report/ReportEngine.h"

using namespace report;

namespace {

Project labels(double width, int columns) {
    Project p = Project::empty(ProjectKind::Label);
    p.label.width = width;
    p.label.columns = columns;
    ReportObject title;
    title.x = 2;
    title.y = 2;
    title.width = std::min(40.0, width - 4);
    p.objects << title;
    return p;
}

TEST(LayoutCheck, LabelSheetsThatRunOffThePaperAreRefusedWithTheirMeasures) {
    struct Case {
        const char* what;
        Project project;
        QString reasonHolds;  // empty: the layout fits
    };
    Project tall = labels(63.5, 3);
    tall.label.rows = 8;  // 15.1 + 8 x 38.1 = 319.9 mm on 297 mm
    Project objectOut = labels(63.5, 3);
    objectOut.objects[0].x = 60;  // on the third label it ends at 7.2 + 2 x 66 + 100 mm
    objectOut.objects[0].width = 40;
    Project backwardsLine = labels(63.5, 3);
    backwardsLine.objects[0].kind = ObjectKind::Line;
    backwardsLine.objects[0].x = 5;
    backwardsLine.objects[0].width = -20;  // a line drawn leftwards past the first label's corner
    Project noSize = labels(63.5, 3);
    noSize.label.rows = 0;
    const Case cases[] = {
        {"the default A4 sheet", labels(63.5, 3), ""},
        {"300 mm labels three across on A4", labels(300, 3), "912"},
        {"one 300 mm label on A4", labels(300, 1), "210"},
        {"eight rows of 38.1 mm", tall, "319"},
        {"an object past the last label", objectOut, "objects"},
        {"a line drawn off the first label", backwardsLine, "objects"},
        {"no label down", noSize, "no size"},
    };
    for (const Case& c : cases) {
        const QString problem = LayoutProblem(c.project);
        if (c.reasonHolds.isEmpty())
            EXPECT_TRUE(problem.isEmpty()) << c.what << ": " << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(c.reasonHolds)) << c.what << ": " << problem.toStdString();
    }
}

TEST(LayoutCheck, ListsWhoseColumnsOrBandsRunOffThePaperAreRefused) {
    Project fits = Project::empty(ProjectKind::List);
    fits.table.columns = {TableColumn{}, TableColumn{}};
    fits.table.columns[0].width = 120;
    fits.table.columns[1].width = 60;  // 180 mm between margins of 15 mm on 210 mm
    EXPECT_TRUE(LayoutProblem(fits).isEmpty()) << LayoutProblem(fits).toStdString();

    Project wide = fits;
    wide.table.columns[1].width = 61;
    EXPECT_TRUE(LayoutProblem(wide).contains("181")) << LayoutProblem(wide).toStdString();

    Project footerOut = fits;
    ReportObject note;
    note.y = 20;  // the footer band is 10 mm high, 15 mm above the paper's bottom edge
    footerOut.footer << note;
    EXPECT_FALSE(LayoutProblem(footerOut).isEmpty());

    Project noRoom = fits;
    noRoom.headerHeight = 200;
    noRoom.footerHeight = 80;
    EXPECT_FALSE(LayoutProblem(noRoom).isEmpty());
}

// The projects of a fresh installation all fit their paper.
TEST(LayoutCheck, TheInstalledProjectsFit) {
    testsupport::TempInstallation install;
    const QStringList files = QDir(frame::folders().reports).entryList({"*.lbl", "*.lst"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        ProjectReadResult read = ReadProject(frame::folders().reports + file);
        ASSERT_TRUE(read.ok()) << file.toStdString();
        EXPECT_TRUE(LayoutProblem(*read.project).isEmpty())
            << file.toStdString() << ": " << LayoutProblem(*read.project).toStdString();
    }
}

// The print loop refuses the layout before any page: the user is told why, and nothing is output.
TEST(LayoutCheck, ThePrintLoopDoesNotStartALayoutThatDoesNotFit) {
    reporttest::ScriptedUi ui;
    ReportEngine engine(ui);
    EXPECT_EQ(engine.startJob(labels(300, 3), "wide.lbl", kDestinationPreview, nullptr, "wide"), kErrProject);
    EXPECT_FALSE(engine.jobRunning());
    ASSERT_EQ(ui.errors.size(), 1);
    EXPECT_TRUE(ui.errors[0].contains("912")) << ui.errors[0].toStdString();
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_EQ(ui.previews, 0);
}

}  // namespace
