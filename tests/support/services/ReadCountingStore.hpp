#pragma once

#include "app/services/CalendarStore.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace norvalle {

// A calendar store that hands every call to another and counts the reads made on the
// thread that made it through the members a store answers on its caller's thread
// (authorization, sources, calendars, defaultCalendarId, events, eventsOf, event,
// eventsWithExternalId, refresh, liveAnswers): those that may list folders or open files
// there. The listings, live looks and requested writes, which a store may run elsewhere,
// and the writes pass uncounted.
class ReadCountingStore : public CalendarStore {
public:
    explicit ReadCountingStore(std::shared_ptr<CalendarStore> inner);

    // The counted reads since the last forget, by member.
    std::map<std::string, int> reads() const;
    void forget();

    CalendarAuthorization authorization() const override;
    void requestFullAccess(std::function<void(std::optional<MadeCalendar>)> answered) override;
    std::vector<StoreSource> sources() const override;
    std::vector<StoreCalendar> calendars() const override;
    std::optional<std::string> defaultCalendarId() const override;
    void listCalendars(std::function<void(StoreCalendars)> listed) override;
    std::optional<std::string> calendarsFolder() const override;
    std::vector<StoreEvent> events(Instant from, Instant to) const override;
    void listEvents(Instant from, Instant to, std::function<void(StoreListing)> listed,
                    ListingPreparation prepare = {}, ListingCallOff callOff = {}) override;
    std::vector<StoreEvent> eventsOf(const std::string& identifier, Instant from,
                                     Instant to) const override;
    std::optional<StoreEvent> event(const std::string& identifier) const override;
    std::vector<StoreEvent> eventsWithExternalId(const std::string& externalId) const override;
    bool refresh(StoreEvent& event) const override;
    std::vector<LiveAnswer> liveAnswers(const std::vector<LiveQuestion>& questions) const override;
    void lookLive(std::vector<LiveQuestion> questions,
                  std::function<void(std::vector<LiveAnswer>)> looked) override;
    bool save(StoreEvent& event, EventSpan span) override;
    bool remove(const StoreEvent& event, EventSpan span) override;
    void requestWrites(std::function<void(StoreWriting&)> writes,
                       std::function<void()> done) override;
    void setChangeHandler(std::function<void()> handler) override;

private:
    void count(const char* member) const;

    std::shared_ptr<CalendarStore> inner_;
    std::thread::id thread_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    mutable std::map<std::string, int> reads_;
};

} // namespace norvalle
