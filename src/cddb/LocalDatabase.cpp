#include "LocalDatabase.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstring>
#include <string_view>

#include "TextCodec.h"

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

QString FindDiscFile(const QString& categoryFolder, const QString& discId) {
    if (discId.size() != 8) return {};
    for (QChar c : discId)
        if (HexByte(QString(c) + '0') < 0) return {};
    const QDir dir(categoryFolder);
    if (QFileInfo(dir.filePath(discId)).isFile()) return discId;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (name.compare(discId, Qt::CaseInsensitive) == 0) return name;
    return {};
}

namespace {

// One line of the file without its line feed and trailing blanks (a carriage return counts as blank).
std::string_view TrimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

bool StartsWith(std::string_view line, std::string_view what) {
    return line.substr(0, what.size()) == what;
}

// The entry's lines (each trimmed, joined by line feeds) read as one text, so that the whole entry is
// UTF-8 or Windows-1252, never a mix; then the match line and the entry text are made of it.
void Finish(LocalEntry& entry, const std::string& bytes, const QString& category, const QString& discId) {
    if (bytes.empty()) {
        entry.entryText = QStringLiteral(".");
        return;
    }
    const QStringList lines = DecodeUtf8Or1252(bytes.data(), qsizetype(bytes.size())).split('\n');
    QString title;
    bool hasTitle = false;
    QString text;
    for (const QString& line : lines) {
        text += line + QLatin1String("\r\n");
        // A long title continued on further DTITLE lines extends the match line, as the entry's parser
        // joins them.
        if (line.startsWith(QLatin1String("DTITLE="))) {
            title += line.mid(7);
            hasTitle = true;
        }
    }
    if (hasTitle) entry.matchLine = category + ' ' + discId + ' ' + title;
    entry.entryText = text + '.';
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

    // From the identifier's line on: the following lines up to and including the first PLAYORDER= line
    // make the entry; DTITLE lines make the match line.
    size_t lineStart = file.rfind('\n', hit) + 1;  // the first line break lies before the hit
    std::string bytes;
    for (bool idLine = true;; idLine = false) {
        size_t lineEnd = file.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = file.size();
        const std::string_view line = TrimmedLine(file.substr(lineStart, lineEnd - lineStart));
        if (!idLine) {
            bytes.append(line).append("\n");
            if (StartsWith(line, "PLAYORDER=")) break;
        }
        if (lineEnd >= file.size()) break;
        lineStart = lineEnd + 1;
    }
    if (!bytes.empty()) bytes.pop_back();
    Finish(entry, bytes, category, discId);
    return entry;
}

LocalEntry WholeFileEntry(const char* data, qsizetype size, const QString& category, const QString& discId) {
    LocalEntry entry;
    if (!data || size <= 0) return entry;
    const std::string_view file(data, size_t(size));
    std::string bytes;
    size_t lineStart = 0;
    while (lineStart < file.size()) {
        size_t lineEnd = file.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = file.size();
        // A value may be split anywhere, also after a blank: only the carriage return goes.
        std::string_view line = file.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        bytes.append(line).append("\n");
        lineStart = lineEnd + 1;
    }
    while (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
    entry.found = true;
    Finish(entry, bytes, category, discId);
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

// A disc's own file is one entry of a few kilobytes; anything far larger is not one.
static constexpr qint64 kMaxDiscFileBytes = 1024 * 1024;

static LocalEntry DiscFileEntry(const QString& path, const QString& category, const QString& discId) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDiscFileBytes) return {};
    const QByteArray bytes = file.read(kMaxDiscFileBytes);
    return WholeFileEntry(bytes.constData(), bytes.size(), category, discId);
}

// The entry of a disc in one category folder: its own file first, then the range file.
static LocalEntry EntryInCategory(const QString& folder, const QString& category, const QString& discId) {
    if (const QString own = FindDiscFile(folder, discId); !own.isEmpty()) {
        LocalEntry entry = DiscFileEntry(QDir(folder).filePath(own), category, discId);
        if (entry.found) return entry;
    }
    const QString name = FindRangeFile(folder, discId);
    if (name.isEmpty()) return {};
    return FindLocalEntryInFile(QDir(folder).filePath(name), category, discId);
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
        const LocalEntry entry =
            EntryInCategory(CategoryFolderPath(databaseFolder, category), category, discId);
        if (!entry.matchLine.isEmpty()) lines << entry.matchLine;
    }
    if (lines.isEmpty()) return QStringLiteral("202 No match for disc ID ") + discId + '.';
    if (lines.size() == 1) return QStringLiteral("200 ") + lines.first() + QStringLiteral("\r\n");
    return QStringLiteral("210 Found exact matches, list follows (until terminating `.')\r\n") +
           lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n.");
}

QString LocalReadAnswer(const QString& databaseFolder, const QString& category, const QString& discId) {
    const LocalEntry entry = EntryInCategory(CategoryFolderPath(databaseFolder, category), category, discId);
    if (!entry.found) return {};
    return QStringLiteral("210 ") + category + ' ' + discId +
           QStringLiteral(" CD database entry follows (until terminating `.')\r\n") + entry.entryText;
}

bool StoreLocalEntry(const QString& databaseFolder, const QString& category, const QString& discId,
                     const QString& entryText) {
    if (!QDir(databaseFolder).exists()) return false;
    // Only a plain category name and an identifier of eight hexadecimal digits make a path.
    if (category.isEmpty() || category.size() > 32) return false;
    for (QChar c : category)
        if (!c.isLetterOrNumber() || c.unicode() > 0x7F) return false;
    if (discId.size() != 8) return false;
    for (QChar c : discId)
        if (HexByte(QString(c) + '0') < 0) return false;
    const QString folder = CategoryFolderPath(databaseFolder, category);
    if (!QDir().mkpath(folder)) return false;
    QString text = entryText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!text.endsWith('\n')) text += '\n';
    QSaveFile file(QDir(folder).filePath(discId.toLower()));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A reader drops one byte order mark at the start: a text that begins with that character keeps it.
    if (text.startsWith(QChar(0xFEFF))) file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    return file.commit();
}

}  // namespace cddb
