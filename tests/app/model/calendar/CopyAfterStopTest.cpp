// A calendar copy queued when the program stopped (a crash, a kill) is written at the
// next start, once, and a copy the user removed since stays removed.
#include "core/bookings/TextMapJSON.hpp"
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"
#include "tests/support/SQLiteProbe.hpp"
#include "tests/support/services/ReadCountingStore.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Moment = BookingFollow::Moment;

// A store that, once armed, stops the program as a kill would at a point of the copy
// pass's writes: before the first new event is written, or once the writes are made
// and before the model hears of them. The book then holds what was committed before the
// pass: a pass writes only once the book holds the change that asks for it.
class StoppingStore : public ReadCountingStore {
public:
    enum class Stop { beforeTheWrite, afterTheWrite };

    explicit StoppingStore(std::shared_ptr<CalendarStore> inner)
        : ReadCountingStore(std::move(inner)) {}

    std::optional<Stop> stopsAtNextWrite;
    bool hasStopped = false;
    // Runs on the window's thread as each pass asks for its writes.
    std::function<void()> onWrite;

    void requestWrites(std::function<void(StoreWriting&)> writes,
                       std::function<void()> done) override {
        if (onWrite)
            onWrite();
        if (!stopsAtNextWrite) {
            ReadCountingStore::requestWrites(std::move(writes), std::move(done));
            return;
        }
        const Stop stop = *std::exchange(stopsAtNextWrite, std::nullopt);
        auto stopped = std::make_shared<bool>(false);
        ReadCountingStore::requestWrites(
            [writes = std::move(writes), stopped, stop](StoreWriting& store) {
                if (stop == Stop::afterTheWrite) {
                    writes(store);
                    *stopped = true;
                    return;
                }
                Stopping stopping(store, *stopped);
                writes(stopping);
            },
            [this, stopped, done = std::move(done)] {
                // Killed: the model never hears of the writes.
                if (*stopped)
                    hasStopped = true;
                else
                    done();
            });
    }

private:
    // Refuses the first new event, and tells it.
    class Stopping : public StoreWriting {
    public:
        Stopping(StoreWriting& inner, bool& stopped) : inner_(inner), stopped_(stopped) {}
        std::optional<StoreCalendar> calendar(const std::string& id) const override {
            return inner_.calendar(id);
        }
        std::optional<StoreEvent> event(const std::string& identifier) const override {
            return inner_.event(identifier);
        }
        bool save(StoreEvent& event, EventSpan span) override {
            if (stopped_ || event.eventIdentifier)
                return inner_.save(event, span);
            stopped_ = true;
            return false;
        }
        bool remove(const StoreEvent& event, EventSpan span) override {
            return inner_.remove(event, span);
        }

    private:
        StoreWriting& inner_;
        bool& stopped_;
    };
};

class CopyAfterStopTest : public CalendarMirrorFixture {
public:
    std::shared_ptr<StoppingStore> stopping;
    const Moment thursday{day("2025-03-20"), "10:00"};

    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        stopping = std::make_shared<StoppingStore>(store);
        calendar = std::make_unique<CalendarService>(stopping, zone);
        makeModel();
        appointmentThing("t-dentist", "Dentist");
    }

    // Books "Dentist" on Thursday at 10:00 and stops as the copy pass writes the own
    // event's copy (before it, by default), leaving the book as its writes left it.
    void bookAndStopAtTheCopy(StoppingStore::Stop at = StoppingStore::Stop::beforeTheWrite) {
        stopping->stopsAtNextWrite = at;
        ASSERT_TRUE(model->applyAction(Action::book(thursday.date, thursday.time), "t-dentist"));
        settle();
        ASSERT_TRUE(std::exchange(stopping->hasStopped, false)) << "the pass wrote no copy";
        stop();
        ASSERT_EQ(eventFiles(), at == StoppingStore::Stop::beforeTheWrite ? 0 : 1);
    }

    // The steps of the model go with it.
    void stop() {
        undo.removeAll();
        model.reset();
    }
    void restart() {
        stop();
        makeModel();
    }

    const Event& ownEvent() const {
        EXPECT_EQ(model->state().events.size(), 1u);
        return model->state().events.begin()->second.value;
    }
    std::optional<CopyPass::Link> copyLink() const {
        const auto& links = model->agendaLinks().copyLinks();
        auto found = links.find(ownEvent().id);
        return found == links.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<std::string> eventFilesWritten() const {
        std::vector<std::string> paths;
        for (const QString& name :
             QDir(QString::fromStdString(family)).entryList({"*.ics"}, QDir::Files))
            paths.push_back(family + "/" + name.toStdString());
        return paths;
    }
};

