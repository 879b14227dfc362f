// The templates of a fresh installation: their files, the character set they declare, every kind of
// placeholder, and pages exported from them that an HTML checker (tidy) finds free of errors.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "frame/Cp1252.h"
#include "frame/Folders.h"
#include "output/html/HtmlExport.h"
#include "output/html/PageRender.h"
#include "output/html/PageText.h"

using namespace output::html;

namespace {

const QString kFresh = QStringLiteral(TROVEX2_FRESH_DIR);

QString TemplateText(const QString& name) {
    QFile f(kFresh + "/tpl/" + name + "/index.htm");
    return f.open(QIODevice::ReadOnly) ? frame::fromCp1252(f.readAll()) : QString();
}

// A card as the card window hands it over: every field filled, some hidden, every list with rows.
CardPage SampleCard() {
    CardPage page;
    page.title = "Abbey Road <Remastered> & more";
    page.fields = {{"lblMain1", "Title"},
                   {"sMain1", page.title},
                   {"lblMain2", "Cover picture"},
                   {"sMain2", "usr\\kupro\\cat\\1\\cover.jpg"}};
    const QStringList sections = {"Descrizione", "Principali", "Aggiunte", "Giudizi", "Tecnici", "Altro"};
    const int counts[] = {7, 11, 1, 9, 16, 13};
    for (int s = 0; s < sections.size(); ++s) {
        page.fields.push_back({"lbl" + sections[s] + "0", sections[s]});
        for (int k = 1; k <= counts[s]; ++k) {
            const bool hidden = k % 5 == 0;
            if (sections[s] == "Altro" && (k == 8 || k == 11)) {
                page.fields.push_back({QString("chkAltro%1").arg(k), "Lent \"out\""});
                page.fields.push_back({QString("bAltro%1").arg(k), k == 8 ? "X" : ""});
                continue;
            }
            page.fields.push_back({QString("lbl%1%2").arg(sections[s]).arg(k),
                                   hidden ? "" : "Caption <" + QString::number(k) + ">"});
            const QString column = (sections[s] == "Altro" && (k == 10 || k == 13))
                                       ? QString("dtAltro%1").arg(k)
                                       : QString("s%1%2").arg(sections[s]).arg(k);
            page.fields.push_back({column, k == 7 ? "Line one\r\nLine <two> & 'three'"
                                                  : QString("Value %1 \u2192 \u0416").arg(k)});
        }
    }
    for (int kind = 1; kind <= kListKinds; ++kind) {
        ElementList& list = page.list(kind);
        list.headers = {"Title", "Artist & co", "Length", "-"};
        if (kind == kReviews) continue;  // an empty list still has its heading row
        for (int r = 1; r <= 3; ++r)
            list.rows.push_back({QString("Row <%1>").arg(r),
                                 {"A & B", "3:0" + QString::number(r), ""},
                                 QString("usr\\kupro\\cat\\1\\file%1.jpg").arg(r)});
    }
    return page;
}

class ShippedTemplates : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedTemplates, HaveTheirFilesAndDeclareWindows1252) {
    const QString folder = kFresh + "/tpl/" + GetParam() + "/";
    for (const char* file : {"index.htm", "preview.jpg", "trovex2.gif"})
        EXPECT_TRUE(QFile::exists(folder + file)) << file;
    // The preview is a real picture of the size the export window shows.
    const QImage preview(folder + "preview.jpg");
    EXPECT_EQ(preview.size(), QSize(220, 165));
    EXPECT_FALSE(QImage(folder + "trovex2.gif").isNull());
    const QString text = TemplateText(GetParam());
    EXPECT_TRUE(text.startsWith("<!DOCTYPE html>\r\n"));
    EXPECT_TRUE(text.contains("<meta charset=\"windows-1252\">"));
}

