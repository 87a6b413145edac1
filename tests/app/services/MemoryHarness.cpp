/*
 * Puts a MemoryCalendarStore behind the StoreHarness interface, so tests can fill and break a
 * store held in memory. The harness changes the store's own lists directly and hands out that same
 * store, so what it adds is there for the test to read. Callers get it through the factory at the
 * end, as the class is local here.
 */
#include "tests/app/services/StoreHarness.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

namespace norvalle {

namespace {

class MemoryHarness : public StoreHarness {
public:
    explicit MemoryHarness(const DeviceZone& zone)
        : zone_(zone), store_(std::make_shared<MemoryCalendarStore>(zone)) {}

    std::shared_ptr<CalendarStore> store() override { return store_; }

    std::string addCalendar(const std::string& account, const std::string& title,
                            bool writable) override {
        // An account becomes a source once, with its first calendar.
        bool known = false;
        for (auto& source : store_->storeSources)
            known = known || source.id == account;
        if (!known)
            store_->storeSources.push_back({account, account, SourceType::calDAV});
        auto id = account + "/" + title;
        store_->storeCalendars.push_back({id, title, "#3366cc", writable, account});
        // The first writable calendar becomes the default; later ones leave it alone.
        if (!store_->defaultCalendar && writable)
            store_->defaultCalendar = id;
        store_->announceChange();
        return id;
    }

    std::string addWeekly(const std::string& calendarId, const std::string& title, Instant start,
                          std::chrono::minutes length, int count) override {
        StoreEvent event;
        event.calendarId = calendarId;
        event.title = title;
        event.start = start;
        event.end = start + length;
        std::vector<Instant> starts;
        // Each start is counted from the first, so a count of 3 adds 0, 7 and 14 days.
        for (int i = 0; i < count; ++i)
            starts.push_back(zone_.bridge().addingDays(start, 7 * i));
        return store_->addSeries(event, starts);
    }

    void breakReads() override { store_->failReads = true; }

private:
    // Held by reference: the caller's zone must outlive the harness.
    const DeviceZone& zone_;
    std::shared_ptr<MemoryCalendarStore> store_;
};

} // namespace

std::unique_ptr<StoreHarness> memoryHarness(const DeviceZone& zone) {
    return std::make_unique<MemoryHarness>(zone);
}

} // namespace norvalle
