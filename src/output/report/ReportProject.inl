// Template part of ReportProject.h.
#pragma once

namespace report {

template <typename Lookup>
QString ExpandContent(const QString& content, Lookup&& lookup) {
    if (!content.contains(QLatin1Char('{')) && !content.contains(QLatin1Char('}'))) return content;
    QString out;
    out.reserve(content.size() + 16);
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = content.at(i);
        if (c == QLatin1Char('{')) {
            if (i + 1 < n && content.at(i + 1) == QLatin1Char('{')) {
                out += c;
                ++i;
                continue;
            }
            const qsizetype close = content.indexOf(QLatin1Char('}'), i + 1);
            if (close < 0) {
                out += content.mid(i);
                break;
            }
            out += lookup(content.mid(i + 1, close - i - 1).trimmed());
            i = close;
        } else if (c == QLatin1Char('}') && i + 1 < n && content.at(i + 1) == QLatin1Char('}')) {
            out += c;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace report
