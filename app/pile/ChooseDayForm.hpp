#pragma once

#include "app/agenda/ConfirmationDialog.hpp"
#include "app/model/listing/Listing.hpp"
#include "app/model/state/ModelRecords.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

// Places a thing in the agenda without a drag: the user picks a day in the week strip,
// then a free hour of it, and the thing is dropped there as on the week grid. Until a day
// is chosen the form shows the first of the next 14 days with a free hour. A drop the
// model applies, or one that changes nothing, ends the form; a refused one beeps and
// leaves it as it was; one that asks is taken out of the model's session at once, so
// that the agenda does not ask too, and asked here. The form then ends only when the
// model applied the answer; any other answer leaves it open. Ending sets the tip flag
// that a day was once chosen; "book.cancel" (Escape) closes without it.

class QPushButton;
class QScrollArea;

namespace norvalle {

class AppModel;
class DayHours;
class WeekStrip;

class ChooseDayForm final : public QWidget {
public:
    ChooseDayForm(AppModel& model, const ViewEnvironment& environment, Entry entry,
                  std::function<void()> close, QWidget* parent);

    // The day every part of the form shows: the chosen one, else the default one.
    CalendarDate shownDay() const;
    WeekStrip* weekStrip() const { return strip_; }
    DayHours* dayHours() const { return hours_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The question asked now, if any.
    ConfirmationDialog* question() const { return question_; }
    bool holdsQuestion() const { return place_ || move_ || completion_; }

private:
    void refresh();
    void choose(CalendarDate day);
    void pick(WallTime time);
    void takeQuestion();
    void askQuestion();
    void finish();

    AppModel& model_;
    ViewEnvironment environment_;
    Entry entry_;
    std::function<void()> close_;
    std::optional<CalendarDate> chosenDay_;
    std::optional<PendingPlace> place_;
    std::optional<PendingMove> move_;
    std::optional<PendingCompletion> completion_;
    WeekStrip* strip_;
    DayHours* hours_;
    QScrollArea* scroll_;
    QPushButton* cancel_;
    QPointer<ConfirmationDialog> question_;
};

} // namespace norvalle
