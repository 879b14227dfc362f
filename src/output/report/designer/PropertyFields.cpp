// The property panel's fields: each reads its value from the selection and makes one undoable step
// when the user changes it.

#include "PropertyPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "DesignerTexts.h"

namespace report::designer {

// Adds a spin box row and registers a loader that copies the getter's value into it on each
// refresh; a value the user changes goes through commit with the row's caption as the step text.
QDoubleSpinBox* PropertyPanel::addNumber(QFormLayout* form, const QString& name, const QString& caption,
                                         double min, double max, int decimals, Getter get, Setter set) {
    auto* box = new QDoubleSpinBox(form->parentWidget());
    box->setObjectName("txt" + name);
    box->setRange(min, max);
    box->setDecimals(decimals);
    // Whole-number fields step by 1, fields with decimals by half a unit: a two-decimal millimetre
    // field steps 0.5 mm.
    box->setSingleStep(decimals == 0 ? 1 : 0.5);
    // A value counts when typing ends (Enter, leaving the field) or at each arrow step.
    box->setKeyboardTracking(false);
    auto* label = new QLabel(Text("lbl" + name, caption), form->parentWidget());
    label->setObjectName("lbl" + name);
    form->addRow(label, box);
    // The loader reads the document's current state each time it runs, so one closure serves every
    // later selection.
    loaders_.push_back([this, box, get] {
        const Project& p = doc_->project();
        const Selection& s = doc_->selection();
        // The getter is called only while the box's group has a live selection, because the
        // getters passed in dereference the selected object or column without checking.
        if (applies(box)) {
            // Blocking signals keeps the loaded value from being committed back as a new undo
            // step.
            QSignalBlocker block(box);
            box->setValue(get(p, s));
        }
    });
    // The label's text is read when the value changes, so the step is named in the language file's
    // wording.
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, box, label, set](double v) {
        commit(box, label->text(), [set, v](Project& p, const Selection& s) { set(p, s, v); });
    });
    return box;
}

QCheckBox* PropertyPanel::addFlag(QFormLayout* form, const QString& name, const QString& caption,
                                  std::function<bool(const Project&, const Selection&)> get,
                                  std::function<void(Project&, const Selection&, bool)> set) {
    auto* box = new QCheckBox(form->parentWidget());
    box->setObjectName("chk" + name);
    auto* label = new QLabel(Text("lbl" + name, caption), form->parentWidget());
    label->setObjectName("lbl" + name);
    form->addRow(label, box);
    loaders_.push_back([this, box, get] {
        const Project& p = doc_->project();
        const Selection& s = doc_->selection();
        if (applies(box)) {
            QSignalBlocker block(box);
            box->setChecked(get(p, s));
        }
    });
    connect(box, &QCheckBox::toggled, this, [this, box, label, set](bool v) {
        commit(box, label->text(), [set, v](Project& p, const Selection& s) { set(p, s, v); });
    });
    return box;
}

QComboBox* PropertyPanel::addChoice(QFormLayout* form, const QString& name, const QString& caption,
                                    const QStringList& keys,
                                    std::function<int(const Project&, const Selection&)> get,
                                    std::function<void(Project&, const Selection&, int)> set) {
    auto* box = new QComboBox(form->parentWidget());
    box->setObjectName("cmb" + name);
    // Each key is "textKey=English": "alnLeft=Left" shows Text("alnLeft", "Left"), and an item's
    // index is the int the getter and setter exchange.
    for (const QString& key : keys) box->addItem(Text(key.section('=', 0, 0), key.section('=', 1)));
    auto* label = new QLabel(Text("lbl" + name, caption), form->parentWidget());
    label->setObjectName("lbl" + name);
    form->addRow(label, box);
    loaders_.push_back([this, box, get] {
        const Project& p = doc_->project();
        const Selection& s = doc_->selection();
        if (applies(box)) {
            QSignalBlocker block(box);
            box->setCurrentIndex(get(p, s));
        }
    });
    // activated fires only on a user choice, never on a loader's setCurrentIndex.
    connect(box, &QComboBox::activated, this, [this, box, label, set](int v) {
        commit(box, label->text(), [set, v](Project& p, const Selection& s) { set(p, s, v); });
    });
    return box;
}

QLineEdit* PropertyPanel::addText(QFormLayout* form, const QString& name, const QString& caption,
                                  std::function<QString(const Project&, const Selection&)> get,
                                  std::function<void(Project&, const Selection&, const QString&)> set) {
    auto* box = new QLineEdit(form->parentWidget());
    box->setObjectName("txt" + name);
    auto* label = new QLabel(Text("lbl" + name, caption), form->parentWidget());
    label->setObjectName("lbl" + name);
    form->addRow(label, box);
    loaders_.push_back([this, box, get] {
        const Project& p = doc_->project();
        const Selection& s = doc_->selection();
        // Setting the text only when it differs keeps the line's cursor position across refreshes
        // that leave this value unchanged.
        if (applies(box) && box->text() != get(p, s)) {
            QSignalBlocker block(box);
            box->setText(get(p, s));
        }
    });
    // editingFinished comes with Enter or loss of focus, so one step covers the whole typed text
    // rather than each keystroke.
    connect(box, &QLineEdit::editingFinished, this, [this, box, label, set] {
        const QString v = box->text();
        commit(box, label->text(), [set, v](Project& p, const Selection& s) { set(p, s, v); });
    });
    return box;
}

// Fields inside the object or column group apply only while the selection names an existing object
// or column; every other field, the project's, applies regardless.
bool PropertyPanel::applies(const QWidget* field) const {
    const Project& p = doc_->project();
    const Selection& s = doc_->selection();
    if (objectGroup_->isAncestorOf(field)) return SelectedObject(p, s) != nullptr;
    if (columnGroup_->isAncestorOf(field)) return SelectedColumn(p, s) != nullptr;
    return true;
}

void PropertyPanel::commit(const QWidget* field, const QString& caption,
                           const std::function<void(Project&, const Selection&)>& change) {
    // A field of a group that no longer applies (the selection moved on) changes nothing.
    if (!applies(field)) return;
    // The change runs on a copy of the project, so the document keeps its state until edit()
    // records the step.
    Project after = doc_->project();
    change(after, doc_->selection());
    QString text = caption;
    // A trailing bracketed unit is dropped from the step text: "Width (mm)" becomes "Width".
    text.remove(QRegularExpression(QStringLiteral("\\s*\\(.*\\)$")));
    // The selection stays as it is; an unchanged project makes no step.
    doc_->edit(after, text, doc_->selection());
}

}  // namespace report::designer
