/*
 * Reads and writes report projects as a line-based text format. ReadProject checks the file,
 * decodes it as UTF-8 and passes the text to ParseProject. ParseProject splits each line into a
 * keyword and attributes with Tokenize, and wraps them in Attributes, which hands out values by
 * name and rejects any that were never taken. Every problem is thrown as a LineError and caught
 * once, where it becomes a ProjectError carrying the file and line number. Writing runs the other
 * way: ProjectText emits the lines in an order the parser accepts, and WriteProject stores them
 * through QSaveFile.
 */
#include "ProjectFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>
#include <functional>
#include <map>

namespace report {

namespace {

// Files over 4 MiB are refused before any byte is read.
constexpr qint64 kMaxProjectBytes = 4 * 1024 * 1024;
// The first meaningful line must be this word followed by the format version.
const QString kMagic = QStringLiteral("trovex2-report");

// ---- reading -----------------------------------------------------------------------------------

struct Attribute {
    QString key;
    QString value;
    bool bare = false;  // a flag written without "=value"
    // Set by Attributes::find when a value is taken, so finish can reject attributes no reader
    // asked for.
    bool used = false;
};

// Thrown anywhere in parsing and caught once in ParseProject, which adds the file name and the
// line number.
struct LineError {
    QString message;
};

// Splits "keyword key=value key="quoted value" flag" into the keyword and its attributes.
std::vector<Attribute> Tokenize(const QString& line, QString* keyword) {
    // The keyword runs up to the first space or "=". Each attribute name then runs the same way.
    // After "=", a value is either quoted, with the escapes \n, \t, \" and \\, or runs up to the
    // next space and may itself contain "=". Example: text x=5 content="a \"b\"" wrap gives the
    // keyword text, x as 5, content as a "b", and wrap as a bare flag.
    std::vector<Attribute> out;
    const qsizetype n = line.size();
    qsizetype i = 0;
    auto skipSpace = [&] {
        while (i < n && line.at(i).isSpace()) ++i;
    };
    auto readWord = [&] {
        const qsizetype start = i;
        while (i < n && !line.at(i).isSpace() && line.at(i) != QLatin1Char('=')) ++i;
        return line.mid(start, i - start);
    };
    skipSpace();
    *keyword = readWord();
    while (true) {
        skipSpace();
        if (i >= n) break;
        Attribute a;
        a.key = readWord();
        // Example: "x =5" leaves "=5" to be read as an attribute, whose name is empty.
        if (a.key.isEmpty()) throw LineError{QStringLiteral("an attribute has no name before \"=\"")};
        if (i < n && line.at(i) == QLatin1Char('=')) {
            ++i;
            if (i < n && line.at(i) == QLatin1Char('"')) {
                ++i;
                bool closed = false;
                while (i < n) {
                    const QChar c = line.at(i++);
                    if (c == QLatin1Char('"')) {
                        closed = true;
                        break;
                    }
                    if (c == QLatin1Char('\\')) {
                        // A backslash at the very end leaves closed false, so the line fails with
                        // "no closing quote".
                        if (i >= n) break;
                        const QChar e = line.at(i++);
                        if (e == QLatin1Char('n'))
                            a.value += QLatin1Char('\n');
                        else if (e == QLatin1Char('t'))
                            a.value += QLatin1Char('\t');
                        else if (e == QLatin1Char('"') || e == QLatin1Char('\\'))
                            a.value += e;
                        else
                            throw LineError{QStringLiteral("unknown escape \"\\%1\" in the value of \"%2\"")
                                                .arg(e)
                                                .arg(a.key)};
                    } else {
                        a.value += c;
                    }
                }
                if (!closed)
                    throw LineError{
                        QStringLiteral("the quoted value of \"%1\" has no closing quote").arg(a.key)};
                // Rejects a quoted value with text stuck to it, such as content="a"b.
                if (i < n && !line.at(i).isSpace())
                    throw LineError{
                        QStringLiteral("a space must follow the quoted value of \"%1\"").arg(a.key)};
            } else {
                const qsizetype start = i;
                while (i < n && !line.at(i).isSpace()) ++i;
                a.value = line.mid(start, i - start);
                // "x=" at the end of the line or before a space is an error; an empty value can
                // only be written as "".
                if (a.value.isEmpty()) throw LineError{QStringLiteral("\"%1=\" has no value").arg(a.key)};
            }
        } else {
            a.bare = true;
        }
        // Names are compared exactly, case included, against the attributes already read on this
        // line.
        for (const Attribute& other : out)
            if (other.key == a.key) throw LineError{QStringLiteral("\"%1\" is given twice").arg(a.key)};
        out.push_back(a);
    }
    return out;
}

// The attributes of one line, taken by name; what is left over is an error.
class Attributes {
public:
    Attributes(QString keyword, std::vector<Attribute> attrs)
        : keyword_(std::move(keyword)), attrs_(std::move(attrs)) {}

