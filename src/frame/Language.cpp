/*
 * Keeps the language file's messages in global strings and applies captions and tooltips to a
 * window's controls. sbLoadMessages fills the globals through the kMessages table, so it must run
 * before any of them is shown, and Message finds one by its key. sbLoadCaptions and sbLoadToolTips
 * read one LanguageSection and walk the window's named controls with forEachControl. CaptionOf and
 * SetCaption decide, control by control, whether a caption lives in a "caption" property, a label
 * or a button. ValidationReport gathers one line for each refused field.
 */
#include "Language.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLocale>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "Folders.h"
#include "Ini.h"
#include "LanguageSection.h"

namespace frame {

// Empty until sbLoadMessages fills them.
QString errImmissione;
QString errOmesso;
QString errNonTrovato;
QString errFormato;
QString errOrigDest;
QString errCDError;
QString errCDDBNoMatch;
QString errApertura;
QString errCopia;
QString errLunghezza;
QString errCaratteri;
QString cnfSalva;
QString cnfAnnulla;
QString cnfElimina;
QString cnfArdel;
QString msgRiavviare;

namespace {

struct MessageEntry {
    const char* section;
    const char* key;
    QString* text;
};

// Each entry ties a section and key to its global. Message matches the key without regard to case,
// so a new message needs both a global and an entry here.
const MessageEntry kMessages[] = {
    {"MSGERROR", "errImmissione", &errImmissione},
    {"MSGERROR", "errOmesso", &errOmesso},
    {"MSGERROR", "errNonTrovato", &errNonTrovato},
    {"MSGERROR", "errFormato", &errFormato},
    {"MSGERROR", "errOrigDest", &errOrigDest},
    {"MSGERROR", "errCDError", &errCDError},
    {"MSGERROR", "errCDDBNoMatch", &errCDDBNoMatch},
    {"MSGERROR", "errApertura", &errApertura},
    {"MSGERROR", "errCopia", &errCopia},
    {"MSGERROR", "errLunghezza", &errLunghezza},
    {"MSGERROR", "errCaratteri", &errCaratteri},
    {"MSGCONFIRM", "cnfSalva", &cnfSalva},
    {"MSGCONFIRM", "cnfAnnulla", &cnfAnnulla},
    {"MSGCONFIRM", "cnfElimina", &cnfElimina},
    {"MSGCONFIRM", "cnfArdel", &cnfArdel},
    {"MSGINFO", "msgRiavviare", &msgRiavviare},
};

// A caption of exactly "-" clears the control's caption, because an empty value leaves the caption
// as it is.
const QString kBlank = QStringLiteral("-");

// A user control keeps its inner parts out of the window's control list.
bool isUserControl(const QWidget* w) {
    return w->property("userControl").toBool();
}

// Image buttons and their pictures have no caption of their own, whatever widget class draws them.
bool isPicture(const QString& name) {
    // Checked before the widget class, so a button named "btnOk" counts as a picture.
    return name.startsWith("btn") || name.startsWith("img");
}

bool hasCaptionProperty(const QWidget* w) {
    return w->property("caption").isValid();
}

// Labels, check boxes and buttons have a caption, and so has a custom control with a "caption" property.
bool hasCaption(const QWidget* w) {
    // A "caption" property wins even over a picture name.
    if (hasCaptionProperty(w)) return true;
    if (isPicture(w->objectName())) return false;
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// Visits the named controls of a window: all its descendants, never the widgets of another window nor
// the inner parts of a user control.
void forEachControl(QWidget* parent, const std::function<void(QWidget*)>& visit) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A child window, such as a dialog, is skipped together with everything inside it.
        if (!w || w->isWindow()) continue;
        const QString name = w->objectName();
        // An unnamed or "qt_" widget is not visited, but its children still are.
        if (!name.isEmpty() && !name.startsWith("qt_")) visit(w);
        // The user control itself is visited; its children are not.
        if (!isUserControl(w)) forEachControl(w, visit);
    }
}

QString languageFileOr(const QString& file) {
    // An empty name means the language file from folders().
    return file.isEmpty() ? folders().languageFile : file;
}

}  // namespace

void sbLoadMessages() {
    sbLoadMessages(folders().languageFile);
}

