// The export on disk: the page folder, the page in Windows-1252 with CR LF, the copied files, a
// second export over the first, and the failures the user must be told about.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "output/html/ExportFailure.h"
#include "output/html/HtmlExport.h"

using namespace output::html;
using Status = ExportResult::Status;

namespace {

// A failed open yields "<missing>" rather than empty bytes, so an absent file never equals an
// expected empty content.
QByteArray Read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates the parent folders first; a failed open stops this helper and marks the test failed.
void Write(const QString& file, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets its own temporary folder holding an installation with one template, "Plain", one
// card picture and an empty destination folder "out/".
class HtmlExport : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString installation, templatePath, destination;

    void SetUp() override {
        installation = dir.filePath("inst");
        templatePath = installation + "/tpl/Plain/";
        destination = dir.filePath("out") + "/";
        QDir().mkpath(destination);
        // The template mixes LF and CR LF line ends, and %%IMG%% sits alone on its line as a list
        // placeholder.
        Write(templatePath + "index.htm", "<h1>%sMain1%</h1>\r\n<table>\n%%IMG%%\r\n</table>\r\n");
        Write(templatePath + "trovex2.gif", "GIF89a-logo");
        // A template file other than the page and the logo, used to show that such files are not
        // copied.
        Write(templatePath + "preview.jpg", "not copied");
        Write(installation + "/usr/kupro/cat/1/front.jpg", "front v1");
    }

    // One field, sMain1, holds the title; the single image row stores its file with backslashes,
    // relative to the installation.
    CardPage Page(const QString& title) const {
        CardPage page;
        page.title = title;
        page.fields = {{"sMain1", title}};
        page.list(kImages).headers = {"Caption", "", "", ""};
        page.list(kImages).rows = {{"Front", {"", "", ""}, "usr\\kupro\\cat\\1\\front.jpg"}};
        return page;
    }
    ExportResult Export(const CardPage& page) {
        return sbHTMLExport(templatePath, destination, page, installation);
    }
};

// The folder name drops < and > and turns spaces into underscores: "Café € <Live>" gives
// "Café_€_Live".
TEST_F(HtmlExport, WritesThePageTheLogoAndTheCardsFiles) {
    CardPage page = Page(QString::fromUtf8("Caf\u00e9 \u20ac <Live>"));
    const ExportResult r = Export(page);
    ASSERT_TRUE(r.ok()) << r.path.toStdString();
    // In Windows-1252, é is byte E9 and € is byte 80, as the expected page below shows.
    const QString folder = destination + QString::fromUtf8("Caf\u00e9_\u20ac_Live/");
    const QByteArray html = Read(folder + "index.htm");
    // Windows-1252 bytes, CR LF after every line, values escaped.
    EXPECT_TRUE(
        html.startsWith("<h1>Caf\xe9 \x80 &lt;Live&gt;</h1>\r\n<table>\r\n<tr class='trovex heading'>\r\n"))
        << html.constData();
    EXPECT_TRUE(html.contains("\r\n<a href='front.jpg'>Front</a>\r\n"));
    EXPECT_TRUE(html.endsWith("</tr>\r\n</table>\r\n"));
    EXPECT_FALSE(html.contains("\n\n"));
    EXPECT_EQ(Read(folder + "trovex2.gif"), "GIF89a-logo");
    EXPECT_EQ(Read(folder + "front.jpg"), "front v1");
    EXPECT_FALSE(QFileInfo::exists(folder + "preview.jpg"));
    // Exactly three files: index.htm, trovex2.gif and front.jpg.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

// The first page is 5000 bytes long and the second far shorter; no leftover "x" shows the old page
// was fully replaced, not overwritten in place.
TEST_F(HtmlExport, ExportingAgainReplacesThePageAndTheFilesCleanly) {
    CardPage page = Page("Abbey Road");
    // A field that no placeholder uses must not disturb the page.
    page.fields.push_back({"unused", ""});
    Write(templatePath + "index.htm", QByteArray(5000, 'x') + "\r\n%%IMG%%\r\n");
    ASSERT_TRUE(Export(page).ok());
    const QString folder = destination + "Abbey_Road/";
    Write(folder + "notes.txt", "the user's own file");

    Write(installation + "/usr/kupro/cat/1/front.jpg", "front v2, longer than before");
    page.fields[0].text = "Abbey Road (remastered)";
    // A second row with the same stored file still leaves a single front.jpg in the folder.
    page.list(kImages).rows.push_back({"Front", {"", "", ""}, "usr\\kupro\\cat\\1\\front.jpg"});
    Write(templatePath + "index.htm", "<p>%sMain1%</p>\r\n%%IMG%%\r\n");
    ASSERT_TRUE(Export(page).ok());
    EXPECT_TRUE(Read(folder + "index.htm").startsWith("<p>Abbey Road (remastered)</p>\r\n<tr"));
    EXPECT_FALSE(Read(folder + "index.htm").contains("xxx"));
    EXPECT_EQ(Read(folder + "front.jpg"), "front v2, longer than before");
    EXPECT_EQ(Read(folder + "notes.txt"), "the user's own file");
    // Four files: index.htm, trovex2.gif, front.jpg and the user's notes.txt.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);  // no temporary files left behind
}

// Titles that clean to nothing put the page straight into the destination and never into its
// parent, the test's own folder.
TEST_F(HtmlExport, ATitleWithNothingLeftWritesIntoTheDestination) {
    for (const char* title : {"???", "..", "../.."}) {
        SCOPED_TRACE(title);
        ASSERT_TRUE(Export(Page(title)).ok());
        EXPECT_TRUE(QFileInfo::exists(destination + "index.htm"));
        EXPECT_TRUE(QFileInfo::exists(destination + "trovex2.gif"));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("index.htm")));
        // Removed so the next title's check cannot pass on this page.
        QFile::remove(destination + "index.htm");
    }
}

