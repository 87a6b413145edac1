/*
 * Builds the sentences of the panel's cards and completions from phrases, dates and the model's
 * listing. Days, times and counts are kept on one line in two ways: made unbreakable before they
 * are put into a phrase, or, where the sentence is composed elsewhere, found in the finished text
 * and replaced there. The functions that take the model choose their line by the thing's place in
 * the listing or by the current view, and return nothing when there is no line to show.
 */
#include "app/pile/PileTexts.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/CardTexts.hpp"
#include "app/presentation/DateTexts.hpp"
#include "app/presentation/RhythmTexts.hpp"
#include "app/presentation/StatusTexts.hpp"
#include "app/presentation/UnbrokenText.hpp"
#include "core/agenda/ComingBack.hpp"

#include <algorithm>

namespace norvalle::PileTexts {
namespace {

std::string daysLeft(const LocaleTexts& texts, std::int64_t days) {
    return numbersUnbroken(texts.phrases().countPhrase("card.daysLeft", days));
}

// `text` with `part`, where it holds it, kept on one line.
void keepWhole(std::string& text, const std::string& part) {
    // An empty part is found at every position and replaced by nothing, so the loop below would
    // never move on.
    if (part.empty()) {
        return;
    }
    const std::string whole = unbroken(part);
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.replace(at, part.size(), whole);
        // Going on after the replacement ends the loop even when the part has no space and its
        // unbroken form is the same text.
        at += whole.size();
    }
}

// `text` with `time`, where it holds it, kept on one line with the word before it, so
// that "at 8:45 AM" and "à 08:45" move to the next line together.
void keepTimeWhole(std::string& text, const std::string& time) {
    keepWhole(text, time);
    // The first pass has already replaced the time, so the text now holds only this form of it.
    const std::string whole = unbroken(time);
    if (whole.empty()) {
        return;
    }
    const std::string noBreak = "\u00a0";
    for (auto at = text.find(whole); at != std::string::npos; at = text.find(whole, at)) {
        // A time at the very start, or after anything but a plain space, has no word to be tied
        // to.
        if (at > 0 && text[at - 1] == ' ') {
            text.replace(at - 1, 1, noBreak);
            // The no-break space is longer than the plain one, two bytes for one in UTF-8, so the
            // time moves right. In "at 8:45" it moves from index 3 to 4, and the search must go on
            // from there.
            at += noBreak.size() - 1;
        }
        at += whole.size();
    }
}

} // namespace

std::string targetText(const LocaleTexts& texts, const CardLines::Target& target) {
    const Phrases& phrases = texts.phrases();
    const std::string day = unbroken(texts.dates().shortText(target.date));
    // Named apart from "Late since", which the card's chip says of the last day to act:
    // for a thing booked by appointment that day comes before the due day.
    if (target.key == CardLines::Target::Key::since) {
        return phrases.sentence("card.deadlinePassed", {day});
    }
    // Counts of 0 and 1 have phrases of their own. Any other is written out beside the day, so 5
    // gives the day and "card.daysLeft" filled with 5.
    const std::int64_t left = target.daysLeft.value_or(0);
    if (left == 0) {
        return phrases.text("card.deadlineToday");
    }
    if (left == 1) {
        return phrases.sentence("card.deadlineTomorrow", {day});
    }
    return phrases.sentence("card.deadline", {day, daysLeft(texts, left)});
}

std::string callText(const LocaleTexts& texts, const CardLines::Call& call) {
    const Phrases& phrases = texts.phrases();
    switch (call.key) {
    case CardLines::Call::Key::now:
        return phrases.text("card.callNow");
    case CardLines::Call::Key::today:
        return phrases.text("card.callToday");
    // The only key that needs a day and a count, both worked out after the switch.
    case CardLines::Call::Key::by:
        break;
    }
    const std::string day =
        call.date ? unbroken(texts.dates().shortText(*call.date)) : std::string();
    // A call due today has its own key above, so only 1 is singled out here.
    const std::int64_t left = call.daysLeft.value_or(0);
    if (left == 1) {
        return phrases.sentence("card.callByTomorrow", {day});
    }
    return phrases.sentence("card.callBy", {day, daysLeft(texts, left)});
}

std::string callWhyText(const LocaleTexts& texts, const CardLines::Call& call) {
    const std::string wait = numbersUnbroken(waitTimeText(texts, call.waitDays));
    // The late wording names a day, so without a date even a call due now gets the plain sentence
    // about the wait.
    if (call.key == CardLines::Call::Key::now && call.date) {
        return texts.phrases().sentence(
            "card.callWhyNow", {wait, unbroken(texts.dates().longDayMonthText(*call.date))});
    }
    return texts.phrases().sentence("card.callWhyWait", {wait});
}

std::string doneLineText(const LocaleTexts& texts, const PanelViews::DoneItem& item) {
    // The mode matters only for a presumed completion; a confirmed one reads the same for every
    // thing.
    const std::string_view key = !item.isPresumed ? "pile.doneOn"
                                 : item.entry.tracker().rule.mode == Mode::task
                                     ? "pile.presumedDoneOnTask"
                                     : "pile.presumedDoneOn";
    return texts.phrases().sentence(key, {unbroken(texts.dates().shortText(item.day))});
}

