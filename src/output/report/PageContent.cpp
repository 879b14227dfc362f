#include "PageContent.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace report {

namespace {

constexpr size_t kPictureCacheSize = 16;

Qt::Alignment HorizontalFlag(HAlign a) {
    switch (a) {
        case HAlign::Center:
            return Qt::AlignHCenter;
        case HAlign::Right:
            return Qt::AlignRight;
        case HAlign::Left:
            break;
    }
    return Qt::AlignLeft;
}

// A value on one line: its line breaks, tabs and other control characters as spaces (CR LF as one).
QString OneLine(const QString& text) {
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return c.category() == QChar::Other_Control; }))
        return text;  // the usual case: shared, not copied
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) continue;
        line += c.category() == QChar::Other_Control ? QChar(QLatin1Char(' ')) : c;
    }
    return line;
}

}  // namespace

const PagePainter::FontEntry& PagePainter::fontFor(const FontSpec& spec, double pointScale,
                                                   const QPaintDevice* device) {
    for (const CachedFont& c : fonts_)
        if (c.scale == pointScale && c.device == device && c.spec.size == spec.size &&
            c.spec.bold == spec.bold && c.spec.italic == spec.italic && c.spec.family == spec.family)
            return c.entry;
    QFont f(spec.family);
    f.setPointSizeF(spec.size * pointScale);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    // Metrics for the device the text goes to (a QPaintDevice is not const in Qt's signature).
    fonts_.push_front(CachedFont{spec, pointScale, device,
                                 FontEntry{f, QFontMetricsF(f, const_cast<QPaintDevice*>(device))}});
    if (fonts_.size() > 32) fonts_.pop_back();
    current_ = nullptr;
    return fonts_.front().entry;
}

QImage PagePainter::picture(const QString& path) {
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
        if (it->first == path) {
            pictures_.splice(pictures_.begin(), pictures_, it);
            return pictures_.front().second;
        }
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);  // phone photos carry their rotation in the file
    QImage image = reader.read();
    pictures_.emplace_front(path, image);
    if (pictures_.size() > kPictureCacheSize) pictures_.pop_back();
    return image;
}

void PagePainter::paint(QPainter& painter, const PageContent& page, double dotsPerInch) {
    current_ = nullptr;                   // another painter, or one whose font was changed since
    const double k = dotsPerInch / 25.4;  // device pixels per millimetre
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    const double pointScale = dotsPerInch / (deviceDpi > 0 ? deviceDpi : 72);
    auto px = [k](const QRectF& mm) {
        return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
    };

    for (const DrawOp& op : page.ops) {
        switch (op.kind) {
            case ObjectKind::Text: {
                if (op.text.isEmpty()) break;
                const FontEntry& entry = fontFor(op.font, pointScale, painter.device());
                const QFont& font = entry.font;
                const QFontMetricsF& fm = entry.metrics;
                if (&entry != current_) {
                    painter.setFont(font);
                    current_ = &entry;
                }
                painter.setPen(Qt::black);
                const QRectF r = px(op.rect);
                const Qt::Alignment h = HorizontalFlag(op.align);
                if (op.wrap) {
                    painter.drawText(r, int(h | Qt::AlignTop | Qt::TextWordWrap), op.text);
                } else if (op.text.contains(QLatin1Char('\n')) && r.height() >= 2 * fm.lineSpacing()) {
                    painter.drawText(r, int(h | Qt::AlignTop), op.text);
                } else {
                    // One line, cut with an ellipsis when it is longer than its box. Most texts are
                    // short enough that the cheap bound decides without measuring them. A value of
                    // several lines in a box of one shows its lines side by side, not the first alone.
                    QString text = OneLine(op.text);
                    if (fm.maxWidth() * text.size() > r.width() && fm.horizontalAdvance(text) > r.width())
                        text = fm.elidedText(text, Qt::ElideRight, r.width());
                    painter.drawText(r, int(h | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), text);
                }
                break;
            }
            case ObjectKind::Picture: {
                if (op.text.isEmpty()) break;
                const QImage image = picture(op.text);
                if (image.isNull()) break;
                const QRectF box = px(op.rect);
                QSizeF size = image.size();
                size.scale(box.size(), Qt::KeepAspectRatio);
                const QRectF target(box.x() + (box.width() - size.width()) / 2,
                                    box.y() + (box.height() - size.height()) / 2, size.width(),
                                    size.height());
                painter.drawImage(target, image);
                break;
            }
            case ObjectKind::Line:
            case ObjectKind::Frame: {
                QPen pen(Qt::black);
                pen.setWidthF(std::max(op.thickness * k, 1.0));
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                const QRectF r = px(op.rect);
                if (op.kind == ObjectKind::Line)
                    painter.drawLine(r.topLeft(), r.bottomRight());
                else
                    painter.drawRect(r);
                break;
            }
        }
    }
}

}  // namespace report
