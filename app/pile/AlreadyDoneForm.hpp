#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <functional>

// The already-done question: a day picker that offers today and the days before it, and
// "action.done" (Return), which records the completion on the chosen day, or
// "book.cancel" (Escape). Each time the form is shown the picker is put back on today.

namespace norvalle {

class AppModel;
class Answers;
class DayPicker;

class AlreadyDoneForm final : public QWidget {
public:
    AlreadyDoneForm(AppModel& model, const ViewEnvironment& environment, Entry entry,
                    std::function<void()> close, QWidget* parent);

    DayPicker* dayPicker() const { return dayPicker_; }
    Answers* answers() const { return answers_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void resetDate();
    void markDone();

    AppModel& model_;
    Entry entry_;
    std::function<void()> close_;
    DayPicker* dayPicker_;
    Answers* answers_;
};

} // namespace norvalle
