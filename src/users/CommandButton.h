#pragma once
// The standard command button of the tool windows (maintenance, import-export): a plain push button
// in silver, as their designs show, acting on a click.

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace users {

QPushButton* MakeCommandButton(QWidget* parent, const QString& name, const QString& caption, const QRect& at);

}  // namespace users
