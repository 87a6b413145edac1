#pragma once

// The model around an applied action, held in memory: it reads the thing's records
// from the state owner and records what it is handed.

#include "app/model/state/ActionHost.hpp"
#include "app/model/state/StateOwner.hpp"
#include "app/model/state/ToastShelf.hpp"
#include "core/records/ThingIndex.hpp"

namespace norvalle {

struct FakeActionHost : ActionHost {
    explicit FakeActionHost(const StateOwner& owner) : owner(owner) {}

    const StateOwner& owner;
    CalendarDate day = CalendarDate::parse("2025-03-14");
    std::int64_t minutes = 9 * 60 + 26;
    std::optional<std::string> errorMessage;
    int errorMessageWrites = 0;
    std::map<std::string, std::string> copies;
    BookingLinks links;
    std::vector<std::vector<std::string>> queuedCopies;
    std::vector<Action> calendarWrites;
    std::map<std::string, std::string> calendars;
    // The writable main calendar that queued copies go to, when there is one.
    std::optional<std::string> mainCalendar;
    // Where the toasts said saved go; the words each would say while the book lacks its
    // change are kept, one for each toast.
    ToastShelf* toasts = nullptr;
    std::vector<std::string> unsavedWords;
    // The copies the booking toasts spoke of, one for each.
    std::vector<WaitingCopy> waitingCopies;

    CalendarDate today() const override { return day; }
    LocalDateTime now() const override { return {day, minutes}; }
    std::vector<Occurrence> occurrencesOf(const std::string& trackerId) const override {
        return ThingIndex(owner.state()).occurrences(trackerId);
    }
    std::map<std::string, CalendarDate> anchorsOf(const std::string& trackerId) const override {
        return ThingIndex(owner.state()).anchors(trackerId);
    }
    void setErrorMessage(std::optional<std::string> message) override {
        if (message != errorMessage)
            ++errorMessageWrites;
        errorMessage = std::move(message);
    }
    const std::map<std::string, std::string>& pendingCopies() const override { return copies; }
    const BookingLinks& bookingLinks() const override { return links; }
    void queueCopies(const std::vector<std::string>& eventIds) override {
        queuedCopies.push_back(eventIds);
        if (mainCalendar)
            for (const std::string& id : eventIds)
                copies[id] = *mainCalendar;
    }
    void writeBookingEvents(const Action& action, const Tracker&,
                            const std::vector<Occurrence>&) override {
        calendarWrites.push_back(action);
    }
    std::optional<std::string> calendarTitle(const std::string& calendarId) const override {
        auto found = calendars.find(calendarId);
        if (found == calendars.end())
            return std::nullopt;
        return found->second;
    }
    std::string timeZoneId() const override { return "Europe/Paris"; }
    void showSavedToast(ToastTexts saved, ToastTexts unsaved, Toast::Button button) override {
        unsavedWords.push_back(std::move(unsaved.message));
        toasts->show(std::move(saved.message), std::move(saved.masked), button);
    }
    void showBookingToast(ToastTexts saved, ToastTexts unsaved, WaitingCopy copy,
                          Toast::Button button) override {
        waitingCopies.push_back(std::move(copy));
        showSavedToast(std::move(saved), std::move(unsaved), button);
    }
};

} // namespace norvalle
