#pragma once
// The browse button beside a read-only path box: a visible way to the file or folder dialog that the
// box's caption opens too (a click on the caption keeps working).

#include <functional>

class QLineEdit;
class QToolButton;
class QWidget;

namespace ui {

// Makes room at the right end of `box` and puts a small "…" button there (objectName "cmdSfoglia",
// tooltip from the language table) that runs `choose`. When `follow` is given (the caption that opens
// the same dialog), the button is enabled exactly when it is.
QToolButton* AddBrowseButton(QLineEdit* box, const std::function<void()>& choose, QWidget* follow = nullptr);

}  // namespace ui
