// Asking for a pass's live look and running the pass on its answer.
#include "app/model/calendar/PassOnLook.hpp"

#include <utility>

namespace norvalle {
namespace {

// Puts the pass back to idle however its run ends.
struct RunningPhase {
    bool& running;
    explicit RunningPhase(bool& flag) : running(flag) { running = true; }
    ~RunningPhase() { running = false; }
};

} // namespace

void PassOnLook::ask() {
    if (running_) {
        askedAgain_ = true;
        return;
    }
    if (looking_)
        return;
    looking_ = true;
    const std::int64_t changes = calendar_.changesReceived();
    std::weak_ptr<bool> alive = alive_;
    calendar_.requestLook(questions_(), [this, alive, changes](LiveLook look) {
        if (alive.lock())
            answered(look, changes);
    });
}

void PassOnLook::answered(const LiveLook& look, std::int64_t changes) {
    looking_ = false;
    if (changes != calendar_.changesReceived() || !look.answers(questions_())) {
        ask();
        return;
    }
    {
        const RunningPhase running(running_);
        run_(look);
    }
    if (std::exchange(askedAgain_, false))
        ask();
}

} // namespace norvalle
