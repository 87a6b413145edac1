/*
 * Puts one entry's question on screen: a sentence that names a day, above an Answers row that
 * holds two callbacks. One callback sends the not-done action for the entry's tracker to the model
 * and closes the form only if the model accepts it; the other just calls close_ and leaves the
 * model alone. The sentence is composed once, at construction, from the form's own copy of the
 * entry.
 */
#include "app/pile/PresumedDoneForm.hpp"

#include "app/model/AppModel.hpp"
#include "app/pile/Answers.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/UnbrokenText.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "core/calendar/Action.hpp"

#include <QVBoxLayout>

namespace norvalle {

// Members are initialised in the order of their declaration, so entry_ is filled before statement_
// reads it. The sentence has to come from entry_, since the parameter has been moved from by then.
PresumedDoneForm::PresumedDoneForm(AppModel& model, const ViewEnvironment& environment, Entry entry,
                                   std::function<void()> close, QWidget* parent)
    : QWidget(parent), model_(model), entry_(std::move(entry)), close_(std::move(close)),
      statement_(PlainLabel::wrapped(statement(model, environment, entry_), this)),
      answers_(new Answers(environment,
                           {environment.text("action.notDone"), [this] { markNotDone(); }}, false,
                           {environment.text("action.close"), [this] { close_(); }}, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    followFont(*statement_, environment, TextStyle::headline);
    column->addWidget(statement_);
    column->addWidget(answers_);
}

QString PresumedDoneForm::statement(const AppModel& model, const ViewEnvironment& environment,
                                    const Entry& entry) {
    const CalendarDate day = entry.cycle().presumedDoneOn.value_or(model.today());
    return QString::fromStdString(environment.phrases().sentence(
        "presumedDone.statement", {unbroken(environment.texts->dates().shortText(day))}));
}

void PresumedDoneForm::markNotDone() {
    // A refusal leaves the form open; the sheet shows the model's message.
    if (model_.applyAction(Action::notDone(), entry_.tracker().id))
        close_();
}

} // namespace norvalle