TEST_F(CopyAfterStopTest, ACopyStoppedBeforeItsWriteIsWrittenOnceAtTheNextStart) {
    bookAndStopAtTheCopy();
    makeModel();
    ASSERT_EQ(eventFiles(), 1);
    const std::optional<CopyPass::Link> link = copyLink();
    ASSERT_TRUE(link && link->localId);
    EXPECT_EQ(eventMoment(*link->localId), thursday);
    EXPECT_EQ(link->last, (BookingFollow::Agreement{thursday, thursday}));
    EXPECT_TRUE(ownEvent().copyUid);
    EXPECT_EQ(ownEvent().copyUid, link->uid);
    EXPECT_TRUE(bookQueue().empty()) << "nothing is left to write";

    restart();
    model->syncCopies(std::nullopt);
    settle();
    EXPECT_EQ(eventFilesWritten(), std::vector<std::string>{*link->localId});
    EXPECT_EQ(copyLink()->localId, link->localId);
}

// Stopped anywhere in the pass that writes the copy, the next start leaves one copy,
// linked: a copy written before the stop is written again in the same file, under the
// UID its queue entry chose.
TEST_F(CopyAfterStopTest, AStopAnywhereInThePassLeavesOneLinkedCopy) {
    struct Case {
        const char* stop;
        std::function<void(CopyAfterStopTest&)> bookAndStop;
    };
    const Case cases[] = {
        {"before the write", [](CopyAfterStopTest& test) { test.bookAndStopAtTheCopy(); }},
        {"after the write, before the link",
         [](CopyAfterStopTest& test) {
             test.bookAndStopAtTheCopy(StoppingStore::Stop::afterTheWrite);
         }},
        {"after the link, its entry left in the defaults by an older version",
         [](CopyAfterStopTest& test) {
             ASSERT_TRUE(test.model->applyAction(
                 Action::book(test.thursday.date, test.thursday.time), "t-dentist"));
             test.settle();
             const std::string ownEventId = test.ownEvent().id;
             const std::optional<CopyPass::Link> link = test.copyLink();
             ASSERT_TRUE(link && link->uid);
             test.stop();
             JSONValue entry = JSONValue::object();
             entry.set("calendarId", test.family);
             entry.set("uid", *link->uid);
             JSONValue queue = JSONValue::object();
             queue.set(ownEventId, std::move(entry));
             test.defaults.setValue("agenda.pendingCopies", std::move(queue));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        std::filesystem::remove_all(family);
        QDir().mkpath(QString::fromStdString(family));
        writeText(family + "/displayname", "Family\n");
        for (const char* key : {"agenda.copyLinks", "agenda.bookingLinks", "agenda.pendingCopies"})
            defaults.remove(key);
        folder = temp / c.stop;
        makeModel();
        appointmentThing("t-dentist", "Dentist");
        c.bookAndStop(*this);
        const std::vector<std::string> left = eventFilesWritten();

        makeModel();
        const std::vector<std::string> written = eventFilesWritten();
        ASSERT_EQ(written.size(), 1u);
        if (!left.empty()) {
            EXPECT_EQ(written, left) << "the file of the write before the stop, replaced";
        }
        const std::optional<CopyPass::Link> link = copyLink();
        ASSERT_TRUE(link && link->localId);
        EXPECT_EQ(*link->localId, written.front());
        EXPECT_EQ(eventMoment(*link->localId), thursday);
        EXPECT_EQ(ownEvent().copyUid, link->uid);
        EXPECT_TRUE(bookQueue().empty()) << "nothing is left to write";
        EXPECT_FALSE(defaults.value("agenda.pendingCopies"));
        stop();
    }
}

// A copy written for a change the book does not hold (an older version queued it in the
// defaults before the change's write, and the stop came before that write) is removed at
// the next start, and its entry let go.
TEST_F(CopyAfterStopTest, ACopyOfAChangeTheBookNeverTookIsRemoved) {
    bookAndStopAtTheCopy(StoppingStore::Stop::afterTheWrite);
    const std::map<std::string, QueuedCopy> queued = bookQueue();
    ASSERT_EQ(queued.size(), 1u);
    JSONValue entry = JSONValue::object();
    entry.set("calendarId", queued.begin()->second.calendarId);
    entry.set("uid", queued.begin()->second.uid);
    JSONValue queue = JSONValue::object();
    queue.set(queued.begin()->first, std::move(entry));
    defaults.setValue("agenda.pendingCopies", std::move(queue));
    // A book without the booking.
    folder = temp / "book without the booking";
    makeModel();
    EXPECT_TRUE(model->state().events.empty());
    EXPECT_EQ(eventFiles(), 0);
    EXPECT_TRUE(bookQueue().empty());
    EXPECT_FALSE(defaults.value("agenda.pendingCopies")) << "taken into the book, then let go";
}

// A change and the copy it queues reach the book in one transaction, and the copy is
// written only once the book holds them: a stop at any moment leaves either both or
// neither, and never a copy of a change the book lacks.
TEST_F(CopyAfterStopTest, AChangeAndItsQueuedCopyAreCommittedTogetherBeforeTheWrite) {
    ASSERT_TRUE(model->applyAction(Action::book(thursday.date, thursday.time), "t-dentist"));
    settle();
    ASSERT_TRUE(model->applyAction(Action::cancelAppointment(), "t-dentist"));
    settle();
    ASSERT_TRUE(model->state().events.empty());
    ASSERT_EQ(eventFiles(), 0);

    std::optional<bool> bookHeldAtTheWrite;
    stopping->onWrite = [&] { bookHeldAtTheWrite = model->bookHoldsEverySave(); };
    undo.undo();
    EXPECT_EQ(eventFiles(), 0) << "nothing written before the book holds the change";
    const std::string ownEventId = model->state().events.begin()->first;
    model->stateStore().database.sync([](BookDatabase&) {});
    {
        SQLiteProbe book(folder / "book.sqlite");
        EXPECT_EQ(book.value("SELECT count(*) FROM line WHERE tbl = 'events' AND id = '" +
                             ownEventId + "' AND book IS NOT NULL"),
                  "1");
        EXPECT_EQ(book.value("SELECT count(*) FROM device_entry WHERE key = 'calendarWrite/" +
                             ownEventId + "'"),
                  "1");
    }
    settle();
    EXPECT_EQ(bookHeldAtTheWrite, true);
    EXPECT_EQ(eventFiles(), 1);
    EXPECT_TRUE(copyLink());
    EXPECT_TRUE(bookQueue().empty());
}

// While the program is stopped, the user removes the copy from the calendar: after a
// stop before the copy's write, once the next start wrote it; or after a stop between
// the save of its link and the queue letting go of it.
TEST_F(CopyAfterStopTest, ACopyTheUserRemovedSinceIsNotBroughtBack) {
    struct Case {
        const char* stop;
        std::function<void(CopyAfterStopTest&)> stopWithTheCopyWritten;
    };
    const Case cases[] = {
        {"before the copy's write",
         [](CopyAfterStopTest& test) {
             test.bookAndStopAtTheCopy();
             test.makeModel();
             test.stop();
         }},
        {"after the link's save, the entry left by an older version",
         [](CopyAfterStopTest& test) {
             ASSERT_TRUE(test.model->applyAction(
                 Action::book(test.thursday.date, test.thursday.time), "t-dentist"));
             test.settle();
             const std::string ownEventId = test.ownEvent().id;
             test.stop();
             test.defaults.setValue(
                 "agenda.pendingCopies",
                 textMapJSON::write(std::map<std::string, std::string>{{ownEventId, test.family}}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        c.stopWithTheCopyWritten(*this);
        const std::vector<std::string> written = eventFilesWritten();
        ASSERT_EQ(written.size(), 1u);
        deleteEvent(written.front());
        makeModel();
        settle();
        EXPECT_EQ(eventFiles(), 0);
        // The removed copy cancelled the booking, which leaves Dentist to book again.
        ASSERT_TRUE(model->state().events.empty());
    }
}

} // namespace
} // namespace norvalle
