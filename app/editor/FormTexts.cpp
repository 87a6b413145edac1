/*
 * Turns the form's values and state into the words shown, with the wording taken from Phrases. The
 * first functions need only a value and the texts; the later ones ask a ThingFormState what is
 * being edited, and only read it.
 */
#include "app/editor/FormTexts.hpp"

#include "app/editor/ThingFormState.hpp"
#include "app/presentation/BuiltInGroupName.hpp"
#include "app/presentation/RhythmTexts.hpp"
#include "core/agenda/RhythmLine.hpp"

namespace norvalle {

std::string waitText(const Phrases& phrases, std::int64_t days) {
    // Tested first: 365 divides by neither 30 nor 7 and would read as 365 days.
    if (days == 365)
        return phrases.text("add.waitYear");
    // Months go before weeks, so 210 days read as 7 months, not 30 weeks. 0 divides by both and is
    // left to the days.
    if (days != 0 && days % 30 == 0)
        return phrases.countPhrase("add.waitMonths", days / 30);
    if (days == 0 || days % 7 != 0)
        return phrases.countPhrase("add.waitDays", days);
    return phrases.countPhrase("add.waitWeeks", days / 7);
}

std::string spanText(const Phrases& phrases, const DateDuration& span) {
    // The largest part set decides alone: 1 year and 6 months reads as 1 year.
    if (span.years >= 1)
        return phrases.countPhrase("add.spanYears", span.years);
    if (span.months >= 1)
        return phrases.countPhrase("add.spanMonths", span.months);
    return phrases.countPhrase("add.spanWeeks", span.weeks);
}

std::string seasonText(const LocaleTexts& texts, MonthDay start, MonthDay end) {
    // A leap year carries the days; the text names no year.
    const auto dayText = [&](MonthDay day) {
        return texts.dates().longDayMonthText(
            CalendarDate::fromComponents(2000, day.month, day.day));
    };
    return texts.phrases().sentence("add.season", {dayText(start), dayText(end)});
}

std::string unitText(const Phrases& phrases, FormUnit unit) {
    switch (unit) {
    case FormUnit::days:
        return phrases.text("add.unitDays");
    case FormUnit::weeks:
        return phrases.text("add.unitWeeks");
    case FormUnit::months:
        return phrases.text("add.unitMonths");
    case FormUnit::years:
        // Leaves the switch so that every path ends in a return.
        break;
    }
    return phrases.text("add.unitYears");
}

std::string rhythmChoiceText(const LocaleTexts& texts, const DateDuration& every) {
    const RhythmLine line = RhythmLine::make(every);
    return rhythmText(texts, line.key, line.count);
}

std::string groupName(const ContactGroup& group, const Phrases& phrases) {
    // A name of the group's own wins; the built-in name is looked up by id only without one.
    return group.name ? *group.name : builtInGroupName(group.id, phrases);
}

std::string headingText(const ThingFormState& form) {
    const Phrases& phrases = form.texts().phrases();
    if (!form.isNew())
        return phrases.text("edit.title");
    // base is read unchecked here, so isNewSuggestion must hold only when there is one.
    if (form.isNewSuggestion())
        return form.origin().base->title;
    return phrases.text("add.newTitle");
}

AssistTitle assistTitle(const ThingFormState& form, bool tookOffer) {
    const Phrases& phrases = form.texts().phrases();
    const bool guesses = form.hasGuesses();
    // base is tested before its title is read; without an offer taken, the general texts below
    // serve.
    if (form.isNew() && form.origin().base && tookOffer) {
        std::string text = phrases.sentence("add.assistRecognized", {form.origin().base->title});
        if (guesses)
            text += " " + phrases.text("add.assistCheckGuesses");
        return {text, guesses};
    }
    if (guesses)
        return {phrases.text("add.assistDoneGuesses"), true};
    return {phrases.text("add.assistDone"), false};
}

std::string deleteConfirmTitle(const ThingFormState& form) {
    const auto thing = form.tracker();
    // With no tracker the question is asked with an empty title.
    return form.texts().phrases().sentence("edit.deleteConfirm", {thing ? thing->title : ""});
}

std::string newContactGroupHint(const ThingFormState& form) {
    const auto name = form.joinedGroupName();
    // Empty when the form gives no joined group.
    return name ? form.texts().phrases().sentence("add.newContactGroup", {*name}) : std::string();
}

} // namespace norvalle
