#pragma once
// The progress boxes (CSV and collection imports, the card's folder import, a print run) are Qt's
// progress dialogs with the window manager's frame. Styled here, they wear the current skin like the
// other windows: the skin's centre picture behind, light text, the green-on-black bar of the text
// boxes and the tool windows' silver button.

class QProgressDialog;

namespace ui {

// Styles the box's label, bar and Cancel button and paints the current skin behind them. Call it
// once the box is made; texts set later keep the style.
void StyleProgressBox(QProgressDialog* box);

}  // namespace ui
