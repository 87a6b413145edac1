#pragma once

// The toast of a change whose calendar write waits: a booking whose own event waits for
// its copy, or a move, a cancellation or an undo whose copy is to be moved, written or
// removed. The toast names what the change did while the write is on its way; once the
// calendars refuse it, or it has waited `answerBound` without being made, the toast still
// shown takes the words that say it is not written there yet.

#include "app/clock/Clock.hpp"
#include "app/model/state/Toast.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <set>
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
        // Whether the event's calendar write still waits: its copy queued, or taken by a
        // pass that has not settled it, or a pass ahead that writes for it, or a move or
        // removal of its copy not made.
        std::function<bool(const std::string& eventId)> waits;
        // The id of the toast shown now; none while none shows.
        std::function<std::optional<std::string>()> shownToastId;
        // Shows these words in place of the toast shown now, with its button.
        std::function<void(ToastTexts)> sayInstead;
    };

    CopyToastWatch(Clock& clock, Hooks hooks) : clock_(clock), hooks_(std::move(hooks)) {}

    // Follows the copy the toast `toastId` speaks of, in place of any other.
    void watch(std::string toastId, WaitingCopy copy);
    // Follows the writes for `eventIds` that the change the toast `toastId` speaks of asks
    // of the calendar `calendarId`, said with `notWritten` should they wait. A toast
    // followed already keeps its words and follows these events too.
    void watchChange(std::string toastId, const std::set<std::string>& eventIds,
                     std::string calendarId, ToastTexts notWritten);
    // The calendars refused a write into `calendarId` (a copy, a move or a removal): a
    // followed write that goes there and still waits is said as not written now.
    void refusedBy(const std::string& calendarId);

private:
    struct Followed {
        std::string toastId;
        std::set<std::string> eventIds;
        std::string calendarId;
        ToastTexts notWritten;
    };

    // Says the followed writes as not written when one still waits and its toast shows;
    // the watch ends either way.
    void settle();

    Clock& clock_;
    Hooks hooks_;
    std::optional<Followed> followed_;
    Timer bound_;
};

} // namespace norvalle
