// The model started over a book each way, everything at the start or what the first
// frame does not show kept back until it is shown, ends in the same place; kept back,
// the first frame reads nothing from the calendars.
#include "app/model/AppModel.hpp"
#include "tests/app/model/notifications/NotificationFixture.hpp"

#include <QCoreApplication>
#include <filesystem>

namespace norvalle {
namespace {

// A calendar store in memory that counts every read of its calendars and events.
class CountingCalendarStore final : public MemoryCalendarStore {
public:
    using MemoryCalendarStore::MemoryCalendarStore;
    mutable int reads = 0;

    std::vector<StoreSource> sources() const override {
        ++reads;
        return MemoryCalendarStore::sources();
    }
    std::vector<StoreCalendar> calendars() const override {
        ++reads;
        return MemoryCalendarStore::calendars();
    }
    std::optional<std::string> defaultCalendarId() const override {
        ++reads;
        return MemoryCalendarStore::defaultCalendarId();
    }
    std::vector<StoreEvent> events(Instant from, Instant to) const override {
        ++reads;
        return MemoryCalendarStore::events(from, to);
    }
    std::optional<StoreEvent> event(const std::string& identifier) const override {
        ++reads;
        return MemoryCalendarStore::event(identifier);
    }
    std::vector<StoreEvent> eventsWithExternalId(const std::string& externalId) const override {
        ++reads;
        return MemoryCalendarStore::eventsWithExternalId(externalId);
    }
    bool refresh(StoreEvent& event) const override {
        ++reads;
        return MemoryCalendarStore::refresh(event);
    }
    // The calendars listed again after the store told of a change, which a store on disk
    // does on a thread of its own: no read of the window's.
    void listCalendars(std::function<void(StoreCalendars)> listed) override {
        const int before = reads;
        auto calendars = calendarsNow();
        reads = before;
        listed(std::move(calendars));
    }
};

class AppModelFirstFrameTest : public NotificationFixture {
public:
    // The application ends with the suite, not among the exit handlers, where Qt's own
    // globals it still uses may already be gone.
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance())
            application_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    static void TearDownTestSuite() { application_.reset(); }

    void SetUp() override {
        NotificationFixture::SetUp();
        center->authorization = NotificationAuthorization::granted;
        firstDefaults_ = defaults.values;
    }

    // A model over a new book, for the case to store its records in.
    void startNewBook() {
        model.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(temp / "kept");
        defaults.values = firstDefaults_;
        waitsForFirstFrame = false;
        start();
    }

    // The book and the defaults as the stores left them, to start from each time.
    void keepBook() {
        model.reset();
        std::filesystem::copy(folder, temp / "kept", std::filesystem::copy_options::recursive);
        keptDefaults_ = defaults.values;
    }

    std::string startOverKeptBook(bool waits) {
        model.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::copy(temp / "kept", folder, std::filesystem::copy_options::recursive);
        defaults.values = keptDefaults_;
        center->removeAllPending();
        syncChanges.starts = syncChanges.presenceStarts = 0;
        waitsForFirstFrame = waits;
        start();
        if (waits) {
            EXPECT_EQ(syncChanges.starts + syncChanges.presenceStarts, 0) << "kept back";
            model->firstFrameShown();
            for (int turn = 0; turn < 10; ++turn)
                QCoreApplication::processEvents();
        }
        settle();
        return outcome();
    }

    // What the user sees and what is stored once the start has run, one line each.
    std::string outcome() const {
        std::string seen = "state " + toJSON(model->state()).canonicalText() + "\npending";
        for (const PendingNotification& notification : center->pendingRequests())
            seen += " " + notification.identifier;
        seen += "\ntoast " + (model->toast() ? model->toast()->message : "") + "\nannounced";
        for (const std::string& id : model->announcedDone())
            seen += " " + id;
        seen += "\nlisted";
        for (const Entry& entry : model->listing()->entries)
            seen += " " + entry.tracker().id;
        return seen + "\ndriver started " + std::to_string(syncChanges.starts) +
               ", presence started " + std::to_string(syncChanges.presenceStarts);
    }

    void storeBookedThing(const char* id, const char* day) {
        Tracker tracker = ActionFixture::thing(
            id, id, Schedule::interval(DateDuration::make(1, 0, 0, 0)), Mode::appointment);
        Occurrence booked;
        booked.id = std::string("o-") + id;
        booked.bookedOn = CalendarDate::parse("2025-01-05");
        booked.appointmentDate = CalendarDate::parse(day);
        storeThing(tracker, {booked});
    }

    // A one-hour event at noon in Paris.
    StoreEvent calendarEvent(const char* day, const char* title) const {
        StoreEvent event;
        event.calendarId = "cal-family";
        event.title = title;
        event.start = zone.bridge().startOfDay(CalendarDate::parse(day)) + std::chrono::hours(12);
        event.end = *event.start + std::chrono::hours(1);
        return event;
    }

    void storeOwnEvent(const char* id, const char* day) {
        storeRecords([=](GlobalState& state, const std::string& stamp, const std::string& device) {
            Event event;
            event.id = id;
            event.title = id;
            event.allDay = true;
            event.startDate = CalendarDate::parse(day);
            event.endDate = CalendarDate::parse(day);
            state.events.insert_or_assign(id, Stamped<Event>(event, stamp, device));
        });
    }

