#include "LocalDatabase.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <string_view>

#include "frame/Cp1252.h"

namespace cddb {

const QStringList& LocalCategoryOrder() {
    static const QStringList order = {"blues", "country", "classical", "data", "folk",      "jazz",
                                      "misc",  "newage",  "reggae",    "rock", "soundtrack"};
    return order;
}

// Two hexadecimal digits and nothing else: the number conversion alone would also take " f" or "+f".
static int HexByte(QStringView two) {
    if (two.size() != 2) return -1;
    int value = 0;
    for (QChar c : two) {
        const int digit = c.unicode() < 128 ? QStringLiteral("0123456789abcdef").indexOf(c.toLower()) : -1;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

QString FindRangeFile(const QString& categoryFolder, const QString& discId) {
    const int key = HexByte(QStringView(discId).left(2));
    if (key < 0) return {};
    const QStringList names = QDir(categoryFolder).entryList(QDir::Files, QDir::Name);
    QString found;
    for (const QString& name : names) {
        if (name.size() != 6 || name.mid(2, 2).compare(QLatin1String("to"), Qt::CaseInsensitive) != 0)
            continue;
        const int from = HexByte(QStringView(name).left(2));
        const int to = HexByte(QStringView(name).right(2));
        if (from >= 0 && to >= 0 && from <= key && key <= to) found = name;
    }
    return found;
}

namespace {

// One line of the file without its line feed and trailing blanks (a carriage return counts as blank).
std::string_view TrimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

bool Contains(std::string_view line, std::string_view what) {
    return line.find(what) != std::string_view::npos;
}

QString Text(std::string_view bytes) {
    return frame::fromCp1252(bytes.data(), qsizetype(bytes.size()));
}

}  // namespace

LocalEntry FindLocalEntry(const char* data, qsizetype size, const QString& category, const QString& discId) {
    LocalEntry entry;
    if (!data || size <= 0 || discId.isEmpty()) return entry;
    const std::string_view file(data, size_t(size));
    const QByteArray idBytes = discId.toLatin1();
    const std::string_view id(idBytes.constData(), size_t(idBytes.size()));

    // The search starts at the second line of the file.
    const size_t firstBreak = file.find('\n');
    if (firstBreak == std::string_view::npos) return entry;
    // memmem: the C library's substring search, much faster than a plain scan on files of hex digits.
    const char* from = file.data() + firstBreak + 1;
    const void* found = ::memmem(from, file.size() - firstBreak - 1, id.data(), id.size());
    if (!found) return entry;
    const size_t hit = size_t(static_cast<const char*>(found) - file.data());
    entry.found = true;

    // From the identifier's line on: DTITLE lines make the match line, the following lines up to and
    // including the first PLAYORDER= line make the entry text.
    size_t lineStart = file.rfind('\n', hit) + 1;  // the first line break lies before the hit
    QString match;
    QString text;
    for (bool idLine = true;; idLine = false) {
        size_t lineEnd = file.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = file.size();
        const std::string_view line = TrimmedLine(file.substr(lineStart, lineEnd - lineStart));
        if (!idLine) {
            text += Text(line) + QLatin1String("\r\n");
            if (Contains(line, "PLAYORDER=")) break;
        }
        if (Contains(line, "DTITLE=")) {
            // A long title continued on further DTITLE lines extends the first one's match line.
            const QString title = Text(line.size() > 7 ? line.substr(7) : std::string_view());
            match += match.isEmpty() ? category + ' ' + discId + ' ' + title : title;
        }
        if (lineEnd >= file.size()) break;
        lineStart = lineEnd + 1;
    }
    entry.matchLine = match;
    entry.entryText = text + '.';
    return entry;
}

LocalEntry FindLocalEntryInFile(const QString& path, const QString& category, const QString& discId) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const qint64 size = file.size();
    if (size <= 0) return {};
    if (const uchar* mapped = file.map(0, size))
        return FindLocalEntry(reinterpret_cast<const char*>(mapped), size, category, discId);
    const QByteArray bytes = file.readAll();  // a file that cannot be mapped (a pipe, a special file)
    return FindLocalEntry(bytes.constData(), bytes.size(), category, discId);
}

QString CategoryFolderPath(const QString& databaseFolder, const QString& category) {
    const QDir dir(databaseFolder);
    if (dir.exists(category)) return dir.filePath(category);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name.compare(category, Qt::CaseInsensitive) == 0) return dir.filePath(name);
    return dir.filePath(category);
}

QString LocalQueryAnswer(const QString& databaseFolder, const QString& discId) {
    QStringList lines;
    for (const QString& category : LocalCategoryOrder()) {
        const QString folder = CategoryFolderPath(databaseFolder, category);
        const QString name = FindRangeFile(folder, discId);
        if (name.isEmpty()) continue;
        const LocalEntry entry = FindLocalEntryInFile(QDir(folder).filePath(name), category, discId);
        if (!entry.matchLine.isEmpty()) lines << entry.matchLine;
    }
    if (lines.isEmpty()) return QStringLiteral("202 No match for disc ID ") + discId + '.';
    if (lines.size() == 1) return QStringLiteral("200 ") + lines.first() + QStringLiteral("\r\n");
    return QStringLiteral("210 Found exact matches, list follows (until terminating `.')\r\n") +
           lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n.");
}

QString LocalReadAnswer(const QString& databaseFolder, const QString& category, const QString& discId) {
    const QString folder = CategoryFolderPath(databaseFolder, category);
    const QString name = FindRangeFile(folder, discId);
    if (name.isEmpty()) return {};
    const LocalEntry entry = FindLocalEntryInFile(QDir(folder).filePath(name), category, discId);
    if (!entry.found) return {};
    return QStringLiteral("210 ") + category + ' ' + discId +
           QStringLiteral(" CD database entry follows (until terminating `.')\r\n") + entry.entryText;
}

}  // namespace cddb
