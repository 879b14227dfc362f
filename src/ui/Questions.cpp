/*
 * Builds the delete question naming the card by its trimmed title. A title that is empty or only
 * spaces falls back to the general question.
 */
#include "Questions.h"

#include "frame/Language.h"

namespace ui {

QString DeleteCardQuestion(const QString& title) {
    const QString name = title.trimmed();
    if (name.isEmpty()) return frame::cnfElimina;
    return frame::LangText(
               QStringLiteral("MSGCONFIRM"), QStringLiteral("cnfEliminaScheda"),
               QStringLiteral("Do you really want to delete the card \"%1\"? This cannot be undone."))
        .arg(name);
}

}  // namespace ui
