/*
 * Collects a day, a time and a place and sends them to the model as one booking action. The
 * constructor fills the fields once and they are not reset on a later show, unlike in the
 * already-done form. The answer row calls save() or close_, and save() itself calls close_ only
 * when the model accepts the booking.
 */
#include "app/pile/BookingForm.hpp"

#include "app/clock/WallTime.hpp"
#include "app/editor/DateTyping.hpp"
#include "app/editor/DateTypingNote.hpp"
#include "app/editor/DayPicker.hpp"
#include "app/model/AppModel.hpp"
#include "app/pile/Answers.hpp"
#include "app/presentation/TimeOfDayPattern.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/QtLocale.hpp"
#include "app/presentation/gui/QtTimeFormat.hpp"
#include "core/calendar/Action.hpp"

#include <QFormLayout>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace norvalle {

namespace {

// Splits minutes since midnight into hour and minute: 570 gives 570 / 60 = 9 and 570 % 60 = 30, so
// 9:30. QTime is valid for hours 0 to 23 only, so the minutes have to stay below 1440. A rule that
// cannot be read falls back to a default-constructed WallTime.
QTime defaultStart(const AppModel& model) {
    const WallTime start = WallTime::read(model.slotRules().defaultStart).value_or(WallTime{});
    return QTime(int(start.minutes / 60), int(start.minutes % 60));
}

} // namespace

BookingForm::BookingForm(AppModel& model, const ViewEnvironment& environment, Entry entry,
                         std::function<void()> close, QWidget* parent)
    : QWidget(parent), model_(model), entry_(std::move(entry)), close_(std::move(close)),
      day_(new DayPicker(toQLocale(environment.phrases().locale()), this)),
      time_(new QTimeEdit(this)), place_(new QLineEdit(this)),
      answers_(new Answers(environment, {environment.text("book.cancel"), [this] { close_(); }},
                           true, {environment.text("book.save"), [this] { save(); }}, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* title = PlainLabel::wrapped(environment.text("book.title"), this);
    followFont(*title, environment, TextStyle::headline);
    column->addWidget(title);

    // Both limits stay open here, where the already-done form passes today as the last one.
    day_->show(model_.today(), std::nullopt, std::nullopt);
    time_->setLocale(day_->locale());
    time_->setDisplayFormat(qtTimeFormat(timeOfDayPattern(environment.phrases().locale())));
    time_->setTime(defaultStart(model_));
    auto* timeTyping = new DateTyping(*time_);
    // Stored places may be longer than a line edit takes by default.
    place_->setMaxLength(1 << 20);
    auto* form = new QFormLayout;
    form->addRow(PlainLabel::wrapped(environment.text("book.date"), this), day_);
    form->addRow(new DateTypingNote(*day_, day_->typing(), environment, this));
    form->addRow(PlainLabel::wrapped(environment.text("book.time"), this), time_);
    form->addRow(new DateTypingNote(*time_, *timeTyping, environment, this));
    form->addRow(PlainLabel::wrapped(environment.text("book.place"), this), place_);
    followRowWrap(*this, *form, environment);
    column->addLayout(form);
    column->addWidget(answers_);
}

// Turns the picked time back into minutes since midnight, the reverse of defaultStart(): 14:05
// becomes 14 * 60 + 5 = 845. When the model turns the booking down, the form stays open with its
// input.
void BookingForm::save() {
    const QTime time = time_->time();
    const WallTime at{time.hour() * 60 + time.minute()};
    // A place of white space only goes as typed; the engine decides.
    std::optional<std::string> place;
    // An empty field books with no place at all, not with an empty string. Line breaks are taken
    // out of a typed place, so it reaches the action as a single line.
    if (!place_->text().isEmpty())
        place = place_->text().remove('\n').remove('\r').toStdString();
    if (model_.performAction(Action::book(day_->day(), at.text(), place), entry_.tracker().id,
                             false))
        close_();
}

} // namespace norvalle
