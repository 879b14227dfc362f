/*
 * Splits CDDB answers into lines and reads their status code and status line, and turns a read
 * answer's xmcd entry into AlbumData. ParseEntryAnswer first joins each key's continuation lines,
 * and only then decodes escapes and splits the title. So an escape cut between two lines (a "\" at
 * one line's end and "n" at the next line's start) is still decoded.
 */
#include "EntryParser.h"

#include "TocMath.h"

namespace cddb {

// Blanks alone count as nothing.
bool AlbumData::hasContent() const {
    if (!artist.trimmed().isEmpty() || !album.trimmed().isEmpty()) return true;
    for (const QString& t : trackNames)
        if (!t.trimmed().isEmpty()) return true;
    return false;
}

QStringList AnswerLines(const QString& answer) {
    QStringList lines = answer.split('\n');
    for (QString& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

int AnswerCode(const QString& answer) {
    const QString head = answer.left(3);
    // Answers shorter than three characters give 0; three digits such as "210 ..." give 210; any
    // other head goes to LeadingNumber.
    if (head.size() < 3) return 0;
    for (QChar c : head)
        if (!c.isDigit()) return int(LeadingNumber(head));
    return head.toInt();
}

QString StatusLine(const QString& answer) {
    const qsizetype end = answer.indexOf('\n');
    // Trimming also drops the carriage return; the reason is cut to 200 characters.
    return (end < 0 ? answer : answer.left(end)).trimmed().left(200);
}

namespace {

// Decodes the escapes of an xmcd value; `lineBreak` is what "\n" becomes.
QString Unescape(const QString& value, QLatin1String lineBreak) {
    if (!value.contains('\\')) return value;
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end of the value has nothing to escape and is kept.
        if (c != '\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        if (next == 'n')
            out += lineBreak;
        else if (next == 't')
            out += lineBreak == QLatin1String("\r\n") ? QStringLiteral("\t") : QStringLiteral(" ");
        else if (next == '\\')
            out += '\\';
        else
            out += c, out += next;  // not an escape: kept as written
    }
    return out;
}

QString OneLine(const QString& value) {
    return Unescape(value, QLatin1String(" "));
}
QString Notes(const QString& value) {
    return Unescape(value, QLatin1String("\r\n"));
}

// "TTITLE12=..." with prefix "TTITLE": the track index 12 and the value; -1 for a line that is not one.
int IndexedKey(const QString& line, QLatin1String prefix, QString* value) {
    // One to three ASCII digits between prefix and "=": "TTITLE12=Song" gives 12 and "Song";
    // "TTITLE=x" and "TTITLE1234=x" give -1. The check against '9' refuses other scripts' digits.
    if (!line.startsWith(prefix)) return -1;
    const qsizetype equals = line.indexOf('=', prefix.size());
    if (equals <= prefix.size() || equals > prefix.size() + 3) return -1;
    int index = 0;
    for (qsizetype i = prefix.size(); i < equals; ++i) {
        if (!line[i].isDigit() || line[i].unicode() > '9') return -1;
        index = index * 10 + (line[i].unicode() - '0');
    }
    // So TTITLE99 and above are ignored.
    if (index >= kMaxEntryTracks) return -1;
    *value = line.mid(equals + 1);
    return index;
}

void Append(QStringList& list, int index, const QString& value) {
    while (list.size() <= index) list.append(QString());
    list[index] += value;
}

}  // namespace

bool ParseEntryAnswer(const QString& answer, AlbumData& album, int* matchCount) {
    const int code = AnswerCode(answer);
    if (code != 210) {
        // The count is only set when a pointer is given.
        if (code == 401 && answer.contains(QLatin1String(" No such CD entry")) && matchCount) *matchCount = 0;
        return false;
    }
    const QStringList lines = AnswerLines(answer);
    QString title, year, genre, notes;
    bool hasTitle = false;
    QStringList tracks, trackNotes;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line == QLatin1String(".")) break;
        QString value;
        if (line.startsWith('#')) {
            if (line.startsWith(QLatin1String("# Revision:")))
                album.revision = int(LeadingNumber(line.mid(11)));
        } else if (line.startsWith(QLatin1String("DTITLE="))) {
            title += line.mid(7);
            hasTitle = true;
        } else if (line.startsWith(QLatin1String("DYEAR="))) {
            year = line.mid(6);
        } else if (line.startsWith(QLatin1String("DGENRE="))) {
            // An empty DGENRE= keeps the genre already held. Each DYEAR line replaces the previous
            // one.
            if (line.size() > 7) genre = line.mid(7);
        } else if (line.startsWith(QLatin1String("EXTD="))) {
            notes += line.mid(5);
        } else if (const int t = IndexedKey(line, QLatin1String("TTITLE"), &value); t >= 0) {
            Append(tracks, t, value);
        } else if (const int n = IndexedKey(line, QLatin1String("EXTT"), &value); n >= 0) {
            Append(trackNotes, n, value);
        }
    }
    // Without DTITLE, artist and album keep their earlier values.
    if (hasTitle) {
        const QString whole = OneLine(title);
        const qsizetype split = whole.indexOf(QLatin1String(" / "));
        album.artist = split < 0 ? whole : whole.left(split);
        album.album = split < 0 ? whole : whole.mid(split + 3);
    }
    album.year = OneLine(year);
    if (!genre.isEmpty()) album.genre = OneLine(genre);
    // The notes are appended to what the album held, while the track lists are rebuilt.
    album.notes += Notes(notes);
    album.trackNames.clear();
    for (const QString& t : tracks) album.trackNames << OneLine(t);
    album.trackNotes.clear();
    for (const QString& t : trackNotes) album.trackNotes << Notes(t);
    return true;
}

QString EntryTextOfAnswer(const QString& answer) {
    const QStringList lines = AnswerLines(answer);
    QStringList entry;
    for (qsizetype i = 1; i < lines.size() && lines[i] != QLatin1String("."); ++i) entry << lines[i];
    while (!entry.isEmpty() && entry.last().isEmpty()) entry.removeLast();
    return entry.join('\n') + '\n';
}

}  // namespace cddb
