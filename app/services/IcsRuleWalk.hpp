#pragma once

// Following a repeating rule through libical with work bounded by what it can cost.
// Private to the event file's implementation (included by .cpp files only), so that
// libical stays out of every public header.

#include "app/services/IcsRuleCalendar.hpp"
#include "app/services/IcsRuleFilter.hpp"
#include "app/services/IcsRuleSteps.hpp"

#include <cstdint>
#include <functional>
#include <libical/ical.h>
#include <optional>
#include <vector>

namespace norvalle {

// libical gives no start past this year (its MAX_TIME_T_YEAR with a 64-bit time_t), and
// makes no iterator from a DTSTART past it.
inline constexpr std::int64_t lastYearOfLibical = 2582;
// Rules are walked up to the end of this year, the last a calendar file can write.
inline constexpr std::int64_t lastYearWalked = 9999;

// The starts of one RRULE between two wall times, as libical's iterator gives them
// from DTSTART, with every step taken from the caller's budget.
//
// libical walks a rule one candidate time after another: a call for the next start of
// FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30 looks at every second until year 2582. So a
// rule whose step is a day or shorter is walked here only where it can give starts:
// from near the asked time (from DTSTART when COUNT must be counted), over the days and
// stretches of a day that IcsRuleFilter leaves open, in pieces that each end at an
// UNTIL of their own and that the budget can pay for. Each piece runs libical from a
// start of its own, at least two of the rule's periods early, that keeps the phase of
// the first time libical looks at (DTSTART's day at the first hour, minute and second
// of the rule's lists) plus whole intervals, and without the hour and minute lists the
// stretches already hold, to which libical would move that start. So from the piece on
// libical's lists and steps stand where they stand when walked from DTSTART: the
// starts are libical's own, in its order. libical's icalrecur_iterator_set_start
// cannot serve: in 3.0 it drops DTSTART's phase for rules stepping in seconds, minutes
// or hours (INTERVAL=5 of an hourly rule restarts at midnight) and refuses COUNT.
//
// A rule stepping in less than a day from a date gives dates, at most one a day: it is
// walked by the days of the rule of times libical follows for it (IcsDateRuleTimes).
// A weekly rule without COUNT is walked in pieces the same way, over the asked time as
// a whole, as are monthly and yearly ones that give one start a period at most from a
// day every month has. Monthly and yearly rules of another calendar (RSCALE) that step
// by one month or year, without COUNT or SKIP, are followed from shortly before the
// asked time (see walkedFromNearby). Other monthly and yearly rules, counted weekly,
// monthly and yearly ones, and the daily and weekly rules of another calendar are
// followed from DTSTART, stopped at the asked end or where the budget runs out. A rule
// whose day parts admit no day at all gives nothing, without asking libical, as does a
// rule icsRuleRefusal names.
//
// Past libical's last year, a Gregorian rule is handed to libical whole 400-year cycles
// earlier, where every date falls on the same weekday and every month and year has the
// same length, and its starts are moved back by as much: a piece or a walk from DTSTART
// starting after 2182 is walked in the cycle from 1783 to 2182 with at least 400 years
// before libical's last. Rules of another calendar, whose years do not repeat so, end at
// libical's last year.
class IcsRuleWalk {
public:
    // Takes one start; false stops the walk.
    using Visit = std::function<bool(const icaltimetype& start)>;

    // `rule` as libical reads it with UNTIL in the form of `start`, which is DTSTART
    // with its zone set (UTC, or none for a wall time).
    IcsRuleWalk(const icalrecurrencetype& rule, const icaltimetype& start, IcsRuleSteps& steps);

    // Visits the starts whose wall times (as wallSecondsOf counts them) lie in [from, to),
    // with some before and after them; all of those from DTSTART on for a rule with
    // COUNT. Stops at the rule's end, when `visit` says so or when the budget is spent.
    void follow(std::int64_t from, std::int64_t to, const Visit& visit);

private:
    // How libical's iterator moves through the rule: every `stride` seconds it looks at
    // `perStride` candidate times. It may give the times of one `period` out of their
    // order (its lists run as they are written), so walks are cut at whole periods only.
    // `phase` is the rule's own step, by which starts keep DTSTART's phase.
    struct Pace {
        std::int64_t stride = 0;
        std::int64_t perStride = 1;
        std::int64_t period = 0;
        std::int64_t phase = 0;

        // The candidates libical looks at in `span` seconds.
        std::int64_t stepsIn(std::int64_t span) const;
        // The longest span, of whole strides, that `steps` candidates make.
        std::int64_t spanOf(std::int64_t steps) const;
    };

    // Where a piece's iterator starts: DTSTART itself with the rule as written, or a
    // time of DTSTART's phase with the rule the pieces walk.
    struct Origin {
        std::int64_t wall = 0;
        bool isStart = true;
    };

    static Pace paceOf(const icalrecurrencetype& rule);
    bool walkedByDays() const;
    bool walkedByPeriods() const;
    bool walkedFromNearby() const;
    bool searchesPeriodsItself() const;
    bool givesOneStartAPeriodAtMost() const;
    // Whether the rule steps in less than a day from a date, whose starts are dates.
    bool givesDatesOfTimes() const;
    void followDates(std::int64_t from, std::int64_t to, const Visit& visit);
    void followFrom(std::int64_t origin, std::int64_t to, const Visit& visit);
    void followFromNearby(std::int64_t from, std::int64_t to, const Visit& visit);
    void followByDays(std::int64_t from, std::int64_t to, const Visit& visit);
    void followPeriods(std::int64_t from, std::int64_t to, const Visit& visit);
    bool walkStretch(std::int64_t from, std::int64_t to, const Visit& visit);
    bool walkPiece(const Origin& origin, std::int64_t from, std::int64_t to, const Visit& visit);
    Origin originBefore(std::int64_t wall) const;
    Origin monthsOriginBefore(std::int64_t wall) const;
    std::int64_t firstCandidate() const;
    // The whole 400-year cycles, in seconds, by which a walk from `wall` is moved earlier
    // for libical (see the class comment); 0 when libical walks it where it stands.
    std::int64_t shiftFor(std::int64_t wall) const;
    // Where libical's walk from `wall` ends: the end of its last year once moved back by
    // shiftFor.
    std::int64_t reachFrom(std::int64_t wall) const;
    // Where libical's search for a leap month the rule asks for, from `wall`, ends: at the
    // first such month from the one holding `wall`, else at the end of its last year.
    std::int64_t leapSearchEnd(std::int64_t wall) const;
    // `rule` ending at `last` (a wall time) at the latest.
    icalrecurrencetype endingAt(icalrecurrencetype rule, std::int64_t last) const;

    icalrecurrencetype rule_;
    // The rule without the hours and minutes that the filter's stretches limit: libical
    // would move an iterator's first time to their first values.
    icalrecurrencetype pieceRule_;
    icaltimetype start_;
    IcsRuleSteps& steps_;
    IcsRuleFilter filter_;
    Pace pace_;
    std::int64_t startWall_;
    bool counts_;
    // Starts still to give for a rule with COUNT.
    std::int64_t countLeft_;
    // The leap months a rule of another calendar asks for (icsLeapMonthsAsked), and that
    // calendar when it asks for some.
    std::vector<int> leapMonths_;
    std::optional<IcsRuleCalendar> calendar_;
};

} // namespace norvalle
