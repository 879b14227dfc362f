#include "Csv.h"

#include <QStringDecoder>

namespace store {

CsvParse ParseCsv(const QByteArray& utf8) {
    // Only the file's own byte-order mark is skipped: a U+FEFF after it belongs to the first field
    // (the plain UTF-8 conversion would skip one of its own as well).
    QByteArrayView bytes(utf8);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    QStringDecoder decode(QStringDecoder::Utf8,
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString text = decode(bytes);
    CsvParse out;
    CsvRecord record{1, {}};
    QString field;
    bool quoted = false;       // inside a quoted field
    bool atFieldStart = true;  // a quote here opens a quoted field
    bool any = false;          // the record has content (a character, a comma or quotes)
    int line = 1;
    auto endRecord = [&] {
        if (any) {
            record.fields << field;
            out.records << record;
        }
        record = CsvRecord{line, {}};
        field.clear();
        atFieldStart = true;
        any = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
        } else if (c == '"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
            any = true;
        } else if (c == ',') {
            record.fields << field;
            field.clear();
            atFieldStart = true;
            any = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            endRecord();
        } else {
            field += c;
            atFieldStart = false;
            any = true;
        }
    }
    if (quoted) {
        out.errorLine = record.line;
        return out;
    }
    endRecord();
    return out;
}

QByteArray CsvLine(const QStringList& fields) {
    QByteArray out;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        const QString& f = fields[i];
        if (f.contains(',') || f.contains('"') || f.contains('\n') || f.contains('\r')) {
            QString q = f;
            q.replace('"', QLatin1String("\"\""));
            out += '"' + q.toUtf8() + '"';
        } else {
            out += f.toUtf8();
        }
    }
    out += "\r\n";
    return out;
}

}  // namespace store