// Without its page the template is rejected before any page folder is made; the path names the
// missing index.htm.
TEST_F(HtmlExport, ATemplateWithoutPageWritesNothing) {
    QFile::remove(templatePath + "index.htm");
    const ExportResult r = Export(Page("Abbey Road"));
    EXPECT_EQ(r.status, Status::NoTemplatePage);
    EXPECT_TRUE(r.path.endsWith("index.htm"));
    EXPECT_FALSE(QFileInfo::exists(destination + "Abbey_Road"));
}

// The logo is optional: its absence does not fail the export.
TEST_F(HtmlExport, ATemplateWithoutLogoStillGivesThePage) {
    QFile::remove(templatePath + "trovex2.gif");
    ASSERT_TRUE(Export(Page("Abbey Road")).ok());
    EXPECT_TRUE(QFileInfo::exists(destination + "Abbey_Road/index.htm"));
}

TEST_F(HtmlExport, NeverOverwritesTheTemplateItself) {
    // A card named like the template, exported into the template folder, would replace the template.
    destination = installation + "/tpl/";
    const ExportResult r = Export(Page("Plain"));
    EXPECT_EQ(r.status, Status::TemplateFolder);
    EXPECT_TRUE(Read(templatePath + "index.htm").startsWith("<h1>%sMain1%</h1>"));
    // The template folder itself as destination, with an empty title, would also write over the
    // template's index.htm.
    destination = templatePath;
    EXPECT_EQ(Export(Page("")).status, Status::TemplateFolder);
    // Nor another template beside it.
    Write(installation + "/tpl/Other/index.htm", "other template");
    destination = installation + "/tpl/";
    EXPECT_EQ(Export(Page("Other")).status, Status::TemplateFolder);
    EXPECT_EQ(Read(installation + "/tpl/Other/index.htm"), "other template");
    // Below a template's folder, a page is only a page.
    destination = templatePath;
    EXPECT_TRUE(Export(Page("Abbey Road")).ok());
    EXPECT_TRUE(Read(templatePath + "index.htm").startsWith("<h1>%sMain1%</h1>"));
}

// Covers three failures: a folder that cannot be made, a destination that cannot be written, and a
// page folder that cannot be written.
TEST_F(HtmlExport, ADestinationThatCannotBeWrittenIsReported) {
    // A folder whose parent is a file cannot be created.
    Write(dir.filePath("file"), "x");
    destination = dir.filePath("file") + "/sub/";
    ExportResult r = Export(Page("Abbey Road"));
    EXPECT_EQ(r.status, Status::FolderNotCreated);
    EXPECT_FALSE(r.reason.isEmpty());

    // A read-only destination; root ignores permissions, so it gets a folder of the kernel's instead.
    destination = dir.filePath("readonly") + "/";
    QDir().mkpath(destination);
    QFile::setPermissions(destination, QFile::ReadOwner | QFile::ExeOwner);
    // Root can still write here, so /proc/ is used instead; which step then fails may vary, so
    // either status is accepted.
    if (::access(QFile::encodeName(destination).constData(), W_OK) == 0) destination = "/proc/";
    r = Export(Page("Abbey Road"));
    EXPECT_TRUE(r.status == Status::FolderNotCreated || r.status == Status::PageNotWritten) << int(r.status);
    EXPECT_FALSE(r.path.isEmpty());
    // The page folder exists but is read-only: the old page stays as it was.
    destination = dir.filePath("out") + "/";
    ASSERT_TRUE(Export(Page("Abbey Road")).ok());
    const QByteArray before = Read(destination + "Abbey_Road/index.htm");
    QFile::setPermissions(destination + "Abbey_Road", QFile::ReadOwner | QFile::ExeOwner);
    // Checked only where the permission really takes effect, so the test does not fail when run as
    // root.
    if (::access(QFile::encodeName(destination + "Abbey_Road").constData(), W_OK) != 0) {
        CardPage changed = Page("Abbey Road");
        changed.fields[0].text = "changed";
        EXPECT_EQ(Export(changed).status, Status::PageNotWritten);
        EXPECT_EQ(Read(destination + "Abbey_Road/index.htm"), before);
    }
    // Restores write permission so the temporary folder can be removed.
    QFile::setPermissions(destination + "Abbey_Road", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The extra text is the path, CR LF and the reason; for TemplateFolder it is the title passed in
// instead.
TEST(HtmlExportText, FailuresNameTheFileAndTheReason) {
    ExportResult r;
    r.status = Status::PageNotWritten;
    r.path = "/home/u/out/Abbey_Road/index.htm";
    r.reason = "Permission denied";
    const FailureText text = ExportFailureText(r, "HTML export");
    EXPECT_EQ(text.extra, "/home/u/out/Abbey_Road/index.htm\r\nPermission denied");
    EXPECT_EQ(FailureKey(Status::PageNotWritten), "errHtmlScrittura");
    EXPECT_EQ(FailureKey(Status::Done), "");
    r.status = Status::TemplateFolder;
    EXPECT_EQ(ExportFailureText(r, "HTML export").extra, "HTML export");
}

// Only subfolders count, sorted without regard to case; a missing folder gives an empty list.
TEST(HtmlExportTemplates, ListsTheTemplateFolders) {
    QTemporaryDir dir;
    for (const char* name : {"light", "Dark", "printable"}) QDir(dir.path()).mkpath(name);
    Write(dir.filePath("readme.txt"), "not a template");
    EXPECT_EQ(TemplateNames(dir.path()), (QStringList{"Dark", "light", "printable"}));
    EXPECT_TRUE(TemplateNames(dir.filePath("missing")).isEmpty());
}

}  // namespace
