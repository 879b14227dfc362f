// The print windows as a user meets them: the options dialog (choices, Enter, Escape, the window
// manager's close) and the preview (paging, zoom, close), with captions from the language file.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "output/report/PageSink.h"
#include "output/report/frmPreview.h"
#include "output/report/frmPrintOptions.h"
#include "ui/SkinHolder.h"

using namespace report;

namespace {

// Every test gets its own temporary installation, which is built before SetUp runs, and SetUp
// loads the current skin before any window is made, so the captions and looks the checks read are
// in place.
class ReportWindows : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    void SetUp() override { ui::SkinHolder().sbLoadSkin(); }

    // Builds a preview document of the given number of pages on a default page setup. Each page
    // has a bold title and 30 rows, each with a left-hand track name and a right-aligned length.
    // Track numbers run on across pages, so page 2 starts at (2 - 1) * 30 + 0 + 1 = "Track 31",
    // and lengths run from 3:10 to 3:39.
    static std::shared_ptr<PreviewDocument> Document(int pages) {
        auto doc = std::make_shared<PreviewDocument>(PageSetup());
        for (int i = 1; i <= pages; ++i) {
            PageContent page;
            page.number = i;
            DrawOp title;
            title.rect = QRectF(15, 15, 180, 10);
            title.text = QStringLiteral("Page %1 of the sample").arg(i);
            title.font.size = 16;
            title.font.bold = true;
            page.ops << title;
            for (int row = 0; row < 30; ++row) {
                DrawOp line;
                line.rect = QRectF(15, 35 + row * 7, 150, 6);
                line.text = QStringLiteral("Track %1").arg((i - 1) * 30 + row + 1, 2, 10, QLatin1Char('0'));
                page.ops << line;
                // The length cell starts as a copy of the track cell so it keeps the same font,
                // and then moves to the right-hand column.
                DrawOp length = line;
                length.rect = QRectF(165, 35 + row * 7, 30, 6);
                length.align = HAlign::Right;
                length.text = QStringLiteral("3:%1").arg(row + 10);
                page.ops << length;
            }
            doc->addPage(page);
        }
        return doc;
    }
};

}  // namespace

TEST_F(ReportWindows, OptionsDialogOffersTheOutputsAndReturnsTheChoices) {
    frmPrintOptions dialog;
    PrintOptions in;
    // This is given without an extension; the options returned below must carry ".pdf" added to
    // it.
    in.pdfFile = "/tmp/labels";
    in.pages = 3;
    dialog.sbInit(in, "Labels: 3 pages");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblCopies")->text(), "Copies");  // from the language file
    ASSERT_GE(dialog.cboOutput()->count(), 2);
    EXPECT_EQ(dialog.cboOutput()->itemText(0), "Preview");
    EXPECT_EQ(dialog.cboOutput()->itemText(1), "PDF file");
    EXPECT_FALSE(dialog.txtFile()->isEnabled());  // only the PDF output takes a file
    // With the last page at its lowest value, the spin box shows the word "last" instead of a
    // number, and options() reports that as a last page of 0.
    EXPECT_EQ(dialog.spnLast()->text(), "last");

    dialog.cboOutput()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.txtFile()->isEnabled());
    // The first page is set before the options are read, to show that the spin boxes reach the
    // returned options directly.
    dialog.spnFirst()->setValue(2);
    PrintOptions out = dialog.options();
    EXPECT_EQ(out.output, OutputKind::PdfFile);
    EXPECT_EQ(out.pdfFile, "/tmp/labels.pdf");
    EXPECT_EQ(out.firstPage, 2);
    EXPECT_EQ(out.lastPage, 0);
    dialog.spnLast()->setValue(3);
    dialog.spnFirst()->setValue(3);
    dialog.spnLast()->setValue(1);  // a last page before the first one means the first one
    EXPECT_EQ(dialog.options().lastPage, 3);
}

