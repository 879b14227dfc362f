// The HTML export onto a full disk: a page that cannot be written, or a file of the card that cannot be
// copied beside it, is reported with the system's reason, and the export made before stays as it was
// (its page and its files), with no half-written file left in the page folder. Each runs on a full
// small tmpfs (skipped without the right to mount) and under a file size limit (everywhere); see
// SmallDisk.h.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "SmallDisk.h"
#include "output/html/ExportFailure.h"
#include "output/html/HtmlExport.h"

using namespace output::html;
using testsupport::SmallDisk;
using Status = ExportResult::Status;

namespace {

QByteArray read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString& file, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class FullDiskExport : public ::testing::TestWithParam<SmallDisk::Kind> {
protected:
    QTemporaryDir dir;
    SmallDisk disk{GetParam()};
    QString installation, templatePath, destination, pageFolder;

    void SetUp() override {
        if (!disk.ready()) GTEST_SKIP() << disk.whyNot().toStdString();
        installation = dir.filePath("inst");
        templatePath = installation + "/tpl/Plain/";
        destination = disk.path() + "/";
        pageFolder = destination + "Blue_Train/";
        write(templatePath + "index.htm",
              "<h1>%sMain1%</h1>\r\n<p>%sNote1%</p>\r\n<table>\n%%IMG%%\r\n</table>\r\n");
        write(templatePath + "trovex2.gif", "GIF89a-logo");
        write(installation + "/usr/kupro/cat/1/front.jpg", "front v1");
        // The first export, with room to spare.
        const ExportResult first = sbHTMLExport(templatePath, destination, page(""), installation);
        ASSERT_TRUE(first.ok()) << first.path.toStdString();
    }

    CardPage page(const QString& note) const {
        CardPage p;
        p.title = "Blue Train";
        p.fields = {{"sMain1", "Blue Train"}, {"sNote1", note}};
        p.list(kImages).headers = {"Caption", "", "", ""};
        p.list(kImages).rows = {{"Front", {"", "", ""}, "usr\\kupro\\cat\\1\\front.jpg"}};
        return p;
    }
    // The page folder's files and their contents.
    QMap<QString, QByteArray> pageFiles() const {
        QMap<QString, QByteArray> out;
        for (const QString& name : QDir(pageFolder).entryList(QDir::Files | QDir::Hidden))
            out[name] = read(pageFolder + name);
        return out;
    }
};

TEST_P(FullDiskExport, APageThatCannotBeWrittenKeepsTheEarlierExport) {
    const QMap<QString, QByteArray> before = pageFiles();
    ASSERT_EQ(before.keys(), QStringList({"front.jpg", "index.htm", "trovex2.gif"}));

    disk.fill(0, 1024);
    const ExportResult r =
        sbHTMLExport(templatePath, destination, page(QString(64 * 1024, 'n')), installation);
    disk.relieve();
    EXPECT_EQ(r.status, Status::PageNotWritten);
    EXPECT_TRUE(testsupport::NamesTheFullDisk(r.reason)) << r.reason.toStdString();
    EXPECT_TRUE(ExportFailureText(r, "Export").extra.contains(r.reason));
    EXPECT_EQ(pageFiles(), before);
}

TEST_P(FullDiskExport, AFileThatCannotBeCopiedIsNamedWithTheReasonAndKeepsItsEarlierCopy) {
    const QMap<QString, QByteArray> before = pageFiles();
    // The card's picture has grown far beyond the room left; the page itself is small.
    write(installation + "/usr/kupro/cat/1/front.jpg", QByteArray(2 * 1024 * 1024, 'j'));

    disk.fill(64 * 1024, 64 * 1024);
    const ExportResult r = sbHTMLExport(templatePath, destination, page("a note"), installation);
    disk.relieve();
    EXPECT_EQ(r.status, Status::FilesNotCopied);
    EXPECT_EQ(r.missed, QStringList{"front.jpg"});
    EXPECT_TRUE(testsupport::NamesTheFullDisk(r.reason)) << r.reason.toStdString();
    const QMap<QString, QByteArray> after = pageFiles();
    EXPECT_EQ(after.keys(), before.keys()) << "a half-written file was left";
    EXPECT_EQ(after.value("front.jpg"), before.value("front.jpg"));
    EXPECT_TRUE(after.value("index.htm").contains("a note"));
}

INSTANTIATE_TEST_SUITE_P(Html, FullDiskExport,
                         ::testing::Values(SmallDisk::kTmpfs, SmallDisk::kFileSizeLimit),
                         [](const auto& info) {
                             return std::string(testsupport::SmallDiskName(info.param));
                         });

}  // namespace
