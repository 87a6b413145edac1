#include "app/model/state/SettledVerdict.hpp"

#include "core/journal/SettledState.hpp"

namespace norvalle {

void SettledVerdict::walk(const GlobalState& state, std::int64_t revision) {
    await();
    forget();
    // Without a thread, the verdict is told on the model's thread when it is asked for.
    walk_ = readers_.read<bool>(state, [](const GlobalState& walked) { return isSettled(walked); });
    walkRevision_ = revision;
}

void SettledVerdict::await() {
    if (!walk_.valid())
        return;
    try {
        keep(walkRevision_, walk_.get());
    } catch (...) {
        // Out of memory there: the verdict is told anew when it is asked for.
        forget();
    }
    walk_ = {};
}

std::optional<bool> SettledVerdict::of(std::int64_t revision) {
    await();
    if (revision_ != revision)
        return std::nullopt;
    return settled_;
}

void SettledVerdict::keep(std::int64_t revision, bool settled) {
    settled_ = settled;
    revision_ = revision;
}

void SettledVerdict::forget() {
    revision_ = -1;
}

} // namespace norvalle
