#pragma once
// The maintenance tool's own texts, from section MANUTENZIONE of the language file; the English text
// is the default where the file lacks a key. The command line prints the same texts the window shows.

#include <QString>

namespace maint {

// The tool's name, the title of its message boxes.
inline const QString kToolTitle = QStringLiteral("Ardel");

QString WindowCaption();
QString AlreadyRunning();
QString Succeeded();
QString Failed();
QString FailedTitle();
QString OpenElsewhere();

// An engine or ZIP error: the box's title in words, and the number leading its text.
QString ErrorTitle();
QString ErrorNumber(int number);

// The guide texts of the window's states: numbered steps on lines of their own.
QString GuideIdle();
QString GuideRunning();
QString GuideBackup();
QString GuideRestore();
QString GuideCompact();

}  // namespace maint
