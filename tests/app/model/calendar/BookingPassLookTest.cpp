// How the booking-event pass looks at the calendars: once a pass, on the store's worker,
// deciding when the answer comes and only on an answer as fresh as the calendars the
// service was told of; an account folder that cannot be listed keeps unknown only what it
// could hold; and the links the pass changed are saved once, the file written off the
// window's thread.
#include "app/storage/JSONFileDefaults.hpp"
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/WithoutPermissionOverride.hpp"
#include "tests/support/services/ReadCountingStore.hpp"

#include <gmock/gmock.h>
#include <mutex>
#include <thread>

namespace norvalle {
namespace {

using Moment = BookingFollow::Moment;

// A store whose live looks, while it holds them, are read as they are asked and answered
// only when the test says, as a store's worker answers after the window went on.
class HeldLooks : public ReadCountingStore {
public:
    explicit HeldLooks(std::shared_ptr<CalendarStore> inner)
        : ReadCountingStore(inner), inner_(std::move(inner)) {}
    bool holds = false;
    int asked = 0;

    void lookLive(std::vector<LiveQuestion> questions,
                  std::function<void(std::vector<LiveAnswer>)> looked) override {
        ++asked;
        if (!holds) {
            ReadCountingStore::lookLive(std::move(questions), std::move(looked));
            return;
        }
        // Read as the worker would, uncounted.
        held_.push_back([answers = inner_->liveAnswers(questions), looked] { looked(answers); });
    }
    void answer() {
        for (auto& held : std::exchange(held_, {}))
            held();
    }

private:
    std::shared_ptr<CalendarStore> inner_;
    std::vector<std::function<void()>> held_;
};

class BookingPassLook : public CalendarMirrorFixture {
protected:
    // Folder modes bind an administrator too, on the store's worker as well: made before
    // the store starts it.
    WithoutPermissionOverride asAnyUser;
    std::shared_ptr<HeldLooks> counted;
    std::string dentist;
    std::string ownEventId;
    std::string copyId;

    // The store over the roots, and the service over `counted`, which counts its reads.
    void makeCountedModel(const std::vector<std::filesystem::path>& roots) {
        std::vector<QString> folders;
        for (const auto& each : roots)
            folders.push_back(QString::fromStdString(each.string()));
        store = std::make_shared<VdirCalendarStore>(folders, zone, clock);
        counted = std::make_shared<HeldLooks>(store);
        calendar = std::make_unique<CalendarService>(counted, zone);
        makeModel();
    }

    // "Dentist" booked in the Family calendar on Tuesday 18 March at 14:30, linked; and
    // "Barber" booked in the agenda on Thursday 20 March at 10:00, its own event copied
    // into the Family calendar.
    void bookBoth() {
        dentist = bookedThing("t-dentist", "Dentist", day("2025-03-18"), "14:30");
        ownEventId = agendaBookedThing("t-barber", "Barber", day("2025-03-20"), "10:00");
        copyId = *model->agendaLinks().copyLinks().at(ownEventId).localId;
        followBookingEvents();
        model->clearToast();
    }

    // As another calendar program would, unseen by the store until the next look: moves
    // the event to `minutes` after midnight of `on`.
    void moveElsewhere(const std::string& eventId, CalendarDate on, std::int64_t minutes) {
        VdirCalendarStore other({QString::fromStdString(root.string())}, zone, clock);
        auto event = other.event(eventId);
        ASSERT_TRUE(event);
        const auto length = *event->end - *event->start;
        event->start = paris.instant(on, minutes / 60, minutes % 60);
        event->end = *event->start + length;
        ASSERT_TRUE(other.save(*event, EventSpan::thisEvent));
    }

    std::optional<Moment> appointmentOf(const std::string& trackerId) const {
        for (const auto& [id, record] : model->state().occurrences)
            if (record.value.trackerId == trackerId && record.value.occurrence.isOpen() &&
                record.value.occurrence.appointmentDate)
                return Moment{*record.value.occurrence.appointmentDate,
                              record.value.occurrence.appointmentTime};
        return std::nullopt;
    }

    // The model's defaults in a file written in the background, as the program keeps
    // them, holding what the fixture stored; each write's thread is recorded.
    void useDefaultsFile() {
        JSONValue stored = JSONValue::object();
        for (const auto& [key, value] : defaults.values)
            stored.set(key, value);
        writeFile(defaultsFile, stored.jsonText());
        fileDefaults =
            std::make_unique<JSONFileDefaults>(defaultsFile, std::map<std::string, std::string>{},
                                               JSONFileDefaults::Writes::inTheBackground);
        fileDefaults->setOnWritten([this] {
            std::lock_guard lock(writersMutex);
            writers.push_back(std::this_thread::get_id());
        });
        modelDefaults = fileDefaults.get();
    }
    // The threads that wrote the file so far, once every change is written.
    std::vector<std::thread::id> fileWriters() {
        fileDefaults->flush();
        std::lock_guard lock(writersMutex);
        return writers;
    }

