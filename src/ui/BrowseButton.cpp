/*
 * Adds a small browse button at the right end of a line edit. AddBrowseButton shrinks the box,
 * places a styled tool button in the freed space on the same parent, and connects it to the choose
 * callback. When a caption widget is given, a CaptionLink event filter owned by the button
 * forwards left presses on the caption to the same callback. It also mirrors the caption's enabled
 * state onto the button.
 */
#include "BrowseButton.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include "Theme.h"
#include "frame/Language.h"

namespace ui {

namespace {

constexpr int kButtonWidth = 24;
constexpr int kGap = 4;

// The caption beside the box: a left press on it chooses as the button does, and the button is
// enabled exactly when the caption is (a disabled caption gets no presses).
class CaptionLink : public QObject {
public:
    // Parented to the button, so it is deleted with the button. The button's enabled state is set
    // here at once, because later changes arrive only as EnabledChange events.
    CaptionLink(QWidget* caption, QWidget* button, std::function<void()> choose)
        : QObject(button), caption_(caption), button_(button), choose_(std::move(choose)) {
        caption->installEventFilter(this);
        button->setEnabled(caption->isEnabled());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Events of any other object pass through untouched.
        if (watched != caption_) return false;
        // EnabledChange is mirrored but not consumed, so the caption still handles it.
        if (event->type() == QEvent::EnabledChange) button_->setEnabled(caption_->isEnabled());
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            choose_();
            // The press is consumed, so the caption's own handling never sees it.
            return true;
        }
        return false;
    }

private:
    QWidget* caption_;
    QWidget* button_;
    std::function<void()> choose_;
};

}  // namespace

QToolButton* AddBrowseButton(QLineEdit* box, const std::function<void()>& choose, QWidget* follow) {
    QWidget* parent = box->parentWidget();
    const QRect at = box->geometry();
    // The box keeps at least 20 pixels. Example: a box 200 wide becomes 172, leaving 4 pixels of
    // gap and the 24-pixel button.
    box->resize(std::max(20, at.width() - kButtonWidth - kGap), at.height());
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("cmdSfoglia"));
    button->setText(QStringLiteral("\u2026"));
    button->setToolTip(frame::LangText(QStringLiteral("BROWSE"), QStringLiteral("cmdSfoglia"),
                                       QStringLiteral("Choose with the file dialog")));
    button->setFont(SkinFont(true));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { color: rgb(128, 255, 128); background: black; border: 1px solid rgb(160, 160, 160);"
        " border-radius: 3px; padding: 0; }"
        "QToolButton:hover { background: rgb(40, 80, 40); }"
        "QToolButton:disabled { color: rgb(96, 96, 96); border-color: rgb(80, 80, 80); }"));
    // at.right() is x + width - 1, so the button ends on the box's old right edge and is 2 pixels
    // taller above and below. Example: a box at x 10 and 200 wide gets a button from 186 to 209.
    button->setGeometry(at.right() - kButtonWidth + 1, at.y() - 2, kButtonWidth, at.height() + 4);
    // The callback is copied into the lambda, so the caller's function object need not outlive
    // this call.
    QObject::connect(button, &QToolButton::clicked, button, [choose] { choose(); });
    if (follow) new CaptionLink(follow, button, choose);
    button->show();
    return button;
}

}  // namespace ui
