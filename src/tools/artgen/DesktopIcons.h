#pragma once
// The application icon for the desktop's menus, in the hicolor icon theme: the program's mark as
// pictures of the usual sizes and, when the tool was built with Qt's SVG module, as a scalable
// drawing.

#include <QImage>
#include <QString>
#include <QStringList>

namespace artgen {

inline constexpr int kDesktopIconSizes[] = {48, 64, 128, 256};

// The mark on a transparent square of side x side pixels.
QImage desktopIcon(int side);

// Writes hicolor/<n>x<n>/apps/<name>.png for every size and hicolor/scalable/apps/<name>.svg below
// root; returns the paths it could not write (empty when all went well).
QStringList writeDesktopIcons(const QString& root, const QString& name);

// Whether the scalable drawing is written (the tool was built with the SVG module).
bool canWriteScalableIcon();

}  // namespace artgen