    std::filesystem::path defaultsFile = temp / "config" / "defaults.json";
    std::unique_ptr<JSONFileDefaults> fileDefaults;
    std::mutex writersMutex;
    std::vector<std::thread::id> writers;

    // The lines of the mirror that say the calendars could not be looked up.
    static long unlookedLines(const CapturedDiagnostics& captured) {
        return std::count_if(captured.lines().begin(), captured.lines().end(),
                             [](const std::string& line) {
                                 return line.find("CalendarMirror") != std::string::npos &&
                                        line.find("cannot be looked up") != std::string::npos;
                             });
    }
};

TEST_F(BookingPassLook, APassReadsNoCalendarOnTheWindowsThreadAndSavesTheLinksOnceIfChanged) {
    makeCountedModel({root});
    bookBoth();

    // Nothing moved: nothing read here, nothing written.
    int writes = defaults.writes;
    counted->forget();
    followBookingEvents();
    EXPECT_THAT(counted->reads(), ::testing::IsEmpty());
    EXPECT_EQ(defaults.writes, writes) << "an unchanged link is not saved again";

    // Both events moved in the calendar: both followed in one pass, which reads nothing
    // here and saves the booking links in one write (the copy links go to the book).
    moveElsewhere(link(dentist)->eventId, day("2025-03-21"), 16 * 60);
    moveElsewhere(copyId, day("2025-03-24"), 11 * 60);
    writes = defaults.writes;
    counted->forget();
    followBookingEvents();
    EXPECT_EQ(appointmentOf("t-dentist"), (Moment{day("2025-03-21"), "16:00"}));
    EXPECT_EQ(appointmentOf("t-barber"), (Moment{day("2025-03-24"), "11:00"}));
    EXPECT_THAT(counted->reads(), ::testing::IsEmpty());
    EXPECT_EQ(defaults.writes, writes + 1);
}

// The window's thread hands the links to the defaults; the file is written on their
// thread, once for a pass that changed links and not at all for one that did not.
TEST_F(BookingPassLook, APassWritesTheDefaultsFileOffTheWindowsThreadAtMostOnce) {
    useDefaultsFile();
    makeCountedModel({root});
    bookBoth();
    const std::size_t writes = fileWriters().size();
    ASSERT_GT(writes, 0u) << "the links of the bookings are written";

    followBookingEvents();
    EXPECT_EQ(fileWriters().size(), writes) << "nothing moved: nothing written";

    moveElsewhere(link(dentist)->eventId, day("2025-03-21"), 16 * 60);
    moveElsewhere(copyId, day("2025-03-24"), 11 * 60);
    followBookingEvents();
    const auto written = fileWriters();
    EXPECT_EQ(written.size(), writes + 1) << "the booking links in one write";
    EXPECT_THAT(written, ::testing::Not(::testing::Contains(std::this_thread::get_id())))
        << "no write on the window's thread";
    const JSONFileDefaults onDisk(defaultsFile);
    EXPECT_EQ(onDisk.value("agenda.bookingLinks"), fileDefaults->value("agenda.bookingLinks"));
}

// The copy pass an edit starts looks, writes and moves on the store's worker.
TEST_F(BookingPassLook, AnEditsCopyPassReadsNoCalendarOnTheWindowsThread) {
    makeCountedModel({root});
    bookBoth();
    appointmentThing("t-optician", "Optician");

    // Booked in the agenda: its copy is written, and linked.
    counted->forget();
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-25"), "09:00"), "t-optician"));
    settle();
    EXPECT_THAT(counted->reads(), ::testing::IsEmpty());
    const auto& links = model->agendaLinks().copyLinks();
    ASSERT_EQ(links.size(), 2u);
    auto written = std::find_if(links.begin(), links.end(),
                                [&](const auto& link) { return link.first != ownEventId; });
    ASSERT_TRUE(written->second.localId);
    EXPECT_EQ(eventMoment(*written->second.localId), (Moment{day("2025-03-25"), "09:00"}));
    EXPECT_EQ(written->second.last, (BookingFollow::Agreement{Moment{day("2025-03-25"), "09:00"},
                                                              Moment{day("2025-03-25"), "09:00"}}));
    EXPECT_TRUE(bookQueue().empty()) << "the queue let go once linked";

    // The booked occurrence moved: its copy moves with it.
    counted->forget();
    ASSERT_TRUE(model->applyAction(Action::reschedule(day("2025-03-26"), "11:00"), "t-barber"));
    settle();
    EXPECT_THAT(counted->reads(), ::testing::IsEmpty());
    EXPECT_EQ(eventMoment(copyId), (Moment{day("2025-03-26"), "11:00"}));
    EXPECT_EQ(model->agendaLinks().copyLinks().at(ownEventId).last,
              (BookingFollow::Agreement{Moment{day("2025-03-26"), "11:00"},
                                        Moment{day("2025-03-26"), "11:00"}}));
}

// The calendar became read-only after the service listed it: the worker's write fails as
// a write on this thread did, and the copy is not linked; it stays queued, said in the
// window, for the next try.
TEST_F(BookingPassLook, ACopyTheWorkerCannotWriteIsNotLinked) {
    makeCountedModel({root});
    appointmentThing("t-optician", "Optician");
    ASSERT_TRUE(
        QFile::setPermissions(QString::fromStdString(family), QFile::ReadOwner | QFile::ExeOwner));
    counted->forget();
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-25"), "09:00"), "t-optician"));
    settle();
    EXPECT_EQ(eventFiles(), 0);
    EXPECT_TRUE(model->agendaLinks().copyLinks().empty());
    EXPECT_FALSE(bookQueue().empty());
    EXPECT_EQ(model->calendarWriteFault(), (CalendarWriteFault::of(EACCES, family)));
    EXPECT_THAT(counted->reads(), ::testing::IsEmpty());
}

TEST_F(BookingPassLook, AnAccountFolderThatCannotBeListedLeavesUnknownOnlyWhatItCouldHold) {
    const auto club = temp / "club";
    std::filesystem::create_directories(club / "matches");
    writeText((club / "matches" / "displayname").string(), "Matches\n");
    makeCountedModel({root, club});
    bookBoth();
    // Known by its event's UID alone, as older versions left it: any account could hold it.
    const std::string optician =
        bookedThing("t-optician", "Optician", day("2025-03-19"), "09:00", /*linked=*/false);
    CapturedDiagnostics captured;
    std::filesystem::permissions(club, std::filesystem::perms::none);

    moveElsewhere(link(dentist)->eventId, day("2025-03-21"), 16 * 60);
    moveElsewhere(copyId, day("2025-03-24"), 11 * 60);
    followBookingEvents();
    followBookingEvents();
    EXPECT_EQ(appointmentOf("t-dentist"), (Moment{day("2025-03-21"), "16:00"}))
        << "a move in the account that lists is followed";
    EXPECT_EQ(appointmentOf("t-barber"), (Moment{day("2025-03-24"), "11:00"}));
    EXPECT_FALSE(link(optician)) << "its event is not taken while an account cannot be listed";
    EXPECT_EQ(appointmentOf("t-optician"), (Moment{day("2025-03-19"), "09:00"}));
    EXPECT_EQ(unlookedLines(captured), 1) << "said once for two passes\n" << captured.text();

    // The account of the link and the copy too: nothing decided, said once for both.
    std::filesystem::permissions(root, std::filesystem::perms::none);
    followBookingEvents();
    followBookingEvents();
    EXPECT_EQ(appointmentOf("t-dentist"), (Moment{day("2025-03-21"), "16:00"}));
    EXPECT_EQ(appointmentOf("t-barber"), (Moment{day("2025-03-24"), "11:00"}));
    EXPECT_EQ(unlookedLines(captured), 2) << captured.text();

    // Both back: the older booking's event is found; broken again, said again.
    std::filesystem::permissions(root, std::filesystem::perms::owner_all);
    std::filesystem::permissions(club, std::filesystem::perms::owner_all);
    followBookingEvents();
    EXPECT_TRUE(link(optician));
    EXPECT_EQ(unlookedLines(captured), 2);
    std::filesystem::permissions(root, std::filesystem::perms::none);
    followBookingEvents();
    EXPECT_EQ(unlookedLines(captured), 3) << captured.text();
    std::filesystem::permissions(root, std::filesystem::perms::owner_all);
}

TEST_F(BookingPassLook, AnAnswerReadBeforeAToldChangeIsAskedForAgainAndPassesMeanwhileShareIt) {
    makeCountedModel({root});
    bookBoth();
    counted->holds = true;
    const int asked = counted->asked;
    for (int pass = 0; pass < 3; ++pass)
        model->followBookingEvents();
    EXPECT_EQ(counted->asked, asked + 1) << "one look for three passes";

    // The booking moved in the window meanwhile, and its event with it.
    ASSERT_TRUE(model->applyAction(Action::reschedule(day("2025-03-21"), "16:00"), "t-dentist"));
    counted->forget();
    counted->answer();
    EXPECT_EQ(counted->asked, asked + 2) << "the answer read before the move is asked again";
    EXPECT_EQ(appointmentOf("t-dentist"), (Moment{day("2025-03-21"), "16:00"}))
        << "not taken back to where the older answer saw the event";
    counted->answer();
    EXPECT_EQ(appointmentOf("t-dentist"), (Moment{day("2025-03-21"), "16:00"}));
    EXPECT_THAT(counted->reads(), ::testing::IsEmpty()) << "nor its event written again";
    EXPECT_EQ(eventMoment(link(dentist)->eventId), (Moment{day("2025-03-21"), "16:00"}));
}

} // namespace
} // namespace norvalle
