#pragma once

// The toast of a booking whose own event waits for its calendar copy. It names the
// calendar as the copy's home while the copy is on its way; once the calendars refuse the
// copy, or the copy has waited `answerBound` without being written, the toast still shown
// takes the words that say it is not written there yet.

#include "app/clock/Clock.hpp"
#include "app/model/state/Toast.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace norvalle {

// A copy on its way, and the toast that speaks of it.
struct WaitingCopy {
    // The own event whose copy waits, and the calendar it goes to.
    std::string eventId;
    std::string calendarId;
    // What the toast says in place of the written words while the copy waits.
    ToastTexts notWritten;

    bool operator==(const WaitingCopy&) const = default;
};

class CopyToastWatch {
public:
    // As long as the book's worker may take to answer before its disk counts as silent.
    static constexpr std::chrono::seconds answerBound{1};

    struct Hooks {
        // Whether the event's copy still waits: queued, or taken by a pass that has not
        // settled it.
        std::function<bool(const std::string& eventId)> waits;
        // The id of the toast shown now; none while none shows.
        std::function<std::optional<std::string>()> shownToastId;
        // Shows these words in place of the toast shown now, with its button.
        std::function<void(ToastTexts)> sayInstead;
    };

    CopyToastWatch(Clock& clock, Hooks hooks) : clock_(clock), hooks_(std::move(hooks)) {}

    // Follows the copy the toast `toastId` speaks of, in place of any other.
    void watch(std::string toastId, WaitingCopy copy);
    // The calendars refused a write into `calendarId` (a copy, a move or a removal): a
    // followed copy that goes there and still waits is said as not written now.
    void refusedBy(const std::string& calendarId);

private:
    // Says the followed copy as not written when it still waits and its toast shows; the
    // watch ends either way.
    void settle();

    Clock& clock_;
    Hooks hooks_;
    std::optional<std::pair<std::string, WaitingCopy>> followed_;
    Timer bound_;
};

} // namespace norvalle
