/*
 * Collects the completions of things added one by one and hands them out as a packed DoneTimes.
 * Adding filters by day and copies the id texts into one shared text, leaving small records of
 * days and text positions; the completions of all things lie back to back. newestFirst totals what
 * the chosen positions need, then picks a counting sort over the span of days or a comparison
 * sort, both stable. The texts move into the result, so no text may be read from the gathering
 * afterwards.
 */
#include "core/agenda/DoneTimeGathering.hpp"

#include "core/calendar/EngineConfig.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace norvalle::Engine {

namespace {

// Days spanning at most this many more than there are completions are sorted by
// counting; those of the last twelve months always are.
constexpr std::int64_t countingSlack = 1024;

} // namespace

// The extremes start reversed, so that the first completion replaces both and joining an empty
// gathering changes neither.
DoneTimeGathering::DoneTimeGathering(CalendarDate today)
    : cutoff_(today.addingMonths(-EngineConfig::doneTimeMonths)), today_(today),
      oldest_(std::numeric_limits<std::int64_t>::max()),
      newest_(std::numeric_limits<std::int64_t>::min()) {}

void DoneTimeGathering::reserve(std::size_t thingCount) {
    things_.reserve(thingCount);
}

void DoneTimeGathering::add(const ListedThing::View& thing) {
    const std::size_t begin = completions_.size();
    for (const Occurrence& occurrence : *thing.occurrences) {
        if (keeps(occurrence)) {
            completions_.push_back({occurrence.completedOn->dayNumber, texts_.keep(occurrence.id)});
        }
    }
    const Cycle& cycle = *thing.cycle;
    // Unlike in keeps, only the cutoff is tested, so newest_ may lie after today.
    if (cycle.presumedDone && cycle.presumedDoneOn && *cycle.presumedDoneOn > cutoff_) {
        completions_.push_back({cycle.presumedDoneOn->dayNumber, std::nullopt});
    }
    for (std::size_t index = begin; index < completions_.size(); ++index) {
        oldest_ = std::min(oldest_, completions_[index].day);
        newest_ = std::max(newest_, completions_[index].day);
    }
    // Pushed even for a thing without completions, which repeats the previous end and so gets an
    // empty range; skipping it would shift the positions of later things.
    things_.push_back({texts_.keep(thing.tracker->id), completions_.size()});
}

void DoneTimeGathering::append(DoneTimeGathering&& other) {
    // Both starts are taken before the loops, since other's pieces and ends count from its own
    // beginning. With 100 bytes and 3 completions here, a piece at 5 moves to 105 and an end of 2
    // becomes 5.
    const std::uint32_t textStart = texts_.keepTextsOf(other.texts_);
    const std::size_t completionsStart = completions_.size();
    for (Completion& completion : other.completions_) {
        if (completion.id) {
            completion.id->start += textStart;
        }
        completions_.push_back(completion);
    }
    for (Thing& thing : other.things_) {
        thing.trackerId.start += textStart;
        thing.completionsEnd += completionsStart;
        things_.push_back(thing);
    }
    oldest_ = std::min(oldest_, other.oldest_);
    newest_ = std::max(newest_, other.newest_);
}

void DoneTimeGathering::prefetchIds(const std::vector<Occurrence>& occurrences) const {
    for (const Occurrence& occurrence : occurrences) {
        if (keeps(occurrence)) {
            __builtin_prefetch(&occurrence.id);
        }
    }
}

std::pair<const DoneTimeGathering::Completion*, const DoneTimeGathering::Completion*>
DoneTimeGathering::completionsOf(std::size_t position) const {
    const std::size_t begin = position == 0 ? 0 : things_[position - 1].completionsEnd;
    return {completions_.data() + begin, completions_.data() + things_[position].completionsEnd};
}

DoneTimes DoneTimeGathering::newestFirst(const std::vector<std::size_t>& positions) && {
    std::size_t count = 0;
    for (std::size_t position : positions) {
        const auto [begin, end] = completionsOf(position);
        count += static_cast<std::size_t>(end - begin);
    }
    // Returning here also guards the subtraction below: with nothing gathered, the extremes still
    // hold their starting values and their difference would overflow.
    if (count == 0) {
        return DoneTimes::withTextsOf(std::move(texts_));
    }
    // Every gathered day lies between oldest_ and newest_, those of the positions too.
    if (newest_ - oldest_ > static_cast<std::int64_t>(count) + countingSlack) {
        // Taken when few completions are spread widely: 10 of them spanning 2000 days exceed 10 +
        // 1024, and most of the counters would stay zero.
        return std::move(*this).comparedNewestFirst(positions);
    }
    return std::move(*this).countedNewestFirst(positions, count);
}

DoneTimes DoneTimeGathering::countedNewestFirst(const std::vector<std::size_t>& positions,
                                                std::size_t count) && {
    // starts[d] is where the completions d days before the newest begin.
    std::vector<std::size_t> starts(static_cast<std::size_t>(newest_ - oldest_) + 2, 0);
    // Each completion is counted one slot past its own day, so the running sum leaves in each slot
    // the number of newer completions. Days 100, 98 and 100 give counts 0, 2, 0, 1 and sums 0, 2,
    // 2, 3: day 100 begins at 0 and day 98 at 2.
    for (std::size_t position : positions) {
        const auto [begin, end] = completionsOf(position);
        for (const Completion* completion = begin; completion != end; ++completion) {
            ++starts[static_cast<std::size_t>(newest_ - completion->day) + 1];
        }
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    DoneTimes sorted = DoneTimes::withTextsOf(std::move(texts_));
    sorted.resizeForSetting(count);
    for (std::size_t position : positions) {
        const DoneTimes::Text trackerId = things_[position].trackerId;
        const auto [begin, end] = completionsOf(position);
        for (const Completion* completion = begin; completion != end; ++completion) {
            // The increment moves the day's start on, so equal days fill neighbouring places in
            // the order of the positions, and each of the count places is set once.
            sorted.set(starts[static_cast<std::size_t>(newest_ - completion->day)]++,
                       completion->id, trackerId, CalendarDate{completion->day});
        }
    }
    return sorted;
}

DoneTimes DoneTimeGathering::comparedNewestFirst(const std::vector<std::size_t>& positions) && {
    struct Placed {
        const Completion* completion;
        DoneTimes::Text trackerId;
    };
    std::vector<Placed> placed;
    for (std::size_t position : positions) {
        const auto [begin, end] = completionsOf(position);
        for (const Completion* completion = begin; completion != end; ++completion) {
            placed.push_back({completion, things_[position].trackerId});
        }
    }
    // Only the days are compared; the stable sort is what keeps the order of the positions within
    // a day.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.completion->day > b.completion->day;
    });
    DoneTimes sorted = DoneTimes::withTextsOf(std::move(texts_));
    sorted.reserve(placed.size());
    for (const Placed& entry : placed) {
        sorted.append(entry.completion->id, entry.trackerId, CalendarDate{entry.completion->day});
    }
    return sorted;
}

DoneTimes DoneTimeGathering::newestFirst() && {
    std::vector<std::size_t> positions(things_.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    return std::move(*this).newestFirst(positions);
}

} // namespace norvalle::Engine
