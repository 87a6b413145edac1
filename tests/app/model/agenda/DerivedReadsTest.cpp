// The model's derived agenda data as it is kept between rebuilds (done slots read from
// the listing when asked, the walk over the occurrences taken over while the state
// holds) against the record and the slots computed from scratch, across a state
// revision, a links revision and a day change.
#include "app/model/agenda/DerivedAgenda.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/support/Day.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Without a time the occurrence keeps whatever doneOn gave it. The callers use three kinds: a
// readable time such as "08:15", one that does not read ("late"), and none.
Occurrence doneWithTime(const char* id, const char* on, std::optional<const char*> time) {
    Occurrence done = ActionFixture::doneOn(id, on, on);
    if (time)
        done.appointmentTime = *time;
    return done;
}

// No outcome is set, so the booking stays open until its day has passed.
Occurrence bookedAt(const char* id, const char* on, const char* time) {
    Occurrence booked;
    booked.id = id;
    booked.bookedOn = day("2025-03-01");
    booked.appointmentDate = day(on);
    booked.appointmentTime = time;
    return booked;
}

// Replaces an occurrence that has the same id. The test that moves the boiler's booking relies on
// this: o-b2 is put again with another day instead of being added a second time.
void putOccurrence(GlobalState& state, const char* trackerId, const Occurrence& occurrence,
                   const std::string& stamp, const std::string& device) {
    state.occurrences.insert_or_assign(
        occurrence.id, Stamped<OccurrenceRecord>({trackerId, occurrence}, stamp, device));
}

// The done slots made all at once from the listing, as a plain reading of the rules:
// grouped by day in the done moments' order, indexed by occurrence keeping the first.
struct DoneReference {
    // Sorted by day, which latest() needs in order to search from the end.
    std::map<CalendarDate, std::vector<DoneSlot>> byDay;
    std::map<std::string, DoneSlot> byId;

    explicit DoneReference(const Listing& listing) {
        for (const BookingEvents::Done& done : listing.display.done) {
            const Entry* entry = listing.entry(done.trackerId);
            // A done moment whose thing is not in the listing gives no slot in either map.
            if (!entry)
                continue;
            const Schedule& schedule = entry->tracker().rule.schedule;
            // Null for a schedule of another kind. A slot is "once" for Schedule::Once or for an
            // anchor that does not renew; the monthly intervals used here give false.
            const auto* anchor = std::get_if<Schedule::Anchor>(&schedule.value);
            const bool once = std::holds_alternative<Schedule::Once>(schedule.value) ||
                              (anchor && !anchor->renew);
            // The slot copies its values, so it does not depend on the listing afterwards. A time
            // that is missing or does not read leaves the start empty, while "08:15" becomes
            // minute 495.
            DoneSlot slot{entry->tracker().id,
                          done.occurrenceId,
                          entry->tracker().title,
                          entry->tracker().category,
                          once,
                          done.day,
                          WallTime::read(done.time)};
            byDay[done.day].push_back(slot);
            // try_emplace leaves an earlier slot of the same occurrence alone, whereas the list of
            // the day above takes every one.
            byId.try_emplace(done.occurrenceId, slot);
        }
    }

    std::vector<DoneSlot> on(CalendarDate date) const {
        auto found = byDay.find(date);
        return found == byDay.end() ? std::vector<DoneSlot>{} : found->second;
    }
    std::optional<DoneSlot> of(const std::string& id) const {
        auto found = byId.find(id);
        return found == byId.end() ? std::nullopt : std::optional<DoneSlot>(found->second);
    }
    // Goes from the last day back and takes the first slot of the thing within a day. For the
    // ficus, 12 March holds two slots and 10 February one, so the answer is the first of 12 March.
    std::optional<DoneSlot> latest(const std::string& trackerId) const {
        for (auto each = byDay.rbegin(); each != byDay.rend(); ++each)
            for (const DoneSlot& slot : each->second)
                if (slot.trackerId == trackerId)
                    return slot;
        return std::nullopt;
    }
};