void sbLoadMessages(const QString& file) {
    // GetINI reads the file once for each entry; a missing key leaves that global empty.
    for (const MessageEntry& m : kMessages)
        *m.text = GetINI(QLatin1String(m.section), QLatin1String(m.key), QString(), file);
}

QString Message(const QString& key) {
    for (const MessageEntry& m : kMessages)
        if (key.compare(QLatin1String(m.key), Qt::CaseInsensitive) == 0) return *m.text;
    return QString();
}

QString LangText(const QString& section, const QString& key, const QString& fallback) {
    const QString value = GetINI(section, key, QString(), folders().languageFile);
    // An empty value in the file gives the fallback, just as a missing key does.
    return value.isEmpty() ? fallback : value;
}

QString CountText(const QString& section, const QString& key, qlonglong count, const QString& fallbackOne,
                  const QString& fallbackMany) {
    return CountText(section, key, count, fallbackOne, fallbackMany, folders().languageFile);
}

QString CountText(const QString& section, const QString& key, qlonglong count, const QString& fallbackOne,
                  const QString& fallbackMany, const QString& file) {
    // Only 1 is singular: 0 takes the plural form.
    const bool one = count == 1;
    // With key "nFiles", count 1 reads "nFiles1". Count 3 reads "nFiles", and "%1 files" becomes
    // "3 files".
    QString form = GetINI(section, one ? key + '1' : key, QString(), file);
    if (form.isEmpty()) form = one ? fallbackOne : fallbackMany;
    return form.arg(QLocale::system().toString(count));
}

QString CaptionOf(const QWidget* control) {
    if (!control) return QString();
    // Same order as hasCaption: the property, then the picture name, then the widget class.
    if (hasCaptionProperty(control)) return control->property("caption").toString();
    if (isPicture(control->objectName())) return QString();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return QString();
}

bool SetCaption(QWidget* control, const QString& caption) {
    if (!control) return false;
    // Returns setProperty's own result.
    if (hasCaptionProperty(control)) return control->setProperty("caption", caption);
    if (isPicture(control->objectName())) return false;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // A caption from a file is text, never markup that could load a picture or a file.
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(caption);
        return true;
    }
    return false;
}

void sbLoadCaptions(QWidget* window, const QString& section, const QString& file) {
    if (!window) return;
    const LanguageSection reader(section, languageFileOr(file));
    forEachControl(window, [&](QWidget* w) {
        if (!hasCaption(w)) return;
        const QString value = reader.value(w->objectName());
        // An empty or missing value leaves the control's caption as it is.
        if (value.isEmpty()) return;
        SetCaption(w, value == kBlank ? QString() : value);
    });
    // The window manager's title bar shows the title the window's own title bar shows.
    const QString title = reader.value(QStringLiteral("lblFrmTitle"));
    // The loop has already set a control named lblFrmTitle; a widget that is not a window keeps
    // its title.
    if (window->isWindow() && !title.isEmpty() && title != kBlank) window->setWindowTitle(title);
}

void sbLoadToolTips(QWidget* window, const QString& section, const QString& file) {
    if (!window) return;
    const LanguageSection reader(section, languageFileOr(file));
    forEachControl(window, [&](QWidget* w) {
        // Controls whose names start with "shp" are skipped.
        if (w->objectName().startsWith("shp")) return;  // shapes show no tooltip
        const QString value = reader.value(w->objectName());
        // Only captions treat "-" as blank: a tooltip shows the text as the file writes it.
        if (!value.isEmpty()) w->setToolTip(PlainToolTip(value));
    });
}

QString PlainToolTip(const QString& text) {
    // Text Qt takes for markup, such as "<b>", is escaped and keeps its white space, so a tooltip
    // never renders markup from the file.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

void ValidationReport::Add(const QString& caption, const QString& reason) {
    // Add("Name:", "is missing") gives "» Name: is missing".
    lines_.append(QStringLiteral("\u00BB ") + caption + ' ' + reason);
}

void ValidationReport::Add(const QWidget* captionControl, const QString& reason) {
    Add(CaptionOf(captionControl), reason);
}

QString ValidationReport::Text() const {
    // Lines are joined with CRLF, with no final break; an empty report gives an empty string.
    return lines_.join(QLatin1String("\r\n"));
}

}  // namespace frame
