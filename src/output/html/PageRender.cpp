#include "PageRender.h"

#include <QDir>
#include <QFileInfo>
#include <QVector>

#include "PageText.h"
#include "frame/Paths.h"

namespace output::html {

namespace {

const QString kRowStart = QStringLiteral("<tr class='trovex'>");
const QString kHeadingRowStart = QStringLiteral("<tr class='trovex heading'>");
const QString kRowEnd = QStringLiteral("</tr>");
const QString kHeadingCell = QStringLiteral("<th>");
const QString kHeadingCellEnd = QStringLiteral("</th>");
const QString kFirstCell = QStringLiteral("<td class='trovex-first'>");
const QString kCell = QStringLiteral("<td class='trovex-sub'>");
const QString kCellEnd = QStringLiteral("</td>");
const QString kHidden = QStringLiteral("-");

bool HasFileLinks(int kind) {
    return kind == kImages || kind == kSounds || kind == kFilms;
}

// The stored path's part after its last backslash (or slash).
QString StoredFileName(const QString& storedPath) {
    const qsizetype cut =
        std::max(storedPath.lastIndexOf(QLatin1Char('\\')), storedPath.lastIndexOf(QLatin1Char('/')));
    return storedPath.mid(cut + 1);
}

// The copy of a card's file beside the page and its name there, or an empty name when the stored path
// names no file of the installation.
QString CopyBeside(RenderedPage& out, const QString& storedPath, const FileLocator& locate) {
    const QString name = StoredFileName(storedPath);
    if (name.isEmpty() || !locate) return QString();
    const QString source = locate(storedPath);
    if (source.isEmpty()) return QString();
    out.copies.push_back({source, name});
    return name;
}

void AppendList(RenderedPage& out, int kind, const ElementList& list, const FileLocator& locate) {
    // A column the category hides ("-" as its caption) is left out of the table.
    QVector<int> shown;
    for (int c = 0; c < 4; ++c)
        if (list.headers.value(c) != kHidden) shown << c;
    out.lines << kHeadingRowStart;
    for (int c : shown) out.lines << kHeadingCell << EscapeHtml(list.headers.value(c)) << kHeadingCellEnd;
    out.lines << kRowEnd;
    for (const ListRow& row : list.rows) {
        out.lines << kRowStart;
        for (int c : shown) {
            if (c > 0) {
                out.lines << kCell << EscapeHtml(row.subItems.value(c - 1)) << kCellEnd;
                continue;
            }
            out.lines << kFirstCell;
            const QString name = HasFileLinks(kind) ? CopyBeside(out, row.storedPath, locate) : QString();
            if (!name.isEmpty())
                out.lines
                    << QStringLiteral("<a href='%1'>%2</a>").arg(LinkTarget(name), EscapeHtml(row.text));
            else
                out.lines << EscapeHtml(row.text);
            out.lines << kCellEnd;
        }
        out.lines << kRowEnd;
    }
}

// The image rows whose files exist, as thumbnails that link to the picture, with the row's text as
// the caption.
void AppendThumbnails(RenderedPage& out, const ElementList& images, const FileLocator& locate) {
    for (const ListRow& row : images.rows) {
        const QString name = CopyBeside(out, row.storedPath, locate);
        if (name.isEmpty()) continue;
        const QString target = LinkTarget(name), text = EscapeHtml(row.text);
        out.lines << QStringLiteral(
                         "<figure class='trovex-thumb'><a href='%1'><img src='%1' alt='%2'></a><figcaption>%2"
                         "</figcaption></figure>")
                         .arg(target, text);
    }
}

// The card's main picture as an <img> element, its file copied beside the page; nothing when the card
// has no picture of the installation.
QString MainPicture(RenderedPage& out, const CardPage& page, const FileLocator& locate) {
    QString stored, title;
    for (const FieldValue& f : page.fields) {
        if (f.name == QLatin1String("sMain2")) stored = f.text;
        if (f.name == QLatin1String("sMain1")) title = f.text;
    }
    const QString name = CopyBeside(out, stored.trimmed(), locate);
    if (name.isEmpty()) return QString();
    return QStringLiteral("<img class='trovex-cover' src='%1' alt='%2'>")
        .arg(LinkTarget(name), EscapeHtml(title));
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

bool IsThumbnailsPlaceholder(const QString& line) {
    return line == kThumbnailsPlaceholder;
}

RenderedPage RenderPage(const QStringList& templateLines, const CardPage& page, const FileLocator& locate) {
    // Each value is escaped once, not once per line.
    std::vector<std::pair<QString, QString>> replacements;
    replacements.reserve(page.fields.size());
    for (const FieldValue& f : page.fields)
        if (!f.name.isEmpty())
            replacements.emplace_back(QLatin1Char('%') + f.name + QLatin1Char('%'), EscapeHtml(f.text));

    RenderedPage out;
    // The main picture is looked for (and copied) only when the template shows it.
    bool pictureLooked = false;
    QString picture;
    for (const QString& templateLine : templateLines) {
        if (const int kind = ListPlaceholderKind(templateLine)) {
            AppendList(out, kind, page.list(kind), locate);
            continue;
        }
        if (IsThumbnailsPlaceholder(templateLine)) {
            AppendThumbnails(out, page.list(kImages), locate);
            continue;
        }
        QString line = templateLine;
        if (line.contains(kMainPicturePlaceholder)) {
            if (!pictureLooked) picture = MainPicture(out, page, locate);
            pictureLooked = true;
            line.replace(kMainPicturePlaceholder, picture);
        }
        for (const auto& [placeholder, value] : replacements) {
            if (!line.contains(QLatin1Char('%'))) break;
            line.replace(placeholder, value, Qt::CaseSensitive);
        }
        out.lines << line;
    }
    return out;
}

}  // namespace output::html
