// The model started over a book each way, everything at the start or what the first
// frame does not show kept back until it is shown, ends in the same place.
#include "app/model/AppModel.hpp"
#include "tests/app/model/notifications/NotificationFixture.hpp"

#include <QCoreApplication>
#include <filesystem>

namespace norvalle {
namespace {

class AppModelFirstFrameTest : public NotificationFixture {
public:
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "model-test";
            static char* argv[] = {name, nullptr};
            static QCoreApplication application(argc, argv);
        }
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
            seen += " " + entry.tracker.id;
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

private:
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
