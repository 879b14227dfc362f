/*
 * Builds page data from the card window's current contents and opens the HTML export window, whose
 * exporter passes that data to sbHTMLExport. The page is built each time the exporter runs, not
 * when the window opens, so it holds the card as shown at export time.
 */
#include "CardHtmlExport.h"

#include <QLineEdit>

#include "card/PagePlaceholders.h"
#include "card/frmScheda.h"
#include "output/html/CardPage.h"
#include "output/html/HtmlExport.h"
#include "output/html/frmHtml.h"

namespace app {

output::html::CardPage CardPageOf(const card::frmScheda* c) {
    std::array<QStringList, output::html::kListKinds> headers;
    std::array<QList<QStringList>, output::html::kListKinds> rows;
    const card::ElementLists lists = c->elementRows();
    // List kinds run from 1 to kListKinds while the arrays index from 0, so kind 1 lands in slot
    // 0.
    for (int kind = 1; kind <= output::html::kListKinds; ++kind) {
        headers[static_cast<size_t>(kind - 1)] = card::ListHeaders(c->list(kind));
        for (const QStringList& row : lists.of(kind)) rows[static_cast<size_t>(kind - 1)] << row;
    }
    const auto* title = c->findChild<QLineEdit*>(QStringLiteral("txtMain1"));
    return output::html::CardPageFrom(title ? title->text() : QString(), card::PagePlaceholders(c), headers,
                                      rows);
}

void OpenHtmlExport(card::frmScheda* c) {
    auto* window = new output::html::frmHtml(c);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setExporter([c](const QString& templatePath, const QString& destination) {
        return output::html::sbHTMLExport(templatePath, destination, CardPageOf(c));
    });
    window->sbInit();
    window->exec();
}

}  // namespace app