std::optional<SymbolLine> doneNextLine(const AppModel& model, const LocaleTexts& texts,
                                       const PanelViews::DoneItem& item) {
    const auto listing = model.listing();
    const std::string& trackerId = item.entry.tracker().id;
    // Takes the thing's first completion in the list as its latest, so this relies on the list
    // running newest first.
    const auto latest =
        std::find_if(listing->lists.done.begin(), listing->lists.done.end(),
                     [&](const DoneTime& time) { return time.trackerId == trackerId; });
    // An older completion of the same thing gets no line: of two, only the one listed first says
    // what comes next.
    if (latest == listing->lists.done.end() || (*latest).id != item.id) {
        return std::nullopt;
    }
    if (!repeats(item.entry.tracker().rule.schedule)) {
        return SymbolLine{std::nullopt, texts.phrases().text("pile.doneOnce")};
    }
    const auto& estimated = listing->lists.estimated;
    // A repeating thing outside the estimated list is described by its current status, not by a
    // date of return.
    if (std::find(estimated.begin(), estimated.end(), trackerId) == estimated.end()) {
        return SymbolLine{
            "repeat", PileTexts::statusText(texts, item.entry.cycle(), item.entry.tracker().rule)};
    }
    const auto back = ComingBack::make(item.entry.cycle());
    if (!back) {
        return std::nullopt;
    }
    // A return known to the day names that day; otherwise only the month and year are given.
    const std::string text =
        back->toTheDay
            ? texts.phrases().sentence("pile.nextDay",
                                       {unbroken(texts.dates().longDayMonthText(back->date))})
            : texts.phrases().sentence("pile.next", {texts.dates().monthYearText(back->date)});
    return SymbolLine{"repeat", text};
}

std::optional<SymbolLine> sequel(const AppModel& model, const LocaleTexts& texts,
                                 const Entry& entry) {
    const Tracker& tracker = entry.tracker();
    switch (model.session().panelView()) {
    case PanelView::done:
    case PanelView::toPlace:
        return std::nullopt;
    case PanelView::planned: {
        if (!repeats(tracker.rule.schedule)) {
            return std::nullopt;
        }
        // The cycle after the planned one may be absent, and may have no return to tell; either
        // way the card has no such line.
        const auto next = model.nextCycle(tracker.id);
        const auto back = next ? ComingBack::make(*next) : std::nullopt;
        if (!back) {
            return std::nullopt;
        }
        const std::string text =
            back->toTheDay
                ? texts.phrases().sentence("pile.thenDay",
                                           {unbroken(texts.dates().longDayMonthText(back->date))})
                : texts.phrases().sentence("pile.then", {texts.dates().monthYearText(back->date)});
        return SymbolLine{"repeat", text};
    }
    case PanelView::estimated:
        break;
    }
    const auto listing = model.listing();
    // Returns at the thing's first completion, so it relies on the same newest-first order as
    // doneNextLine.
    for (const DoneTime time : listing->lists.done) {
        if (time.trackerId != tracker.id) {
            continue;
        }
        // The year is written only when it is not the current one: in 2026, a day in 2025 carries
        // its year.
        const std::string day = unbroken(time.day.year() == model.today().year()
                                             ? texts.dates().shortText(time.day)
                                             : texts.dates().shortDayMonthYearText(time.day));
        const auto slot = model.doneSlot(time.id);
        if (slot && slot->start) {
            // From here to the end of the block `time` is the clock time as text and hides the
            // completion of the loop.
            const std::string time = texts.dates().timeText(slot->start->text());
            std::string text = texts.phrases().sentence("pile.doneOnAt", {day, time});
            // Done after the phrase is filled, because the word to tie the time to comes from the
            // phrase.
            keepTimeWhole(text, time);
            return SymbolLine{"checkmark", std::move(text)};
        }
        return SymbolLine{"checkmark", texts.phrases().sentence("pile.doneOn", {day})};
    }
    return std::nullopt;
}

std::string statusText(const LocaleTexts& texts, const Cycle& cycle, const Rule& rule) {
    const StatusLine line = StatusLine::make(cycle, rule);
    // The line arrives as one finished sentence, so its day and time are written again in the same
    // forms and looked for in it. A form that does not occur changes nothing.
    std::string text = statusLineText(texts, line);
    if (line.date) {
        // The forms the line may write its day in, the longest first: once kept whole, a
        // day no longer holds the shorter form's plain spaces. A month and its year ("due
        // in February 2026") may still break: whole, it is wider than a narrow row.
        const DateTexts& dates = texts.dates();
        for (const std::string& day :
             {dates.shortText(*line.date), dates.shortDayMonthText(*line.date)}) {
            keepWhole(text, day);
        }
    }
    if (line.time) {
        keepTimeWhole(text, texts.dates().timeText(*line.time));
    }
    return text;
}

std::string foldedText(const LocaleTexts& texts, const CardLines::Folded& folded) {
    std::string text = foldedLineText(texts, folded);
    // Only the short day and month form is looked for; a line that writes its date otherwise stays
    // as it is.
    if (folded.date) {
        keepWhole(text, texts.dates().shortDayMonthText(*folded.date));
    }
    return text;
}

std::string dragLabelText(const LocaleTexts& texts, WeekDrop drop) {
    // Booking and planning give the thing a place; every other drop takes the wording for a move.
    const bool places = drop == WeekDrop::book || drop == WeekDrop::plan;
    return texts.phrases().text(places ? "card.dragLabel" : "card.dragLabelMove");
}

} // namespace norvalle::PileTexts
