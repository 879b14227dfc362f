/*
 * Places the CDDB selection windows on screen and gives their shared style sheet. PlacePopup reads
 * the client's PopUpLocLeft and PopUpLocTop: a nonzero value is used as the window's position, and
 * a zero centres the window along that axis on the usable area of its screen.
 */
#include "CddbWindows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "uCDDBClient.h"

namespace cddb {

void PlacePopup(QWidget* window) {
    // Without a screen of its own the window goes by the primary screen, and without any screen by
    // a 1024x768 area at the origin.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The larger of frame size and client size in each direction. For example, with an area of
    // 1920x1040 at 0,0 and a 400x300 window, left is 760 and top is 370.
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    const int left = uCDDBClient::PopUpLocLeft ? uCDDBClient::PopUpLocLeft
                                               : area.left() + (area.width() - size.width()) / 2;
    const int top = uCDDBClient::PopUpLocTop ? uCDDBClient::PopUpLocTop
                                             : area.top() + (area.height() - size.height()) / 2;
    window->move(left, top);
}

QString CddbControlStyle() {
    return QStringLiteral(
        "QPushButton { background: rgb(32, 32, 32); color: white; border: 1px solid rgb(160, 160, 160);"
        "  border-radius: 3px; padding: 2px 8px; }"
        "QPushButton:hover { color: rgb(128, 255, 128); }"
        "QPushButton:pressed { background: rgb(64, 128, 64); }"
        "QPushButton:disabled { color: rgb(128, 128, 128); }"
        "QListWidget, QTreeWidget { background: black; color: rgb(128, 255, 128);"
        "  border: 1px solid rgb(160, 160, 160); }"
        "QListWidget::item:selected, QTreeWidget::item:selected { background: rgb(64, 128, 64); color: "
        "white; }"
        "QHeaderView::section { background: rgb(48, 48, 48); color: rgb(224, 224, 224); border: 0;"
        "  padding: 2px; }"
        "QLabel { color: rgb(224, 224, 224); background: transparent; }"
        "QGroupBox { color: white; border: 1px solid rgb(160, 160, 160); border-radius: 3px;"
        "  margin-top: 8px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }");
}

}  // namespace cddb
