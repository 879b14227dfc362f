#include "CommandButton.h"

#include <QPushButton>

#include "ui/Theme.h"

namespace users {

QPushButton* MakeCommandButton(QWidget* parent, const QString& name, const QString& caption,
                               const QRect& at) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    b->setFont(ui::SkinFont());
    b->setFocusPolicy(Qt::TabFocus);
    b->setStyleSheet(
        "QPushButton { background: rgb(192, 192, 192); color: black; border: 1px solid rgb(96, 96, 96);"
        " border-radius: 2px; }"
        "QPushButton:hover { background: rgb(214, 214, 214); }"
        "QPushButton:pressed { background: rgb(160, 160, 160); }"
        "QPushButton:disabled { background: rgb(150, 150, 150); color: rgb(110, 110, 110);"
        " border-color: rgb(120, 120, 120); }");
    return b;
}

}  // namespace users
