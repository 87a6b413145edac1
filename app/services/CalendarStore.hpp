#pragma once

#include "app/clock/Instant.hpp"
#include "app/services/EventStatus.hpp"
#include "app/services/ListingCallOff.hpp"
#include "app/services/StoreLookup.hpp"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvalle {

// What the user allowed the application to do with the calendars.
enum class CalendarAuthorization { notDetermined, restricted, denied, fullAccess, writeOnly };

// The kind of account a calendar belongs to.
enum class SourceType { local, exchange, calDAV, mobileMe, subscribed, birthdays };

// How far a change to one occurrence of a repeating event reaches.
enum class EventSpan { thisEvent, futureEvents };

struct StoreSource {
    std::string id;
    std::string title;
    SourceType type = SourceType::calDAV;

    bool operator==(const StoreSource&) const = default;
};

struct StoreCalendar {
    std::string id;
    std::string title;
    // The colour as the calendar names it ("#RRGGBB", "#RRGGBBAA" with the alpha last,
    // or a colour name), read by the views; empty when it names none.
    std::string color;
    bool allowsModifications = false;
    std::optional<std::string> sourceId;

    bool operator==(const StoreCalendar&) const = default;
};

// One occurrence of an event as the store hands it out, or a new event to save.
// Whole-day events cover the days from the day of `start` to the day of `end`; the
// store reports their `end` as the last second of the last day.
struct StoreEvent {
    std::optional<std::string> eventIdentifier;
    std::optional<std::string> externalId;
    std::optional<std::string> calendarId;
    std::string title;
    std::optional<Instant> start;
    std::optional<Instant> end;
    bool isAllDay = false;
    std::optional<std::string> location;
    std::optional<std::string> notes;
    bool hasRecurrenceRules = false;
    std::optional<Instant> lastModified;
    // The original start of the occurrence this value stands for; none for a new event.
    std::optional<Instant> occurrenceDate;
    // The store would refuse a change of it: its events cannot be told apart in the text
    // of its damaged file.
    bool isUnchangeable = false;
    EventStatus status = EventStatus::confirmed;
    // A changed occurrence of a series that its file does not hold (as a server keeps the
    // one occurrence of a series a user was invited to): listed as an event of its own.
    // Where another file of its calendar holds the series, it stands in for the series'
    // occurrence at `occurrenceDate`.
    bool isApartFromSeries = false;
    // The SEQUENCE of the changed occurrence this value is (a component with a
    // RECURRENCE-ID; 0 where it writes none); none for an occurrence its series gives. Of
    // two versions of one changed occurrence in a calendar, the higher stands.
    std::optional<std::int64_t> changeSequence;
    // Its DTSTAMP, in seconds since 1970 (the lowest value where it writes none), beside
    // `changeSequence`: of two versions of equal SEQUENCE, the later stands.
    std::optional<std::int64_t> changeStamp;

    // Every field equal, texts byte for byte.
    bool operator==(const StoreEvent&) const = default;

    // Whether the occurrence, which has its start and end, overlaps [from, to); one of no
    // length does when it starts there.
    bool overlaps(Instant from, Instant to) const {
        return *start < to && (*end > from || *start >= from);
    }
};

// What one listing of the store gives: the calendars as they were read with it, and the
// occurrences of its window, by start. Not complete when files held it up: their
// occurrences come with the next answer of the same listing.
struct StoreListing {
    std::vector<StoreCalendar> calendars;
    std::vector<StoreEvent> events;
    bool complete = true;
    // What the lister's preparation made of this listing (see listEvents); nothing
    // without one.
    std::any prepared;
};

// A lister's own work on a listing, run where the listing is made before it is handed
// over: off the lister's thread where the store lists elsewhere, so that the work on a
// listing of thousands of occurrences costs that thread nothing. It takes the listing
// whole; the lister then gets what it made and whether the listing is complete, without
// calendars or occurrences. Runs once per listing given, possibly after the lister is
// gone: it owns what it uses.
using ListingPreparation = std::function<std::any(StoreListing)>;

// The listing as its lister gets it: whole without a preparation, else what the
// preparation made of it.
StoreListing prepared(StoreListing listing, const ListingPreparation& prepare);

