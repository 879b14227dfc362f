#include "SkinnedWindow.h"

#include <QApplication>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "Hover.h"
#include "Theme.h"

namespace ui {

namespace {
// Set while a window has been minimised since ShowNormalAndActive last showed it.
const char* const kWasMinimised = "wasMinimised";
}  // namespace

SkinnedWindow::SkinnedWindow(const QString& name, QSize size, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(name);
    setFixedSize(size);
    setFont(SkinFont());
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinnedWindow::setBackgroundPicture(const QPixmap& picture) {
    background_ = picture;
    update();
}

void SkinnedWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kWindowGrey);
    if (!background_.isNull()) painter.drawPixmap(0, 0, background_);
}

void SkinnedWindow::beginDrag(const QPoint& globalPressPos) {
    // Nothing moves yet: a click (or a touchpad's tap, pressed and released at once) is no drag. The
    // drag starts when the pointer moves with the button still down.
    pressPending_ = true;
    pressPos_ = globalPressPos;
}

void SkinnedWindow::mousePressEvent(QMouseEvent* event) {
    // Presses reach the window from its free background and from the title label; text boxes and
    // buttons keep theirs.
    if (event->button() == Qt::LeftButton) beginDrag(event->globalPosition().toPoint());
    event->accept();
}

void SkinnedWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->globalPosition().toPoint();
    // The button must be down now (the pointer's state as this move reports it): a drag never goes on
    // without it, whatever release was missed.
    const bool held = event->buttons() & Qt::LeftButton;
    if (!held) {
        pressPending_ = false;
        dragging_ = false;
        sbHover(this, QString());
        return;
    }
    if (dragging_) {
        move(at - dragOffset_);
        return;
    }
    if (pressPending_ && (at - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        pressPending_ = false;
        // The window manager moves the window while the button stays down (and stops at its release);
        // without one, the window follows the pointer itself.
        if (QWindow* handle = windowHandle(); handle && handle->startSystemMove()) return;
        dragging_ = true;
        dragOffset_ = pressPos_ - frameGeometry().topLeft();
        move(at - dragOffset_);
    }
}

void SkinnedWindow::mouseReleaseEvent(QMouseEvent* event) {
    // Any release ends a drag, whichever button it was.
    Q_UNUSED(event);
    pressPending_ = false;
    dragging_ = false;
}

void SkinnedWindow::leaveEvent(QEvent* event) {
    // Leaving the window takes any "over" picture of its buttons away.
    sbHover(this, QString());
    QDialog::leaveEvent(event);
}

bool SkinnedWindow::previewKey(QKeyEvent*) {
    return false;
}

void SkinnedWindow::keyPressEvent(QKeyEvent* event) {
    if (previewKey(event)) return;
    // The platform dialog's own Enter and Escape handling does not apply to skinned windows.
    QWidget::keyPressEvent(event);
}

void SkinnedWindow::showEvent(QShowEvent* event) {
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    QDialog::showEvent(event);
}

void SkinnedWindow::hideEvent(QHideEvent* event) {
    dragging_ = false;
    pressPending_ = false;
    ForgetHovered(this);
    QDialog::hideEvent(event);
}

void SkinnedWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        setProperty(kWasMinimised, true);
    QDialog::changeEvent(event);
}

void SkinnedWindow::closeEvent(QCloseEvent* event) {
    if (closingItself_) {
        closingItself_ = false;
        QDialog::closeEvent(event);
        return;
    }
    // A request from outside: the window decides, as if its own close or Cancel button was pressed.
    // It decides once this event is over, since a window cannot close itself while it is closing,
    // and a confirmation it asks for must not run inside the platform's close handling.
    event->ignore();
    QMetaObject::invokeMethod(this, &SkinnedWindow::closeRequested, Qt::QueuedConnection);
}

void SkinnedWindow::closeRequested() {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    if (!previewKey(&escape)) sbCloseForm(this);
}

bool SkinnedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        if (previewKey(static_cast<QKeyEvent*>(event))) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowNormalAndActive(QWidget* window) {
    if (!window) return;
    // A window once minimised and then hidden is mapped iconified again when shown (its platform
    // window keeps the iconic start-up hint), and the screen stays empty: it gets a fresh platform
    // window, which keeps its place and its contents.
    if (window->isHidden() && window->property(kWasMinimised).toBool()) {
        if (QWindow* handle = window->windowHandle()) handle->destroy();
    }
    window->setProperty(kWasMinimised, false);
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void sbCloseForm(QWidget* window) {
    if (!window) return;
    ForgetHovered(window);
    auto* skinned = qobject_cast<SkinnedWindow*>(window);
    if (skinned) skinned->closingItself_ = true;
    window->close();
    if (skinned) skinned->closingItself_ = false;
}

bool OkCancelKey(QKeyEvent* event, const std::function<void()>& ok, const std::function<void()>& cancel) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ok();
            return true;
        case Qt::Key_Escape:
            cancel();
            return true;
        default:
            return false;
    }
}

}  // namespace ui
