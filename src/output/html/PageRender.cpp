#include "PageRender.h"

#include <QDir>
#include <QFileInfo>

#include "PageText.h"
#include "frame/Paths.h"

namespace output::html {

namespace {

const QString kRowStart = QStringLiteral("<tr class='trovex'>");
const QString kRowEnd = QStringLiteral("</tr>");
const QString kHeadingCell = QStringLiteral("<td align='center' valign='top'><strong><font color='#666666'>");
const QString kHeadingCellEnd = QStringLiteral("</font></strong></td>");
const QString kFirstCell = QStringLiteral("<td align='left' valign='top'>");
const QString kCell = QStringLiteral("<td align='center' valign='top'>");
const QString kCellEnd = QStringLiteral("</td>");

bool HasFileLinks(int kind) {
    return kind == kImages || kind == kSounds || kind == kFilms;
}

// The stored path's part after its last backslash (or slash).
QString StoredFileName(const QString& storedPath) {
    const qsizetype cut =
        std::max(storedPath.lastIndexOf(QLatin1Char('\\')), storedPath.lastIndexOf(QLatin1Char('/')));
    return storedPath.mid(cut + 1);
}

void AppendList(RenderedPage& out, int kind, const ElementList& list, const FileLocator& locate) {
    out.lines << kRowStart;
    for (int c = 0; c < 4; ++c)
        out.lines << kHeadingCell << EscapeHtml(list.headers.value(c)) << kHeadingCellEnd;
    out.lines << kRowEnd;
    for (const ListRow& row : list.rows) {
        out.lines << kRowStart << kFirstCell;
        QString source;
        const QString name = StoredFileName(row.storedPath);
        if (HasFileLinks(kind) && !name.isEmpty() && locate) source = locate(row.storedPath);
        if (!source.isEmpty()) {
            out.lines << QStringLiteral("<a href='%1'>%2</a>").arg(LinkTarget(name), EscapeHtml(row.text));
            out.copies.push_back({source, name});
        } else {
            out.lines << EscapeHtml(row.text);
        }
        out.lines << kCellEnd;
        for (int c = 0; c < 3; ++c) out.lines << kCell << EscapeHtml(row.subItems.value(c)) << kCellEnd;
        out.lines << kRowEnd;
    }
}

}  // namespace

QString LocateStoredFile(const QString& installationFolder, const QString& storedPath) {
    QString relative = storedPath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An absolute path (or one with a drive letter) was never taken into the installation.
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) ||
        (relative.size() > 1 && relative[1] == QLatin1Char(':')))
        return {};
    const QString file = frame::ResolvePath(frame::JoinPath(installationFolder, relative));
    const QFileInfo info(file);
    if (!info.isFile()) return {};
    const QString base = QFileInfo(installationFolder).canonicalFilePath();
    const QString canonical = info.canonicalFilePath();
    if (base.isEmpty() || !canonical.startsWith(base + QLatin1Char('/'))) return {};
    return file;
}

int ListPlaceholderKind(const QString& line) {
    if (line == QLatin1String("%%ELE%%")) return kElements;
    if (line == QLatin1String("%%CRI%%")) return kReviews;
    if (line == QLatin1String("%%IMG%%")) return kImages;
    if (line == QLatin1String("%%SND%%")) return kSounds;
    if (line == QLatin1String("%%VID%%")) return kFilms;
    return 0;
}

RenderedPage RenderPage(const QStringList& templateLines, const CardPage& page, const FileLocator& locate) {
    // Each value is escaped once, not once per line.
    std::vector<std::pair<QString, QString>> replacements;
    replacements.reserve(page.fields.size());
    for (const FieldValue& f : page.fields)
        if (!f.name.isEmpty())
            replacements.emplace_back(QLatin1Char('%') + f.name + QLatin1Char('%'), EscapeHtml(f.text));

    RenderedPage out;
    for (const QString& templateLine : templateLines) {
        if (const int kind = ListPlaceholderKind(templateLine)) {
            AppendList(out, kind, page.list(kind), locate);
            continue;
        }
        QString line = templateLine;
        for (const auto& [placeholder, value] : replacements) {
            if (!line.contains(QLatin1Char('%'))) break;
            line.replace(placeholder, value, Qt::CaseSensitive);
        }
        out.lines << line;
    }
    return out;
}

}  // namespace output::html
