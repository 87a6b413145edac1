/*
 * Builds the applier with everything it reports to and lets tests read each outcome from memory.
 * An action goes from the applier through the commit to the owner's state; the commit's write hook
 * passes the earlier state and changed keys to the change wrapper, which hands finished steps to a
 * plain vector. Tests must let SetUp run before they use the applier or the wrapper, which are
 * null until then. Helpers make things and occurrences and put them into the state without going
 * through the applier.
 */
#pragma once

// Applying actions over a real book: the commit fixture with a change wrapper whose
// steps are kept, a toast shelf on a virtual clock, English texts and a host in memory.

#include "app/model/state/ActionApplier.hpp"
#include "core/records/RecordEdits.hpp"
#include "tests/app/model/state/CommitFixture.hpp"
#include "tests/app/model/state/FakeActionHost.hpp"
#include "tests/support/FakeAppActivity.hpp"
#include "tests/support/TestTexts.hpp"
#include "tests/support/VirtualClock.hpp"

namespace norvalle {

class ActionFixture : public CommitFixture {
public:
    // 14 March 2025, 09:26:53 UTC. The clock and the activity stand before the shelf that is built
    // with them.
    VirtualClock clock{std::chrono::system_clock::from_time_t(1'741'944'413)};
    FakeAppActivity activity{true};
    int toastWrites = 0;
    ToastShelf toasts{clock, activity, [this] { ++toastWrites; }};
    std::vector<ChangeWrapper::Step> steps;
    std::unique_ptr<ChangeWrapper> changes;
    FakeActionHost host{owner};
    // Declared last and so destroyed first, before the wrapper and the host it was built with.
    std::unique_ptr<ActionApplier> applier;

    void SetUp() override {
        CommitFixture::SetUp();
        changes = std::make_unique<ChangeWrapper>(
            owner, toasts, [this](ChangeWrapper::Step step) { steps.push_back(std::move(step)); },
            [](const std::vector<std::string>&) {});
        // Links the commit to the wrapper: without this hook the wrapper would not learn which
        // lines were written, and no step could be made from them.
        written = [this](const GlobalState& before, const LineKeys& changed) {
            changes->noteWrite(before, changed);
        };
        host.toasts = &toasts;
        applier = std::make_unique<ActionApplier>(owner, *commit, *changes, englishTexts(), host,
                                                  BookingEvents::Timing{"09:00", 60});
    }

    static CalendarDate day(const char* text) { return CalendarDate::parse(text); }

    static Tracker thing(const char* id, const char* title, Schedule schedule,
                         Mode mode = Mode::task) {
        Tracker tracker;
        tracker.id = id;
        tracker.title = title;
        tracker.category = "home";
        tracker.startDate = day("2025-01-01");
        tracker.rule.schedule = std::move(schedule);
        tracker.rule.mode = mode;
        return tracker;
    }

    static Occurrence doneOn(const char* id, const char* completed,
                             std::optional<const char*> appointment = std::nullopt) {
        Occurrence occurrence;
        occurrence.id = id;
        occurrence.outcome = Outcome::done;
        occurrence.completedOn = day(completed);
        if (appointment)
            occurrence.appointmentDate = day(*appointment);
        return occurrence;
    }

    // Stores the thing and its occurrences as a sync would have left them.
    void store(const Tracker& tracker, const std::vector<Occurrence>& occurrences = {}) {
        // Storing a thing again replaces it, which lets a test override what its SetUp seeded.
        owner.current.trackers.insert_or_assign(
            tracker.id, Stamped<Tracker>(tracker, "2025-03-01T08:00:00.000Z", "mac-other"));
        setOccurrences(owner.current, tracker.id, occurrences, "2025-03-01T08:00:00.000Z",
                       "mac-other");
    }

    // The thing's open occurrence; new identifiers are random, so not found by position.
    Occurrence openOccurrence(const std::string& trackerId) const {
        for (const Occurrence& occurrence : ThingIndex(owner.current).occurrences(trackerId))
            if (occurrence.isOpen())
                return occurrence;
        // Fails the test but does not stop it, so an empty occurrence is returned for the caller
        // to go on with.
        ADD_FAILURE() << "no open occurrence of " << trackerId;
        return {};
    }

    std::string toastMessage() const { return toasts.toast() ? toasts.toast()->message : ""; }
};

} // namespace norvalle
