#pragma once

// When a pass that decides on the calendars as they are now runs: on one live look
// asked of the store's worker, once its answer comes.

#include "app/services/CalendarService.hpp"
#include "app/services/LiveLook.hpp"

#include <functional>
#include <memory>

namespace norvalle {

// Asks the calendar service, off this thread where the store can, for one live look at
// what the pass looks up, and runs the pass when it answers. An answer read before a
// calendar change the service has told since, or that leaves a question of the pass
// unasked, is asked for again; a pass asked for while the look is under way is answered
// by it, one asked for while the pass runs runs once after it.
class PassOnLook {
public:
    // `questions` gives what the pass looks up now; `run` is the pass.
    PassOnLook(CalendarService& calendar, std::function<LiveLook()> questions,
               std::function<void(const LiveLook&)> run)
        : calendar_(calendar), questions_(std::move(questions)), run_(std::move(run)) {}
    PassOnLook(const PassOnLook&) = delete;
    PassOnLook& operator=(const PassOnLook&) = delete;

    void ask();

private:
    void answered(const LiveLook& look, std::int64_t changes);

    CalendarService& calendar_;
    std::function<LiveLook()> questions_;
    std::function<void(const LiveLook&)> run_;
    bool looking_ = false;
    bool running_ = false;
    bool askedAgain_ = false;
    // Lets a look answered after this pass is gone go unheard.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace norvalle
