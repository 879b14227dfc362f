// The maintenance window's controls, at the positions of its design.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ArdelTexts.h"
#include "frmArdel.h"
#include "ui/BrowseButton.h"
#include "ui/Theme.h"
#include "users/CommandButton.h"

namespace maint {
namespace {

// Wraps the shared command-button maker so that names can be passed as C strings.
QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
    return users::MakeCommandButton(parent, QLatin1String(name), caption, at);
}

// The three separators share one object name, and the index property tells them apart. Each is a
// grey bar 2 pixels high and 501 wide at x 12.
void separator(QWidget* parent, int index, int y) {
    auto* line = new QWidget(parent);
    line->setObjectName("linSeparator");
    line->setProperty("index", index);
    line->setGeometry(12, y, 501, 2);
    line->setStyleSheet("background: rgb(192, 192, 192);");
}

// Link labels are underlined and marked with the linkCursor property. adjustSize fits the design
// caption, and sbInit re-sizes the label once the real captions are loaded.
QLabel* boldLabel(QWidget* parent, const char* name, const QString& caption, QPoint at, bool link) {
    QLabel* l = ui::MakeLabel(parent, name, caption, at);
    QFont f = ui::SkinFont(true);
    f.setUnderline(link);
    l->setFont(f);
    // A disabled label is drawn grey; white when enabled.
    l->setStyleSheet(
        "QLabel { color: white; background: transparent; }"
        " QLabel:disabled { color: rgb(160, 160, 160); }");
    l->adjustSize();
    if (link) l->setProperty("linkCursor", true);
    return l;
}

}  // namespace

// Controls are created with design captions that sbInit later replaces, at fixed positions inside
// the 525 by 325 window.
void frmArdel::buildLayout() {
    QLabel* title = ui::MakeTitleLabel(this, QStringLiteral("Ardel"), QRect(4, 4, 518, 13));
    Q_UNUSED(title);
    commandButton(this, "cmdBackup", QStringLiteral("Backup"), QRect(12, 36, 173, 25));
    commandButton(this, "cmdRipristina", QStringLiteral("Ripristina"), QRect(188, 36, 85, 25));
    commandButton(this, "cmdCompatta", QStringLiteral("Compatta"), QRect(276, 36, 85, 25));
    chkCompleto_ = new QCheckBox(QStringLiteral("Full backup"), this);
    chkCompleto_->setObjectName("chkCompleto");
    chkCompleto_->setGeometry(372, 40, 141, 17);
    chkCompleto_->setFont(ui::SkinFont(true));
    ui::StyleCheckBox(chkCompleto_);
    // A full backup is the default choice.
    chkCompleto_->setChecked(true);
    separator(this, 1, 72);
    boldLabel(this, "lblMDBFile", QStringLiteral("Ruta del archivo de base de datos (.mdb)"), {12, 80},
              false);
    txtMDBFile_ = ui::MakeTextBox(this, "txtMDBFile", QRect(20, 100, 485, 13), 15, QRect(12, 96, 501, 21));
    txtMDBFile_->setReadOnly(true);
    txtMDBFile_->setFocusPolicy(Qt::ClickFocus);  // read-only: a click may select it for copying
    boldLabel(this, "lblZIPFile", QStringLiteral("Ruta del archivo de destino (.zip)"), {12, 124}, true);
    txtZIPFile_ = ui::MakeTextBox(this, "txtZIPFile", QRect(20, 144, 485, 13), 0, QRect(12, 140, 501, 21));
    boldLabel(this, "lblPath", QStringLiteral("Carpeta de destino del archivo descomprimido"), {12, 168},
              true);
    txtPath_ = ui::MakeTextBox(this, "txtPath", QRect(20, 188, 485, 13), 1, QRect(12, 184, 501, 21));
    // All three path boxes are capped at 255 characters.
    for (QLineEdit* box : {txtMDBFile_, txtZIPFile_, txtPath_}) box->setMaxLength(255);
    // The labels must already exist at this point, because label() finds them by name to attach
    // each browse action.
    ui::AddBrowseButton(
        txtZIPFile_, [this] { onZipLabel(); }, label("lblZIPFile"));
    ui::AddBrowseButton(
        txtPath_, [this] { onPathLabel(); }, label("lblPath"));
    separator(this, 0, 216);
    commandButton(this, "cmdInizio", QStringLiteral("Inizio"), QRect(252, 228, 85, 25));
    commandButton(this, "cmdAnnulla", QStringLiteral("Annulla"), QRect(340, 228, 85, 25));
    commandButton(this, "cmdFine", QStringLiteral("Fine"), QRect(428, 228, 85, 25));
    separator(this, 2, 264);
    // The guide starts with the idle text. Word wrap and fixed geometry replace the size that
    // boldLabel fitted, so long guides wrap within 503 by 49.
    lblAssistente_ = boldLabel(this, "lblAssistente", GuideIdle(), {12, 272}, false);
    lblAssistente_->setWordWrap(true);
    lblAssistente_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAssistente_->setGeometry(12, 272, 503, 49);
}

}  // namespace maint
