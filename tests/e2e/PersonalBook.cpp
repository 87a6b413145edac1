#include "tests/e2e/PersonalBook.hpp"

#include "app/storage/JSONFileDefaults.hpp"
#include "app/storage/StateStore.hpp"
#include "core/journal/SharePass.hpp"
#include "core/records/RecordEdits.hpp"
#include "core/records/ShareCompletion.hpp"
#include "core/records/TimeStampText.hpp"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <gtest/gtest.h>

namespace norvalle::e2e {
namespace {

CalendarDate dayOf(QDate date) {
    return CalendarDate::fromComponents(date.year(), date.month(), date.day());
}

Tracker thing(const char* id, const char* title, const char* category, Schedule schedule, Mode mode,
              QDate start) {
    Tracker tracker;
    tracker.id = id;
    tracker.title = title;
    tracker.category = category;
    tracker.startDate = dayOf(start);
    tracker.rule.schedule = std::move(schedule);
    tracker.rule.mode = mode;
    return tracker;
}

Schedule every(std::int64_t months, std::int64_t weeks = 0) {
    return Schedule::interval(DateDuration::make(0, months, weeks, 0));
}

// Done on `day` without a time, as the program records a thing marked done.
Occurrence doneOn(const char* id, QDate day) {
    Occurrence occurrence;
    occurrence.id = id;
    occurrence.outcome = Outcome::done;
    occurrence.completedOn = dayOf(day);
    occurrence.appointmentDate = dayOf(day);
    return occurrence;
}

// The stamps of one person's writes on this device, as the program makes them.
class Writer {
public:
    Writer(GlobalState& state, std::string device)
        : state_(state), device_(std::move(device)),
          stamp_(timeStampText(std::chrono::system_clock::now(), 0)) {}

    void thing(const Tracker& tracker, const std::vector<Occurrence>& occurrences = {}) {
        state_.trackers.insert_or_assign(tracker.id, Stamped<Tracker>(tracker, stamp_, device_));
        setOccurrences(state_, tracker.id, occurrences, stamp_, device_);
    }
    // A completion the recipient of a shared thing reported, as the sharing pass imports it.
    void reported(const ShareCompletion& completion) {
        ImportedCompletion imported = ImportedCompletion::make(completion, stamp_);
        state_.occurrences.insert_or_assign(imported.key, std::move(*imported.record));
    }
    void contact(const Contact& contact, const std::string& groupId) {
        putContact(state_, contact, stamp_, device_);
        setGroupMember(state_, true, groupId, contact.id, stamp_, device_);
    }

private:
    GlobalState& state_;
    std::string device_;
    std::string stamp_;
};

void writeThings(Writer& write, QDate today) {
    // Never done since it started three months ago.
    write.thing(
        thing("t-ficus", "Arroser le ficus", "home", every(1), Mode::task, today.addMonths(-3)));
    // Done a month ago, every month.
    write.thing(thing("t-hood-filter", "Changer le filtre de la hotte", "home", every(1),
                      Mode::task, today.addYears(-1)),
                {doneOn("o-hood-filter-1", today.addMonths(-1))});
    // Booked a week ago for tomorrow, or for today on the last day of the week, so that
    // the appointment lies ahead in the week shown.
    Occurrence booked;
    booked.id = "o-dentist-2";
    booked.bookedOn = dayOf(today.addDays(-7));
    booked.appointmentDate = dayOf(today.dayOfWeek() < 7 ? today.addDays(1) : today);
    booked.appointmentTime = std::string("15:30");
    booked.appointmentPlace = std::string("Cabinet du Dr Morel, 12 rue des Lilas");
    write.thing(thing("t-dentist", "Détartrage chez le dentiste", "health", every(6),
                      Mode::appointment, today.addYears(-2)),
                {doneOn("o-dentist-1", today.addMonths(-7)), booked});
    // A one-off done today, without a time: a whole-day done item of today.
    write.thing(thing("t-passport", "Renouveler le passeport", "papers", Schedule::once(),
                      Mode::task, today.addMonths(-2)),
                {doneOn("o-passport-1", today)});
    // Kept for a person of the family.
    Tracker vaccine = thing("t-lea-vaccine", "Rappel du vaccin", "health", every(12),
                            Mode::appointment, today.addYears(-3));
    vaccine.contactId = "c-lea";
    write.thing(vaccine, {doneOn("o-lea-vaccine-1", today.addMonths(-11).addDays(-20))});
    // Shared with a neighbour, who reported the last time they did it.
    write.thing(thing("t-bins", "Sortir les poubelles", "home", every(0, 1), Mode::task,
                      today.addMonths(-6)));
    const std::string reportedAt =
        timeStampText(std::chrono::system_clock::now() - std::chrono::days(7), 0);
    write.reported({"9f2c41d7", "t-bins", dayOf(today.addDays(-7)), "Camille", std::nullopt,
                    reportedAt, std::nullopt});
}

// The account's share memory as the sync driver keeps it in the user defaults, under
// the name of the service's host.
void writeShareLink(UserDefaults& defaults, QDate today) {
    QFile domains(QStringLiteral(NORVALLE_RESOURCE_DIR "/domains.json"));
    ASSERT_TRUE(domains.open(QIODevice::ReadOnly));
    const QString api =
        QJsonDocument::fromJson(domains.readAll()).object()["hosts"].toObject()["api"].toString();
    ASSERT_FALSE(api.isEmpty());
    ShareMemory share;
    share.links.push_back(
        {"s-bins-camille", "t-bins", "Camille", "https://www.norvalle.app/s/Q2FtaWxsZS1iaW5z",
         today.addMonths(-6).toString(Qt::ISODate).toStdString() + "T18:02:11.000Z"});
    JSONValue saved = JSONValue::object();
    saved.set("share", toJSON(share));
    defaults.setString("cloud." + api.toStdString(), saved.jsonText());
}

} // namespace

void writePersonalBook(const ProgramSession& session, QDate today) {
    JSONFileDefaults defaults(session.configHome() / "Norvalle" / "defaults.json");
    writeShareLink(defaults, today);
    std::filesystem::create_directories(session.dataFolder());
    StateStore store(defaults, session.dataFolder());
    ASSERT_FALSE(store.load()) << "the session's book is not new";
    GlobalState state;
    Writer write(state, store.deviceId);
    write.contact(Contact{"c-lea", "Léa", std::string("Martin"), std::string("Lyon"), std::nullopt},
                  "family");
    writeThings(write, today);
    ASSERT_TRUE(store.database.sync([&](BookDatabase& book) { return book.storeBook(state); }))
        << "the book was not written";
}

} // namespace norvalle::e2e
