/*
 * Builds and runs the error, information and confirmation dialogs. frmMsgBase makes the title, a
 * faint icon, a word-wrapped plain-text label and an OK button. The subclasses set the text, and
 * sbLayout then grows the dialog to fit the label and pins every button to its bottom edge.
 * runMessage makes a dialog over the active window, calls sbInit, hands it a shared cMsgRetValue
 * and sets its text. It then centres the dialog, runs it modally and returns whatever finish
 * wrote. OpenOrTell and the error-number helpers all report through MsgError.
 */
#include "MsgDialogs.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>

#include "Chrome.h"
#include "Icons.h"
#include "Theme.h"
#include "frame/Dialogs.h"
#include "frame/Language.h"

namespace ui {

namespace {
// Buttons keep their top edge this far above the dialog's bottom. At the start height of 157 that
// is 132, the y of the rectangles below; at the minimum height of 100 it is 75.
constexpr int kButtonTopFromBottom = 25;
// The label starts at y 28, so its bottom sits 36 px above the dialog's bottom. That leaves 11 px
// of gap, a 21 px button and a 4 px margin.
constexpr int kLabelExtra = 64;
// Centred in the 261 px dialog. For the confirmation pair, OK at 70–130 and Cancel at 134–194 sit
// symmetrically around x 132.
const QRect kOKAlone(100, 132, 60, 21);
const QRect kOKLeft(70, 132, 60, 21);
const QRect kCancelRight(134, 132, 60, 21);
}  // namespace

// A one-line label of 13 gives 77, which is raised to 100. A label of 52 gives 116.
int MsgDialogHeight(int labelHeight) {
    return std::max(labelHeight + kLabelExtra, kMsgMinHeight);
}

// The "\r\n" breaks are turned into single "\n" by sbLayout before the label is measured.
QString MsgLabelText(const QString& message, const QString& extra) {
    if (extra.isEmpty()) return message;
    return message + "\r\n\r\n" + extra;
}

frmMsgBase::frmMsgBase(const QString& name, const QString& section, const QString& iconFile,
                       const QString& title, QWidget* parent)
    : SkinnedWindow(name, QSize(kMsgWidth, kMsgStartHeight), parent), section_(section), iconFile_(iconFile) {
    setWindowTitle(title);
    imgMsg_ = new PictureBox(this, PictureBox::Fit::AutoSize);
    imgMsg_->setObjectName("imgMsg");
    imgMsg_->setGeometry(100, 50, 60, 57);
    // Presses fall through the icon to the window, so the dialog can still be dragged from behind
    // it.
    imgMsg_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The icon sits in the middle of the dialog, behind the message, so it is drawn faintly.
    imgMsg_->setOpacity(0.3);
    MakeTitleLabel(this, title, QRect(4, 4, kMsgWidth - 8, 13));
    lblMsg_ = new QLabel(this);
    lblMsg_->setObjectName("lblMsg");
    lblMsg_->setFont(SkinFont());
    lblMsg_->setStyleSheet("color: rgb(224, 224, 224); background: transparent;");
    lblMsg_->setTextFormat(Qt::PlainText);
    lblMsg_->setWordWrap(true);
    lblMsg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A one-line height for now; sbLayout resizes the label once the text is known.
    lblMsg_->setGeometry(16, 28, kMsgLabelWidth, 13);
    btnOK_ = new ImageButton(this, "OK", "ok", kOKAlone);
    connect(btnOK_, &ImageButton::pressed, this, [this] { finish(cMsgRetValue::kOK); });
}

void frmMsgBase::sbInit() {
    frame::sbLoadCaptions(this, section_, QString());
    sbSetIcons(this);
    RefreshButtons(this);
}

void frmMsgBase::sbLayout() {
    // The label keeps its width and grows downwards to hold its text.
    QString shown = lblMsg_->text();
    // The text is normalised in place before heightForWidth measures it.
    shown.replace("\r\n", "\n");
    lblMsg_->setText(shown);
    const int labelHeight = lblMsg_->heightForWidth(kMsgLabelWidth);
    // heightForWidth can return -1 when the label does not report a height for a width, hence the
    // clamp to 0.
    lblMsg_->resize(kMsgLabelWidth, std::max(labelHeight, 0));
    setFixedSize(kMsgWidth, MsgDialogHeight(lblMsg_->height()));
    // This moves each ImageButton, so the confirmation's Cancel follows OK down while both keep
    // their x.
    for (ImageButton* button : findChildren<ImageButton*>())
        button->move(button->x(), height() - kButtonTopFromBottom);
    // The icon is reloaded from the current skin on each layout and recentred over the resized
    // dialog.
    sbLoadPicture(imgMsg_, SkinFile(iconFile_));
    sbCenterControl(this, imgMsg_, 3);
    sbPaintSkin(this);
}

// Enter always means OK. Escape goes to onEscape, which finishes with OK here and with Cancel in
// frmMsgConfirm. Other keys return false and pass on.
bool frmMsgBase::previewKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            finish(cMsgRetValue::kOK);
            return true;
        case Qt::Key_Escape:
            onEscape();
            return true;
        default:
            return false;
    }
}

