#pragma once
// The check a card goes through before it is saved. A loan group, ticked or not, keeps what it holds;
// its date must name a day whenever it holds one or a person is named.

#include <QString>

#include "frame/Language.h"

namespace card {

struct LoanGroup {
    bool out = false;  // the flag: lent and to be returned
    QString person;
    QString date;  // as typed
};

struct CardCheck {
    QString title;
    QString mainPicture;  // stored path, empty for none
    LoanGroup loan1, loan2;
    // Captions shown for the fields the report names.
    QString titleCaption, date1Caption, date2Caption, pictureCaption;
};

// Runs the check in the window's field order and returns the report, empty when the card may be saved.
// pictureExists tells whether the stored path names an existing file.
frame::ValidationReport CheckCard(const CardCheck& card, bool pictureExists);

}  // namespace card
