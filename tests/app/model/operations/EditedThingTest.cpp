// Saving an edited thing: its record keeps what a newer version stored, a deletion is
// lifted, the anchor of its schedule follows the due day, and a thing the edit pauses
// or dismisses takes its coming booking event out of the calendar folder.
#include "tests/app/model/calendar/CalendarMirrorFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Moment = BookingFollow::Moment;
using Anchors = std::map<std::string, CalendarDate>;

// Each test starts from one booked thing with two anchors, an event file in the calendar folder
// and an empty undo history. The helpers read the model and the folder afresh at each call, so
// they can be compared before and after a save or an undo.
class EditedThingTest : public CalendarMirrorFixture {
protected:
    std::string occurrenceId;
    const std::optional<JSONValue> newer = JSONValue(JSONValue::Object{{"colour", "red"}});

    // "Dentist", booked on Tuesday 18 March at 14:30, whose record a newer version
    // wrote, with a due anchor and a "renewal" anchor.
    void SetUp() override {
        CalendarMirrorFixture::SetUp();
        makeModel();
        occurrenceId = bookedThing("t-dentist", "Dentist", day("2025-03-18"), "14:30");
        // Written with a plain commit because these values stand for what was stored before the
        // edit. The unknown part is set on the stamped record, outside the Tracker value that the
        // tests edit.
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            state.trackers.at("t-dentist").unknown = newer;
            setAnchor(state, "t-dentist", "due", day("2025-03-30"), stamp, device);
            setAnchor(state, "t-dentist", "renewal", day("2025-05-01"), stamp, device);
        });
        // Clears what the booking left in the history, so the first undo in a test takes back the
        // edit under test.
        undo.removeAll();
    }

    Tracker stored() const { return model->state().trackers.at("t-dentist").value; }

    Anchors anchors() const {
        Anchors found;
        for (const auto& [key, record] : model->state().anchors)
            if (record.value.trackerId == "t-dentist")
                found.emplace(record.value.key, record.value.date);
        return found;
    }

    // Goes from the occurrence through its link to the event. Nullopt also covers a missing link,
    // so a lost link and a lost event both fail the comparison.
    std::optional<Moment> linkedMoment() const {
        const std::optional<BookingLink> found = link(occurrenceId);
        return found ? eventMoment(found->eventId) : std::nullopt;
    }
};

// A due day moves the anchor that the edited schedule names: "renewal" goes to 1 June while "due"
// stays at 30 March. With an anchored schedule and no due day, the "renewal" anchor is removed.
TEST_F(EditedThingTest, TheSavedThingKeepsWhatItDoesNotKnowAndItsAnchorFollowsItsSchedule) {
    const Schedule renewal = Schedule::anchor("renewal", DateDuration::make(1, 0, 0, 0), true);
    const Anchors storedAnchors{{"due", day("2025-03-30")}, {"renewal", day("2025-05-01")}};
    const struct {
        const char* name;
        std::function<void(Tracker&)> edit;
        std::optional<CalendarDate> due;
        Anchors anchors;
        bool eventStays;
    } cases[] = {
        {"a new title", [](Tracker& t) { t.title = "Dentist Dr. Wu"; }, std::nullopt, storedAnchors,
         true},
        {"a due day", [](Tracker&) {}, day("2025-04-01"),
         Anchors{{"due", day("2025-04-01")}, {"renewal", day("2025-05-01")}}, true},
        {"an anchored schedule with a due day", [&](Tracker& t) { t.rule.schedule = renewal; },
         day("2025-06-01"), Anchors{{"due", day("2025-03-30")}, {"renewal", day("2025-06-01")}},
         true},
        {"an anchored schedule without a due day", [&](Tracker& t) { t.rule.schedule = renewal; },
         std::nullopt, Anchors{{"due", day("2025-03-30")}}, true},
        {"paused", [](Tracker& t) { t.state = TrackerState::paused; }, std::nullopt, storedAnchors,
         false},
        {"dismissed", [](Tracker& t) { t.state = TrackerState::dismissed; }, std::nullopt,
         storedAnchors, false},
    };
    // The cases share one model, so each has to end where it began; the undo at the end of a pass
    // is both a check and the reset.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GlobalState before = model->state();
        Tracker edited = stored();
        c.edit(edited);

        model->commitTracker(edited, c.due);
        EXPECT_EQ(stored(), edited);
        EXPECT_EQ(model->state().trackers.at("t-dentist").unknown, newer);
        EXPECT_EQ(anchors(), c.anchors);
        EXPECT_EQ(eventFiles(), c.eventStays ? 1 : 0);
        EXPECT_EQ(link(occurrenceId).has_value(), c.eventStays);

        ASSERT_TRUE(undo.undo());
        EXPECT_EQ(stored(), before.trackers.at("t-dentist").value);
        EXPECT_EQ(model->state().trackers.at("t-dentist").unknown, newer);
        EXPECT_EQ(anchors(), storedAnchors);
        // After "paused" and "dismissed" the link and event were gone, so this shows the undo put
        // both back at the booked time.
        EXPECT_EQ(linkedMoment(), (Moment{day("2025-03-18"), "14:30"}));
        EXPECT_EQ(eventFiles(), 1);
        // Drops the redo step that the undo left behind before the next case.
        undo.removeAll();
    }
}

// The copy is taken while the thing still exists, as an editor would hold it. Erasing the record
// and adding a tombstone then stands for a deletion synced from another device.
TEST_F(EditedThingTest, SavingAThingDeletedElsewhereBringsItBack) {
    const Tracker edited = stored();
    model->commit([](GlobalState& state, const std::string&, const std::string&) {
        state.trackers.erase("t-dentist");
        state.tombstones.insert_or_assign("trackers/t-dentist",
                                          Tombstone{"2025-03-14T09:00:00.000Z", "mac-other"});
    });
    model->change([&] { model->commitTracker(edited, std::nullopt); });
    EXPECT_EQ(stored(), edited);
    EXPECT_FALSE(model->state().tombstones.contains("trackers/t-dentist"));
    EXPECT_EQ(eventFiles(), 1);
    // One undo has to reverse both halves of the save: the record goes and the tombstone returns.
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(model->state().trackers.contains("t-dentist"));
    EXPECT_TRUE(model->state().tombstones.contains("trackers/t-dentist"));
}

} // namespace
} // namespace norvalle
