/*
 * Cleans what the user types or pastes into a line edit and reports the result through edited.
 * Only user edits reach keep(): setText() does not raise textEdited, so show() and keep()'s own
 * correction cause no second report.
 */
#include "app/backup/WizardTextField.hpp"

#include "app/backup/WizardFields.hpp"

#include <algorithm>

namespace norvalle {

WizardTextField::WizardTextField(QWidget* parent, Filter filter)
    : QLineEdit(parent), filter_(std::move(filter)) {
    connect(this, &QLineEdit::textEdited, this, &WizardTextField::keep);
}

void WizardTextField::show(const QString& text) {
    // Setting the same text again would move the cursor to the end.
    if (this->text() != text)
        setText(text);
}

void WizardTextField::keep(const QString& typed) {
    QString kept = WizardFields::withoutLineBreaks(typed);
    if (filter_)
        kept = filter_(kept);
    if (kept == typed) {
        emit edited(kept);
        return;
    }
    // The cursor moves back by the number of characters dropped: with a digits filter, "12a3" with
    // the cursor at 3 becomes "123" with it at 2.
    const int cursor = static_cast<int>(cursorPosition() - (typed.size() - kept.size()));
    setText(kept);
    setCursorPosition(std::clamp(cursor, 0, static_cast<int>(kept.size())));
    emit edited(kept);
}

} // namespace norvalle
