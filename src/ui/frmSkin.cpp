/*
 * Lists the skin folders, shows the preview of the current one and applies the chosen skin. sbInit
 * rebuilds the list each time it runs: each entry's text is its display name, and its Qt::UserRole
 * data holds the folder name. A change of current row loads that folder's preview.jpg. OK writes
 * the folder to the user configuration, reloads the skin, notifies the holder and emits
 * skinChanged before it closes the window.
 */
#include "frmSkin.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>

#include "Chrome.h"
#include "Icons.h"
#include "SkinHolder.h"
#include "Theme.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "frame/Paths.h"
#include "frame/ToolkitLanguage.h"

namespace ui {

QStringList SkinNames(const QString& skinsFolder) {
    // Only directories count, without . and .., sorted by name; a missing skins folder gives an
    // empty list.
    return QDir(skinsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString SkinDisplayName(const QString& skinsFolder, const QString& skinName) {
    const QString languageCode = frame::LanguageCode();
    const QString file = frame::JoinPath(skinsFolder, skinName + QStringLiteral("/skin.ini"));
    QString name;
    // With no language code the localized lookup is skipped. With a code such as "it", it reads
    // NAME/it, then NAME/en, and then falls back to the folder name itself.
    if (!languageCode.isEmpty()) name = frame::GetINI(QStringLiteral("NAME"), languageCode, QString(), file);
    if (name.isEmpty()) name = frame::GetINI(QStringLiteral("NAME"), QStringLiteral("en"), QString(), file);
    return name.isEmpty() ? skinName : name;
}

void ApplySkin(const QString& skinName) {
    const QString file = frame::folders().userConfig;
    // The value is written with a trailing backslash and then read back, so SetCurrentSkin gets
    // exactly the text that later runs will read from the file.
    frame::sbSetINI("PATH", "skins", skinName + '\\', file);
    frame::SetCurrentSkin(frame::GetINI("PATH", "skins", QString::fromLatin1("predeterminado\\"), file));
    SkinHolder().sbLoadSkin();
}

frmSkin::frmSkin(QWidget* parent) : SkinnedWindow("frmSkin", QSize(337, 178), parent) {
    MakeTitleLabel(this, QStringLiteral("Skins"), QRect(8, 4, 322, 13));
    lvwLst_ = new QListWidget(this);
    lvwLst_->setObjectName("lvwLst");
    lvwLst_->setGeometry(12, 32, 153, 105);
    lvwLst_->setFont(SkinFont());
    lvwLst_->setFrameShape(QFrame::NoFrame);
    lvwLst_->setStyleSheet(
        "QListWidget { background: black; color: rgb(128, 255, 128); border: 1px solid rgb(160, 160, 160); }"
        "QListWidget::item:selected { background: rgb(64, 128, 64); color: white; }");
    imgPreview_ = new PictureBox(this, PictureBox::Fit::Stretch);
    imgPreview_->setObjectName("imgPreview");
    imgPreview_->setGeometry(176, 32, 150, 103);
    btnOK_ = new ImageButton(this, "OK", "ok", QRect(108, 152, 60, 21));
    btnCancel_ = new ImageButton(this, "Cancel", "cancel21", QRect(172, 152, 60, 21));
    connect(btnOK_, &ImageButton::pressed, this, &frmSkin::onOK);
    connect(btnCancel_, &ImageButton::pressed, this, [this] { sbCloseForm(this); });
    connect(lvwLst_, &QListWidget::currentRowChanged, this, [this] { showPreview(); });
}

void frmSkin::sbInit() {
    frame::sbLoadCaptions(this, "SKIN", QString());
    sbPaintSkin(this);
    sbSetIcons(this);
    lvwLst_->clear();
    // Each skin shows the name its own file gives it in the user's language; the folder name stays
    // behind the entry.
    for (const QString& folder : SkinNames(frame::folders().skins)) {
        auto* item = new QListWidgetItem(SkinDisplayName(frame::folders().skins, folder), lvwLst_);
        item->setData(Qt::UserRole, folder);
    }
    lvwLst_->setFocus();
    // A PageUp key press on the focused list makes its top entry current, which fires
    // currentRowChanged and with it the preview.
    QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(lvwLst_, &pageUp);
    // Falls back to the first row when the key press left no row current; an empty list keeps
    // none.
    if (lvwLst_->count() > 0 && lvwLst_->currentRow() < 0) lvwLst_->setCurrentRow(0);
    RefreshButtons(this);
}

void frmSkin::showPreview() {
    const QListWidgetItem* item = lvwLst_->currentItem();
    const QString name = item ? item->data(Qt::UserRole).toString() : QString();
    // An entry without folder data clears the preview instead of loading a file.
    if (name.isEmpty())
        imgPreview_->clearPicture();
    else
        sbLoadPicture(imgPreview_, frame::JoinPath(frame::folders().skins, name + "/preview.jpg"));
    RefreshButtons(this);
}

void frmSkin::onOK() {
    const QListWidgetItem* item = lvwLst_->currentItem();
    // The current item must also be selected: a current row left unselected applies nothing, and
    // the window stays open.
    if (!item || !item->isSelected()) return;
    ApplySkin(item->data(Qt::UserRole).toString());
    SkinHolder().notifySkinChanged();
    emit skinChanged();
    sbCloseForm(this);
}

bool frmSkin::previewKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            onOK();
            return true;
        case Qt::Key_Escape:
            sbCloseForm(this);
            return true;
        default:
            return false;
    }
}

}  // namespace ui
