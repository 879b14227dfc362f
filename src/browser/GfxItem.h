#pragma once
// The item tile: a small picture, a bold caption and two text lines over a copy of the parent's
// background, a focus frame, and Click, DblClick and MouseButtonRight for the window that holds it.
// A disabled tile shows its texts but hears nothing.
//
// The picture fills as much of its 32 x 32 square as it can with its own proportions, centred: a
// tall or wide photo is not squeezed. Read pictures with ReadTilePicture, which decodes a file at
// that size, so a page of phone photos costs little time and memory. A caption or text line wider
// than the tile ends with an ellipsis; Caption(), Text1() and Text2() keep the whole text.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class QLabel;

namespace ui {
class PictureBox;
}

namespace browser {

// The picture in a file (found without regard to case; turned as its EXIF orientation says) decoded
// straight to the size it takes on a tile: a null picture when the file is missing or no picture.
// deviceScale: device pixels per tile pixel, for screens that draw finer. Decoding a large photo still
// means reading all of it, so the small results are kept (a few megabytes at most) and given again
// while the file keeps its size and time of change: paging back to a page costs no decoding.
QPixmap ReadTilePicture(const QString& file, qreal deviceScale = 1.0);
// Forgets the kept pictures (benchmarks of first visits).
void ClearTilePictures();

// The pieces of ReadTilePicture, for reading pictures away from the window's thread (TilePictures.h):
// the picture of a file decoded to fit a side x side square (any thread); a picture fitted to that square
// (any thread); the square's side in device pixels; the kept picture of a file (null when none); and
// keeping a decoded picture, which gives it back ready to show (the window's thread).
QImage DecodePicture(const QString& path, int side);
QImage FitTilePicture(QImage image, int side);
int TilePictureSide(qreal deviceScale);
QPixmap KeptTilePicture(const QString& file, qreal deviceScale);
QPixmap KeepTilePicture(const QString& file, qreal deviceScale, const QImage& image);

// A text as one line of a tile shows it: line breaks, tabs and other control characters as spaces, so
// a several-line value never runs into the line below.
QString OneLineText(const QString& text);

class GfxItem : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 209;
    static constexpr int kDesignHeight = 41;
    // The square that holds the picture.
    static constexpr int kPictureSide = 32;

    explicit GfxItem(QWidget* parent = nullptr);

    QString Caption() const;
    void setCaption(const QString& text);
    QString Text1() const;
    void setText1(const QString& text);
    QString Text2() const;
    void setText2(const QString& text);
    QColor CaptionColor() const { return captionColor_; }
    void setCaptionColor(const QColor& color);
    QColor Text1Color() const { return text1Color_; }
    void setText1Color(const QColor& color);
    QColor Text2Color() const { return text2Color_; }
    void setText2Color(const QColor& color);
    const QPixmap& Picture() const;
    void setPicture(const QPixmap& picture);
    bool Focus() const { return focus_; }
    void setFocus(bool focus);
    QColor FocusColor() const { return focusColor_; }
    void setFocusColor(const QColor& color);
    // Whether the tile hears the mouse; the tile itself stays enabled.
    bool Enabled() const;
    void setEnabled(bool enabled);
    int ID() const { return id_; }
    void setID(int id) { id_ = id; }
    void setMousePointer(const QCursor& cursor);

    // Copies the part of the parent's background that lies under the tile; the tile keeps it until
    // the next call.
    void sbGfxCopyParent();
    const QPixmap& background() const { return background_; }

signals:
    void Click();
    void DblClick();
    void MouseButtonRight();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressed(Qt::MouseButton button);
    static void colorLabel(QLabel* label, const QColor& color, bool bold);
    // Shows `text` in the label, cut with an ellipsis at the tile's right edge.
    void showText(QLabel* label, const QString& text);
    void placePicture();

    ui::PictureBox* imgPicture_;
    QLabel* lblCaption_;
    QLabel* lblText1_;
    QLabel* lblText2_;
    QWidget* shpFocus_;
    QWidget* lblArea_;
    QPixmap background_;
    QString caption_, text1_, text2_;
    QColor captionColor_{Qt::black};
    QColor text1Color_{Qt::black};
    QColor text2Color_{Qt::black};
    QColor focusColor_{Qt::black};
    bool focus_ = false;
    bool copied_ = false;
    int id_ = 0;
};

}  // namespace browser
