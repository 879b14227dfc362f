/*
 * Holds the project being designed, its selection and an undo stack. Each change goes through edit
 * as a ProjectEdit that keeps whole copies of the project and selection before and after. Its redo
 * and undo call restore, which swaps both in and emits changed. The free helpers map a band to its
 * object list, turn a selection into a pointer, and give the Tab order. open resets the selection
 * and the history; save writes the file and marks the stack clean.
 */
#include "DesignerDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QUndoCommand>

#include "../ProjectFile.h"

namespace report::designer {

QVector<ReportObject>& BandObjects(Project& project, Band band) {
    // Any band other than Footer maps to the body's list.
    return band == Band::Footer ? project.footer : project.objects;
}

const QVector<ReportObject>& BandObjects(const Project& project, Band band) {
    return band == Band::Footer ? project.footer : project.objects;
}

ReportObject* SelectedObject(Project& project, const Selection& s) {
    if (s.kind != Selection::Object) return nullptr;
    QVector<ReportObject>& objects = BandObjects(project, s.band);
    // An index outside the band gives nullptr, so a selection left over from a removal resolves to
    // nothing.
    return s.index >= 0 && s.index < objects.size() ? &objects[s.index] : nullptr;
}

const ReportObject* SelectedObject(const Project& project, const Selection& s) {
    // The const overload reuses the non-const lookup and hands back a const pointer.
    return SelectedObject(const_cast<Project&>(project), s);
}

TableColumn* SelectedColumn(Project& project, const Selection& s) {
    // Columns exist only in lists, so a column selection on a label resolves to nothing.
    if (s.kind != Selection::Column || project.kind != ProjectKind::List) return nullptr;
    QVector<TableColumn>& columns = project.table.columns;
    return s.index >= 0 && s.index < columns.size() ? &columns[s.index] : nullptr;
}

const TableColumn* SelectedColumn(const Project& project, const Selection& s) {
    return SelectedColumn(const_cast<Project&>(project), s);
}

QVector<Selection> SelectionOrder(const Project& project) {
    QVector<Selection> order;
    // The Tab order is body objects, then, for lists only, footer objects and then table columns.
    for (int i = 0; i < project.objects.size(); ++i) order << Selection::object(Band::Body, i);
    if (project.kind != ProjectKind::List) return order;
    for (int i = 0; i < project.footer.size(); ++i) order << Selection::object(Band::Footer, i);
    for (int i = 0; i < project.table.columns.size(); ++i) order << Selection::column(i);
    return order;
}

namespace {

// One step of the history: the project and the selection before and after it.
class ProjectEdit : public QUndoCommand {
public:
    ProjectEdit(DesignerDocument* doc, Project before, Project after, Selection selectionBefore,
                Selection selectionAfter, const QString& text, int mergeKey)
        : QUndoCommand(text),
          doc_(doc),
          before_(std::move(before)),
          after_(std::move(after)),
          selectionBefore_(selectionBefore),
          selectionAfter_(selectionAfter),
          mergeKey_(mergeKey) {}

    // QUndoStack::push calls redo at once, so pushing an edit is what applies it.
    void redo() override { doc_->restore(after_, selectionAfter_); }
    void undo() override { doc_->restore(before_, selectionBefore_); }
    // An id of -1 keeps QUndoStack from merging. Commands with the same id are offered to
    // mergeWith.
    int id() const override { return mergeKey_ == kNoMerge ? -1 : mergeKey_; }

    bool mergeWith(const QUndoCommand* other) override {
        // The cast relies on the other command being a ProjectEdit, since it carries the same id.
        const auto* next = static_cast<const ProjectEdit*>(other);
        // Only a run on one and the same item merges.
        if (next->selectionBefore_ != selectionAfter_ || next->selectionAfter_ != selectionAfter_)
            return false;
        // before_ is kept, so one undo returns to the state before the whole run. For example,
        // three arrow nudges on one object undo as one step.
        after_ = next->after_;
        return true;
    }

private:
    DesignerDocument* doc_;
    Project before_;
    Project after_;
    Selection selectionBefore_;
    Selection selectionAfter_;
    int mergeKey_;
};

}  // namespace

DesignerDocument::DesignerDocument(QObject* parent) : QObject(parent) {}

bool DesignerDocument::open(const QString& path, QString* errorMessage) {
    path_ = path;
    // A missing file is not an error: it opens as an empty project whose kind comes from the path.
    existsOnDisk_ = QFileInfo::exists(path);
    if (existsOnDisk_) {
        ProjectReadResult read = ReadProject(path);
        if (!read.ok()) {
            if (errorMessage) *errorMessage = read.error.text();
            return false;
        }
        project_ = *read.project;
    } else {
        project_ = Project::empty(KindOfFile(path));
    }
    // A freshly opened project starts with no selection and an empty history that counts as saved.
    selection_ = Selection();
    undo_.clear();
    undo_.setClean();
    emit changed();
    return true;
}

bool DesignerDocument::save(QString* errorMessage) {
    // A user's report folder that is missing is made, as a fresh installation has it.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    if (!WriteProject(project_, path_, errorMessage)) return false;
    existsOnDisk_ = true;
    // setClean marks the current undo index as the saved state.
    undo_.setClean();
    return true;
}

void DesignerDocument::select(const Selection& selection) {
    // Selecting the same thing again emits nothing.
    if (selection == selection_) return;
    selection_ = selection;
    emit changed();
}

void DesignerDocument::restore(const Project& project, const Selection& selection) {
    project_ = project;
    selection_ = selection;
    emit changed();
}

void DesignerDocument::edit(const Project& after, const QString& text, const Selection& selectionAfter,
                            int mergeKey) {
    // When the project is unchanged, only the selection moves, and no undo step is recorded.
    if (after == project_) {
        select(selectionAfter);
        return;
    }
    // The push runs redo, which restores the after state and emits changed.
    undo_.push(new ProjectEdit(this, project_, after, selection_, selectionAfter, text, mergeKey));
}

void DesignerDocument::addObject(Band band, const ReportObject& object, const QString& text) {
    Project after = project_;
    QVector<ReportObject>& objects = BandObjects(after, band);
    objects.append(object);
    // The new object is appended, so it is the last of its band and becomes the selection.
    edit(after, text, Selection::object(band, objects.size() - 1));
}

void DesignerDocument::addColumn(const TableColumn& column, const QString& text) {
    // Labels have no table, so adding a column does nothing.
    if (project_.kind != ProjectKind::List) return;
    Project after = project_;
    after.table.columns.append(column);
    edit(after, text, Selection::column(after.table.columns.size() - 1));
}

void DesignerDocument::removeSelected(const QString& text) {
    Project after = project_;
    const Selection s = selection_;
    // The selection is checked against the copy, so its index points into the list that is
    // changed.
    if (SelectedObject(after, s)) {
        BandObjects(after, s.band).removeAt(s.index);
    } else if (SelectedColumn(after, s)) {
        after.table.columns.removeAt(s.index);
    } else {
        return;
    }
    // After a removal nothing is selected.
    edit(after, text, Selection());
}

void DesignerDocument::shiftColumn(int direction, const QString& text) {
    if (!SelectedColumn(project_, selection_)) return;
    const int from = selection_.index, to = from + direction;
    // A step past either end is ignored. For example, column 0 moved by -1 would go to -1.
    if (to < 0 || to >= project_.table.columns.size()) return;
    Project after = project_;
    after.table.columns.move(from, to);
    // The selection follows the moved column to its new place.
    edit(after, text, Selection::column(to));
}

}  // namespace report::designer
