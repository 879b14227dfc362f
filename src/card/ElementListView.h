#pragma once
// The element list controls: a QTreeWidget in report style with eight columns, one row per element
// (item text, six sub-items, the stored file path).

#include <QStringList>
#include <Qt>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace card {

// Where a row keeps a text of several lines whole while the list shows it on one line.
inline constexpr int kStoredTextRole = Qt::UserRole + 1;

// Replaces the column headers with these eight texts (taken as they are); a column captioned "-" is
// hidden.
void SetListColumns(QTreeWidget* list, const QStringList& headers);
void FillList(QTreeWidget* list, const std::vector<QStringList>& rows);
std::vector<QStringList> ReadListRows(const QTreeWidget* list);
QTreeWidgetItem* AppendListRow(QTreeWidget* list, const QStringList& row8);
// The row's eight texts as stored (line breaks included), whatever the list shows.
QStringList ListRow(const QTreeWidgetItem* item);
// A text as one line: line breaks become spaces.
QString OneLine(const QString& text);
void SetListRow(QTreeWidgetItem* item, const QStringList& row8);

}  // namespace card