    void number(const char* key, double* target, double min, double max) {
        Attribute* a = find(key);
        if (!a) return;
        bool ok = false;
        const double v = a->bare ? 0 : a->value.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            throw LineError{QStringLiteral("\"%1\" must be a number, not \"%2\"").arg(a->key, a->value)};
        // Both bounds are inclusive.
        if (v < min || v > max)
            throw LineError{QStringLiteral("\"%1\" must lie between %2 and %3, not %4")
                                .arg(a->key)
                                .arg(min)
                                .arg(max)
                                .arg(a->value)};
        *target = v;
    }
    void integer(const char* key, int* target, int min, int max) {
        Attribute* a = find(key);
        if (!a) return;
        bool ok = false;
        // The message below reports the parsed value, while the number check reports the text as
        // written.
        const int v = a->bare ? 0 : a->value.toInt(&ok);
        if (!ok)
            throw LineError{
                QStringLiteral("\"%1\" must be a whole number, not \"%2\"").arg(a->key, a->value)};
        if (v < min || v > max)
            throw LineError{QStringLiteral("\"%1\" must lie between %2 and %3, not %4")
                                .arg(a->key)
                                .arg(min)
                                .arg(max)
                                .arg(v)};
        *target = v;
    }
    void text(const char* key, QString* target) {
        Attribute* a = find(key);
        if (!a) return;
        // A bare key is refused; a quoted "" sets an empty string.
        if (a->bare) throw LineError{QStringLiteral("\"%1\" needs a value: %1=\"...\"").arg(a->key)};
        *target = a->value;
    }
    // A flag: "bold" or "bold=yes" sets it, "bold=no" clears it.
    void flag(const char* key, bool* target) {
        Attribute* a = find(key);
        if (!a) return;
        // Anything other than a bare flag, yes or no is an error, for example bold=true.
        if (a->bare || a->value == QLatin1String("yes"))
            *target = true;
        else if (a->value == QLatin1String("no"))
            *target = false;
        else
            throw LineError{QStringLiteral("\"%1\" must be yes or no, not \"%2\"").arg(a->key, a->value)};
    }
    void align(HAlign* target) {
        Attribute* a = find("align");
        if (!a) return;
        // A bare "align" has an empty value and falls through to the error.
        if (a->value == QLatin1String("left"))
            *target = HAlign::Left;
        else if (a->value == QLatin1String("center"))
            *target = HAlign::Center;
        else if (a->value == QLatin1String("right"))
            *target = HAlign::Right;
        else
            throw LineError{
                QStringLiteral("\"align\" must be left, center or right, not \"%1\"").arg(a->value)};
    }
    void font(FontSpec* f) {
        text("font", &f->family);
        // Sizes from 1 to 400 are accepted.
        number("size", &f->size, 1, 400);
        flag("bold", &f->bold);
        flag("italic", &f->italic);
    }
    // Every attribute must have been taken.
    void finish() const {
        // The error names the first attribute, in line order, that no reader took.
        for (const Attribute& a : attrs_)
            if (!a.used)
                throw LineError{QStringLiteral("\"%1\" lines have no attribute \"%2\"").arg(keyword_, a.key)};
    }

private:
    Attribute* find(const char* key) {
        for (Attribute& a : attrs_)
            if (a.key == QLatin1String(key)) {
                // The attribute is marked as taken even when its value then fails to convert; the
                // line fails on that conversion first.
                a.used = true;
                return &a;
            }
        return nullptr;
    }
    QString keyword_;
    std::vector<Attribute> attrs_;
};

// The bound for coordinates and sizes, in both directions where negatives are allowed.
constexpr double kMaxLength = 2000;  // millimetres: two metres of paper is more than any printer takes

ReportObject ReadObject(ObjectKind kind, Attributes& a) {
    ReportObject o;
    o.kind = kind;
    const bool isLine = kind == ObjectKind::Line;
    a.number("x", &o.x, -kMaxLength, kMaxLength);
    a.number("y", &o.y, -kMaxLength, kMaxLength);
    // Only lines accept negative width and height; the other kinds start at 0.
    a.number("width", &o.width, isLine ? -kMaxLength : 0, kMaxLength);
    a.number("height", &o.height, isLine ? -kMaxLength : 0, kMaxLength);
    // Attributes that are not read for a kind stay untaken, so finish rejects them, for example
    // thickness on a text line.
    if (kind == ObjectKind::Text || kind == ObjectKind::Picture) a.text("content", &o.content);
    if (kind == ObjectKind::Text) {
        a.font(&o.font);
        a.align(&o.align);
        a.flag("wrap", &o.wrap);
    }
    if (kind == ObjectKind::Line || kind == ObjectKind::Frame) a.number("thickness", &o.thickness, 0, 50);
    return o;
}

// The band last opened decides where the following objects and columns go.
enum class Band { None, Header, Table, Footer };

}  // namespace

QString ProjectError::text() const {
    if (line > 0) return QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(message);
    return QStringLiteral("%1: %2").arg(file, message);
}

ProjectReadResult ParseProject(const QString& text, const QString& file, ProjectKind fallbackKind) {
    ProjectReadResult result;
    // The project starts from the empty one for the fallback kind, so any line the file leaves out
    // keeps its default.
    Project p = Project::empty(fallbackKind);
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool sawMagic = false, sawKind = false, sawPage = false, sawLabel = false, sawTable = false;
    bool sawHeader = false, sawFooter = false, sawObject = false;
    Band band = Band::None;
    int lineNo = 0;
    try {
        for (QString line : lines) {
            ++lineNo;
            // Lines are split on "\n" and a trailing "\r" is dropped, so files with either line
            // ending read the same.
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            const QString trimmed = line.trimmed();
            // Blank lines and lines starting with "#" are skipped, and they do not count as the
            // first meaningful line.
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
            QString keyword;
            std::vector<Attribute> attrs = Tokenize(trimmed, &keyword);
            if (!sawMagic) {
                // Tokenize reads the version number as a bare attribute, so the line must be the
                // magic word followed by exactly one bare word.
                if (keyword != kMagic || attrs.size() != 1 || !attrs[0].bare)
                    throw LineError{
                        QStringLiteral("this is not a report project: the first line must be \"%1 %2\"")
                            .arg(kMagic)
                            .arg(kProjectFormatVersion)};
                bool ok = false;
                const int version = attrs[0].key.toInt(&ok);
                if (!ok || version < 1)
                    throw LineError{QStringLiteral("\"%1\" is not a format version").arg(attrs[0].key)};
                // Older and equal versions are read by the same rules below.
                if (version > kProjectFormatVersion)
                    throw LineError{
                        QStringLiteral("the project is in format %1, written by a newer program; this "
                                       "program reads format %2 and older")
                            .arg(version)
                            .arg(kProjectFormatVersion)};
                sawMagic = true;
                continue;
            }
            // Taken from the current kind on each line. The kind line must therefore come first,
            // which the check further down enforces.
            const bool isList = p.kind == ProjectKind::List;
            auto once = [&](bool& seen) {
                if (seen) throw LineError{QStringLiteral("a second \"%1\" line").arg(keyword)};
                seen = true;
            };
            auto listOnly = [&] {
                if (!isList)
                    throw LineError{QStringLiteral("a label project has no \"%1\" line").arg(keyword)};
            };
            if (keyword == QLatin1String("kind")) {
                once(sawKind);
                // A "title" line may still come before "kind"; the page, label, objects and bands
                // may not.
                if (sawPage || sawLabel || sawObject || band != Band::None)
                    throw LineError{QStringLiteral("\"kind\" must come before the page and the objects")};
                if (attrs.size() != 1 || !attrs[0].bare)
                    throw LineError{QStringLiteral("\"kind\" must be followed by label or list")};
                if (attrs[0].key == QLatin1String("label"))
                    p.kind = ProjectKind::Label;
                else if (attrs[0].key == QLatin1String("list"))
                    p.kind = ProjectKind::List;
                else
                    throw LineError{
                        QStringLiteral("\"kind\" must be label or list, not \"%1\"").arg(attrs[0].key)};
                continue;
            }
            // The attributes move into a reader, and a.finish after the branches rejects whatever
            // is left over.
            Attributes a(keyword, std::move(attrs));
            if (keyword == QLatin1String("title")) {
                // Not limited to once, so a later title line replaces an earlier one.
                a.text("text", &p.title);
            } else if (keyword == QLatin1String("page")) {
                once(sawPage);
                // The paper must be at least 10 mm on each side.
                a.number("width", &p.page.width, 10, kMaxLength);
                a.number("height", &p.page.height, 10, kMaxLength);
                a.number("left", &p.page.left, 0, kMaxLength);
                a.number("top", &p.page.top, 0, kMaxLength);
                a.number("right", &p.page.right, 0, kMaxLength);
                a.number("bottom", &p.page.bottom, 0, kMaxLength);
            } else if (keyword == QLatin1String("label")) {
                // Because the kind is fixed before this line, a list project refuses "label" and
                // the list-only lines refuse a label project.
                if (isList) throw LineError{QStringLiteral("a list project has no \"label\" line")};
                once(sawLabel);
                LabelLayout& l = p.label;
                a.number("width", &l.width, 1, kMaxLength);
                a.number("height", &l.height, 1, kMaxLength);
                a.integer("columns", &l.columns, 1, 100);
                a.integer("rows", &l.rows, 1, 100);
                a.number("left", &l.left, 0, kMaxLength);
                a.number("top", &l.top, 0, kMaxLength);
                a.number("hgap", &l.hgap, 0, kMaxLength);
                a.number("vgap", &l.vgap, 0, kMaxLength);
            } else if (keyword == QLatin1String("header")) {
                listOnly();
                once(sawHeader);
                // Opening the header sends the following objects to p.objects, the same place as
                // objects that come before any band.
                a.number("height", &p.headerHeight, 0, kMaxLength);
                band = Band::Header;
            } else if (keyword == QLatin1String("footer")) {
                listOnly();
                once(sawFooter);
                a.number("height", &p.footerHeight, 0, kMaxLength);
                band = Band::Footer;
            } else if (keyword == QLatin1String("table")) {
                listOnly();
                once(sawTable);
                TableSpec& t = p.table;
                a.number("top", &t.top, 0, kMaxLength);
                a.font(&t.font);
                a.flag("headerbold", &t.headerBold);
                a.number("padding", &t.rowPadding, 0, 50);
                a.flag("rules", &t.rules);
                a.integer("kind", &t.elementKind, 0, 5);
                band = Band::Table;
            } else if (keyword == QLatin1String("column")) {
                // Columns must follow the table line directly, without a header or footer line in
                // between; any other band in between rejects them.
                if (band != Band::Table)
                    throw LineError{QStringLiteral("a \"column\" line must follow the \"table\" line")};
                TableColumn c;
                a.text("header", &c.header);
                a.text("content", &c.content);
                a.number("width", &c.width, 1, kMaxLength);
                a.align(&c.align);
                a.flag("wrap", &c.wrap);
                p.table.columns << c;
            } else if (keyword == QLatin1String("text") || keyword == QLatin1String("picture") ||
                       keyword == QLatin1String("line") || keyword == QLatin1String("frame")) {
                const ObjectKind kind = keyword == QLatin1String("text")      ? ObjectKind::Text
                                        : keyword == QLatin1String("picture") ? ObjectKind::Picture
                                        : keyword == QLatin1String("line")    ? ObjectKind::Line
                                                                              : ObjectKind::Frame;
                const ReportObject o = ReadObject(kind, a);
                sawObject = true;
                // A label project never opens a band, because listOnly refuses those lines, so all
                // its objects go to p.objects.
                if (!isList) {
                    p.objects << o;
                } else if (band == Band::Footer) {
                    p.footer << o;
                } else if (band == Band::Header || band == Band::None) {
                    p.objects << o;
                } else {
                    // Objects after the table line and before a footer have nowhere to go.
                    throw LineError{
                        QStringLiteral("objects of a list belong to the header or the footer: put a "
                                       "\"header\" or \"footer\" line before this one")};
                }
            } else {
                throw LineError{QStringLiteral("unknown line \"%1\"").arg(keyword)};
            }
            a.finish();
        }
        if (!sawMagic) {
            // Reached only when every line was blank or a comment. lineNo 0 makes the message
            // refer to the whole file.
            lineNo = 0;
            throw LineError{QStringLiteral("the file is empty, not a report project")};
        }
    } catch (const LineError& e) {
        // lineNo is still the line that threw, so the message points at it.
        result.error = {file, lineNo, e.message};
        return result;
    }
    result.project = std::move(p);
    return result;
}

ProjectReadResult ReadProject(const QString& path) {
    ProjectReadResult result;
    const QString& name = path;
    QFile f(path);
    if (!f.exists()) {
        result.error = {name, 0, QStringLiteral("the file does not exist")};
        return result;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        result.error = {name, 0, QStringLiteral("the file cannot be opened: %1").arg(f.errorString())};
        return result;
    }
    // The size is checked before readAll, so an oversized file is never loaded.
    if (f.size() > kMaxProjectBytes) {
        result.error = {name, 0, QStringLiteral("the file is too large to be a report project")};
        return result;
    }
    const QByteArray bytes = f.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        // Find the line of the first bad byte, so the message points at it.
        int line = 1;
        for (const QByteArray& l : bytes.split('\n')) {
            QStringDecoder d(QStringDecoder::Utf8);
            const QString decoded = d.decode(l);
            if (d.hasError()) break;
            ++line;
        }
        result.error = {name, line, QStringLiteral("the text is not UTF-8")};
        return result;
    }
    // A leading byte-order mark would otherwise become part of the first keyword.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // The kind taken from the file name applies only when the text has no "kind" line.
    return ParseProject(text, name, KindOfFile(path));
}