TEST_F(ReportWindows, OptionsDialogEnterAcceptsAndEscapeOrTheWindowManagerCancel) {
    struct Case {
        const char* what;
        std::function<void(frmPrintOptions&)> act;
        int result;
    };
    const Case cases[] = {
        {"Enter", [](frmPrintOptions& d) { QTest::keyClick(d.cboOutput(), Qt::Key_Return); },
         QDialog::Accepted},
        {"Escape", [](frmPrintOptions& d) { QTest::keyClick(d.cboOutput(), Qt::Key_Escape); },
         QDialog::Rejected},
        {"close request",
         [](frmPrintOptions& d) {
             QCloseEvent close;
             QApplication::sendEvent(&d, &close);
         },
         QDialog::Rejected},
    };
    for (const Case& c : cases) {
        frmPrintOptions dialog;
        dialog.sbInit(PrintOptions(), "Print");
        dialog.show();
        // The dialog is made the active window, as it would be for a user, before the keys are
        // sent to its output combo box.
        QApplication::setActiveWindow(&dialog);
        // A result that no close path can produce, so a result left over from an earlier run
        // cannot satisfy the check.
        dialog.setResult(-1);
        c.act(dialog);
        EXPECT_EQ(dialog.result(), c.result) << c.what;
        EXPECT_FALSE(dialog.isVisible()) << c.what;
    }
    // A PDF file needs a name: OK stays in the dialog.
    frmPrintOptions dialog;
    PrintOptions pdf;
    pdf.output = OutputKind::PdfFile;
    dialog.sbInit(pdf, "Print");
    dialog.show();
    dialog.txtFile()->clear();
    // With the PDF output chosen and an empty file name, onOK must leave the dialog open.
    dialog.onOK();
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ReportWindows, PreviewPagesZoomsAndCloses) {
    frmPreview preview;
    preview.sbInit(Document(3), "1.lst");
    preview.show();
    EXPECT_EQ(preview.findChild<QLabel*>("lblFrmTitle")->text(), "Preview - 1.lst");
    EXPECT_EQ(preview.findChild<QWidget*>("btnNext")->toolTip(), "Next page");
    // The label counts pages from 1, while page() counts from 0, so "3/3" below goes with page()
    // == 2.
    EXPECT_EQ(preview.lblPagina()->text(), "1/3");
    EXPECT_FALSE(preview.findChild<QWidget*>("btnPrevious")->isEnabled());
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.lblPagina()->text(), "2/3");
    QTest::mousePress(preview.findChild<QWidget*>("btnLast"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(preview.lblPagina()->text(), "3/3");
    EXPECT_FALSE(preview.findChild<QWidget*>("btnNext")->isEnabled());
    QTest::keyClick(&preview, Qt::Key_PageDown);  // past the end: stays
    EXPECT_EQ(preview.page(), 2);
    QTest::keyClick(&preview, Qt::Key_Home);
    EXPECT_EQ(preview.page(), 0);

    const QSize before = preview.findChild<QWidget*>("picPage")->size();
    QTest::keyClick(&preview, Qt::Key_Plus);
    // One zoom-in step reaches 1.0, so the preview opens below full size, and the page widget
    // grows wider.
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);
    EXPECT_GT(preview.findChild<QWidget*>("picPage")->width(), before.width());
    // Ten steps are more than needed to reach the floor; the zoom stops at 0.25, and the zoom-out
    // button turns off there.
    for (int i = 0; i < 10; ++i) preview.zoomOut();
    EXPECT_DOUBLE_EQ(preview.zoom(), 0.25);
    EXPECT_FALSE(preview.findChild<QWidget*>("btnZoomOut")->isEnabled());

    QCloseEvent close;
    QApplication::sendEvent(&preview, &close);
    EXPECT_FALSE(preview.isVisible());
    // A window manager close of the preview counts as accepted, unlike the options dialog, which
    // rejects on close.
    EXPECT_EQ(preview.result(), QDialog::Accepted);
}

// TROVEX2_REPORT_SHOTS=<folder>: pictures of the print windows in both skins, for the documentation.
TEST_F(ReportWindows, Screenshots) {
    const QString folder = qEnvironmentVariable("TROVEX2_REPORT_SHOTS");
    // Without the folder variable the test does nothing, so ordinary runs never write pictures.
    if (folder.isEmpty()) GTEST_SKIP() << "TROVEX2_REPORT_SHOTS not set";
    for (const char* skin : {"predeterminado", "notte"}) {
        // The skin name is passed with a trailing backslash, and the skin is reloaded so the
        // windows made after it use that skin.
        frame::SetCurrentSkin(QString::fromLatin1(skin) + "\\");
        ui::SkinHolder().sbLoadSkin();
        frmPrintOptions dialog;
        PrintOptions in;
        in.pdfFile = "/home/anna/1.pdf";
        dialog.sbInit(in, "Labels: 2 pages");
        dialog.show();
        // The short wait lets the window finish laying out and painting before it is grabbed.
        QTest::qWait(300);
        dialog.grab().save(folder + "/print-options-" + skin + ".png");
        frmPreview preview;
        preview.sbInit(Document(2), "1.lst");
        preview.show();
        QTest::qWait(300);
        preview.grab().save(folder + "/preview-" + skin + ".png");
    }
}