// The calendars of a store as one reading gave them: the accounts, their calendars and
// the calendar new events go to; when the store could not be read, what went wrong and
// nothing else.
struct StoreCalendars {
    std::vector<StoreSource> sources;
    std::vector<StoreCalendar> calendars;
    std::optional<std::string> defaultCalendarId;
    std::optional<std::string> problem;
    // The access the listing found, from a store whose access is read where it lists.
    std::optional<CalendarAuthorization> authorization;

    bool operator==(const StoreCalendars&) const = default;
};

// The calendar an access request made, so that events have a place to go.
struct MadeCalendar {
    std::string title;
    // The folder that holds it, for the user to find and point other programs at.
    std::string folder;
};

// One question of a live look (see CalendarStore::lookLive): the event with this
// identifier, else the one whose shared id (UID) this is; and the calendar the asker last
// knew it in, which tells where it may be.
struct LiveQuestion {
    std::optional<std::string> identifier;
    std::optional<std::string> externalId;
    std::optional<std::string> calendarId;

    auto operator<=>(const LiveQuestion&) const = default;
};

// The answer of a live look to one question: the event (its first occurrence for a
// repeating one), and the calendar it stands in, else the one the question named, as the
// store has them now; no calendar when neither is known. Could not look only where a
// place that could hold it cannot be read: the account folder of its calendar, or any
// account folder when the question names neither event nor calendar.
struct LiveAnswer {
    StoreLookup<StoreEvent> event = StoreLookup<StoreEvent>::absent();
    std::optional<StoreLookup<StoreCalendar>> calendar;
};

// The store could not be read: whether the asked-for thing exists is unknown.
struct CalendarStoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A folder's listing that began and then failed: the folder is there, its entries were
// not all read. `read` holds the paths of those that were, where the listing keeps them.
struct FolderReadCutShort : CalendarStoreError {
    explicit FolderReadCutShort(const std::string& what, std::vector<std::string> entries = {})
        : CalendarStoreError(what), read(std::move(entries)) {}
    std::vector<std::string> read;
};

// The reads and writes a request hands to the store where it writes (see
// CalendarStore::requestWrites), as the store's members of the same names give them.
class StoreWriting {
public:
    virtual ~StoreWriting() = default;

    virtual std::optional<StoreCalendar> calendar(const std::string& id) const = 0;
    virtual std::optional<StoreEvent> event(const std::string& identifier) const = 0;
    virtual bool save(StoreEvent& event, EventSpan span) = 0;
    virtual bool remove(const StoreEvent& event, EventSpan span) = 0;
    // The errno of the last save or removal whose file write failed; 0 when none did,
    // or the store does not tell.
    virtual int failedWriteErrno() const { return 0; }
};

// A store of calendars and their events. Reads never write; each successful save or
// removal is followed by at least one change notice, and so are changes that other
// programs make. The lookups (calendars, event, eventsWithExternalId, refresh) throw
// CalendarStoreError when the store could not be searched, so that "not there" stays
// distinct from "could not look"; `events` skips what it cannot read.
class CalendarStore {
public:
    virtual ~CalendarStore() = default;

    virtual CalendarAuthorization authorization() const = 0;
    // The access as the store starts. A store that reads its access off the caller's
    // thread waits for it a bounded time, then gives notDetermined, and its first
    // `listCalendars` answer gives the access read.
    virtual CalendarAuthorization authorizationAtStart() const { return authorization(); }
    // Asks for full access; `answered` runs once the answer is known, with the calendar
    // the request made when it made one.
    virtual void requestFullAccess(std::function<void(std::optional<MadeCalendar>)> answered) = 0;

    virtual std::vector<StoreSource> sources() const = 0;
    virtual std::vector<StoreCalendar> calendars() const = 0;
    virtual std::optional<std::string> defaultCalendarId() const = 0;
    // What `sources`, `calendars` and `defaultCalendarId` give now, read on the caller's
    // thread; a store that cannot be read gives its problem.
    StoreCalendars calendarsNow() const;
    // As calendarsNow, read off the caller's thread where the store can; `listed` runs as
    // listEvents' does, once.
    virtual void listCalendars(std::function<void(StoreCalendars)> listed);
    // The folder in which the calendars are kept, for the user to point other calendar
    // programs at; none for a store that keeps them elsewhere.
    virtual std::optional<std::string> calendarsFolder() const { return std::nullopt; }

