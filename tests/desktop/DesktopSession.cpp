/*
 * Runs a private X server and window manager as child processes for the tests. start() finds Xvfb
 * and openbox, picks a free display number, starts Xvfb and waits for its socket, then starts
 * openbox with DISPLAY pointing there. Only after both run does it set the process-wide DISPLAY
 * and mark the session available. Each failure stores a reason in problem_ and returns false.
 * Session() hands out one shared instance, whose destructor stops both processes.
 */
#include "DesktopSession.h"

#include <unistd.h>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace desktoptest {

namespace {
// Polls done every 50 ms until it holds, returning false once more than ms milliseconds have
// passed.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QThread::msleep(50);
    }
    return true;
}
}  // namespace

DesktopSession& Session() {
    static DesktopSession session;
    return session;
}

DesktopSession::~DesktopSession() {
    // The window manager is stopped before the server it runs on; each gets two seconds after
    // terminate() before it is killed.
    for (QProcess* p : {&windowManager_, &server_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(2000)) p->kill();
        p->waitForFinished(1000);
    }
}

bool DesktopSession::start() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (xvfb.isEmpty() || openbox.isEmpty()) {
        problem_ = "Xvfb or openbox is not installed";
        return false;
    }
    // A display number nobody uses: no lock file and no socket.
    int number = 300 + int(getpid() % 500);
    // For example, pid 1234 gives 300 + 234 = 534; if that display's lock or socket exists, 535 is
    // tried, and so on.
    while (QFileInfo::exists(QString("/tmp/.X%1-lock").arg(number)) ||
           QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    display_ = ':' + QString::number(number);
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(xvfb, {display_, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    const QString socket = QString("/tmp/.X11-unix/X%1").arg(number);
    // A started Xvfb process is not yet enough: clients can connect only once its socket file
    // appears.
    if (!server_.waitForStarted(3000) || !waitFor([&] { return QFileInfo::exists(socket); }, 5000)) {
        problem_ = "Xvfb did not start";
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    windowManager_.setProcessEnvironment(env);
    windowManager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager_.start(openbox, {"--sm-disable"});
    if (!windowManager_.waitForStarted(3000)) {
        problem_ = "openbox did not start";
        return false;
    }
    // openbox has taken the screen once it answers as the window manager; give it a moment.
    QThread::msleep(1000);
    if (windowManager_.state() != QProcess::Running) {
        problem_ = "openbox ended at once";
        return false;
    }
    // This is set only after both processes run, so a failed start leaves DISPLAY unchanged.
    qputenv("DISPLAY", display_.toUtf8());
    available_ = true;
    return true;
}

bool DesktopSession::xdotool(const QStringList& arguments) {
    const QString tool = QStandardPaths::findExecutable("xdotool");
    if (tool.isEmpty()) return false;
    QProcess p;
    p.start(tool, arguments);
    // Only exit code 0 within five seconds counts as success; a hang or a crash is a failure.
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace desktoptest
