#pragma once

// When a pass that decides on the calendars as they are now runs: on one live look
// asked of the store's worker, once its answer comes, and never while another such pass
// runs.

#include "app/services/CalendarService.hpp"
#include "app/services/LiveLook.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace norvalle {

// The passes that must not run at once: while one runs, its writes with the store's
// worker included, a pass asked for waits, and asks for its look once the one running
// has ended (its writes may change what an earlier look saw).
//
// It also knows whether any pass is under way (a look asked for one, or one running,
// until the links it stored are saved), so that a quit can wait for the copies written
// on the worker to be linked; once closed, no pass starts any more.
class PassGate {
public:
    bool busy() const { return busy_; }
    void enter() { busy_ = true; }
    // The pass that ran has ended: the passes that waited ask again, in their order.
    void leave();
    // Runs `ask` once the gate is left.
    void afterwards(std::function<void()> ask) { waiting_.push_back(std::move(ask)); }

    // A look for a pass was asked of the store, or its answer came.
    void lookAsked() { ++looks_; }
    void lookAnswered();

    // No pass starts from now on; the ones under way end as they would.
    void close() { closed_ = true; }
    // Passes may start again; those asked for while it was closed are not.
    void reopen() { closed_ = false; }
    bool closed() const { return closed_; }
    // Runs `settled` once no pass is under way and returns true; returns false, keeping
    // nothing, when none is.
    bool whenSettled(std::function<void()> settled);

private:
    bool underWay() const { return busy_ || looks_ > 0; }
    void tellIfSettled();

    bool busy_ = false;
    int looks_ = 0;
    bool closed_ = false;
    std::vector<std::function<void()>> waiting_;
    std::vector<std::function<void()>> settled_;
};

// Asks the calendar service, off this thread where the store can, for one live look at
// what the pass looks up, and runs the pass when it answers. An answer read before a
// calendar change the service has told since, or that leaves a question of the pass
// unasked, is asked for again; a pass asked for while the look is under way is answered
// by it, one asked for while a pass of the gate runs asks once after it.
class PassOnLook {
public:
    // What the pass calls once it has ended, its writes answered.
    using Finished = std::function<void()>;

    // `questions` gives what the pass looks up now; `run` is the pass, which calls its
    // `Finished` once, on this thread, when it has ended.
    PassOnLook(CalendarService& calendar, PassGate& gate, std::function<LiveLook()> questions,
               std::function<void(const LiveLook&, Finished)> run)
        : calendar_(calendar), gate_(gate), questions_(std::move(questions)), run_(std::move(run)) {
    }
    PassOnLook(const PassOnLook&) = delete;
    PassOnLook& operator=(const PassOnLook&) = delete;

    void ask();

private:
    void answered(const LiveLook& look, std::int64_t changes);
    void askAfterGate();

    CalendarService& calendar_;
    PassGate& gate_;
    std::function<LiveLook()> questions_;
    std::function<void(const LiveLook&, Finished)> run_;
    bool looking_ = false;
    bool waitsForGate_ = false;
    // Lets a look answered after this pass is gone go unheard.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace norvalle
