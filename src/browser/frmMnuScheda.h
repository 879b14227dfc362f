#pragma once
// The card menu: a small skinned pop-up with five commands on the browser's category and selected
// card (new card, edit card, print labels, edit the label report, delete card).
//
// How the application uses it: the browser asks for it with cardMenuRequested(corner) after a right
// button press on a tile has selected that tile's card; the answer is
//     browser::ShowCardMenu(browser, corner);
// which makes a new menu, calls its sbInit, places its top left corner at `corner` (screen
// coordinates: the tile's centre) and shows it without modality. Nothing else needs wiring: a press
// of the left button on an item's caption hides the menu, calls the browser's sbNew, sbEdit,
// sbStampa(2, 0), sbStampa(2, 1) or sbDelete, and closes the menu. Escape, or a click anywhere
// outside the menu, closes it without running anything. A closed menu deletes itself, so nothing
// survives between two openings.

#include <QPointer>
#include <array>

#include "ui/SkinnedWindow.h"

class QLabel;

namespace ui {
class PictureBox;
}

namespace browser {

class frmBrowser;

// The six items (StEtichetta, the label of this card alone, stands under StEtichette).
enum class CardMenuItem { Nuovo, Modifica, StEtichette, MoReport, Elimina, StEtichetta };
inline constexpr int kCardMenuItems = 6;

class frmMnuScheda : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit frmMnuScheda(frmBrowser* browser);

    // Captions from the language file, the skin's icons and background, the link cursor.
    void sbInit();

    // Runs an item as a press on its caption does: hide, the browser's routine, close.
    void run(CardMenuItem item);

    QLabel* label(CardMenuItem item) const { return labels_[static_cast<int>(item)]; }
    ui::PictureBox* icon(CardMenuItem item) const { return icons_[static_cast<int>(item)]; }

protected:
    bool previewKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<frmBrowser> browser_;
    std::array<QLabel*, kCardMenuItems> labels_{};
    std::array<ui::PictureBox*, kCardMenuItems> icons_{};
    bool running_ = false;
};

// Opens a new card menu for the browser with its top left corner at `corner` (screen coordinates).
frmMnuScheda* ShowCardMenu(frmBrowser* browser, QPoint corner);

}  // namespace browser