// ---- writing -----------------------------------------------------------------------------------

namespace {

QString Num(double v) {
    // Rounds to hundredths of a millimetre, then strips the trailing zeros and the point.
    // Examples: 12.5 gives "12.50" and then "12.5"; 3.999 gives "4"; -0.001 rounds to "-0.00",
    // ends as "-0" and is turned into "0".
    QString s = QString::number(std::round(v * 100) / 100, 'f', 2);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString Quote(const QString& s) {
    // Uses the same escapes as Tokenize reads, so any value is read back as written except for
    // "\r", which is dropped.
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            continue;
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString AlignName(HAlign a) {
    switch (a) {
        case HAlign::Left:
            return QStringLiteral("left");
        case HAlign::Center:
            return QStringLiteral("center");
        case HAlign::Right:
            return QStringLiteral("right");
    }
    // Reached only for a value outside the three named ones.
    return QStringLiteral("left");
}

QString FontText(const FontSpec& f) {
    QString s = QStringLiteral(" font=%1 size=%2").arg(Quote(f.family), Num(f.size));
    if (f.bold) s += QStringLiteral(" bold");
    if (f.italic) s += QStringLiteral(" italic");
    return s;
}

QString ObjectLine(const ReportObject& o) {
    // The names are indexed by the numeric value of o.kind, so this array must follow the order of
    // ObjectKind.
    static const char* names[] = {"text", "picture", "line", "frame"};
    QString s = QStringLiteral("%1 x=%2 y=%3 width=%4 height=%5")
                    .arg(QLatin1String(names[static_cast<int>(o.kind)]), Num(o.x), Num(o.y), Num(o.width),
                         Num(o.height));
    // Each kind writes exactly the attributes ReadObject takes for it, so finish accepts the line
    // when it is read back.
    switch (o.kind) {
        case ObjectKind::Text:
            s += FontText(o.font) + QStringLiteral(" align=") + AlignName(o.align);
            if (o.wrap) s += QStringLiteral(" wrap");
            s += QStringLiteral(" content=") + Quote(o.content);
            break;
        case ObjectKind::Picture:
            s += QStringLiteral(" content=") + Quote(o.content);
            break;
        case ObjectKind::Line:
        case ObjectKind::Frame:
            s += QStringLiteral(" thickness=") + Num(o.thickness);
            break;
    }
    return s;
}

}  // namespace

QString ProjectText(const Project& p) {
    QStringList out;
    out << QStringLiteral("# Trovex2 report project; the format is described in docs/report-projects.md");
    // Written right after the comment, because the parser skips comments and needs this as the
    // first meaningful line.
    out << QStringLiteral("%1 %2").arg(kMagic).arg(kProjectFormatVersion);
    const bool isList = p.kind == ProjectKind::List;
    // The kind comes before the page and the objects, as the parser requires.
    out << QStringLiteral("kind %1").arg(isList ? QStringLiteral("list") : QStringLiteral("label"));
    out << QStringLiteral("title text=%1").arg(Quote(p.title));
    out << QStringLiteral("page width=%1 height=%2 left=%3 top=%4 right=%5 bottom=%6")
               .arg(Num(p.page.width), Num(p.page.height), Num(p.page.left), Num(p.page.top),
                    Num(p.page.right), Num(p.page.bottom));
    if (!isList) {
        const LabelLayout& l = p.label;
        out << QStringLiteral("label width=%1 height=%2 columns=%3 rows=%4 left=%5 top=%6 hgap=%7 vgap=%8")
                   .arg(Num(l.width), Num(l.height))
                   .arg(l.columns)
                   .arg(l.rows)
                   .arg(Num(l.left), Num(l.top), Num(l.hgap), Num(l.vgap));
        for (const ReportObject& o : p.objects) out << ObjectLine(o);
    } else {
        // The header and footer lines are always written, even with a height of 0, and the
        // indentation is only for readers, since the parser trims it.
        out << QStringLiteral("header height=%1").arg(Num(p.headerHeight));
        for (const ReportObject& o : p.objects) out << QStringLiteral("  ") + ObjectLine(o);
        const TableSpec& t = p.table;
        // The table's flags are written as yes and no, which flag() reads back.
        out << QStringLiteral("table top=%1%2 headerbold=%3 padding=%4 rules=%5 kind=%6")
                   .arg(Num(t.top), FontText(t.font),
                        t.headerBold ? QStringLiteral("yes") : QStringLiteral("no"), Num(t.rowPadding),
                        t.rules ? QStringLiteral("yes") : QStringLiteral("no"))
                   .arg(t.elementKind);
        for (const TableColumn& c : t.columns)
            out << QStringLiteral("  column header=%1 width=%2 align=%3%4 content=%5")
                       .arg(Quote(c.header), Num(c.width), AlignName(c.align),
                            c.wrap ? QStringLiteral(" wrap") : QString(), Quote(c.content));
        out << QStringLiteral("footer height=%1").arg(Num(p.footerHeight));
        for (const ReportObject& o : p.footer) out << QStringLiteral("  ") + ObjectLine(o);
    }
    // The final newline leaves an empty last line, which the parser skips.
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool WriteProject(const Project& project, const QString& path, QString* errorMessage) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing project as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        // errorMessage may be null, in which case the reason is not passed back.
        if (errorMessage) *errorMessage = f.errorString();
        return false;
    }
    f.write(ProjectText(project).toUtf8());
    if (!f.commit()) {
        if (errorMessage) *errorMessage = f.errorString();
        return false;
    }
    return true;
}

}  // namespace report