// Three things with done appointments on several days, two of them on one day for the
// ficus, and an open booking of the boiler on Saturday 15 March at 10:00.
class DerivedReadsTest : public AppModelFixture {
protected:
    void SetUp() override {
        AppModelFixture::SetUp();
        // Set before the model is made, so that the model finds it from the start.
        defaults.setString("agenda.main", "norvalle");
        makeModel();
        // The whole book goes in through one commit, which supplies the stamp and device that each
        // record is stored with.
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            const Schedule monthly = Schedule::interval(DateDuration::make(0, 1, 0, 0));
            for (const auto& thing : {ActionFixture::thing("t-ficus", "Ficus", monthly),
                                      ActionFixture::thing("t-boiler", "Boiler", monthly),
                                      ActionFixture::thing("t-once", "Passport", Schedule::once())})
                state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
            putOccurrence(state, "t-ficus", doneWithTime("o-f0", "2025-02-10", "08:15"), stamp,
                          device);
            // o-zulu goes in before o-alpha on the same day, and neither has a readable time.
            // Their order in the done list therefore cannot be mistaken for the order in which
            // they were put in.
            putOccurrence(state, "t-ficus", doneWithTime("o-zulu", "2025-03-12", std::nullopt),
                          stamp, device);
            putOccurrence(state, "t-ficus", doneWithTime("o-alpha", "2025-03-12", "late"), stamp,
                          device);
            putOccurrence(state, "t-boiler", doneWithTime("o-b1", "2025-03-10", "18:00"), stamp,
                          device);
            // The only occurrence that is still open. It becomes a done slot when today moves past
            // 15 March.
            putOccurrence(state, "t-boiler", bookedAt("o-b2", "2025-03-15", "10:00"), stamp,
                          device);
            putOccurrence(state, "t-once", doneWithTime("o-o1", "2025-03-10", "07:00"), stamp,
                          device);
        });
    }

    // Every read of the done slots equals the reference's, on each day from February to
    // April, for each occurrence and thing (and one of each that is unknown).
    void expectDoneReadsAsComputedFromScratch(const std::string& step) {
        // Held through the whole check, so that the reference and the count at the end speak of
        // the same listing.
        const std::shared_ptr<const Listing> listing = model->listing();
        const DoneReference reference(*listing);
        std::size_t readSlots = 0;
        // The last day read is 29 April, as the bound itself is left out. Every done day of these
        // tests lies inside the range, which the count below depends on.
        for (CalendarDate date = day("2025-02-01"); date < day("2025-04-30");
             date = date.addingDays(1)) {
            EXPECT_EQ(model->doneSlots(date), reference.on(date))
                << step << ", " << date.description();
            readSlots += model->doneSlots(date).size();
        }
        // Comparing day by day cannot notice a moment that both sides leave out. The count can:
        // the slots read must be as many as the done moments in the listing.
        EXPECT_EQ(readSlots, listing->display.done.size()) << step << ": every moment is read";
        // o-b2 is open in the first steps, where both sides must give nothing, and gets a slot
        // once its day has passed. o-x does not exist at all.
        for (const std::string id : {"o-f0", "o-zulu", "o-alpha", "o-b1", "o-b2", "o-o1", "o-x"})
            EXPECT_EQ(model->doneSlot(id), reference.of(id)) << step << ", " << id;
        for (const std::string id : {"t-ficus", "t-boiler", "t-once", "t-gone"})
            EXPECT_EQ(model->latestDoneSlot(id), reference.latest(id)) << step << ", " << id;
    }

    // The kept record equals one built without the walk it took over.
    void expectRecordAsBuiltFromScratch(const std::string& step) {
        const Derived& kept = model->derived();
        // The revisions and today are taken from the kept record, so the two builds differ only in
        // where the walk comes from. The nine o'clock must agree with the model's own default
        // start, or an appointment without a time would be placed differently in slotsByDay.
        const Derived fresh =
            Derived::build({model->state(), model->listing(), model->agendaLinks().bookingLinks(),
                            model->agendaLinks().copyLinks(), WallTime{9 * 60}, kept.revision,
                            kept.linksRevision, kept.today});
        // The done slots are not among these comparisons; they have their own check against
        // DoneReference.
        EXPECT_EQ(kept.openBookings, fresh.openBookings) << step;
        EXPECT_EQ(kept.bookingByTracker, fresh.bookingByTracker) << step;
        EXPECT_EQ(kept.bookingByEventId, fresh.bookingByEventId) << step;
        EXPECT_EQ(kept.bookingByUid, fresh.bookingByUid) << step;
        EXPECT_EQ(kept.hiddenIds, fresh.hiddenIds) << step;
        EXPECT_EQ(kept.hiddenUids, fresh.hiddenUids) << step;
        EXPECT_EQ(kept.slotsByDay, fresh.slotsByDay) << step;
        EXPECT_EQ(kept.linkedIds, fresh.linkedIds) << step;
        EXPECT_EQ(kept.linkedUids, fresh.linkedUids) << step;
    }
};

