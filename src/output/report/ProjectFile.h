#pragma once
// The report project file: a versioned, line-based text file (UTF-8) described in
// docs/report-projects.md. ReadProject gives the project or an error naming the file and the line;
// WriteProject writes the canonical form, so reading what it wrote and writing again gives the same
// bytes (the designer saves through it).

#include <QString>
#include <optional>

#include "ReportProject.h"

namespace report {

// The version this program writes; it reads this one and every older one.
inline constexpr int kProjectFormatVersion = 1;

struct ProjectError {
    QString file;
    int line = 0;  // 0 when the error is not on a line (file missing, unreadable)
    QString message;
    // "file, line n: message" (or "file: message").
    QString text() const;
};

struct ProjectReadResult {
    std::optional<Project> project;
    ProjectError error;
    bool ok() const { return project.has_value(); }
};

// Reads a project file. The kind comes from the file's own "kind" line; a file without one takes the
// kind of its extension.
ProjectReadResult ReadProject(const QString& path);
// The same on text already read; `file` only names the source in errors.
ProjectReadResult ParseProject(const QString& text, const QString& file, ProjectKind fallbackKind);

// The canonical text of a project.
QString ProjectText(const Project& project);
// Writes the canonical text through a temporary file that replaces the old one, so a failed write
// never leaves half a project. False with a message when the file cannot be written.
bool WriteProject(const Project& project, const QString& path, QString* errorMessage = nullptr);

}  // namespace report
