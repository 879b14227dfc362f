// The page made from a template and a card's texts, without files: the page folder's name, the
// field and list placeholders, the rows of the element lists, links and escaping.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "output/html/CardPage.h"
#include "output/html/PageRender.h"
#include "output/html/PageText.h"

using namespace output::html;

namespace {

struct TitleCase {
    const char* title;
    const char* folder;
};

TEST(HtmlPage, CleanTitle) {
    const TitleCase cases[] = {
        {"Rock & Roll: Live / 1999", "Rock_&_Roll_Live_1999"},
        {"  The Wall - Part 1  ", "The_Wall_Part_1"},
        {"Three   spaces", "Three__spaces"},
        {"???", ""},
        {"a*b@c?d>e<f^g+h,i:j;k-l\\m/n", "abcdefghijklmn"},
        {"It's \"quoted\" & fine.", "It's_\"quoted\"_&_fine."},
        {"Vol. 2", "Vol._2"},
        // Only dots would name the destination or its parent: the page goes into the destination.
        {".", ""},
        {"..", ""},
        {" ... ", ""},
        {"../..", ""},
        {"\\..\\", ""},
        {"..a", "..a"},
        {"", ""},
    };
    for (const TitleCase& c : cases)
        EXPECT_EQ(CleanTitle(QString::fromUtf8(c.title)), QString::fromUtf8(c.folder)) << c.title;
}

TEST(HtmlPage, CleanTitleGivesANameTheFileSystemTakes) {
    // Control characters (a NUL cut the name short, a line break made a folder no one can type).
    EXPECT_EQ(CleanTitle(QStringLiteral("a") + QChar(0) + "b\tc\r\nd\x1b" + QChar(0x85) + "e"), "abcde");
    // At most 255 bytes: 300 letters, 200 Greek letters of two bytes each, emoji of four bytes.
    EXPECT_EQ(CleanTitle(QString(300, 'x')), QString(255, 'x'));
    EXPECT_EQ(CleanTitle(QString(200, QChar(0x03B1))), QString(127, QChar(0x03B1)));
    QString emoji;
    for (int i = 0; i < 100; ++i) emoji += QString::fromUcs4(U"\U0001F3B5", 1);
    const QString cut = CleanTitle(emoji);
    EXPECT_EQ(cut.size(), 63 * 2);  // whole characters only: 63 of 4 bytes
    EXPECT_TRUE(cut.back().isLowSurrogate());
}

TEST(HtmlPage, EscapesCardTextsButKeepsTheTemplatesMarkup) {
    EXPECT_EQ(EscapeHtml("<Untitled>"), "&lt;Untitled&gt;");
    EXPECT_EQ(EscapeHtml("Tom & Jerry's \"Best\""), "Tom &amp; Jerry&#39;s &quot;Best&quot;");
    EXPECT_EQ(EscapeHtml(QString::fromUtf8("Caf\u00e9 \u20ac5")), QString::fromUtf8("Caf\u00e9 \u20ac5"));
    // Characters the Windows-1252 page cannot hold survive as character references.
    EXPECT_EQ(EscapeHtml(QString::fromUtf8("\u0416\u0438\u0432\u0430\u0433\u043e")),
              "&#1046;&#1080;&#1074;&#1072;&#1075;&#1086;");
    EXPECT_EQ(EscapeHtml(QString::fromUtf8("\U0001F3B5")), "&#127925;");
    EXPECT_EQ(EscapeHtml("one\ntwo\r\nthree\rfour"), "one\r\ntwo\r\nthree\r\nfour");
    // A percent sign never forms a placeholder; a tab stays; other control characters (which a
    // browser drops, or reads as Windows-1252 letters) show as the replacement character.
    EXPECT_EQ(EscapeHtml("100% %sMain1%"), "100&#37; &#37;sMain1&#37;");
    EXPECT_EQ(EscapeHtml("a\tb"), "a\tb");
    EXPECT_EQ(EscapeHtml(QStringLiteral("a") + QChar(0) + "b\x1b" + QChar(0x80) + QChar(0x81) + "c"),
              "a&#65533;b&#65533;&#65533;&#65533;c");

    CardPage page;
    page.fields = {{"sMain1", "<Untitled> & \"more\""}};
    const RenderedPage out = RenderPage({"<h1 class='t'>%sMain1%</h1>"}, page, {});
    EXPECT_EQ(out.lines, QStringList{"<h1 class='t'>&lt;Untitled&gt; &amp; &quot;more&quot;</h1>"});
}

TEST(HtmlPage, SplitsTemplateLinesOfAnyLineEnd) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), QStringList{});
}