TEST_P(ShippedTemplates, UseEveryKindOfPlaceholder) {
    const QStringList lines = SplitLines(TemplateText(GetParam()));
    QStringList lists;
    for (const QString& line : lines)
        if (ListPlaceholderKind(line)) lists << line;
    lists.sort();
    EXPECT_EQ(lists, (QStringList{"%%CRI%%", "%%ELE%%", "%%IMG%%", "%%SND%%", "%%VID%%"}));
    const QString text = lines.join('\n');
    for (const char* pattern :
         {"%lblDescrizione1%", "%sMain1%", "%sDescrizione7%", "%dtAltro10%", "%chkAltro8%", "%bAltro8%",
          "%chkAltro11%", "%bAltro11%", "%lblTecnici16%", "%sTecnici16%", "%lblGiudizi9%", "%sAggiunte1%",
          "%lblFilmati0%", "trovex2.gif"})
        EXPECT_TRUE(text.contains(pattern)) << pattern;
}

// Runs tidy on a page; returns its exit code and its messages.
std::pair<int, QStringList> Tidy(const QString& file) {
    QProcess tidy;
    tidy.start("tidy", {"-q", "-e", "-win1252", file});
    tidy.waitForFinished(30000);
    const QString out = QString::fromLocal8Bit(tidy.readAllStandardError() + tidy.readAllStandardOutput());
    return {tidy.exitCode(), out.split('\n', Qt::SkipEmptyParts)};
}

TEST_P(ShippedTemplates, ExportedPagesAreValidHtml) {
    if (QStandardPaths::findExecutable("tidy").isEmpty()) GTEST_SKIP() << "tidy is not installed";
    // The templates and the rows the export writes are valid HTML5: tidy has nothing to say.
    CardPage empty;  // a card with nothing filled in: every field and list of the template left empty
    // A new card: every caption there, only a title, an author and a description filled in.
    CardPage sparse = SampleCard();
    sparse.title = "Penny Black";
    const QHash<QString, QString> filled = {{"sMain1", "Penny Black"},
                                            {"sDescrizione1", "United Kingdom"},
                                            {"sDescrizione7", "The first adhesive stamp"}};
    for (FieldValue& f : sparse.fields)
        if (!f.name.startsWith("lbl") && !f.name.startsWith("chk")) f.text = filled.value(f.name);
    for (ElementList& list : sparse.lists) list.rows.clear();
    // The sample card's cover and image files exist, so its page shows the cover and the thumbnails.
    QTemporaryDir installation;
    ASSERT_TRUE(QDir(installation.path()).mkpath("usr/kupro/cat/1"));
    for (const char* name : {"cover.jpg", "file1.jpg", "file2.jpg", "file3.jpg"}) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(installation.filePath(QString("usr/kupro/cat/1/") + name), "JPG"));
    }
    for (const CardPage& card : {SampleCard(), empty, sparse}) {
        SCOPED_TRACE(card.title.toStdString());
        QTemporaryDir out;
        const ExportResult r =
            sbHTMLExport(kFresh + "/tpl/" + GetParam() + "/", out.path() + "/", card, installation.path());
        ASSERT_TRUE(r.ok());
        const QString page = PageFolder(out.path() + "/", card.title) + "/index.htm";
        QFile written(page);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString html = frame::fromCp1252(written.readAll());
        const bool withFiles = card.title == SampleCard().title;
        EXPECT_EQ(html.contains("<img class='trovex-cover' src='cover.jpg'"), withFiles);
        EXPECT_EQ(html.count("class='trovex-thumb'"), withFiles ? 3 : 0);
        EXPECT_EQ(QFile::exists(QFileInfo(page).dir().filePath("cover.jpg")), withFiles);
        // scripts/check_print_width.sh prints the sample card's pages: TROVEX2_PAGES keeps them.
        if (const QString keep = qEnvironmentVariable("TROVEX2_PAGES"); !keep.isEmpty() && withFiles) {
            ASSERT_TRUE(testsupport::CopyTree(QFileInfo(page).absolutePath(), keep + "/" + GetParam()));
        }
        const auto [code, messages] = Tidy(page);
        EXPECT_EQ(code, 0) << messages.join('\n').toStdString();  // 1: warnings, 2: errors
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fresh, ShippedTemplates, ::testing::Values("Light", "Dark", "Printable"));

}  // namespace
