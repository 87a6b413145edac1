#pragma once

// A sync driver and presence reporter that only record what the model asks of them.

#include "app/sync/SyncFactory.hpp"

namespace norvalle {

// What the fakes were asked, kept by the test; the fakes themselves belong to the model.
struct SyncDriverLog {
    int changes = 0;
    int starts = 0;
    int presenceStarts = 0;
    int accountRefreshes = 0;
    SyncPhase phase = SyncPhase::off;
    bool leftTheVault = false;
    std::optional<std::vector<AccountDevice>> devices;
    // The callbacks the model installed.
    SyncDriver::CurrentState currentState;
    SyncDriver::StateEmpty isStateEmpty;
    SyncDriver::CurrentLines currentLines;
    SyncDriver::ChangedLines changedLines;
    SyncDriver::ThingLines thingLines;
    SyncDriver::ShareLabels shareLabels;
    SyncDriver::CurrentDay currentDay;
    SyncDriver::ShareNews onShareNews;
    SyncDriver::Notice onDevices;
    SyncDriver::Notice onJoined;
    SyncDriver::Receive receive;
    SyncDriver::PutBack putBack;
    // The notice the driver would show and the one the user closed.
    std::optional<SyncNotice::Notice> notice;
    std::optional<std::string> dismissedNotice;
    SyncDriver::Notice onNoticeChange;
};

class FakeSyncDriver final : public SyncDriver {
public:
    explicit FakeSyncDriver(SyncDriverLog& log) : log_(log) {}
    void setCurrentState(CurrentState callback) override {
        log_.currentState = std::move(callback);
    }
    void setIsStateEmpty(StateEmpty callback) override { log_.isStateEmpty = std::move(callback); }
    void setCurrentLines(CurrentLines callback) override {
        log_.currentLines = std::move(callback);
    }
    void setChangedLines(ChangedLines callback) override {
        log_.changedLines = std::move(callback);
    }
    void setThingLines(ThingLines callback) override { log_.thingLines = std::move(callback); }
    void setReceive(Receive callback) override { log_.receive = std::move(callback); }
    void setPutBack(PutBack callback) override { log_.putBack = std::move(callback); }
    void setOnJoined(Notice callback) override { log_.onJoined = std::move(callback); }
    void setShareLabels(ShareLabels callback) override { log_.shareLabels = std::move(callback); }
    void setCurrentDay(CurrentDay callback) override { log_.currentDay = std::move(callback); }
    void setOnShareNews(ShareNews callback) override { log_.onShareNews = std::move(callback); }
    void setOnDevices(Notice callback) override { log_.onDevices = std::move(callback); }
    void start() override { ++log_.starts; }
    void noteChange() override { ++log_.changes; }
    void refreshAccount() override { ++log_.accountRefreshes; }
    bool pushAtQuit(std::function<void()>) override { return false; }
    SyncPhase phase() const override { return log_.phase; }
    bool leftTheVault() const override { return log_.leftTheVault; }
    std::optional<SyncNotice::Notice> shownNotice() const override {
        return SyncNotice::isShown(log_.notice, log_.dismissedNotice) ? log_.notice : std::nullopt;
    }
    void dismissNotice(const SyncNotice::Notice& notice) override {
        log_.dismissedNotice = notice.id();
        log_.onNoticeChange();
    }
    void setOnNoticeChange(Notice callback) override { log_.onNoticeChange = std::move(callback); }
    const std::optional<std::vector<AccountDevice>>& devices() const override {
        return log_.devices;
    }

private:
    SyncDriverLog& log_;
};

class FakePresence final : public PresenceReporting {
public:
    explicit FakePresence(SyncDriverLog& log) : log_(log) {}
    void start() override { ++log_.presenceStarts; }
    bool isEnabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }

private:
    SyncDriverLog& log_;
    bool enabled_ = true;
};

class FakeSyncFactory final : public SyncFactory {
public:
    explicit FakeSyncFactory(SyncDriverLog& log) : log_(log) {}
    std::unique_ptr<PresenceReporting> makePresence() override {
        return std::make_unique<FakePresence>(log_);
    }
    std::unique_ptr<SyncDriver> makeDriver(StateStore&) override {
        return std::make_unique<FakeSyncDriver>(log_);
    }

private:
    SyncDriverLog& log_;
};

} // namespace norvalle
