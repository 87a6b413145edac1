/*
 * Turns things and their cycles into the bars of an agenda view over a run of days. Starting from
 * engine inputs, the last overload computes each cycle, puts the things in listed order, projects
 * their coming windows and calls bandRows, which passes the finished bands to packRows. Current
 * bands come first, in the order of the given ids, then the projected ones, thing by thing.
 * BandThing holds pointers, so the trackers and cycles must outlive the call.
 */
#include "core/agenda/AgendaBands.hpp"

#include "core/agenda/Lists.hpp"
#include "core/agenda/PackRows.hpp"
#include "core/calendar/EngineConfig.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"
#include "core/calendar/ListedThing.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace norvalle::Engine {
namespace {

struct Run {
    CalendarDate from;
    CalendarDate to;
    CalendarDate viewStart;
    CalendarDate today;
};

AgendaBand::Style windowStyle(const Rule& rule) {
    return rule.mode == Mode::task ? AgendaBand::Style::act : AgendaBand::Style::call;
}

// The window opening..closing clipped to the run, or nothing when they miss it.
std::optional<AgendaBand> clippedBand(const BandThing& thing, CalendarDate opening,
                                      CalendarDate closing, const Run& run) {
    // Both ends are inclusive. A window from 28 March to 5 April in a run from 1 to 7 April gives
    // first 0 and last 4, and continuesBefore alone is set.
    const CalendarDate lo = std::max(opening, run.from);
    const CalendarDate hi = std::min(closing, run.to);
    if (hi < lo) {
        return std::nullopt;
    }
    AgendaBand band;
    band.trackerId = thing.tracker->id;
    band.style = windowStyle(thing.tracker->rule);
    band.first = lo.daysSince(run.from);
    band.last = hi.daysSince(run.from);
    band.continuesBefore = opening < run.from;
    band.continuesAfter = run.to < closing;
    band.isBookmarked = thing.cycle->bookmarked;
    return band;
}

std::optional<AgendaBand> currentBand(const BandThing& thing, const Run& run) {
    const Cycle& cycle = *thing.cycle;
    if (!cycle.bookFrom || !cycle.momentEnd) {
        return std::nullopt;
    }
    if (cycle.status == Status::overdue) {
        // A marker older than the view is held at viewStart. With an action date of 3 March and a
        // view from 10 March, the run from 10 to 16 March shows it in column 0, and the run from
        // 17 March shows nothing.
        const CalendarDate marker = std::max(cycle.actionDate.value_or(run.today), run.viewStart);
        if (marker < run.from) {
            return std::nullopt;
        }
        if (!(run.to < marker)) {
            AgendaBand band;
            band.trackerId = thing.tracker->id;
            band.style = AgendaBand::Style::late;
            band.first = band.last = marker.daysSince(run.from);
            band.isSoon = cycle.snoozed;
            band.isBookmarked = cycle.bookmarked;
            band.lateSince = cycle.momentEnd;
            return band;
        }
    }
    // An overdue thing also gets here when its marker falls after the run; these earlier days then
    // show its ordinary window.
    auto band = clippedBand(thing, *cycle.bookFrom, *cycle.momentEnd, run);
    if (band) {
        band->isSoon = cycle.snoozed || cycle.status == Status::scheduled;
    }
    return band;
}

bool isProjected(const Rule& rule) {
    const auto* interval = rule.schedule.asInterval();
    // Schedules other than intervals are projected whatever their rhythm; an interval must reach
    // longRhythmDays.
    return interval == nullptr || interval->every.approximateDays() >= EngineConfig::longRhythmDays;
}

void appendProjectedBands(const BandThing& thing, const Run& run, std::vector<AgendaBand>& out) {
    if (!isProjected(thing.tracker->rule)) {
        return;
    }
    for (const ProjectedWindow& window : thing.timesToCome) {
        if (auto band = clippedBand(thing, window.from, window.end, run)) {
            band->isSoon = true;
            band->projectedDue = window.due;
            out.push_back(std::move(*band));
        }
    }
}

std::vector<ProjectedWindow> windowsToCome(const EngineInput& input, CalendarDate lastDay) {
    try {
        return ProjectedWindow::project(input, lastDay);
    } catch (const EngineError&) {
        // A refused projection costs the thing its future bands only, not its current one.
        return {};
    }
}

} // namespace

std::vector<AgendaBand> bands(const std::vector<BandThing>& things,
                              const std::vector<std::string>& bandIds, CalendarDate today,
                              CalendarDate from, CalendarDate to, CalendarDate viewStart) {
    const Run run{from, to, viewStart, today};
    std::unordered_map<std::string_view, const BandThing*> byId;
    byId.reserve(things.size());
    for (const BandThing& thing : things) {
        // The first thing with a given id wins. The keys view the trackers' own id strings.
        byId.try_emplace(thing.tracker->id, &thing);
    }
    std::vector<AgendaBand> result;
    result.reserve(bandIds.size());
    for (const std::string& id : bandIds) {
        const auto found = byId.find(id);
        if (found == byId.end()) {
            continue;
        }
        if (auto band = currentBand(*found->second, run)) {
            result.push_back(std::move(*band));
        }
    }
    // This goes over all things, not just bandIds, so a thing without a current band can still
    // show its coming cycles.
    for (const BandThing& thing : things) {
        appendProjectedBands(thing, run, result);
    }
    return result;
}

std::vector<AgendaBand> bandRows(const std::vector<BandThing>& things,
                                 const std::vector<std::string>& bandIds, CalendarDate today,
                                 CalendarDate from, CalendarDate to, CalendarDate viewStart) {
    // Both end days count: a run from the 1st to the 7th is 6 days apart but has 7 columns.
    return packRows(bands(things, bandIds, today, from, to, viewStart), to.daysSince(from) + 1);
}

std::vector<AgendaBand> bands(const std::vector<EngineInput>& inputs, CalendarDate from,
                              CalendarDate to, CalendarDate viewStart) {
    if (inputs.empty()) {
        return {};
    }
    const CalendarDate today = inputs.front().today;
    std::vector<ListedThing> listed;
    std::vector<const EngineInput*> listedInputs;
    for (const EngineInput& input : inputs) {
        try {
            listed.push_back(ListedThing::make(input.tracker, cycle(input), input.occurrences));
            // Reached only once the thing was listed, which keeps both vectors the same length and
            // paired by index.
            listedInputs.push_back(&input);
        } catch (const EngineError&) {
            // A thing the engine refuses shows no band.
        }
    }
    std::unordered_map<std::string, std::size_t> pairById;
    for (std::size_t index = 0; index < listed.size(); ++index) {
        pairById.try_emplace(listed[index].tracker.id, index);
    }

    std::vector<BandThing> things;
    for (const ListedThing& thing : listedOrder(listed)) {
        const std::size_t pair = pairById.at(thing.tracker.id);
        const ListedThing& first = listed[pair];
        // The pointers go into listed, which must not grow from here on, since that could move its
        // elements.
        things.push_back({&first.tracker, &first.cycle, windowsToCome(*listedInputs[pair], to)});
    }
    const Lists lists = Engine::lists(listed, today);
    return bandRows(things, lists.bands, today, from, to, viewStart);
}

} // namespace norvalle::Engine
