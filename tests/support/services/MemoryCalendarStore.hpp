#pragma once

#include "app/clock/DeviceZone.hpp"
#include "app/services/CalendarStore.hpp"

#include <cstdint>
#include <map>
#include <vector>

namespace norvalle {

// A calendar store held in memory. A repeating event is a series of explicit
// occurrences; changes and removals of one occurrence or of the future ones behave
// as in the file store. Change notices are given at once, after each write. Whole days
// are read in the device's zone as it is at each write, as in the file store.
class MemoryCalendarStore : public CalendarStore {
public:
    // The zone must outlive the store.
    explicit MemoryCalendarStore(const DeviceZone& zone) : zone_(zone) {}

    CalendarAuthorization authorizationStatus = CalendarAuthorization::fullAccess;
    CalendarAuthorization answerToRequest = CalendarAuthorization::fullAccess;
    // What a request answered while access was not determined says it made.
    std::optional<MadeCalendar> madeOnRequest;
    std::vector<StoreSource> storeSources;
    std::vector<StoreCalendar> storeCalendars;
    std::optional<std::string> defaultCalendar;
    std::optional<std::string> folder;
    bool failWrites = false;
    // The errno a write that failWrites fails names (ENOSPC for a full disk); 0 names none.
    int failedWritesErrno = 0;
    // Lookups throw CalendarStoreError, as a store that cannot be read.
    bool failReads = false;
    // Listings wait for answerListings(), as those of a store that lists elsewhere.
    bool defersListings = false;
    // How many listings were asked for.
    int listingsAsked = 0;
    // Answers the listings that wait, with the events as they are now; those called off
    // go unanswered.
    void answerListings();
    // The listings that wait for answerListings() and are not called off.
    int listingsWaiting() const;
    // Tells of a change made to the fields above, as a store tells of another program's.
    void announceChange() { changed(); }

    // Adds a series with one occurrence per start, each as long as the first; the
    // template's identifiers are kept when given. Gives the event identifier.
    std::string addSeries(StoreEvent event, const std::vector<Instant>& starts);

    CalendarAuthorization authorization() const override { return authorizationStatus; }
    void requestFullAccess(std::function<void(std::optional<MadeCalendar>)> answered) override;
    std::vector<StoreSource> sources() const override { return storeSources; }
    std::vector<StoreCalendar> calendars() const override;
    std::optional<std::string> defaultCalendarId() const override { return defaultCalendar; }
    std::optional<std::string> calendarsFolder() const override { return folder; }
    std::vector<StoreEvent> events(Instant from, Instant to) const override;
    void listEvents(Instant from, Instant to, std::function<void(StoreListing)> listed,
                    ListingPreparation prepare = {}, ListingCallOff callOff = {}) override;
    std::optional<StoreEvent> event(const std::string& identifier) const override;
    std::vector<StoreEvent> eventsWithExternalId(const std::string& externalId) const override;
    bool refresh(StoreEvent& event) const override;
    bool save(StoreEvent& event, EventSpan span) override;
    bool remove(const StoreEvent& event, EventSpan span) override;
    int failedWriteErrno() const override { return lastFailedErrno_; }
    void setChangeHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

private:
    using Series = std::vector<StoreEvent>;
    bool writable(const std::optional<std::string>& calendarId) const;
    void normalise(StoreEvent& event) const;
    std::string newIdentifier();
    void checkReadable() const;
    void changed();

    struct WaitingListing {
        Instant from;
        Instant to;
        std::function<void(StoreListing)> listed;
        ListingPreparation prepare;
        ListingCallOff callOff;
    };

    const DeviceZone& zone_;
    std::vector<WaitingListing> waitingListings_;
    std::map<std::string, Series> series_;
    std::vector<std::string> order_;
    std::int64_t made_ = 0;
    int lastFailedErrno_ = 0;
    std::function<void()> handler_;
};

} // namespace norvalle
