#pragma once

// Every activation of the application, for the sync driver and the presence reporter,
// made from the application's one-shot activation waits.

#include "app/model/state/AppActivity.hpp"
#include "app/sync/SyncPlatform.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace norvalle {

// Must not outlive the activity it watches.
class AppActivationNotices final : public ActivationNotices {
public:
    explicit AppActivationNotices(AppActivity& activity) : activity_(activity) {}
    ~AppActivationNotices() override {
        if (wait_)
            activity_.cancelWait(*wait_);
    }
    AppActivationNotices(const AppActivationNotices&) = delete;
    AppActivationNotices& operator=(const AppActivationNotices&) = delete;

    void onEveryActivation(std::function<void()> handler) override {
        handlers_.push_back(std::move(handler));
        if (!wait_)
            watch();
    }

private:
    void watch() {
        wait_ = activity_.whenNextActive([this] {
            wait_.reset();
            watch();
            for (const auto& handler : handlers_)
                handler();
        });
    }

    AppActivity& activity_;
    std::optional<AppActivity::WaitId> wait_;
    std::vector<std::function<void()>> handlers_;
};

} // namespace norvalle