    // What the window's first frame reads of the agenda: the week's blocks, whole-day
    // events and bookings, the year frieze and the choose-a-day form's day.
    void drawFirstFrame(const std::string& bookedThing) {
        for (CalendarDate day : model->weekDays()) {
            model->gridEvents(day);
            model->wholeDayEvents(day);
            model->bookingEvent(bookedThing, day);
        }
        model->yearEvents();
        model->gridEvents(CalendarDate::parse("2025-03-20"));
    }

    std::vector<std::string> titlesOn(const char* day) const {
        std::vector<std::string> titles;
        for (const AgendaEvent& event : model->agendaEvents(CalendarDate::parse(day)))
            titles.push_back(event.title);
        return titles;
    }

    static void turn() {
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
    }

private:
    static inline int argc_ = 1;
    static inline char name_[] = "model-test";
    static inline char* argv_[] = {name_, nullptr};
    static inline std::unique_ptr<QCoreApplication> application_;
    std::map<std::string, JSONValue> firstDefaults_;
    std::map<std::string, JSONValue> keptDefaults_;
};

TEST_F(AppModelFirstFrameTest, KeepingBackWhatTheFirstFrameDoesNotShowChangesNothing) {
    struct Case {
        const char* label;
        std::function<void(AppModelFirstFrameTest&)> store;
    } cases[] = {
        {"an empty book", [](AppModelFirstFrameTest&) {}},
        {"an overdue thing, reminded",
         [](AppModelFirstFrameTest& test) { test.storeOverdueThing("t-ficus"); }},
        {"appointments presumed done, one announced",
         [](AppModelFirstFrameTest& test) {
             test.storeBookedThing("t-dentist", "2025-03-10");
             test.storeBookedThing("t-eyes", "2025-03-12");
         }},
        {"a thing with a person's name from an earlier version",
         [](AppModelFirstFrameTest& test) {
             Tracker tracker = monthly("t-vet", "Vet");
             tracker.forWhom = "Rex";
             test.storeThing(tracker);
         }},
    };
    for (const Case& c : cases) {
        startNewBook();
        c.store(*this);
        keepBook();
        const std::string atOnce = startOverKeptBook(false);
        const std::string keptBack = startOverKeptBook(true);
        EXPECT_EQ(keptBack, atOnce) << c.label;
    }
}

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(AppModelFirstFrameTest, TheFirstFrameReadsNoCalendarAndTheShownWeeksEventsFollowIt) {
    auto store = std::make_shared<CountingCalendarStore>(zone);
    calendars = store;
    addCalendars();
    const StoreEvent dentist = calendarEvent("2025-03-12", "Dentist");
    store->addSeries(dentist, {*dentist.start});
    StoreEvent garage = calendarEvent("2025-03-17", "Garage");
    garage.externalId = "uid-garage";
    store->addSeries(garage, {*garage.start});
    startNewBook();
    storeOwnEvent("Trip", "2025-03-13");
    Tracker car =
        ActionFixture::thing("t-car", "Car service",
                             Schedule::interval(DateDuration::make(1, 0, 0, 0)), Mode::appointment);
    Occurrence booked;
    booked.id = "o-car";
    booked.bookedOn = CalendarDate::parse("2025-03-01");
    booked.appointmentDate = CalendarDate::parse("2025-03-17");
    booked.calendarEventUid = std::string("uid-garage");
    storeThing(car, {booked});
    // A hidden account, so that a read of the events would look up the accounts.
    defaults.setTextList(DeviceSettings::hiddenSourcesKey, {"s-elsewhere"});

    model.reset();
    waitsForFirstFrame = true;
    store->reads = 0;
    start();
    int& told = count(&AppModel::visibleEventsChanged);
    drawFirstFrame("t-car");
    model->session().setAgendaMode(AgendaMode::year);
    model->session().setAgendaMode(AgendaMode::week);
    // A change in the calendars, which the store tells of, and an activation before the
    // frame is shown.
    StoreEvent standup = calendarEvent("2025-03-11", "Standup");
    ASSERT_TRUE(store->save(standup, EventSpan::thisEvent));
    activity.setActive(false);
    activity.setActive(true);
    turn();
    drawFirstFrame("t-car");
    EXPECT_EQ(store->reads, 0) << "nothing is read before the first frame";
    EXPECT_THAT(titlesOn("2025-03-13"), ElementsAre("Trip")) << "the own events at once";
    EXPECT_THAT(titlesOn("2025-03-12"), IsEmpty());

    told = 0;
    model->firstFrameShown();
    EXPECT_THAT(titlesOn("2025-03-12"), ElementsAre("Dentist")) << "read right after the frame";
    EXPECT_THAT(titlesOn("2025-03-11"), ElementsAre("Standup"));
    EXPECT_THAT(titlesOn("2025-03-13"), ElementsAre("Trip"));
    EXPECT_EQ(told, 1) << "the week's events come as one change";
    turn();
    EXPECT_GT(store->reads, 0);
    EXPECT_THAT(titlesOn("2025-03-12"), ElementsAre("Dentist"));

    model.reset();
    waitsForFirstFrame = false;
    start();
    EXPECT_THAT(titlesOn("2025-03-12"), ElementsAre("Dentist")) << "not kept back: at once";
}

} // namespace
} // namespace norvalle
