#pragma once

// What the application model needs of the sync driver: the callbacks it installs, the
// start, the count of local changes and the account refresh. CloudSync is the driver;
// the model's tests use a fake.

#include "app/sync/SyncEnums.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/cloud/AccountRecords.hpp"
#include "core/cloud/ShareCard.hpp"
#include "core/cloud/SyncNotice.hpp"
#include "core/records/GlobalState.hpp"
#include "core/records/ShareCompletion.hpp"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

class SyncDriver {
public:
    // The model's state as it stands when asked, copied off the interface thread: read
    // it (`.get()`) where the work runs, never on the interface thread.
    using StateCopy = std::shared_future<std::shared_ptr<const GlobalState>>;
    using CurrentState = std::function<StateCopy()>;
    using StateEmpty = std::function<bool()>;
    // The lines of the model's state under the line keys (BookLine's restricted).
    using CurrentLines = std::function<GlobalState(const std::set<std::string>& keys)>;
    // What the model's state wrote since a revision it told before: its revision now
    // and, when the model can tell, the line keys written since and the lines the state
    // holds under them. No keys when asked for no revision, when the state was set
    // whole since, or when more was written than is worth telling apart.
    struct LinesSince {
        std::int64_t revision = 0;
        std::optional<std::set<std::string>> keys;
        GlobalState lines;
    };
    using ChangedLines = std::function<LinesSince(std::optional<std::int64_t> revision)>;
    // The records of the given things: their thing records, the occurrence and anchor
    // records that name them, as the state holds them.
    using ThingLines = std::function<GlobalState(const std::set<std::string>& thingIds)>;
    using Receive = std::function<void(const GlobalState&)>;
    using PutBack = std::function<void(const std::set<std::string>& keys, const GlobalState&)>;
    using Notice = std::function<void()>;
    // The labels of a thing's share card, safe to call on any thread.
    using CardLabels = std::function<std::optional<ShareCardLabels>(const Tracker&)>;
    // The labelling as the model's state tells it now.
    using ShareLabels = std::function<CardLabels()>;
    using CurrentDay = std::function<CalendarDate()>;
    using ShareNews = std::function<void(const std::vector<ShareCompletion>&)>;

    virtual ~SyncDriver() = default;

    // A copy of `state` made here, ready at once.
    static StateCopy copied(GlobalState state) {
        std::promise<std::shared_ptr<const GlobalState>> made;
        made.set_value(std::make_shared<const GlobalState>(std::move(state)));
        return made.get_future().share();
    }

    // The model's callbacks, called on the interface thread; until set, the defaults:
    // an empty state, its lines, nothing done, no labels, the device's day. `receive` is given the
    // lines a pass brought (those of its merged state that differ from the state it
    // started from) to merge into the model's state.
    virtual void setCurrentState(CurrentState callback) = 0;
    virtual void setIsStateEmpty(StateEmpty callback) = 0;
    virtual void setCurrentLines(CurrentLines callback) = 0;
    virtual void setChangedLines(ChangedLines callback) = 0;
    virtual void setThingLines(ThingLines callback) = 0;
    virtual void setReceive(Receive callback) = 0;
    virtual void setPutBack(PutBack callback) = 0;
    virtual void setOnJoined(Notice callback) = 0;
    virtual void setShareLabels(ShareLabels callback) = 0;
    virtual void setCurrentDay(CurrentDay callback) = 0;
    virtual void setOnShareNews(ShareNews callback) = 0;
    virtual void setOnDevices(Notice callback) = 0;

    // Installs the observers, the network monitor and the background timer, then asks
    // for a pass with the launch reason. Called once.
    virtual void start() = 0;
    // Counts one local change and, while on, restarts the change timer.
    virtual void noteChange() = 0;
    // Reads the account from the service while signed in; failures are silent.
    virtual void refreshAccount() = 0;

    // The last push at quit: true when one runs, and `done` is called on the interface
    // thread once it has ended and its report is stored, or the quit wait ran out;
    // false when there is nothing to push (`done` is then never called).
    virtual bool pushAtQuit(std::function<void()> done) = 0;

    virtual SyncPhase phase() const = 0;
    // The legacy vault clean-up ran at this start.
    virtual bool leftTheVault() const = 0;

    // The sync notice to show now: none, or one the user has not closed (a held mass
    // deletion shows whatever was closed).
    virtual std::optional<SyncNotice::Notice> shownNotice() const = 0;
    // Keeps a notice hidden while it lasts, across launches.
    virtual void dismissNotice(const SyncNotice::Notice& notice) = 0;
    // Called on the interface thread whenever what decides the notice may have changed.
    virtual void setOnNoticeChange(Notice callback) = 0;
    // The account's devices as last read from the service, kept across launches; none
    // before the first read and after signing out. `onDevices` tells of each change.
    virtual const std::optional<std::vector<AccountDevice>>& devices() const = 0;
};

} // namespace norvalle
