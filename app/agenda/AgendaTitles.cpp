// The agenda screen's header texts.
#include "app/agenda/AgendaTitles.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/UnbrokenText.hpp"
#include "core/calendar/IsoWeek.hpp"

#include <QString>

namespace norvalle {
namespace {

const std::string separator = " · ";

// Works on a QString because an accented first letter takes several bytes in UTF-8, and changing
// one byte would corrupt it. Empty text comes back empty.
std::string capitalized(const std::string& text) {
    QString value = QString::fromStdString(text);
    if (!value.isEmpty())
        value.replace(0, 1, value.at(0).toUpper());
    return value.toStdString();
}

// Every month has a day 1, so the date needs no check when the given day is valid.
CalendarDate firstOfMonth(CalendarDate day) {
    return CalendarDate::unchecked(day.year(), day.month(), 1);
}

} // namespace

std::string weekNumberText(const LocaleTexts& texts, CalendarDate day) {
    return unbroken(
        texts.phrases().sentence("agenda.weekNumber", {std::to_string(isoWeekNumber(day))}));
}

PeriodTitles periodTitles(const AppModel& model, const LocaleTexts& texts) {
    const DateTexts& dates = texts.dates();
    const CalendarDate focused = model.focusedDay();
    const CalendarDate first = firstOfMonth(focused);
    switch (model.session().agendaMode()) {
    case AgendaMode::day:
        // The date and the week number are each kept unbroken but the separator is not, so a
        // narrow subtitle can wrap between them.
        return {dates.monthRangeText(focused, focused),
                unbroken(capitalized(dates.longText(focused))) + separator +
                    weekNumberText(texts, mondayOf(focused))};
    case AgendaMode::week: {
        const std::vector<CalendarDate> days = model.weekDays();
        // front() and back() below need at least one day.
        if (days.empty())
            return {};
        // The number is that of the first day shown: a week starting on Monday 29 December 2025 is
        // week 1, since ISO 8601 counts it to 2026.
        return {dates.monthRangeText(days.front(), days.back()),
                weekNumberText(texts, days.front()) + separator +
                    texts.phrases().sentence("agenda.weekRange",
                                             {unbroken(dates.shortText(days.front())),
                                              unbroken(dates.shortText(days.back()))})};
    }
    case AgendaMode::month:
        return {dates.monthRangeText(first, first), ""};
    case AgendaMode::year:
        // Eleven months on makes twelve with the first: from March 2025 the range ends in February
        // 2026.
        return {dates.monthRangeText(first, first.addingMonths(11)),
                texts.phrases().text("year.title")};
    }
    // Reached only by a mode value outside the four cases.
    return {};
}

std::string summaryPhrase(const AppModel& model, const LocaleTexts& texts) {
    const Phrases& phrases = texts.phrases();
    const Lists::Headline& headline = model.listing()->lists.headline;
    // Things to place come before the next entry. With 5 to place and 2 late the sentence names
    // both counts; with none late, only the 5.
    if (headline.toPlace > 0) {
        const std::string toPlace =
            numbersUnbroken(phrases.countPhrase("agenda.phrase.toPlace", headline.toPlace));
        if (headline.late <= 0)
            return toPlace;
        return phrases.sentence(
            "agenda.phrase.both",
            {toPlace, numbersUnbroken(phrases.countPhrase("agenda.phrase.late", headline.late))});
    }
    const std::optional<Entry> next = model.entry(headline.nextId);
    // The id must find an entry and the date must be set; if either is missing, the closing phrase
    // is used.
    if (next && headline.nextDate)
        return phrases.sentence(
            "agenda.phrase.next",
            {next->tracker().title, unbroken(texts.dates().shortDayMonthText(*headline.nextDate))});
    return phrases.text("agenda.phrase.none");
}

} // namespace norvalle
