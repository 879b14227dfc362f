#pragma once
// A private X display with a real window manager for the desktop tests: Xvfb on a free display
// number and openbox on it, both ended when the session goes. When either cannot be started the
// session is not available and the tests skip.

#include <QProcess>
#include <QString>

namespace desktoptest {

class DesktopSession {
public:
    DesktopSession() = default;
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Starts Xvfb and openbox; on success DISPLAY names the new display. Returns whether it worked.
    bool start();
    bool available() const { return available_; }
    const QString& display() const { return display_; }
    // Why the session is not available, for the skip message.
    const QString& problem() const { return problem_; }

    // Runs xdotool on the session's display (as a task bar or a user's keys would act); false when it
    // is missing or fails.
    static bool xdotool(const QStringList& arguments);

private:
    QProcess server_;
    QProcess windowManager_;
    QString display_;
    QString problem_ = QStringLiteral("the desktop session was not started");
    bool available_ = false;
};

// The session of this test program.
DesktopSession& Session();

}  // namespace desktoptest
