/*
 * Builds a CardPage from what the card window hands over: the fields in control order, and for
 * each of the five kinds four header captions and, per row, the item text, sub-items 1 to 3 and
 * the stored path. All other columns are dropped.
 */
#include "CardPage.h"

namespace output::html {

namespace {
constexpr int kExportedColumns = 4;  // columns 5 to 8 of a list are not exported
constexpr int kStoredPathColumn = 7;
}  // namespace

CardPage CardPageFrom(const QString& title, const QList<QPair<QString, QString>>& placeholders,
                      const std::array<QStringList, kListKinds>& headers,
                      const std::array<QList<QStringList>, kListKinds>& rows) {
    CardPage page;
    page.title = title;
    page.fields.reserve(static_cast<size_t>(placeholders.size()));
    for (const auto& [name, text] : placeholders) page.fields.push_back({name, text});
    for (size_t k = 0; k < page.lists.size(); ++k) {
        ElementList& list = page.lists[k];
        // A missing caption comes out empty, so each list always has four headers.
        for (int c = 0; c < kExportedColumns; ++c) list.headers << headers[k].value(c);
        for (const QStringList& row : rows[k]) {
            ListRow out;
            out.text = row.value(0);
            for (int c = 1; c < kExportedColumns; ++c) out.subItems << row.value(c);
            out.storedPath = row.value(kStoredPathColumn);
            list.rows.push_back(std::move(out));
        }
    }
    return page;
}

}  // namespace output::html
