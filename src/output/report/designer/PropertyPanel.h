#pragma once
// The designer's property panel: the fields of what is selected (an object, a table column, or with
// nothing selected the project's page, label or band settings) and the list of declared names. A
// changed field is one undoable step; a double click on a name (or Insert) puts "{name}" into the
// content at the cursor.

#include <QHash>
#include <QWidget>
#include <functional>

#include "DesignerDocument.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QDoubleSpinBox;
class QComboBox;
class QCheckBox;

namespace report::designer {

class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPanel(DesignerDocument* document, QWidget* parent = nullptr);

    // The names the content may show, in the order the picker lists them, each with what it means
    // for the category when `captions` knows it.
    void setNames(const QStringList& names, const QHash<QString, QString>& captions = {});
    // Inserts "{name}" into the selected object's or column's content at the cursor, as one step.
    void insertName(const QString& name);
    // Gives the focus to the first field of the selection (its content where it has one).
    void focusFirstField();

    // Re-reads every field from the document; runs on every change.
    void refresh();

    QPlainTextEdit* txtContent() const { return txtContent_; }
    QLineEdit* txtColContent() const { return txtColContent_; }
    QListWidget* lstNames() const { return lstNames_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Getter = std::function<double(const Project&, const Selection&)>;
    using Setter = std::function<void(Project&, const Selection&, double)>;
    QDoubleSpinBox* addNumber(QFormLayout* form, const QString& name, const QString& caption, double min,
                              double max, int decimals, Getter get, Setter set);
    QCheckBox* addFlag(QFormLayout* form, const QString& name, const QString& caption,
                       std::function<bool(const Project&, const Selection&)> get,
                       std::function<void(Project&, const Selection&, bool)> set);
    QComboBox* addChoice(QFormLayout* form, const QString& name, const QString& caption,
                         const QStringList& keys, std::function<int(const Project&, const Selection&)> get,
                         std::function<void(Project&, const Selection&, int)> set);
    QLineEdit* addText(QFormLayout* form, const QString& name, const QString& caption,
                       std::function<QString(const Project&, const Selection&)> get,
                       std::function<void(Project&, const Selection&, const QString&)> set);
    // One step: the current project changed by `change`, with the selection kept, when `field` still
    // belongs to what is selected.
    void commit(const QWidget* field, const QString& caption,
                const std::function<void(Project&, const Selection&)>& change);
    bool applies(const QWidget* field) const;
    void commitContent();
    void showRows();

    DesignerDocument* doc_;
    QWidget* objectGroup_;
    QWidget* columnGroup_;
    QWidget* projectGroup_;
    QFormLayout* objectForm_;
    QFormLayout* projectForm_;
    QLabel* lblKind_;
    QPlainTextEdit* txtContent_;
    QLineEdit* txtColContent_;
    QListWidget* lstNames_;
    std::vector<std::function<void()>> loaders_;
    // Rows shown only for some object kinds or project kinds: the field and when it shows.
    struct Conditional {
        QFormLayout* form;
        QWidget* field;
        std::function<bool(const Project&, const Selection&)> shows;
    };
    std::vector<Conditional> conditional_;
};

}  // namespace report::designer
