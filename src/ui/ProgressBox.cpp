#include "ProgressBox.h"

#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

#include "SkinHolder.h"
#include "Theme.h"

namespace ui {

void StyleProgressBox(QProgressDialog* box) {
    // The skin's centre picture, tiled, as the skinned windows fill their inside; the windows' grey
    // when the skin has none.
    const QPixmap& centre = SkinHolder().piece(ChromePiece::Center).picture();
    QPalette palette = box->palette();
    palette.setBrush(QPalette::Window, centre.isNull() ? QBrush(kWindowGrey) : QBrush(centre));
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    box->setFont(SkinFont());

    for (QLabel* label : box->findChildren<QLabel*>()) {
        label->setFont(SkinFont());
        label->setStyleSheet("color: rgb(224, 224, 224); background: transparent;");
    }
    for (QProgressBar* bar : box->findChildren<QProgressBar*>()) {
        bar->setFont(SkinFont());
        bar->setStyleSheet(
            "QProgressBar { background: black; color: white; border: 1px solid rgb(160, 160, 160);"
            " border-radius: 4px; text-align: center; min-height: 15px; }"
            "QProgressBar::chunk { background: rgb(64, 160, 64); border-radius: 3px; }");
    }
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        button->setFont(SkinFont());
        // The box places its button by the button's size hint, which the padding sets.
        button->setStyleSheet(CommandButtonStyle() + " QPushButton { padding: 5px 18px; }");
    }
}

}  // namespace ui
