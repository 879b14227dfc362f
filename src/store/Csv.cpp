#include "Csv.h"

#include <QBuffer>
#include <QStringDecoder>

namespace store {

CsvParse ParseCsv(const QByteArray& utf8) {
    QByteArray copy = utf8;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(&buffer);
    CsvParse out;
    CsvRecord record;
    while (reader.next(record)) out.records << record;
    out.errorLine = reader.errorLine();
    return out;
}

// The file's own byte-order mark is skipped; a U+FEFF after it belongs to the first field (the plain
// UTF-8 conversion would skip one of its own as well).
CsvReader::CsvReader(QIODevice* device)
    : device_(device),
      decode_(QStringDecoder::Utf8,
              QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom) {}

namespace {
// How many bytes at the end of `bytes` start a UTF-8 sequence that the next chunk completes.
qsizetype cutOffTail(QByteArrayView bytes) {
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const qsizetype length = b >= 0xF0 && b < 0xF8   ? 4
                                 : b >= 0xE0 && b < 0xF0 ? 3
                                 : b >= 0xC0 && b < 0xE0 ? 2
                                                         : 1;
        return length > back ? back : 0;
    }
    return 0;
}
}  // namespace

bool CsvReader::fill() {
    constexpr qint64 kChunk = 256 * 1024;
    while (!atEnd_) {
        const QByteArray read = device_->read(kChunk);
        QByteArray bytes = carry_ + read;
        carry_.clear();
        consumed_ = device_->pos();
        const bool last = read.isEmpty() || device_->atEnd();  // the end, or a file that cannot be read on
        QByteArrayView view(bytes);
        if (!started_) {
            started_ = true;
            if (view.startsWith("\xEF\xBB\xBF")) view = view.sliced(3);
        }
        if (last) {
            atEnd_ = true;
        } else {
            // The chunks are decoded one by one, each cut where a character ends.
            const qsizetype tail = cutOffTail(view);
            carry_ = view.last(tail).toByteArray();
            view.chop(tail);
        }
        chunk_ = decode_(view);
        pos_ = 0;
        if (!chunk_.isEmpty()) return true;
    }
    return false;
}

bool CsvReader::peek(QChar* c) {
    if (pos_ >= chunk_.size() && !fill()) return false;
    *c = chunk_[pos_];
    return true;
}

bool CsvReader::next(CsvRecord& record) {
    if (errorLine_ > 0) return false;
    record = CsvRecord{line_, {}};
    QString field;
    bool quoted = false;       // inside a quoted field
    bool atFieldStart = true;  // a quote here opens a quoted field
    bool any = false;          // the record has content (a character, a comma or quotes)
    QChar c;
    while (peek(&c)) {
        take();
        if (quoted) {
            QChar after;
            if (c == '"' && peek(&after) && after == '"') {
                take();
                field += '"';
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line_;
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
            QChar after;
            if (c == '\r' && peek(&after) && after == '\n') take();
            ++line_;
            if (any) {
                record.fields << field;
                return true;
            }
            record.line = line_;  // an empty line: the record starts on the next one
        } else {
            field += c;
            atFieldStart = false;
            any = true;
        }
    }
    if (quoted) {
        errorLine_ = record.line;
        return false;
    }
    if (!any) return false;
    record.fields << field;
    return true;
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
