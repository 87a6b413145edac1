#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <functional>

// Records that the user booked an appointment for the thing: a day, a time and an
// optional place. It opens on the model's today at the slot rules' default start with
// no place, whatever the thing's cycle holds; "book.save" (Return) books, "book.cancel"
// (Escape) closes. Pickers hold wall values: no zone can refuse a time.

class QLineEdit;
class QTimeEdit;

namespace norvalle {

class AppModel;
class Answers;
class DayPicker;

class BookingForm final : public QWidget {
public:
    BookingForm(AppModel& model, const ViewEnvironment& environment, Entry entry,
                std::function<void()> close, QWidget* parent);

    DayPicker* dayPicker() const { return day_; }
    QTimeEdit* timePicker() const { return time_; }
    QLineEdit* placeField() const { return place_; }
    Answers* answers() const { return answers_; }

private:
    void save();

    AppModel& model_;
    Entry entry_;
    std::function<void()> close_;
    DayPicker* day_;
    QTimeEdit* time_;
    QLineEdit* place_;
    Answers* answers_;
};

} // namespace norvalle
