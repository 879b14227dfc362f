#pragma once
// Questions that name what they are about.

#include <QString>

namespace ui {

// The question before a card is deleted, naming the card by its title: "Do you really want to delete
// the card "Abbey Road"? ..."; the general question (cnfElimina) when the card has no title.
QString DeleteCardQuestion(const QString& title);

}  // namespace ui
