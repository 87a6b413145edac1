// The fold of a series' overlapping occurrences into the first of each run.
#include "core/agenda/SeriesFold.hpp"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

namespace norvalle {
namespace {

using SeriesName = std::pair<std::string_view, std::string_view>;

// The standard library has no hash for a pair, so the maps below need this one. Shifting the
// calendar's hash into the mix makes the order of the two names matter.
struct SeriesNameHash {
    std::size_t operator()(const SeriesName& name) const {
        const std::size_t calendar = std::hash<std::string_view>{}(name.first);
        return calendar ^ (std::hash<std::string_view>{}(name.second) + 0x9e3779b97f4a7c15ULL +
                           (calendar << 6) + (calendar >> 2));
    }
};

} // namespace

// Each piece is compared with the last head only, never with a repeat. Spans 0-10, 8-18 and 12-22
// give none, 0, none: the third overlaps the second but starts after the head has ended.
std::vector<std::optional<std::size_t>>
foldOverlappingSeries(const std::vector<SeriesPiece>& pieces) {
    std::vector<std::optional<std::size_t>> folded(pieces.size());
    // The last kept piece of each series.
    std::unordered_map<SeriesName, std::size_t, SeriesNameHash> lastKept;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const SeriesPiece& piece = pieces[index];
        if (piece.series.empty())
            continue;
        // One lookup both finds the series' head and, if there is none, records this piece as it.
        const auto [kept, isFirst] = lastKept.try_emplace({piece.calendar, piece.series}, index);
        if (isFirst)
            continue;
        if (piece.start < pieces[kept->second].end)
            folded[index] = kept->second;
        else
            kept->second = index;
    }
    return folded;
}

// Here the end of the run grows with its pieces, so the spans 0-10, 8-18 and 12-22 all get head 0,
// as the end moves from 10 to 18 to 22.
std::vector<std::size_t> joinSeriesRuns(const std::vector<SeriesPiece>& pieces) {
    std::vector<std::size_t> heads(pieces.size());
    struct Run {
        std::size_t head = 0;
        std::int64_t end = 0;
    };
    // The run under way of each series.
    std::unordered_map<SeriesName, Run, SeriesNameHash> runs;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const SeriesPiece& piece = pieces[index];
        heads[index] = index;
        if (piece.series.empty())
            continue;
        const auto [run, isFirst] =
            runs.try_emplace({piece.calendar, piece.series}, Run{index, piece.end});
        if (isFirst)
            continue;
        if (piece.start <= run->second.end) {
            heads[index] = run->second.head;
            // A short piece inside a longer one must not pull the end back: after 0-30 and 5-10
            // the end stays 30, so a piece starting at 20 still joins.
            run->second.end = std::max(run->second.end, piece.end);
        } else {
            run->second = {index, piece.end};
        }
    }
    return heads;
}

} // namespace norvalle
