#pragma once

// The words of the thing form: waiting times, spans, the season, units, the usual
// rhythms, group names, and the sentences made from the form's state.

#include "app/editor/FormAnswers.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "core/calendar/MonthDay.hpp"
#include "core/records/ContactGroup.hpp"

#include <cstdint>
#include <string>

namespace norvalle {

class ThingFormState;

// A year for 365, months for a multiple of 30, else weeks for a multiple of 7, else
// days; no waiting time reads as days ("0 days"), never as months.
std::string waitText(const Phrases& phrases, std::int64_t days);
// The years of a span when it has some, else its months, else its weeks; one of them
// reads in the singular.
std::string spanText(const Phrases& phrases, const DateDuration& span);
// "From 1 March to 30 April": the days without a year, so that 29 February stays itself.
std::string seasonText(const LocaleTexts& texts, MonthDay start, MonthDay end);
std::string unitText(const Phrases& phrases, FormUnit unit);
// The words of a usual rhythm: "Every 2 weeks", "Every year".
std::string rhythmChoiceText(const LocaleTexts& texts, const DateDuration& every);
// The group's own name, else the built-in group's.
std::string groupName(const ContactGroup& group, const Phrases& phrases);

// What the form does: "edit.title", a new suggestion's title, or "add.newTitle".
std::string headingText(const ThingFormState& form);
// The assistant banner's line; `tookOffer`: the form shows a recognised ready-made
// thing the user may leave. The warning mark is not in the text.
struct AssistTitle {
    std::string text;
    bool warns = false;
};
AssistTitle assistTitle(const ThingFormState& form, bool tookOffer);
// The delete confirmation's title, with the thing's title.
std::string deleteConfirmTitle(const ThingFormState& form);
// The line under the new-contact fields: the group the new contact joins; empty when
// it joins none.
std::string newContactGroupHint(const ThingFormState& form);

} // namespace norvalle
