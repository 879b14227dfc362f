#include "WindowDestroyWatch.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

class DestroyFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Only windows that have a platform window are asked for its id (winId would make one).
            if (!window->testAttribute(Qt::WA_WState_Created) || !window->windowHandle()) continue;
            if (window->windowHandle()->winId() != destroyed->window) continue;
            // Handled after the notice, outside the platform's event handling.
            QPointer<QWidget> target(window);
            QTimer::singleShot(0, window, [target] {
                if (target) HandleDestroyedWindow(target);
            });
            break;
        }
        return false;
    }
};

}  // namespace

void HandleDestroyedWindow(QWidget* window) {
    if (!window) return;
    const bool wasVisible = window->isVisible();
    // The platform window is gone: drop Qt's side of it, so that a later show makes a new one.
    if (QWindow* handle = window->windowHandle()) handle->destroy();
    if (!wasVisible) return;
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog && (dialog->isModal() || dialog->windowModality() != Qt::NonModal)) {
        // Nothing of it is left on the screen to answer: it ends as its Cancel ends it, and its modal
        // loop returns.
        dialog->reject();
        return;
    }
    // Any other window: the close request of its title bar. The window is hidden meanwhile; a window
    // that refuses to close (it asks first) is shown again in a fresh platform window.
    QCloseEvent close;
    QCoreApplication::sendEvent(window, &close);
    QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
        if (window && window->isVisible() && (!window->windowHandle() || !window->windowHandle()->handle())) {
            window->hide();
            window->show();
        }
    });
}

void WatchForDestroyedWindows() {
    static bool installed = false;
    if (installed || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    installed = true;
    static DestroyFilter filter;
    qApp->installNativeEventFilter(&filter);
}

}  // namespace ui
