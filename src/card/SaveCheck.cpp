#include "SaveCheck.h"

#include "DateText.h"

namespace card {
namespace {

// An unticked group keeps what it holds: the person and date of a loan that came back stay on record.
void checkLoan(const LoanGroup& loan, const QString& caption, frame::ValidationReport& report) {
    const bool dateValid = ParseUserDate(loan.date).isValid();
    // A date that names no day cannot be stored even when nobody is named, so it is reported too.
    if (!dateValid && (!loan.person.isEmpty() || !loan.date.trimmed().isEmpty())) report.WrongForm(caption);
}

}  // namespace

frame::ValidationReport CheckCard(const CardCheck& card, bool pictureExists) {
    frame::ValidationReport report;
    if (card.title.isEmpty()) report.Omitted(card.titleCaption);
    checkLoan(card.loan1, card.date1Caption, report);
    checkLoan(card.loan2, card.date2Caption, report);
    if (!card.mainPicture.isEmpty() && !pictureExists) report.NotFound(card.pictureCaption);
    return report;
}

}  // namespace card
