/*
 * Turns the stored paths of cards and settings (lower case, backslashes, often relative) into
 * paths this platform can open, and back for display. NativePath swaps the separators, anchors
 * relative paths at the installation folder and hands the result to ResolvePath, which matches
 * each component's case against what is on disk. JoinPath is the joining rule all of them use.
 */
#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "Folders.h"

namespace frame {

QString ResolvePath(const QString& path) {
    // A path that exists as written, or an empty one, is returned untouched, so the directory
    // listings below run only for paths that miss.
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const bool absolute = path.startsWith('/');
    const QStringList parts = path.split('/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString next = current.isEmpty() ? part : JoinPath(current, part);
        // Trace "/data/Foto/x.JPG" with "/data/foto/x.jpg" on disk: "data" exists, "Foto" does
        // not, so /data is listed and its first case-insensitive match "foto" is taken, then the
        // same for "x.JPG"; "." and ".." are never looked up.
        if (part != "." && part != ".." && !QFileInfo::exists(next)) {
            const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
            QString found;
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
            if (found.isEmpty()) {
                // Nothing matches: keep the rest as given.
                QStringList rest = parts.mid(i);
                return current.isEmpty() ? rest.join('/') : JoinPath(current, rest.join('/'));
            }
            next = current.isEmpty() ? found : JoinPath(current, found);
        }
        current = next;
    }
    // Splitting dropped the trailing separator, so it is put back and a folder path stays a folder
    // path.
    if (path.endsWith('/') && !current.endsWith('/')) current += '/';
    return current;
}

QString NativePath(const QString& storedPath) {
    QString p = storedPath;
    p.replace('\\', '/');
    if (p.isEmpty()) return p;
    // Example: "cat1\foto.jpg" becomes the installation folder joined with "cat1/foto.jpg" before
    // its case is resolved.
    if (!p.startsWith('/')) p = JoinPath(folders().installation, p);
    return ResolvePath(p);
}

QString ShownPath(const QString& storedPath) {
    QString p = storedPath;
    return p.replace('\\', '/');
}

QString StoredPathText(const QString& shownPath) {
    QString p = shownPath;
    return p.replace('/', '\\');
}

bool StaysInsideFolder(const QString& name) {
    QString n = name;
    n.replace('\\', '/');
    // A leading slash or a drive letter such as "c:" makes the name absolute; otherwise a ".."
    // part, as in "a\..\..\x", could climb out.
    if (n.startsWith('/') || (n.size() >= 2 && n[1] == ':')) return false;
    const QStringList parts = n.split('/');
    return !parts.contains(QStringLiteral(".."));
}

QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    if (folder.endsWith('/')) return folder + name;
    return folder + '/' + name;
}

}  // namespace frame
