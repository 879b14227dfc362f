/*
 * A check box drawn entirely in paintEvent. An 11-pixel square sits at the left edge and the
 * caption starts 5 pixels after it. boxRect places the square, sizeHint reserves room for square
 * and caption, and hitButton lets a click anywhere on the control toggle it.
 */
#include "CheckBox.h"

#include <QPainter>

#include "Theme.h"

namespace ui {

namespace {
constexpr int kBox = 11;
constexpr int kGap = 5;
const QColor kBorder(160, 160, 160);
const QColor kTick(128, 255, 128);
const QColor kCaption(224, 224, 224);
}  // namespace

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setFont(SkinFont());
    // The translucent background lets the skin's picture show around the box and the caption.
    setAttribute(Qt::WA_TranslucentBackground);
}

QRect CheckBox::boxRect() const {
    // Vertical centring example: a height of 17 gives a top of 3.
    return {0, (height() - kBox) / 2, kBox, kBox};
}

QSize CheckBox::sizeHint() const {
    const QFontMetrics metrics(font());
    // Example: a caption 60 pixels wide with a font height of 15 gives 78 x 17.
    return {kBox + kGap + metrics.horizontalAdvance(text()) + 2, std::max(kBox, metrics.height()) + 2};
}

void CheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = boxRect();
    painter.fillRect(box, Qt::black);
    // A white border marks keyboard focus.
    painter.setPen(QPen(hasFocus() ? QColor(Qt::white) : kBorder, 1));
    painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    if (isChecked()) {
        painter.setPen(QPen(kTick, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick points are in the box's own coordinates: a short stroke down to (4.5, 8), then
        // up to (8.5, 2.5).
        const QPointF tick[] = {{box.left() + 2.5, box.top() + 5.5},
                                {box.left() + 4.5, box.top() + 8.0},
                                {box.left() + 8.5, box.top() + 2.5}};
        painter.drawPolyline(tick, 3);
    }
    // Disabled (a card in view mode): the caption dims, the box keeps showing its state.
    painter.setOpacity(isEnabled() ? 1.0 : 0.7);
    painter.setPen(kCaption);
    painter.drawText(rect().adjusted(kBox + kGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

bool CheckBox::hitButton(const QPoint& pos) const {
    // The box and its caption both tick it, as with the platform's check box.
    return rect().contains(pos);
}

}  // namespace ui
