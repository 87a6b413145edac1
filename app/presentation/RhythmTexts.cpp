/*
 * Words a schedule's rhythm in two steps: the schedule is reduced to a key and a count, which then
 * select a phrase. Whether it repeats is decided first, since only a repeating schedule gets the
 * symbol and rhythm words.
 */
#include "app/presentation/RhythmTexts.hpp"

namespace norvalle {

std::string comingBackText(const LocaleTexts& texts, const ComingBack& comingBack) {
    if (comingBack.toTheDay) {
        return texts.dates().shortDayMonthText(comingBack.date);
    }
    return texts.dates().shortMonthYearText(comingBack.date);
}

std::string rhythmText(const LocaleTexts& texts, RhythmLine::Key key,
                       std::optional<std::int64_t> count) {
    const Phrases& phrases = texts.phrases();
    // A missing count reads as 1, which makes countPhrase take the singular text: years without a
    // count gives "rhythm.years.exactlyOne".
    const std::int64_t n = count.value_or(1);
    switch (key) {
    case RhythmLine::Key::years:
        return phrases.countPhrase("rhythm.years", n);
    case RhythmLine::Key::months:
        return phrases.countPhrase("rhythm.months", n);
    case RhythmLine::Key::weeks:
        return phrases.countPhrase("rhythm.weeks", n);
    case RhythmLine::Key::days:
        return phrases.countPhrase("rhythm.days", n);
    case RhythmLine::Key::once:
        return phrases.text("rhythm.once");
    // The day keys carry no date into this text, so all three share the renewal words.
    case RhythmLine::Key::renew:
    case RhythmLine::Key::dueOn:
    case RhythmLine::Key::missing:
        return phrases.text("rhythm.renew");
    }
    return {};
}

bool repeats(const Schedule& schedule) {
    switch (schedule.kind()) {
    case Schedule::Kind::interval:
    case Schedule::Kind::seasonal:
        return true;
    case Schedule::Kind::anchor:
        // An anchor is the one kind whose answer depends on its contents: without renewal it ends
        // after its day, like a single occurrence.
        return schedule.asAnchor()->renew;
    case Schedule::Kind::once:
        return false;
    }
    return false;
}

std::optional<RhythmLineText> rhythmLineText(const LocaleTexts& texts, const Schedule& schedule,
                                             const std::optional<std::string>& extra) {
    if (!repeats(schedule)) {
        if (!extra) {
            return std::nullopt;
        }
        // With no symbol drawn in front, the extra text stands alone, without the leading blank or
        // the dot.
        return RhythmLineText{std::nullopt, *extra};
    }
    const RhythmLine line = RhythmLine::make(schedule);
    // The blank separates the words from the symbol drawn before them: every 2 weeks with the
    // extra "Ana" gives " Every 2 weeks · Ana".
    std::string text = " " + rhythmText(texts, line.key, line.count);
    if (extra) {
        text += " \u00b7 " + *extra;
    }
    return RhythmLineText{"repeat", std::move(text)};
}

} // namespace norvalle
