#pragma once
// The project the designer edits, its file, what is selected, and the undo history. Every change goes
// through edit(): one undoable step that replaces the project (and the selection) as a whole, so undo
// and redo always return to a state the user has seen. No widgets: tests drive it directly.

#include <QObject>
#include <QString>
#include <QUndoStack>

#include "../ReportProject.h"

namespace report::designer {

// Where an object lives: the label (labels) or the page header (lists), or the list's footer.
enum class Band { Body, Footer };

// What is selected: nothing (the project's own settings are edited), an object of a band, or a column
// of the list's table.
struct Selection {
    enum Kind { None, Object, Column };
    Kind kind = None;
    Band band = Band::Body;
    int index = -1;

    static Selection object(Band band, int index) { return {Object, band, index}; }
    static Selection column(int index) { return {Column, Band::Body, index}; }
    bool operator==(const Selection&) const = default;
};

// Steps of the same kind on the same selection that follow each other merge into one undo step (the
// arrow keys move an object one step at a time; undo takes the whole run back).
enum MergeKey { kNoMerge = 0, kMergeNudge = 1, kMergeResize = 2 };

// The objects of a band; the list's footer band is Project::footer.
QVector<ReportObject>& BandObjects(Project& project, Band band);
const QVector<ReportObject>& BandObjects(const Project& project, Band band);

// The selected object or column, or nullptr when the selection names none of the project.
ReportObject* SelectedObject(Project& project, const Selection& selection);
const ReportObject* SelectedObject(const Project& project, const Selection& selection);
TableColumn* SelectedColumn(Project& project, const Selection& selection);
const TableColumn* SelectedColumn(const Project& project, const Selection& selection);

// Every selectable item in order: the body's objects, the footer's, then the table's columns.
QVector<Selection> SelectionOrder(const Project& project);

class DesignerDocument : public QObject {
    Q_OBJECT
public:
    explicit DesignerDocument(QObject* parent = nullptr);

    // Reads the project file. A file that does not exist gives an empty project of the kind its
    // name tells (".lbl" labels, otherwise a list), written only when the user saves. False, with
    // the reader's message naming the file and the line, when the file exists but cannot be read.
    bool open(const QString& path, QString* errorMessage);
    // Writes the project to its file; the history stays, and the state saved becomes the clean one.
    bool save(QString* errorMessage);

    const QString& path() const { return path_; }
    const Project& project() const { return project_; }
    bool existsOnDisk() const { return existsOnDisk_; }
    bool isModified() const { return !undo_.isClean(); }
    QUndoStack* undoStack() { return &undo_; }

    const Selection& selection() const { return selection_; }
    void select(const Selection& selection);

    // One undoable step from the current project to `after`; nothing happens when they are equal.
    void edit(const Project& after, const QString& text, const Selection& selectionAfter,
              int mergeKey = kNoMerge);

    // Common steps, each one undoable.
    void addObject(Band band, const ReportObject& object, const QString& text);
    void addColumn(const TableColumn& column, const QString& text);
    void removeSelected(const QString& text);
    // Moves the selected column one place left (-1) or right (+1).
    void shiftColumn(int direction, const QString& text);

    // Used by the undo steps: the state without a new step.
    void restore(const Project& project, const Selection& selection);

signals:
    // The project or the selection changed; the canvas and the property panel redraw.
    void changed();

private:
    QString path_;
    Project project_;
    Selection selection_;
    bool existsOnDisk_ = false;
    QUndoStack undo_;
};

}  // namespace report::designer
