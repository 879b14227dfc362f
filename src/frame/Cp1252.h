#pragma once
// The single codec for the system's 8-bit text files (INI, language and label files, HTML templates,
// local CDDB entries, ID3v1 tags). Windows-1252, with the five unassigned codes kept as the C1 control
// characters of the same value, so every byte survives a round trip.

#include <QByteArray>
#include <QString>

namespace frame {

QString fromCp1252(const QByteArray& bytes);
QString fromCp1252(const char* data, qsizetype size);
QByteArray toCp1252(const QString& text);
// One character's 8-bit code, or '?' when the character has none in the code page.
unsigned char cp1252Code(QChar c);
QChar cp1252Char(unsigned char code);
// Whether every character of the text has a code in the code page.
bool fitsCp1252(const QString& text);

// The text of a settings file: UTF-8 when the bytes hold a UTF-8 byte-order mark (skipped) or are
// valid UTF-8 with at least one byte above 127; Windows-1252 otherwise, as every shipped file is.
// isUtf8 tells which one was read.
QString fromTextFile(const QByteArray& bytes, bool* isUtf8 = nullptr);

}  // namespace frame
