/*
 * Splits the TOC text into its parts and frame numbers, and from them works out the CDDB
 * identifier, the query arguments and the lengths in seconds. TocParts is the single splitter;
 * TocFrames reads each part with LeadingNumber, and the other functions build on one or both of
 * them.
 */
#include "TocMath.h"

#include <algorithm>

namespace cddb {

QStringList TocParts(const QString& toc) {
    const QString text = toc.trimmed();
    // A text with no space, an empty one included, gives no parts.
    if (!text.contains(' ')) return {};
    QStringList parts;
    qsizetype from = 0;
    // At most 99 splits are made, and the 100th part keeps the remaining text, spaces and all. Two
    // spaces in a row give an empty part, which reads as 0.
    while (parts.size() < kMaxTocParts - 1) {
        const qsizetype space = text.indexOf(' ', from);
        if (space < 0) break;
        parts << text.mid(from, space - from);
        from = space + 1;
    }
    parts << text.mid(from);
    return parts;
}

int64_t LeadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    // Only ASCII digits count, so "+12x" gives 12, "-5" gives -5 and "x1" gives 0. The guard stops
    // growth before the value could overflow.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        if (value > (INT64_MAX - 9) / 10) break;  // absurdly long numbers stop growing
        value = value * 10 + (text[i].unicode() - '0');
    }
    return negative ? -value : value;
}

std::vector<int64_t> TocFrames(const QString& toc) {
    std::vector<int64_t> frames;
    for (const QString& part : TocParts(toc)) frames.push_back(LeadingNumber(part));
    return frames;
}

int TrackCount(const QString& toc) {
    const qsizetype parts = TocParts(toc).size();
    return parts > 0 ? int(parts - 1) : 0;
}

int64_t CalAlbumlength(const QString& toc) {
    const std::vector<int64_t> a = TocFrames(toc);
    if (a.size() < 2) return 0;
    // Seconds are rounded down per address before subtracting: frames 150 and 180000 give 2400 - 2
    // = 2398.
    return a.back() / 75 - a.front() / 75;
}

std::vector<int64_t> TrackLengths(const QString& toc) {
    const std::vector<int64_t> a = TocFrames(toc);
    std::vector<int64_t> lengths;
    // Each length is the frame difference divided by 75, so 150 and 20000 give 264.
    for (size_t k = 1; k < a.size(); ++k) lengths.push_back((a[k] - a[k - 1]) / 75);
    return lengths;
}

QString CalTracklength(const QString& toc) {
    QStringList texts;
    for (int64_t length : TrackLengths(toc)) texts << QString::number(length);
    return texts.join(' ');
}

static int DigitSum(int64_t n) {
    int sum = 0;
    for (n = n < 0 ? -n : n; n > 0; n /= 10) sum += int(n % 10);
    return sum;
}

static QString Hex(int64_t value, int width) {
    return QString::number(value, 16).rightJustified(width, '0').toLower();
}

QString CalMediaID(const QString& toc) {
    const std::vector<int64_t> a = TocFrames(toc);
    if (a.size() < 2) return {};
    const size_t n = a.size() - 1;
    int64_t checksum = 0;
    // The checksum covers the track starts only, not the lead-out. For "150 20000 30000" the
    // seconds are 2 and 266, and their digit sums 2 and 14 give 16.
    for (size_t k = 0; k < n; ++k) checksum += DigitSum(a[k] / 75);
    // A lead-out before the first track (a damaged table or a hand-made text) counts as no length,
    // so the identifier stays made of hexadecimal digits only.
    const int64_t length = std::max<int64_t>(0, a[n] / 75 - a[0] / 75);
    // Continuing the example: 16 gives "10", 400 - 2 = 398 gives "018e" and 2 tracks give "02",
    // for "10018e02".
    return Hex(checksum % 255, 2) + Hex(length, 4) + Hex(int64_t(n), 2);
}

QString QueryArguments(const QString& toc) {
    const QStringList parts = TocParts(toc);
    if (parts.size() < 2) return {};
    const qsizetype n = parts.size() - 1;
    QString args = CalMediaID(toc) + '+' + QString::number(n);
    for (qsizetype k = 0; k < n; ++k) args += '+' + parts[k];
    // The track addresses stay as written, while the lead-out is in seconds:
    // "10018e02+2+150+20000+400".
    return args + '+' + QString::number(LeadingNumber(parts[n]) / 75);
}

QString SecondsToTimeString(int64_t seconds) {
    return QString::number(seconds / 60) + ':' + QString::number(seconds % 60).rightJustified(2, '0');
}

}  // namespace cddb
