// Asking for a pass's live look and running the pass on its answer.
#include "app/model/calendar/PassOnLook.hpp"

#include <utility>

namespace norvalle {

// Lets calendar passes run one at a time, each on a fresh look. A request asks for a look, the
// answer is checked, and the pass then holds the gate until it calls its finish callback. Requests
// made meanwhile wait in the gate.
void PassGate::leave() {
    busy_ = false;
    // The list is emptied before the calls, so a request that has to wait again is kept for the
    // next leave.
    for (auto& ask : std::exchange(waiting_, {}))
        ask();
    tellIfSettled();
}

void PassGate::lookAnswered() {
    --looks_;
    tellIfSettled();
}

bool PassGate::whenSettled(std::function<void()> settled) {
    if (!underWay())
        return false;
    settled_.push_back(std::move(settled));
    return true;
}

void PassGate::tellIfSettled() {
    if (underWay())
        return;
    for (auto& settled : std::exchange(settled_, {}))
        settled();
}

void PassOnLook::ask() {
    if (gate_.closed())
        return;
    if (gate_.busy()) {
        askAfterGate();
        return;
    }
    if (looking_)
        return;
    looking_ = true;
    gate_.lookAsked();
    // Noted before asking: if the count is 4 here and 5 at the answer, the look is stale and is
    // asked again.
    const std::int64_t changes = calendar_.changesReceived();
    std::weak_ptr<bool> alive = alive_;
    calendar_.requestLook(questions_(), [this, alive, changes](LiveLook look) {
        if (alive.lock())
            answered(look, changes);
    });
}

void PassOnLook::askAfterGate() {
    // Several requests during one pass collapse into a single one after it.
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
    // The look stays counted until what it leads to is: a look asked again, or the pass.
    if (gate_.closed()) {
        gate_.lookAnswered();
        return;
    }
    if (changes != calendar_.changesReceived() || !look.answers(questions_()) || gate_.busy()) {
        ask();
        gate_.lookAnswered();
        return;
    }
    gate_.enter();
    gate_.lookAnswered();
    // The callback holds the gate, not this object, so the gate must outlive the running pass.
    run_(look, [gate = &gate_] { gate->leave(); });
}

} // namespace norvalle
