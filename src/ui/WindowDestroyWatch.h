#pragma once
// A window of the program destroyed from outside (a task bar's or a script's "close" that destroys
// the X window, as `xdotool windowclose` does) must not leave the program without input: Qt would go
// on taking the window for shown, and a modal dialog whose window is gone would block every other
// window for good. The watch hears the display server's "destroyed" notice for the program's own
// top-level windows and handles it as the window's close:
//   - a modal dialog ends as its Cancel ends it (nothing of it is left to answer), and its modal
//     loop returns;
//   - any other window is shown again in a fresh platform window and gets the close request its
//     title bar's close button gives (the browser's ends the program, the card window's is its Cancel
//     or Close); a window that asks first and is kept stays on the screen.

class QWidget;

namespace ui {

// Installs the watch on the application (once; on a display other than X11 it does nothing).
void WatchForDestroyedWindows();

// What the watch does for a window whose platform window is gone (also reached from tests).
void HandleDestroyedWindow(QWidget* window);

}  // namespace ui
