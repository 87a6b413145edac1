#pragma once

// A model over a real book and real vdir folders in a temporary folder: one account
// with a writable "Family" calendar, the main agenda, on a virtual clock on Friday
// 14 March 2025 in Paris. Things are stored with an open booking whose booking event
// is written in that calendar and linked, as the model would have left them.

#include "app/clock/WallTime.hpp"
#include "app/model/AppModel.hpp"
#include "tests/app/model/SettledModel.hpp"
#include "tests/app/model/calendar/CalendarRootFixture.hpp"

#include <QDir>
#include <QFile>
#include <fstream>

namespace norvalle {

class CalendarMirrorFixture : public CalendarRootFixture {
public:
    DayBridge paris{"Europe/Paris"};
    std::string family = (root / "family").string();
    UndoManager undo;

    static CalendarDate day(const char* text) { return CalendarDate::parse(text); }

    void SetUp() override {
        CalendarRootFixture::SetUp();
        defaults.setString("agenda.main", family);
        QDir().mkpath(QString::fromStdString(family));
        writeText(family + "/displayname", "Family\n");
        makeStore();
    }

    void TearDown() override {
        CalendarRootFixture::TearDown();
        QFile::setPermissions(QString::fromStdString(family),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The model, with the window's undo manager unless told otherwise.
    void makeModel(bool withUndoManager = true) {
        makeModelOn(*calendar);
        // The calendars the service lists as it starts.
        settle();
        if (withUndoManager)
            model->attachUndoManager(&undo);
    }

    // What the model asked of the book and the store's worker answered: the changes held,
    // the calendars' events read, the passes' looks taken and the passes run.
    void settle() const {
        EXPECT_TRUE(settledListings(*store)) << store->listingsUnderWay();
        if (model) {
            EXPECT_TRUE(settledModel(*model, store.get())) << store->listingsUnderWay();
        }
    }
    // The booking-event pass, run once the store has answered its look.
    void followBookingEvents() {
        model->followBookingEvents();
        settle();
    }

    static void writeText(const std::string& path, const std::string& text) {
        std::ofstream(path) << text;
    }

    // A thing booked on `day` at `time` (none: whole day), booked on 10 March, whose
    // booking event stands where the booking does and is linked with that agreement.
    // Gives the occurrence identifier.
    std::string bookedThing(const std::string& trackerId, const std::string& title, CalendarDate on,
                            std::optional<std::string> time, bool linked = true) {
        const std::string occurrenceId = "occ-" + trackerId;
        auto event = calendar->createEvent(draftAt(title, on, time));
        if (!event)
            throw std::runtime_error("the booking event was not written");
        Occurrence booking;
        booking.id = occurrenceId;
        booking.appointmentDate = on;
        booking.appointmentTime = time;
        booking.bookedOn = day("2025-03-10");
        booking.calendarEventUid = event->uid;
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            Tracker thing = ActionFixture::thing(trackerId.c_str(), title.c_str(),
                                                 Schedule::interval(DateDuration::make(0, 6, 0, 0)),
                                                 Mode::appointment);
            state.trackers.insert_or_assign(trackerId, Stamped<Tracker>(thing, stamp, device));
            state.occurrences.insert_or_assign(
                occurrenceId, Stamped<OccurrenceRecord>({trackerId, booking}, stamp, device));
        });
        if (linked)
            model->agendaLinks().editBookingLinks([&](BookingLinks& links) {
                BookingFollow::Moment moment{on, time};
                links[occurrenceId] =
                    BookingLink{event->id, family, BookingFollow::Agreement{moment, moment}, {}};
            });
        return occurrenceId;
    }

