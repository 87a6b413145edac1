// One notification refresh of the model for 10,000 things and 500 contacts: the
// planner's input from the cached listing, the plan, the rendering of its requests and
// the comparison with the 60 requests already pending.
#include "app/model/AppModel.hpp"
#include "app/model/notifications/NotificationRefresh.hpp"
#include "bench/BenchModel.hpp"
#include "core/records/RecordEdits.hpp"
#include "core/records/ThingIndex.hpp"
#include "tests/support/services/MemoryNotificationCenter.hpp"

#include <benchmark/benchmark.h>

namespace norvalle {
namespace {

using bench::BenchModel;

constexpr int things = 10'000;
constexpr int contacts = 500;

// Contacts go in first, then each thing with its three past occurrences. Stamp and device are the
// same throughout and the ids come from the loop counters, so each call builds the same book.
GlobalState makeState() {
    GlobalState state;
    const std::string stamp = "2025-01-01T08:00:00.000Z";
    const std::string device = "mac-0123456789abcdef";
    for (int index = 0; index < contacts; ++index) {
        Contact contact{"contact-" + std::to_string(index), "Person " + std::to_string(index),
                        "Family", std::nullopt, std::nullopt};
        // Contacts with an odd index keep the default mode. Contact 0 gets individual and contact
        // 2 gets digest, which makes 125 of each among the 500 and leaves 250 at the default.
        if (index % 2 == 0)
            contact.notifyMode = index % 4 == 0 ? NotificationPlanner::NotifyMode::individual
                                                : NotificationPlanner::NotifyMode::digest;
        putContact(state, contact, stamp, device);
    }
    for (int thing = 0; thing < things; ++thing) {
        Tracker tracker;
        tracker.id = "tracker-" + std::to_string(thing);
        tracker.title = "Thing number " + std::to_string(thing);
        tracker.category = "home";
        // The remainder runs up to 999 while the contacts stop at 499: thing 499 names a contact
        // of the book, thing 500 names contact-500, which was not put. Half of the things
        // therefore name a contact the state does not hold.
        tracker.contactId = "contact-" + std::to_string(thing % (2 * contacts));
        tracker.startDate = CalendarDate::parse("2020-01-01");
        // The second argument cycles from 1 to 12: thing 0 gets 1, thing 11 gets 12 and thing 12
        // gets 1 again.
        tracker.rule.schedule = Schedule::interval(DateDuration::make(0, 1 + thing % 12, 0, 0));
        std::vector<Occurrence> history;
        for (int index = 0; index < 3; ++index) {
            Occurrence occurrence;
            occurrence.id = tracker.id + "-occurrence-" + std::to_string(index);
            occurrence.outcome = Outcome::done;
            // Thing 0 is completed on 2025-06-10, 2025-08-09 and 2025-10-08. The remainder shifts
            // these days by up to 199, so the latest completion in the book falls on 2026-04-25.
            occurrence.completedOn =
                CalendarDate::parse("2025-06-10").addingDays(index * 60 + thing % 200);
            history.push_back(std::move(occurrence));
        }
        state.trackers.emplace(tracker.id, Stamped<Tracker>(tracker, stamp, device));
        setOccurrences(state, tracker.id, history, stamp, device);
    }
    return state;
}

// The model as the refresh reads it, through its public face.
class ModelHost final : public NotificationHost {
public:
    // The state does not change while the benchmark runs: its index is made once, as
    // the model keeps its own once per state.
    explicit ModelHost(AppModel& model) : model_(model), index_(model.state()) {}
    bool hasTodayOverride() const override { return false; }
    bool notificationsEnabled() const override { return true; }
    const std::optional<std::vector<ReminderDevice::Member>>& accountDevices() const override {
        return devices_;
    }
    const std::string& deviceId() const override { return model_.stateStore().deviceId; }
    const GlobalState& state() const override { return model_.state(); }
    std::shared_ptr<const Listing> listing() const override { return model_.listing(); }
    const std::set<std::string>& announcedDone() const override { return model_.announcedDone(); }
    LocalDateTime notificationNow() const override { return model_.now(); }
    // Answers from the index made in the constructor, while state() and listing() ask the model at
    // each call, so they agree only as long as the state stays unchanged.
    std::vector<Occurrence> occurrences(const std::string& trackerId) const override {
        return index_.occurrences(trackerId);
    }
    NotificationService::Renderer renderer() const override {
        return model_.notificationRenderer();
    }

private:
    AppModel& model_;
    ThingIndex index_;
    // Stays empty, as nothing assigns it; it is a member because accountDevices() returns a
    // reference, which must outlive the call.
    std::optional<std::vector<ReminderDevice::Member>> devices_;
};

void NotificationRefreshOfALargeBook(benchmark::State& run) {
    BenchModel bench;
    AppModel& model = bench.model();
    bench.load(makeState());

    auto center = std::make_shared<MemoryNotificationCenter>();
    center->authorization = NotificationAuthorization::granted;
    NotificationService service(center);
    // The host indexes the state while it is constructed, so the book has to be loaded before this
    // line.
    ModelHost host(model);
    NotificationRefresh refresh(host, service, bench.clock());
    // This untimed refresh fills the center, so that the timed ones compare with requests already
    // pending instead of adding them all.
    refresh.refresh();
    run.counters["pending"] = static_cast<double>(center->pendingRequests().size());

    for (auto _ : run)
        refresh.refresh();
}
BENCHMARK(NotificationRefreshOfALargeBook)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace norvalle
