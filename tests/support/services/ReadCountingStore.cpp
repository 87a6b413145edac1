// A calendar store that counts the reads made on its caller's thread, for tests.
#include "tests/support/services/ReadCountingStore.hpp"

#include <utility>

namespace norvalle {

ReadCountingStore::ReadCountingStore(std::shared_ptr<CalendarStore> inner)
    : inner_(std::move(inner)) {}

// Gives a copy made under the lock, so the caller can look through it while other reads are being
// counted.
std::map<std::string, int> ReadCountingStore::reads() const {
    const std::lock_guard lock(mutex_);
    return reads_;
}

// Starts the counts afresh, so that a test can measure one step apart from its setup.
void ReadCountingStore::forget() {
    const std::lock_guard lock(mutex_);
    reads_.clear();
}

// Reads from a thread other than thread_ are passed on uncounted, and return before taking the
// lock. A member that was never read has no entry; its first read creates one at 0 and raises it
// to 1.
void ReadCountingStore::count(const char* member) const {
    if (std::this_thread::get_id() != thread_)
        return;
    const std::lock_guard lock(mutex_);
    ++reads_[member];
}

CalendarAuthorization ReadCountingStore::authorization() const {
    // Counted before the call is passed on, here and in the other counted reads, so a read that
    // throws is counted too.
    count("authorization");
    return inner_->authorization();
}

void ReadCountingStore::requestFullAccess(
    std::function<void(std::optional<MadeCalendar>)> answered) {
    inner_->requestFullAccess(std::move(answered));
}

std::vector<StoreSource> ReadCountingStore::sources() const {
    count("sources");
    return inner_->sources();
}

std::vector<StoreCalendar> ReadCountingStore::calendars() const {
    count("calendars");
    return inner_->calendars();
}

std::optional<std::string> ReadCountingStore::defaultCalendarId() const {
    count("defaultCalendarId");
    return inner_->defaultCalendarId();
}

void ReadCountingStore::listCalendars(std::function<void(StoreCalendars)> listed) {
    // Not counted, since the answer comes through a callback and not as a return value; the same
    // holds for listEvents and lookLive.
    inner_->listCalendars(std::move(listed));
}

std::optional<std::string> ReadCountingStore::calendarsFolder() const {
    return inner_->calendarsFolder();
}

std::vector<StoreEvent> ReadCountingStore::events(Instant from, Instant to) const {
    count("events");
    return inner_->events(from, to);
}

void ReadCountingStore::listEvents(Instant from, Instant to,
                                   std::function<void(StoreListing)> listed,
                                   ListingPreparation prepare, ListingCallOff callOff) {
    inner_->listEvents(from, to, std::move(listed), std::move(prepare), std::move(callOff));
}

std::vector<StoreEvent> ReadCountingStore::eventsOf(const std::string& identifier, Instant from,
                                                    Instant to) const {
    // Counts once under its own name. Reads the inner store makes of itself to answer do not come
    // through this class and add nothing.
    count("eventsOf");
    return inner_->eventsOf(identifier, from, to);
}

std::optional<StoreEvent> ReadCountingStore::event(const std::string& identifier) const {
    count("event");
    return inner_->event(identifier);
}

std::vector<StoreEvent>
ReadCountingStore::eventsWithExternalId(const std::string& externalId) const {
    count("eventsWithExternalId");
    return inner_->eventsWithExternalId(externalId);
}

bool ReadCountingStore::refresh(StoreEvent& event) const {
    // Counts whether or not the event is still found.
    count("refresh");
    return inner_->refresh(event);
}

std::vector<LiveAnswer>
ReadCountingStore::liveAnswers(const std::vector<LiveQuestion>& questions) const {
    // One call counts once, however many questions it carries.
    count("liveAnswers");
    return inner_->liveAnswers(questions);
}

void ReadCountingStore::lookLive(std::vector<LiveQuestion> questions,
                                 std::function<void(std::vector<LiveAnswer>)> looked) {
    inner_->lookLive(std::move(questions), std::move(looked));
}

bool ReadCountingStore::save(StoreEvent& event, EventSpan span) {
    // Writes go through uncounted, as only reads are of interest here.
    return inner_->save(event, span);
}

bool ReadCountingStore::remove(const StoreEvent& event, EventSpan span) {
    return inner_->remove(event, span);
}

void ReadCountingStore::requestWrites(std::function<void(StoreWriting&)> writes,
                                      std::function<void()> done) {
    inner_->requestWrites(std::move(writes), std::move(done));
}

void ReadCountingStore::setChangeHandler(std::function<void()> handler) {
    // The inner store holds the handler, so its notices reach the caller without passing through
    // this class.
    inner_->setChangeHandler(std::move(handler));
}

} // namespace norvalle
