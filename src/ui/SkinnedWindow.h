#pragma once
// The base of every borderless, skinned window: a kept background picture (the chrome or a whole
// skin picture), grey behind it, dragging by the background or the title, the hover reset when the
// mouse is over the background, and a key preview so the window sees Enter and Escape first.
//
// Closing: a window closes itself through sbCloseForm. Any other close request (the window
// manager's close button, Alt+F4, the task bar's Close, a QCloseEvent sent by other code) is turned
// into closeRequested(), which by default does what the window's Escape key does: its Cancel or
// close button. So a window that handles Escape needs nothing more; a window whose close button is
// not its Escape key (the browser, the card window) overrides closeRequested().

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <functional>

class QLabel;

namespace ui {

class SkinnedWindow : public QDialog {
    Q_OBJECT
public:
    SkinnedWindow(const QString& name, QSize size, QWidget* parent = nullptr);

    const QPixmap& backgroundPicture() const { return background_; }
    void setBackgroundPicture(const QPixmap& picture);

    // Starts moving the window with the mouse; the platform does it where it can.
    void beginDrag(const QPoint& globalPressPos);
    bool isDragging() const { return dragging_; }

    // What a close request from outside does; see the header comment.
    virtual void closeRequested();

protected:
    // Enter, Escape and other keys reach this first, whichever control has the focus. Return true
    // when the key was handled.
    virtual bool previewKey(QKeyEvent* event);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap background_;
    bool dragging_ = false;
    bool pressPending_ = false;  // pressed on the background; a move with the button down drags
    QPoint pressPos_;
    QPoint dragOffset_;
    bool closingItself_ = false;
    friend void sbCloseForm(QWidget* window);
};

// Brings a top-level window on screen shown, normal (never left iconified by an earlier minimise,
// whatever the window manager remembers) and active. Hand-overs between windows use it: the browser
// opening a card, the card giving the browser back.
void ShowNormalAndActive(QWidget* window);

// Unloads the window: it closes (and is deleted when it was made to be) and forgets its hover. The
// windows' own OK, Cancel and close buttons close through it.
void sbCloseForm(QWidget* window);

// The usual key rule of a window with OK and Cancel: Enter runs ok, Escape runs cancel. Returns true
// when the key was one of them.
bool OkCancelKey(QKeyEvent* event, const std::function<void()>& ok, const std::function<void()>& cancel);

}  // namespace ui
