#pragma once

// A model over a real book in a temporary folder, with a virtual clock, an application
// whose activity the test sets, English texts unless the test says otherwise, and a sync
// driver that records what the model asks of it.

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "tests/app/model/state/ActionFixture.hpp"
#include "tests/support/DiagnosticLines.hpp"
#include "tests/support/FakeSyncDriver.hpp"
#include "tests/support/services/MemoryCalendarStore.hpp"

#include <QCoreApplication>
#include <QLocale>
#include <QObject>
#include <functional>

namespace norvalle {

class AppModelFixture : public ::testing::Test {
public:
    TempFolder temp;
    MemoryDefaults defaults;
    // The defaults the model is made over: the ones above unless a test says.
    UserDefaults* modelDefaults = &defaults;
    std::filesystem::path folder = temp / "Norvalle";
    std::filesystem::path machineId = temp / "machine-id";
    // Friday 14 March 2025, 10:26:53 in Paris.
    VirtualClock clock{CommitFixture::at("2025-03-14T09:26:53.120Z")};
    FakeAppActivity activity{true};
    // What the model asked of its sync driver and presence reporter.
    SyncDriverLog syncChanges;
    FakeSyncFactory syncFactory{syncChanges};
    // The texts the model speaks in.
    const LocaleTexts* texts = &englishTexts();
    // The device's zone, which the model, its calendar service and the store share.
    DeviceZone zone{"Europe/Paris"};
    std::shared_ptr<MemoryCalendarStore> calendars = std::make_shared<MemoryCalendarStore>(zone);
    std::unique_ptr<CalendarService> calendar;
    const ContentLibrary content{NORVALLE_RESOURCE_DIR, "en"};
    // The notification service the model refreshes; none leaves notifications alone.
    NotificationService* notifications = nullptr;
    // The day and zone notices the model hears; none leaves them unheard.
    TimeNotices* timeNotices = nullptr;
    // The demo data whose week the model keeps; none gives no demo week.
    std::filesystem::path demoFile;
    // When the backup is offered; never unless a test says.
    BackupOfferSettings backupOffer;
    // Whether the model keeps back what the first frame does not show.
    bool waitsForFirstFrame = false;
    // The single-instance lock the model takes before each load; none loads without one.
    std::function<BookLockCheck()> lockBook;
    // Whether the book's load begins before the model is made, as the program starts it.
    bool loadsBeforeTheModel = false;
    // Whether the model, made over a load begun before it, takes the book at once; the
    // program has it take the book once its window is made.
    bool takesStartedLoad = true;
    std::unique_ptr<AppModel> model;

    void SetUp() override {
        writeFile(machineId, "machine-one\n");
        defaults.setString("deviceId", CommitFixture::deviceId);
        defaults.setString("deviceMachine", *DeviceIdentity::machineFingerprint(machineId));
    }

    // A calendar the model may write into, and the system's default one.
    void addCalendars() {
        calendars->storeSources.push_back({"s", "Home", SourceType::local});
        calendars->storeCalendars.push_back({"cal-family", "Family", "#ff0000", true, "s"});
        calendars->storeCalendars.push_back({"cal-holidays", "Holidays", "#0000ff", false, "s"});
        calendars->storeCalendars.push_back({"cal-work", "Work", "#00ff00", true, "s"});
        calendars->defaultCalendar = "cal-work";
    }

    void makeModel() {
        model.reset();
        // The service before lets go of the store's change notices before the next takes them.
        calendar.reset();
        calendar = std::make_unique<CalendarService>(calendars, zone);
        makeModelOn(*calendar);
    }

    // The model over the given calendars, after the one before it let go of the book.
    void makeModelOn(CalendarService& calendarService) {
        model.reset();
        // The model hears of the book's writes through its event loop, as in the program;
        // a test that shows widgets makes its own application first.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "model-test";
            static char* argv[] = {name, nullptr};
            // Qt's default locale is made first, so that it is destroyed after the
            // application: the application's clean-up at exit may still log, and a log line
            // reads the default locale.
            static const QLocale defaultLocale;
            static QCoreApplication application(argc, argv);
        }
        std::optional<StartedBookLoad> startedLoad;
        if (loadsBeforeTheModel)
            startedLoad = StartedBookLoad::start(*modelDefaults, folder, machineId, lockBook);
        model = std::make_unique<AppModel>(
            AppModelServices{*modelDefaults, folder, machineId, clock, activity, *texts,
                             syncFactory, zone, calendarService, BookingEvents::Timing{"09:00", 60},
                             SlotRules::load(NORVALLE_RESOURCE_DIR), content, notifications,
                             timeNotices, demoFile, backupOffer, waitsForFirstFrame, lockBook},
            std::move(startedLoad));
        if (takesStartedLoad)
            model->takeStartedLoad();
    }

    // Counts the emissions of one of the model's signals, or of its session's.
    int& count(void (AppModel::*signal)()) { return countOn(model.get(), signal); }
    int& count(void (AppSession::*signal)()) { return countOn(&model->session(), signal); }

private:
    template <class Sender> int& countOn(Sender* sender, void (Sender::*signal)()) {
        counters_.push_back(std::make_unique<int>(0));
        int& counter = *counters_.back();
        QObject::connect(sender, signal, [&counter] { ++counter; });
        return counter;
    }

    std::vector<std::unique_ptr<int>> counters_;
};

} // namespace norvalle
