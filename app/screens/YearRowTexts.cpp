// The year frieze's row texts.
#include "app/screens/YearRowTexts.hpp"

#include "app/presentation/RhythmTexts.hpp"
#include "app/presentation/UnbrokenText.hpp"
#include "core/agenda/NextLine.hpp"
#include "core/agenda/RhythmLine.hpp"

namespace norvalle {

// Turns an entry's schedule and cycle into the words of its row, and tells whether the next-date
// words count as late. The core's line types choose what to say, and the locale's phrases and
// dates supply the wording. Nothing is kept between calls.
std::string yearSubtitle(const LocaleTexts& texts, const Entry& entry) {
    const Schedule& schedule = entry.tracker().rule.schedule;
    if (schedule.kind() == Schedule::Kind::anchor) {
        const auto& due = entry.cycle().dueDate;
        if (!due)
            return texts.phrases().text("status.needsInput");
        // The year as plain digits: "2026", never "2 026".
        return texts.phrases().sentence("year.dueOn", {texts.dates().shortDayMonthText(*due) + " " +
                                                       std::to_string(due->year())});
    }
    const RhythmLine rhythm = RhythmLine::make(schedule);
    return rhythmText(texts, rhythm.key, rhythm.count);
}

std::string yearNextText(const LocaleTexts& texts, const Entry& entry) {
    const auto line = NextLine::make(entry.cycle(), entry.tracker().rule);
    if (!line)
        return {};
    const Phrases& phrases = texts.phrases();
    const DateTexts& dates = texts.dates();
    const auto filled = [&](std::string_view key, bool withYear) {
        // A line whose key needs a date but has none gives empty text, not a sentence with a hole
        // in it.
        if (!line->date)
            return std::string();
        // The date stays whole on one line where the sentence wraps.
        return phrases.sentence(key, {unbroken(withYear ? dates.shortText(*line->date)
                                                        : dates.shortDayMonthText(*line->date))});
    };
    switch (line->key) {
    case NextLine::Key::planned:
        // Planned and booked dates go through the longer date form; the others show only day and
        // month.
        return filled("status.planned", true);
    case NextLine::Key::booked:
        return filled("year.nextBooked", true);
    case NextLine::Key::lateSince:
        return filled("year.nextLate", false);
    case NextLine::Key::before:
        return filled("year.nextBefore", false);
    case NextLine::Key::from:
        return filled("year.nextFrom", false);
    case NextLine::Key::needsInput:
        return phrases.text("status.needsInput");
    }
    // Reached only if the key holds none of the listed values.
    return {};
}

// A snoozed cycle does not count as late even while its status is overdue.
bool yearNextIsLate(const Cycle& cycle) {
    return cycle.status == Status::overdue && !cycle.snoozed;
}

} // namespace norvalle
