/*
 * Creates a named push button at a fixed place with the skin font and command style; it takes
 * keyboard focus by Tab only.
 */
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
    b->setStyleSheet(ui::CommandButtonStyle());
    return b;
}

}  // namespace users
