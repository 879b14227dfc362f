// The HTML page made from any template and any card: card texts never become markup, the page
// holds only what its code page can carry, and no file outside the installation is ever linked.
//
// Input, in parts separated by NUL bytes: the template (Windows-1252), then field names and texts in
// turns, where a part beginning with 0x01 starts a row of the list its second byte picks (item text,
// then the rest of the part as its stored path).

#include <unistd.h>

#include <QDir>
#include <QFile>

#include "FuzzTargets.h"
#include "frame/Cp1252.h"
#include "output/html/PageRender.h"
#include "output/html/PageText.h"

namespace fuzz {
namespace {

using namespace output::html;

// An installation folder with one picture inside and one beside it, made once per process.
const QString& Installation() {
    static const QString root = [] {
        const QString base = QStringLiteral("%1/trovex2-fuzz-html-%2")
                                 .arg(QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath())
                                 .arg(qint64(::getpid()));
        QDir().mkpath(base + QStringLiteral("/inst/img"));
        QFile(base + QStringLiteral("/inst/img/a b.jpg")).open(QIODevice::WriteOnly);
        QFile(base + QStringLiteral("/outside.jpg")).open(QIODevice::WriteOnly);
        return base + QStringLiteral("/inst");
    }();
    return root;
}

bool IsUnreservedOrEscape(QChar c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '%';
}

}  // namespace

int HtmlPage(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    const QString templateText = frame::fromCp1252(parts.value(0));
    const QStringList templateLines = SplitLines(templateText);

    CardPage page;
    page.title = frame::fromCp1252(parts.value(1));
    for (qsizetype i = 2; i < parts.size(); ++i) {
        const QByteArray& part = parts[i];
        if (part.size() >= 2 && part[0] == '\x01') {
            ListRow row;
            const QByteArray rest = part.mid(2);
            row.text = QString::fromUtf8(rest.left(rest.size() / 2));
            row.storedPath = QString::fromUtf8(rest.mid(rest.size() / 2));
            row.subItems << row.text << row.storedPath;
            page.list(1 + uint8_t(part[1]) % kListKinds).rows.push_back(row);
        } else if (i + 1 < parts.size()) {
            page.fields.push_back({frame::fromCp1252(part), QString::fromUtf8(parts[i + 1])});
            ++i;
        }
    }

    const RenderedPage out = RenderPage(
        templateLines, page, [](const QString& stored) { return LocateStoredFile(Installation(), stored); });

    bool hasListLine = false;
    for (const QString& line : templateLines) hasListLine = hasListLine || ListPlaceholderKind(line) != 0;
    const QString all = out.lines.join(QStringLiteral("\r\n"));
    if (!hasListLine && !templateText.contains(QLatin1Char('<')))
        FUZZ_CHECK(!all.contains(QLatin1Char('<')));  // no card text became markup
    // The page is written in Windows-1252: everything in it must survive that.
    FUZZ_CHECK(frame::fromCp1252(frame::toCp1252(all)) == all ||
               templateText != frame::fromCp1252(frame::toCp1252(templateText)));

    for (const FileCopy& copy : out.copies) {
        FUZZ_CHECK(copy.source.startsWith(Installation() + QLatin1Char('/')));
        FUZZ_CHECK(!copy.fileName.contains(QLatin1Char('/')) && !copy.fileName.contains(QLatin1Char('\\')));
    }
    for (const FieldValue& f : page.fields) {
        const QString escaped = EscapeHtml(f.text);
        FUZZ_CHECK(!escaped.contains(QLatin1Char('<')) && !escaped.contains(QLatin1Char('>')) &&
                   !escaped.contains(QLatin1Char('"')) && !escaped.contains(QLatin1Char('\'')));
        FUZZ_CHECK(frame::fromCp1252(frame::toCp1252(escaped)) == escaped);
    }
    const QString folder = CleanTitle(page.title);
    FUZZ_CHECK(!folder.contains(QLatin1Char('/')) && !folder.contains(QLatin1Char('\\')));
    FUZZ_CHECK(folder != QLatin1String(".") && folder != QLatin1String(".."));
    for (const ListRow& row : page.list(1).rows)
        for (QChar c : LinkTarget(row.storedPath)) FUZZ_CHECK(IsUnreservedOrEscape(c));
    return 0;
}

}  // namespace fuzz
