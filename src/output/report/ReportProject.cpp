/*
 * Helpers over the project model: an empty project of a given kind, a file's kind from its suffix,
 * and the distinct names a content text uses.
 */
#include "ReportProject.h"

#include <QFileInfo>

namespace report {

Project Project::empty(ProjectKind kind) {
    Project p;
    p.kind = kind;
    return p;
}

ProjectKind KindOfFile(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("lbl"), Qt::CaseInsensitive) == 0
               ? ProjectKind::Label
               : ProjectKind::List;
}

QStringList NamesIn(const QString& content) {
    QStringList names;
    // The lookup only collects each name once; the expanded text it builds is thrown away.
    ExpandContent(content, [&names](const QString& name) {
        if (!names.contains(name)) names << name;
        return QString();
    });
    return names;
}

}  // namespace report
