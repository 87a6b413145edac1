// The waits between a closing sheet and the next one, on the boot clock.
#include "app/model/session/SheetHandOvers.hpp"

namespace norvalle {

void SheetHandOvers::handOver(std::function<void()> open) {
    const std::uint64_t id = ++lastId_;
    waits_.emplace(id, clock_.startTimerAfter(wait, [this, id, open = std::move(open)] {
        // The handle goes first: `open` may start another hand-over.
        waits_.erase(id);
        open();
    }));
}

} // namespace norvalle