    // Occurrences that overlap [from, to), repeating events expanded.
    virtual std::vector<StoreEvent> events(Instant from, Instant to) const = 0;
    // Lists as `calendars` and `events` do, off the caller's thread where the store can.
    // `listed` runs on the caller's thread, from its event loop when the listing ran
    // elsewhere: once with a complete listing, and before it with an incomplete one when
    // slow files held it up. A store that cannot be listed gives what it could read.
    // Given `prepare`, each listing is handed to it first (see ListingPreparation). Once
    // `callOff` is called off, `listed` is not run again (see ListingCallOff).
    virtual void listEvents(Instant from, Instant to, std::function<void(StoreListing)> listed,
                            ListingPreparation prepare = {}, ListingCallOff callOff = {});
    // The occurrences that overlap [from, to) of the event with this identifier only.
    virtual std::vector<StoreEvent> eventsOf(const std::string& identifier, Instant from,
                                             Instant to) const;
    // The event with this identifier (its first occurrence for a repeating one).
    virtual std::optional<StoreEvent> event(const std::string& identifier) const = 0;
    virtual std::vector<StoreEvent> eventsWithExternalId(const std::string& externalId) const = 0;
    // Reads the event again; false when it is gone.
    virtual bool refresh(StoreEvent& event) const = 0;
    // The answers to the questions, one each, in their order, read on the caller's thread
    // from the store as it is now, never from what a listing held: for a pass that
    // decides a cancellation or a deletion. This one reads through event, refresh,
    // eventsWithExternalId and calendars, so that one account that cannot be read
    // leaves every answer unknown.
    virtual std::vector<LiveAnswer> liveAnswers(const std::vector<LiveQuestion>& questions) const;
    // As liveAnswers, read off the caller's thread where the store can; `looked` runs as
    // listEvents' does, once.
    virtual void lookLive(std::vector<LiveQuestion> questions,
                          std::function<void(std::vector<LiveAnswer>)> looked);

    // Saves a new or changed event; a new one gets its identifiers. False when the
    // store refused or failed.
    virtual bool save(StoreEvent& event, EventSpan span) = 0;
    // Saves as `save` does, off the caller's thread where the store can; `saved` runs
    // once on the caller's thread (from its event loop when the save ran elsewhere), with
    // the event as saved, or none when the store refused or failed.
    virtual void requestSave(StoreEvent event, EventSpan span,
                             std::function<void(std::optional<StoreEvent>)> saved);
    virtual bool remove(const StoreEvent& event, EventSpan span) = 0;
    // The errno of the last save or removal asked on the caller's thread (a requested
    // save's by the time its `saved` runs) when its file write failed; 0 when it went
    // through, failed naming none, or the store does not tell.
    virtual int failedWriteErrno() const { return 0; }
    // Runs `writes` with the store's reads and writes, off the caller's thread where the
    // store can, so that the files they read and write cost the caller nothing; `done`
    // runs once on the caller's thread afterwards, as requestSave's `saved` does. `writes`
    // owns what it uses.
    virtual void requestWrites(std::function<void(StoreWriting&)> writes,
                               std::function<void()> done);

    virtual void setChangeHandler(std::function<void()> handler) = 0;

    std::optional<StoreCalendar> calendar(const std::string& id) const {
        for (auto& candidate : calendars())
            if (candidate.id == id)
                return candidate;
        return std::nullopt;
    }
};

// A store's reads and writes made on the caller's thread.
class CallerWriting : public StoreWriting {
public:
    explicit CallerWriting(CalendarStore& store) : store_(store) {}

    std::optional<StoreCalendar> calendar(const std::string& id) const override {
        return store_.calendar(id);
    }
    std::optional<StoreEvent> event(const std::string& identifier) const override {
        return store_.event(identifier);
    }
    bool save(StoreEvent& event, EventSpan span) override { return store_.save(event, span); }
    bool remove(const StoreEvent& event, EventSpan span) override {
        return store_.remove(event, span);
    }
    int failedWriteErrno() const override { return store_.failedWriteErrno(); }

private:
    CalendarStore& store_;
};

} // namespace norvalle