TEST_F(DerivedReadsTest, KeptReadsEqualAComputationFromScratchAcrossEachKindOfChange) {
    struct Step {
        std::string name;
        std::function<void(AppModel&)> change;
        // Whether the walk over the occurrences is made again.
        bool walksAgain;
    };
    // The steps build on each other, as all of them change the same model. The checks after the
    // loop need the results of each change, so a step cannot be moved or dropped alone.
    const std::vector<Step> steps{
        {"as loaded", [](AppModel&) {}, true},
        {"a state revision: a later done day for the ficus, a link to an own event",
         [](AppModel& model) {
             model.commit(
                 [](GlobalState& state, const std::string& stamp, const std::string& device) {
                     // One day later than the two slots of 12 March, so the latest done slot of
                     // the ficus moves from o-alpha to o-f3.
                     putOccurrence(state, "t-ficus", doneWithTime("o-f3", "2025-03-13", "09:45"),
                                   stamp, device);
                     // Edits the stored occurrence in place, which gives the booking an own event
                     // and a uid without touching its day.
                     Occurrence& booked = state.occurrences.at("o-b2").value.occurrence;
                     booked.eventId = "own-boiler";
                     booked.calendarEventUid = "uid-boiler";
                 });
         },
         true},
        {"a links revision: the boiler's booking linked to a calendar event",
         [](AppModel& model) {
             // No occurrence changes here, only the keys that lead to one. The record has to be
             // rebuilt with the new link while the walk stays as it is.
             model.agendaLinks().editBookingLinks([](BookingLinks& links) {
                 links["o-b2"] = BookingLink{"ev-boiler", "cal-work", std::nullopt, std::nullopt};
             });
         },
         false},
        {"a day change: Sunday, the boiler's appointment passed",
         [](AppModel& model) { model.setTodayOverride(day("2025-03-16")); }, false},
    };

    // Empty at first, so the first step counts as a new walk as soon as the record has one.
    std::shared_ptr<const OccurrenceScan> walked;
    for (const Step& step : steps) {
        step.change(*model);
        const Derived& record = model->derived();
        // Compares the pointers and not the contents: the same object means the walk was taken
        // over. Because `walked` still holds the previous walk, a new one cannot happen to be
        // placed at the same address.
        EXPECT_EQ(record.occurrences != walked, step.walksAgain) << step.name;
        walked = record.occurrences;
        expectDoneReadsAsComputedFromScratch(step.name);
        expectRecordAsBuiltFromScratch(step.name);
    }
    EXPECT_EQ(model->latestDoneSlot("t-ficus")->occurrenceId, "o-f3");
    // Two steps later the link still leads to the booking, although its day has passed: it has no
    // outcome, so it stays among the bookings.
    EXPECT_EQ(model->derived().bookingByEventId.at("ev-boiler").occurrence.id, "o-b2");
    ASSERT_EQ(model->doneSlots(day("2025-03-15")).size(), 1u) << "the passed booking";
    EXPECT_EQ(model->doneSlots(day("2025-03-15"))[0].start, WallTime{10 * 60});
}

