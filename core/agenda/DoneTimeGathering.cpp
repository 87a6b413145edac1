#include "core/agenda/DoneTimeGathering.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

namespace norvalle::Engine {

namespace {

// Days spanning at most this many more than there are completions are sorted by
// counting; those of the last twelve months always are.
constexpr std::int64_t countingSlack = 1024;

// The positions of the days newest first, stable on one day, sorted by counting
// the days from the newest one back.
std::vector<std::size_t> countedOrder(const std::vector<std::int64_t>& days, std::int64_t newestDay,
                                      std::int64_t span) {
    // starts[d] is where the days d before the newest begin.
    std::vector<std::size_t> starts(static_cast<std::size_t>(span) + 2, 0);
    for (std::int64_t day : days) {
        ++starts[static_cast<std::size_t>(newestDay - day) + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<std::size_t> sorted(days.size());
    for (std::size_t position = 0; position < days.size(); ++position) {
        sorted[starts[static_cast<std::size_t>(newestDay - days[position])]++] = position;
    }
    return sorted;
}

std::vector<std::size_t> comparedOrder(const std::vector<std::int64_t>& days) {
    std::vector<std::size_t> sorted(days.size());
    std::iota(sorted.begin(), sorted.end(), std::size_t{0});
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](std::size_t a, std::size_t b) { return days[a] > days[b]; });
    return sorted;
}

// The positions of the days newest first, stable on one day.
std::vector<std::size_t> newestFirstOrder(const std::vector<std::int64_t>& days) {
    if (days.empty()) {
        return {};
    }
    const auto [oldest, newest] = std::minmax_element(days.begin(), days.end());
    const std::int64_t span = *newest - *oldest;
    if (span > static_cast<std::int64_t>(days.size()) + countingSlack) {
        return comparedOrder(days);
    }
    return countedOrder(days, *newest, span);
}

} // namespace

DoneTimeGathering::DoneTimeGathering(CalendarDate today)
    : cutoff_(today.addingMonths(-12)), today_(today) {}

void DoneTimeGathering::reserve(std::size_t thingCount) {
    things_.reserve(thingCount);
}

void DoneTimeGathering::add(const ListedThing::View& thing) {
    const auto index = static_cast<std::uint32_t>(things_.size());
    for (const Occurrence& occurrence : *thing.occurrences) {
        if (occurrence.isDone() && occurrence.completedOn && *occurrence.completedOn > cutoff_ &&
            *occurrence.completedOn <= today_) {
            completions_.push_back(
                {occurrence.completedOn->dayNumber, texts_.keep(occurrence.id), index});
        }
    }
    const Cycle& cycle = *thing.cycle;
    if (cycle.presumedDone && cycle.presumedDoneOn && *cycle.presumedDoneOn > cutoff_) {
        completions_.push_back({cycle.presumedDoneOn->dayNumber, std::nullopt, index});
    }
    things_.push_back({texts_.keep(thing.tracker->id), completions_.size()});
}

DoneTimes DoneTimeGathering::newestFirst(const std::vector<std::size_t>& positions) && {
    std::vector<std::size_t> gathered;
    std::vector<std::int64_t> days;
    gathered.reserve(completions_.size());
    days.reserve(completions_.size());
    for (std::size_t position : positions) {
        const std::size_t begin = position == 0 ? 0 : things_[position - 1].completionsEnd;
        for (std::size_t index = begin; index < things_[position].completionsEnd; ++index) {
            gathered.push_back(index);
            days.push_back(completions_[index].day);
        }
    }
    DoneTimes sorted = DoneTimes::withTextsOf(std::move(texts_));
    sorted.reserve(gathered.size());
    for (std::size_t place : newestFirstOrder(days)) {
        const Completion& completion = completions_[gathered[place]];
        sorted.append(completion.id, things_[completion.thing].trackerId,
                      CalendarDate{completion.day});
    }
    return sorted;
}

DoneTimes DoneTimeGathering::newestFirst() && {
    std::vector<std::size_t> positions(things_.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    return std::move(*this).newestFirst(positions);
}

} // namespace norvalle::Engine
