#include "ElementListView.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "CardFields.h"
#include "ElementRows.h"
#include "frame/Language.h"
#include "frame/Paths.h"

namespace card {

void SetListColumns(QTreeWidget* list, const QStringList& headers) {
    QStringList texts = headers.mid(0, kListColumns);
    while (texts.size() < kListColumns) texts << QString();
    list->setColumnCount(kListColumns);
    list->setHeaderLabels(texts);
    // The label file hides a column whose caption is "-"; the column keeps its texts.
    for (int c = 0; c < kListColumns; ++c) list->setColumnHidden(c, texts[c] == QLatin1String("-"));
}

QString OneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

void SetListRow(QTreeWidgetItem* item, const QStringList& row8) {
    const QStringList row = NormalizedRow(row8);
    for (int c = 0; c < kListColumns; ++c) {
        // Every row is one line high: a text of several lines (an MP3 file's technical summary) shows
        // on one line, whole in its tooltip, and is kept as it was for the editor and the save.
        // The last column is the row's stored file path, shown with "/" as every path on this platform.
        const QString shown = c == kListColumns - 1 ? frame::ShownPath(OneLine(row[c])) : OneLine(row[c]);
        item->setText(c, shown);
        item->setData(c, kStoredTextRole, shown == row[c] ? QVariant() : QVariant(row[c]));
        item->setToolTip(c, shown == row[c] ? QString() : frame::PlainToolTip(row[c]));
    }
}

QStringList ListRow(const QTreeWidgetItem* item) {
    QStringList row;
    for (int c = 0; c < kListColumns; ++c) {
        const QVariant stored = item->data(c, kStoredTextRole);
        row << (stored.isValid() ? stored.toString() : item->text(c));
    }
    return row;
}

QTreeWidgetItem* AppendListRow(QTreeWidget* list, const QStringList& row8) {
    auto* item = new QTreeWidgetItem(list);
    SetListRow(item, row8);
    return item;
}

void FillList(QTreeWidget* list, const std::vector<QStringList>& rows) {
    // Loading selects nothing and so shows or plays nothing.
    const QSignalBlocker block(list);
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const QStringList& row : rows) {
        auto* item = new QTreeWidgetItem;
        SetListRow(item, row);
        items << item;
    }
    list->addTopLevelItems(items);
    list->setCurrentItem(nullptr);
    list->clearSelection();
}

std::vector<QStringList> ReadListRows(const QTreeWidget* list) {
    std::vector<QStringList> rows;
    rows.reserve(size_t(list->topLevelItemCount()));
    for (int i = 0; i < list->topLevelItemCount(); ++i) rows.push_back(ListRow(list->topLevelItem(i)));
    return rows;
}

}  // namespace card
