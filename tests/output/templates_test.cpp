// The templates of a fresh installation: their files, the character set they declare, every kind of
// placeholder, and pages exported from them that an HTML checker (tidy) finds free of errors.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
    // Warnings come only from the markup of the list rows the export writes: the cell attributes and
    // the font tag, and a heading cell left empty when the list has no caption for a column.
    static const QRegularExpression allowed(
        R"re(attribute "(align|valign)" not allowed for HTML5|<font> element removed from HTML5|trimming empty <(font|strong)>)re");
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
    for (const CardPage& card : {SampleCard(), empty, sparse}) {
        SCOPED_TRACE(card.title.toStdString());
        QTemporaryDir out;
        const ExportResult r =
            sbHTMLExport(kFresh + "/tpl/" + GetParam() + "/", out.path() + "/", card, kFresh);
        ASSERT_TRUE(r.ok());
        const QString page = PageFolder(out.path() + "/", card.title) + "/index.htm";
        const auto [code, messages] = Tidy(page);
        EXPECT_LT(code, 2) << messages.join('\n').toStdString();  // 2: errors
        for (const QString& m : messages) EXPECT_TRUE(allowed.match(m).hasMatch()) << m.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fresh, ShippedTemplates, ::testing::Values("Light", "Dark", "Printable"));

}  // namespace
