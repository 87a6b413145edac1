#pragma once

#include "app/clock/Clock.hpp"
#include "app/model/state/AppActivity.hpp"
#include "app/model/state/Toast.hpp"
#include "app/model/state/ToastHolder.hpp"

#include <chrono>
#include <functional>
#include <optional>

namespace norvalle {

// The one toast the model holds and how long it stays: until the application has
// been in front for six seconds on the boot clock (time asleep counts), unless a newer
// toast or a clearing takes its place first. Every write, even of an equal value, is
// told to the observer. Lives on the interface thread with its clock and activity.
class ToastShelf final : public ToastHolder {
public:
    static constexpr std::chrono::seconds lifetime{6};
    using Observer = std::function<void()>;

    ToastShelf(Clock& clock, AppActivity& activity, Observer written);
    ~ToastShelf() override;
    ToastShelf(const ToastShelf&) = delete;
    ToastShelf& operator=(const ToastShelf&) = delete;

    const std::optional<Toast>& toast() const { return toast_; }

    // Shows a new toast with a fresh id in place of any other and starts its lifetime.
    const Toast& show(std::string message, std::optional<std::string> masked, Toast::Button button,
                      bool tellsDone = true);
    void clearToast() override;

private:
    void write(std::optional<Toast> toast);
    void startLifetime();
    void expire(const std::string& shownId);

    Clock& clock_;
    AppActivity& activity_;
    Observer written_;
    std::optional<Toast> toast_;
    // Only the newest toast's wait matters: an older one would find another id.
    std::optional<AppActivity::WaitId> activationWait_;
    Timer expiry_;
};

} // namespace norvalle