void frmMsgBase::finish(int response) {
    // Without a result object the dialog still closes, but nothing is recorded.
    if (response_) response_->Response = response;
    // Closing through sbCloseForm makes closeEvent accept the close instead of routing it back to
    // closeRequested.
    sbCloseForm(this);
}

// This does not lay out; setAggiunte does, using the stored message. So the message must be set
// first.
void frmMsgWithExtra::setMessaggio(const QString& message) {
    message_ = message;
    lblMsg_->setText(message);
}

void frmMsgWithExtra::setAggiunte(const QString& extra) {
    extra_ = extra;
    lblMsg_->setText(MsgLabelText(message_, extra));
    sbLayout();
}

frmMsgError::frmMsgError(QWidget* parent)
    : frmMsgWithExtra("frmMsgError", "MSGERROR", "msg_critical.gif", tr("Error"), parent) {}

frmMsgInfo::frmMsgInfo(QWidget* parent)
    : frmMsgWithExtra("frmMsgInfo", "MSGINFO", "msg_info.gif", tr("Information"), parent) {}

frmMsgConfirm::frmMsgConfirm(QWidget* parent)
    : frmMsgBase("frmMsgConfirm", "MSGCONFIRM", "msg_exclamation.gif", tr("Confirmation"), parent) {
    btnOK()->move(kOKLeft.topLeft());
    btnCancel_ = new ImageButton(this, "Cancel", "cancel21", kCancelRight);
    connect(btnCancel_, &ImageButton::pressed, this, [this] { finish(cMsgRetValue::kCancel); });
}

// With no extra lines to wait for, the confirmation lays itself out as soon as its message is set.
void frmMsgConfirm::setMessaggio(const QString& message) {
    message_ = message;
    lblMsg_->setText(message);
    sbLayout();
}

// It uses the active window's frame unless that is the window itself or hidden; otherwise it uses
// the primary screen's free area. With an empty area the window stays where it is.
void CenterOnActiveWindow(QWidget* window) {
    QWidget* active = QApplication::activeWindow();
    QRect area;
    if (active && active != window && active->isVisible())
        area = active->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty()) return;
    window->move(area.x() + CenteredOffset(area.width(), window->width()),
                 area.y() + CenteredOffset(area.height(), window->height()));
}

namespace {

// The dialog and this function share the result object. If the dialog is closed without a button,
// Response stays kNone (0).
template <typename Dialog>
int runMessage(const QString& message, const QString* extra) {
    Dialog dialog(QApplication::activeWindow());
    // The captions are loaded before setMessaggio, so the message is set after them.
    dialog.sbInit();
    auto response = std::make_shared<cMsgRetValue>();
    dialog.setResponse(response);
    dialog.setMessaggio(message);
    // frmMsgConfirm has no setAggiunte. A null extra becomes an empty string, which still triggers
    // the layout.
    if constexpr (!std::is_same_v<Dialog, frmMsgConfirm>) dialog.setAggiunte(extra ? *extra : QString());
    CenterOnActiveWindow(&dialog);
    dialog.exec();
    return response->Response;
}

}  // namespace

int MsgError(const QString& message, const QString& extra) {
    return runMessage<frmMsgError>(message, &extra);
}
int MsgInfo(const QString& message, const QString& extra) {
    return runMessage<frmMsgInfo>(message, &extra);
}
int MsgConfirm(const QString& message) {
    return runMessage<frmMsgConfirm>(message, nullptr);
}

bool OpenOrTell(QWidget* window, const QString& target) {
    if (frame::sbShellOpen(window, target)) return true;
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    const QString shown = scheme.match(target).hasMatch() ? target : QDir::toNativeSeparators(target);
    MsgError(frame::errApertura, shown);
    return false;
}

QString ErrorNumberText(int number) {
    // This uses the language file's text when present. The fallback gives, for 3021, "Error number
    // 3021."
    return frame::LangText("MSGERROR", "errNumero", QStringLiteral("Error number %1.")).arg(number);
}

void ShowDatabaseError(int number, const QString& description) {
    MsgError(description, ErrorNumberText(number));
}

// The window is not used; the dialog opens over the active window, exactly as ShowDatabaseError
// does.
void ShowActionError(QWidget*, int number, const QString& description) {
    MsgError(description, ErrorNumberText(number));
}

}  // namespace ui
