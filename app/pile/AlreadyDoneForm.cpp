/*
 * Asks on which day a thing was already done and hands the answer to the model as a completion.
 * The constructor stacks title, picker, typing note and answer row; the row's two buttons call
 * back into the form through lambdas that read close_ only when clicked. Cancelling and a
 * successful save both end in close_, which the owner supplies.
 */
#include "app/pile/AlreadyDoneForm.hpp"

#include "app/editor/DateTypingNote.hpp"
#include "app/editor/DayPicker.hpp"
#include "app/model/AppModel.hpp"
#include "app/pile/Answers.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/QtLocale.hpp"
#include "core/calendar/Action.hpp"

#include <QFormLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace norvalle {

AlreadyDoneForm::AlreadyDoneForm(AppModel& model, const ViewEnvironment& environment, Entry entry,
                                 std::function<void()> close, QWidget* parent)
    : QWidget(parent), model_(model), entry_(std::move(entry)), close_(std::move(close)),
      dayPicker_(new DayPicker(toQLocale(environment.phrases().locale()), this)),
      answers_(new Answers(environment, {environment.text("book.cancel"), [this] { close_(); }},
                           true, {environment.text("action.done"), [this] { markDone(); }}, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* title = PlainLabel::wrapped(environment.text("alreadyDone.title"), this);
    followFont(*title, environment, TextStyle::headline);
    column->addWidget(title);
    auto* form = new QFormLayout;
    form->addRow(PlainLabel::wrapped(environment.text("alreadyDone.date"), this), dayPicker_);
    form->addRow(new DateTypingNote(*dayPicker_, dayPicker_->typing(), environment, this));
    followRowWrap(*this, *form, environment);
    column->addLayout(form);
    column->addWidget(answers_);
    resetDate();
}

// A spontaneous show comes from the window system, for instance when a minimised window is
// restored, and leaves the picked day alone.
void AlreadyDoneForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A day picked before the form was hidden is not kept.
    if (!event->spontaneous())
        resetDate();
}

// Reads the model's day afresh, since a form that is kept and shown again may have lived past
// midnight.
void AlreadyDoneForm::resetDate() {
    const CalendarDate today = model_.today();
    dayPicker_->show(today, std::nullopt, today);
}

// If the model does not apply the completion, the form stays open with the picked day.
void AlreadyDoneForm::markDone() {
    if (model_.applyAction(Action::complete(dayPicker_->day()), entry_.tracker().id))
        close_();
}

} // namespace norvalle
