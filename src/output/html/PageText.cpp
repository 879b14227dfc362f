#include "PageText.h"

#include <QFile>
#include <QUrl>

#include "frame/Cp1252.h"

namespace output::html {

namespace {

// The longest name a folder may have on the usual file systems, in bytes of the file name encoding.
constexpr qsizetype kMaxNameBytes = 255;

// Control characters (C0, DEL and C1): no file name may hold NUL, and no page can show any of them.
bool isControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

}  // namespace

QString CleanTitle(const QString& title) {
    qsizetype first = 0, last = title.size();
    while (first < last && title[first] == QLatin1Char(' ')) ++first;
    while (last > first && title[last - 1] == QLatin1Char(' ')) --last;
    QString name = title.mid(first, last - first);
    // One character after the other, in this order.
    for (const QChar c : QStringLiteral("/\\*@?><^+,:;-")) name.remove(c);
    name.removeIf(isControl);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.replace(QStringLiteral("__"), QStringLiteral("_"));
    // A long title (or one in a script of several bytes a letter) is cut to what a folder name can
    // hold, never inside a character.
    while (QFile::encodeName(name).size() > kMaxNameBytes)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() && name[name.size() - 2].isHighSurrogate()
                      ? 2
                      : 1);
    bool onlyDots = !name.isEmpty();
    for (const QChar c : name) onlyDots = onlyDots && c == QLatin1Char('.');
    return onlyDots ? QString() : name;
}

QString EscapeHtml(const QString& value) {
    QString out;
    out.reserve(value.size() + value.size() / 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        switch (c.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            case '\'':
                out += QLatin1String("&#39;");
                break;
            case '%':  // a value never becomes a placeholder of the template
                out += QLatin1String("&#37;");
                break;
            case '\t':
                out += c;
                break;
            case '\r':
                if (i + 1 < value.size() && value[i + 1] == QLatin1Char('\n')) ++i;
                out += QLatin1String("\r\n");
                break;
            case '\n':
                out += QLatin1String("\r\n");
                break;
            default:
                if (isControl(c)) {
                    // A page cannot show control characters (and a browser would read C1 codes as
                    // Windows-1252 letters): the replacement character marks where one stood.
                    out += QLatin1String("&#65533;");
                } else if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
                    out += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, value[i + 1]));
                    ++i;
                } else if (c != QLatin1Char('?') && frame::cp1252Code(c) == '?') {
                    out += QStringLiteral("&#%1;").arg(c.unicode());
                } else {
                    out += c;
                }
        }
    }
    return out;
}

QString LinkTarget(const QString& fileName) {
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < text.size()) lines << text.mid(start);
    return lines;
}

}  // namespace output::html
