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
    auto* dialog = qobject_cast<QDialog*>(window);
    const bool modal = dialog && (dialog->isModal() || dialog->windowModality() != Qt::NonModal);
    // Nothing of a modal dialog is left on the screen to answer: it ends as its Cancel ends it, and its
    // modal loop returns. This comes first: a dialog whose platform window is dropped counts as hidden
    // already, and ending it then would leave its loop running for good.
    if (wasVisible && modal) dialog->reject();
    // The platform window is gone: drop Qt's side of it, so that a later show makes a new one.
    if (QWindow* handle = window->windowHandle()) handle->destroy();
    if (!wasVisible || modal) return;
    // Any other window stays the program's until it closes: it is shown again in a fresh platform
    // window (dropping the old one has hidden it), then gets the close request of its title bar. A
    // window that closes hides; one that asks first and is kept stays on the screen, so the program
    // never ends up with no window to use.
    // (Qt takes the dropped window for hidden but shows it again only after an explicit hide.)
    window->hide();
    window->show();
    QCloseEvent close;
    QCoreApplication::sendEvent(window, &close);
    if (close.isAccepted()) window->hide();
}

void WatchForDestroyedWindows() {
    static bool installed = false;
    if (installed || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    installed = true;
    static DestroyFilter filter;
    qApp->installNativeEventFilter(&filter);
}

}  // namespace ui
