/*
 * Gives the calendar mirroring its access to the model through the CalendarModelHost interface.
 * Calls go on to the model, its copy queue, its links or its book tracking, and nothing is cached
 * here, so a read gives what the model holds at that moment. Two calls do more than pass on:
 * settling copies also looks again at the write fault, and the waiting changes are worked out anew
 * on each call.
 */
#pragma once

// What the calendar mirroring reads from the model: a view of the model's own members.

#include "app/model/AppModel.hpp"
#include "app/model/calendar/CalendarModelHost.hpp"

#include <utility>

namespace norvalle {

// As a nested class it may use the model's members whatever their access, such as copyQueue_,
// bookHeld_ and links_.
class AppModel::CalendarHost final : public CalendarModelHost {
public:
    explicit CalendarHost(AppModel& model) : model_(model) {}

    const GlobalState& state() const override { return model_.state(); }
    CalendarDate today() const override { return model_.today(); }
    CalendarService::Access agendaAccess() const override { return model_.agendaAccess(); }
    std::optional<std::string> mainAgendaCalendarId() const override {
        return model_.mainAgendaCalendarId();
    }
    const std::optional<std::string>& errorMessage() const override {
        return model_.errorMessage();
    }
    void setErrorMessage(std::optional<std::string> message) override {
        model_.setErrorMessage(std::move(message));
    }
    bool performAction(const Action& action, const std::string& trackerId, bool followsCalendar,
                       const std::optional<BookingEvents::Moment>& shownAt,
                       const std::optional<std::string>& eventId) override {
        return model_.performAction(action, trackerId, followsCalendar, shownAt, eventId);
    }
    // This gives a reference, not a copy: a caller that changes the queue while walking the map
    // must first copy what it still needs.
    const std::map<std::string, std::string>& pendingCopies() const override {
        return model_.copyQueue_.waiting();
    }
    const std::map<std::string, QueuedCopy>& queuedCopies() const override {
        return model_.copyQueue_.waitingCopies();
    }
    std::map<std::string, QueuedCopy> takePendingCopies() override {
        return model_.copyQueue_.take();
    }
    void settlePendingCopies(const std::set<std::string>& kept) override {
        // The queue is settled first: noteCalendarWrites lifts the write fault only when nothing
        // waits any more, and entries still queued would keep it standing.
        model_.copyQueue_.settle(kept);
        model_.noteCalendarWrites();
    }
    void whenBookHolds(std::function<void()> work) override {
        model_.bookHeld_->then(std::move(work));
    }
    bool bookHoldsEverySave() const override { return model_.bookHeld_->holdsEverySave(); }
    void queueCopies(const std::vector<std::string>& eventIds) override {
        model_.queueCopies(eventIds);
    }
    void setCalendarWriteFault(std::optional<CalendarWriteFault> fault) override {
        model_.setCalendarWriteFault(std::move(fault));
    }
    const std::optional<CalendarWriteFault>& calendarWriteFault() const override {
        return model_.calendarWriteFault();
    }
    std::vector<WaitingCopyChange> waitingCopyChanges() const override {
        // The cutoff is yesterday, so on 10 March it is 9 March. AppModel::calendarWritesWait uses
        // the same one; if the two differed, the fault could be lifted while the mirror still saw
        // changes waiting.
        return norvalle::waitingCopyChanges(model_.links_.copyLinks(), model_.state(),
                                            model_.today().addingDays(-1));
    }
    void noteCalendarWrites() override { model_.noteCalendarWrites(); }
    std::vector<OpenBooking> openBookings() const override { return model_.derived().openBookings; }
    void refreshEvents() override { model_.refreshEvents(); }

private:
    // Not owned: the model must outlive this host.
    AppModel& model_;
};

} // namespace norvalle
