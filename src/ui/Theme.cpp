/*
 * Builds the shared look of the skinned windows. It provides the font factory, constructors for
 * the title label, plain labels and framed text boxes, the rounded frame painted behind text
 * boxes, and style sheets for command buttons and check boxes. Each constructor parents its widget
 * to the given widget, so Qt deletes them with it.
 */
#include "Theme.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace ui {

QFont SkinFont(bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // If the requested family is not installed, the hint lets Qt choose another sans-serif.
    font.setStyleHint(QFont::SansSerif);
    // A pixel size keeps the text the same height whatever the screen's DPI.
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

QLabel* MakeTitleLabel(QWidget* window, const QString& caption, const QRect& geometry) {
    auto* title = new QLabel(window);
    title->setTextFormat(Qt::PlainText);  // captions come from the language and label files
    title->setText(caption);
    title->setObjectName("lblFrmTitle");
    title->setGeometry(geometry);
    title->setFont(SkinFont(true));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title->setStyleSheet("color: white; background: transparent;");
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    return title;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, const QPoint& at) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);  // captions come from the language and label files
    label->setText(caption);
    label->setObjectName(name);
    label->setFont(SkinFont());
    label->setStyleSheet("color: rgb(224, 224, 224); background: transparent;");
    label->move(at);
    // This runs after the text and font are set, so the size fits the caption as drawn.
    label->adjustSize();
    return label;
}

void RoundedFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    painter.setBrush(Qt::black);
    // The half-pixel inset puts the 1 px pen on pixel centres inside the widget, so no edge is
    // clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QRect& geometry, int frameIndex,
                       const QRect& frameGeometry) {
    // The frame is made before the box. Qt stacks later children on top, so the box is drawn over
    // its frame, and the frame ignores the mouse anyway.
    auto* frame = new RoundedFrame(parent);
    frame->setObjectName("shpText");
    frame->setProperty("index", frameIndex);
    frame->setGeometry(frameGeometry);
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    // With no frame, no padding and no margins, the text starts at the box's own edge; the
    // RoundedFrame drawn around it supplies the border.
    box->setFrame(false);
    box->setFont(SkinFont());
    box->setTextMargins(0, 0, 0, 0);
    box->setStyleSheet(
        "QLineEdit { border: none; padding: 0px; background: black; color: rgb(128, 255, 128);"
        " selection-background-color: rgb(64, 128, 64); selection-color: white; }");
    return box;
}

QString CommandButtonStyle() {
    // Callers may append rules; the progress boxes add padding to set their button's size hint.
    return QStringLiteral(
        "QPushButton { background: rgb(192, 192, 192); color: black; border: 1px solid rgb(96, 96, 96);"
        " border-radius: 2px; }"
        "QPushButton:hover { background: rgb(214, 214, 214); }"
        "QPushButton:pressed { background: rgb(160, 160, 160); }"
        "QPushButton:disabled { background: rgb(150, 150, 150); color: rgb(110, 110, 110);"
        " border-color: rgb(120, 120, 120); }");
}

void StyleCheckBox(QCheckBox* box) {
    // The checked indicator gets a black border inside a grey outline, so the green mark is inset.
    // The disabled rules only dim the colours, so the state stays visible.
    box->setStyleSheet(
        "QCheckBox { color: white; background: transparent; }"
        " QCheckBox:disabled { color: rgb(160, 160, 160); }"
        " QCheckBox::indicator { width: 9px; height: 9px; border: 1px solid rgb(192, 192, 192);"
        " background: black; }"
        " QCheckBox::indicator:checked { background: rgb(128, 224, 128); border: 2px solid black;"
        " outline: 1px solid rgb(192, 192, 192); }"
        " QCheckBox::indicator:checked:disabled { background: rgb(96, 140, 96); }");
}

}  // namespace ui
