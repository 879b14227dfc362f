#pragma once
// The report designer: a window that edits one report project file (a category's label project or
// list project) with the mouse and the keyboard, with undo and redo, a preview with the current print
// data, and Save.
//
// How the application uses it (the card menu's "edit report" and the card window's Print with Shift,
// after the print data of the run have been prepared and declared):
//     report::designer::frmDesigner designer(owner);
//     designer.setNames(names, captions);        // the declared names the picker offers (NameCaptions.h)
//     designer.setPreviewAction(preview);        // renders a project with the current print data
//     if (designer.sbInit(projectFile)) designer.exec();
// or in one call: report::designer::OpenDesigner(owner, projectFile, names, preview, categoryLabelFile).
// sbInit reads the file (a file that does not exist becomes an empty project of the kind its name
// tells, written at the first Save); a file that cannot be read shows the reader's message, naming
// the file and the line, and sbInit returns false. The window is modal to its owner; closing it with
// changes not saved asks first, whichever way it is closed (its Close button, Escape, the window
// manager). Without a preview action the Preview command stays disabled.

#include <QHash>
#include <QStringList>
#include <functional>

#include "DesignerDocument.h"
#include "ui/SkinnedWindow.h"

class QLabel;
class QScrollArea;

namespace ui {
class ImageButton;
}

namespace report::designer {

class DesignCanvas;
class PropertyPanel;

// Shows a project with the current print data; `owner` owns the preview window.
using PreviewAction = std::function<void(const Project& project, QWidget* owner)>;

// A caption that acts as a command at the press of the left button; greyed while disabled.
class CommandLabel : public QWidget {
    Q_OBJECT
public:
    CommandLabel(QWidget* parent, const QString& name, const QString& caption);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QSize sizeHint() const override;
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

signals:
    void triggered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString caption_;
};

class frmDesigner : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit frmDesigner(QWidget* owner = nullptr);

    void setNames(const QStringList& names, const QHash<QString, QString>& captions = {});
    void setPreviewAction(PreviewAction action);

    // Opens the project file; false (after the message) when it cannot be read.
    bool sbInit(const QString& projectFile);

    // The commands, as their captions and keys run them.
    void addText();
    void addPicture();
    void addLine();
    void addFrame();
    void addColumn();
    void removeSelected();
    void undo();
    void redo();
    void preview();
    bool save();

    DesignerDocument& document() { return doc_; }
    DesignCanvas* canvas() const { return canvas_; }
    PropertyPanel* properties() const { return panel_; }
    CommandLabel* command(const QString& name) const;

protected:
    bool previewKey(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildCommands();
    void sbMenu();
    // Where a new object goes: the band of the selected object, otherwise the label or the header.
    Band targetBand() const;
    void addObject(ReportObject object, const QString& text);

    DesignerDocument doc_;
    DesignCanvas* canvas_;
    PropertyPanel* panel_;
    QScrollArea* canvasArea_;
    QLabel* lblFile_;
    ui::ImageButton* btnSave_;
    ui::ImageButton* btnClose_;
    PreviewAction previewAction_;
    bool fitted_ = false;
};

// Opens the designer on a project file, modal to `owner`, and returns when it closes. The name picker
// shows what the names mean in the category whose label file is given (nothing when it is empty).
void OpenDesigner(QWidget* owner, const QString& projectFile, const QStringList& names, PreviewAction preview,
                  const QString& labelFile = QString());

}  // namespace report::designer
