#pragma once
// The card window's HTML command: opens the export window for the card shown and exports the card's
// texts, as the card window shows them at that moment, with the template and folder chosen there.

namespace card {
class frmScheda;
}

namespace app {

void OpenHtmlExport(card::frmScheda* cardWindow);

}  // namespace app
