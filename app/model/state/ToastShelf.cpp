// The toast's value, its fresh ids and its lifetime on the boot clock.
#include "app/model/state/ToastShelf.hpp"

#include "app/services/NewUuid.hpp"

namespace norvalle {

ToastShelf::ToastShelf(Clock& clock, AppActivity& activity, Observer written)
    : clock_(clock), activity_(activity), written_(std::move(written)) {}

ToastShelf::~ToastShelf() {
    // The waiting callback captures this object, so it must not outlive it.
    if (activationWait_)
        activity_.cancelWait(*activationWait_);
}

const Toast& ToastShelf::show(std::string message, std::optional<std::string> masked,
                              Toast::Button button, bool tellsDone) {
    // The toast has to be in place before startLifetime(), which reads its id.
    write(Toast{newUuid(), std::move(message), std::move(masked), button, tellsDone});
    startLifetime();
    // Refers to the shelf's own toast, so it holds only until the next write.
    return *toast_;
}

void ToastShelf::clearToast() {
    write(std::nullopt);
}

void ToastShelf::write(std::optional<Toast> toast) {
    toast_ = std::move(toast);
    if (written_)
        written_();
}

void ToastShelf::startLifetime() {
    // The previous toast's timer and wait both end here, leaving one countdown at most.
    expiry_.cancel();
    if (activationWait_) {
        activity_.cancelWait(*activationWait_);
        activationWait_.reset();
    }
    std::string shownId = toast_->id;
    if (activity_.isActive()) {
        expiry_ = clock_.startTimerAfter(lifetime, [this, shownId] { expire(shownId); });
        return;
    }
    // Shown while the application is inactive, the toast starts its six seconds only at the next
    // activation.
    activationWait_ = activity_.whenNextActive([this, shownId] {
        // This wait has run, so its id is dropped before anything can try to cancel it.
        activationWait_.reset();
        expiry_ = clock_.startTimerAfter(lifetime, [this, shownId] { expire(shownId); });
    });
}

void ToastShelf::expire(const std::string& shownId) {
    // clearToast() leaves the timer running, so it may fire with no toast held.
    if (toast_ && toast_->id == shownId)
        write(std::nullopt);
}

} // namespace norvalle
