#pragma once
// Files that hold a user's secrets or cards are the owner's alone: the user file with its scrambled
// passwords (0600), every user's folder (0700), backup archives and restored files (0600). The
// helpers carry on silently when a mode cannot be set (a file system without modes); the file stays
// as usable as it was.

#include <QString>

namespace frame {

// Readable and writable by the owner only (0600).
void MakeFilePrivate(const QString& path);
// Open to the owner only (0700).
void MakeFolderPrivate(const QString& path);
// Creates the folder and any missing parents below `root`; each folder it creates is 0700. False when
// the folder cannot be made.
bool CreatePrivateFolder(const QString& path);
// Tightens an installation made before these modes held: the user file 0600, each folder of the users
// folder 0700. Called at start-up by both programs.
void TightenInstallation(const QString& userFile, const QString& usersFolder);

}  // namespace frame
