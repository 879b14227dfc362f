#pragma once
// The browse button beside a read-only path box: a visible way to the file or folder dialog that the
// box's caption opens too (a click on the caption keeps working).

#include <functional>

class QLineEdit;
class QToolButton;
class QWidget;

namespace ui {

// Makes room at the right end of `box` and puts a small "…" button there (objectName "cmdSfoglia",
// tooltip from the language table) that runs `choose`. When `follow` is given (the box's caption), a
// left press on the caption runs `choose` too, and the button is enabled exactly when the caption is.
QToolButton* AddBrowseButton(QLineEdit* box, const std::function<void()>& choose, QWidget* follow = nullptr);

}  // namespace ui
