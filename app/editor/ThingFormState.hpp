#pragma once

// The thing form without its widgets: the answers of a new or an existing thing, the
// questions they call for, the draft the engine previews, the assistant's guesses, and
// the writes (save, edits before sharing, delete), all through the model. Nothing
// derived is kept: every read works from the answers as they stand.

#include "app/editor/FormAnswers.hpp"
#include "app/editor/FormRules.hpp"
#include "app/editor/TrackerTemplate.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/planners/DateQuestion.hpp"
#include "core/planners/ProposedAnswers.hpp"
#include "core/planners/Recipient.hpp"
#include "core/planners/ThingDraft.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

class AppModel;

class ThingFormState final {
public:
    // What the form edits: a new thing, from a template or a typed title, for someone,
    // or an existing thing.
    struct Origin {
        std::optional<Tracker> existing;
        std::optional<TrackerTemplate> base;
        std::string initialTitle;
        std::optional<std::string> initialCategory;
        std::optional<Recipient> preset;

        static Origin newThing(std::optional<TrackerTemplate> base, std::string initialTitle,
                               std::optional<std::string> initialCategory,
                               std::optional<Recipient> preset) {
            return {std::nullopt, std::move(base), std::move(initialTitle),
                    std::move(initialCategory), std::move(preset)};
        }
        static Origin edit(Tracker tracker) { return {std::move(tracker), {}, {}, {}, {}}; }
    };

    struct CatalogNote {
        std::string text;
        std::optional<std::string> image;
    };

    // The model, texts and rules must outlive the form.
    ThingFormState(AppModel& model, const LocaleTexts& texts, const FormRules& rules, Origin origin,
                   std::optional<ProposedAnswers> proposed = std::nullopt);
    ThingFormState(const ThingFormState&) = delete;
    ThingFormState& operator=(const ThingFormState&) = delete;

    // Called after every change of the answers, in the order added.
    void onChange(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

    AppModel& model() const { return model_; }
    const LocaleTexts& texts() const { return texts_; }
    const FormRules& rules() const { return rules_; }
    const Origin& origin() const { return origin_; }

    // Fills the answers from the origin (and the proposal): run once per form, when it
    // is first shown; a later run would drop what the user typed.
    void open();
    bool isOpened() const { return opened_; }

    const FormAnswers& answers() const { return answers_; }
    // Changes the answers and tells the listeners when they differ. A thing that stops
    // coming back while the way is a last time asks for a due date within a span again.
    void edit(const std::function<void(FormAnswers&)>& change);

    const FormGuesses& guesses() const { return guesses_; }
    // The answers came from the assistant.
    bool isAssisted() const { return isAssisted_; }

    // The thing as the model holds it now (the origin's copy when the model no longer
    // lists it); none for a new thing.
    std::optional<Tracker> tracker() const;
    bool isNew() const { return !origin_.existing; }
    // Not a ready-made thing of the catalogue.
    bool isOwn() const;
    // A new thing started from a ready-made thing.
    bool isNewSuggestion() const { return isNew() && !isOwn(); }
    std::optional<CalendarDate> lastDone() const;
    std::optional<Rule> baseRule() const;
    // The interval the how-often answer stands for; a free count is held to 1 ... 999.
    DateDuration everyDuration() const;
    // The answer of the date question as the current way gives it.
    DateAnswer dateAnswer() const;
    ThingAnswers thingAnswers() const;
    DateQuestion dateQuestion() const;

    ThingDraft draft() const;
    // The engine input of the draft thing: a new thing without history, an existing
    // one with its recorded history and, when the draft has a last time, that last
    // time applied.
    EngineInput draftInput(const ThingDraft& draft) const;
    std::vector<FormStep> steps(const ThingDraft& draft) const;
    // Whether every day the draft would store is one the book can read back.
    static bool isWithinStoredRange(const ThingDraft& draft);
    // A title (unless a new suggestion), a first name for a new contact, and a draft
    // whose days can be stored.
    bool canSave() const;
    std::optional<FormField> focusTarget() const;
    bool isChosen(const std::string& id) const;
    std::optional<CatalogNote> catalogNote() const;
    // The sentence of what the engine makes of the draft; none without a due day, on a
    // refusal, or for a paused, booked, ended, dismissed or incomplete thing.
    std::optional<std::string> previewSentence(const ThingDraft& draft) const;
    // The waiting times offered: the rules' choices, with the current one added and
    // the whole sorted when it is not among them.
    std::vector<std::int64_t> waitChoices() const;
    // The group a new contact joins on saving: the preset group of a new thing, when
    // it still exists. Its shown name.
    std::optional<std::string> joinedGroupName() const;

    // Each true while its answer still equals the assistant's guess.
    bool titleIsGuess() const;
    bool categoryIsGuess() const;
    bool comesBackIsGuess() const;
    bool everyIsGuess() const;
    bool modeIsGuess() const;
    bool personIsGuess() const;
    bool dateIsGuess() const;
    bool hasGuesses() const;

    // Adds a new thing, or writes the edited one (with its last time, as one change).
    // The caller closes the form afterwards.
    void save();
    // Writes the open edits of an existing thing when they change anything, with a
    // toast; nothing for a new thing.
    void saveEdits();
    void deleteThing();
    // Writes the edits and opens the share question of the thing.
    void share();

    // The opening steps, public for the tests.
    void load(const Tracker& tracker);
    void prepare();
    void apply(const ProposedAnswers& proposed, const std::optional<Recipient>& preset);
    void setRhythm(const DateDuration& duration);

private:
    void tellChange();
    std::optional<CalendarDate> dueOfEntry(const std::string& trackerId) const;
    // The edited thing with the answers written in; `keepStored` keeps an empty title
    // and the stored person for a new contact (the edits before sharing).
    Tracker editedTracker(const Tracker& stored, const ThingDraft& draft, bool keepStored) const;
    // The draft's last time when it is not the one the thing already has.
    std::optional<CalendarDate> newLastTime(const ThingDraft& draft) const;
    void saveNew();
    void saveExisting(const Tracker& stored);
    ProposedAnswers adjusted(ProposedAnswers proposed) const;

    AppModel& model_;
    const LocaleTexts& texts_;
    const FormRules& rules_;
    Origin origin_;
    std::optional<ProposedAnswers> proposed_;
    FormAnswers answers_;
    FormGuesses guesses_;
    bool isAssisted_ = false;
    bool opened_ = false;
    std::vector<std::function<void()>> listeners_;
};

} // namespace norvalle
