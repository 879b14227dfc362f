#pragma once
// The card window's texts for the HTML export, as plain data: the export (output/html) never sees the
// window. Field placeholders come in the window's control order:
//   a label       -> its name and its caption as shown (empty when the category blanked it with "-");
//   a text box    -> the column it is bound to and its text as shown;
//   a check box   -> its name and its caption, then its bound column and "X" when ticked, else empty.
// Hidden fields count like visible ones; other controls are left out.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QWidget;

namespace card {

QList<QPair<QString, QString>> PagePlaceholders(const QWidget* window);

// A list's column header texts 1 to 4, as the list shows them.
QStringList ListHeaders(const QTreeWidget* list, int count = 4);

}  // namespace card
