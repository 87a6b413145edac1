// Asking for a pass's live look and running the pass on its answer.
#include "app/model/calendar/PassOnLook.hpp"

#include <utility>

namespace norvalle {

void PassGate::leave() {
    busy_ = false;
    for (auto& ask : std::exchange(waiting_, {}))
        ask();
}

void PassOnLook::ask() {
    if (gate_.busy()) {
        askAfterGate();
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

void PassOnLook::askAfterGate() {
    if (std::exchange(waitsForGate_, true))
        return;
    std::weak_ptr<bool> alive = alive_;
    gate_.afterwards([this, alive] {
        if (!alive.lock())
            return;
        waitsForGate_ = false;
        ask();
    });
}

void PassOnLook::answered(const LiveLook& look, std::int64_t changes) {
    looking_ = false;
    if (changes != calendar_.changesReceived() || !look.answers(questions_()) || gate_.busy()) {
        ask();
        return;
    }
    gate_.enter();
    run_(look, [gate = &gate_] { gate->leave(); });
}

} // namespace norvalle
