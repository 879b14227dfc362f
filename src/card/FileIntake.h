#pragma once
// Taking a file into a category folder: the rule shared by the element editor's file choice, the card
// window's main picture and the MP3 folder import.
//
// The copy gets the source's name in lower case. When the category folder already holds a file of
// that name (names compared without case) with the same size and the same bytes, it is the same file
// and nothing is copied; two different "cover.jpg" of equal size are two files. Otherwise the name is
// prefixed with a counter: 1 + name, then 2 + name, and so on, until a free name or the same file is
// found. The stored path of the result (lower case,
// backslashes, relative to the installation folder, see frame::GetRelativePath) is returned.

#include <QString>

namespace card {

// Takes `source` (a native full path) into the category folder `catPath` (full path, with or without
// a trailing separator). `counter` is the prefix counter: it is increased at each clash and not reset,
// so a folder import that passes the same counter for all its files numbers its clashes 1, 2, 3, ...
// Returns the stored path of the file in the category folder, or the empty text when the source is
// not a file or the copy failed (nothing is stored then; *failure, when given, gets the system's
// reason, "No space left on device").
QString TakeFileIntoFolder(const QString& source, const QString& catPath, int& counter,
                           QString* failure = nullptr);

// The same with a counter of its own, starting at 0: the editor's single file choice.
QString TakeFileIntoFolder(const QString& source, const QString& catPath);

}  // namespace card
