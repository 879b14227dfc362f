#pragma once
// What an exported page is made from: the card window's texts as plain data, read from the window
// at the moment of the export. The page never reads the database.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace output::html {

// One field placeholder: "%" + name + "%" in the template becomes text. The card window gives them
// in its control order: a label gives its name and caption, a text box the column it is bound to
// and its text as shown, a check box its name and caption, then its column and "X" or nothing.
struct FieldValue {
    QString name;
    QString text;
};

// One row of an element list as the export uses it.
struct ListRow {
    QString text;          // the item text (first column)
    QStringList subItems;  // sub-items 1 to 3 (columns 2 to 4)
    QString storedPath;    // sub-item 7: the stored path of the row's file, if any
};

// The element kinds, numbered as the card numbers them.
inline constexpr int kListKinds = 5;
enum ListKind { kElements = 1, kReviews = 2, kImages = 3, kFilms = 4, kSounds = 5 };

struct ElementList {
    QStringList headers;  // the column captions 1 to 4 as the list shows them
    std::vector<ListRow> rows;
};

struct CardPage {
    QString title;  // the title box's text, which names the page folder
    std::vector<FieldValue> fields;
    std::array<ElementList, kListKinds> lists;  // by kind - 1

    ElementList& list(int kind) { return lists.at(static_cast<size_t>(kind - 1)); }
    const ElementList& list(int kind) const { return lists.at(static_cast<size_t>(kind - 1)); }
};

// The page data from what the card window hands over: its placeholders in control order, the title,
// and for each kind the list's header texts and rows (item text, six sub-items, stored path).
CardPage CardPageFrom(const QString& title, const QList<QPair<QString, QString>>& placeholders,
                      const std::array<QStringList, kListKinds>& headers,
                      const std::array<QList<QStringList>, kListKinds>& rows);

}  // namespace output::html