CardPage SampleFields() {
    CardPage page;
    page.fields = {
        {"lblMain1", "Title"},      {"sMain1", "Abbey Road"},  {"lblGiudizi7", ""},
        {"sGiudizi7", "hidden 7"},  {"chkAltro8", "Lent out"}, {"bAltro8", "X"},
        {"chkAltro11", "Borrowed"}, {"bAltro11", ""},          {"dtAltro10", "24/12/2026"},
    };
    return page;
}

TEST(HtmlPage, FieldPlaceholders) {
    const struct {
        const char* line;
        const char* page;
    } cases[] = {
        {"%lblMain1%: %sMain1%", "Title: Abbey Road"},
        {"%smain1% %SMAIN1%", "%smain1% %SMAIN1%"},          // placeholders are case-sensitive
        {"[%lblGiudizi7%] [%sGiudizi7%]", "[] [hidden 7]"},  // hidden fields are replaced too
        {"%chkAltro8% %bAltro8%|%chkAltro11% %bAltro11%|", "Lent out X|Borrowed |"},
        {"due %dtAltro10%", "due 24/12/2026"},
        {"%nothing% 100% %sMain1", "%nothing% 100% %sMain1"},
        {" %%ELE%%", " %%ELE%%"},  // not alone on its line: written unchanged
        {"%%ELE%% ", "%%ELE%% "},
        {"%%ele%%", "%%ele%%"},
    };
    const CardPage page = SampleFields();
    for (const auto& c : cases) {
        const RenderedPage out = RenderPage({c.line}, page, {});
        EXPECT_EQ(out.lines, QStringList{c.page}) << c.line;
    }
}

TEST(HtmlPage, ATypedPlaceholderStaysText) {
    // A value that looks like a placeholder is what the user typed: it is never replaced, whichever
    // control comes first.
    CardPage page;
    page.fields = {{"sMain1", "see %sMain2% 100%"}, {"sMain2", "cover.jpg"}};
    EXPECT_EQ(RenderPage({"%sMain1%"}, page, {}).lines, QStringList{"see &#37;sMain2&#37; 100&#37;"});
    std::swap(page.fields[0], page.fields[1]);
    EXPECT_EQ(RenderPage({"%sMain1%"}, page, {}).lines, QStringList{"see &#37;sMain2&#37; 100&#37;"});
    // The template's own text is replaced step by step as before.
    EXPECT_EQ(RenderPage({"%sMain2% %sMain1%"}, page, {}).lines,
              QStringList{"cover.jpg see &#37;sMain2&#37; 100&#37;"});
}

// The heading row of the captions shown (a hidden column, "-", has none).
QStringList HeadingRow(const QStringList& headers) {
    QStringList lines{"<tr class='trovex heading'>"};
    for (const QString& h : headers)
        if (h != "-") lines << "<th>" << h << "</th>";
    return lines << "</tr>";
}

