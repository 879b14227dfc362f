/*
 * Runs the login window: two masked boxes, OK and Cancel image buttons, and a one-second timer
 * that logs in automatically if a user name was set through setUsername before its first tick.
 * UserLogin reads a proposal from the user file, builds and initialises the window, pre-fills the
 * proposal and centres the window on the primary screen. It then runs the window modally, reloads
 * the skin and returns frame::folders().loginSucceeded. sbDoLogin checks the boxes with CheckLogin
 * and, on success, calls ApplyLogin and closes the window. sbCancel clears loginSucceeded and
 * closes.
 */
#include "frmLogin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "LoginCheck.h"
#include "frame/Folders.h"
#include "frame/InputValidation.h"
#include "frame/Language.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"
#include "ui/MsgDialogs.h"
#include "ui/SkinHolder.h"
#include "ui/Theme.h"

namespace users {

namespace {
// Both boxes are limited to 10 characters and get the same mask string through frame::cInpVal.
constexpr int kNameLength = 10;
const char* const kNameMask = "ALNU2";
}  // namespace

frmLogin::frmLogin(QWidget* parent) : ui::SkinnedWindow("frmLogin", QSize(217, 149), parent) {
    setWindowTitle(QStringLiteral("User Login"));
    ui::MakeTitleLabel(this, QStringLiteral("User Login"), QRect(4, 4, 210, 13));
    lblUsername_ = ui::MakeLabel(this, "lblUsername", QStringLiteral(".: Username ::.."), QPoint(16, 32));
    txtUsername_ = ui::MakeTextBox(this, "txtUsername", QRect(24, 52, 169, 13), 0, QRect(16, 48, 185, 21));
    txtUsername_->setFont(ui::SkinFont(true));
    lblPassword_ = ui::MakeLabel(this, "lblPassword", QStringLiteral(".: Password ::.."), QPoint(16, 72));
    txtPassword_ = ui::MakeTextBox(this, "txtPassword", QRect(24, 92, 169, 13), 1, QRect(16, 88, 185, 21));
    txtPassword_->setFont(ui::SkinFont(true));
    txtPassword_->setEchoMode(QLineEdit::Password);
    // The password box shows "*" for every character. The rule lives on the window, because the input
    // validator replaces the box's own style sheet.
    setStyleSheet(QStringLiteral("QLineEdit#txtPassword { lineedit-password-character: 42; }"));
    btnOK_ = new ui::ImageButton(this, "OK", "ok", QRect(48, 124, 60, 21));
    btnCancel_ = new ui::ImageButton(this, "Cancel", "cancel21", QRect(112, 124, 60, 21));
    connect(btnOK_, &ui::ImageButton::pressed, this, [this] { sbDoLogin(); });
    connect(btnCancel_, &ui::ImageButton::pressed, this, &frmLogin::sbCancel);

    // The automatic login waits about one second from the moment the window is loaded.
    tmrLogin_.setObjectName("tmrLogin");
    tmrLogin_.setInterval(1000);
    connect(&tmrLogin_, &QTimer::timeout, this, &frmLogin::onLoginTimer);
    // The timer starts in the constructor, so the second is counted from construction, not from
    // exec. UserLogin's sbInit and pre-filling normally happen within it.
    tmrLogin_.start();
}

void frmLogin::setUsername(const QString& value) {
    // username_ is kept apart from the box text. Only a value set here enables the automatic
    // login; text the user types never triggers it.
    username_ = value;
    txtUsername_->setText(value);
}

void frmLogin::setPassword(const QString& value) {
    password_ = value;
    txtPassword_->setText(value);
}

void frmLogin::sbInit() {
    frame::sbLoadCaptions(this, "LOGIN", QString());
    // Captions from the language file may be longer than the built-in ones.
    lblUsername_->adjustSize();
    lblPassword_->adjustSize();
    ui::sbPaintSkin(this);
    ui::sbSetIcons(this);
    usernameValidator_ = new frame::cInpVal(this);
    usernameValidator_->Init(txtUsername_, kNameLength, frame::kInputMask, kNameMask);
    passwordValidator_ = new frame::cInpVal(this);
    passwordValidator_->Init(txtPassword_, kNameLength, frame::kInputMask, kNameMask);
    ui::RefreshButtons(this);
}

bool frmLogin::sbDoLogin() {
    // The captions are passed along so the error report names the fields as they are shown.
    const LoginResult result = CheckLogin(txtUsername_->text(), txtPassword_->text(), lblUsername_->text(),
                                          lblPassword_->text(), frame::folders().userFile());
    if (!result.ok) {
        ui::MsgError(frame::errImmissione, result.report);
        return false;
    }
    const QString skinReport = ApplyLogin(result.dir);
    // The window closes before the skin report is shown, and the login still counts as successful,
    // returning true even when the report is not empty.
    ui::sbCloseForm(this);
    if (!skinReport.isEmpty()) ui::MsgError(frame::errImmissione, skinReport);
    return true;
}

void frmLogin::sbCancel() {
    frame::folders().loginSucceeded = false;
    ui::sbCloseForm(this);
}

void frmLogin::onLoginTimer() {
    // Both branches stop the timer and set timerDone_, so there is at most one automatic attempt,
    // on the first tick. A user name set after that tick starts no login.
    if (!timerDone_ && !username_.isEmpty()) {
        timerDone_ = true;
        tmrLogin_.stop();
        sbDoLogin();
        return;
    }
    timerDone_ = true;
    tmrLogin_.stop();
}

bool frmLogin::previewKey(QKeyEvent* event) {
    // Each key OkCancelKey handles runs either the login or the cancel, and the return value says
    // whether the key was consumed.
    return ui::OkCancelKey(
        event, [this] { sbDoLogin(); }, [this] { sbCancel(); });
}

bool UserLogin() {
    const Proposal proposal = ProposeLogin(frame::folders().userFile());
    frmLogin login;
    login.sbInit();
    QCoreApplication::processEvents();
    // An empty proposed user name leaves both boxes empty, which also means no automatic login.
    if (!proposal.username.isEmpty()) {
        login.setUsername(proposal.username);
        login.setPassword(proposal.password);
    }
    // primaryScreen can return null, for example with no screen attached; the window then keeps
    // its position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        login.move(area.x() + ui::CenteredOffset(area.width(), login.width()),
                   area.y() + ui::CenteredOffset(area.height(), login.height()));
    }
    login.exec();
    // The skin is loaded again after the window closes, whether or not the login succeeded.
    ui::SkinHolder().sbLoadSkin();
    return frame::folders().loginSucceeded;
}

}  // namespace users
