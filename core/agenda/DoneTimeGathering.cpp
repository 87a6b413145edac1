#include "core/agenda/DoneTimeGathering.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace norvalle::Engine {

namespace {

// Days spanning at most this many more than there are completions are sorted by
// counting; those of the last twelve months always are.
constexpr std::int64_t countingSlack = 1024;

constexpr std::size_t maxTexts = std::numeric_limits<std::uint32_t>::max();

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

DoneTimeGathering::Text DoneTimeGathering::kept(const std::string& text) {
    if (text.size() > maxTexts - texts_.size()) {
        throw std::length_error("DoneTimeGathering: the ids exceed 4 GiB");
    }
    const Text piece{static_cast<std::uint32_t>(texts_.size()),
                     static_cast<std::uint32_t>(text.size())};
    texts_.insert(texts_.end(), text.begin(), text.end());
    return piece;
}

std::string_view DoneTimeGathering::textOf(Text text) const {
    return {texts_.data() + text.start, text.length};
}

void DoneTimeGathering::add(const ListedThing::View& thing) {
    const auto index = static_cast<std::uint32_t>(things_.size());
    for (const Occurrence& occurrence : *thing.occurrences) {
        if (occurrence.isDone() && occurrence.completedOn && *occurrence.completedOn > cutoff_ &&
            *occurrence.completedOn <= today_) {
            completions_.push_back(
                {occurrence.completedOn->dayNumber, kept(occurrence.id), index, false});
        }
    }
    const Cycle& cycle = *thing.cycle;
    if (cycle.presumedDone && cycle.presumedDoneOn && *cycle.presumedDoneOn > cutoff_) {
        completions_.push_back({cycle.presumedDoneOn->dayNumber, {}, index, true});
    }
    things_.push_back({kept(thing.tracker->id), completions_.size()});
}

DoneTime DoneTimeGathering::doneTime(const Completion& completion) const {
    const std::string_view trackerId = textOf(things_[completion.thing].trackerId);
    const CalendarDate day{completion.day};
    if (completion.isPresumed) {
        return {"presumed-" + std::string(trackerId), std::string(trackerId), day, true};
    }
    return {std::string(textOf(completion.id)), std::string(trackerId), day, false};
}

std::vector<DoneTime>
DoneTimeGathering::newestFirst(const std::vector<std::size_t>& positions) const {
    std::vector<std::size_t> gathered;
    gathered.reserve(completions_.size());
    for (std::size_t position : positions) {
        const std::size_t begin = position == 0 ? 0 : things_[position - 1].completionsEnd;
        for (std::size_t index = begin; index < things_[position].completionsEnd; ++index) {
            gathered.push_back(index);
        }
    }
    std::vector<std::int64_t> days;
    days.reserve(gathered.size());
    for (std::size_t index : gathered) {
        days.push_back(completions_[index].day);
    }
    // Each DoneTime is made in its place in the vector, through a conversion that
    // returns it: one pushed or moved in would copy its two texts once more.
    struct Made {
        const DoneTimeGathering& gathering;
        const Completion& completion;
        operator DoneTime() const { return gathering.doneTime(completion); }
    };
    std::vector<DoneTime> sorted;
    sorted.reserve(gathered.size());
    for (std::size_t place : newestFirstOrder(days)) {
        sorted.emplace_back(Made{*this, completions_[gathered[place]]});
    }
    return sorted;
}

std::vector<DoneTime> DoneTimeGathering::newestFirst() const {
    std::vector<std::size_t> positions(things_.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    return newestFirst(positions);
}

} // namespace norvalle::Engine