// The card's main picture and the thumbnails of its images: copied beside the page and shown, and
// nothing at all where there is no file.
TEST(HtmlPage, TheMainPictureAndTheThumbnailsShowTheCopiedFiles) {
    QTemporaryDir dir;
    const QString installation = dir.filePath("inst");
    ASSERT_TRUE(QDir(installation).mkpath("usr/kupro/cat/1"));
    for (const char* f : {"inst/usr/kupro/cat/1/Front Cover.jpg", "inst/usr/kupro/cat/1/back.png"}) {
        QFile file(dir.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto locate = [&](const QString& stored) { return LocateStoredFile(installation, stored); };
    CardPage page;
    page.fields = {{"sMain1", "Abbey <Road>"}, {"sMain2", "usr\\kupro\\cat\\1\\Front Cover.jpg"}};
    page.list(kImages).rows = {{"Back & sleeve", {"", "", ""}, "usr\\kupro\\cat\\1\\back.png"},
                               {"Lost", {"", "", ""}, "usr\\kupro\\cat\\1\\lost.png"}};

    const RenderedPage out =
        RenderPage({"<div>%imgMain%</div>", "<div>", "%%THUMBS%%", "</div>"}, page, locate);
    EXPECT_EQ(
        out.lines,
        (QStringList{"<div><img class='trovex-cover' src='Front%20Cover.jpg' alt='Abbey &lt;Road&gt;'></div>",
                     "<div>",
                     "<figure class='trovex-thumb'><a href='back.png'><img src='back.png' alt='Back &amp; "
                     "sleeve'></a><figcaption>Back &amp; sleeve</figcaption></figure>",
                     "</div>"}));
    ASSERT_EQ(out.copies.size(), 2u);
    EXPECT_EQ(out.copies[0].fileName, "Front Cover.jpg");
    EXPECT_EQ(out.copies[1].fileName, "back.png");

    // No picture (or one that is not there): the placeholder leaves nothing, and nothing is copied.
    page.fields[1].text = "usr\\kupro\\cat\\1\\gone.jpg";
    page.list(kImages).rows.clear();
    const RenderedPage bare = RenderPage({"<div>%imgMain%</div>", "%%THUMBS%%"}, page, locate);
    EXPECT_EQ(bare.lines, QStringList{"<div></div>"});
    EXPECT_TRUE(bare.copies.empty());
}

TEST(HtmlPage, AnEmptyListStillGivesItsHeadingRow) {
    CardPage page;
    page.list(kReviews).headers = {"Source", "Author", "Date", "-"};
    const RenderedPage out = RenderPage({"<table>", "%%CRI%%", "</table>"}, page, {});
    QStringList expected{"<table>"};
    expected << HeadingRow({"Source", "Author", "Date", "-"}) << "</table>";
    EXPECT_EQ(out.lines, expected);
    EXPECT_TRUE(out.copies.empty());
}

TEST(HtmlPage, ListRowsWithLinksOnlyForFilesThatExist) {
    QTemporaryDir dir;
    const QString installation = dir.filePath("inst");
    ASSERT_TRUE(QDir(installation).mkpath("usr/kupro/cat/1/a"));
    ASSERT_TRUE(QDir(installation).mkpath("usr/kupro/cat/1/b"));
    for (const char* f :
         {"inst/usr/kupro/cat/1/Cover Art.JPG", "inst/usr/kupro/cat/1/a/same.jpg",
          "inst/usr/kupro/cat/1/b/same.jpg", "inst/usr/kupro/cat/1/track.mp3", "outside.jpg"}) {
        QFile file(dir.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto locate = [&](const QString& stored) { return LocateStoredFile(installation, stored); };

    CardPage page;
    page.list(kImages).headers = {"Caption", "Subject", "Date", "-"};
    page.list(kImages).rows = {
        {"Front <1>",
         {"cover", "2020", ""},
         "usr\\kupro\\cat\\1\\cover art.jpg"},  // found without regard to case
        {"Missing", {"", "", ""}, "usr\\kupro\\cat\\1\\missing.jpg"},
        {"No file", {"", "", ""}, ""},
        {"Absolute", {"", "", ""}, dir.filePath("outside.jpg")},
        {"Climbing out", {"", "", ""}, "usr\\..\\..\\outside.jpg"},
        {"First", {"", "", ""}, "usr\\kupro\\cat\\1\\a\\same.jpg"},
        {"Second", {"", "", ""}, "usr\\kupro\\cat\\1\\b\\same.jpg"},
    };
    page.list(kElements).rows = {{"Come Together", {"Lennon", "4:20", "1"}, "usr\\kupro\\cat\\1\\track.mp3"}};

    const RenderedPage images = RenderPage({"%%IMG%%"}, page, locate);
    QStringList expected = HeadingRow({"Caption", "Subject", "Date", "-"});
    auto row = [&](const QString& first, const QStringList& subs) {
        expected << "<tr class='trovex'>"
                 << "<td class='trovex-first'>" << first << "</td>";
        for (const QString& s : subs) expected << "<td class='trovex-sub'>" << s << "</td>";
        expected << "</tr>";
    };
    // The fourth column is hidden ("-"): neither its heading nor its cells are written.
    row("<a href='cover%20art.jpg'>Front &lt;1&gt;</a>", {"cover", "2020"});
    row("Missing", {"", ""});
    row("No file", {"", ""});
    row("Absolute", {"", ""});
    row("Climbing out", {"", ""});
    row("<a href='same.jpg'>First</a>", {"", ""});
    row("<a href='same.jpg'>Second</a>", {"", ""});
    EXPECT_EQ(images.lines, expected);
    ASSERT_EQ(images.copies.size(), 3u);
    EXPECT_EQ(images.copies[0].fileName, "cover art.jpg");
    EXPECT_TRUE(images.copies[0].source.endsWith("usr/kupro/cat/1/Cover Art.JPG"));
    EXPECT_TRUE(images.copies[2].source.endsWith("b/same.jpg"));

    // Elements and reviews never link, even to a file that exists.
    const RenderedPage elements = RenderPage({"%%ELE%%"}, page, locate);
    EXPECT_TRUE(elements.copies.empty());
    EXPECT_TRUE(elements.lines.contains("Come Together"));
}

TEST(HtmlPage, EachListPlaceholderTakesItsOwnList) {
    CardPage page;
    const char* placeholders[] = {"%%ELE%%", "%%CRI%%", "%%IMG%%", "%%VID%%", "%%SND%%"};
    for (int kind = 1; kind <= kListKinds; ++kind) page.list(kind).headers = {QString("list %1").arg(kind)};
    for (int kind = 1; kind <= kListKinds; ++kind) {
        EXPECT_EQ(ListPlaceholderKind(placeholders[kind - 1]), kind);
        const RenderedPage out = RenderPage({placeholders[kind - 1]}, page, {});
        EXPECT_EQ(out.lines.value(2), QString("list %1").arg(kind)) << placeholders[kind - 1];
    }
}

TEST(HtmlPage, CardPageFromTheWindowsTexts) {
    std::array<QStringList, kListKinds> headers;
    std::array<QList<QStringList>, kListKinds> rows;
    headers[kSounds - 1] = {"Title", "Performer", "Length", "-", "-", "Notes", "-", "Sound file"};
    rows[kSounds - 1] << QStringList{"Intro", "Band", "0:42", "x", "y", "z", "w", "cat\\1\\intro.mp3"};
    const CardPage page = CardPageFrom("Live", {{"lblMain1", "Title"}, {"sMain1", "Live"}}, headers, rows);
    EXPECT_EQ(page.title, "Live");
    ASSERT_EQ(page.fields.size(), 2u);
    EXPECT_EQ(page.fields[1].name, "sMain1");
    EXPECT_EQ(page.list(kSounds).headers, (QStringList{"Title", "Performer", "Length", "-"}));
    ASSERT_EQ(page.list(kSounds).rows.size(), 1u);
    const ListRow& r = page.list(kSounds).rows[0];
    EXPECT_EQ(r.text, "Intro");
    EXPECT_EQ(r.subItems, (QStringList{"Band", "0:42", "x"}));
    EXPECT_EQ(r.storedPath, "cat\\1\\intro.mp3");
    EXPECT_EQ(page.list(kElements).headers, (QStringList{"", "", "", ""}));
}

}  // namespace
