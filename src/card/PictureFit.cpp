/*
 * Works out where a picture goes. FitSize shrinks it into the kPictureBox square, FitPicture
 * centres that size in the panel, and ThumbnailRect scales it up or down to fit a given box.
 */
#include "PictureFit.h"

#include <QtMath>

#include "CardFields.h"

namespace card {

QSize FitSize(QSize natural) {
    const double w = natural.width(), h = natural.height();
    if (natural.isEmpty() || (w <= kPictureBox && h <= kPictureBox)) return natural;
    // The longer side, measured against the box, sets the scale, so the whole picture fits both ways.
    const double scale = qMin(kPictureBox / w, kPictureBox / h);
    // With a 217 box, a 434 by 217 picture gives a scale of 0.5 and becomes 217 by 109, since
    // 108.5 rounds up. qBound keeps each side at least one pixel.
    return {qBound(1, qRound(w * scale), kPictureBox), qBound(1, qRound(h * scale), kPictureBox)};
}

QRect FitPicture(QSize natural, QSize panelInner) {
    const QSize size = FitSize(natural);
    const int left = (panelInner.width() - size.width()) / 2;
    const int top = (panelInner.height() - size.height()) / 2 - 8;
    return {QPoint(left, top), size};
}

QRect ThumbnailRect(QSize natural, const QRect& box) {
    if (natural.isEmpty()) return box;
    const QSize size = natural.scaled(box.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return {box.topLeft() + QPoint((box.width() - size.width()) / 2, (box.height() - size.height()) / 2),
            size};
}

}  // namespace card
