/*
 * Sets up what the thing form tests share: a model with an undo manager, the shipped rules and
 * categories, and short ways to build things and open forms on them. A test usually stores things
 * through a commit, opens a form from an origin, acts on it, then reads the model's state back.
 * Forms come in two sorts, the widget and the bare state behind it, and both work on the same
 * model and rules. Both refer to objects the fixture owns, so they must not outlive it.
 */
#pragma once

// A real model over a book in a temporary folder (today is Friday 14 March 2025, unless
// a test moves it), the shipped form rules, English texts, an undo manager, and forms
// opened on it.

#include "app/editor/ThingForm.hpp"
#include "app/editor/ThingFormState.hpp"
#include "app/model/operations/ThingEdits.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "core/records/RecordEdits.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/presentation/TestApplication.hpp"

namespace norvalle {

class ThingFormFixture : public AppModelFixture {
public:
    UndoManager undo;
    const FormRules rules = FormRules::load(NORVALLE_RESOURCE_DIR);
    std::unique_ptr<CategoryStyles> styles;
    std::unique_ptr<Symbols> symbols;

    // The application comes first because Qt needs it before any widget or pixmap is made. The
    // model exists only after makeModel, so the undo manager can't be attached earlier.
    void SetUp() override {
        testing::application();
        AppModelFixture::SetUp();
        makeModel();
        model->attachUndoManager(&undo);
        styles = std::make_unique<CategoryStyles>(
            loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) /
                                   "categories.json"),
            englishTexts().phrases());
        symbols = std::make_unique<Symbols>(NORVALLE_RESOURCE_DIR);
    }

    // Texts, styles and symbols are passed as plain pointers and stay the fixture's. The look is
    // new on each call, so changing the scheme of one environment leaves the others as they were.
    ViewEnvironment environment(TextSize size = TextSize::large) const {
        return {&englishTexts(), styles.get(), symbols.get(),
                std::make_shared<Look>(ColorScheme::light, TypeScale::fromDesktop(size))};
    }

    // The form widget, with the count of its closings.
    std::unique_ptr<ThingForm> widget(ThingFormState::Origin origin, int* done = nullptr,
                                      std::optional<ProposedAnswers> proposed = std::nullopt,
                                      ThingForm::Actions actions = {}) {
        // Replaces an onDone given in the actions. The counter is held by address and must live as
        // long as the form can still close.
        if (done)
            actions.onDone = [done] { ++*done; };
        return std::make_unique<ThingForm>(*model, environment(), rules, std::move(origin),
                                           std::move(proposed), std::move(actions));
    }
    // An own thing starts from no template, so only the title is set.
    static ThingFormState::Origin ownOrigin(std::string title = "") {
        return ThingFormState::Origin::newThing(std::nullopt, std::move(title), std::nullopt,
                                                std::nullopt);
    }

    static CalendarDate day(const char* text) { return CalendarDate::parse(text); }
    // The arguments of make are years, months, weeks and days, so months(6) is make(0, 6, 0, 0).
    static DateDuration months(std::int64_t n) { return DateDuration::make(0, n, 0, 0); }
    static DateDuration weeks(std::int64_t n) { return DateDuration::make(0, 0, n, 0); }
    static DateDuration years(std::int64_t n) { return DateDuration::make(n, 0, 0, 0); }

    // An opened form.
    std::unique_ptr<ThingFormState> form(ThingFormState::Origin origin,
                                         std::optional<ProposedAnswers> proposed = std::nullopt) {
        auto made = std::make_unique<ThingFormState>(*model, englishTexts(), rules,
                                                     std::move(origin), std::move(proposed));
        // Opened here, so callers get a state that is ready for answers.
        made->open();
        return made;
    }
    std::unique_ptr<ThingFormState> newOwn(std::string title = "Water the ficus") {
        return form(ThingFormState::Origin::newThing(std::nullopt, std::move(title), std::nullopt,
                                                     std::nullopt));
    }
    std::unique_ptr<ThingFormState> newFrom(const TrackerTemplate& base,
                                            std::optional<Recipient> preset = std::nullopt,
                                            std::optional<ProposedAnswers> proposed = {}) {
        // The title is left empty because the form starts from a template.
        return form(ThingFormState::Origin::newThing(base, "", std::nullopt, std::move(preset)),
                    std::move(proposed));
    }
    std::unique_ptr<ThingFormState> editing(const std::string& trackerId) {
        // The thing must already be stored, since its entry is used without a check. The form
        // starts from the thing as it stands in the model at this moment.
        return form(ThingFormState::Origin::edit(model->entry(trackerId)->tracker()));
    }

    // A ready-made dentist check every six months, to book.
    static TrackerTemplate dentist() {
        return {"dentist",
                "dentist",
                "Dentist check-up",
                "health",
                Rule{Schedule::interval(months(6)), Mode::appointment, 21},
                std::nullopt,
                std::nullopt};
    }

    static Tracker thing(const char* id, const char* title, Schedule schedule,
                         Mode mode = Mode::task, std::int64_t waitDays = 0) {
        // The shared helper takes no waiting time, so it is set on the rule afterwards; by default
        // it is 0 days.
        Tracker tracker = ActionFixture::thing(id, title, std::move(schedule), mode);
        tracker.rule.typicalWaitDays = waitDays;
        return tracker;
    }

    // Stores a thing, its history and anchors in one commit.
    void store(const Tracker& tracker, const std::vector<Occurrence>& occurrences = {},
               const std::map<std::string, CalendarDate>& anchors = {}) {
        // The thing, its occurrences and its anchors share one stamp and device, and no reader
        // sees the thing without its history. Storing an id again replaces the thing.
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            state.trackers.insert_or_assign(tracker.id, Stamped<Tracker>(tracker, stamp, device));
            setOccurrences(state, tracker.id, occurrences, stamp, device);
            for (const auto& [key, date] : anchors)
                setAnchor(state, tracker.id, key, date, stamp, device);
        });
    }

    std::vector<Occurrence> occurrences(const std::string& trackerId) const {
        // The index is built anew from the current state on each call, so the result includes
        // commits made since the last one.
        return ThingIndex(model->state()).occurrences(trackerId);
    }

    // The things stored other than those given.
    std::vector<Tracker> addedThings() const {
        // Copies each tracker in the state without its stamp and device, including those a test
        // stored itself.
        std::vector<Tracker> things;
        for (const auto& [id, stamped] : model->state().trackers)
            things.push_back(stamped.value);
        return things;
    }
};

} // namespace norvalle
