/*
 * Turns a status line's key, day and time into one localised sentence. Most keys go through one of
 * two helpers, which choose between a dated and an undated format, so that a missing day never
 * leaves a gap in the sentence; the others are plain lookups.
 */
#include "app/presentation/StatusTexts.hpp"

namespace norvalle {
namespace {

// A format naming the day with the day's text, or the day-less key without a day.
std::string dayPhrase(const Phrases& phrases, const char* key, const char* undatedKey,
                      const std::optional<std::string>& dayText) {
    // The undated key is a whole sentence of its own, with no place to fill.
    if (!dayText) {
        return phrases.text(undatedKey);
    }
    return phrases.sentence(key, {*dayText});
}

// The two-text form when the line has a time, else the one-text form with the day.
std::string dayAndTimePhrase(const LocaleTexts& texts, const StatusLine& line, const char* key,
                             const char* timedKey, const char* undatedKey) {
    // The day is checked before the time, so a time without a day is dropped and the undated text
    // shows.
    if (!line.date) {
        return texts.phrases().text(undatedKey);
    }
    const std::string day = texts.dates().shortText(*line.date);
    if (line.time) {
        // The order matters: the day fills %1 and the time %2 in the timed format.
        return texts.phrases().sentence(timedKey, {day, texts.dates().timeText(*line.time)});
    }
    return texts.phrases().sentence(key, {day});
}

} // namespace

std::string statusLineText(const LocaleTexts& texts, const StatusLine& line) {
    using Key = StatusLine::Key;
    const Phrases& phrases = texts.phrases();
    // Takes a pointer to one of the DateTexts methods, so each case below picks how precisely its
    // day is written, and the check for a missing day stays in one place.
    const auto dayText = [&](auto write) -> std::optional<std::string> {
        return line.date ? std::optional((texts.dates().*write)(*line.date)) : std::nullopt;
    };
    switch (line.key) {
    case Key::planned:
        // Without a day, planned shares its text with the two scheduled keys; there is no undated
        // text of its own.
        return dayAndTimePhrase(texts, line, "status.planned", "status.plannedAt",
                                "status.scheduledUndated");
    case Key::snoozed:
        return dayPhrase(phrases, "status.snoozed", "status.snoozedUndated",
                         dayText(&DateTexts::shortDayMonthText));
    case Key::scheduledDay:
        return dayPhrase(phrases, "status.scheduledDay", "status.scheduledUndated",
                         dayText(&DateTexts::shortDayMonthText));
    case Key::scheduled:
        // Written with month and year only, unlike scheduledDay, which names the day itself: a day
        // in March shows here just as that month.
        return dayPhrase(phrases, "status.scheduled", "status.scheduledUndated",
                         dayText(&DateTexts::monthYearText));
    case Key::toBook:
        return phrases.text("status.toBook");
    case Key::toDo:
        return phrases.text("status.toDo");
    case Key::overdue:
        return dayPhrase(phrases, "status.overdue", "status.overdueUndated",
                         dayText(&DateTexts::shortDayMonthText));
    case Key::booked:
        return dayAndTimePhrase(texts, line, "status.booked", "status.bookedAt",
                                "status.bookedUndated");
    case Key::needsInput:
        return phrases.text("status.needsInput");
    case Key::ended:
        return phrases.text("status.ended");
    case Key::paused:
        return phrases.text("status.paused");
    // A dismissed thing has no status words, so callers get an empty text and not a key.
    case Key::dismissed:
        return {};
    }
    return {};
}

// The cycle and its rule decide the key, day and time in StatusLine::make; only the wording
// happens here.
std::string statusText(const LocaleTexts& texts, const Cycle& cycle, const Rule& rule) {
    return statusLineText(texts, StatusLine::make(cycle, rule));
}

} // namespace norvalle
