/*
 * Loads pictures from disk and shows them in PictureBox, which paints its pixmap at a set opacity.
 * In AutoSize the pixmap is drawn at the origin and the box takes its size; in Stretch it fills
 * the box. sbLoadPicture feeds a box from a file, and SkinFile names a file inside the current
 * skin folder.
 */
#include "Picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "frame/Folders.h"
#include "frame/Paths.h"

namespace ui {

PictureBox::PictureBox(QWidget* parent, Fit fit) : QWidget(parent), fit_(fit) {}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    // A null picture shrinks an AutoSize box to 0×0.
    if (fit_ == Fit::AutoSize) resize(picture_.isNull() ? QSize(0, 0) : picture_.size());
    update();
}

void PictureBox::setOpacity(qreal opacity) {
    opacity_ = opacity;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    // With no picture nothing is painted and the parent shows through.
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setOpacity(opacity_);
    if (fit_ == Fit::Stretch)
        painter.drawPixmap(rect(), picture_);
    else
        painter.drawPixmap(0, 0, picture_);
}

QPixmap ReadPicture(const QString& file) {
    if (file.isEmpty()) return {};
    const QString path = frame::ResolvePath(file);
    // A FIFO or a device named by a stored path would block the window on its first read.
    if (!QFileInfo(path).isFile()) return {};
    QImageReader reader(path);
    // The format is detected from the bytes, not the file extension.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // A file that cannot be read yields a null pixmap rather than an error.
    if (image.isNull()) return {};
    return QPixmap::fromImage(image);
}

void sbLoadPicture(PictureBox* control, const QString& file) {
    if (control) control->setPicture(ReadPicture(file));
}

QString SkinFile(const QString& name) {
    return frame::JoinPath(frame::folders().currentSkin, name);
}

}  // namespace ui
