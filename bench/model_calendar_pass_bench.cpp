// One booking-event pass, as a window's activation or a calendar change notice runs it,
// over 150 calendar copies and 150 linked bookings in a root of ten vdir calendars, with
// the defaults in their JSON file written as the program writes them: how much processor
// time the pass costs the window's thread, and the longest the window's thread does not
// answer during it. Once with nothing changed, once after another program moved a linked
// event, which the pass follows and whose link it saves in the defaults. And the same of
// the copy pass an edit starts when it moves a booked thing, whose copy then moves.
//
// The home (book, defaults and calendars) is made in NORVALLE_PASS_BENCH_HOME when that
// names a folder that does not exist yet, and used as it is when it does; so a second
// run can be timed under a slow file system, as a network home gives: under
// `strace -f -o /dev/null -e trace=openat,getdents64
// -e inject=openat,getdents64:delay_enter=20000`, each open and folder read waits 20 ms.
#include "app/model/AppModel.hpp"
#include "app/services/VdirCalendarStore.hpp"
#include "app/storage/JSONFileDefaults.hpp"
#include "bench/BenchModel.hpp"
#include "bench/ModelServices.hpp"
#include "bench/StepClocks.hpp"
#include "core/calendar/TimeOfDay.hpp"
#include "tests/support/TempFolder.hpp"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>

namespace norvalle {
namespace {

constexpr int bookingCount = 150;
constexpr int copyCount = 150;
constexpr int calendarCount = 10;
const char* const today = "2030-01-07";

std::string calendarName(int index) {
    return "calendar-" + std::to_string(index);
}

// The home of the pass: made once, or reused as a former run left it.
struct PassHome {
    TempFolder temp;
    std::filesystem::path folder;
    bool made = false;

    PassHome() {
        const char* given = std::getenv("NORVALLE_PASS_BENCH_HOME");
        folder = given ? std::filesystem::path(given) : temp.path() / "home";
        made = !std::filesystem::exists(folder);
        if (!made)
            return;
        for (int index = 0; index < calendarCount; ++index) {
            const auto calendar = folder / "calendars" / calendarName(index);
            std::filesystem::create_directories(calendar);
            std::ofstream(calendar / "displayname") << "Calendar " << index << "\n";
            std::ofstream(calendar / "color") << "#3366cc\n";
        }
    }
    std::filesystem::path root() const { return folder / "calendars"; }
};

// The model over the home, its store and defaults as the program makes them.
struct PassModel : bench::WithApplication {
    const PassHome& home;
    JSONFileDefaults defaults;
    bench::ModelServices services;
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    std::shared_ptr<VdirCalendarStore> store;
    std::unique_ptr<CalendarService> calendar;
    std::unique_ptr<AppModel> model;
    UndoManager undo;

    explicit PassModel(const PassHome& passHome)
        : home(passHome), defaults(passHome.folder / "defaults.json", {},
                                   JSONFileDefaults::Writes::inTheBackground) {
        defaults.setString("today", today);
        defaults.setString("agenda.main", (home.root() / calendarName(0)).string());
        store = std::make_shared<VdirCalendarStore>(
            std::vector<QString>{QString::fromStdString(home.root().string())}, services.zone,
            services.clock);
        calendar = std::make_unique<CalendarService>(store, services.zone);
        model = services.makeModel(defaults, *calendar, content, home.folder);
        settle();
        model->attachUndoManager(&undo);
        settle();
    }

    // Runs the event loop until the book holds every change and the store has answered
    // every listing and told every change it noticed: a calendar write waits for the book.
    void settle() const {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        for (;;) {
            while (store->listingsUnderWay() > 0 || store->noticesWaiting())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            model->stateStore().database.sync([](BookDatabase&) {});
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (model->bookHoldsEverySave() && store->listingsUnderWay() == 0 &&
                !store->noticesWaiting())
                return;
        }
    }

    static Tracker thing(const std::string& id) {
        Tracker tracker;
        tracker.id = id;
        tracker.title = "Appointment " + id;
        tracker.category = "home";
        tracker.startDate = CalendarDate::parse("2029-01-01");
        tracker.rule.schedule = Schedule::interval(DateDuration::make(0, 6, 0, 0));
        tracker.rule.mode = Mode::appointment;
        return tracker;
    }

