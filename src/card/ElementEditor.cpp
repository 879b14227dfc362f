/*
 * Helpers for the card's element lists. They read a category's id3 setting and an element kind's
 * labels from its label file, build list rows from an MP3 file's tags, and check a row before it
 * is kept. ReadElementLabels returns the per-column captions, with the file caption last.
 * ElementCheckReport gathers every problem it finds in a row into one report text.
 */
#include "ElementEditor.h"

#include <QRegularExpression>

#include <QFileInfo>

#include "frame/FileUtils.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "frame/Paths.h"
#include "media/Brano.h"
#include "media/GenreNames.h"

namespace card {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Trailing blanks of the fixed-width tag fields go; other white space stays.
QString withoutTrailingSpaces(QString text) {
    // Only spaces are stripped. Tabs and line breaks stay, so "Abc  " becomes "Abc".
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    text.truncate(end);
    return text;
}

QString technicalSummary(const media::Brano& b) {
    // The nine technical lines are joined with CR LF, the line break the stored element texts use.
    return QStringList{b.VersionID(),
                       b.LayerDescription(),
                       "Bit Rate: " + b.BitRate() + " Kbps.",
                       "Sample Rate: " + b.SampleRate() + " Hz.",
                       b.ChannelMode(),
                       "Copyright: " + b.Copyright(),
                       "CRC: " + b.CRC(),
                       "VBR: " + b.VBR(),
                       "Emphasis: " + b.Emphasis()}
        .join(kCrLf);
}

}  // namespace

// A missing key reads as 0, which gives false.
bool CategoryReadsId3(const QString& catPath) {
    // The setting is a byte: only its low eight bits count.
    return (frame::GetINIInt("CONFIG", "id3", 0, frame::CategoryLabelFile(catPath)) & 0xFF) != 0;
}

QString ElementSection(int kind) {
    // Kinds 1 to 5 map to their label-file sections. Any other kind gives an empty name, for which
    // ReadElementLabels returns an empty list.
    switch (kind) {
        case 1:
            return QStringLiteral("ELEMENTI");
        case 2:
            return QStringLiteral("CRITICA");
        case 3:
            return QStringLiteral("IMMAGINI");
        case 4:
            return QStringLiteral("FILMATI");
        case 5:
            return QStringLiteral("SUONI");
        default:
            return QString();
    }
}

QStringList ReadElementLabels(int kind, const QString& labelFile) {
    const QString section = ElementSection(kind);
    if (section.isEmpty()) return {};
    // "ELEMENTI" -> "lblElementi"
    const QString prefix = "lbl" + section.left(1) + section.mid(1).toLower();
    QStringList labels;
    // Labels are numbered from 0 to kElementLabels - 2, with lblFile last. A missing key gives an
    // empty string.
    for (int i = 0; i < kElementLabels - 1; ++i)
        labels << frame::GetINI(section, prefix + QString::number(i), QString(), labelFile);
    labels << frame::GetINI(section, QStringLiteral("lblFile"), QString(), labelFile);
    return labels;
}

bool ElementCaptionShown(const QString& label) {
    // A caption shows only when it has more than one character, so "-" or any single character
    // hides it.
    return label.size() > 1;
}

bool ElementFieldShown(const QString& label) {
    // A field shows for any non-empty label except "-", so here a single character other than "-"
    // still shows.
    return !label.isEmpty() && label != QStringLiteral("-");
}

QStringList Mp3Fields(const QString& path) {
    const QString native = frame::ResolvePath(path);
    media::Brano b;
    b.setNomeFile(native);
    // The size is 0 when the resolved path is not a regular file.
    const qint64 size = QFileInfo(native).isFile() ? QFileInfo(native).size() : 0;
    // Gives seven texts: title, "album - year", author, "size - length", genre name, comments and
    // the technical summary.
    return {withoutTrailingSpaces(b.Titolo()),
            withoutTrailingSpaces(b.Album()) + " - " + withoutTrailingSpaces(b.Anno()),
            withoutTrailingSpaces(b.Autore()),
            QString::number(size) + " - " + b.Durata(),
            media::genreName(b.Genere()),
            b.Commenti(),
            technicalSummary(b)};
}

QStringList ElementRowFromMp3(const QString& path) {
    // Appends the path relative to the catalogue as the eighth column.
    return Mp3Fields(path) << frame::GetRelativePath(path);
}

bool IsImpossibleLength(const QString& text) {
    // Matches "m:ss" or "h:mm:ss". For example, "3:75" has 75 seconds and "1:60:00" has 60
    // minutes, so both return true. "125:30" returns false because minutes are only bounded when
    // hours come first. A text of any other form returns false.
    static const QRegularExpression length(QStringLiteral("^\\s*\\d+(?::(\\d{2}))?:(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = length.match(text);
    if (!m.hasMatch()) return false;
    const bool minutesOver = !m.captured(1).isEmpty() && m.captured(1).toInt() >= 60;
    return minutesOver || m.captured(2).toInt() >= 60;
}

QString ElementCheckReport(const QStringList& row8, const QString& title, const QString& fileCaption,
                           const QStringList& captions) {
    frame::ValidationReport report;
    const QString main = row8.value(0);
    const QString file = row8.value(kElementFileColumn);
    // A missing or empty first column is reported as omitted under the given title.
    if (main.isEmpty()) report.Omitted(title);
    // Only the first min(captions.size(), kElementFields) columns are checked, each one reported
    // under its own caption.
    for (int i = 0; i < captions.size() && i < kElementFields; ++i)
        if (IsImpossibleLength(row8.value(i))) report.WrongForm(captions[i]);
    // The file is checked only when one is given.
    if (!file.isEmpty() && !frame::FileExists(frame::NativePath(file))) report.NotFound(fileCaption);
    return report.Text();
}

}  // namespace card
