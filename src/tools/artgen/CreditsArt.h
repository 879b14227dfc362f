#pragma once
// The program's own pictures: window icon, link cursor, About strip and splash.

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace artgen {

// The program's mark (an index card in front of a record, on a blue rounded square) drawn into a
// square; vector drawing only, so it serves pictures of any size and the scalable icon alike.
void paintAppMark(QPainter& p, const QRectF& square);

QImage appIcon();        // "icoApp.ico", 32 x 32
QImage linkCursor();     // "icoLink.ico", 32 x 32, the fingertip at the centre (16, 16)
QImage aboutPicture();   // "jpgAbout.jpg", 76 x 216
QImage splashPicture();  // "jpgSpScreen.jpg", 400 x 263

}  // namespace artgen
