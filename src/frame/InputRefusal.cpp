/*
 * Shows a refusal as a tooltip under a text box, and builds the too-long message from the language
 * file's text.
 */
#include "InputRefusal.h"

#include <QLocale>
#include <QToolTip>
#include <QWidget>

#include "Language.h"

namespace frame {

void ShowInputRefusal(QWidget* box, const QString& message) {
    if (!box || message.isEmpty()) return;
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), message, box);
}

QString TooLongMessage(int limit) {
    QString text = errLunghezza;
    // Every "%1" is replaced by the limit, grouped as the default locale writes it.
    return text.replace(QLatin1String("%1"), QLocale().toString(limit));
}

}  // namespace frame
