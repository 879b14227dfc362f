#pragma once
// Arithmetic on the TOC text (see TocText.h): the CDDB disc identifier, the album and track lengths,
// the arguments of a server query and the minute:second form of a length.
//
// The text is trimmed and split at single spaces into at most 100 parts a(0) ... a(n), n being the
// number of tracks and a(n) the lead-out; each part reads as the decimal number it begins with (a part
// that does not begin with a number reads as 0). s(k) = a(k) / 75, fractions dropped. Every function
// gives an empty text or 0 for an empty TOC text or one without a space.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace cddb {

inline constexpr int kMaxTocParts = 100;

// The parts of a TOC text as written, at most 100 (the last one keeps whatever follows); empty for a
// text without a space.
QStringList TocParts(const QString& toc);
// The leading decimal number of a text (leading blanks skipped), 0 when it has none.
int64_t LeadingNumber(const QString& text);
// The frame addresses of a TOC text, read as numbers.
std::vector<int64_t> TocFrames(const QString& toc);

// Number of tracks: one less than the number of parts.
int TrackCount(const QString& toc);
// s(n) - s(0): the playing time in seconds.
int64_t CalAlbumlength(const QString& toc);
// The track lengths (a(k) - a(k-1)) / 75 in seconds, separated by single spaces.
QString CalTracklength(const QString& toc);
std::vector<int64_t> TrackLengths(const QString& toc);
// The disc identifier: two hexadecimal digits of the digit-sum checksum of s(0) ... s(n-1) taken mod
// 255, the album length with at least four, the number of tracks with two; lower case. An album longer
// than 65535 seconds gives more than four digits in the middle.
QString CalMediaID(const QString& toc);
// identifier+n+a(0)+...+a(n-1)+s(n): the arguments of "cddb query", the addresses as written.
QString QueryArguments(const QString& toc);
// Whole minutes, ":", the remaining seconds with two digits: 245 gives "4:05".
QString SecondsToTimeString(int64_t seconds);

}  // namespace cddb