    // A thing booked through the model on `day` at `time` in the application's agenda:
    // its own event, and that event's copy in the main agenda's calendar. Gives the own
    // event's identifier.
    std::string agendaBookedThing(const std::string& trackerId, const std::string& title,
                                  CalendarDate on, const std::string& time) {
        appointmentThing(trackerId, title);
        const auto before = model->agendaLinks().copyLinks();
        if (!model->applyAction(Action::book(on, time), trackerId))
            throw std::runtime_error("the booking was refused");
        settle();
        for (const auto& [ownEventId, link] : model->agendaLinks().copyLinks())
            if (!before.contains(ownEventId))
                return ownEventId;
        throw std::runtime_error("the booking's own event has no copy");
    }

    // A thing kept by appointment, every six months, not booked.
    void appointmentThing(const std::string& trackerId, const std::string& title) {
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            Tracker thing = ActionFixture::thing(trackerId.c_str(), title.c_str(),
                                                 Schedule::interval(DateDuration::make(0, 6, 0, 0)),
                                                 Mode::appointment);
            state.trackers.insert_or_assign(trackerId, Stamped<Tracker>(thing, stamp, device));
        });
    }

    EventDraft draftAt(const std::string& title, CalendarDate on,
                       const std::optional<std::string>& time) const {
        EventDraft draft;
        draft.title = title;
        draft.calendarId = family;
        if (time) {
            const std::int64_t minutes =
                std::stoi(time->substr(0, 2)) * 60 + std::stoi(time->substr(3));
            draft.start = calendar->startOn(on, minutes);
            draft.end = draft.start + std::chrono::minutes{30};
        } else {
            draft.isAllDay = true;
            draft.start = paris.startOfDay(on);
            draft.end = draft.start;
        }
        return draft;
    }

    // The copies queued in the book: as the running model handed them to it, or as the
    // file holds them while no model runs.
    std::map<std::string, QueuedCopy> bookQueue() const {
        const auto entries = [](BookDatabase& book) { return book.deviceEntries(); };
        if (model)
            return StoredCopyQueue::readEntries(model->stateStore().database.sync(entries));
        BookDatabase book(folder / "book.sqlite");
        book.sync([](BookDatabase& opened) { opened.loadBook(); });
        return StoredCopyQueue::readEntries(book.sync(entries));
    }

    const Occurrence& occurrence(const std::string& occurrenceId) const {
        return model->state().occurrences.at(occurrenceId).value.occurrence;
    }
    std::optional<BookingLink> link(const std::string& occurrenceId) const {
        const auto& links = model->agendaLinks().bookingLinks();
        auto found = links.find(occurrenceId);
        return found == links.end() ? std::nullopt : std::optional<BookingLink>(found->second);
    }
    // Where the linked event stands: day and "HH:MM" (none for a whole day).
    std::optional<BookingFollow::Moment> eventMoment(const std::string& eventId) const {
        auto found = calendar->bookingEvent(eventId, std::nullopt);
        if (!found.isFound())
            return std::nullopt;
        BookingFollow::Moment moment{paris.day(found.value().start), std::nullopt};
        if (!found.value().isAllDay)
            moment.time = paris.wallTime(found.value().start).text();
        return moment;
    }
    // The events of the calendar's folder.
    int eventFiles() const {
        return int(QDir(QString::fromStdString(family)).entryList({"*.ics"}, QDir::Files).size());
    }
    // As another calendar program would: moves or deletes the event in the folder.
    void moveEvent(const std::string& eventId, CalendarDate on,
                   std::optional<std::int64_t> minutes) {
        ASSERT_TRUE(calendar->rescheduleEvent(eventId, on, minutes, 30));
    }
    void deleteEvent(const std::string& eventId) {
        ASSERT_TRUE(QFile::remove(QString::fromStdString(eventId)));
    }
    // The account folder can no longer be listed: a file stands in its place.
    void breakRoot() {
        const QString folder = QString::fromStdString(root.string());
        QDir().rename(folder, folder + ".moved");
        writeText(root.string(), "not a folder\n");
    }
    void mendRoot() {
        const QString folder = QString::fromStdString(root.string());
        QFile::remove(folder);
        QDir().rename(folder + ".moved", folder);
    }
};

} // namespace norvalle
