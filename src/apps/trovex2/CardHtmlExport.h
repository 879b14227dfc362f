#pragma once
// The card window's HTML command: opens the export window for the card shown and exports the card's
// texts, as the card window shows them at that moment, with the template and folder chosen there.

#include "output/html/CardPage.h"

namespace card {
class frmScheda;
}

namespace app {

void OpenHtmlExport(card::frmScheda* cardWindow);

// The page data of the card the window shows: its texts as shown, its captions and its lists.
output::html::CardPage CardPageOf(const card::frmScheda* cardWindow);

}  // namespace app
