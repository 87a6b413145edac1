// A quit right after a booking leaves the calendar copy written once: a copy the store's
// worker writes, or has written, is linked before the defaults are written at quit, so
// that the next start does not write it again.
#include "app/storage/JSONFileDefaults.hpp"
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"
#include "tests/support/services/ReadCountingStore.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Moment = BookingFollow::Moment;

// A store whose writes, while it holds them, are made on the worker but answered on this
// thread only when the test says, as the event loop of a busy window would answer them.
class HeldWriteAnswers : public ReadCountingStore {
public:
    using ReadCountingStore::ReadCountingStore;
    bool holds = false;
    std::vector<std::function<void()>> held;

    void requestWrites(std::function<void(StoreWriting&)> writes,
                       std::function<void()> done) override {
        if (!holds) {
            ReadCountingStore::requestWrites(std::move(writes), std::move(done));
            return;
        }
        ReadCountingStore::requestWrites(std::move(writes),
                                         [this, done = std::move(done)] { held.push_back(done); });
    }
    void answer() {
        for (auto& each : std::exchange(held, {}))
            each();
    }
};

class CopyAtQuitTest : public CalendarMirrorFixture {
public:
    std::filesystem::path defaultsFile = temp / "config" / "defaults.json";
    std::unique_ptr<JSONFileDefaults> fileDefaults;
    std::shared_ptr<HeldWriteAnswers> heldStore;
    const Moment thursday{day("2025-03-20"), "10:00"};

    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        JSONValue stored = JSONValue::object();
        for (const auto& [key, value] : defaults.values)
            stored.set(key, value);
        writeFile(defaultsFile, stored.jsonText());
        start();
        appointmentThing("t-dentist", "Dentist");
    }

    // The program started over the files: the defaults file, the book, the calendars.
    void start() {
        makeStore();
        heldStore = std::make_shared<HeldWriteAnswers>(store);
        calendar = std::make_unique<CalendarService>(heldStore, zone);
        fileDefaults =
            std::make_unique<JSONFileDefaults>(defaultsFile, std::map<std::string, std::string>{},
                                               JSONFileDefaults::Writes::inTheBackground);
        modelDefaults = fileDefaults.get();
        makeModel();
    }

    // The model's side of a quit, as the program's quit takes it: once the calendar passes
    // under way have ended, the defaults reach their file and the program ends. The held
    // answers of the worker come meanwhile, as the event loop runs.
    void quit() {
        bool ended = false;
        if (!model->settleCalendarPassesAtQuit([&ended] { ended = true; }))
            ended = true;
        for (int turn = 0; turn < 100 && !ended; ++turn) {
            EXPECT_TRUE(settledListings(*store));
            heldStore->answer();
        }
        ASSERT_TRUE(ended) << "the passes under way ended";
        // No pass starts while the program quits, whatever asks for one.
        model->followBookingEvents();
        model->syncCopies(std::nullopt);
        EXPECT_FALSE(model->settleCalendarPassesAtQuit([] {}));
        fileDefaults->flush();
        undo.removeAll();
        model.reset();
        calendar.reset();
        fileDefaults.reset();
    }

    const Event& ownEvent() const {
        EXPECT_EQ(model->state().events.size(), 1u);
        return model->state().events.begin()->second.value;
    }
};

TEST_F(CopyAtQuitTest, AQuitRightAfterABookingLeavesOneLinkedCopy) {
    struct Case {
        const char* quitsAs;
        std::function<void(CopyAtQuitTest&)> waitForIt;
    };
    const Case cases[] = {
        {"the copy's writes are asked", [](CopyAtQuitTest&) {}},
        {"the worker has written the copy",
         [](CopyAtQuitTest& test) {
             // The pass writes once the book holds the booking.
             for (int turn = 0; turn < 1000 && test.heldStore->held.empty(); ++turn) {
                 test.model->stateStore().database.sync([](BookDatabase&) {});
                 QCoreApplication::processEvents();
                 ASSERT_TRUE(settledListings(*test.store));
             }
             ASSERT_EQ(test.heldStore->held.size(), 1u) << "the copy's writes were asked";
             ASSERT_EQ(test.eventFiles(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quitsAs);
        heldStore->holds = true;
        ASSERT_TRUE(model->applyAction(Action::book(thursday.date, thursday.time), "t-dentist"));
        c.waitForIt(*this);
        quit();

        start();
        ASSERT_EQ(eventFiles(), 1) << "the copy is written once";
        const auto& links = model->agendaLinks().copyLinks();
        auto link = links.find(ownEvent().id);
        ASSERT_NE(link, links.end());
        ASSERT_TRUE(link->second.localId);
        EXPECT_EQ(eventMoment(*link->second.localId), thursday);
        EXPECT_EQ(ownEvent().copyUid, link->second.uid);
        EXPECT_TRUE(bookQueue().empty()) << "nothing is left to write";

        // Next case: the thing unbooked, its copy gone with it.
        ASSERT_TRUE(model->applyAction(Action::cancelAppointment(), "t-dentist"));
        settle();
        ASSERT_EQ(eventFiles(), 0);
    }
}

} // namespace
} // namespace norvalle
