#pragma once
// The hint a text box gives when it refuses a whole pasted or dropped text (too long for the box, or
// holding characters the box does not take): a tooltip just below the box, so the user sees at once why
// nothing was pasted. A typed character the box refuses stays a quiet refusal, as it always was.

#include <QString>

class QWidget;

namespace frame {

// Shows `message` beside `box` (the language file's errLunghezza or errCaratteri text).
void ShowInputRefusal(QWidget* box, const QString& message);

// The refusal of a text longer than `limit` characters: errLunghezza with its "%1" filled in (the
// number as the user's locale writes it).
QString TooLongMessage(int limit);

}  // namespace frame
