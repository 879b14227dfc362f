#include "EntryParser.h"

#include "TocMath.h"

namespace cddb {

QStringList AnswerLines(const QString& answer) {
    QStringList lines = answer.split('\n');
    for (QString& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

int AnswerCode(const QString& answer) {
    const QString head = answer.left(3);
    if (head.size() < 3) return 0;
    for (QChar c : head)
        if (!c.isDigit()) return int(LeadingNumber(head));
    return head.toInt();
}

void ParseEntryAnswer(const QString& answer, AlbumData& album, int* matchCount) {
    const int code = AnswerCode(answer);
    if (code != 210) {
        if (code == 401 && answer.contains(QLatin1String(" No such CD entry")) && matchCount) *matchCount = 0;
        return;
    }
    const auto valueAfter = [](const QString& line, QLatin1String key) { return line.mid(key.size()); };
    const QStringList lines = AnswerLines(answer);
    QChar lastTrackDigit;  // null: no TTITLE line seen yet
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line == QLatin1String(".")) break;
        if (line.contains(QLatin1String("# Revision:"))) album.revision = int(LeadingNumber(line.mid(12)));
        if (line.contains(QLatin1String("DYEAR="))) album.year = valueAfter(line, QLatin1String("DYEAR="));
        if (line.contains(QLatin1String("DGENRE="))) {
            const QString genre = valueAfter(line, QLatin1String("DGENRE="));
            if (!genre.isEmpty()) album.genre = genre;
        }
        if (line.contains(QLatin1String("DTITLE="))) {
            const QStringList parts = valueAfter(line, QLatin1String("DTITLE=")).split(QLatin1String(" / "));
            album.artist = parts.at(0);
            album.album = parts.size() > 1 ? parts.at(1) : parts.at(0);
        }
        if (line.contains(QLatin1String("TTITLE"))) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0) {
                const QChar digit = line.at(equals - 1);
                const QString title = line.mid(equals + 1);
                if (digit != lastTrackDigit || album.trackNames.isEmpty())
                    album.trackNames << title;
                else
                    album.trackNames.last() += title;
                lastTrackDigit = digit;
            }
        }
        if (line.contains(QLatin1String("EXTD="))) album.notes += valueAfter(line, QLatin1String("EXTD="));
    }
    album.notes.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
}

}  // namespace cddb