    // Bookings of older versions: their events written in the ten calendars, the
    // occurrences and their links stored as those versions left them.
    void addLinkedBookings() {
        const auto first = CalendarDate::parse(today);
        std::vector<std::pair<Occurrence, BookingLink>> made;
        for (int index = 0; index < bookingCount; ++index) {
            const CalendarDate on = first.addingDays(1 + index % 60);
            const std::int64_t minutes = 8 * 60 + (index % 8) * 60;
            EventDraft draft;
            draft.title = "Booked " + std::to_string(index);
            draft.calendarId = (home.root() / calendarName(index % calendarCount)).string();
            draft.start = calendar->startOn(on, minutes);
            draft.end = draft.start + std::chrono::minutes{30};
            auto event = calendar->createEvent(draft);
            if (!event)
                throw std::runtime_error("the booking event was not written");
            Occurrence booking;
            booking.id = "occ-linked-" + std::to_string(index);
            booking.appointmentDate = on;
            booking.appointmentTime = formatTimeOfDay(minutes);
            booking.bookedOn = first;
            booking.calendarEventUid = event->uid;
            const BookingFollow::Moment moment{on, booking.appointmentTime};
            made.push_back({booking, BookingLink{event->id,
                                                 draft.calendarId,
                                                 BookingFollow::Agreement{moment, moment},
                                                 {}}});
        }
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            for (std::size_t index = 0; index < made.size(); ++index) {
                const std::string trackerId = "t-linked-" + std::to_string(index);
                state.trackers.insert_or_assign(trackerId,
                                                Stamped<Tracker>(thing(trackerId), stamp, device));
                state.occurrences.insert_or_assign(
                    made[index].first.id,
                    Stamped<OccurrenceRecord>({trackerId, made[index].first}, stamp, device));
            }
        });
        model->agendaLinks().editBookingLinks([&](BookingLinks& links) {
            for (auto& [booking, link] : made)
                links[booking.id] = link;
        });
    }

    // Things booked in the agenda, as the window books them: each an own event and its
    // copy in the main agenda's calendar.
    void addCopies() {
        const auto first = CalendarDate::parse(today);
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            for (int index = 0; index < copyCount; ++index) {
                const std::string trackerId = "t-copy-" + std::to_string(index);
                state.trackers.insert_or_assign(trackerId,
                                                Stamped<Tracker>(thing(trackerId), stamp, device));
            }
        });
        for (int index = 0; index < copyCount; ++index)
            if (!model->applyAction(Action::book(first.addingDays(1 + index % 60),
                                                 formatTimeOfDay(9 * 60 + (index % 6) * 60)),
                                    "t-copy-" + std::to_string(index)))
                throw std::runtime_error("the booking was refused");
    }
};

// The longest the window's thread went without answering: the longest time between two
// turns of its event loop.
class Heartbeat {
public:
    Heartbeat() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
        timer_.start();
        last_ = bench::WallClock::now();
    }
    void beat() {
        const auto now = bench::WallClock::now();
        longest_ =
            std::max(longest_, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }
    double longestMs() const { return longest_; }

private:
    QTimer timer_;
    bench::WallClock::time_point last_;
    double longest_ = 0;
};

// The booking-event links and calendar copies, set up once for the home.
void fillHome(const PassHome& home, PassModel& passModel) {
    if (!home.made)
        return;
    passModel.addLinkedBookings();
    passModel.addCopies();
    passModel.settle();
}

// "windowCpuMsPerPass": the window thread's processor time from the pass asked for until
// the store has answered and the pass is done. "longestUnansweredMs": the longest the
// window's event loop did not turn during a pass.
void BM_BookingPassOverCopiesAndLinks(benchmark::State& state) {
    PassHome home;
    PassModel passModel(home);
    fillHome(home, passModel);
    double processor = 0, longest = 0;
    int passes = 0;
    for (auto _ : state) {
        const double before = bench::threadProcessorMs();
        passModel.model->followBookingEvents();
        passModel.settle();
        processor += bench::threadProcessorMs() - before;
        Heartbeat heartbeat;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        passModel.model->followBookingEvents();
        passModel.settle();
        heartbeat.beat();
        longest = std::max(longest, heartbeat.longestMs());
        ++passes;
    }
    state.counters["windowCpuMsPerPass"] = processor / std::max(passes, 1);
    state.counters["longestUnansweredMs"] = longest;
    state.counters["links"] = double(passModel.model->agendaLinks().bookingLinks().size());
    state.counters["copies"] = double(passModel.model->agendaLinks().copyLinks().size());
}