TEST_F(DerivedReadsTest, ABookTakenAgainIsWalkedForItsStateAndAnEditBeforeTheWalkIsReadWins) {
    struct Case {
        std::string name;
        std::function<void(AppModel&)> beforeTheAgendaReads;
        CalendarDate boilerBooking;
    };
    const std::vector<Case> cases{
        {"as taken", [](AppModel&) {}, day("2025-03-15")},
        {"the boiler's booking moved first",
         [](AppModel& model) {
             model.commit(
                 [](GlobalState& state, const std::string& stamp, const std::string& device) {
                     putOccurrence(state, "t-boiler", bookedAt("o-b2", "2025-03-20", "10:00"),
                                   stamp, device);
                 });
         },
         day("2025-03-20")},
    };
    for (const Case& taken : cases) {
        // A new model for each case, so nothing derived in the round before can answer for it.
        makeModel();
        // Must run before derived() is first called. The second case commits at this point, so a
        // walk made for the book as it was taken would be out of date when it is read.
        taken.beforeTheAgendaReads(*model);
        const Derived& record = model->derived();
        ASSERT_TRUE(record.occurrences) << taken.name;
        // The walk has to belong to the revision the record was built for. A leftover walk would
        // still say 15 March for the moved booking instead of 20 March.
        EXPECT_EQ(record.occurrences->revision, record.revision) << taken.name;
        EXPECT_EQ(record.bookingByTracker.at("t-boiler").occurrence.appointmentDate,
                  taken.boilerBooking)
            << taken.name;
        expectRecordAsBuiltFromScratch(taken.name);
    }
}

TEST_F(DerivedReadsTest, ALatestDayWithTwoDoneSlotsGivesTheFirstInTheDoneOrder) {
    // Both ficus slots of 12 March qualify. o-alpha is given because it stands first in the done
    // order, not because of when it was put in.
    EXPECT_EQ(model->latestDoneSlot("t-ficus")->occurrenceId, "o-alpha");
    EXPECT_EQ(model->latestDoneSlot("t-ficus")->start, std::nullopt) << "a time that does not read";
    EXPECT_EQ(model->doneSlot("o-o1")->once, true);
    // A missing occurrence id is a valid question and gives no slot.
    EXPECT_FALSE(model->doneSlot(std::nullopt));
}

TEST_F(DerivedReadsTest, TheRecordLetsTheListingBeRenewedInPlaceAfterAnEditOfAFewLines) {
    // Makes a record first. Without one there would be nothing that could hold on to the listing,
    // and the test would show nothing.
    model->derived();
    // A bare pointer on purpose: keeping the shared pointer would add a holder of the listing and
    // change the very condition under test. It is only compared, never followed.
    const Listing* before = model->listing().get();
    // This form of commit names the lines it changes, here the single new occurrence, which is
    // what lets the listing be renewed for those lines alone.
    model->commit(Commit::ScopedBody{
        {"occurrences/o-f4"},
        [](GlobalState& state, const std::string& stamp, const std::string& device) {
            putOccurrence(state, "t-ficus", doneWithTime("o-f4", "2025-03-13", std::nullopt), stamp,
                          device);
        }});
    EXPECT_EQ(model->listing().get(), before) << "no stale record holds the listing";
    // The same address alone could also mean that nothing was renewed. Finding o-f4 shows that the
    // listing took in the edit and that the record reads it.
    EXPECT_EQ(model->derived().done.of("o-f4")->day, day("2025-03-13"));
}

} // namespace
} // namespace norvalle
