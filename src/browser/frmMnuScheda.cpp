#include "frmMnuScheda.h"

#include "BrowserPrint.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>

#include "frame/Language.h"
#include "frmBrowser.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"
#include "ui/Picture.h"
#include "ui/SkinHolder.h"
#include "ui/Theme.h"

namespace browser {

namespace {

constexpr int kWidth = 138;
constexpr int kHeight = 181;

struct ItemLayout {
    const char* suffix;   // completes lbl… and img…
    const char* caption;  // the built-in caption, replaced by the language file's
    const char* icon;     // picture of the current skin
    int top;
};
const ItemLayout kItems[kCardMenuItems] = {
    {"Nuovo", "New card", "gif_new.gif", 32},
    {"Modifica", "Edit card", "gif_edit.gif", 52},
    {"StEtichette", "Print labels", "gif_print.gif", 84},
    {"MoReport", "Edit report", "gif_designer.gif", 124},
    {"Elimina", "Delete card", "gif_delete.gif", 156},
    {"StEtichetta", "Print this label", "gif_print.gif", 104},
};

// A light grey separator across the menu.
void MakeLine(QWidget* parent, const char* name, int y) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    line->setGeometry(0, y, 140, 1);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, ui::kLabelGrey);
    line->setPalette(p);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace

frmMnuScheda::frmMnuScheda(frmBrowser* browser)
    : SkinnedWindow("frmMnuScheda", QSize(kWidth, kHeight), browser), browser_(browser) {
    // A pop-up: the platform gives it the keyboard and tells it of a click anywhere else.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* title = ui::MakeTitleLabel(this, QStringLiteral("Card"), QRect(4, 4, 130, 16));
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MakeLine(this, "Line2", 24);
    MakeLine(this, "Line3", 76);
    MakeLine(this, "Line1", 148);
    for (int i = 0; i < kCardMenuItems; ++i) {
        const ItemLayout& item = kItems[i];
        auto* icon = new ui::PictureBox(this, ui::PictureBox::Fit::Stretch);
        icon->setObjectName(QStringLiteral("img") + item.suffix);
        icon->setGeometry(12, item.top, 16, 16);
        icons_[i] = icon;
        QLabel* label = ui::MakeLabel(this, QStringLiteral("lbl") + item.suffix,
                                      QString::fromUtf8(item.caption), QPoint(36, item.top));
        label->setProperty("linkCursor", true);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        labels_[i] = label;
    }
}

void frmMnuScheda::sbInit() {
    frame::sbLoadCaptions(this, QStringLiteral("MNUSCHEDA"), QString());
    // The menu widens when a caption of the language needs more room than the designed width.
    int widest = 90;
    for (const QLabel* label : labels_) widest = std::max(widest, label->sizeHint().width());
    const int width = std::max(kWidth, 36 + widest + 8);
    setFixedSize(width, kHeight);
    for (QWidget* line : findChildren<QWidget*>(QRegularExpression(QStringLiteral("^Line[123]$"))))
        line->setGeometry(0, line->y(), std::max(line->width(), width), 1);
    for (int i = 0; i < kCardMenuItems; ++i) {
        ui::sbLoadPicture(icons_[i], ui::SkinFile(QString::fromUtf8(kItems[i].icon)));
        labels_[i]->setGeometry(36, kItems[i].top + 1, std::max(90, labels_[i]->sizeHint().width()), 14);
    }
    ui::sbTilePicture(this, ui::SkinHolder().picCenter(), ui::kTileBoth);
    ui::sbSetIcons(this);
}

void frmMnuScheda::run(CardMenuItem item) {
    if (running_) return;
    running_ = true;
    // Hidden first, so a confirmation, the card window or the printing windows never show beside it.
    hide();
    if (frmBrowser* b = browser_.data()) {
        switch (item) {
            case CardMenuItem::Nuovo:
                b->sbNew();
                break;
            case CardMenuItem::Modifica:
                b->sbEdit();
                break;
            case CardMenuItem::StEtichette:
                b->sbStampa(kPrintLabels, 0);
                break;
            case CardMenuItem::StEtichetta:
                b->sbStampa(kPrintOneLabel, 0);
                break;
            case CardMenuItem::MoReport:
                b->sbStampa(kPrintLabels, 1);
                break;
            case CardMenuItem::Elimina:
                b->sbDelete();
                break;
        }
    }
    ui::sbCloseForm(this);
}

bool frmMnuScheda::previewKey(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return false;
    ui::sbCloseForm(this);
    return true;
}

bool frmMnuScheda::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < kCardMenuItems; ++i) {
            if (watched != labels_[i]) continue;
            // Only the left button on the caption is a command; other buttons do nothing.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                run(static_cast<CardMenuItem>(i));
            return true;
        }
    }
    return SkinnedWindow::eventFilter(watched, event);
}

void frmMnuScheda::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // A click anywhere else takes the focus away: the menu closes without a command. Inside it, the
    // background and the icons do nothing, and a pop-up does not drag.
    if (!rect().contains(event->position().toPoint())) ui::sbCloseForm(this);
}

frmMnuScheda* ShowCardMenu(frmBrowser* browser, QPoint corner) {
    auto* menu = new frmMnuScheda(browser);
    menu->sbInit();
    // The corner lies at the tile's centre; near a screen edge the menu is pulled back onto the screen.
    QPoint at = corner;
    if (QScreen* screen = QGuiApplication::screenAt(corner)) {
        const QRect area = screen->availableGeometry();
        at.setX(std::min(at.x(), area.right() + 1 - menu->width()));
        at.setY(std::min(at.y(), area.bottom() + 1 - menu->height()));
    }
    menu->move(at);
    menu->show();
    menu->activateWindow();
    return menu;
}

}  // namespace browser