BENCHMARK(BM_BookingPassOverCopiesAndLinks)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// As another calendar program would, unseen by the model's store until its notice: moves
// the event an hour later or back.
void moveByAnotherProgram(PassModel& passModel, const std::string& eventId, bool later) {
    VdirCalendarStore other({QString::fromStdString(passModel.home.root().string())},
                            passModel.services.zone, passModel.services.clock);
    auto event = other.event(eventId);
    if (!event)
        throw std::runtime_error("the linked event is gone");
    const auto shift = std::chrono::hours(later ? 1 : -1);
    event->start = *event->start + shift;
    event->end = *event->end + shift;
    if (!other.save(*event, EventSpan::thisEvent))
        throw std::runtime_error("the linked event was not moved");
}

// Runs the event loop until the model has saved its links again, then until the store
// is settled.
void waitForTheLinksSaved(PassModel& passModel, int savesBefore) {
    const auto deadline = bench::WallClock::now() + std::chrono::seconds(10);
    while (passModel.model->agendaLinks().revision() == savesBefore) {
        if (bench::WallClock::now() > deadline)
            throw std::runtime_error("the move was not followed");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    passModel.settle();
}

// "windowCpuMsPerNotice": the window thread's processor time from another program's move
// of a linked event until the store's notice is handled, the pass has followed the move
// and saved the link. "longestUnansweredMs": the longest the window's event loop did not
// turn while it follows a move back (timed apart: the heartbeat's turns cost processor
// time of their own).
void BM_BookingPassFollowingAMove(benchmark::State& state) {
    PassHome home;
    PassModel passModel(home);
    fillHome(home, passModel);
    const std::string eventId =
        passModel.model->agendaLinks().bookingLinks().begin()->second.eventId;
    double processor = 0, longest = 0;
    int passes = 0;
    for (auto _ : state) {
        int saves = passModel.model->agendaLinks().revision();
        moveByAnotherProgram(passModel, eventId, true);
        const double before = bench::threadProcessorMs();
        waitForTheLinksSaved(passModel, saves);
        processor += bench::threadProcessorMs() - before;
        saves = passModel.model->agendaLinks().revision();
        moveByAnotherProgram(passModel, eventId, false);
        Heartbeat heartbeat;
        waitForTheLinksSaved(passModel, saves);
        heartbeat.beat();
        longest = std::max(longest, heartbeat.longestMs());
        ++passes;
    }
    passModel.defaults.flush();
    state.counters["windowCpuMsPerNotice"] = processor / std::max(passes, 1);
    state.counters["longestUnansweredMs"] = longest;
}

BENCHMARK(BM_BookingPassFollowingAMove)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// "windowCpuMsPerEdit": the window thread's processor time from an edit that moves a
// thing booked in the agenda until the copy pass it starts has moved the copy.
// "longestUnansweredMs": the longest the window's event loop did not turn during one.
void BM_EditMovingABookedCopy(benchmark::State& state) {
    constexpr int editsPerRun = 20;
    PassHome home;
    PassModel passModel(home);
    if (home.made) {
        passModel.addLinkedBookings();
        passModel.addCopies();
        passModel.settle();
    }
    const auto first = CalendarDate::parse(today);
    int edits = 0;
    // Moves one booked thing a day later or back.
    const auto move = [&](int index) {
        const std::string trackerId = "t-copy-" + std::to_string(index);
        const CalendarDate on = first.addingDays(1 + index % 60 + (edits / editsPerRun) % 2);
        if (!passModel.model->applyAction(Action::reschedule(on, "15:00"), trackerId))
            throw std::runtime_error("the move was refused");
        passModel.settle();
        ++edits;
    };
    double processor = 0, longest = 0;
    for (auto _ : state) {
        const double before = bench::threadProcessorMs();
        for (int index = 0; index < editsPerRun; ++index)
            move(index);
        processor += bench::threadProcessorMs() - before;
        for (int index = 0; index < editsPerRun; ++index) {
            Heartbeat heartbeat;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            move(index);
            heartbeat.beat();
            longest = std::max(longest, heartbeat.longestMs());
        }
    }
    state.counters["windowCpuMsPerEdit"] = processor / std::max(edits / 2, 1);
    state.counters["longestUnansweredMs"] = longest;
}

BENCHMARK(BM_EditMovingABookedCopy)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace norvalle
